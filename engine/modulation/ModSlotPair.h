#pragma once

#include "engine/modulation/DepthModulator.h"
#include "engine/modulation/SmoothedValue.h"

#include <initializer_list>

// The two modulation slots, Mod A and Mod B, that the oscillator and filter
// sections offer: for each a depth and a velocity sensitivity, smoothed, and
// the amount a depth modulator makes of them with the note's velocity. The
// section links the amounts into its own control modules.
class ModSlotPair {
public:
    ModSlotPair(SynthContext* context, ModuleHolder* velocity, float smoothingSeconds)
        : aDepth(context),
          aSens(context),
          aAmount(context),
          bDepth(context),
          bSens(context),
          bAmount(context) {
        for (SmoothedValueHolder* smoothed : {&aDepth, &aSens, &bDepth, &bSens})
            smoothed->setTime(smoothingSeconds);
        aAmount.setInputSources3(&aDepth, &aSens, velocity);
        bAmount.setInputSources3(&bDepth, &bSens, velocity);
    }

    void setModADepth(float depth) { aDepth.setTarget(depth); }
    void setModAVelocitySens(float sens) { aSens.setTarget(sens); }
    void setModBDepth(float depth) { bDepth.setTarget(depth); }
    void setModBVelocitySens(float sens) { bSens.setTarget(sens); }

    DepthModulatorHolder* amountA() { return &aAmount; }
    DepthModulatorHolder* amountB() { return &bAmount; }

private:
    SmoothedValueHolder aDepth;
    SmoothedValueHolder aSens;
    DepthModulatorHolder aAmount;
    SmoothedValueHolder bDepth;
    SmoothedValueHolder bSens;
    DepthModulatorHolder bAmount;
};
