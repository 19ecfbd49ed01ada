/*
 * Runs the passes and keeps each module in its context's ring: a pass claims its tick, takes the
 * inputs through hooks, then does its own work. The hooks are empty here, so a derived class
 * overrides just the steps it needs. Reset and update share one stamp, so an update with the tick
 * of a preceding reset does nothing.
 */
#include "engine/framework/Module.h"

#include "engine/framework/FrameworkLimits.h"
#include "engine/framework/SynthContext.h"

Module::Module(SynthContext* context)
    : owner(context),
      rate(context->sampleRate()),
      blockRate(0.0f),
      frames(context->blockSize()),
      lastTick(kUnstamped) {
    // Blocks per second: 48000 Hz with 64 frames gives 750.
    blockRate = rate / static_cast<float>(frames);
    Module* sentinelModule = context->moduleRing();
    // Linking in just before the sentinel appends the module at the ring's tail.
    previous = sentinelModule->previous;
    next = sentinelModule;
    previous->next = this;
    sentinelModule->previous = this;
}

Module::Module(RingSentinel)
    : owner(nullptr),
      next(this),
      previous(this),
      rate(44100.0f),
      blockRate(44100.0f / static_cast<float>(kBlockSize)),
      frames(kBlockSize),
      lastTick(kUnstamped),
      sentinel(true) {}

Module::~Module() {
    if (sentinel) return;
    previous->next = next;
    next->previous = previous;
}

void Module::reset(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    clearOutput();
    resetInputs(tick);
    resetState();
}

void Module::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    updateInputs(tick);
    process();
}

Module::BatchRender Module::prepareUpdate(std::uint32_t tick) {
    update(tick);
    return nullptr;
}

void Module::finishPendingRender() {
    // A batch of one. pendingRender must be set, and the render function clears it through
    // batchRendered; otherwise the next read would run the loop again.
    Module* self = this;
    pendingRender(&self, 1);
}

void* Module::batchJob() { return nullptr; }

void Module::setSampleRate(float newRate) {
    rate = newRate;
    blockRate = rate / static_cast<float>(frames);
    sampleRateChanged();
}

void Module::setBlockSize(int newFrames) {
    frames = newFrames;
    blockRate = rate / static_cast<float>(frames);
    blockSizeChanged();
}

void Module::sampleRateChanged() {}
void Module::blockSizeChanged() {}
void Module::clearOutput() {}
void Module::resetInputs(std::uint32_t) {}
void Module::updateInputs(std::uint32_t) {}
void Module::resetState() {}
void Module::process() {}
