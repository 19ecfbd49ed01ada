#include "engine/framework/AudioModule.h"
#include "engine/framework/FrameworkLimits.h"
#include "engine/framework/InputModule.h"
#include "engine/framework/SynthContext.h"
#include "engine/modulation/LagCoefficient.h"
#include "engine/modulation/ParameterValue.h"
#include "tests/support/StandInModules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Logs its rate notifications with its id; reports the values it saw.
class RateProbe : public AudioModule {
public:
    // The log is shared between probes and not owned, so it must outlive them. Ids have to be
    // nonzero, since the sign separates the two kinds of notification.
    RateProbe(SynthContext* context, std::vector<int>* log, int id)
        : AudioModule(context), log(log), id(id) {}
    void sampleRateChanged() override {
        log->push_back(id);
        // Read inside the callback, which proves that the new control rate is already in place
        // when the module is notified.
        seenControlRate = controlRate();
    }
    void blockSizeChanged() override {
        log->push_back(-id);
        seenBufferSize = output()->size();
    }
    float seenControlRate = 0.0f;
    int seenBufferSize = 0;

private:
    std::vector<int>* log;
    int id;
};

// Counts the update calls that reach it, whether or not they run.
class UpdateCallCounter : public ConstantModule {
public:
    using ConstantModule::ConstantModule;
    void update(std::uint32_t tick) override {
        // Counting comes before the base class compares the tick, so calls that end up computing
        // nothing are included.
        ++calls;
        ConstantModule::update(tick);
    }
    int calls = 0;
};

// Compares exactly, which suits constants that are stored and never calculated; an empty block
// counts as a match.
bool allSamplesAre(const AudioModule& module, float value) {
    for (float sample : *module.output())
        if (sample != value) return false;
    return true;
}

}  // namespace

TEST(ModulePasses, UpdateRunsOncePerTick) {
    SynthContext context;
    ConstantModule module(&context, 2.0f);
    module.update(5);
    module.update(5);
    EXPECT_EQ(module.processCount(), 1);
    EXPECT_EQ(module.stamp(), 5u);
    module.update(6);
    EXPECT_EQ(module.processCount(), 2);
}

TEST(ModulePasses, FreshModuleRunsOnItsFirstPassWhateverTheTick) {
    // Tick 0 is in the list because a stamp that started at 0 would make update(0) look as if it
    // had already run.
    for (std::uint32_t tick : {0u, 1u, 5u, 0xFFFFFFFEu}) {
        SynthContext context;
        ConstantModule updated(&context, 1.0f);
        EXPECT_EQ(updated.stamp(), kUnstamped);
        updated.update(tick);
        EXPECT_EQ(updated.processCount(), 1) << tick;

        // Needs a second module: the first is now stamped with this tick, so a reset with the same
        // tick would do nothing.
        ConstantModule reset(&context, 1.0f);
        reset.reset(tick);
        EXPECT_EQ(reset.resetStateCount(), 1) << tick;
        EXPECT_EQ(reset.value(), 0.0f) << tick;
    }
}

TEST(ModulePasses, ResetClearsOutputRunsStateResetAndStampsWithTheTick) {
    SynthContext context;
    ConstantModule input(&context, 3.0f);
    ProbeModule<1> probe(&context);
    probe.setInput0(&input);
    probe.update(1);
    EXPECT_EQ(probe.value(), 3.0f);

    // Tick 0 is lower than the last one. Stamps are compared for equality and not for order, so
    // the reset still runs.
    probe.reset(0);
    EXPECT_EQ(probe.value(), 0.0f);
    EXPECT_EQ(input.value(), 0.0f);  // the pass spread to the input
    EXPECT_EQ(probe.resetStateCount(), 1);
    EXPECT_EQ(input.resetStateCount(), 1);

    // update with the reset's tick computes nothing; the next tick computes.
    probe.update(0);
    EXPECT_EQ(probe.processCount(), 1);
    EXPECT_EQ(probe.value(), 0.0f);
    probe.update(1);
    // Tick 1 computes again although it ran before the reset, because a module remembers only its
    // latest stamp, which was 0.
    EXPECT_EQ(probe.processCount(), 2);
    EXPECT_EQ(probe.value(), 3.0f);

    // A reset with the tick of the pass that already ran does nothing.
    probe.reset(1);
    EXPECT_EQ(probe.resetStateCount(), 1);
    EXPECT_EQ(probe.value(), 3.0f);
}

TEST(ModulePasses, DiamondComputesTheSharedInputOnce) {
    // a reads b and c, and both of those read d. With d = 1 they give 11 and 101, so a reads 112.
    SynthContext context;
    std::vector<int> log;
    ConstantModule d(&context, 1.0f);
    ProbeModule<1> b(&context), c(&context);
    ProbeModule<2> a(&context);
    b.setLog(&log, 2);
    c.setLog(&log, 3);
    a.setLog(&log, 1);
    b.setInput0(&d);
    c.setInput0(&d);
    a.setInput0(&b);
    a.setInput1(&c);
    b.setOffset(10.0f);
    c.setOffset(100.0f);

    for (std::uint32_t tick = 1; tick <= 3; ++tick) {
        log.clear();
        a.update(tick);
        // The log shows that inputs finish before their reader: b, then c, then a.
        EXPECT_EQ(log, (std::vector<int>{2, 3, 1}));
        // d is reached along two paths but runs once per tick, so its count equals the tick.
        EXPECT_EQ(d.processCount(), static_cast<int>(tick));
        EXPECT_EQ(a.value(), 112.0f);
    }

    log.clear();
    a.reset(0);
    EXPECT_EQ(log, (std::vector<int>{-2, -3, -1}));
    EXPECT_EQ(d.resetStateCount(), 1);
}

// Readers pull their inputs without calling a module that already ran for
// the tick; a module that has not still runs, also with a tick that skips
// ahead or goes back, and a stale stamp never hides a new tick.
TEST(ModulePasses, PullsCallOnlyModulesThatHaveNotRunForTheTick) {
    SynthContext context;
    UpdateCallCounter shared(&context, 2.0f);
    ProbeModule<1> first(&context), second(&context);
    ProbeModule<3> top(&context);
    // shared is reached three times per pass, through first, through second and directly, which
    // makes the top value 2 + 2 + 2 = 6.
    first.setInput0(&shared);
    second.setInput0(&shared);
    top.setInput0(&first);
    top.setInput1(&second);
    top.setInput2(&shared);

    const std::uint32_t ticks[] = {1, 2, 7, 3, 0xFFFFFFFEu, 0};
    int pass = 0;
    for (const std::uint32_t tick : ticks) {
        ++pass;
        top.update(tick);
        // processCount alone would not notice a redundant call that returns early. The call
        // counter does, so the reader must check the stamp before it calls update.
        EXPECT_EQ(shared.calls, pass) << tick;
        EXPECT_EQ(shared.processCount(), pass) << tick;
        EXPECT_EQ(top.value(), 6.0f) << tick;
        shared.pull(tick);
        EXPECT_EQ(shared.calls, pass) << tick;
    }
}

// Parameter values and lag coefficients are set from outside and never
// computed: readers pulling them read the value set, before and after a reset.
TEST(ModulePasses, ReadersOfSetConstantsReadTheValueSet) {
    SynthContext context;
    ParameterValue parameter(&context);
    LagCoefficient coefficient(&context);
    parameter.setValue(0.25f);
    coefficient.setTime(0.1f);
    // Taken from the module itself because the checks below compare exactly.
    const float expectedCoefficient = coefficient.value();
    ProbeModule<2> probe(&context);
    probe.setInput0(&parameter);
    probe.setInput1(&coefficient);
    for (std::uint32_t tick = 1; tick <= 3; ++tick) {
        probe.update(tick);
        EXPECT_EQ(probe.value(), 0.25f + expectedCoefficient);
    }
    probe.reset(4);
    probe.update(5);
    EXPECT_EQ(probe.value(), 0.25f + expectedCoefficient);
    // The new value needs no pass of its own and shows at the reader's next tick.
    parameter.setValue(0.5f);
    probe.update(6);
    EXPECT_EQ(probe.value(), 0.5f + expectedCoefficient);
}

TEST(ModulePasses, CycleReadsThePreviousBlockWhereItCloses) {
    SynthContext context;
    ProbeModule<1> a(&context), b(&context);
    // The two modules read each other, so a module must be marked as run before it pulls its
    // inputs; otherwise the pulls would recurse without end.
    a.setInput0(&b);
    b.setInput0(&a);
    a.setOffset(1.0f);
    b.setOffset(10.0f);

    // Tick 1: B sees A's initial 0, A sees B's new 10.
    a.update(1);
    EXPECT_EQ(b.value(), 10.0f);
    EXPECT_EQ(a.value(), 11.0f);
    // Tick 2: B sees A's 11 from tick 1.
    a.update(2);
    EXPECT_EQ(b.value(), 21.0f);
    // a adds its offset 1 to b's new 21. The loop therefore delays by one block only on the link
    // from a to b.
    EXPECT_EQ(a.value(), 22.0f);
    EXPECT_EQ(a.processCount(), 2);
    EXPECT_EQ(b.processCount(), 2);

    // The reset goes round the same cycle and has to stop the same way, reaching each module once.
    a.reset(0);
    EXPECT_EQ(a.value(), 0.0f);
    EXPECT_EQ(b.value(), 0.0f);
    EXPECT_EQ(a.resetStateCount(), 1);
    EXPECT_EQ(b.resetStateCount(), 1);
}

TEST(ModulePasses, EightInputsAreVisitedInIndexOrderInBothPasses) {
    SynthContext context;
    std::vector<int> log;
    std::vector<std::unique_ptr<ProbeModule<1>>> inputs;
    EightInputModule* base = nullptr;
    ProbeModule<8> reader(&context);
    base = &reader;
    for (int k = 0; k < 8; ++k) {
        inputs.push_back(std::make_unique<ProbeModule<1>>(&context));
        inputs.back()->setLog(&log, k + 1);
        // The offsets are the powers of two from 1 to 128, so the sum 255 proves that each input
        // was added exactly once.
        inputs.back()->setOffset(static_cast<float>(1 << k));
        reader.setInput(k, inputs.back().get());
    }
    EXPECT_EQ(base->input7(), inputs[7].get());
    reader.update(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(reader.value(), 255.0f);
    EXPECT_EQ(*reader.input3Output(), 8.0f);
    log.clear();
    reader.reset(0);
    EXPECT_EQ(log, (std::vector<int>{-1, -2, -3, -4, -5, -6, -7, -8}));
}

TEST(ModulePasses, ValuesSetFromOutsideSurviveEveryPass) {
    SynthContext context;
    FixedValueModule fixed(&context, 0.75f);
    ProbeModule<1> reader(&context);
    reader.setInput0(&fixed);
    // The reset spreads to the fixed module, but its value was set from outside and nothing would
    // compute it again, so it must not be cleared.
    reader.reset(0);
    EXPECT_EQ(fixed.value(), 0.75f);
    reader.update(1);
    EXPECT_EQ(reader.value(), 0.75f);
}

TEST(ModuleLinks, UnlinkedInputsReadTheZeroConstant) {
    SynthContext context;
    Module* zero = context.zeroModule();
    ASSERT_NE(zero, nullptr);
    ProbeModule<3> probe(&context);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(probe.input(k), zero);

    ConstantModule constant(&context, 4.0f);
    probe.setInput1(&constant);
    // Linking null restores the zero constant, so a reader never has to test its inputs for null.
    probe.setInput1(nullptr);
    EXPECT_EQ(probe.input1(), zero);

    // Passes reach the zero constant without changing it; it reads 0.0 both as
    // a value and as a whole block of samples.
    probe.update(1);
    probe.reset(2);
    probe.update(3);
    EXPECT_EQ(probe.value(), 0.0f);
    EXPECT_EQ(probe.processCount(), 2);
    // The zero constant has to offer a full block, because readers may go through it sample by
    // sample.
    const float* samples = zero->outputData();
    for (int i = 0; i < context.blockSize(); ++i) EXPECT_EQ(samples[i], 0.0f);
}

TEST(ModuleOutputs, AudioOutputIsOneClearedBlock) {
    SynthContext context;
    ConstantAudioModule audio(&context, 0.5f);
    EXPECT_EQ(audio.output()->size(), 64);
    EXPECT_EQ(audio.outputData(), audio.samples());
    // The block already holds the constant before any update, so the reset below has something to
    // clear.
    EXPECT_TRUE(allSamplesAre(audio, 0.5f));
    audio.reset(0);
    EXPECT_TRUE(allSamplesAre(audio, 0.0f));
    audio.update(1);
    EXPECT_TRUE(allSamplesAre(audio, 0.5f));
    EXPECT_EQ(audio.processCount(), 1);

    // A control reader of an audio input sees its first sample.
    OneInputModule* reader = new ProbeModule<1>(&context);
    reader->setInput0(&audio);
    EXPECT_EQ(reader->input0Value(), 0.5f);
    // Deletes the probe through its base class pointer, which relies on a virtual destructor.
    delete reader;
}

TEST(ModuleRates, ControlRateFollowsSampleRateAndBlockSize) {
    struct Case {
        float rate;
        int frames;
        float controlRate;
    };
    // The control rate is sample rate / block size, for instance 44100 / 64 = 689.0625. These
    // quotients are exact in a float, so they can be compared without a tolerance.
    const Case cases[] = {
        {44100.0f, 64, 689.0625f}, {48000.0f, 64, 750.0f}, {96000.0f, 32, 3000.0f}};
    for (const Case& c : cases) {
        SynthContext context;
        // Built before the setters run, so its values must arrive through the context's
        // notifications.
        ConstantModule module(&context);
        context.setSampleRate(c.rate);
        context.setBlockSize(c.frames);
        EXPECT_EQ(module.sampleRate(), c.rate);
        EXPECT_EQ(module.blockSize(), c.frames);
        EXPECT_EQ(module.controlRate(), c.controlRate);

        // A module built afterwards copies the context's values.
        ConstantModule later(&context);
        EXPECT_EQ(later.controlRate(), c.controlRate);
    }
}

TEST(ModuleRates, ContextNotifiesEveryModuleNewestFirst) {
    SynthContext context;
    std::vector<int> log;
    RateProbe first(&context, &log, 1);
    RateProbe second(&context, &log, 2);
    { RateProbe gone(&context, &log, 3); }
    context.setSampleRate(48000.0f);
    // Probe 3 was destroyed at the end of its block and must be absent from the log; notifying it
    // would touch a dead object.
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
    EXPECT_EQ(first.seenControlRate, 750.0f);

    log.clear();
    first.update(1);
    context.setBlockSize(32);
    EXPECT_EQ(log, (std::vector<int>{-2, -1}));
    // The buffer is resized (and cleared) before the notification.
    EXPECT_EQ(first.seenBufferSize, 32);
    EXPECT_EQ(first.output()->size(), 32);
    EXPECT_TRUE(allSamplesAre(first, 0.0f));
    // Resizing can move a buffer's storage, so the cached output pointer has to be renewed along
    // with it.
    EXPECT_EQ(first.outputData(), first.samples());
    // 48000 / 32 = 1500: a change of block size alters the control rate as well.
    EXPECT_EQ(first.controlRate(), 1500.0f);
    // The zero constant follows the block size too.
    EXPECT_EQ(context.zeroModule()->blockSize(), 32);
}

TEST(ModuleRing, ModulesJoinAtTheTailAndLeaveOnDestruction) {
    SynthContext context;
    const int base = context.moduleRingCount();  // the zero constant
    EXPECT_EQ(base, 1);
    // Allocated by hand so that a can be destroyed before b, which takes a module out of the
    // middle of the ring.
    auto* a = new ConstantModule(&context);
    auto* b = new ConstantModule(&context);
    EXPECT_EQ(context.moduleRingCount(), base + 2);
    // The element before the ring's head is its tail, the newest module.
    EXPECT_EQ(context.moduleRing()->ringPrevious(), b);
    EXPECT_EQ(b->ringPrevious(), a);
    delete a;
    EXPECT_EQ(context.moduleRingCount(), base + 1);
    // With a gone, b must be joined to the zero constant; a link still pointing at a would dangle.
    EXPECT_EQ(b->ringPrevious(), context.zeroModule());
    delete b;
    EXPECT_EQ(context.moduleRingCount(), base);
}
