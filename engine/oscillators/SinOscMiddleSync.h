#pragma once

#include "engine/oscillators/SinOscLowSync.h"
#include "engine/oscillators/SyncRenders.h"

// Hard-synced sine of middle quality: as the low sync sine, but a restart
// is a smooth transition over two own phase steps from the value and slope
// at the sync instant to the shape at phase 2 dt. Inputs: 0 own phase step,
// 1 master phase step. Also the base of the other middle sync oscillators.
class SinOscMiddleSync : public SinOscLowSync {
public:
    explicit SinOscMiddleSync(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    SyncTransition transition;
};

class SinOscMiddleSyncHolder : public TwoInputAudioHolder {
public:
    explicit SinOscMiddleSyncHolder(SynthContext* context);
};

Module* createSinOscMiddleSync(SynthContext* context);
