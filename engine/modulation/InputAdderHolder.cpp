#include "engine/modulation/InputAdderHolder.h"

#include "engine/framework/ModuleCreator.h"
#include "engine/modulation/InputAdder.h"

#include <atomic>

InputAdderHolder::InputAdderHolder(SynthContext* context)
    : EightInputHolder(context, createModule<InputAdder>) {
    // New adders start with mask 0, the mask of no slot filled.
}

// Linking ends in connectInput (or in a rebuild, which calls allocate and
// connectInput), and both push the mask: nothing is left to push here.
void InputAdderHolder::setInputSource(ModuleHolder* holder, int k) { setInputHolder(holder, k); }

void InputAdderHolder::allocate() {
    EightInputHolder::allocate();
    // New adders start with every link on the zero constant, so the current
    // mask is safe for them before their links are set.
    if (createdModules()) pushMask(slotMask());
}

void InputAdderHolder::connectInput(int k) {
    if (k < 0 || k >= slotCount) return;
    if (inputHolder(k) == nullptr) {
        // Disconnecting: clear the bit first, then drop the links, so that no
        // kernel still pulls input k once its link changes.
        if (slotMask() != pushedMask) pushMask(slotMask());
        std::atomic_thread_fence(std::memory_order_seq_cst);
        EightInputHolder::connectInput(k);
        return;
    }
    // Connecting (or re-linking after a count change): the links first, then
    // the bit.
    EightInputHolder::connectInput(k);
    if (slotMask() != pushedMask) pushMask(slotMask());
}

std::uint32_t InputAdderHolder::slotMask() const {
    std::uint32_t mask = 0;
    for (int k = 0; k < slotCount; ++k)
        if (inputHolder(k) != nullptr) mask |= 1u << k;
    return mask;
}

InputAdder* InputAdderHolder::adderAt(int voice) const {
    return static_cast<InputAdder*>(moduleAt(voice, 0));
}

void InputAdderHolder::pushMask(std::uint32_t mask) {
    pushedMask = mask;
    forEachModule<InputAdder>([mask](InputAdder* adder) { adder->setMask(mask); });
}
