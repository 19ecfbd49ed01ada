#include <cstring>

#include "engine/synth/SynthEngine.h"
#include "plugin/ControllerMapHandler.h"
#include "plugin/HostEventDecoder.h"
#include "plugin/SynthPlugin.h"

// The adapter between the host's buffers of any length and the engine's
// blocks of 64 frames. The frames of the last rendered block that did not fit
// into a host buffer (carryFrames, its last frames) are handed out first in
// the next call. MIDI events are queued by processEvents and applied by the
// note handler before the engine block whose span, counted from the start of
// the host buffer, reaches past their frame.

namespace {

constexpr uint32_t kBlock = static_cast<uint32_t>(SynthPlugin::kBlockSize);

// Writes or adds `count` samples; a channel the host gave no buffer for is
// skipped.
template <bool Adding>
void handOut(float*& dest, const float* source, uint32_t count) {
    if (!dest) {
        return;
    }
    if constexpr (Adding) {
        for (uint32_t i = 0; i < count; ++i) {
            dest[i] += source[i];
        }
    } else {
        std::memcpy(dest, source, sizeof(float) * count);
    }
    dest += count;
}

}  // namespace

template <bool Adding>
void SynthPlugin::runBlockLoop(float** outputs, VstInt32 sampleFrames) {
    pollHostTempo();

    std::lock_guard<std::recursive_mutex> lock(stateLock);
    audioThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    ++audioBlocks;
    applyDeferredChanges();
    if (sampleFrames <= 0 || !outputs) {
        return;
    }
    noteHandler->beginHostBuffer(sampleFrames);

    float* left = outputs[0];
    float* right = outputs[1];
    const float* engineLeft = engine->getOutputLeft();
    const float* engineRight = engine->getOutputRight();
    uint32_t remaining = static_cast<uint32_t>(sampleFrames);

    if (carryFrames > 0) {
        const uint32_t offset = kBlock - carryFrames;
        const uint32_t count = carryFrames < remaining ? carryFrames : remaining;
        handOut<Adding>(left, engineLeft + offset, count);
        handOut<Adding>(right, engineRight + offset, count);
        carryFrames -= count;
        remaining -= count;
    }

    while (remaining > 0) {
        noteHandler->processBlock(kBlockSize);
        ++blockCounter;  // the first block after a reset has tick 1
        engine->renderBlock(blockCounter);
        uint32_t count = kBlock;
        if (count > remaining) {
            count = remaining;
            carryFrames = kBlock - count;
        }
        handOut<Adding>(left, engineLeft, count);
        handOut<Adding>(right, engineRight, count);
        remaining -= count;
    }

    // Events still queued are rebased onto the next host buffer.
    noteHandler->endHostBuffer(sampleFrames);
}

VstInt32 SynthPlugin::processEvents(VstEvents* events) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    queueHostEvents(*noteHandler, events, carryFrames);
    return 1;
}

void SynthPlugin::process(float**, float** outputs, VstInt32 sampleFrames) {
    runBlockLoop<true>(outputs, sampleFrames);
}

void SynthPlugin::processReplacing(float**, float** outputs, VstInt32 sampleFrames) {
    runBlockLoop<false>(outputs, sampleFrames);
}

void SynthPlugin::suspend() {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    // No audio runs until the next process call: what was noted applies now,
    // and later changes apply at once.
    audioThread.store(std::thread::id(), std::memory_order_relaxed);
    applyDeferredChanges();
    blockCounter = 0;
    engine->reset(0);
    carryFrames = 0;
    // The next block starts at frame 0 of the next host buffer.
    noteHandler->setFramePosition(0);
}

void SynthPlugin::resume() { wantEvents(1); }

void SynthPlugin::pollHostTempo() {
    // The host is asked without the lock held, so a host that serialises its
    // own calls cannot wait on us while we wait on it.
    const VstTimeInfo* info = getTimeInfo(kVstTempoValid);
    const float tempo = readHostTempo(info);

    std::lock_guard<std::recursive_mutex> lock(stateLock);
    if (info) {
        if (tempo != hostTempo) {
            hostTempo = tempo;
            engine->setTempo(tempo);
        }
    } else if (hostTempo >= 0.0f) {
        // The engine hears of a lost tempo once.
        hostTempo = -1.0f;
        engine->setTempo(-1.0f);
    }
}
