#include "engine/framework/ModuleArrayHolder.h"

#include "engine/framework/Module.h"

ModuleArrayHolder::ModuleArrayHolder(SynthContext* context, ModuleCreator creator, int inputCount,
                                     CountMode countMode, int reservedVoices)
    : ModuleHolder(context, inputCount, countMode), creator(creator) {
    // reserved is at least the voice count, so allocate would add nothing here.
    int reserved = reservedVoices > voiceCount() ? reservedVoices : voiceCount();
    growTo(reserved * channelCount());
}

ModuleArrayHolder::~ModuleArrayHolder() {
    // Readers re-link to the zero constant while these modules still exist.
    detach();
    for (Module* module : modules) delete module;
}

void ModuleArrayHolder::allocate() {
    const int before = modules.size();
    growTo(moduleCount());
    lastCreated = modules.size() != before;
}

void ModuleArrayHolder::growTo(int count) {
    if (count <= modules.size()) return;
    modules.reserve(count, true);
    while (modules.size() < count) modules.append(creator(context()));
}

Module* ModuleArrayHolder::moduleAt(int voice, int channel) const {
    // Voices and channels beyond the counts wrap; the common case, within
    // them, needs no division (x % n is x for 0 <= x < n).
    const int voices = voiceCount();
    const int channels = channelCount();
    const int v = voice >= 0 && voice < voices ? voice : voice % voices;
    const int c = channel >= 0 && channel < channels ? channel : channel % channels;
    return modules[v * channels + c];
}

void ModuleArrayHolder::resetModules(std::uint32_t tick) {
    const int used = moduleCount();
    for (int i = 0; i < used; ++i) modules[i]->reset(tick);
}
