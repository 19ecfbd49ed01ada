// Changes from another thread while the audio thread runs: noted under the
// lock (a few stores), made by the audio thread at the start of its next
// block, where the engine is warm in its cache and no block waits for them.

#include "engine/synth/SynthEngine.h"
#include "plugin/ParameterSetterTable.h"
#include "plugin/SynthPlugin.h"
#include "plugin/parameters/ParameterId.h"

namespace {

constexpr VstInt32 kEngineReset = -1;

// A host that stops calling process without a suspend gets what was noted
// applied by its next change on another thread after this long.
constexpr auto kStalledAudio = std::chrono::milliseconds(100);

// The parameters whose engine state their texts read.
bool feedsTexts(VstInt32 index) {
    switch (index) {
        case Param::Lfo1Mode:
        case Param::Lfo1Speed:
        case Param::Lfo2Mode:
        case Param::Lfo2Speed:
        case Param::DelayTempoSync:
        case Param::EffectDelayTime:
            return true;
        default:
            return false;
    }
}

}  // namespace

void SynthPlugin::runSetter(VstInt32 index, float value) {
    ParameterTarget target = parameterTarget();
    ParameterSetterTable::apply(target, index, value);
}

bool SynthPlugin::mustDefer() const {
    const std::thread::id audio = audioThread.load(std::memory_order_relaxed);
    return audio != std::thread::id() && audio != std::this_thread::get_id();
}

void SynthPlugin::applyParameter(VstInt32 index, float value) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    if (index >= kNumProgramParams || feedsTexts(index) || !mustDefer()) {
        runSetter(index, value);
        return;
    }
    deferChange(index, value);
}

void SynthPlugin::restartEngine() {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    if (mustDefer()) {
        deferChange(kEngineReset, 0.0f);
        return;
    }
    // What is still noted belongs before the restart.
    applyDeferredChanges();
    blockCounter = 0;
    engine->reset(0);
}

void SynthPlugin::deferChange(VstInt32 index, float value) {
    applyDeferredIfAudioStalled();
    // A full list (a flood of changes within one block) is made here.
    if (deferredCount == kDeferredCapacity) applyDeferredChanges();
    if (deferredCount == 0) {
        audioBlocksWhenDeferred = audioBlocks;
        deferredAt = std::chrono::steady_clock::now();
    }
    deferred[deferredCount++] = DeferredChange{index, value};
}

void SynthPlugin::applyDeferredChanges() {
    // Counted down first: a setter that changes parameters itself (none does
    // today) would find an empty list.
    const int count = deferredCount;
    deferredCount = 0;
    for (int i = 0; i < count; ++i) {
        const DeferredChange& change = deferred[i];
        if (change.index == kEngineReset) {
            blockCounter = 0;
            engine->reset(0);
        } else {
            runSetter(change.index, change.value);
        }
    }
}

void SynthPlugin::applyDeferredIfAudioStalled() {
    if (deferredCount > 0 && audioBlocks == audioBlocksWhenDeferred &&
        std::chrono::steady_clock::now() - deferredAt > kStalledAudio)
        applyDeferredChanges();
}
