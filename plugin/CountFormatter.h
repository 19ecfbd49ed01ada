#pragma once

#include "plugin/ValueFormatter.h"

// A count chosen from 1..count: quantize(value, count) + 1.
class CountFormatter : public ValueFormatter {
public:
    explicit CountFormatter(int count);

    void display(float value, char* text) const override;
    void displayLong(float value, char* text) const override;

protected:
    int chosen(float value) const;

    int count;
};

// The number of voices, 1..64; the long text says "voices" or "1 voice (mono)".
class VoiceCountFormatter : public CountFormatter {
public:
    VoiceCountFormatter();

    void displayLong(float value, char* text) const override;
};
