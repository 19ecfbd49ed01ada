#pragma once

#include "engine/framework/ScalarModule.h"

#include <cstdint>

class NoteHandler;

// A control-rate source of MIDI state: it has no inputs and reads its
// context, which is the note handler, once per block.
class MidiSource : public ScalarModule {
public:
    // 1/127 as a 32-bit float: a MIDI data byte times this gives 0..1.
    static constexpr float byteScale = 1.0f / 127.0f;
    // 1/8192: a pitch bend of -8192..8191 times this gives -1..1.
    static constexpr float bendScale = 1.0f / 8192.0f;

    explicit MidiSource(SynthContext* context);

    const NoteHandler* noteHandler() const;

protected:
    // A stored MIDI byte as a float. The handler stores only 0..127; reading
    // the byte unsigned keeps even a faulty value from turning negative.
    static float byteValue(uint8_t byte) { return static_cast<float>(byte); }
};
