#pragma once

#include "plugin/ValueFormatter.h"

class DelayEffect;
class ExponentialScale;

// The delay time: free seconds, or the sync length the delay follows the host
// tempo with (the long name, which says the time is limited, when the
// resulting time exceeds one second).
class DelayTimeFormatter : public ValueFormatter {
public:
    DelayTimeFormatter(const DelayEffect* delay, const ExponentialScale* timeScale);

    void display(float value, char* text) const override;
    void label(char* text) const override;
    void displayLong(float value, char* text) const override;

private:
    const DelayEffect* delay;
    const ExponentialScale* timeScale;
};
