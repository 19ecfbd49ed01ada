#pragma once

#include "plugin/ValueFormatter.h"

class LfoSection;

// The LFO mode (8 choices). While the section has no host tempo the names
// say that tempo sync is not available.
class LfoModeFormatter : public ValueFormatter {
public:
    static constexpr int kChoiceCount = 8;

    explicit LfoModeFormatter(const LfoSection* section);

    void display(float value, char* text) const override;
    void displayLong(float value, char* text) const override;

private:
    const LfoSection* section;
};
