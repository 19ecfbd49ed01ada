#pragma once

#include "plugin/ValueFormatter.h"

class ExponentialScale;
class LfoSection;

// The LFO speed: the free rate in Hz, or the sync length the section follows
// the host tempo with.
class LfoSpeedFormatter : public ValueFormatter {
public:
    LfoSpeedFormatter(const LfoSection* section, const ExponentialScale* rateScale);

    void display(float value, char* text) const override;
    void label(char* text) const override;
    void displayLong(float value, char* text) const override;

private:
    const LfoSection* section;
    const ExponentialScale* rateScale;
};
