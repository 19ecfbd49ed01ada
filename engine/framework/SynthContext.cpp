/*
 * Keeps the sample rate, block size and voice count, and pushes each change through circular rings
 * of modules and holders, walked from a sentinel until it comes round again. Construction sets up
 * the link pool, both sentinels and then the zero module; destruction deletes these objects in
 * reverse. A voice count change takes two passes over the holders, counts first and links
 * afterwards.
 */
#include "engine/framework/SynthContext.h"

#include "engine/framework/FrameworkLimits.h"
#include "engine/framework/Module.h"
#include "engine/framework/ModuleHolder.h"
#include "engine/framework/ZeroModule.h"

SynthContext::SynthContext() {
    linkPool.reserve(reservedLinkNodes);
    moduleSentinel = new Module(Module::RingSentinel{});
    holderSentinel = new ModuleHolder(this, ModuleHolder::RingSentinel{});
    // Built last because it joins the module ring, which needs its sentinel in place.
    zero = new ZeroModule(this);
}

SynthContext::~SynthContext() {
    delete zero;
    delete holderSentinel;
    delete moduleSentinel;
}

Module* SynthContext::zeroModule() const { return zero; }

void SynthContext::setSampleRate(float newRate) {
    rate = newRate;
    for (Module* module = moduleSentinel->previous; module != moduleSentinel;
         module = module->previous)
        module->setSampleRate(newRate);
}

void SynthContext::setBlockSize(int newFrames) {
    frames = newFrames;
    for (Module* module = moduleSentinel->previous; module != moduleSentinel;
         module = module->previous)
        module->setBlockSize(newFrames);
}

void SynthContext::setVoiceCount(int count) {
    if (count < 1) count = 1;
    if (count > kMaxVoiceCount) count = kMaxVoiceCount;
    // Stored before the walk, so a holder that asks the context while re-counting gets the new
    // value.
    voices = count;
    // A holder that reads several per-voice holders is re-counted once for
    // each of them; the links depend only on the final counts, so they are
    // made once, after the last re-count, and nothing renders in between.
    deferRelinks = true;
    for (ModuleHolder* holder = holderSentinel->previous; holder != holderSentinel;
         holder = holder->previous)
        if (holder->countMode() == countFollowsContext) holder->setVoiceCount(count);
    deferRelinks = false;
    // Runs oldest first, the opposite direction to the pass above.
    for (ModuleHolder* holder = holderSentinel->next; holder != holderSentinel;
         holder = holder->next)
        holder->makePendingLinks();
}

// The sentinel itself is not counted, so a context with no other modules gives 1 for its zero
// module.
int SynthContext::moduleRingCount() const {
    int count = 0;
    for (Module* module = moduleSentinel->next; module != moduleSentinel; module = module->next)
        ++count;
    return count;
}

int SynthContext::holderRingCount() const {
    int count = 0;
    for (ModuleHolder* holder = holderSentinel->next; holder != holderSentinel;
         holder = holder->next)
        ++count;
    return count;
}
