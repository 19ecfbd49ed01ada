#pragma once

#include "engine/framework/ArrayStorage.h"

// The growable array of small plain records (MIDI events, note records,
// per-voice level records).
template <class R>
class RecordVector : public ArrayStorage<R> {
public:
    using ArrayStorage<R>::ArrayStorage;
};
