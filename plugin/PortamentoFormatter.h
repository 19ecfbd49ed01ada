#pragma once

#include "plugin/ValueFormatter.h"

class ValueScale;

// The glide time in seconds, or "Off" where the curve is at or below 0.
class PortamentoFormatter : public ValueFormatter {
public:
    explicit PortamentoFormatter(const ValueScale* scale);

    void display(float value, char* text) const override;
    void label(char* text) const override;
    void displayLong(float value, char* text) const override;

private:
    const ValueScale* scale;
};
