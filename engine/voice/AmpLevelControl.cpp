/*
 * Works out one gain value per voice and block from the inputs it pulls, while the holder keeps
 * the LFO depth and copies it to every voice's module.
 */
#include "engine/voice/AmpLevelControl.h"

AmpLevelControl::AmpLevelControl(SynthContext* context) : FourInputModule(context) {}

void AmpLevelControl::update(std::uint32_t tick) {
    // A second reader in the same block stops here and uses the value already set.
    if (!claimTick(tick)) return;
    for (Module* link : links) link->pull(tick);
    // With depth 0.5, an LFO at -1 and no destination input, the factor is 0 - 0.5 + 1 = 0.5, half
    // the gain.
    const float a = input2Value() * depth;
    float b = input3Value() + a + 1.0f;
    // Not greater than 0 (NaN included) silences the voice.
    if (!(b > 0.0f)) b = 0.0f;
    signal.set(input1Value() * (input0Value() * b));
}

AmpLevelControlHolder::AmpLevelControlHolder(SynthContext* context)
    : FourInputHolder(context, createAmpLevelControl) {}

void AmpLevelControlHolder::allocate() {
    FourInputHolder::allocate();
    // New modules start with depth 0, so they need the kept value.
    if (createdModules()) pushDepth();
}

void AmpLevelControlHolder::setLfoDepth(float value) {
    depth = value;
    pushDepth();
}

void AmpLevelControlHolder::pushDepth() {
    forEachModule<AmpLevelControl>(
        [this](AmpLevelControl* control) { control->setLfoDepth(depth); });
}

Module* createAmpLevelControl(SynthContext* context) { return new AmpLevelControl(context); }
