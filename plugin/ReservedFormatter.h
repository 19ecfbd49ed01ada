#pragma once

#include "plugin/ValueFormatter.h"

// The reserved parameters: "-" for any value.
class ReservedFormatter : public ValueFormatter {
public:
    void display(float value, char* text) const override;
    void displayLong(float value, char* text) const override;
};
