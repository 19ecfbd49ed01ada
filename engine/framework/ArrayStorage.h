#pragma once

#include <cstring>
#include <new>
#include <type_traits>

// Contiguous growable storage of trivially copyable elements, shared by
// PointerVector and RecordVector. It grows to exactly the size asked for,
// never shrinks, and new elements are not initialised.
template <class E>
class ArrayStorage {
    static_assert(std::is_trivially_copyable_v<E>, "elements are copied as raw words");

public:
    explicit ArrayStorage(int count = 0) { resize(count, false); }
    ~ArrayStorage() { ::operator delete(first); }

    ArrayStorage(const ArrayStorage&) = delete;
    ArrayStorage& operator=(const ArrayStorage&) = delete;

    // Grows the storage to n when n exceeds the capacity; with keep the used
    // elements move along, without keep the contents are lost. A smaller n
    // does nothing.
    void reserve(int n, bool keep) {
        if (n <= room) return;
        E* storage = static_cast<E*>(::operator new(sizeof(E) * static_cast<std::size_t>(n)));
        if (keep && used > 0)
            std::memcpy(static_cast<void*>(storage), static_cast<const void*>(first),
                        sizeof(E) * static_cast<std::size_t>(used));
        ::operator delete(first);
        first = storage;
        room = n;
    }

    // reserve (n, keep), then n elements are in use.
    void resize(int n, bool keep) {
        if (n < 0) n = 0;
        reserve(n, keep);
        used = n;
    }

    // Appends one element, growing the storage by exactly one when it is full.
    void append(const E& element) {
        reserve(used + 1, true);
        first[used++] = element;
    }

    // No element in use; the storage stays.
    void clear() { used = 0; }

    E* begin() { return first; }
    E* end() { return first + used; }
    const E* begin() const { return first; }
    const E* end() const { return first + used; }
    E* data() { return first; }
    const E* data() const { return first; }
    int size() const { return used; }
    int capacity() const { return room; }
    bool empty() const { return used == 0; }

    E& at(int index) { return first[index]; }
    const E& at(int index) const { return first[index]; }
    E& operator[](int index) { return first[index]; }
    const E& operator[](int index) const { return first[index]; }

private:
    E* first = nullptr;
    int used = 0;
    int room = 0;
};
