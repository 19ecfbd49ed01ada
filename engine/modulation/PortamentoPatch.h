#pragma once

#include "engine/modulation/GatedLag.h"
#include "engine/modulation/KeyPitchSource.h"
#include "engine/modulation/LagCoefficient.h"

class TriggerSourceHolder;

// The glided pitch key of each voice: the voice's pitch key through a lag
// that jumps on the block of a trigger (to the glide start the note handler
// wrote) and glides to the new note from the next block on.
class PortamentoPatch {
public:
    static constexpr float defaultTime = 0.01f;

    PortamentoPatch(SynthContext* context, TriggerSourceHolder* trigger);
    ~PortamentoPatch();

    PortamentoPatch(const PortamentoPatch&) = delete;
    PortamentoPatch& operator=(const PortamentoPatch&) = delete;

    // Glide time in seconds (negative counts as 0).
    void setTime(float seconds);
    // The glided key, a note number per voice.
    GatedLagHolder* getOutput() { return &glide; }

private:
    KeyPitchSourceHolder key;
    LagCoefficientHolder coefficient;
    GatedLagHolder glide;
};
