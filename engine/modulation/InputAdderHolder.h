#pragma once

#include "engine/framework/InputHolder.h"

#include <cstdint>

class InputAdder;

// One modulation destination: eight slots, slot k for assignable route k,
// summed by InputAdder modules (one shared adder until a per-voice route is
// connected). The sections read it as one more input.
//
// The adders' masks and links are written so that an adder never runs a
// kernel that reads an input being disconnected: a new link is set before
// its mask bit, and a bit is cleared before its link is dropped.
class InputAdderHolder : public EightInputHolder {
public:
    static constexpr int slotCount = 8;

    explicit InputAdderHolder(SynthContext* context);

    // Links holder (null = empty) into slot k and updates the masks. A k
    // outside 0..7 links nothing (the masks are already up to date).
    void setInputSource(ModuleHolder* holder, int k);

    void allocate() override;
    void connectInput(int k) override;

    // Bit k set = slot k holds a holder.
    std::uint32_t slotMask() const;
    InputAdder* adderAt(int voice) const;

private:
    // setMask(mask) on every adder the holder owns.
    void pushMask(std::uint32_t mask);
    // What every adder holds (new adders start with 0): a re-link that
    // leaves the slots as they are pushes nothing.
    std::uint32_t pushedMask = 0;
};
