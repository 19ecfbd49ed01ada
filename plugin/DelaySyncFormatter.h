#pragma once

#include "plugin/ValueFormatter.h"

class DelayEffect;

// The delay's tempo-sync switch: "On"/"Off" while the host gives a tempo,
// otherwise not available.
class DelaySyncFormatter : public ValueFormatter {
public:
    explicit DelaySyncFormatter(const DelayEffect* delay);

    void display(float value, char* text) const override;
    void displayLong(float value, char* text) const override;

private:
    const DelayEffect* delay;
};
