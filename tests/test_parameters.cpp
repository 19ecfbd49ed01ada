// The plug-in's parameters as the host and the editor see them: names,
// value texts with the engine's tempo state, the editor's updates, values
// and indices from outside, and every setter driving its engine or handler
// operation.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/effect/DelayEffect.h"
#include "engine/framework/FastMath.h"
#include "engine/framework/RandomSource.h"
#include "engine/framework/ValueScale.h"
#include "engine/modulation/LfoSection.h"
#include "engine/modulation/ModMatrix.h"
#include "engine/oscillators/Osc1Section.h"
#include "engine/oscillators/Osc2Section.h"
#include "engine/synth/SynthEngine.h"
#include "engine/voice/AmpSection.h"
#include "engine/voice/FilterSection.h"
#include "platform/vst2/VstOpcodes.h"
#include "plugin/ControllerMapHandler.h"
#include "plugin/EditionPlugin.h"
#include "plugin/EditorConnection.h"
#include "plugin/parameters/ParameterTable.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A host that gives a version and no time information.
VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    // Only the version question gets an answer. Every other request returns 0, so no tempo comes
    // from here and the tests set it on the engine themselves.
    return opcode == audioMasterVersion ? 2400 : 0;
}

// Records what the plug-in tells its editor.
class RecordingEditor : public EditorConnection {
public:
    struct ParameterCall {
        int32_t index;
        float value;
    };

    // Keeps every call, so a test can check both that a change arrived and that it arrived once.
    void setParameter(int32_t index, float value) override {
        parameterCalls.push_back({index, value});
    }
    void setProgramRecord(const ProgramRecord&) override {}
    void setProgramName(const char*) override {}
    void setControllerMap(const float*) override {}
    void setProgramAndControllerMap(const ProgramRecord&, const float*) override {}
    void setTitles(const char*, const char*) override {}
    // A null text is stored as a visible word, since a std::string cannot be built from null and a
    // test should fail with a readable difference instead.
    void setStatusText(const char* first, const char* second) override {
        ++statusCalls;
        firstLine = first ? first : "(null)";
        secondLine = second ? second : "(null)";
    }

    std::vector<ParameterCall> parameterCalls;
    int statusCalls = 0;
    std::string firstLine;
    std::string secondLine;
};

// The seed is stored just before the plug-in is made, because the sequence is shared and anything
// else that draws from it would move the starting point.
std::unique_ptr<EditionPlugin> makePlugin(uint32_t seed = 1234u) {
    // The shared random sequence starts at the same point for every plug-in
    // made with the same seed, so that two such plug-ins sound alike.
    randomSeed.store(seed);
    return std::make_unique<EditionPlugin>(hostCallback);
}

// The buffer starts full of x, so a plug-in that writes nothing cannot pass for one that answers
// with an empty text. The two helpers below do the same.
std::string display(SynthPlugin& plugin, int32_t index) {
    char text[256];
    std::memset(text, 'x', sizeof text);
    plugin.getParameterDisplay(index, text);
    return text;
}

std::string label(SynthPlugin& plugin, int32_t index) {
    char text[256];
    std::memset(text, 'x', sizeof text);
    plugin.getParameterLabel(index, text);
    return text;
}

std::string name(SynthPlugin& plugin, int32_t index) {
    char text[256];
    std::memset(text, 'x', sizeof text);
    plugin.getParameterName(index, text);
    return text;
}

// ---------------------------------------------------------------- texts

struct Setting {
    int32_t index;
    float value;
};

// One row of the text table. The rows share a plug-in, so settings made by earlier rows are still
// in force; a row that depends on a mode sets it in before.
struct PluginTextCase {
    float tempo;  // -1: the host gives none
    // Applied in order after the tempo and ahead of the parameter under test.
    std::vector<Setting> before;
    int32_t index;
    float value;
    // The short name, display and label are what the host gets. The long text is the editor's
    // second status line, which has room for more: the host reads "-100.0" where the editor shows
    // "-100.00 %".
    const char* shortName;
    const char* display;
    const char* label;
    const char* longText;
};

// The middle of choice 9 of 22: 9.5 / 22 is about 0.432, and times 22 that is 9.5, which falls to
// 9. Aiming at the middle keeps rounding from tipping it into a neighbour.
constexpr float kDelaySyncIndex9 = 9.5f / 22.0f;

// Some values worked out: feedback 0.75 is 2 * 0.75 - 1 = 0.5, shown as +50, while the modulation
// depth squares that half to +25. Voice count 0.12 * 64 = 7.68 picks choice 7, which means 8
// voices. LFO mode 0.5625 is the middle of choice 4 of 8. An eighth note lasts 0.25 seconds at
// tempo 120 but 1.5 at tempo 20, so only the slow one gets the limit notice.
const PluginTextCase kPluginTextCases[] = {
    // Plain formatters through the host's operations.
    {-1, {}, Param::Osc1PulseWidth, 0.5f, "PW1", "50.00", "%", "50.00 %"},
    {-1, {}, Param::EffectFeedback, 0.0f, "EffFB", "-100.0", "%", "-100.00 %"},
    {-1, {}, Param::EffectFeedback, 0.75f, "EffFB", "+50.00", "%", "+50.00 %"},
    {-1, {}, Param::Osc1ModADepth, 0.75f, "Mod1A", "+25.00", "%", "+25.00 %"},
    {-1, {}, Param::Osc1Pitch, 0.5f, "Pitch1", "+0", "note", "+0 note"},
    {-1, {}, Param::VoiceCount, 0.0f, "Voices", "1", "", "1 voice (mono)"},
    {-1, {}, Param::VoiceCount, 0.12f, "Voices", "8", "", "8 voices"},
    {-1, {}, Param::Portamento, 0.0f, "Port.", "Off", "sec", "Off"},
    {-1, {}, Param::FilterSaturationLevel, 1.0f, "F.Sat", "400.00", "%", "400.00 %"},
    {-1, {}, Param::OutputVolume, 1.0f, "Voulme", "200.00", "%", "200.00 %"},
    {-1, {}, Param::Osc1ModAVelocitySens, 0.25f, "SensA", "25.00", "%", "25.00 %"},
    {-1, {}, Param::MidiChannel, 0.0f, "MIDI Ch", "OMNI", "", "OMNI"},
    {-1, {}, Param::reserved(4), 0.7f, "-", "-", "", "-"},
    {-1, {}, Param::mapControl(0), 1.0f, "CMap01", "learn", "", "Learn..."},
    {-1, {}, Param::mapParameter(15), 0.335f, "PMap16", "F.Freq", "", "Filter Cutoff Frequency"},
    // LFO mode: the names without a host tempo say sync is not available.
    {-1, {}, Param::Lfo1Mode, 0.9f, "LFO1Mode", "M.Tr**", "", "Mono/Trig/[not available]"},
    {120, {}, Param::Lfo1Mode, 0.9f, "LFO1Mode", "M.TrTe", "", "Mono / Trigger / Tempo Sync"},
    {120, {}, Param::Lfo2Mode, 0.0f, "LFO2Mode", "P.....", "", "Poly"},
    // LFO speed: free in Hz, or the sync length the section follows.
    {120,
     {{Param::Lfo1Mode, 0.0f}},
     Param::Lfo1Speed,
     0.5f,
     "LFO1Spd",
     "1.0000",
     "Hz",
     "1.0000 Hz"},
    {120, {{Param::Lfo1Mode, 0.5625f}}, Param::Lfo1Speed, 0.33f, "LFO1Spd", "3/2", "", "3/2"},
    {120, {{Param::Lfo2Mode, 0.5625f}}, Param::Lfo2Speed, 1.0f, "LFO2Spd", "1/64", "", "1/64"},
    {120, {{Param::Lfo2Mode, 0.5625f}}, Param::Lfo2Speed, 0.0f, "LFO2Spd", "16", "", "16"},
    {-1,
     {{Param::Lfo1Mode, 0.5625f}},
     Param::Lfo1Speed,
     0.5f,
     "LFO1Spd",
     "1.0000",
     "Hz",
     "1.0000 Hz"},
    // Delay tempo sync.
    {120, {}, Param::DelayTempoSync, 1.0f, "EffTempo", "On", "", "On"},
    {120, {}, Param::DelayTempoSync, 0.25f, "EffTempo", "Off", "", "Off"},
    {-1, {}, Param::DelayTempoSync, 1.0f, "EffTempo", "[NA]", "", "[not available]"},
    // Delay time: free seconds, or the sync length; the long name where the
    // synced time exceeds one second.
    {120,
     {{Param::DelayTempoSync, 0.0f}},
     Param::EffectDelayTime,
     1.0f,
     "EffDelay",
     "1.0000",
     "sec",
     "1.0000 sec"},
    {120,
     {{Param::DelayTempoSync, 1.0f}},
     Param::EffectDelayTime,
     kDelaySyncIndex9,
     "EffDelay",
     "1/8",
     "",
     "1/8"},
    {20,
     {{Param::DelayTempoSync, 1.0f}},
     Param::EffectDelayTime,
     kDelaySyncIndex9,
     "EffDelay",
     "1/8",
     "",
     "1/8 [limited up to 2sec]"},
    {120,
     {{Param::DelayTempoSync, 1.0f}},
     Param::EffectDelayTime,
     1.0f,
     "EffDelay",
     "2",
     "",
     "2 [limited up to 2sec]"},
    {-1,
     {{Param::DelayTempoSync, 1.0f}},
     Param::EffectDelayTime,
     1.0f,
     "EffDelay",
     "1.0000",
     "sec",
     "1.0000 sec"},
};

TEST(PluginParameterTexts, NamesValuesUnitsAndStatusLines) {
    auto plugin = makePlugin();
    RecordingEditor editor;
    plugin->setEditorInterface(&editor);
    for (const PluginTextCase& c : kPluginTextCases) {
        SCOPED_TRACE(std::string(c.shortName) + " at " + std::to_string(c.value) + ", tempo " +
                     std::to_string(c.tempo));
        // The tempo comes first, because the texts of the synced parameters depend on whether
        // there is one.
        plugin->getEngine().setTempo(c.tempo);
        for (const Setting& s : c.before) plugin->setParameter(s.index, s.value);
        // Set last, since every change rewrites the status lines and the checks below need those
        // of this parameter.
        plugin->setParameter(c.index, c.value);

        // The host's three texts are asked for afresh, while the editor's two lines are those
        // pushed by the change.
        EXPECT_EQ(name(*plugin, c.index), c.shortName);
        EXPECT_EQ(display(*plugin, c.index), c.display);
        EXPECT_EQ(label(*plugin, c.index), c.label);
        EXPECT_EQ(editor.firstLine, getParameterLongName(c.index));
        EXPECT_EQ(editor.secondLine, c.longText);
    }
}

// The portamento's longest glide: two digits before the point, three after.
TEST(PluginParameterTexts, PortamentoAtItsLongestGlide) {
    auto plugin = makePlugin();
    RecordingEditor editor;
    plugin->setEditorInterface(&editor);
    plugin->setParameter(Param::Portamento, 1.0f);
    const std::string text = display(*plugin, Param::Portamento);
    // Stops here if the length is wrong, because the next line reads the third character.
    ASSERT_EQ(text.size(), 6u) << text;
    EXPECT_EQ(text[2], '.');
    // The text is parsed back and compared loosely, so the last printed digit may fall on either
    // side of 16.
    EXPECT_NEAR(std::stof(text), 16.0f, 0.01f);
    // The editor's line must be the host's own text with the unit added, whatever its last digit
    // is.
    EXPECT_EQ(editor.secondLine, text + " sec");
}

// ---------------------------------------------------------------- editor

TEST(EditionPluginParameters, TheEditorFollowsEveryChange) {
    auto plugin = makePlugin();
    RecordingEditor editor;
    plugin->setEditorInterface(&editor);

    plugin->setParameter(Param::FilterCutoff, 1.0f);
    // One change from the host gives exactly one call to the editor, not a second one echoed back.
    ASSERT_EQ(editor.parameterCalls.size(), 1u);
    EXPECT_EQ(editor.parameterCalls[0].index, Param::FilterCutoff);
    EXPECT_EQ(editor.parameterCalls[0].value, 1.0f);
    EXPECT_EQ(editor.firstLine, "Filter Cutoff Frequency");
    // Built from the display text, so this checks that host and editor agree without fixing the
    // number itself.
    EXPECT_EQ(editor.secondLine, display(*plugin, Param::FilterCutoff) + " Hz");
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 1.0f);

    // The controller-map slots too.
    plugin->setParameter(Param::mapParameter(0), 0.995f);
    EXPECT_EQ(editor.parameterCalls.back().index, Param::mapParameter(0));
    EXPECT_EQ(editor.firstLine, "Controller Map 1: Parameter");
    EXPECT_EQ(editor.secondLine, "(not assigned)");
    EXPECT_EQ(plugin->getParameter(Param::mapParameter(0)), 0.995f);

    // Without an editor the change still takes effect.
    plugin->setEditorInterface(nullptr);
    plugin->setParameter(Param::Osc1PulseWidth, 0.25f);
    EXPECT_EQ(plugin->getParameter(Param::Osc1PulseWidth), 0.25f);
    EXPECT_EQ(display(*plugin, Param::Osc1PulseWidth), "25.00");
    // Still the two calls from before, one for the cutoff and one for the map slot.
    EXPECT_EQ(editor.parameterCalls.size(), 2u);
}

// ---------------------------------------------------------------- outside

TEST(PluginParameterChecks, IndicesOutsideTheTableChangeAndShowNothing) {
    auto plugin = makePlugin();
    RecordingEditor editor;
    plugin->setEditorInterface(&editor);
    std::array<float, kParameterCount> before{};
    // A snapshot of the whole table, so that a stray write caused by a bad index is found wherever
    // it lands.
    for (int32_t i = 0; i < kParameterCount; ++i) before[i] = plugin->getParameter(i);

    // Besides the near misses, the two extremes of the type catch a check that does arithmetic on
    // the index before comparing it.
    for (int32_t index : {-1, 176, 177, 100000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(index);
        plugin->setParameter(index, 0.75f);
        // Reads back 0 and not the 0.75 just sent, so nothing was stored under that index.
        EXPECT_EQ(plugin->getParameter(index), 0.0f);
        EXPECT_EQ(name(*plugin, index), "");
        EXPECT_EQ(label(*plugin, index), "");
        // The helpers fill their buffer first, so an empty result means that the plug-in really
        // wrote an empty text.
        EXPECT_EQ(display(*plugin, index), "");
    }
    EXPECT_TRUE(editor.parameterCalls.empty());
    // The editor's status line stays untouched too; the index is refused before anything is passed
    // on.
    EXPECT_EQ(editor.statusCalls, 0);
    for (int32_t i = 0; i < kParameterCount; ++i)
        EXPECT_EQ(plugin->getParameter(i), before[i]) << i;
}

TEST(PluginParameterChecks, ValuesFromOutsideAreLimitedBeforeAnythingElse) {
    // NaN of either sign becomes 0, the infinities go to the nearest end, and a tiny negative
    // number becomes plain 0. The last row shows that a value already in range passes unchanged.
    const struct {
        float value;
        float stored;
    } cases[] = {
        {kNaN, 0.0f}, {-kNaN, 0.0f}, {kInf, 1.0f},    {-kInf, 0.0f}, {-0.5f, 0.0f},
        {1.5f, 1.0f}, {1e30f, 1.0f}, {-1e-30f, 0.0f}, {-0.0f, 0.0f}, {0.75f, 0.75f},
    };
    auto plugin = makePlugin();
    RecordingEditor editor;
    plugin->setEditorInterface(&editor);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Parameters of different kinds: a plain percentage, one centred on zero, choices, and
        // both halves of a controller-map slot.
        for (int32_t index : {Param::Osc1PulseWidth, Param::EffectFeedback, Param::modSource(0),
                              Param::MidiChannel, Param::mapControl(6), Param::mapParameter(10)}) {
            plugin->setParameter(index, c.value);
            EXPECT_EQ(plugin->getParameter(index), c.stored) << index;
            // A negative zero compares equal to 0, so the check above cannot see it; the sign bit
            // can.
            EXPECT_FALSE(std::signbit(plugin->getParameter(index))) << index;
            // The editor gets the limited value, not the raw one, or its knob could be handed NaN.
            EXPECT_EQ(editor.parameterCalls.back().value, c.stored) << index;
        }
        // The texts are those of the limited value.
        plugin->setParameter(Param::EffectFeedback, c.value);
        char expected[64];
        // The cases store just three different values, so three texts cover them: 0 gives -100, 1
        // gives +100, and 0.75 gives 2 * 0.75 - 1, which is +50.
        std::snprintf(expected, sizeof expected, "%s",
                      c.stored == 0.0f   ? "-100.0"
                      : c.stored == 1.0f ? "+100.0"
                                         : "+50.00");
        EXPECT_EQ(display(*plugin, Param::EffectFeedback), expected);
    }
}

TEST(PluginParameterChecks, ReservedParametersStoreTheirValueOnly) {
    auto plugin = makePlugin();
    std::array<float, kParameterCount> before{};
    for (int32_t i = 0; i < kParameterCount; ++i) before[i] = plugin->getParameter(i);
    // Takes the first and the last reserved parameter as samples of the whole group.
    plugin->setParameter(Param::reserved(0), 0.7f);
    plugin->setParameter(Param::reserved(17), 0.2f);
    EXPECT_EQ(plugin->getParameter(Param::reserved(0)), 0.7f);
    EXPECT_EQ(plugin->getParameter(Param::reserved(17)), 0.2f);
    // Every other value must be exactly as before, so storing a reserved value has no side effect
    // on the table.
    for (int32_t i = 0; i < kParameterCount; ++i) {
        if (i != Param::reserved(0) && i != Param::reserved(17)) {
            EXPECT_EQ(plugin->getParameter(i), before[i]) << i;
        }
    }
    EXPECT_EQ(display(*plugin, Param::reserved(0)), "-");
}

TEST(PluginParameterChecks, ControllerMapStartsEmpty) {
    auto plugin = makePlugin();
    for (int32_t slot = 0; slot < 16; ++slot) {
        // Both defaults sit in the middle of their choice's range: 0.005 * 129 = 0.645 picks
        // control choice 0, no controller, and 0.995 * 100 = 99.5 picks parameter choice 99, not
        // assigned.
        EXPECT_FLOAT_EQ(plugin->getParameter(Param::mapControl(slot)), 0.005f);
        EXPECT_FLOAT_EQ(plugin->getParameter(Param::mapParameter(slot)), 0.995f);
        EXPECT_EQ(display(*plugin, Param::mapControl(slot)), "-");
        EXPECT_EQ(display(*plugin, Param::mapParameter(slot)), "-");
    }
}

// ---------------------------------------------------------------- setters

// Two plug-ins made alike: the one under test gets each parameter through
// setParameter, the reference gets the engine or handler operation the
// parameter's rule names, with the value that rule gives. After every step
// both render the same notes from the same point of the random sequence, so
// they sound exactly alike only while every setter has called the right
// operation with the right value.
class SetterLockstep : public ::testing::Test {
protected:
    using Operation = std::function<void(EditionPlugin& reference)>;

    // One comparison: the tested plug-in gets setParameter(index, value), and the reference gets
    // the operation. The operation must do everything the setter does, including any second call.
    struct Step {
        int32_t index;
        float value;
        Operation operation;
    };

    // Both are made with the same seed and then given the same tempo and the same chord, so they
    // start in the same state. The notes are only queued here; the first render plays them.
    SetterLockstep() : tested(makePlugin()), reference(makePlugin()) {
        for (EditionPlugin* plugin : {tested.get(), reference.get()}) {
            plugin->getEngine().setTempo(120.0f);
            for (int note : {36, 55, 64, 71}) {
                // Status 0x90 is a note-on for MIDI channel 1, at sample 0 with velocity 100.
                plugin->getNoteHandler().queueMidiEvent(0, 0x90, static_cast<uint8_t>(note), 100);
            }
        }
    }

    static SynthEngine& engine(EditionPlugin& plugin) { return plugin.getEngine(); }
    static ControllerMapHandler& handler(EditionPlugin& plugin) { return plugin.getNoteHandler(); }

    // The reference's operation when it is one engine or handler setter,
    // called with value as the original call would be.
    template <typename Arg, typename Value>
    static Operation onEngine(void (SynthEngine::*set)(Arg), Value value) {
        // The setter's argument type and the given value's type are deduced separately, so an int
        // constant can serve a setter that takes another arithmetic type. The value is copied into
        // the closure and converted at the call.
        return [set, value](EditionPlugin& r) { (engine(r).*set)(value); };
    }
    // The owner is deduced as well, because taking the address of an inherited member gives a
    // pointer typed by the class that declares it, which may be a base of ControllerMapHandler.
    template <typename Owner, typename Arg, typename Value>
    static Operation onHandler(void (Owner::*set)(Arg), Value value) {
        return [set, value](EditionPlugin& r) { (handler(r).*set)(value); };
    }

    // Two internal blocks of both plug-ins; true when they are the same.
    bool renderAlike() {
        std::vector<float> rendered[2];
        int which = 0;
        for (EditionPlugin* plugin : {tested.get(), reference.get()}) {
            float left[128];
            float right[128];
            float* outputs[2] = {left, right};
            // Set again for each plug-in, since rendering the first moves the shared sequence on.
            // The count varies the seed, so every round meets different random values.
            randomSeed.store(99u + renderCount);
            plugin->processReplacing(nullptr, outputs, 128);
            // The left channel followed by the right, so one comparison covers both.
            rendered[which].assign(left, left + 128);
            rendered[which].insert(rendered[which].end(), right, right + 128);
            ++which;
        }
        ++renderCount;
        // Adds up the tested plug-in's output over all rounds, so that runSteps can tell a real
        // match from two silent ones.
        for (float sample : rendered[0]) energy += static_cast<double>(sample) * sample;
        // Exact, without a tolerance: the same operations from the same state have to give the
        // same bits. A NaN in either output also counts as a difference.
        return rendered[0] == rendered[1];
    }

    // The steps build on each other, because neither plug-in is reset in between. Each one
    // therefore runs in the state left by all before it, and reordering the list changes what is
    // audible at each step.
    void runSteps(const std::vector<Step>& steps) {
        // Without a match at the start, no later result could be blamed on a setter.
        ASSERT_TRUE(renderAlike()) << "the two plug-ins differ before any step";
        for (const Step& step : steps) {
            // Some operations draw from the random sequence (new LFO phases),
            // so both start from the same point of it.
            randomSeed.store(7u + renderCount);
            tested->setParameter(step.index, step.value);
            randomSeed.store(7u + renderCount);
            step.operation(*reference);
            // Rendering after every step lets the message name the one that broke the match; an
            // assertion here ends the run, since all later steps would differ too.
            ASSERT_TRUE(renderAlike()) << getParameterLongName(step.index) << " at " << step.value;
        }
        EXPECT_GT(energy, 0.0) << "nothing sounded: the comparison would show nothing";
    }

    std::unique_ptr<EditionPlugin> tested;
    std::unique_ptr<EditionPlugin> reference;
    // Doubles as the varying part of the seeds, so it has to go up exactly once per comparison and
    // not once per plug-in.
    uint32_t renderCount = 0;
    double energy = 0.0;
};

// The normalized value that picks one choice of count. It keeps the step table short and states
// the choice as a number next to the operation that should receive it.
float option(int index, int count) { return indexToNormalized(index, count); }

TEST_F(SetterLockstep, EverySetterCallsItsOperation) {
    // The scales are written out again here rather than taken from the parameter table, so the
    // reference does not repeat a wrong range from there. For the square scale, 0.8 is 0.6 from
    // the centre and maps to 0.36.
    const BipolarSquareScale square;
    const CurveScale level(0.0f, 2.0f, 2.0f);
    // Ends at 16 seconds, the longest glide that the text test reads back.
    const CurveScale glide(-0.01f, 16.0f, 5.0f);
    const ExponentialScale overdrive(0.01f, 10.0f);
    const ExponentialScale cut(20.0f, 22000.0f);
    const ExponentialScale modSpeed(0.02f, 50.0f);

    // Where no scale object is used, the arithmetic is linear: pitch 0.6 gives 9 and 0.4 gives -9,
    // key follow 0.25 gives 0.5, feedback 0.8 gives 2 * 0.8 - 1 = 0.6. Switches are stepped both
    // ways and left in the state that later steps need; the filter, for example, goes off and back
    // on before its own settings are compared.
    const std::vector<Step> steps = {
        // OSC1. Connections first, so that the depths and sensitivities sound.
        {Param::Osc1ModAConnection, option(12, 16),
         onEngine(&SynthEngine::setOsc1ModAConnection, 12)},
        {Param::Osc1ModBConnection, option(14, 16),
         onEngine(&SynthEngine::setOsc1ModBConnection, 14)},
        {Param::Osc1Waveform, option(7, 12),
         onEngine(&SynthEngine::setOsc1Waveform, 7)},
        {Param::Osc1Waveform, option(10, 12),
         onEngine(&SynthEngine::setOsc1Waveform, 10)},
        {Param::Osc1Sync, 1.0f, onEngine(&SynthEngine::setOsc1Sync, 1)},
        {Param::Osc1Sync, 0.0f, onEngine(&SynthEngine::setOsc1Sync, 0)},
        {Param::Osc1PulseWidth, 0.3f, onEngine(&SynthEngine::setOsc1PulseWidth, 0.3f)},
        {Param::Osc1Pitch, 0.6f, onEngine(&SynthEngine::setOsc1Pitch, 9.0f)},
        {Param::Osc1Detune, 0.75f, onEngine(&SynthEngine::setOsc1Detune, 0.5f)},
        {Param::Osc1KeyFollow, 0.25f, onEngine(&SynthEngine::setOsc1KeyFollow, 0.5f)},
        {Param::Osc1ModADepth, 0.8f,
         onEngine(&SynthEngine::setOsc1ModADepth, square.map(0.8f))},
        {Param::Osc1ModAVelocitySens, 0.6f,
         onEngine(&SynthEngine::setOsc1ModAVelocitySens, 0.6f)},
        {Param::Osc1ModBDepth, 0.3f,
         onEngine(&SynthEngine::setOsc1ModBDepth, square.map(0.3f))},
        {Param::Osc1ModBVelocitySens, 0.7f,
         onEngine(&SynthEngine::setOsc1ModBVelocitySens, 0.7f)},
        // OSC2.
        {Param::Osc2ModAConnection, option(29, 32),
         onEngine(&SynthEngine::setOsc2ModAConnection, 29)},
        {Param::Osc2ModBConnection, option(27, 32),
         onEngine(&SynthEngine::setOsc2ModBConnection, 27)},
        {Param::Osc2Waveform, option(4, 12),
         onEngine(&SynthEngine::setOsc2Waveform, 4)},
        {Param::Osc2Waveform, option(11, 12),
         onEngine(&SynthEngine::setOsc2Waveform, 11)},
        {Param::Osc2FmDepth, 0.4f, onEngine(&SynthEngine::setOsc2FmDepth, 0.4f)},
        {Param::Osc2PulseWidth, 0.2f, onEngine(&SynthEngine::setOsc2PulseWidth, 0.2f)},
        {Param::Osc2Pitch, 0.4f, onEngine(&SynthEngine::setOsc2Pitch, -9.0f)},
        {Param::Osc2Detune, 0.25f, onEngine(&SynthEngine::setOsc2Detune, -0.5f)},
        {Param::Osc2KeyFollow, 0.75f, onEngine(&SynthEngine::setOsc2KeyFollow, 1.5f)},
        {Param::Osc2ModADepth, 0.9f,
         onEngine(&SynthEngine::setOsc2ModADepth, square.map(0.9f))},
        {Param::Osc2ModAVelocitySens, 0.4f,
         onEngine(&SynthEngine::setOsc2ModAVelocitySens, 0.4f)},
        {Param::Osc2ModBDepth, 0.2f,
         onEngine(&SynthEngine::setOsc2ModBDepth, square.map(0.2f))},
        {Param::Osc2ModBVelocitySens, 0.5f,
         onEngine(&SynthEngine::setOsc2ModBVelocitySens, 0.5f)},
        // Mixer and noise.
        {Param::MixerOsc1Level, 0.7f,
         onEngine(&SynthEngine::setMixerOsc1Level, level.map(0.7f))},
        {Param::MixerOsc2Level, 0.6f,
         onEngine(&SynthEngine::setMixerOsc2Level, level.map(0.6f))},
        {Param::MixerRingModLevel, 0.5f,
         onEngine(&SynthEngine::setMixerRingModLevel, level.map(0.5f))},
        {Param::MixerNoiseLevel, 0.4f,
         onEngine(&SynthEngine::setMixerNoiseLevel, level.map(0.4f))},
        {Param::NoiseColor, 0.3f,
         onEngine(&SynthEngine::setNoiseColor, noteToHz(LinearScale(136, 69).map(0.3f)))},
        // Filter.
        {Param::FilterModAConnection, option(14, 16),
         onEngine(&SynthEngine::setFilterModAConnection, 14)},
        {Param::FilterModBConnection, option(5, 16),
         onEngine(&SynthEngine::setFilterModBConnection, 5)},
        {Param::FilterOn, 0.0f, onEngine(&SynthEngine::setFilterOn, 0)},
        {Param::FilterOn, 0.5f, onEngine(&SynthEngine::setFilterOn, 1)},
        {Param::FilterType, option(5, 16), onEngine(&SynthEngine::setFilterType, 5)},
        {Param::FilterSaturationLevel, 0.7f,
         onEngine(&SynthEngine::setFilterSaturationLevel, 0.7f)},
        {Param::FilterSaturationCurve, 1.0f,
         onEngine(&SynthEngine::setFilterSaturationCurve, 2)},
        {Param::FilterCutoff, 0.55f,
         onEngine(&SynthEngine::setFilterCutoffFrequency, LinearScale(24, 152).map(0.55f))},
        {Param::FilterResonance, 0.6f,
         onEngine(&SynthEngine::setFilterResonance, 0.6f)},
        {Param::FilterKeyFollow, 0.4f,
         onEngine(&SynthEngine::setFilterKeyFollow, 0.8f)},
        {Param::FilterModADepth, 0.7f,
         onEngine(&SynthEngine::setFilterModADepth, square.map(0.7f))},
        {Param::FilterModAVelocitySens, 0.5f,
         onEngine(&SynthEngine::setFilterModAVelocitySens, 0.5f)},
        {Param::FilterModBDepth, 0.35f,
         onEngine(&SynthEngine::setFilterModBDepth, square.map(0.35f))},
        {Param::FilterModBVelocitySens, 0.8f,
         onEngine(&SynthEngine::setFilterModBVelocitySens, 0.8f)},
        // Amplifier.
        {Param::AmpModConnection, 1.0f,
         onEngine(&SynthEngine::setAmplifierModConnection, 3)},
        {Param::AmpLfoDepth, 0.9f,
         onEngine(&SynthEngine::setAmplifierLfoDepth, square.map(0.9f))},
        {Param::AmpVelocitySens, 0.3f,
         onEngine(&SynthEngine::setAmplifierVelocitySens, 0.3f)},
        // Envelopes.
        {Param::Env1AttackTime, 0.2f, onEngine(&SynthEngine::setEnv1AttackTime, 0.2f)},
        {Param::Env1AttackCurve, 0.5f, onEngine(&SynthEngine::setEnv1AttackCurve, 1)},
        {Param::Env1DecayTime, 0.45f, onEngine(&SynthEngine::setEnv1DecayTime, 0.45f)},
        {Param::Env1DecayCurve, 1.0f, onEngine(&SynthEngine::setEnv1DecayCurve, 2)},
        {Param::Env1SustainLevel, 0.65f,
         onEngine(&SynthEngine::setEnv1SustainLevel, 0.65f)},
        {Param::Env1ReleaseTime, 0.4f,
         onEngine(&SynthEngine::setEnv1ReleaseTime, 0.4f)},
        {Param::Env2AttackTime, 0.1f, onEngine(&SynthEngine::setEnv2AttackTime, 0.1f)},
        {Param::Env2AttackCurve, 1.0f, onEngine(&SynthEngine::setEnv2AttackCurve, 2)},
        {Param::Env2DecayTime, 0.3f, onEngine(&SynthEngine::setEnv2DecayTime, 0.3f)},
        {Param::Env2DecayCurve, 0.5f, onEngine(&SynthEngine::setEnv2DecayCurve, 1)},
        {Param::Env2SustainLevel, 0.35f,
         onEngine(&SynthEngine::setEnv2SustainLevel, 0.35f)},
        {Param::Env2ReleaseTime, 0.6f,
         onEngine(&SynthEngine::setEnv2ReleaseTime, 0.6f)},
        // LFOs.
        {Param::Lfo1Waveform, option(5, 64),
         onEngine(&SynthEngine::setLfo1Waveform, 5)},
        {Param::Lfo1Mode, option(4, 8), onEngine(&SynthEngine::setLfo1Mode, 4)},
        {Param::Lfo1Speed, 0.6f, onEngine(&SynthEngine::setLfo1Speed, 0.6f)},
        {Param::Lfo1Phase, 0.25f, onEngine(&SynthEngine::setLfo1Phase, 0.25f)},
        {Param::Lfo2Waveform, option(10, 64),
         onEngine(&SynthEngine::setLfo2Waveform, 10)},
        {Param::Lfo2Mode, option(3, 8), onEngine(&SynthEngine::setLfo2Mode, 3)},
        {Param::Lfo2Speed, 0.7f, onEngine(&SynthEngine::setLfo2Speed, 0.7f)},
        {Param::Lfo2Phase, 0.5f, onEngine(&SynthEngine::setLfo2Phase, 0.5f)},
        // Effect.
        {Param::EffectOn, 0.0f, onEngine(&SynthEngine::setEffectOn, 0)},
        {Param::EffectOn, 1.0f, onEngine(&SynthEngine::setEffectOn, 1)},
        {Param::EffectMix, 0.5f, onEngine(&SynthEngine::setEffectMixLevel, 0.5f)},
        {Param::EffectDelayTime, 0.05f,
         onEngine(&SynthEngine::setEffectDelayTime, 0.05f)},
        {Param::DelayTempoSync, 1.0f, onEngine(&SynthEngine::setDelayTimeTempoSync, 1)},
        {Param::DelayTempoSync, 0.0f, onEngine(&SynthEngine::setDelayTimeTempoSync, 0)},
        {Param::EffectDiffusion, 0.3f,
         onEngine(&SynthEngine::setEffectDiffusion, 0.3f)},
        {Param::EffectFeedback, 0.8f,
         onEngine(&SynthEngine::setEffectDelayFeedback, 0.6f)},
        {Param::EffectFeedbackConnection, 1.0f,
         onEngine(&SynthEngine::setEffectFeedbackConnection, 1)},
        {Param::EffectOverdrive, 0.6f,
         onEngine(&SynthEngine::setEffectOverdrive, overdrive.map(0.6f))},
        {Param::EffectLowCut, 0.2f,
         onEngine(&SynthEngine::setEffectLowCut, cut.map(0.2f))},
        {Param::EffectHighCut, 0.8f,
         onEngine(&SynthEngine::setEffectHighCut, cut.map(0.8f))},
        {Param::EffectModSpeed, 0.5f,
         onEngine(&SynthEngine::setEffectModSpeed, modSpeed.map(0.5f))},
        {Param::EffectModDepth, 0.6f, onEngine(&SynthEngine::setEffectModDepth, 0.6f)},
        // Voices, portamento, volume.
        {Param::Unison, 1.0f, onHandler(&ControllerMapHandler::setUnison, true)},
        {Param::Unison, 0.0f, onHandler(&ControllerMapHandler::setUnison, false)},
        {Param::Legato, 1.0f, onHandler(&ControllerMapHandler::setLegato, true)},
        {Param::VoiceDetune, 0.6f, onEngine(&SynthEngine::setVoiceDetune, 0.6f)},
        {Param::Portamento, 0.5f,
         [&](EditionPlugin& r) {
             // One parameter drives two operations here: any glide above zero switches portamento
             // on and sets its time. The scale is captured by reference, which holds because the
             // steps run before this function returns.
             handler(r).setPortamentoOn(true);
             engine(r).setPortamentoTime(glide.map(0.5f));
         }},
        {Param::Portamento, 0.0f,
         [](EditionPlugin& r) {
             handler(r).setPortamentoOn(false);
             // At zero the time is given as 0 outright, not as the scale's value at its lower end,
             // which lies just below zero.
             engine(r).setPortamentoTime(0.0f);
         }},
        {Param::OutputVolume, 0.55f,
         onEngine(&SynthEngine::setOutputVolume, level.map(0.55f))},
        // Master tune, bend range, channel (channel 1 keeps the notes).
        {Param::MasterTune, 0.6f, onEngine(&SynthEngine::setMasterTune, 0.2f)},
        {Param::PitchBendRange, 0.5f, onEngine(&SynthEngine::setPitchBendRange, 12.0f)},
        {Param::MidiChannel, option(1, 17), onHandler(&ControllerMapHandler::setChannel, 0)},
        {Param::MidiChannel, 0.0f, onHandler(&ControllerMapHandler::setChannel, -1)},
        // Reserved: nothing.
        {Param::reserved(0), 0.9f, [](EditionPlugin&) {}},
        {Param::reserved(17), 0.1f, [](EditionPlugin&) {}},
    };
    std::vector<Step> all = steps;
    // The eight routes: every route its own source, sensitivity source and
    // destination, so that a route number mixed up shows.
    for (int route = 0; route < 8; ++route) {
        // Route 5, for example, gets source 129, sensitivity source 125, destination 16, depth 0.6
        // and sensitivity 0.45. The sensitivity sources run from 130 down to 123 and the
        // destinations from 1 up to 22, so no two routes share either.
        const int source = 128 + route % 4;  // ENV1, ENV2, LFO1, LFO2
        const int sensSource = 130 - route;
        const int destination = 1 + 3 * route;
        const float depth = 0.1f + 0.1f * static_cast<float>(route);
        const float sens = 0.2f + 0.05f * static_cast<float>(route);
        // The lambdas capture by value, because they run after the loop has ended and its
        // variables are gone. The three choice lists differ in length: 138 sources, 137
        // sensitivity sources and 26 destinations.
        all.push_back({Param::modSource(route), option(source, 138),
                       [=](EditionPlugin& r) { engine(r).setAssignableModSource(route, source); }});
        all.push_back(
            {Param::modDestination(route), option(destination, 26),
             [=](EditionPlugin& r) { engine(r).setAssignableModDestination(route, destination); }});
        all.push_back({Param::modDepth(route), depth, [=](EditionPlugin& r) {
                           // The setter maps the depth before it reaches the matrix, so the
                           // reference needs the mapped value, while the sensitivity below passes
                           // through as it is.
                           engine(r).setAssignableModDepth(route, BipolarSquareScale().map(depth));
                       }});
        all.push_back({Param::modSensAssign(route), option(sensSource, 137), [=](EditionPlugin& r) {
                           engine(r).setAssignableModSensAssign(route, sensSource);
                       }});
        all.push_back({Param::modSens(route), sens,
                       [=](EditionPlugin& r) { engine(r).setAssignableModSens(route, sens); }});
    }
    // The voice count last, while the routes read the envelopes and LFOs:
    // fewer voices must re-link the matrix's sources.
    all.push_back({Param::VoiceCount, option(11, 64), [](EditionPlugin& r) {
                       // Read before the change, since it is the old count that decides whether
                       // voices went away. Choice 11 means 12 voices, as the count is the choice
                       // plus one.
                       const int before = handler(r).voiceCount();
                       handler(r).setVoiceCount(12);
                       if (before > 12) engine(r).reconnectModSources();
                   }});
    all.push_back({Param::VoiceCount, option(3, 64), [](EditionPlugin& r) {
                       handler(r).setVoiceCount(4);
                       // Unconditional, because the step before left 12 voices and going to 4 is
                       // certain to remove some.
                       engine(r).reconnectModSources();
                   }});
    runSteps(all);
}

// The comparison above can fail: the right operation with a value a little
// off, or the right value given to a neighbouring operation, sounds
// different.
TEST_F(SetterLockstep, ANearbyValueOrOperationSoundsDifferent) {
    ASSERT_TRUE(renderAlike());
    tested->setParameter(Param::FilterCutoff, 0.5f);
    // The value 0.5 gives 24 + 0.5 * 128 = 88 and 0.51 gives 89.28. A step that small already has
    // to change the samples, or the long comparison would miss slightly wrong scales.
    engine(*reference).setFilterCutoffFrequency(LinearScale(24, 152).map(0.51f));
    EXPECT_FALSE(renderAlike());
}

TEST_F(SetterLockstep, ANeighbouringOperationSoundsDifferent) {
    ASSERT_TRUE(renderAlike());
    // The same value goes to oscillator 1 on one side and to oscillator 2 on the other, as a
    // mixed-up row in the table would do it.
    tested->setParameter(Param::Osc1PulseWidth, 0.2f);
    engine(*reference).setOsc2PulseWidth(0.2f);
    for (EditionPlugin* plugin : {tested.get(), reference.get()}) {
        // Both sides get the waveform the same way, so the pulse width stays the only thing that
        // differs between them.
        plugin->setParameter(Param::Osc1Waveform,
                             option(9, 12));  // a pulse, where the width sounds
    }
    EXPECT_FALSE(renderAlike());
}

// The choice setters' results where the engine and the handler show them.
TEST(ParameterSetters, ChoicesReachTheirSections) {
    auto plugin = makePlugin();
    SynthEngine& engine = plugin->getEngine();
    ControllerMapHandler& handler = plugin->getNoteHandler();

    // A choice is the value times the count, rounded down: 0.999 * 12 = 11.988 gives 11. The value
    // 1.0 would give 12, one past the end, and has to be held at the last choice, 11.
    plugin->setParameter(Param::Osc1Waveform, 0.999f);
    EXPECT_EQ(engine.getOsc1()->getWaveform(), 11);
    plugin->setParameter(Param::Osc1Waveform, 1.0f);
    EXPECT_EQ(engine.getOsc1()->getWaveform(), 11);
    plugin->setParameter(Param::Osc2Waveform, 0.0f);
    EXPECT_EQ(engine.getOsc2()->getWaveform(), 0);
    // Exactly half switches on, since 0.5 * 2 = 1; further down, 0.49 * 2 = 0.98 still leaves the
    // filter off.
    plugin->setParameter(Param::Osc1Sync, 0.5f);
    EXPECT_TRUE(engine.getOsc1()->getSync());
    plugin->setParameter(Param::Osc1ModAConnection, 1.0f);
    EXPECT_EQ(engine.getOsc1()->getModAConnection(), 15);
    plugin->setParameter(Param::Osc2ModBConnection, 1.0f);
    EXPECT_EQ(engine.getOsc2()->getModBConnection(), 31);
    plugin->setParameter(Param::FilterOn, 0.49f);
    EXPECT_FALSE(engine.getFilter()->isOn());
    plugin->setParameter(Param::FilterType, 1.0f);
    EXPECT_EQ(engine.getFilter()->getType(), 15u);
    // Three curves: 0.5 * 3 = 1.5 picks the middle one. The amplifier's four connections follow
    // the same rule, 0.3 * 4 = 1.2 giving 1.
    plugin->setParameter(Param::FilterSaturationCurve, 0.5f);
    EXPECT_EQ(engine.getFilter()->getSaturationCurve(), 1u);
    plugin->setParameter(Param::AmpModConnection, 0.3f);
    EXPECT_EQ(engine.getAmp()->modConnection(), 1);
    plugin->setParameter(Param::Env2AttackCurve, 1.0f);
    EXPECT_EQ(engine.getEnv2()->getAttackCurve(), 2);
    // Eight modes: 0.9 * 8 = 7.2, so the last one, 7.
    plugin->setParameter(Param::Lfo1Mode, 0.9f);
    EXPECT_EQ(engine.getLfo1()->getMode(), 7);
    plugin->setParameter(Param::Lfo2Speed, 0.3f);
    // The speed is stored as it was given; turning it into Hz or a sync length is left to the
    // section, which knows its mode and tempo.
    EXPECT_EQ(engine.getLfo2()->getSpeed(), 0.3f);
    plugin->setParameter(Param::DelayTempoSync, 1.0f);
    EXPECT_TRUE(engine.getDelayEffect()->tempoSync());
    plugin->setParameter(Param::EffectFeedbackConnection, 0.5f);
    EXPECT_TRUE(engine.getDelayEffect()->crossFeedback());

    for (int route = 0; route < 8; ++route) {
        // The full value picks the last entry of each list, and the three results differ because
        // the lists hold 138, 137 and 26 entries.
        plugin->setParameter(Param::modSource(route), 1.0f);
        plugin->setParameter(Param::modSensAssign(route), 1.0f);
        plugin->setParameter(Param::modDestination(route), 1.0f);
        EXPECT_EQ(engine.getModMatrix()->getSource(route), 137);
        EXPECT_EQ(engine.getModMatrix()->getSensAssign(route), 136);
        EXPECT_EQ(engine.getModMatrix()->getDestination(route), 25);
    }

    plugin->setParameter(Param::VoiceCount, 0.0f);
    // Choice 0 already means one voice, so the count runs from 1 to 64 and never reaches zero.
    EXPECT_EQ(handler.voiceCount(), 1);
    plugin->setParameter(Param::VoiceCount, 1.0f);
    EXPECT_EQ(handler.voiceCount(), 64);
    plugin->setParameter(Param::Unison, 0.5f);
    EXPECT_TRUE(handler.unison());
    plugin->setParameter(Param::Legato, 1.0f);
    EXPECT_TRUE(handler.legato());
    plugin->setParameter(Param::Portamento, 1.0f);
    EXPECT_TRUE(handler.portamentoOn());
    plugin->setParameter(Param::Portamento, 0.0f);
    EXPECT_FALSE(handler.portamentoOn());
    plugin->setParameter(Param::MidiChannel, 0.0f);
    // Choice 0 is every channel at once, which the handler keeps as -1; the sixteen channels
    // follow as 0 to 15.
    EXPECT_EQ(handler.channel(), -1);
    // Just above the lower edge of choice 1: times 17 it is 1.017. The small addition keeps
    // rounding in 1 / 17 from dropping it back to choice 0.
    plugin->setParameter(Param::MidiChannel, 1.0f / 17.0f + 0.001f);
    EXPECT_EQ(handler.channel(), 0);
    plugin->setParameter(Param::MidiChannel, 1.0f);
    EXPECT_EQ(handler.channel(), 15);
}

TEST(ParameterSetters, ControllerMapSlotsGetTheirChoices) {
    auto plugin = makePlugin();
    ControllerMapHandler& handler = plugin->getNoteHandler();
    for (int slot = 0; slot < 16; ++slot) {
        plugin->setParameter(Param::mapControl(slot), option(slot + 1, 129));
        // Multiples of six from 0 to 90, all different and all below the last choice, 99, which
        // would mean no parameter.
        plugin->setParameter(Param::mapParameter(slot), option(slot * 6, 100));
    }
    // Checked only after all slots are set, so a slot that writes over its neighbour is caught as
    // well.
    for (int slot = 0; slot < 16; ++slot) {
        EXPECT_EQ(handler.controlSlot(slot), slot + 1) << slot;
        EXPECT_EQ(handler.parameterSlot(slot), slot * 6) << slot;
    }
    // Choice and controller number agree for the low choices above but no longer here: choice 64
    // stands for controller 65.
    plugin->setParameter(Param::mapControl(0), option(64, 129));
    EXPECT_EQ(handler.controlSlot(0), 65);
    // The last of the 129 choices is no controller but the request to learn one.
    plugin->setParameter(Param::mapControl(1), 1.0f);
    EXPECT_EQ(handler.controlSlot(1), ControllerMapHandler::kLearn);
    // NaN is limited to 0, which is the empty choice. A broken value from outside therefore clears
    // the slot and cannot start learning.
    plugin->setParameter(Param::mapControl(2), kNaN);
    EXPECT_EQ(handler.controlSlot(2), ControllerMapHandler::kNoController);
    // Infinity is limited to 1, and for this list the last choice is the empty one.
    plugin->setParameter(Param::mapParameter(15), kInf);
    EXPECT_EQ(handler.parameterSlot(15), ControllerMapHandler::kNoParameter);
}

// ---------------------------------------------------------------- sweep

// Every parameter at its ends, its middle and at values from outside, with
// notes playing: the value stored is the limited one, the texts stay short,
// and the sound stays finite and within the output limit.
TEST(ParameterSweep, EveryParameterAtEveryKindOfValue) {
    auto plugin = makePlugin();
    plugin->getEngine().setTempo(120.0f);
    // The ends and the middle, then values that must be limited. The last is 2.0, so every
    // parameter is left at its top end after its round and has to be put back before the next one.
    const float values[] = {0.0f, 0.5f, 1.0f, kNaN, kInf, -kInf, -0.5f, 2.0f};
    // The values a new plug-in starts with, used to put each parameter back after its round. The
    // voice count is the exception: it goes to 0.2, and 0.2 * 64 = 12.8 picks choice 12, which is
    // 13 voices.
    std::array<float, kParameterCount> start{};
    for (int32_t i = 0; i < kParameterCount; ++i) start[i] = plugin->getParameter(i);

    float left[192];
    float right[192];
    float* outputs[2] = {left, right};
    double energy = 0.0;
    for (int32_t index = 0; index < kParameterCount; ++index) {
        SCOPED_TRACE(getParameterLongName(index));
        for (float value : values) {
            plugin->setParameter(index, value);
            const float stored = plugin->getParameter(index);
            // Exact, and stops the sweep at once, so the first failing parameter and value are the
            // ones reported.
            ASSERT_EQ(stored, clampNormalized(value)) << value;
            // Eight characters is the length that VST 2 allows for these texts, so a longer one
            // could overrun a host's buffer.
            ASSERT_LE(display(*plugin, index).size(), 8u) << value;
            ASSERT_LE(label(*plugin, index).size(), 8u) << value;

            // The chord is struck again for every value, since the setting before may have let the
            // notes die away or cut the number of voices. Full velocity brings out the loudest
            // case.
            for (int note : {36, 60, 67, 96}) {
                plugin->getNoteHandler().queueMidiEvent(0, 0x90, static_cast<uint8_t>(note), 127);
            }
            plugin->processReplacing(nullptr, outputs, 192);
            for (int i = 0; i < 192; ++i) {
                // Checked for every sample and before the level, so that a NaN or infinity is
                // reported as such and not as a sound that is too loud.
                ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i])) << value;
                ASSERT_LE(std::fabs(left[i]), 4.0f) << value;
                ASSERT_LE(std::fabs(right[i]), 4.0f) << value;
                // The left channel is enough here, since the sum only has to show that the sweep
                // was not silent; silence would pass every check above.
                energy += static_cast<double>(left[i]) * left[i];
            }
        }
        // Keep 16 voices at most and the program's own settings otherwise,
        // so that the sweep stays quick and each parameter meets the rest in
        // its usual state.
        plugin->setParameter(index, index == Param::VoiceCount ? 0.2f : start[index]);
    }
    EXPECT_GT(energy, 1.0) << "the sweep played nothing";
}

}  // namespace
