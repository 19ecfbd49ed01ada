#pragma once

#include "engine/framework/ArrayStorage.h"

// The growable array of pointers to T. It never owns the objects pointed to:
// owners delete those themselves.
template <class T>
class PointerVector : public ArrayStorage<T*> {
public:
    using ArrayStorage<T*>::ArrayStorage;
};
