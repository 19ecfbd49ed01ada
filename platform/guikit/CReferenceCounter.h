#pragma once

// Shared ownership by counting: an object starts with one reference (its
// creator's), remember adds one, forget drops one and deletes the object at
// zero. Views and bitmaps are handed around this way.

class CReferenceCounter {
public:
    CReferenceCounter() = default;
    virtual ~CReferenceCounter() = default;

    CReferenceCounter(const CReferenceCounter&) = delete;
    CReferenceCounter& operator=(const CReferenceCounter&) = delete;

    void remember() { ++count; }
    void forget() {
        if (--count <= 0) {
            delete this;
        }
    }
    long getNbReference() const { return count; }

private:
    long count = 1;
};

// Points held at next: remembers next, then forgets what held had. Returns
// false, doing nothing, when held already is next.
template <typename Counted>
bool replaceReference(Counted*& held, Counted* next) {
    if (next == held) {
        return false;
    }
    if (next) {
        next->remember();
    }
    if (held) {
        held->forget();
    }
    held = next;
    return true;
}
