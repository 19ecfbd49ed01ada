#pragma once

#include <cstdint>

#include "engine/modulation/MidiInputHandler.h"
#include "plugin/parameters/ParameterId.h"

class SynthPlugin;

// The plug-in's MIDI and note handler, also the context of every engine
// module. On top of the note handler's controller handling (value store,
// sustain, release-all) it runs the sixteen controller-map slots, MIDI learn,
// bank select and program change.
//
// A slot names one controller and one parameter: a message on the slot's
// controller sets the slot's parameter to value / 127 through the plug-in's
// setParameter (not the host-automated form: the host is not told). A slot in
// learn mode takes the next non-reserved controller as its own, through the
// plug-in's parameter 144 + slot, so the editor and the controller map follow.
// Bank select (controller 0) and program change select programs through the
// plug-in's setProgram.
//
// Threads: controlChange and programChange run inside processBlock on the
// audio thread; the slot setters run on the thread of the parameter change.
// Both happen under the plug-in's state lock.
class ControllerMapHandler : public MidiInputHandler {
public:
    static constexpr int kSlotCount = Param::kMapSlotCount;
    // controlSlots: 0 none, 1..127 a controller, kLearn listens for the next one.
    static constexpr int32_t kNoController = 0;
    static constexpr int32_t kLearn = 128;
    // Options of a slot's control parameter (controllers 0..127 and learn).
    static constexpr int32_t kControlChoices = Param::kMapControlChoices;
    // parameterSlots: 0..98 a parameter index, kNoParameter none.
    static constexpr int32_t kNoParameter = Param::kNoMappedParameter;
    static_assert(kLearn == kControlChoices - 1);

    ControllerMapHandler(SynthPlugin* plugin, int voiceCount);
    ~ControllerMapHandler() override;

    // Slot settings from parameters 144..159 (quantised to 0..128) and
    // 160..175 (quantised to 0..99). Reserved controllers (64, 120, 123)
    // become the next number, anything outside 1..128 becomes none.
    void setControlSlot(int slot, int32_t controller);
    void setParameterSlot(int slot, int32_t parameter);
    int32_t controlSlot(int slot) const;
    int32_t parameterSlot(int slot) const;

    void controlChange(int controller, int value) override;
    void programChange(int program) override;

private:
    static bool isSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

    SynthPlugin* plugin;
    int32_t controlSlots[kSlotCount];
    int32_t parameterSlots[kSlotCount];
};
