#pragma once

#include "engine/framework/ControlModuleHolder.h"

// Gives module `module` the voice index `voice`.
using VoiceIndexSetter = void (*)(Module* module, int voice);

// The setter for a module class M with setVoiceIndex(int).
template <class M>
void assignVoiceIndex(Module* module, int voice) {
    static_cast<M*>(module)->setVoiceIndex(voice);
}

// A holder without inputs that owns one module per voice and follows the
// context's voice count. Every module it owns has its voice index (module i
// has index i), from construction on and again after every allocate.
class VoiceHolder : public ControlModuleHolder {
public:
    VoiceHolder(SynthContext* context, ModuleCreator creator, VoiceIndexSetter setter);

    void allocate() override;

private:
    void assignVoiceIndexes();

    VoiceIndexSetter indexSetter;
    // The channel count the indexes were given for.
    int indexedChannels = 0;
};
