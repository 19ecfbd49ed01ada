#pragma once

#include "engine/modulation/MidiSource.h"
#include "engine/modulation/MidiSourceHolders.h"

// The last value of one MIDI controller scaled to 0..1 (0 until the
// controller arrives).
class ControllerSource : public MidiSource {
public:
    explicit ControllerSource(SynthContext* context);

    // Kept within 0..127, the numbers a controller can have.
    void setController(int number);
    int controller() const { return number; }

    void update(std::uint32_t tick) override;

private:
    uint8_t number = 1;
};

// One controller source, for the controller number given.
class ControllerSourceHolder : public GlobalSourceHolderOf<ControllerSource> {
public:
    ControllerSourceHolder(SynthContext* context, int controller);

    void setController(int number) { source()->setController(number); }
    int controller() const { return source()->controller(); }
};
