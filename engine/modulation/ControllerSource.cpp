/*
 * Outputs one controller's byte from the note handler, scaled; the holder hands its controller
 * number to setController once its base is built.
 */
#include "engine/modulation/ControllerSource.h"

#include "engine/modulation/NoteHandler.h"

ControllerSource::ControllerSource(SynthContext* context) : MidiSource(context) {}

void ControllerSource::setController(int controllerNumber) {
    // Numbers outside 0..127 move to the nearest end, so 200 selects 127 and the narrowing cast
    // below cannot wrap.
    if (controllerNumber < 0) controllerNumber = 0;
    if (controllerNumber > 127) controllerNumber = 127;
    number = static_cast<uint8_t>(controllerNumber);
}

void ControllerSource::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    signal.set(byteValue(noteHandler()->controllerValue(number)) * byteScale);
}

ControllerSourceHolder::ControllerSourceHolder(SynthContext* context, int controller)
    : GlobalSourceHolderOf<ControllerSource>(context) {
    setController(controller);
}
