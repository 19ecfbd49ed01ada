// Number texts, the parameters' value rules and names, and the value texts
// of every formatter of the display set, without the engine.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/framework/FastMath.h"
#include "plugin/NumberText.h"
#include "plugin/ParameterDisplaySet.h"
#include "plugin/ValueNameLists.h"
#include "plugin/parameters/ParameterTable.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---------------------------------------------------------------- numbers

struct FixedCase {
    float x;
    int decimals;
    bool sign;
    const char* expected;
};

TEST(NumberText, FixedRoundsHalfUpAndShowsHugeBeyondTheLimit) {
    const FixedCase cases[] = {
        {50.0f, 2, false, "50.00"},
        {0.0f, 2, true, "+0.00"},
        {0.0f, 0, false, "0"},
        {-0.001f, 2, false, "-0.00"},  // rounds to zero, keeps its sign
        {0.125f, 2, false, "0.13"},    // half up in magnitude
        {-0.125f, 2, false, "-0.13"},
        {2.5f, 0, true, "+3"},
        {0.5f, 8, false, "0.50000000"},
        {1e8f, 0, false, "100000000"},  // the largest that is still written
        {2e8f, 0, false, "+Huge!"},
        {-2e8f, 0, false, "-Huge!"},
        {2e6f, 2, false, "+Huge!"},  // 2e8 after scaling
        {kInf, 2, false, "+Huge!"},
        {-kInf, 0, true, "-Huge!"},
        {kNaN, 2, false, "+Huge!"},
    };
    for (const FixedCase& c : cases) {
        char text[32];
        EXPECT_STREQ(formatFixed(text, c.x, c.decimals, c.sign), c.expected)
            << c.x << " with " << c.decimals << " decimals";
    }
}

struct SignificantCase {
    float x;
    int width;
    bool sign;
    const char* expected;
};

TEST(NumberText, SignificantFillsTheWidth) {
    const SignificantCase cases[] = {
        {5.0f, 6, false, "5.0000"},      {123.456f, 6, false, "123.46"},
        {-123.456f, 6, false, "-123.5"}, {25.0f, 6, true, "+25.00"},
        {0.0f, 6, false, "0.0000"},      {0.0f, 6, true, "+0.000"},
        {12345.6f, 6, false, "12346"},    // five digits: no decimals
        {123456.7f, 6, false, "123457"},  // more digits than the width
        {9.99999f, 6, false, "10.0000"},  // digits counted before rounding
        {100.0f, 6, true, "+100.0"},     {3.0e38f, 6, false, "+Huge!"},
        {kInf, 6, false, "+Huge!"},      {-kInf, 6, false, "-Huge!"},
        {kNaN, 6, true, "+Huge!"},
    };
    for (const SignificantCase& c : cases) {
        char text[32];
        EXPECT_STREQ(formatSignificant(text, c.x, c.width, c.sign), c.expected) << c.x;
    }
}

TEST(NumberText, IntegersAndTheCombinedForms) {
    char text[64];
    EXPECT_STREQ(formatInteger(text, 0, true), "+0");
    EXPECT_STREQ(formatInteger(text, 0, false), "0");
    EXPECT_STREQ(formatInteger(text, -48, true), "-48");
    EXPECT_STREQ(formatInteger(text, INT32_MIN, false), "-2147483648");
    EXPECT_STREQ(formatInteger(text, INT32_MAX, true), "+2147483647");
    EXPECT_STREQ(formatIntegerWithSuffix(text, 8, " voices", false), "8 voices");
    EXPECT_STREQ(formatPrefixedInteger(text, "Program A-", 12, false), "Program A-12");
    EXPECT_STREQ(formatFixedWithSuffix(text, -100.0f, 2, " %", true), "-100.00 %");
    EXPECT_STREQ(formatSignificantWithSuffix(text, 20.0f, 6, " Hz", false), "20.000 Hz");
}

// Every float, special or not, gives a short text: the digit loops end.
TEST(NumberText, EveryFloatGivesAShortText) {
    auto check = [](float x) {
        for (int width = 0; width <= 12; width += 6) {
            char text[32];
            memset(text, 'x', sizeof text);
            formatSignificant(text, x, width, width == 6);
            ASSERT_LE(strlen(text), 12u) << x;
        }
        for (int decimals = 0; decimals <= 12; decimals += 3) {
            char text[32];
            memset(text, 'x', sizeof text);
            formatFixed(text, x, decimals, false);
            ASSERT_LE(strlen(text), 12u) << x;
        }
    };
    for (float x : {0.0f, -0.0f, kInf, -kInf, kNaN, -kNaN, std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::lowest(), std::numeric_limits<float>::denorm_min(),
                    99999999.0f, 100000008.0f}) {
        check(x);
    }
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 0x100001u) {
        check(std::bit_cast<float>(static_cast<uint32_t>(bits)));
    }
}

// ---------------------------------------------------------------- rules

TEST(ParameterRules, QuantizeCapsAndFloors) {
    EXPECT_EQ(quantize(0.999f, 12), 11);
    EXPECT_EQ(quantize(1.0f, 12), 11);
    EXPECT_EQ(quantize(0.0f, 12), 0);
    EXPECT_EQ(quantize(-0.5f, 12), 0);
    EXPECT_EQ(quantize(kNaN, 12), 0);
    EXPECT_EQ(quantize(-kNaN, 12), 0);
    EXPECT_EQ(quantize(kInf, 138), 137);
    EXPECT_EQ(quantize(-kInf, 138), 0);
    EXPECT_EQ(quantize(1e30f, 100), 99);
    EXPECT_EQ(quantize(1.0f / 17.0f + 0.001f, 17), 1);
    EXPECT_EQ(quantize(0.5f, 1), 0);
}

// n x value in double precision: these values lie just below a step that a
// float product would round up to.
TEST(ParameterRules, QuantizeMultipliesInDoublePrecision) {
    EXPECT_EQ(quantize(0.0899999961f, 100), 8);
    EXPECT_EQ(quantize(0.916666627f, 12), 10);
    EXPECT_EQ(quantize(0.239130422f, 138), 32);
}

TEST(ParameterRules, IndexToNormalizedIsTheMiddleOfEachOption) {
    EXPECT_FLOAT_EQ(indexToNormalized(0, 100), 0.005f);
    EXPECT_FLOAT_EQ(indexToNormalized(99, 100), 0.995f);
    EXPECT_FLOAT_EQ(indexToNormalized(64, 129), 64.5f / 129.0f);
    for (int count : {2, 3, 12, 16, 17, 25, 26, 32, 64, 100, 129, 137, 138}) {
        for (int index = 0; index < count; ++index) {
            EXPECT_EQ(quantize(indexToNormalized(index, count), count), index)
                << index << " of " << count;
        }
    }
}

TEST(ParameterRules, ClampLimitsToTheUnitRange) {
    EXPECT_EQ(clampNormalized(kNaN), 0.0f);
    EXPECT_EQ(clampNormalized(-kInf), 0.0f);
    EXPECT_EQ(clampNormalized(kInf), 1.0f);
    EXPECT_EQ(clampNormalized(-0.25f), 0.0f);
    EXPECT_EQ(clampNormalized(1.5f), 1.0f);
    EXPECT_EQ(clampNormalized(0.25f), 0.25f);
    EXPECT_FALSE(std::signbit(clampNormalized(-0.0f)));
    EXPECT_TRUE(isSwitchOn(0.5f));
    EXPECT_FALSE(isSwitchOn(0.49999997f));
}

// ---------------------------------------------------------------- names

TEST(ParameterNames, KeepTheProgramsOwnTexts) {
    struct Names {
        int index;
        const char* longName;
        const char* shortName;
    };
    const Names cases[] = {
        {0, "OSC1 Waveform", "Wave1"},
        {8, "OSC1 Mod A Velocity Sens", "SensA"},
        {11, "OSC1 Mod B Velocity Sens", "Sens1B"},
        {26, "Mixer RingMod(1x2) Level", "MixRing"},
        {44, "Amplifier Velocity Sens", "Amp Sens"},
        {66, "Delay Time Tempo Sync", "EffTempo"},
        {81, "Portamento", "Port."},
        {82, "Output Voulme", "Voulme"},
        {83, "Assignable Mod 1 Depth", "M1 Depth"},
        {98, "Assignable Mod 8 Sens", "M8 Sens"},
        {107, "Assignable Mod 1 Sens Assign", "M1SAssgn"},
        {122, "Assignable Mod 8 Destination", "M8 Dest"},
        {125, "MIDI Input Channel", "MIDI Ch"},
        {126, "(reserved)", "-"},
        {143, "(reserved)", "-"},
        {144, "Controller Map 1: Control", "CMap01"},
        {159, "Controller Map 16: Control", "CMap16"},
        {160, "Controller Map 1: Parameter", "PMap01"},
        {175, "Controller Map 16: Parameter", "PMap16"},
        {-1, "", ""},
        {176, "", ""},
        {INT32_MIN, "", ""},
    };
    for (const Names& c : cases) {
        EXPECT_STREQ(getParameterLongName(c.index), c.longName) << c.index;
        EXPECT_STREQ(getParameterShortName(c.index), c.shortName) << c.index;
    }
}

TEST(ParameterNames, ShortNamesFitTheHostAndLongNamesDiffer) {
    for (int index = 0; index < kParameterCount; ++index) {
        EXPECT_LE(strlen(getParameterShortName(index)), 8u) << index;
        EXPECT_GT(strlen(getParameterLongName(index)), 0u) << index;
        if (index < kFirstReservedParameter || index >= kFirstControlSlotParameter) {
            for (int other = 0; other < index; ++other) {
                EXPECT_STRNE(getParameterLongName(index), getParameterLongName(other));
            }
        }
    }
}

// ---------------------------------------------------------------- formatters

class DisplaySetTexts : public ::testing::Test {
protected:
    DisplaySetTexts() {
        set.fillFormatterTable(table, &lfo1Mode, &lfo2Mode, &lfo1Speed, &lfo2Speed, &delaySync,
                               &delayTime);
    }

    ParameterDisplaySet set;
    // Stand-ins for the tempo-aware formatters, which read the engine.
    ValueFormatter lfo1Mode, lfo2Mode, lfo1Speed, lfo2Speed, delaySync, delayTime;
    ValueFormatter* table[kParameterCount] = {};
};

struct TextCase {
    int parameter;
    float value;
    const char* display;
    const char* label;
    const char* longText;
};

// One row per value rule and formatter, at the values where their forms
// change.
const TextCase kTextCases[] = {
    // Percent of the value as is, two decimals.
    {2, 0.5f, "50.00", "%", "50.00 %"},
    {2, 1.0f, "100.00", "%", "100.00 %"},
    {49, 0.0f, "0.00", "%", "0.00 %"},
    // Percent of 0..2: two decimals up to 999.99.
    {5, 1.0f, "200.00", "%", "200.00 %"},
    // Percent of -1..1 with a sign: beyond +-99.99 the width-6 form.
    {70, 0.0f, "-100.0", "%", "-100.00 %"},
    {70, 0.75f, "+50.00", "%", "+50.00 %"},
    {70, 0.5f, "+0.00", "%", "+0.00 %"},
    {70, 1.0f, "+100.0", "%", "+100.00 %"},
    // The bipolar square depths, significant form with a sign.
    {7, 0.75f, "+25.00", "%", "+25.00 %"},
    {7, 0.5f, "+0.000", "%", "+0.000 %"},
    {43, 0.0f, "-100.0", "%", "-100.0 %"},
    {90, 1.0f, "+100.0", "%", "+100.0 %"},
    // Levels on the 0..2 curve.
    {24, 0.0f, "0.00", "%", "0.00 %"},
    {82, 1.0f, "200.00", "%", "200.00 %"},
    // Noise colour.
    {28, 0.25f, "25.00", "%", "25.00 % filtered"},
    // Saturation 0.1..4 and overdrive 0.01..10, significant percent.
    {31, 1.0f, "400.00", "%", "400.00 %"},
    {72, 1.0f, "1000.0", "%", "1000.0 %"},
    {72, 0.0f, "1.0000", "%", "1.0000 %"},
    // Cent, with and without a sign.
    {4, 0.5f, "+0.00", "cent", "+0.00 cent"},
    {16, 0.0f, "-100.0", "cent", "-100.00 cent"},
    {123, 0.75f, "+50.00", "cent", "+50.00 cent"},
    {80, 1.0f, "100.00", "cent", "100.00 cent"},
    // Whole semitones.
    {3, 0.5f, "+0", "note", "+0 note"},
    {3, 0.0f, "-48", "note", "-48 note"},
    {15, 1.0f, "+48", "note", "+48 note"},
    // Seconds and hertz with the unit's leading blank.
    {45, 0.0f, "0.0020", " sec", "0.0020 sec"},
    {51, 1.0f, "20.000", " sec", "20.000 sec"},
    {56, 1.0f, "40.000", " sec", "40.000 sec"},
    {73, 0.0f, "20.000", " Hz", "20.000 Hz"},
    {74, 1.0f, "22000", " Hz", "22000 Hz"},
    {75, 0.5f, "1.0000", " Hz", "1.0000 Hz"},
    // Portamento.
    {81, 0.0f, "Off", "sec", "Off"},
    {81, 1.0f, "16.000", "sec", "16.000 sec"},
    // Voice count.
    {77, 0.0f, "1", "", "1 voice (mono)"},
    {77, 0.12f, "8", "", "8 voices"},
    {77, 1.0f, "64", "", "64 voices"},
    // Name lists, capped at the formatter's own count.
    {0, 0.999f, "PulseH", "", "Pulse (High Quality)"},
    {1, 0.5f, "On", "", "On"},
    {29, 0.25f, "Bypass", "", "Bypass"},
    {6, 1.0f, "L2->PW", "", "LFO2 -> Freq + PWM"},
    {18, 1.0f, "L2>PWF", "", "LFO2 -> Freq + PWM + FM"},
    {30, 0.0f, "LP6", "", "Lowpass 6dB/Oct"},
    {32, 0.5f, "Mid", "", "Middle Clip"},
    {36, 0.25f, "E1->F", "", "ENV1 -> Frequency"},
    {42, 1.0f, "E2/L2", "", "ENV2 / LFO2"},
    {46, 0.0f, "1", "", "1 (Fast)"},
    {48, 1.0f, "3", "", "3 (Fast)"},
    {57, 0.0f, "------", "", "(none)"},
    {61, 1.0f, "sTSqHR", "", "Sin+Tri+Saw+Sqr+S&H+Rnd"},
    {71, 0.5f, "Cross", "", "L/R Cross"},
    {99, 1.0f, "Const.", "", "Constant"},                // 138 sources
    {107, 1.0f, "PolyAT", "", "Polyphonic Aftertouch"},  // 137: no constant
    {115, 1.0f, "LFO2Ph", "", "LFO2 Phase"},
    {124, 0.0f, "0", "", "0 (disabled)"},
    {125, 0.0f, "OMNI", "", "OMNI"},
    {125, 1.0f, "16", "", "16"},
    {144, 0.005f, "-", "", "(not assigned)"},
    {159, 1.0f, "learn", "", "Learn..."},
    // The parameter a controller-map slot drives.
    {160, 0.995f, "-", "", "(not assigned)"},
    {160, 0.335f, "F.Freq", "", "Filter Cutoff Frequency"},
    {175, 0.985f, "M8 Sens", "", "Assignable Mod 8 Sens"},
    // Reserved.
    {126, 0.5f, "-", "", "-"},
    {143, 1.0f, "-", "", "-"},
};

TEST_F(DisplaySetTexts, EveryRuleShowsItsForms) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(std::string(getParameterShortName(c.parameter)) + " at " +
                     std::to_string(c.value));
        const ValueFormatter* formatter = table[c.parameter];
        ASSERT_NE(formatter, nullptr);
        char text[ValueFormatter::kTextSize];
        formatter->display(c.value, text);
        EXPECT_STREQ(text, c.display);
        formatter->label(text);
        EXPECT_STREQ(text, c.label);
        formatter->displayLong(c.value, text);
        EXPECT_STREQ(text, c.longText);
    }
}

// The cutoff scale gives a note number; its text is the note's frequency.
TEST_F(DisplaySetTexts, CutoffShowsTheFrequencyOfTheNote) {
    char text[ValueFormatter::kTextSize];
    table[33]->display(1.0f, text);
    EXPECT_NEAR(std::stof(text), noteToHz(152.0f), 1.0f);
    EXPECT_GT(std::stof(text), 50000.0f);
    table[33]->display(0.0f, text);
    EXPECT_NEAR(std::stof(text), noteToHz(24.0f), 0.001f);
    table[33]->label(text);
    EXPECT_STREQ(text, "Hz");
    table[33]->displayLong(0.0f, text);
    EXPECT_EQ(std::string(text).substr(std::string(text).size() - 3), " Hz");
}

TEST_F(DisplaySetTexts, TheTableHoldsTheTempoFormattersAndNoGaps) {
    EXPECT_EQ(table[58], &lfo1Mode);
    EXPECT_EQ(table[62], &lfo2Mode);
    EXPECT_EQ(table[59], &lfo1Speed);
    EXPECT_EQ(table[63], &lfo2Speed);
    EXPECT_EQ(table[66], &delaySync);
    EXPECT_EQ(table[68], &delayTime);
    for (int index = 0; index < kParameterCount; ++index) {
        ASSERT_NE(table[index], nullptr) << index;
    }
}

// Host texts stay within the host's 8 characters and long texts within the
// status line, at every option and along the continuous ranges.
TEST_F(DisplaySetTexts, TextsFitTheirPlaces) {
    for (int index = 0; index < kParameterCount; ++index) {
        for (int step = 0; step <= 1000; ++step) {
            const float value = static_cast<float>(step) / 1000.0f;
            char text[ValueFormatter::kTextSize];
            table[index]->display(value, text);
            ASSERT_LE(strlen(text), 8u) << index << " at " << value << ": " << text;
            table[index]->displayLong(value, text);
            ASSERT_LT(strlen(text), 64u) << index << " at " << value;
        }
    }
}

TEST(ValueFormatterBase, ShowsTheValueItself) {
    const ValueFormatter formatter;
    char text[ValueFormatter::kTextSize];
    formatter.display(0.25f, text);
    EXPECT_STREQ(text, "0.2500");
    formatter.label(text);
    EXPECT_STREQ(text, "");
    formatter.displayLong(0.25f, text);
    EXPECT_STREQ(text, "0.2500");
}

}  // namespace
