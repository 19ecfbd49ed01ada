#include "engine/modulation/ModMatrixTexts.h"

#include "engine/modulation/ModMatrix.h"

#include <array>

namespace {

constexpr int controllerTextLength = 12;  // "Control 127" and its terminator

using ControllerText = std::array<char, controllerTextLength>;

// "Control n" for the controller that source value n reads: 64, 120 and 123
// read (and are named after) the next controller.
constexpr ControllerText controllerText(int value) {
    int number = ModMatrix::skipReservedController(value);
    ControllerText text{'C', 'o', 'n', 't', 'r', 'o', 'l', ' '};
    char digits[3] = {};
    int count = 0;
    while (number > 0) {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    for (int i = 0; i < count; ++i) text[8 + i] = digits[count - 1 - i];
    return text;
}

constexpr std::array<ControllerText, 128> makeControllerTexts() {
    std::array<ControllerText, 128> texts{};
    for (int value = 1; value < 128; ++value) texts[value] = controllerText(value);
    return texts;
}

constexpr std::array<ControllerText, 128> controllerTexts = makeControllerTexts();

constexpr const char* namedSourceTexts[] = {
    "ENV1",
    "ENV2",
    "LFO1",
    "LFO2",
    "Key",
    "Velocity",
    "Pitch Bend",
    "Channel Aftertouch",
    "Polyphonic Aftertouch",
    "Constant",
};

constexpr const char* destinationTexts[] = {
    "(not assigned)",      "OSC1 Pulse Width",  "OSC1 Pitch",       "OSC2 FM",
    "OSC2 Pulse Width",    "OSC2 Pitch",        "Mixer OSC1 Level", "Mixer OSC2 Level",
    "Mixer RingMod Level", "Mixer Noise Level", "Saturaiton Level", "Filter Frequency",
    "Filter Resonance",    "Amplifier",         "ENV1 Attack",      "ENV1 Decay",
    "ENV1 Sustain",        "ENV1 Release",      "ENV2 Attack",      "ENV2 Decay",
    "ENV2 Sustain",        "ENV2 Release",      "LFO1 Speed",       "LFO1 Phase",
    "LFO2 Speed",          "LFO2 Phase",
};

}  // namespace

const char* modSourceText(int value) {
    if (value >= 1 && value <= 127) return controllerTexts[value].data();
    if (value >= 128 && value < ModMatrix::sourceValueCount) return namedSourceTexts[value - 128];
    return destinationTexts[0];
}

const char* modDestinationText(int value) {
    if (value >= 0 &&
        value < static_cast<int>(sizeof destinationTexts / sizeof destinationTexts[0]))
        return destinationTexts[value];
    return destinationTexts[0];
}
