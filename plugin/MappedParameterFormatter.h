#pragma once

#include "plugin/ValueFormatter.h"

// The parameter a controller-map slot drives: quantize(value, 100) picks a
// parameter number; 99 means the slot drives none.
class MappedParameterFormatter : public ValueFormatter {
public:
    static constexpr int kChoiceCount = 100;
    static constexpr int kNotAssigned = 99;

    void display(float value, char* text) const override;
    void displayLong(float value, char* text) const override;
};
