#include "engine/framework/FastMath.h"
#include "engine/framework/RandomSource.h"
#include "engine/framework/SynthContext.h"
#include "engine/framework/ValueScale.h"
#include "engine/modulation/LfoGenerator.h"
#include "engine/modulation/LfoSection.h"
#include "engine/modulation/LfoSyncRateTable.h"
#include "engine/modulation/RateJitter.h"
#include "engine/modulation/SyncRate.h"
#include "tests/support/StandInModules.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Generators advance once per block, so a rate in Hz becomes a phase step of rate / controlRate
// cycles. At 1 Hz that is about 0.00145 cycles per block.
constexpr float controlRate = 689.0625f;  // 44100 Hz, 64 frames
constexpr float infinity = std::numeric_limits<float>::infinity();
const float notANumber = std::numeric_limits<float>::quiet_NaN();

// The draw the shared random source gives next, without drawing it.
float nextBipolar() { return randomBipolarFromSeed(randomStep(randomSeed.load())); }

// One generator on stand-in constants: rate in Hz, phase offset, trigger.
struct GeneratorRig {
    // The context comes first because the holders below take its address while they are being
    // built. Members are destroyed in reverse order, so it also outlives them.
    SynthContext context;
    ConstantHolder rate{&context, 0.0f};
    ConstantHolder offset{&context, 0.0f};
    ConstantHolder trigger{&context, 0.0f};
    LfoGeneratorHolder holder{&context};
    std::uint32_t tick = 0;

    explicit GeneratorRig(int mask = LfoGenerator::sineBit) {
        // The input order matters: 0 is the rate, 1 the phase offset and 2 the trigger. The
        // section tests rely on the same order when they look at inputSource2 for the restart
        // source.
        holder.setInputSources3(&rate, &offset, &trigger);
        holder.setWaveform(mask);
    }
    LfoGenerator& lfo() const { return *holder.generator(0); }
    // The value belongs to the phase at the start of the block, and the phase moves on afterwards.
    // After a trigger at 1 Hz the output is the shape at 0, while getPhase() already reads 1 /
    // 689.0625.
    float block() {
        lfo().update(++tick);
        return lfo().value();
    }
    // The output at cycle position f: a trigger puts the phase at 0, the
    // offset adds f.
    float at(float f) {
        offset.setValue(f);
        trigger.setValue(1.0f);
        const float value = block();
        // Lowering the trigger lets a following block() run on from the new phase instead of
        // starting the cycle again.
        trigger.setValue(0.0f);
        return value;
    }
};

// Sets the voice count while the context itself is being built, so holders declared after it in a
// rig already see the right number of voices.
struct VoicedContext : SynthContext {
    explicit VoicedContext(int voices) { setVoiceCount(voices); }
};

// An LFO section on stand-in trigger sources and routes.
struct LfoRig {
    // Declaration order carries the lifetimes here: the section is declared after the sources it
    // links to, so it is destroyed before them and can still unlink itself.
    VoicedContext context;
    VoiceValueHolder trigger{&context};
    ConstantHolder noteTrigger{&context, 0.0f};
    ConstantHolder speedRoute{&context, 0.0f};
    ConstantHolder phaseRoute{&context, 0.0f};
    ExponentialScale rateRange{0.02f, 50.0f};
    std::unique_ptr<LfoSection> section;
    std::uint32_t tick = 0;

    explicit LfoRig(int voices = 4) : context(voices) {
        // With 0 as the first argument of setScale a module puts out the second one, so each
        // voice's trigger starts at 0. setTrigger uses the same form to raise a single voice.
        for (int i = 0; i < trigger.ownedModuleCount(); ++i)
            static_cast<VoiceValueModule*>(trigger.ownedModule(i))->setScale(0.0f, 0.0f);
        section = std::make_unique<LfoSection>(&context, &trigger, &noteTrigger, &speedRoute,
                                               &phaseRoute, &rateRange);
    }
    LfoGeneratorHolder* generators() const { return section->getOutput(); }
    LfoGenerator* lfo(int voice) const { return generators()->generator(voice); }
    void setTrigger(int voice, float value) { trigger.voiceModule(voice)->setScale(0.0f, value); }
    // One tick is used for all voices. In a mono mode each voice index leads to the same
    // generator, and repeated updates with an equal tick move its phase only once.
    void block() {
        ++tick;
        for (int v = 0; v < context.voiceCount(); ++v) generators()->moduleAt(v, 0)->update(tick);
    }
    // Updating with the current tick also computes a module that nothing pulled in this block,
    // such as a rate holder that is not connected at the moment. Call block() first when a new
    // input value should be seen.
    float output(const ModuleHolder& holder, int voice = 0) const {
        Module* module = holder.moduleAt(voice, 0);
        module->update(tick);
        return *module->outputData();
    }
    // Cycles voice's LFO runs through in the given number of blocks.
    double cyclesOver(int voice, int blocks) {
        double cycles = 0.0;
        float previous = lfo(voice)->getPhase();
        for (int i = 0; i < blocks; ++i) {
            block();
            const float phase = lfo(voice)->getPhase();
            cycles += phase - previous + (phase < previous ? 1.0 : 0.0);
            previous = phase;
        }
        return cycles;
    }
};

}  // namespace

TEST(LfoSyncRateTableTest, EntriesAreCyclesPerWholeNoteOver240) {
    ASSERT_EQ(LfoSyncRateTable::length, 31);
    for (int i = 0; i < LfoSyncRateTable::length; ++i) {
        const auto fraction = LfoSyncRateTable::cyclesPerWholeNote[i];
        const double cycles = static_cast<double>(fraction.numerator) / fraction.denominator;
        // A whole note lasts 240 / BPM seconds, so an entry times the tempo is a rate in Hz. For
        // index 10 the fraction is 2/3 cycle per whole note, and 2/3 / 240 * 120 gives 1/3 Hz.
        EXPECT_NEAR(LfoSyncRateTable::values[i], cycles / 240.0, cycles / 240.0 * 1e-7) << i;
        // The entries must rise strictly, so that turning the speed up always selects a faster
        // rate.
        if (i > 0) {
            EXPECT_GT(LfoSyncRateTable::values[i], LfoSyncRateTable::values[i - 1]) << i;
        }
    }
    // Every entry by its name, the length of one cycle in whole notes, kept
    // apart from the table's own fractions: at 120 BPM a whole note lasts 2 s,
    // so the rate is 1 / (2 * length).
    const char* const names[LfoSyncRateTable::length] = {
        "16",   "12",   "32/3", "8",    "6",    "16/3", "4",     "3",    "8/3",  "2",   "3/2",
        "4/3",  "1",    "3/4",  "2/3",  "1/2",  "3/8",  "1/3",   "1/4",  "3/16", "1/6", "1/8",
        "3/32", "1/12", "1/16", "3/64", "1/24", "1/32", "3/128", "1/48", "1/64"};
    for (int i = 0; i < LfoSyncRateTable::length; ++i) {
        int wholeNotes = 0;
        // A name without a slash makes sscanf return 1 and leaves the divisor at 1. "16" then
        // gives 1 / 32 Hz, and "3/2" gives 2 / 6 Hz.
        int divisor = 1;
        ASSERT_GE(std::sscanf(names[i], "%d/%d", &wholeNotes, &divisor), 1) << names[i];
        const double hz = divisor / (2.0 * wholeNotes);
        EXPECT_NEAR(LfoSyncRateTable::rateHz(i, 120.0f), hz, hz * 1e-6) << names[i];
    }

    struct Case {
        float speed;
        int index;
    };
    // The index is the whole part of speed * 31, limited to 0..30: 0.33 * 31 = 10.23 picks 10.
    // Speed 1 would give 31, one past the table, and is held at 30. NaN has no order, so it needs
    // a defined result of its own, which is 0.
    const Case cases[] = {{0.0f, 0},      {1.0f, 30},    {0.33f, 10},  {0.5f, 15},
                          {-1.0f, 0},     {2.0f, 30},    {0.999f, 30}, {notANumber, 0},
                          {infinity, 30}, {-infinity, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LfoSyncRateTable::indexForSpeed(c.speed), c.index) << c.speed;
    // Speeds in the middle of each of the 31 bands keep rounding from tipping the result into a
    // neighbouring entry.
    for (int i = 0; i < LfoSyncRateTable::length; ++i)
        EXPECT_EQ(LfoSyncRateTable::indexForSpeed((i + 0.5f) / 31.0f), i);
}

TEST(LfoShapes, EachShapeAtKnownPositions) {
    struct Case {
        int mask;
        float f;
        float expected;
    };
    // Several bits in one mask give the mean of their shapes. At 0.25 the sine is 1 and the
    // triangle 0, so the pair reads 0.5; at 0.75 the sawtooth is -0.5 and the square -1, so they
    // read -0.75. An empty mask gives 0 rather than a division by zero.
    const Case cases[] = {
        {LfoGenerator::sineBit, 0.0f, 0.0f},
        {LfoGenerator::sineBit, 0.25f, 1.0f},
        {LfoGenerator::sineBit, 0.5f, 0.0f},
        {LfoGenerator::sineBit, 0.75f, -1.0f},
        {LfoGenerator::triangleBit, 0.0f, -1.0f},
        {LfoGenerator::triangleBit, 0.25f, 0.0f},
        {LfoGenerator::triangleBit, 0.5f, 1.0f},
        {LfoGenerator::triangleBit, 0.75f, 0.0f},
        {LfoGenerator::sawtoothBit, 0.0f, 1.0f},
        {LfoGenerator::sawtoothBit, 0.5f, 0.0f},
        {LfoGenerator::sawtoothBit, 0.75f, -0.5f},
        {LfoGenerator::squareBit, 0.0f, 1.0f},
        {LfoGenerator::squareBit, 0.49f, 1.0f},
        {LfoGenerator::squareBit, 0.5f, -1.0f},
        {0, 0.3f, 0.0f},
        {LfoGenerator::sineBit | LfoGenerator::triangleBit, 0.25f, 0.5f},
        {LfoGenerator::sawtoothBit | LfoGenerator::squareBit, 0.75f, -0.75f},
        // Negative positions wrap into the cycle below; a negative whole
        // number reads the end of the cycle (f = 1).
        {LfoGenerator::sawtoothBit, -0.25f, -0.5f},
        {LfoGenerator::sawtoothBit, -1.0f, -1.0f},
        {LfoGenerator::sawtoothBit, 2.25f, 0.5f},
        // A NaN or infinite offset reads position 0; a huge one its place in the ring's 16 cycles.
        {LfoGenerator::sawtoothBit, notANumber, 1.0f},
        {LfoGenerator::sawtoothBit, infinity, 1.0f},
        {LfoGenerator::sawtoothBit, -infinity, 1.0f},
        {LfoGenerator::sawtoothBit, 1e9f, 1.0f},
    };
    for (const Case& c : cases) {
        GeneratorRig rig(c.mask);
        EXPECT_NEAR(rig.at(c.f), c.expected, tolerance::kFloatRounding)
            << "mask " << c.mask << " at " << c.f;
    }
}

TEST(LfoShapes, RandomShapesReadTheRingAndMask63IsTheMean) {
    GeneratorRig rig(LfoGenerator::sampleHoldBit);
    const float held = rig.at(0.0f);
    // The index is read after at(), because the trigger steps the ring before the output is
    // formed. An index taken earlier would name the previous entry.
    const int read = rig.lfo().getReadIndex();
    EXPECT_EQ(held, rig.lfo().ringValue(read));
    // A position in the next cycle holds the next ring value.
    GeneratorRig next(LfoGenerator::sampleHoldBit);
    // The whole part of 1.5 selects the next ring entry. The remaining 0.5 has no effect on a held
    // shape.
    const float nextHeld = next.at(1.5f);
    EXPECT_EQ(nextHeld, next.lfo().ringValue(next.lfo().getReadIndex() + 1));

    GeneratorRig smooth(LfoGenerator::randomBit);
    const float middle = smooth.at(0.5f);
    const int j = smooth.lfo().getReadIndex();
    // The smooth random shape runs in a straight line from one ring entry to the next, so halfway
    // through the cycle it is their average.
    EXPECT_NEAR(middle, 0.5f * (smooth.lfo().ringValue(j) + smooth.lfo().ringValue(j + 1)),
                tolerance::kFloatRounding);

    // Mask 63 sets all six shape bits. At 0.3 the triangle is 0.2, the sawtooth 0.4 and the square
    // 1; both random shapes start from the same pair of ring entries.
    GeneratorRig all(63);
    const float f = 0.3f;
    const float mean = all.at(f);
    const int k = all.lfo().getReadIndex();
    const float ringNow = all.lfo().ringValue(k);
    const float ringNext = all.lfo().ringValue(k + 1);
    const float sum = sineLookup(f) + (4.0f * f - 1.0f) + (1.0f - 2.0f * f) + 1.0f + ringNow +
                      (ringNow + (ringNext - ringNow) * f);
    EXPECT_NEAR(mean, sum / 6.0f, tolerance::kFloatRounding);
}

TEST(LfoPhase, ThePhaseStepIsTheRateLimitedToHalfACycle) {
    struct Case {
        float rate;
        float step;
    };
    // The step is rate / controlRate held within 0..0.5, so the limit takes effect above about
    // 344.5 Hz. Negative and NaN rates stop the phase instead of running it backwards or spoiling
    // it for good.
    const Case cases[] = {{1.0f, 1.0f / controlRate},
                          {50.0f, 50.0f / controlRate},
                          {400.0f, 0.5f},
                          {1e30f, 0.5f},
                          {infinity, 0.5f},
                          {-3.0f, 0.0f},
                          {notANumber, 0.0f},
                          {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        GeneratorRig rig;
        rig.rate.setValue(c.rate);
        // The trigger removes the random start phase, so getPhase() afterwards is exactly one
        // step.
        rig.at(0.0f);
        EXPECT_FLOAT_EQ(rig.lfo().getPhase(), c.step);
        rig.block();
        // A phase that reaches exactly 1 wraps as well: two steps of 0.5 must read 0, which keeps
        // the phase below 1.
        EXPECT_FLOAT_EQ(rig.lfo().getPhase(),
                        2.0f * c.step - (2.0f * c.step >= 1.0f ? 1.0f : 0.0f));
        EXPECT_TRUE(std::isfinite(rig.lfo().value()));
    }
}

TEST(LfoPhase, TriggersAndWrapsAdvanceTheRing) {
    GeneratorRig rig(LfoGenerator::sampleHoldBit);
    const int read = rig.lfo().getReadIndex();
    const int write = rig.lfo().getWriteIndex();
    // Adding 16 keeps the remainder from going negative when the write index has already wrapped:
    // read 12 and write 4 give (4 - 12 + 16) % 16 = 8.
    EXPECT_EQ((write - read + 16) % 16, 8);
    const float upcoming = rig.lfo().ringValue(read + 1);

    // A trigger steps sample and hold to the next value at once and draws one
    // new value eight places ahead of the read position.
    const float drawn = nextBipolar();
    // The value returned by the triggering block is already the new one, so the ring moves before
    // the output is computed, not after it.
    EXPECT_EQ(rig.at(0.0f), upcoming);
    EXPECT_EQ(rig.lfo().getReadIndex(), (read + 1) % 16);
    EXPECT_EQ(rig.lfo().getWriteIndex(), (write + 1) % 16);
    EXPECT_EQ(rig.lfo().ringValue(rig.lfo().getWriteIndex()), drawn);

    // A wrap at the end of a cycle does the same: 0.3 cycles per block wraps
    // in the fourth block after the trigger.
    rig.rate.setValue(0.3f * controlRate);
    rig.at(0.0f);
    // Taken after at(), whose trigger has itself moved the ring by one. The two blocks that follow
    // only bring the phase from 0.3 to 0.9.
    const int before = rig.lfo().getReadIndex();
    rig.block();
    rig.block();
    EXPECT_EQ(rig.lfo().getReadIndex(), before);
    const float wrapDraw = nextBipolar();
    rig.block();  // phase 0.9 -> 1.2 wraps to 0.2
    EXPECT_EQ(rig.lfo().getReadIndex(), (before + 1) % 16);
    EXPECT_EQ(rig.lfo().ringValue(rig.lfo().getWriteIndex()), wrapDraw);
    EXPECT_NEAR(rig.lfo().getPhase(), 0.2f, tolerance::kFloatRounding);
    // The wrapping block still put out the old value, as its output was formed at phase 0.9. The
    // new entry is first heard here, at phase 0.2; the phase then goes to 0.5 without a wrap, so
    // the read index stays put.
    EXPECT_EQ(rig.block(), rig.lfo().ringValue(rig.lfo().getReadIndex()));
}

TEST(LfoPhase, PhaseAndRingSurviveAReset) {
    GeneratorRig rig(LfoGenerator::sawtoothBit);
    rig.rate.setValue(10.0f);
    rig.block();
    rig.block();
    const float phase = rig.lfo().getPhase();
    const float ring0 = rig.lfo().ringValue(0);
    rig.lfo().reset(++rig.tick);
    // Reset clears the output only. The phase and the ring carry on, so a free-running LFO does
    // not jump back to the start of its cycle.
    EXPECT_EQ(rig.lfo().value(), 0.0f);
    EXPECT_EQ(rig.lfo().getPhase(), phase);
    EXPECT_EQ(rig.lfo().ringValue(0), ring0);
}

TEST(LfoRates, RateJitterStaysWithinAThousandthAndNeverPullsItsSecondInput) {
    SynthContext context;
    ConstantHolder rate(&context, 2.0f);
    ConstantHolder selector(&context, 5.0f);
    RateJitterHolder holder(&context);
    holder.setInputSources2(&rate, &selector);
    Module* jitter = holder.moduleAt(0, 0);
    std::vector<float> values;
    for (std::uint32_t tick = 1; tick <= 200; ++tick) {
        // Predicted before update(), which takes this number from the shared sequence. The match
        // on each tick also shows that one update makes exactly one draw.
        const float factor = nextBipolar() * 0.001f + 1.0f;
        jitter->update(tick);
        values.push_back(*jitter->outputData());
        EXPECT_EQ(values.back(), factor * 2.0f);
        // The random number may be -1 but stays below 1, hence the closed lower and open upper
        // bound: a rate of 2 lands in 1.998 up to, but not including, 2.002.
        EXPECT_GE(values.back(), 2.0f * 0.999f);
        EXPECT_LT(values.back(), 2.0f * 1.001f);
    }
    EXPECT_NE(values[0], values[1]);
    EXPECT_EQ(rate.constant()->processCount(), 200);
    // The second input is only a link and is not evaluated. In the section it holds the trigger
    // source of the current mode, which must not be computed just because the rate is.
    EXPECT_EQ(selector.constant()->processCount(), 0);
}

TEST(LfoRates, SyncRateScalesTheTableRateByTheRoute) {
    SynthContext context;
    ConstantHolder route(&context, 0.0f);
    SyncRateHolder holder(&context);
    holder.setInputSource0(&route);
    // The rate is factor * exp(exponent * route), here 4 * 2500^route. A route of 0.5 multiplies
    // by 50 and gives 200, while -0.5 divides by 50 and gives 0.08. NaN counts as route 0.
    holder.setExponent(std::log(2500.0f));
    holder.setFactor(4.0f);
    Module* rate = holder.moduleAt(0, 0);
    struct Case {
        float route;
        float expected;
    };
    const Case cases[] = {{0.0f, 4.0f}, {0.5f, 200.0f}, {-0.5f, 0.08f}, {notANumber, 4.0f}};
    std::uint32_t tick = 0;
    for (const Case& c : cases) {
        route.setValue(c.route);
        rate->update(++tick);
        EXPECT_NEAR(*rate->outputData(), c.expected, c.expected * 1e-5) << c.route;
    }
    // An unlimited exponential would overflow to infinity for large routes, and that would travel
    // on into the phase step.
    for (float extreme : {infinity, -infinity, 1e30f}) {
        route.setValue(extreme);
        rate->update(++tick);
        const float value = *rate->outputData();
        EXPECT_TRUE(std::isfinite(value) && value >= 0.0f) << extreme;
    }
}

TEST(LfoSectionTest, FreeRatesAtTheEndsAndTheMiddle) {
    struct Case {
        float speed;
        float route;
        float hz;
    };
    // 0.02 * 2500^(speed + route) Hz.
    const Case cases[] = {
        {0.0f, 0.0f, 0.02f}, {0.5f, 0.0f, 1.0f}, {1.0f, 0.0f, 50.0f}, {0.25f, 0.25f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        LfoRig rig;
        rig.section->setSpeed(c.speed);
        rig.speedRoute.setValue(c.route);
        // An index of -1 means that the section runs on the free rate and no table entry is in
        // use.
        EXPECT_EQ(rig.section->getSyncIndex(), -1);
        rig.block();
        EXPECT_NEAR(rig.output(rig.section->freeRateHolder()), c.hz, c.hz * 2e-5);
        const float jittered = rig.output(rig.section->jitteredRateHolder());
        // Slightly wider than the jitter's own 0.999 to 1.001, to leave room for the rounding of
        // the free rate.
        EXPECT_GE(jittered, c.hz * 0.9989f);
        EXPECT_LT(jittered, c.hz * 1.0011f);
        // The LFO runs through rate / controlRate cycles per block.
        const int blocks = 2000;
        // At 1 Hz, 2000 blocks make about 2.9 cycles. Jitter shifts each step by at most 0.1
        // percent, so the sum stays within the 0.2 percent allowed here.
        EXPECT_NEAR(rig.cyclesOver(1, blocks), c.hz * blocks / controlRate,
                    c.hz * blocks / controlRate * 2e-3);
    }
}

TEST(LfoSectionTest, EveryTempoSyncPeriodAt120Bpm) {
    LfoRig rig;
    rig.section->setSpeed(0.0f);
    rig.section->setMode(LfoSection::tempoSyncBit);  // "Poly / Tempo Sync"
    ASSERT_EQ(rig.section->getTempo(), 120.0f);
    for (int i = 0; i < LfoSyncRateTable::length; ++i) {
        SCOPED_TRACE(i);
        rig.section->setSpeed((i + 0.5f) / 31.0f);
        EXPECT_EQ(rig.section->getSyncIndex(), i);
        const auto fraction = LfoSyncRateTable::cyclesPerWholeNote[i];
        // A whole note lasts 2 s at 120 BPM.
        const double hz = static_cast<double>(fraction.numerator) / fraction.denominator / 2.0;
        rig.block();
        // Compared exactly, since the synced rate with the route at 0 has to be the plain product
        // of entry and tempo. The next check allows rounding because it goes through the fraction.
        EXPECT_EQ(rig.output(rig.section->syncRateHolder()), LfoSyncRateTable::values[i] * 120.0f);
        EXPECT_NEAR(rig.output(rig.section->syncRateHolder()), hz, hz * 1e-6);
        const int blocks = 1500;
        EXPECT_NEAR(rig.cyclesOver(2, blocks), hz * blocks / controlRate,
                    hz * blocks / controlRate * 2e-3);
    }
    // The ends and the example of index 10.
    rig.section->setSpeed(1.0f);
    EXPECT_EQ(rig.section->getSyncIndex(), 30);
    rig.section->setSpeed(0.0f);
    EXPECT_EQ(rig.section->getSyncIndex(), 0);
    rig.section->setSpeed(0.33f);
    EXPECT_EQ(rig.section->getSyncIndex(), 10);

    // The speed route scales a synced rate as it does a free one.
    rig.speedRoute.setValue(0.5f);
    rig.block();
    // Index 10 runs at 1/3 Hz, and a route of 0.5 multiplies it by 2500^0.5 = 50.
    EXPECT_NEAR(rig.output(rig.section->syncRateHolder()), 50.0f / 3.0f, 50.0f / 3.0f * 1e-5);
}

TEST(LfoSectionTest, TempoSyncFollowsTheHostTempo) {
    LfoRig rig;
    rig.section->setSpeed(0.33f);
    // The tempo is removed before sync is switched on, so the mode bit is set while there is
    // nothing to sync to.
    rig.section->setTempo(-1.0f);
    rig.section->setMode(LfoSection::tempoSyncBit);
    // No host tempo: the free rate.
    EXPECT_EQ(rig.section->getSyncIndex(), -1);
    // Free and synced rates are two separate holders. Switching between them relinks input 0 of
    // the jitter stage, and the generators behind it keep their connection.
    EXPECT_EQ(rig.section->jitteredRateHolder().inputSource0(), &rig.section->freeRateHolder());
    // A tempo arrives: the table rate.
    rig.section->setTempo(100.0f);
    EXPECT_EQ(rig.section->getSyncIndex(), 10);
    EXPECT_EQ(rig.section->jitteredRateHolder().inputSource0(), &rig.section->syncRateHolder());
    rig.block();
    EXPECT_EQ(rig.output(rig.section->syncRateHolder()), LfoSyncRateTable::values[10] * 100.0f);
    // A speed change while synced picks the entry at once; the tempo follows.
    rig.section->setSpeed(1.0f);
    rig.section->setTempo(60.0f);
    EXPECT_EQ(rig.section->getSyncIndex(), 30);
    rig.block();
    // At 60 BPM a whole note lasts 4 s, so 64 cycles per whole note come out as 16 Hz.
    EXPECT_EQ(rig.output(rig.section->syncRateHolder()), LfoSyncRateTable::values[30] * 60.0f);
    // Tempo 0, -1 or NaN: back to the free rate.
    for (float tempo : {0.0f, -1.0f, notANumber}) {
        // Syncs the section again before each case. Otherwise the second and third tempo would
        // find it on the free rate already and prove nothing.
        rig.section->setTempo(120.0f);
        ASSERT_NE(rig.section->getSyncIndex(), -1);
        rig.section->setTempo(tempo);
        EXPECT_EQ(rig.section->getSyncIndex(), -1) << tempo;
        EXPECT_EQ(rig.section->jitteredRateHolder().inputSource0(), &rig.section->freeRateHolder());
    }
    // Without the mode's tempo-sync bit a tempo changes nothing.
    rig.section->setMode(0);
    rig.section->setTempo(140.0f);
    EXPECT_EQ(rig.section->getSyncIndex(), -1);
    // The tempo is stored even when it is not used, so a later switch to sync can start from it.
    EXPECT_EQ(rig.section->getTempo(), 140.0f);
    // Free-running speed changes leave the index at -1.
    rig.section->setSpeed(0.2f);
    EXPECT_EQ(rig.section->getSyncIndex(), -1);
}

TEST(LfoSectionTest, ModesWireTheTriggersAndTheVoiceCount) {
    struct Case {
        int mode;
        bool mono;
        bool trigger;
        bool sync;
    };
    // The mode is a set of bits: 1 is mono, 2 trigger and 4 tempo sync. Mode 5 is therefore mono
    // with sync and no restart.
    const Case cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, false, true, false},
        {3, true, true, false},   {4, false, false, true}, {5, true, false, true},
        {6, false, true, true},   {7, true, true, true},
    };
    // One section goes through all modes in turn, so each case also covers the rewiring from the
    // mode before it.
    LfoRig rig(4);
    // A new section is wired as mode 0: free running, one LFO per voice,
    // notes do not restart it.
    EXPECT_EQ(rig.section->getMode(), 0);
    EXPECT_EQ(rig.section->jitteredRateHolder().inputSource1(), &rig.trigger);
    EXPECT_EQ(rig.section->jitteredRateHolder().inputSource0(), &rig.section->freeRateHolder());
    EXPECT_NE(rig.generators()->inputSource2(), &rig.trigger);
    EXPECT_EQ(rig.generators()->voiceCount(), 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        rig.section->setMode(c.mode);
        EXPECT_EQ(rig.section->getMode(), c.mode);
        // The voice side is the note trigger in mono modes and the per-voice trigger otherwise. It
        // always feeds the jitter stage's second input, but reaches the generators' restart input
        // only with the trigger bit.
        ModuleHolder* voiceSide =
            c.mono ? static_cast<ModuleHolder*>(&rig.noteTrigger) : &rig.trigger;
        EXPECT_EQ(rig.section->jitteredRateHolder().inputSource1(), voiceSide);
        ModuleHolder* restart = rig.generators()->inputSource2();
        if (c.trigger) {
            EXPECT_EQ(restart, voiceSide);
        } else {
            // Without the trigger bit the restart input is still connected, to a source that puts
            // out 0, so the generators see no trigger.
            EXPECT_NE(restart, &rig.trigger);
            EXPECT_NE(restart, &rig.noteTrigger);
            EXPECT_EQ(rig.output(*restart), 0.0f);
        }
        EXPECT_EQ(rig.generators()->voiceCount(), c.mono ? 1 : 4);
        EXPECT_EQ(rig.section->getSyncIndex() != -1, c.sync);
    }
}

TEST(LfoSectionTest, TriggerModesRestartThePhase) {
    LfoRig rig(4);
    rig.section->setWaveform(LfoGenerator::sawtoothBit);
    rig.section->setSpeed(0.5f);  // about 1 Hz

    // Poly: a voice's trigger does nothing.
    rig.block();
    const float before = rig.lfo(1)->getPhase();
    rig.setTrigger(1, 1.0f);
    rig.block();
    // The comparison at the end counts as 1 when the step passes the end of the cycle, and so
    // takes off the wrap. The tolerance also has to cover the jitter, at most about 1.5e-6 cycles
    // per step at 1 Hz.
    EXPECT_NEAR(rig.lfo(1)->getPhase(),
                before + 1.0f / controlRate - (before + 1.0f / controlRate >= 1.0f),
                tolerance::kAccumulatedRounding);

    // Poly / Trigger: only the triggered voice restarts at phase 0.
    rig.setTrigger(1, 0.0f);
    rig.section->setMode(LfoSection::triggerBit);
    rig.block();
    std::vector<float> phases;
    for (int v = 0; v < 4; ++v) phases.push_back(rig.lfo(v)->getPhase());
    rig.setTrigger(2, 1.0f);
    rig.block();
    rig.setTrigger(2, 0.0f);
    EXPECT_EQ(rig.lfo(2)->value(), 1.0f);  // sawtooth at phase 0
    EXPECT_NEAR(rig.lfo(2)->getPhase(), 1.0f / controlRate, tolerance::kAccumulatedRounding);
    for (int v : {0, 1, 3})
        EXPECT_NEAR(rig.lfo(v)->getPhase(),
                    phases[v] + 1.0f / controlRate - (phases[v] + 1.0f / controlRate >= 1.0f),
                    tolerance::kAccumulatedRounding);

    // Mono / Trigger: one LFO for all voices, restarted by the note trigger.
    rig.section->setMode(LfoSection::monoBit | LfoSection::triggerBit);
    // In mono each voice index returns the same generator, which is why a restart shows up when
    // read through voice 3 below.
    for (int v = 1; v < 4; ++v) EXPECT_EQ(rig.lfo(v), rig.lfo(0));
    // Two blocks take the phase away from where the last checks left it, so that the restart is a
    // visible jump.
    rig.block();
    rig.block();
    rig.noteTrigger.setValue(1.0f);
    rig.block();
    rig.noteTrigger.setValue(0.0f);
    EXPECT_EQ(rig.lfo(3)->value(), 1.0f);
    EXPECT_NEAR(rig.lfo(0)->getPhase(), 1.0f / controlRate, tolerance::kAccumulatedRounding);
    // The per-voice trigger no longer restarts it.
    rig.setTrigger(0, 1.0f);
    rig.block();
    // One step after the restart plus this one makes two. A restart by voice 0's trigger would
    // have left only one.
    EXPECT_NEAR(rig.lfo(0)->getPhase(), 2.0f / controlRate, tolerance::kAccumulatedRounding);
}

TEST(LfoSectionTest, PhasesAreRedrawnWhenTriggerGoesOffAndOnReallocation) {
    LfoRig rig(4);
    auto ownedPhases = [&]() {
        std::vector<float> phases;
        for (int i = 0; i < rig.generators()->ownedModuleCount(); ++i)
            phases.push_back(
                static_cast<LfoGenerator*>(rig.generators()->ownedModule(i))->getPhase());
        return phases;
    };
    // Poly: every voice has its own random start phase.
    EXPECT_NE(rig.lfo(0)->getPhase(), rig.lfo(1)->getPhase());

    rig.section->setMode(LfoSection::triggerBit);
    std::vector<float> before = ownedPhases();
    rig.section->setMode(0);  // "Poly / Trigger" -> "Poly"
    std::vector<float> after = ownedPhases();
    // No block runs between the two readings, so only a new draw can have changed a phase.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NE(before[i], after[i]) << i;

    // Modes that keep Trigger off, or turn it on, draw nothing.
    before = ownedPhases();
    rig.section->setMode(LfoSection::triggerBit);
    rig.section->setMode(LfoSection::triggerBit | LfoSection::tempoSyncBit);
    EXPECT_EQ(ownedPhases(), before);

    // A change of the voice count re-allocates and draws new phases; the
    // waveform reaches every generator.
    rig.section->setWaveform(37);
    // The trigger bit is still set here, so the new phases come from the re-allocation and not
    // from trigger going off.
    before = ownedPhases();
    rig.context.setVoiceCount(8);
    EXPECT_EQ(rig.generators()->voiceCount(), 8);
    after = ownedPhases();
    // Runs over the old, shorter list: the generators for the added voices have no earlier phase
    // to compare with.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NE(before[i], after[i]) << i;
    for (int i = 0; i < rig.generators()->ownedModuleCount(); ++i)
        EXPECT_EQ(static_cast<LfoGenerator*>(rig.generators()->ownedModule(i))->getWaveform(), 37);
}

TEST(LfoSectionTest, PhaseParameterAndRouteOffsetTheCycle) {
    LfoRig rig(1);
    rig.section->setMode(LfoSection::triggerBit);
    rig.section->setWaveform(LfoGenerator::sineBit);
    rig.section->setPhase(0.25f);
    rig.setTrigger(0, 1.0f);
    rig.block();
    EXPECT_EQ(rig.lfo(0)->value(), 1.0f);  // sine at offset 0.25 and phase 0
    rig.phaseRoute.setValue(0.5f);
    rig.block();
    // The parameter and the route add up: 0.25 + 0.5 = 0.75, where the sine is at its lowest.
    EXPECT_NEAR(rig.lfo(0)->value(), -1.0f, tolerance::kFloatRounding);
    rig.phaseRoute.setValue(notANumber);
    rig.block();
    // A NaN route spoils the whole sum, so the 0.25 from the parameter is lost as well; with it
    // the sine would read 1.
    EXPECT_EQ(rig.lfo(0)->value(), 0.0f);  // NaN reads position 0
    rig.section->setSpeed(notANumber);
    rig.phaseRoute.setValue(0.0f);
    // With the trigger down the phase runs on under the NaN speed, so a bad step would add up over
    // these blocks and show in the output.
    rig.setTrigger(0, 0.0f);
    for (int i = 0; i < 5; ++i) {
        rig.block();
        EXPECT_TRUE(std::isfinite(rig.lfo(0)->value()));
    }
}

TEST(LfoSectionTest, DestructionUnlinksTheRoutes) {
    LfoRig rig;
    EXPECT_EQ(rig.speedRoute.downstream().count(), 2);  // free rate and sync rate
    EXPECT_EQ(rig.phaseRoute.downstream().count(), 1);
    // The sources outlive the section, so each link has to go with it. One left behind would point
    // to a destroyed holder.
    rig.section.reset();
    EXPECT_TRUE(rig.speedRoute.downstream().empty());
    EXPECT_TRUE(rig.phaseRoute.downstream().empty());
    EXPECT_TRUE(rig.trigger.downstream().empty());
    EXPECT_TRUE(rig.noteTrigger.downstream().empty());
}
