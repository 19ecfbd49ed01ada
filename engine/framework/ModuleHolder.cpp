/*
 * Keeps the graph of holders consistent: each connection is stored twice, as an input slot here
 * and as a reader entry in the source. Changing a slot or a voice count recomputes the counts, and
 * a changed count rebuilds this holder and passes on to its readers. Module links are made at
 * once, or noted and made later by makePendingLinks while the context defers them.
 */
#include "engine/framework/ModuleHolder.h"

#include "engine/framework/SynthContext.h"

ModuleHolder::ModuleHolder(SynthContext* context, int inputCount, CountMode countMode)
    : owner(context), inputs(inputCount), readers(context->nodePool()), mode(countMode) {
    for (ModuleHolder*& slot : inputs) slot = nullptr;
    if (mode == countFollowsContext) voices = context->voiceCount();
    ModuleHolder* sentinelHolder = context->holderRing();
    previous = sentinelHolder->previous;
    next = sentinelHolder;
    previous->next = this;
    sentinelHolder->previous = this;
}

ModuleHolder::ModuleHolder(SynthContext* context, RingSentinel)
    : owner(context),
      next(this),
      previous(this),
      inputs(0),
      readers(context->nodePool()),
      mode(countFollowsInputs),
      attached(false) {}

ModuleHolder::~ModuleHolder() { detach(); }

void ModuleHolder::detach() {
    // A derived destructor may have detached already; the base destructor's call then ends here.
    if (!attached) return;
    attached = false;
    previous->next = next;
    next->previous = previous;
    next = previous = this;

    for (int k = 0; k < inputs.size(); ++k) {
        if (ModuleHolder* input = inputs[k]) {
            const DownstreamLink link{this, k};
            input->readers.removeFirst([&](const DownstreamLink& entry) { return entry == link; });
        }
    }
    while (!readers.empty()) {
        // Copied, because setInputHolder removes this very entry from readers. That removal is
        // also what ends the loop.
        const DownstreamLink link = readers.front();
        link.holder->setInputHolder(nullptr, link.input);
    }
}

void ModuleHolder::allocate() {}

void ModuleHolder::connectInput(int) {}

Module* ModuleHolder::moduleAt(int, int) const { return nullptr; }

Module* const* ModuleHolder::moduleTable() const { return nullptr; }

void ModuleHolder::setInputHolder(ModuleHolder* holder, int k) {
    if (k < 0 || k >= inputs.size()) return;
    // The old source's entry goes first, so reconnecting the same holder leaves one entry for this
    // slot, not two.
    if (ModuleHolder* old = inputs[k]) {
        const DownstreamLink link{this, k};
        old->readers.removeFirst([&](const DownstreamLink& entry) { return entry == link; });
    }
    inputs[k] = holder;
    if (holder) holder->readers.pushBack(DownstreamLink{this, k});
    updateCounts(k);
}

// Counts are the largest among the connected inputs and at least 1: inputs with 1 and 8 voices
// give 8, no inputs give 1.
void ModuleHolder::updateCounts(int k) {
    int inputVoices = 1;
    int inputChannels = 1;
    for (ModuleHolder* input : inputs) {
        if (!input) continue;
        if (input->voices > inputVoices) inputVoices = input->voices;
        if (input->channels > inputChannels) inputChannels = input->channels;
    }

    int newVoices = voices;
    int newChannels = channels;
    switch (mode) {
        case countFollowsContext:
        case countIsSet:
            newChannels = inputChannels;
            break;
        case countVoicesOnly:
        case countVoicesOnlyAlternate:
            newVoices = inputVoices;
            break;
        default:
            // Mode 0, and any mode outside 0..4, follows the inputs.
            newVoices = inputVoices;
            newChannels = inputChannels;
            break;
    }

    // Slot k still needs new links, but the readers need not hear of it, so propagation ends here.
    if (newVoices == voices && newChannels == channels) {
        relink(k);
        return;
    }
    voices = newVoices;
    channels = newChannels;
    rebuild();
}

void ModuleHolder::rebuild() {
    // Modules must exist before their inputs are linked, and readers come last because they link
    // to this holder's modules using its new counts.
    allocate();
    for (int j = 0; j < inputs.size(); ++j) relink(j);
    for (const DownstreamLink& link : readers) link.holder->updateCounts(link.input);
}

void ModuleHolder::relink(int k) {
    if (!owner->relinksDeferred()) {
        connectInput(k);
        return;
    }
    // One bit per slot, so slot 3 sets the value 8. Slots from 32 up have no bit and mark every
    // slot instead.
    pendingLinks |= k < 32 ? 1u << k : ~0u;
}

void ModuleHolder::makePendingLinks() {
    const std::uint32_t pending = pendingLinks;
    pendingLinks = 0;
    if (pending == 0) return;
    for (int j = 0; j < inputs.size(); ++j)
        if (pending == ~0u || (j < 32 && (pending & (1u << j)))) connectInput(j);
}

void ModuleHolder::setVoiceCount(int count) {
    // In the other modes the voice count comes from the inputs, so a set value is ignored.
    if (mode != countFollowsContext && mode != countIsSet) return;
    if (count < 1) count = 1;
    if (count == voices) return;
    voices = count;
    rebuild();
}
