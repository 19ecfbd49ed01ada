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
