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
#include "plugin/parameters/ParameterTable.h"
#include "plugin/parameters/ValueNameLists.h"

namespace {

// The infinities and NaN feed the edge cases further down. NaN compares false with every number,
// so a range check written as "x < low" or "x > high" lets it through; the rows with kNaN pin what
// comes out instead.
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---------------------------------------------------------------- numbers

struct FixedCase {
    // The arguments for one formatFixed call. A true sign asks for a plus on values that are not
    // negative; a minus is written either way.
    float x;
    int decimals;
    bool sign;
    const char* expected;
};

// The limit applies after scaling by the power of ten for the decimals: 2e6 with 2 decimals
// becomes 2e8 and shows as huge, while 1e8 with 0 decimals is still written. The ties are exact in
// binary: 0.125 scales to 12.5 and must give 13, where rounding half to even would give 12.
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
        // The returned pointer is compared by its characters, so the check holds wherever in the
        // buffer the text starts.
        EXPECT_STREQ(formatFixed(text, c.x, c.decimals, c.sign), c.expected)
            << c.x << " with " << c.decimals << " decimals";
    }
}

// Width is the number of characters aimed at, with the decimal point and a written sign counted
// in. Zero shows the trade: "0.0000" without a sign, "+0.000" with one, six characters both times.
struct SignificantCase {
    float x;
    int width;
    bool sign;
    const char* expected;
};

// The digits before the point decide how many decimals are left. 123.456 has three digits and a
// point, which leaves two decimals, "123.46"; the minus of -123.456 costs one more, "-123.5". The
// whole part is not cut to the width, and 9.99999 is counted as one digit, so its four decimals
// remain when it rounds up to 10.0000.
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

// The suffix and prefix forms join a number text and a fixed text in one buffer. All calls here
// share that buffer, so each result must be compared before the next call overwrites it.
TEST(NumberText, IntegersAndTheCombinedForms) {
    char text[64];
    EXPECT_STREQ(formatInteger(text, 0, true), "+0");
    EXPECT_STREQ(formatInteger(text, 0, false), "0");
    EXPECT_STREQ(formatInteger(text, -48, true), "-48");
    // The magnitude of INT32_MIN, 2147483648, does not fit in int32_t. Negating the value in that
    // type before taking its digits would overflow.
    EXPECT_STREQ(formatInteger(text, INT32_MIN, false), "-2147483648");
    EXPECT_STREQ(formatInteger(text, INT32_MAX, true), "+2147483647");
    EXPECT_STREQ(formatIntegerWithSuffix(text, 8, " voices", false), "8 voices");
    EXPECT_STREQ(formatPrefixedInteger(text, "Program A-", 12, false), "Program A-12");
    EXPECT_STREQ(formatFixedWithSuffix(text, -100.0f, 2, " %", true), "-100.00 %");
    EXPECT_STREQ(formatSignificantWithSuffix(text, 20.0f, 6, " Hz", false), "20.000 Hz");
}

// Every float, special or not, gives a short text: the digit loops end.
TEST(NumberText, EveryFloatGivesAShortText) {
    // ASSERT_LE returns from the lambda, not from the test, so after a failure the loops below go
    // on with the next float.
    auto check = [](float x) {
        // Widths 0, 6 and 12 are tried, with a sign at 6 alone. Width 0 leaves no room for a
        // single digit and must still end in a short text.
        for (int width = 0; width <= 12; width += 6) {
            char text[32];
            // Filling the buffer with 'x' removes any zero byte left from before, so strlen finds
            // an end only if the formatter wrote one.
            memset(text, 'x', sizeof text);
            formatSignificant(text, x, width, width == 6);
            ASSERT_LE(strlen(text), 12u) << x;
        }
        // Up to 12 decimals are asked for. Zero with twelve decimals written out would take 14
        // characters, "0." and twelve digits, so the limit of 12 also bounds what the formatter
        // makes of a large request.
        for (int decimals = 0; decimals <= 12; decimals += 3) {
            char text[32];
            memset(text, 'x', sizeof text);
            formatFixed(text, x, decimals, false);
            ASSERT_LE(strlen(text), 12u) << x;
        }
    };
    // Floats near 1e8 lie 8 apart. 99999999.0f is therefore stored as 100000000, the last value
    // written with no decimals, and 100000008.0f is the very next float, already beyond the limit.
    for (float x : {0.0f, -0.0f, kInf, -kInf, kNaN, -kNaN, std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::lowest(), std::numeric_limits<float>::denorm_min(),
                    99999999.0f, 100000008.0f}) {
        check(x);
    }
    // The counter has 64 bits because a 32-bit one could never exceed 0xFFFFFFFF and the loop
    // would not end. The step of 2^20 + 1 gives 4096 patterns: its high part walks through both
    // signs and all exponents, its low part varies the last mantissa bits.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 0x100001u) {
        check(std::bit_cast<float>(static_cast<uint32_t>(bits)));
    }
}

// ---------------------------------------------------------------- rules

TEST(ParameterRules, QuantizeCapsAndFloors) {
    // quantize takes the whole part of count x value and holds it within 0 to count - 1. So 0.999
    // x 12 = 11.988 gives 11, and 1.0 x 12 = 12 is capped to 11, which lets the top of the range
    // select the last option instead of one past it.
    EXPECT_EQ(quantize(0.999f, 12), 11);
    EXPECT_EQ(quantize(1.0f, 12), 11);
    EXPECT_EQ(quantize(0.0f, 12), 0);
    EXPECT_EQ(quantize(-0.5f, 12), 0);
    // NaN of either sign selects option 0, so a bad value still yields a usable list index.
    EXPECT_EQ(quantize(kNaN, 12), 0);
    EXPECT_EQ(quantize(-kNaN, 12), 0);
    EXPECT_EQ(quantize(kInf, 138), 137);
    EXPECT_EQ(quantize(-kInf, 138), 0);
    // 1e30 x 100 is far outside the range of an integer. The cap has to act before the conversion,
    // because converting such a value to an integer is undefined.
    EXPECT_EQ(quantize(1e30f, 100), 99);
    EXPECT_EQ(quantize(1.0f / 17.0f + 0.001f, 17), 1);
    EXPECT_EQ(quantize(0.5f, 1), 0);
}

// n x value in double precision: these values lie just below a step that a
// float product would round up to.
TEST(ParameterRules, QuantizeMultipliesInDoublePrecision) {
    // 0.0899999961 x 100 is 8.99999961, whose whole part is 8. Floats near 9 are about 0.00000095
    // apart, so a float product would be rounded to 9.0 and select the next option.
    EXPECT_EQ(quantize(0.0899999961f, 100), 8);
    EXPECT_EQ(quantize(0.916666627f, 12), 10);
    EXPECT_EQ(quantize(0.239130422f, 138), 32);
}

TEST(ParameterRules, IndexToNormalizedIsTheMiddleOfEachOption) {
    EXPECT_FLOAT_EQ(indexToNormalized(0, 100), 0.005f);
    EXPECT_FLOAT_EQ(indexToNormalized(99, 100), 0.995f);
    EXPECT_FLOAT_EQ(indexToNormalized(64, 129), 64.5f / 129.0f);
    // Going to a value and back must return the same index for each count. The middle lies half a
    // step from both borders, so the rounding of the float cannot push it into a neighbour.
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
    // -0.0f equals 0.0f in a comparison, so EXPECT_EQ could not see a zero that kept its minus;
    // signbit can.
    EXPECT_FALSE(std::signbit(clampNormalized(-0.0f)));
    EXPECT_TRUE(isSwitchOn(0.5f));
    // 0.49999997 is the largest float below 0.5. Together with the line above it fixes the switch
    // point at exactly 0.5, which counts as on.
    EXPECT_FALSE(isSwitchOn(0.49999997f));
}

// ---------------------------------------------------------------- names

TEST(ParameterNames, KeepTheProgramsOwnTexts) {
    struct Names {
        int32_t index;
        const char* longName;
        const char* shortName;
    };
    // The helpers count from 0 while the names count from 1: modSens(7) is "Mod 8" and
    // mapControl(15) is "Map 16". An index outside the table gives an empty text, not a null
    // pointer, since EXPECT_STREQ treats those as different.
    const Names cases[] = {
        {Param::Osc1Waveform, "OSC1 Waveform", "Wave1"},
        {Param::Osc1ModAVelocitySens, "OSC1 Mod A Velocity Sens", "SensA"},
        {Param::Osc1ModBVelocitySens, "OSC1 Mod B Velocity Sens", "Sens1B"},
        {Param::MixerRingModLevel, "Mixer RingMod(1x2) Level", "MixRing"},
        {Param::AmpVelocitySens, "Amplifier Velocity Sens", "Amp Sens"},
        {Param::DelayTempoSync, "Delay Time Tempo Sync", "EffTempo"},
        {Param::Portamento, "Portamento", "Port."},
        {Param::OutputVolume, "Output Voulme", "Voulme"},
        {Param::modDepth(0), "Assignable Mod 1 Depth", "M1 Depth"},
        {Param::modSens(7), "Assignable Mod 8 Sens", "M8 Sens"},
        {Param::modSensAssign(0), "Assignable Mod 1 Sens Assign", "M1SAssgn"},
        {Param::modDestination(7), "Assignable Mod 8 Destination", "M8 Dest"},
        {Param::MidiChannel, "MIDI Input Channel", "MIDI Ch"},
        {Param::reserved(0), "(reserved)", "-"},
        {Param::reserved(17), "(reserved)", "-"},
        {Param::mapControl(0), "Controller Map 1: Control", "CMap01"},
        {Param::mapControl(15), "Controller Map 16: Control", "CMap16"},
        {Param::mapParameter(0), "Controller Map 1: Parameter", "PMap01"},
        {Param::mapParameter(15), "Controller Map 16: Parameter", "PMap16"},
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
        // The reserved parameters share the name "(reserved)" and are left out as index. They
        // still take part as other, so a real parameter may not use that name either. Running
        // other below index compares each pair once.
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
    // The body runs after the members are initialized, so it overwrites the null entries of table.
    // The table keeps plain addresses; the six formatters live in the same fixture object and stay
    // valid as long as it does.
    DisplaySetTexts() {
        set.fillFormatterTable(table, &lfo1Mode, &lfo2Mode, &lfo1Speed, &lfo2Speed, &delaySync,
                               &delayTime);
    }

    ParameterDisplaySet set;
    // Stand-ins for the tempo-aware formatters, which read the engine.
    ValueFormatter lfo1Mode, lfo2Mode, lfo1Speed, lfo2Speed, delaySync, delayTime;
    // Entries start as null, which is how a parameter that fillFormatterTable left out can be
    // noticed.
    ValueFormatter* table[kParameterCount] = {};
};

// One row drives three calls: display gives the short text, label the unit, displayLong the whole
// text. The unit is compared exactly, so " sec" with its blank and "sec" for the portamento are
// different results.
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
    {Param::Osc1PulseWidth, 0.5f, "50.00", "%", "50.00 %"},
    {Param::Osc1PulseWidth, 1.0f, "100.00", "%", "100.00 %"},
    {Param::Env1SustainLevel, 0.0f, "0.00", "%", "0.00 %"},
    // Percent of 0..2: two decimals up to 999.99.
    {Param::Osc1KeyFollow, 1.0f, "200.00", "%", "200.00 %"},
    // Percent of -1..1 with a sign: beyond +-99.99 the width-6 form.
    {Param::EffectFeedback, 0.0f, "-100.0", "%", "-100.00 %"},
    {Param::EffectFeedback, 0.75f, "+50.00", "%", "+50.00 %"},
    {Param::EffectFeedback, 0.5f, "+0.00", "%", "+0.00 %"},
    {Param::EffectFeedback, 1.0f, "+100.0", "%", "+100.00 %"},
    // The bipolar square depths, significant form with a sign.
    {Param::Osc1ModADepth, 0.75f, "+25.00", "%", "+25.00 %"},
    {Param::Osc1ModADepth, 0.5f, "+0.000", "%", "+0.000 %"},
    {Param::AmpLfoDepth, 0.0f, "-100.0", "%", "-100.0 %"},
    {Param::modDepth(7), 1.0f, "+100.0", "%", "+100.0 %"},
    // Levels on the 0..2 curve.
    {Param::MixerOsc1Level, 0.0f, "0.00", "%", "0.00 %"},
    {Param::OutputVolume, 1.0f, "200.00", "%", "200.00 %"},
    // Noise colour.
    {Param::NoiseColor, 0.25f, "25.00", "%", "25.00 % filtered"},
    // Saturation 0.1..4 and overdrive 0.01..10, significant percent.
    {Param::FilterSaturationLevel, 1.0f, "400.00", "%", "400.00 %"},
    {Param::EffectOverdrive, 1.0f, "1000.0", "%", "1000.0 %"},
    {Param::EffectOverdrive, 0.0f, "1.0000", "%", "1.0000 %"},
    // Cent, with and without a sign.
    {Param::Osc1Detune, 0.5f, "+0.00", "cent", "+0.00 cent"},
    {Param::Osc2Detune, 0.0f, "-100.0", "cent", "-100.00 cent"},
    {Param::MasterTune, 0.75f, "+50.00", "cent", "+50.00 cent"},
    {Param::VoiceDetune, 1.0f, "100.00", "cent", "100.00 cent"},
    // Whole semitones.
    {Param::Osc1Pitch, 0.5f, "+0", "note", "+0 note"},
    {Param::Osc1Pitch, 0.0f, "-48", "note", "-48 note"},
    {Param::Osc2Pitch, 1.0f, "+48", "note", "+48 note"},
    // Seconds and hertz with the unit's leading blank.
    {Param::Env1AttackTime, 0.0f, "0.0020", " sec", "0.0020 sec"},
    {Param::Env2AttackTime, 1.0f, "20.000", " sec", "20.000 sec"},
    {Param::Env2ReleaseTime, 1.0f, "40.000", " sec", "40.000 sec"},
    {Param::EffectLowCut, 0.0f, "20.000", " Hz", "20.000 Hz"},
    {Param::EffectHighCut, 1.0f, "22000", " Hz", "22000 Hz"},
    {Param::EffectModSpeed, 0.5f, "1.0000", " Hz", "1.0000 Hz"},
    // Portamento.
    {Param::Portamento, 0.0f, "Off", "sec", "Off"},
    {Param::Portamento, 1.0f, "16.000", "sec", "16.000 sec"},
    // Voice count.
    {Param::VoiceCount, 0.0f, "1", "", "1 voice (mono)"},
    {Param::VoiceCount, 0.12f, "8", "", "8 voices"},
    {Param::VoiceCount, 1.0f, "64", "", "64 voices"},
    // Name lists, capped at the formatter's own count.
    {Param::Osc1Waveform, 0.999f, "PulseH", "", "Pulse (High Quality)"},
    {Param::Osc1Sync, 0.5f, "On", "", "On"},
    {Param::FilterOn, 0.25f, "Bypass", "", "Bypass"},
    {Param::Osc1ModAConnection, 1.0f, "L2->PW", "", "LFO2 -> Freq + PWM"},
    {Param::Osc2ModAConnection, 1.0f, "L2>PWF", "", "LFO2 -> Freq + PWM + FM"},
    {Param::FilterType, 0.0f, "LP6", "", "Lowpass 6dB/Oct"},
    {Param::FilterSaturationCurve, 0.5f, "Mid", "", "Middle Clip"},
    {Param::FilterModAConnection, 0.25f, "E1->F", "", "ENV1 -> Frequency"},
    {Param::AmpModConnection, 1.0f, "E2/L2", "", "ENV2 / LFO2"},
    {Param::Env1AttackCurve, 0.0f, "1", "", "1 (Fast)"},
    {Param::Env1DecayCurve, 1.0f, "3", "", "3 (Fast)"},
    {Param::Lfo1Waveform, 0.0f, "------", "", "(none)"},
    {Param::Lfo2Waveform, 1.0f, "sTSqHR", "", "Sin+Tri+Saw+Sqr+S&H+Rnd"},
    {Param::EffectFeedbackConnection, 0.5f, "Cross", "", "L/R Cross"},
    {Param::modSource(0), 1.0f, "Const.", "", "Constant"},                   // 138 sources
    {Param::modSensAssign(0), 1.0f, "PolyAT", "", "Polyphonic Aftertouch"},  // 137: no constant
    {Param::modDestination(0), 1.0f, "LFO2Ph", "", "LFO2 Phase"},
    {Param::PitchBendRange, 0.0f, "0", "", "0 (disabled)"},
    {Param::MidiChannel, 0.0f, "OMNI", "", "OMNI"},
    {Param::MidiChannel, 1.0f, "16", "", "16"},
    {Param::mapControl(0), 0.005f, "-", "", "(not assigned)"},
    {Param::mapControl(15), 1.0f, "learn", "", "Learn..."},
    // The parameter a controller-map slot drives.
    {Param::mapParameter(0), 0.995f, "-", "", "(not assigned)"},
    {Param::mapParameter(0), 0.335f, "F.Freq", "", "Filter Cutoff Frequency"},
    {Param::mapParameter(15), 0.985f, "M8 Sens", "", "Assignable Mod 8 Sens"},
    // Reserved.
    {Param::reserved(0), 0.5f, "-", "", "-"},
    {Param::reserved(17), 1.0f, "-", "", "-"},
};

TEST_F(DisplaySetTexts, EveryRuleShowsItsForms) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(std::string(getParameterShortName(c.parameter)) + " at " +
                     std::to_string(c.value));
        const ValueFormatter* formatter = table[c.parameter];
        // Stops before the pointer is used if the table has a gap at this parameter.
        ASSERT_NE(formatter, nullptr);
        char text[ValueFormatter::kTextSize];
        formatter->display(c.value, text);
        EXPECT_STREQ(text, c.display);
        // The buffer still holds the display text here. A formatter without a unit must write an
        // empty text, or the old one would be compared with "".
        formatter->label(text);
        EXPECT_STREQ(text, c.label);
        formatter->displayLong(c.value, text);
        EXPECT_STREQ(text, c.longText);
    }
}

// The cutoff scale gives a note number; its text is the note's frequency.
TEST_F(DisplaySetTexts, CutoffShowsTheFrequencyOfTheNote) {
    char text[ValueFormatter::kTextSize];
    table[Param::FilterCutoff]->display(1.0f, text);
    // The tolerance of 1 Hz leaves room for a text rounded to whole hertz at this size. At the low
    // end decimals are expected, so 0.001 applies there.
    EXPECT_NEAR(std::stof(text), noteToHz(152.0f), 1.0f);
    // noteToHz comes from the program itself. This fixed bound keeps the check meaningful even if
    // the text and that function were wrong in the same way.
    EXPECT_GT(std::stof(text), 50000.0f);
    table[Param::FilterCutoff]->display(0.0f, text);
    EXPECT_NEAR(std::stof(text), noteToHz(24.0f), 0.001f);
    table[Param::FilterCutoff]->label(text);
    EXPECT_STREQ(text, "Hz");
    table[Param::FilterCutoff]->displayLong(0.0f, text);
    // Takes the last three characters. A text shorter than that would make the position wrap round
    // and substr throw, which also fails the test.
    EXPECT_EQ(std::string(text).substr(std::string(text).size() - 3), " Hz");
}

TEST_F(DisplaySetTexts, TheTableHoldsTheTempoFormattersAndNoGaps) {
    EXPECT_EQ(table[Param::Lfo1Mode], &lfo1Mode);
    EXPECT_EQ(table[Param::Lfo2Mode], &lfo2Mode);
    EXPECT_EQ(table[Param::Lfo1Speed], &lfo1Speed);
    EXPECT_EQ(table[Param::Lfo2Speed], &lfo2Speed);
    EXPECT_EQ(table[Param::DelayTempoSync], &delaySync);
    EXPECT_EQ(table[Param::EffectDelayTime], &delayTime);
    // The addresses above cover the six entries passed in; this loop covers the rest, which the
    // set has to supply.
    for (int index = 0; index < kParameterCount; ++index) {
        ASSERT_NE(table[index], nullptr) << index;
    }
}

// Host texts stay within the host's 8 characters and long texts within the
// status line, at every option and along the continuous ranges.
TEST_F(DisplaySetTexts, TextsFitTheirPlaces) {
    for (int index = 0; index < kParameterCount; ++index) {
        // Steps of 0.001 reach each option even in the list of 138 sources, where one option spans
        // 1 / 138, about 0.0072, and so gets about seven steps.
        for (int step = 0; step <= 1000; ++step) {
            // Dividing the counter, rather than adding 0.001 repeatedly, collects no error and
            // makes the last step exactly 1.0.
            const float value = static_cast<float>(step) / 1000.0f;
            char text[ValueFormatter::kTextSize];
            table[index]->display(value, text);
            ASSERT_LE(strlen(text), 8u) << index << " at " << value << ": " << text;
            table[index]->displayLong(value, text);
            ASSERT_LT(strlen(text), 64u) << index << " at " << value;
        }
    }
}

// The base class can be used by itself, which is what lets the fixture above take plain
// ValueFormatter objects. Its text is the raw value in six characters, with no unit.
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
