// The audio block loop: host buffers of any length served from 64-frame
// engine blocks with the carry between calls, event timing against the carry,
// adding and replacing, the host tempo, suspend and resume, the sample rate,
// and no allocation in the audio calls.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "engine/effect/DelayEffect.h"
#include "engine/framework/RandomSource.h"
#include "engine/modulation/LfoSection.h"
#include "engine/oscillators/OscillatorTables.h"
#include "engine/synth/SynthEngine.h"
#include "platform/vst2/AEffEditor.h"
#include "plugin/ControllerMapHandler.h"
#include "plugin/parameters/ParameterTable.h"
#include "tests/support/PluginRig.h"

using plugin_rig::FakeHost;
using plugin_rig::InspectablePlugin;
using plugin_rig::MidiList;
using plugin_rig::StereoBuffer;

#include "tests/support/HeapCounter.h"

namespace {

class BlockLoop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildOscillatorTables(); }
    void SetUp() override { FakeHost::reset(); }

    // A plug-in that plays exactly like every other one made by this helper:
    // the shared random source restarts first.
    static std::unique_ptr<InspectablePlugin> makePlugin() {
        randomSeed.store(randomInitialSeed);
        return std::make_unique<InspectablePlugin>();
    }

    static void send(InspectablePlugin& plugin, MidiList& midi) {
        AEffect* effect = plugin.getAeffect();
        effect->dispatcher(effect, effProcessEvents, 0, 0, midi.list(), 0.0f);
    }

    // Renders the host buffers in turn; the left channel, concatenated.
    static std::vector<float> render(InspectablePlugin& plugin, const std::vector<int>& sizes) {
        std::vector<float> out;
        for (int n : sizes) {
            StereoBuffer buffer(n > 0 ? static_cast<std::size_t>(n) : 1u);
            plugin.processReplacing(nullptr, buffer.outputs(), n);
            if (n > 0) {
                out.insert(out.end(), buffer.left.begin(), buffer.left.end());
            }
        }
        return out;
    }

    // The first sample of a sounding note: the idle graph stays far below.
    static std::size_t firstSound(const std::vector<float>& samples) {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (std::fabs(samples[i]) > 1e-4f) {
                return i;
            }
        }
        return samples.size();
    }
};

MidiList chord() {
    MidiList midi;
    midi.noteOn(0, 60).noteOn(0, 67);
    return midi;
}

TEST_F(BlockLoop, CarryRulesAcrossHostBuffers) {
    struct Call {
        int frames;
        uint32_t blocks;  // engine blocks rendered in the call
        uint32_t carry;   // frames left over after it
    };
    const std::vector<std::vector<Call>> cases = {
        {{100, 2, 28}},
        {{100, 2, 28}, {100, 2, 56}},  // 28 carried frames first, then two blocks
        {{100, 2, 28}, {20, 0, 8}},    // served from the carry alone
        {{100, 2, 28}, {20, 0, 8}, {8, 0, 0}},
        {{100, 2, 28}, {20, 0, 8}, {9, 1, 63}},
        {{64, 1, 0}, {64, 1, 0}},
        {{1, 1, 63}, {63, 0, 0}, {1, 1, 63}},
        {{0, 0, 0}, {-5, 0, 0}, {37, 1, 27}, {0, 0, 27}, {-1, 0, 27}, {27, 0, 0}},
        {{4096, 64, 0}},
        {{37, 1, 27}, {37, 1, 54}, {37, 0, 17}, {37, 1, 44}},
    };

    std::unique_ptr<InspectablePlugin> reference = makePlugin();
    MidiList referenceNotes = chord();
    send(*reference, referenceNotes);
    const std::vector<float> expected = render(*reference, std::vector<int>(80, 64));
    ASSERT_GT(firstSound(expected), 0u);
    ASSERT_LT(firstSound(expected), 64u);

    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::unique_ptr<InspectablePlugin> plugin = makePlugin();
        MidiList notes = chord();
        send(*plugin, notes);
        std::vector<float> out;
        for (std::size_t k = 0; k < cases[c].size(); ++k) {
            const Call& call = cases[c][k];
            const uint32_t before = plugin->blockCount();
            const std::vector<float> part = render(*plugin, {call.frames});
            out.insert(out.end(), part.begin(), part.end());
            EXPECT_EQ(plugin->blockCount() - before, call.blocks) << "case " << c << " call " << k;
            EXPECT_EQ(plugin->carry(), call.carry) << "case " << c << " call " << k;
        }
        ASSERT_LE(out.size(), expected.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            ASSERT_EQ(out[i], expected[i]) << "case " << c << " frame " << i;
        }
    }
}

TEST_F(BlockLoop, CarriedFramesAreTheLastFramesOfTheLastBlock) {
    std::unique_ptr<InspectablePlugin> plugin = makePlugin();
    MidiList notes = chord();
    send(*plugin, notes);
    render(*plugin, {100});
    const float* block = plugin->getEngine().getOutputLeft();
    const std::vector<float> last(block, block + 64);
    const std::vector<float> next = render(*plugin, {20});
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(next[i], last[36 + i]) << i;
    }
}

TEST_F(BlockLoop, ProcessAddsAndProcessReplacingOverwrites) {
    std::unique_ptr<InspectablePlugin> first = makePlugin();
    MidiList notes = chord();
    send(*first, notes);
    StereoBuffer replaced(300, 5.0f);
    first->processReplacing(nullptr, replaced.outputs(), 300);

    std::unique_ptr<InspectablePlugin> second = makePlugin();
    MidiList sameNotes = chord();
    send(*second, sameNotes);
    StereoBuffer added = replaced;  // the host's buffer already holds the same material
    added.channels[0] = added.left.data();
    added.channels[1] = added.right.data();
    second->process(nullptr, added.outputs(), 300);

    ASSERT_NE(firstSound(replaced.left), replaced.left.size());
    for (std::size_t i = 0; i < 300; ++i) {
        ASSERT_EQ(added.left[i], replaced.left[i] + replaced.left[i]) << i;
        ASSERT_EQ(added.right[i], replaced.right[i] + replaced.right[i]) << i;
    }
}

TEST_F(BlockLoop, EventsCountFromTheStartOfTheHostBufferBehindTheCarry) {
    // Carry 28: the first block of the next call starts at host frame 28 and
    // takes the events below frame 92, the second those below 156.
    const struct {
        int32_t frame;
        std::size_t blockStart;
    } cases[] = {{0, 28}, {10, 28}, {91, 28}, {92, 92}, {95, 92}, {155, 92}, {156, 156}};
    for (const auto& c : cases) {
        std::unique_ptr<InspectablePlugin> plugin = makePlugin();
        render(*plugin, {100});
        ASSERT_EQ(plugin->carry(), 28u);
        MidiList midi;
        midi.noteOn(c.frame, 60);
        send(*plugin, midi);
        const std::vector<float> out = render(*plugin, {250});
        const std::size_t onset = firstSound(out);
        EXPECT_GE(onset, c.blockStart) << c.frame;
        EXPECT_LT(onset, c.blockStart + 16) << c.frame;
    }
}

TEST_F(BlockLoop, EventsInCarriedFramesWaitForTheNextBlock) {
    std::unique_ptr<InspectablePlugin> plugin = makePlugin();
    render(*plugin, {100});
    MidiList midi;
    midi.noteOn(5, 60).noteOn(30, 64);  // past the end of the coming buffer: its last frame
    send(*plugin, midi);
    render(*plugin, {20});  // served from the carry: no block, no event applied
    EXPECT_EQ(plugin->getNoteHandler().heldKeys().count(), 0);
    EXPECT_EQ(plugin->carry(), 8u);

    const std::vector<float> out = render(*plugin, {64});
    EXPECT_EQ(plugin->getNoteHandler().heldKeys().count(), 2);
    const std::size_t onset = firstSound(out);
    EXPECT_GE(onset, 8u);
    EXPECT_LT(onset, 24u);
}

TEST_F(BlockLoop, EventListsBeforeOneCallAddUp) {
    std::unique_ptr<InspectablePlugin> plugin = makePlugin();
    MidiList first;
    first.noteOn(0, 60);
    MidiList second;
    second.noteOn(10, 64).noteOn(500, 67);  // 500: past the buffer, its last frame
    send(*plugin, first);
    send(*plugin, second);
    render(*plugin, {64});
    EXPECT_EQ(plugin->getNoteHandler().heldKeys().count(), 3);
}

TEST_F(BlockLoop, TempoReachesTheLfosAndTheDelayOnChangeAndItsLossOnce) {
    FakeHost::instance().setTempo(96.0);
    std::unique_ptr<InspectablePlugin> plugin = makePlugin();
    SynthEngine& engine = plugin->getEngine();
    EXPECT_EQ(plugin->tempo(), 96.0f);  // read by the constructor
    EXPECT_EQ(engine.getTempo(), 96.0f);
    EXPECT_EQ(engine.getLfo1()->getTempo(), 96.0f);
    EXPECT_EQ(engine.getLfo2()->getTempo(), 96.0f);
    EXPECT_EQ(engine.getDelayEffect()->tempo(), 96.0f);

    FakeHost::instance().setTempo(140.5);
    const int requests = FakeHost::instance().timeRequests;
    render(*plugin, {32});
    EXPECT_EQ(FakeHost::instance().timeRequests, requests + 1);  // once per audio call
    EXPECT_EQ(engine.getTempo(), 140.5f);
    EXPECT_EQ(engine.getLfo1()->getTempo(), 140.5f);
    EXPECT_EQ(engine.getDelayEffect()->tempo(), 140.5f);

    // An unchanged tempo is not passed again.
    engine.setTempo(77.0f);
    render(*plugin, {32});
    EXPECT_EQ(engine.getTempo(), 77.0f);

    // The host stops giving time: the engine hears -1 once.
    FakeHost::instance().giveTime = false;
    render(*plugin, {32});
    EXPECT_EQ(engine.getTempo(), -1.0f);
    EXPECT_EQ(engine.getLfo2()->getTempo(), -1.0f);
    engine.setTempo(77.0f);
    render(*plugin, {32, 0});
    EXPECT_EQ(engine.getTempo(), 77.0f);

    // It comes back with the next call, a call of no frames included.
    FakeHost::instance().giveTime = true;
    FakeHost::instance().setTempo(100.0);
    render(*plugin, {0});
    EXPECT_EQ(engine.getTempo(), 100.0f);

    // A tempo that is no finite number counts as none.
    FakeHost::instance().setTempo(std::numeric_limits<double>::infinity());
    render(*plugin, {16});
    EXPECT_EQ(engine.getTempo(), -1.0f);
    FakeHost::instance().setTempo(1e300);
    engine.setTempo(77.0f);
    render(*plugin, {16});
    EXPECT_EQ(engine.getTempo(), 77.0f);  // still none: nothing new to tell
}

TEST_F(BlockLoop, SuspendDropsTheCarryAndRestartsTheTicksResumeAsksForMidi) {
    std::unique_ptr<InspectablePlugin> plugin = makePlugin();
    AEffect* effect = plugin->getAeffect();
    MidiList notes = chord();
    send(*plugin, notes);
    render(*plugin, {100, 100});
    ASSERT_EQ(plugin->carry(), 56u);

    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(plugin->carry(), 0u);
    EXPECT_EQ(plugin->blockCount(), 0u);
    render(*plugin, {64});  // one new block, nothing from before the suspend
    EXPECT_EQ(plugin->blockCount(), 1u);
    EXPECT_EQ(plugin->carry(), 0u);

    const int asked = FakeHost::instance().wantMidiCalls;
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    EXPECT_EQ(FakeHost::instance().wantMidiCalls, asked + 1);
    EXPECT_EQ(plugin->blockCount(), 1u);
}

// A host that serialises its callbacks with its audio thread would wait for
// that thread while the audio thread waits for the plug-in's lock: the host
// is only ever called with the lock free.
std::atomic<int> callbacksUnderLock{0};
std::atomic<int> callbacksSeen{0};

VstIntPtr lockProbingHost(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                          void* ptr, float opt) {
    if (effect && effect->object && opcode != audioMasterVersion) {
        auto* plugin = static_cast<SynthPlugin*>(static_cast<AudioEffect*>(effect->object));
        bool free = false;
        std::thread other([&] {
            if (plugin->getStateLock().try_lock()) {
                free = true;
                plugin->getStateLock().unlock();
            }
        });
        other.join();
        callbacksSeen.fetch_add(1);
        if (!free) callbacksUnderLock.fetch_add(1);
    }
    return FakeHost::callback(effect, opcode, index, value, ptr, opt);
}

TEST_F(BlockLoop, TheHostIsCalledWithoutTheStateLock) {
    EditionPlugin plugin(&lockProbingHost);
    AEffect* effect = plugin.getAeffect();
    callbacksSeen.store(0);
    callbacksUnderLock.store(0);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);  // resume: wants MIDI
    StereoBuffer buffer(100);
    effect->processReplacing(effect, nullptr, buffer.outputs(), 100);  // asks for the tempo
    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    EXPECT_GE(callbacksSeen.load(), 3);
    EXPECT_EQ(callbacksUnderLock.load(), 0);
}

TEST_F(BlockLoop, SampleRatesOutsideEightTo384KilohertzAreIgnored) {
    std::unique_ptr<InspectablePlugin> plugin = makePlugin();
    AEffect* effect = plugin->getAeffect();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float rate;
        float expected;
    } cases[] = {
        {48000.0f, 48000.0f}, {nan, 48000.0f},        {inf, 48000.0f},      {-inf, 48000.0f},
        {0.0f, 48000.0f},     {-44100.0f, 48000.0f},  {7999.0f, 48000.0f},  {8000.0f, 8000.0f},
        {384001.0f, 8000.0f}, {384000.0f, 384000.0f}, {96000.0f, 96000.0f},
    };
    for (const auto& c : cases) {
        effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, c.rate);
        EXPECT_EQ(plugin->getSampleRate(), c.expected) << c.rate;
        EXPECT_EQ(plugin->getNoteHandler().sampleRate(), c.expected) << c.rate;
    }
    render(*plugin, {64});  // the graph renders at the new rate
}

TEST_F(BlockLoop, AudioCallsDoNotAllocate) {
    std::unique_ptr<InspectablePlugin> plugin = makePlugin();
    plugin->setParameter(Param::mapControl(0), 1.0f);  // slot 1 learns
    plugin->setParameter(Param::mapParameter(0), indexToNormalized(33, 100));
    render(*plugin, {4096});

    MidiList midi;
    for (int i = 0; i < 40; ++i) {
        midi.noteOn(i * 7, static_cast<uint8_t>(40 + i), 90);
    }
    midi.controller(10, 1, 64).controller(20, 1, 100).add(30, 0xE0, 0, 90);
    midi.controller(40, 64, 127).controller(50, 123, 0);
    for (int i = 0; i < 40; ++i) {
        midi.noteOff(300 + i, static_cast<uint8_t>(40 + i));
    }
    // The host's list and buffers exist before the audio calls.
    VstEvents* events = midi.list();
    StereoBuffer buffer(3000);
    AEffect* effect = plugin->getAeffect();
    heap_counter::start();
    effect->dispatcher(effect, effProcessEvents, 0, 0, events, 0.0f);
    for (int frames : {1, 37, 100, 512, 64, 3000}) {
        effect->processReplacing(effect, nullptr, buffer.outputs(), frames);
        effect->process(effect, nullptr, buffer.outputs(), frames);
    }
    heap_counter::stop();
    EXPECT_EQ(heap_counter::allocations.load(), 0);
    EXPECT_EQ(plugin->getNoteHandler().controlSlot(0), 1);

    // Program changes from MIDI re-link the graph and change the voice count
    // inside the block loop: the engine keeps storage for 64 voices.
    MidiList programs;
    programs.programChange(0, 10).noteOn(64, 60).programChange(128, 41).noteOn(192, 50);
    programs.controller(256, 0, 3).programChange(320, 0);
    VstEvents* programEvents = programs.list();
    heap_counter::start();
    effect->dispatcher(effect, effProcessEvents, 0, 0, programEvents, 0.0f);
    effect->processReplacing(effect, nullptr, buffer.outputs(), 512);
    heap_counter::stop();
    EXPECT_EQ(heap_counter::allocations.load(), 0);
    EXPECT_EQ(plugin->getProgram(), 384);
}

}  // namespace

namespace {

// An editor window object that, while it is destroyed, still reads what a
// real editor reads: parameter texts (formatters and engine sections) and the
// engine's output.
class ProbeEditor : public AEffEditor {
public:
    ProbeEditor(InspectablePlugin* plugin, std::string* seen)
        : AEffEditor(plugin), plugin(plugin), seen(seen) {}
    ~ProbeEditor() override {
        char text[64] = {};
        plugin->getParameterDisplay(Param::Lfo1Speed, text);  // a tempo-aware text
        *seen = text;
        char tempo[64] = {};
        plugin->getParameterDisplay(Param::EffectDelayTime, tempo);
        *seen += tempo[0] != '\0' ? "|" : "|missing";
        const float* left = plugin->getEngine().getOutputLeft();
        *seen += std::isfinite(left[0]) ? "|engine" : "|broken";
    }

private:
    InspectablePlugin* plugin;
    std::string* seen;
};

TEST(PluginObject, TheEditorGoesBeforeTheEngineAndTheFormatters) {
    buildOscillatorTables();
    FakeHost::reset();
    std::string seen;
    auto* plugin = new InspectablePlugin();
    plugin->setEditor(new ProbeEditor(plugin, &seen));
    AEffect* effect = plugin->getAeffect();
    EXPECT_EQ(effect->flags & effFlagsHasEditor, effFlagsHasEditor);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);  // the host's close deletes it
    EXPECT_FALSE(seen.empty());
    EXPECT_NE(seen.find("|engine"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("missing"), std::string::npos) << seen;
}

}  // namespace

// Changes from the host's other thread while the audio thread runs: the
// values are there at once for every read, the re-links and the reset of a
// program change reach the engine at the start of the audio thread's next
// block, in the order they were made, and after a suspend changes apply at
// once again.
TEST_F(BlockLoop, ChangesFromAnotherThreadReachTheEngineAtTheNextAudioBlock) {
    auto plugin = makePlugin();
    const auto renderOnAudioThread = [&] {
        std::thread audio([&] { render(*plugin, {64}); });
        audio.join();
    };
    SynthEngine& engine = plugin->getEngine();
    const float pulseHigh = indexToNormalized(11, 12);
    const float lowpass24 = indexToNormalized(3, 16);
    const int waveformBefore = engine.getOsc2()->getWaveform();
    ASSERT_NE(waveformBefore, 11);

    renderOnAudioThread();                               // the audio thread now runs
    plugin->setParameter(12, pulseHigh);                 // oscillator 2's waveform
    plugin->setParameter(30, lowpass24);                 // the filter type
    plugin->setParameter(30, indexToNormalized(7, 16));  // and again
    EXPECT_EQ(plugin->getParameter(12), pulseHigh);
    EXPECT_EQ(engine.getOsc2()->getWaveform(), waveformBefore);
    char text[64] = {};
    plugin->getParameterDisplay(12, text);
    EXPECT_STREQ(text, "PulseH");

    renderOnAudioThread();
    EXPECT_EQ(engine.getOsc2()->getWaveform(), 11);
    EXPECT_EQ(engine.getFilter()->getType(), 7u);

    // A program change: its values at once, the engine at the next block.
    plugin->setProgram(1);
    EXPECT_EQ(plugin->getParameter(12), plugin->getCurrentProgram().value[12]);
    EXPECT_EQ(engine.getOsc2()->getWaveform(), 11);
    renderOnAudioThread();
    EXPECT_EQ(plugin->blockCount(), 1u);  // restarted, then one block
    EXPECT_EQ(engine.getOsc2()->getWaveform(), quantize(plugin->getCurrentProgram().value[12], 12));

    // Suspended, no audio runs: a change applies at once.
    plugin->suspend();
    plugin->setParameter(12, pulseHigh);
    EXPECT_EQ(engine.getOsc2()->getWaveform(), 11);
}
