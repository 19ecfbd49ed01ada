#include "plugin/ControllerMapHandler.h"

#include "plugin/SynthPlugin.h"
#include "plugin/parameters/ParameterTable.h"

namespace {

constexpr int kBankSelect = 0;
constexpr int kSustain = 64;
constexpr int kAllSoundOff = 120;
constexpr int kAllNotesOff = 123;
constexpr int kBankCount = ProgramStore::kBankCount;
constexpr int kBankSize = ProgramStore::kBankSize;

bool isReservedController(int controller) {
    return controller == kBankSelect || controller == kSustain || controller == kAllSoundOff ||
           controller == kAllNotesOff;
}

}  // namespace

ControllerMapHandler::ControllerMapHandler(SynthPlugin* plugin, int voiceCount)
    : MidiInputHandler(voiceCount, -1), plugin(plugin) {
    for (int s = 0; s < kSlotCount; ++s) {
        controlSlots[s] = kNoController;
        parameterSlots[s] = kNoParameter;
    }
}

ControllerMapHandler::~ControllerMapHandler() = default;

void ControllerMapHandler::setControlSlot(int slot, int32_t controller) {
    if (!isSlot(slot)) {
        return;
    }
    if (controller < 1 || controller > kLearn) {
        controller = kNoController;
    } else if (isReservedController(controller)) {
        // A reserved controller (bank select is below 1) can never drive a
        // slot; the next number can.
        controller += 1;
    }
    controlSlots[slot] = controller;
}

void ControllerMapHandler::setParameterSlot(int slot, int32_t parameter) {
    if (!isSlot(slot)) {
        return;
    }
    parameterSlots[slot] = parameter >= kNoParameter || parameter < 0 ? kNoParameter : parameter;
}

int32_t ControllerMapHandler::controlSlot(int slot) const {
    return isSlot(slot) ? controlSlots[slot] : kNoController;
}

int32_t ControllerMapHandler::parameterSlot(int slot) const {
    return isSlot(slot) ? parameterSlots[slot] : kNoParameter;
}

void ControllerMapHandler::controlChange(int controller, int value) {
    // Stores the value; sustain and release-all.
    NoteHandler::controlChange(controller, value);

    if (controller == kBankSelect) {
        const int bank = value % kBankCount;
        plugin->setProgram(bank * kBankSize + plugin->getProgram() % kBankSize);
        return;
    }
    if (isReservedController(controller)) {
        return;
    }
    for (int s = 0; s < kSlotCount; ++s) {
        // Read before the learn below may change the slot: the message that
        // ends learn mode does not yet drive the slot's parameter.
        const int32_t listened = controlSlots[s];
        if (listened == kLearn) {
            plugin->setParameter(kFirstControlSlotParameter + s,
                                 indexToNormalized(controller, kControlChoices));
        }
        if (listened == controller && parameterSlots[s] != kNoParameter) {
            plugin->setParameter(parameterSlots[s], static_cast<float>(value) / 127.0f);
        }
    }
}

void ControllerMapHandler::programChange(int program) {
    // The handler passes only data bytes 0..127; anything else is not a
    // program of a bank, so it can never become an editor command.
    if (program < 0 || program >= kBankSize) {
        return;
    }
    plugin->setProgram(plugin->getProgram() / kBankSize * kBankSize + program);
}
