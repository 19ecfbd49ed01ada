#include "engine/framework/VoiceHolder.h"

VoiceHolder::VoiceHolder(SynthContext* context, ModuleCreator creator, VoiceIndexSetter setter)
    : ControlModuleHolder(context, creator, 0, countFollowsContext), indexSetter(setter) {
    // The base constructor created the modules before this class existed.
    assignVoiceIndexes();
}

void VoiceHolder::allocate() {
    ControlModuleHolder::allocate();
    // Modules keep their index until new ones come or the channels change.
    if (createdModules() || channelCount() != indexedChannels) assignVoiceIndexes();
}

void VoiceHolder::assignVoiceIndexes() {
    const int channels = channelCount();
    indexedChannels = channels;
    for (int i = 0; i < ownedModuleCount(); ++i) indexSetter(ownedModule(i), i / channels);
}
