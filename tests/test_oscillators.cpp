/*
 * Checks the oscillator classes of three families, free-running, FM and hard sync, each in a low
 * and a middle quality, by rendering blocks and comparing samples, phases and spectra with
 * computed values. A rig struct owns a context, the input modules and one probed oscillator, wires
 * them together and places the phases. The tests then set inputs and call update with rising
 * ticks, mostly through render, which joins the blocks into one vector. The tick order matters,
 * because a repeated tick renders nothing new and a skipped one drops the width ramp. Many
 * comparisons are exact, so step sizes are often binary fractions that add up without rounding.
 */
#include "engine/framework/RandomSource.h"
#include "engine/framework/SynthContext.h"
#include "engine/oscillators/OscillatorRenders.h"
#include "engine/oscillators/OscillatorShapes.h"
#include "engine/oscillators/PulseOscLow.h"
#include "engine/oscillators/PulseOscLowFm.h"
#include "engine/oscillators/PulseOscLowSync.h"
#include "engine/oscillators/PulseOscMiddle.h"
#include "engine/oscillators/PulseOscMiddleFm.h"
#include "engine/oscillators/PulseOscMiddleSync.h"
#include "engine/oscillators/SawOscLow.h"
#include "engine/oscillators/SawOscLowFm.h"
#include "engine/oscillators/SawOscLowSync.h"
#include "engine/oscillators/SawOscMiddle.h"
#include "engine/oscillators/SawOscMiddleFm.h"
#include "engine/oscillators/SawOscMiddleSync.h"
#include "engine/oscillators/SinOscLow.h"
#include "engine/oscillators/SinOscLowFm.h"
#include "engine/oscillators/SinOscLowSync.h"
#include "engine/oscillators/SinOscMiddle.h"
#include "engine/oscillators/SinOscMiddleFm.h"
#include "engine/oscillators/SinOscMiddleSync.h"
#include "engine/oscillators/SyncRenders.h"
#include "engine/oscillators/TriOscLow.h"
#include "engine/oscillators/TriOscLowFm.h"
#include "engine/oscillators/TriOscLowSync.h"
#include "engine/oscillators/TriOscMiddle.h"
#include "engine/oscillators/TriOscMiddleFm.h"
#include "engine/oscillators/TriOscMiddleSync.h"
#include "tests/support/Spectrum.h"
#include "tests/support/StandInModules.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The expected ramps and phases below also write this length as a plain 64, so both must agree
// with the engine's block size. The loops index rendered blocks up to this count without a bounds
// check.
constexpr int kFrames = 64;
// About 0.000185 cycles per sample, which makes one cycle roughly 5394 samples long.
constexpr float kLowestStep = 8.1758f / 44100.0f;  // the pitch floor, note 0

// Exposes an oscillator's state so tests can place its phases.
template <class Osc>
class Probe : public Osc {
public:
    using Osc::Osc;
    // The accessors hand out references, so a test can write state as well as read it. The base
    // depends on the template parameter, hence the explicit this-> on each inherited member.
    float& phaseRef() { return this->phase; }
    float& masterRef() { return this->masterPhase; }
    float& syncValueRef() { return this->transition.syncValue; }
    std::uint8_t& naturalRef() { return this->transition.naturalCycle; }
};

// An audio block set from outside; passes leave it alone, except that an
// update stores the tick it ran with and may refill the block.
class SignalModule : public AudioModule {
public:
    explicit SignalModule(SynthContext* context) : AudioModule(context) {}
    // The value stays in place over later updates unless refill is set, so one call covers a
    // render of many blocks.
    void fill(float value) { std::fill(buffer.begin(), buffer.end(), value); }
    void update(std::uint32_t tick) override {
        lastTick = tick;
        // Runs inside update, so the new samples are in the buffer before update returns to the
        // oscillator that asked for them.
        if (refill) refill(samples(), tick);
    }
    void reset(std::uint32_t) override {}
    std::uint32_t lastTick = 0;
    std::function<void(float*, std::uint32_t)> refill;
};

// Returns a copy, because the next update renders into the same buffer. Tests that compare two
// passes rely on the first result staying as it was.
std::vector<float> block(const AudioModule& module) {
    return std::vector<float>(module.samples(), module.samples() + module.blockSize());
}

// Renders `blocks` blocks from tick `firstTick` and returns all samples.
template <class Osc>
std::vector<float> render(Osc& osc, int blocks, std::uint32_t firstTick = 1) {
    std::vector<float> out;
    for (int b = 0; b < blocks; ++b) {
        // Ticks must follow on from the previous call for ramps to carry over. A test that renders
        // block by block therefore passes 1, 2 and 3 as firstTick; repeating a tick would return
        // the old block again.
        osc.update(firstTick + static_cast<std::uint32_t>(b));
        const std::vector<float> samples = block(osc);
        out.insert(out.end(), samples.begin(), samples.end());
    }
    return out;
}

// A free-running oscillator with its inputs: phase step and, for the pulse,
// the width.
template <class Osc>
struct FreeRig {
    // Declaration order matters. The context comes first because the modules take its address
    // while being constructed, and the oscillator comes last so that it is destroyed before the
    // inputs it was connected to.
    SynthContext context;
    FixedValueModule step{&context};
    FixedValueModule width{&context, 0.5f};
    Probe<Osc> osc{&context};

    FreeRig(float dt, float phase) {
        step.setValue(dt);
        osc.setInput0(&step);
        // Only the pulse has a second input. For the other shapes the width module exists but
        // stays unconnected, so setting it has no effect on them.
        if constexpr (Osc::inputCount > 1) osc.setInput1(&width);
        // Replaces the random start phase drawn at construction, without which no expected sample
        // could be computed.
        osc.phaseRef() = phase;
    }
};

// An FM oscillator with modulator, step, depth and (pulse) width.
template <class Osc>
struct FmRig {
    SynthContext context;
    SignalModule modulator{&context};
    FixedValueModule step{&context};
    FixedValueModule width{&context, 0.5f};
    FixedValueModule depth{&context};
    Probe<Osc> osc{&context};

    FmRig(float dt, float phase) {
        step.setValue(dt);
        osc.setInput0(&modulator);
        osc.setInput1(&step);
        // The pulse takes its width before the depth, which moves the depth from input 2 to input
        // 3. Wiring it by a fixed index would feed the depth into the pulse's width.
        if constexpr (Osc::inputCount == 4) {
            osc.setInput2(&width);
            osc.setInput3(&depth);
        } else {
            osc.setInput2(&depth);
        }
        osc.phaseRef() = phase;
    }
};

// A sync oscillator with own step, master step and (pulse) width.
template <class Osc>
struct SyncRig {
    SynthContext context;
    FixedValueModule step{&context};
    FixedValueModule master{&context};
    FixedValueModule width{&context, 0.5f};
    Probe<Osc> osc{&context};

    // The arguments are own step, master step, own phase and master phase, with steps in cycles
    // per sample. Both phases are placed because both are drawn at random during construction.
    SyncRig(float dt, float mdt, float phase, float masterPhase) {
        step.setValue(dt);
        master.setValue(mdt);
        osc.setInput0(&step);
        osc.setInput1(&master);
        if constexpr (Osc::inputCount == 3) osc.setInput2(&width);
        osc.phaseRef() = phase;
        osc.masterRef() = masterPhase;
    }
};

// This and minOf dereference the found element, so the vector must not be empty. meanOf would
// divide zero by zero on an empty one.
float maxOf(const std::vector<float>& v) { return *std::max_element(v.begin(), v.end()); }
float minOf(const std::vector<float>& v) { return *std::min_element(v.begin(), v.end()); }
double meanOf(const std::vector<float>& v) {
    // Summed in double so that thousands of float samples add no noticeable rounding to the mean.
    double sum = 0.0;
    for (float x : v) sum += x;
    return sum / static_cast<double>(v.size());
}
float largestStep(const std::vector<float>& v) {
    // Stays 0 for fewer than two samples, as there is no neighbouring pair to compare.
    float largest = 0.0f;
    for (std::size_t i = 1; i < v.size(); ++i)
        largest = std::max(largest, std::fabs(v[i] - v[i - 1]));
    return largest;
}

}  // namespace

// ---------------------------------------------------------------------------
// Known values of the shapes

TEST(OscillatorShapes, KnownSamplesOfEachShape) {
    // Each row's run builds its own rig, so no phase or tick carries over between rows. A
    // tolerance of 0 demands the exact float.
    struct Case {
        const char* name;
        std::function<std::vector<float>()> run;
        int index;
        float expected;
        float tolerance;
    };
    auto first = [](auto& rig) { return render(rig.osc, 1); };
    const Case cases[] = {
        {"SawLow at phase 0",
         [&] {
             FreeRig<SawOscLow> r(0.01f, 0.0f);
             return first(r);
         },
         0, 0.5f, 0.0f},
        {"SawLow one step on",
         [&] {
             // The low saw is 0.5 - phase, so at phase 0.25 it gives 0.25. The step is a binary
             // fraction, which is why an exact match can be asked for.
             FreeRig<SawOscLow> r(0.25f, 0.0f);
             return first(r);
         },
         1, 0.25f, 0.0f},
        {"TriLow at phase 0",
         [&] {
             // The low triangle rises from -0.5 to 0.5 over the first half cycle. The middle
             // triangle further down falls over that half, so the two qualities have opposite
             // signs at the same phase.
             FreeRig<TriOscLow> r(0.25f, 0.0f);
             return first(r);
         },
         0, -0.5f, 0.0f},
        {"TriLow at phase 0.25",
         [&] {
             FreeRig<TriOscLow> r(0.25f, 0.0f);
             return first(r);
         },
         1, 0.0f, 0.0f},
        {"TriLow at phase 0.5",
         [&] {
             FreeRig<TriOscLow> r(0.25f, 0.0f);
             return first(r);
         },
         2, 0.5f, 0.0f},
        {"SinLow at phase 0.25",
         [&] {
             FreeRig<SinOscLow> r(0.01f, 0.25f);
             return first(r);
         },
         0, 0.5f, 0.0f},
        {"SinMiddle at phase 0.25",
         [&] {
             FreeRig<SinOscMiddle> r(0.01f, 0.25f);
             return first(r);
         },
         0, 0.5f, 1e-7f},
        {"SawMiddle at phase 0",
         [&] {
             // The middle saw spreads the jump over two steps: it starts at dt - 0.5, crosses 0 at
             // phase dt and reaches 0.5 - dt at 2 dt. With dt = 0.01 these are the -0.49, 0 and
             // 0.49 of this row and the next two.
             FreeRig<SawOscMiddle> r(0.01f, 0.0f);
             return first(r);
         },
         0, -0.49f, 1e-6f},
        {"SawMiddle at phase dt",
         [&] {
             FreeRig<SawOscMiddle> r(0.01f, 0.0f);
             return first(r);
         },
         1, 0.0f, 1e-5f},
        {"SawMiddle at phase 2 dt",
         [&] {
             FreeRig<SawOscMiddle> r(0.01f, 0.0f);
             return first(r);
         },
         2, 0.49f, 1e-5f},
        {"TriMiddle at phase 0.25",
         [&] {
             // Between its corners the middle triangle falls by 2 per cycle, from 0.5 - dt at
             // phase dt. With dt = 0.01 that gives 0.49 - 2 * 0.24 = 0.01 here, not the 0 of a
             // triangle with sharp corners.
             FreeRig<TriOscMiddle> r(0.01f, 0.25f);
             return first(r);
         },
         0, 0.01f, 1e-6f},
        {"TriMiddle at phase 0",
         [&] {
             FreeRig<TriOscMiddle> r(0.01f, 0.0f);
             return first(r);
         },
         0, 0.49f, 1e-6f},
        {"PulseLow high part",
         [&] {
             // The rig's default width of 0.5 applies. The high part of a pulse is 1 - w and the
             // low part -w, which gives 0.5 and -0.5.
             FreeRig<PulseOscLow> r(0.01f, 0.1f);
             return first(r);
         },
         0, 0.5f, 1e-6f},
        {"PulseLow low part",
         [&] {
             FreeRig<PulseOscLow> r(0.01f, 0.6f);
             return first(r);
         },
         0, -0.5f, 1e-6f},
        {"PulseMiddle high part",
         [&] {
             // Phase 0.2, like 0.7 in the next row, lies well away from the pulse edges at 0 and
             // 0.5, so the flat level is measured and not a smoothed edge.
             FreeRig<PulseOscMiddle> r(0.01f, 0.2f);
             return first(r);
         },
         0, 0.5f, 1e-5f},
        {"PulseMiddle low part",
         [&] {
             FreeRig<PulseOscMiddle> r(0.01f, 0.7f);
             return first(r);
         },
         0, -0.5f, 1e-5f},
    };
    for (const Case& c : cases) {
        const std::vector<float> out = c.run();
        EXPECT_NEAR(out[static_cast<std::size_t>(c.index)], c.expected, c.tolerance) << c.name;
    }
}

TEST(OscillatorShapes, MiddleShapesAreContinuousAtTheirJoins) {
    // The top value stays just below 0.5. At 0.499 the last joins, 2 dt = 0.998 for the saw and
    // 0.5 + dt = 0.999 for the triangle, still fall inside the cycle; from 0.5 on they would reach
    // or pass the wrap.
    for (float dt : {kLowestStep, 0.001f, 0.01f, 0.1f, 0.25f, 0.499f}) {
        const MiddleSaw saw(dt);
        const MiddleTriangle tri(dt);
        const float eps = 1e-6f;
        // Saw joins: the wrap, dt and 2 dt.
        EXPECT_NEAR(saw(std::nextafter(1.0f, 0.0f)), saw(0.0f), tolerance::kAccumulatedRounding)
            << dt;
        EXPECT_NEAR(saw(dt), 0.0f, 2e-5f) << dt;
        EXPECT_NEAR(saw(2.0f * dt), 0.5f - dt, tolerance::kAccumulatedRounding) << dt;
        // nextafter gives the largest float below the join, so this line and the one before it
        // evaluate the formulas on either side of the boundary.
        EXPECT_NEAR(saw(std::nextafter(2.0f * dt, 0.0f)), 0.5f - dt, 1e-4f) << dt;
        // Triangle joins: the wrap, dt, 0.5 and 0.5 + dt, and the middles of
        // the two corners. The bottom corner's polynomial cancels terms of
        // size 1/dt, so at the lowest step its rounding is near 3e-4.
        const float cornerTolerance = 5e-4f;
        EXPECT_NEAR(tri(std::nextafter(1.0f, 0.0f)), tri(0.0f), tolerance::kAccumulatedRounding)
            << dt;
        EXPECT_NEAR(tri(std::nextafter(dt, 0.0f)), tri(dt), 1e-4f) << dt;
        EXPECT_NEAR(tri(0.5f), tri(0.5f + eps), cornerTolerance) << dt;
        EXPECT_NEAR(tri(std::nextafter(0.5f + dt, 0.0f)), tri(0.5f + dt), cornerTolerance) << dt;
        // The rounded top corner peaks halfway through, at phase dt / 2, and stays below 0.5. For
        // dt = 0.1 the peak is 0.45, while both ends of the corner are at 0.4. The bottom corner
        // mirrors this around 0.5 + dt / 2.
        EXPECT_NEAR(tri(0.5f * dt), 0.5f - 0.5f * dt, 1e-4f) << dt;
        EXPECT_NEAR(tri(0.5f + 0.5f * dt), 0.5f * dt - 0.5f, cornerTolerance) << dt;
    }
}

TEST(OscillatorShapes, LevelsOverWholeCycles) {
    // 256 samples per cycle, 16 cycles: peak-to-peak about 1, mean 0.
    const float dt = 1.0f / 256.0f;
    struct Case {
        const char* name;
        std::function<std::vector<float>()> run;
        float peak;
        float trough;
    };
    // 64 blocks of 64 samples make 4096 samples. Since 1/256 is exact in binary, each cycle lands
    // on the same phases, among them 0, 0.25 and 0.5 where the peaks lie.
    auto run = [](auto& rig) { return render(rig.osc, 64); };
    const Case cases[] = {
        {"SinLow",
         [&] {
             FreeRig<SinOscLow> r(dt, 0.0f);
             return run(r);
         },
         0.5f, -0.5f},
        {"SinMiddle",
         [&] {
             FreeRig<SinOscMiddle> r(dt, 0.0f);
             return run(r);
         },
         0.5f, -0.5f},
        {"TriLow",
         [&] {
             FreeRig<TriOscLow> r(dt, 0.0f);
             return run(r);
         },
         0.5f, -0.5f},
        {"TriMiddle",
         [&] {
             // The samples fall on both ends of each rounded corner, at phases 0 and dt, and never
             // on its middle at dt / 2. The largest sample is therefore 0.5 - dt, not the true
             // peak of 0.5 - dt / 2.
             FreeRig<TriOscMiddle> r(dt, 0.0f);
             return run(r);
         },
         0.5f - dt, dt - 0.5f},
        {"SawLow",
         [&] {
             // The last sample of a cycle has phase 255/256, so the trough is 0.5 - 255/256 = dt -
             // 0.5, one step short of -0.5.
             FreeRig<SawOscLow> r(dt, 0.0f);
             return run(r);
         },
         0.5f, dt - 0.5f},
        {"SawMiddle",
         [&] {
             FreeRig<SawOscMiddle> r(dt, 0.0f);
             return run(r);
         },
         0.5f - dt, dt - 0.5f},
        {"PulseLow",
         [&] {
             FreeRig<PulseOscLow> r(dt, 0.0f);
             return run(r);
         },
         0.5f, -0.5f},
        {"PulseMiddle",
         [&] {
             FreeRig<PulseOscMiddle> r(dt, 0.0f);
             return run(r);
         },
         0.5f, -0.5f},
    };
    for (const Case& c : cases) {
        const std::vector<float> out = c.run();
        EXPECT_NEAR(maxOf(out), c.peak, 1e-4f) << c.name;
        EXPECT_NEAR(minOf(out), c.trough, 1e-4f) << c.name;
        // The low saw needs this wide a margin: its phases average 255/512, which leaves a mean of
        // dt / 2, about 0.00195.
        EXPECT_NEAR(meanOf(out), 0.0, 3e-3) << c.name;
    }
}

TEST(OscillatorShapes, SinesFollowTheExactSineAndAdvanceOncePerBlock) {
    // The block covers 0.787 cycles from 0.37 and so crosses the wrap, which tests that the sine
    // runs on smoothly there.
    const float dt = 0.0123f, start = 0.37f;
    FreeRig<SinOscLow> low(dt, start);
    FreeRig<SinOscMiddle> middle(dt, start);
    const std::vector<float> a = render(low.osc, 1);
    const std::vector<float> b = render(middle.osc, 1);
    for (int n = 0; n < kFrames; ++n) {
        // Computed in double, so that the differences measured below come from the oscillators and
        // not from the reference. The low sine is allowed a far larger error than the middle one.
        const double exact =
            0.5 * std::sin(2.0 * std::numbers::pi * (start + n * static_cast<double>(dt)));
        EXPECT_NEAR(a[n], exact, 2e-4) << n;
        EXPECT_NEAR(b[n], exact, tolerance::kFloatRounding) << n;
    }
    // 0.37 + 64 * 0.0123 = 1.1572, which wraps to 0.1572. The comparison is exact, so the stored
    // phase must move by one multiplication per block; adding dt 64 times could round differently.
    const float expectedPhase = (start + 64.0f * dt) - std::trunc(start + 64.0f * dt);
    EXPECT_EQ(low.osc.phaseRef(), expectedPhase);
    EXPECT_EQ(middle.osc.phaseRef(), expectedPhase);
}

TEST(OscillatorShapes, ZeroStepHoldsTheValue) {
    // Equal minimum and maximum mean that all samples are the same float, with no tolerance.
    auto constant = [](const std::vector<float>& v) { return minOf(v) == maxOf(v); };
    FreeRig<SinOscLow> sine(0.0f, 0.1f);
    FreeRig<SawOscLow> saw(0.0f, 0.3f);
    FreeRig<TriOscLow> tri(0.0f, 0.3f);
    FreeRig<PulseOscLow> pulse(0.0f, 0.3f);
    EXPECT_TRUE(constant(render(sine.osc, 1)));
    EXPECT_TRUE(constant(render(saw.osc, 1)));
    EXPECT_TRUE(constant(render(tri.osc, 1)));
    EXPECT_TRUE(constant(render(pulse.osc, 1)));
}

TEST(OscillatorShapes, ExtremeStepsStayFiniteAndInRange) {
    // Every render divides by the phase step; the pitch floor is the only
    // guard, so the lowest and the highest step must both render cleanly.
    for (float dt : {kLowestStep, 0.499f}) {
        // The index printed on failure follows the order of the pushes: 0 to 3 are the
        // free-running saw, triangle, pulse and sine, 4 to 7 the sync saw, triangle, sine and
        // pulse, 8 and 9 the FM saw and pulse. A new render belongs at the end to keep this
        // numbering.
        std::vector<std::vector<float>> outputs;
        {
            FreeRig<SawOscMiddle> r(dt, 0.0f);
            outputs.push_back(render(r.osc, 8));
        }
        {
            FreeRig<TriOscMiddle> r(dt, 0.0f);
            outputs.push_back(render(r.osc, 8));
        }
        {
            FreeRig<PulseOscMiddle> r(dt, 0.0f);
            outputs.push_back(render(r.osc, 8));
        }
        {
            FreeRig<SinOscMiddle> r(dt, 0.0f);
            outputs.push_back(render(r.osc, 8));
        }
        {
            // At dt = 0.499 the master moves 0.349 per sample, so from 0.9 it wraps on the first
            // step and restarts the oscillator at once.
            SyncRig<SawOscMiddleSync> r(dt, dt * 0.7f, 0.0f, 0.9f);
            outputs.push_back(render(r.osc, 8));
        }
        {
            SyncRig<TriOscMiddleSync> r(dt, dt * 0.7f, 0.0f, 0.9f);
            outputs.push_back(render(r.osc, 8));
        }
        {
            SyncRig<SinOscMiddleSync> r(dt, dt * 0.7f, 0.0f, 0.9f);
            outputs.push_back(render(r.osc, 8));
        }
        {
            SyncRig<PulseOscMiddleSync> r(dt, dt * 0.7f, 0.0f, 0.9f);
            outputs.push_back(render(r.osc, 8));
        }
        {
            FmRig<SawOscMiddleFm> r(dt, 0.0f);
            // With depth 2 this shifts the read phase by a constant 0.6 cycles, which puts the
            // start of the block in another part of the waveform than phase 0.
            r.modulator.fill(0.3f);
            r.depth.setValue(2.0f);
            outputs.push_back(render(r.osc, 8));
        }
        {
            FmRig<PulseOscMiddleFm> r(dt, 0.0f);
            r.modulator.fill(0.3f);
            r.depth.setValue(2.0f);
            outputs.push_back(render(r.osc, 8));
        }
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            for (float x : outputs[i]) {
                ASSERT_TRUE(std::isfinite(x)) << "render " << i << " dt " << dt;
                ASSERT_LE(std::fabs(x), 1.0f) << "render " << i << " dt " << dt;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Pulse width

TEST(PulseWidth, EndsGiveSilence) {
    // At width 0 the pulse is in its low part throughout, whose level -w is 0. At width 1 it stays
    // in the high part, whose level 1 - w is 0 too.
    for (float width : {0.0f, 1.0f}) {
        FreeRig<PulseOscLow> low(0.013f, 0.0f);
        FreeRig<PulseOscMiddle> middle(0.013f, 0.0f);
        low.width.setValue(width);
        middle.width.setValue(width);
        for (float x : render(low.osc, 4)) ASSERT_NEAR(x, 0.0f, tolerance::kFloatRounding) << width;
        for (float x : render(middle.osc, 4)) ASSERT_NEAR(x, 0.0f, 1e-4f) << width;
    }
}

TEST(PulseWidth, HalfWidthIsASquareWave) {
    FreeRig<PulseOscLow> rig(1.0f / 64.0f, 0.0f);
    const std::vector<float> out = render(rig.osc, 1);
    // The phase is exactly n / 64, so the edge falls on sample 32. Phase 0.5 already counts as
    // low: sample 31, at 0.484, is the last high one.
    for (int n = 0; n < kFrames; ++n) EXPECT_EQ(out[n], n < 32 ? 0.5f : -0.5f) << n;
}

TEST(PulseWidth, ChangeRampsAcrossTheBlockAndTheNextBlockStartsThere) {
    // A held phase of 0.4: the output is -w while w <= 0.4 and 1 - w above.
    FreeRig<PulseOscLow> rig(0.0f, 0.4f);
    rig.width.setValue(0.2f);
    // Rendered only to leave 0.2 as the previous width; the samples are dropped.
    render(rig.osc, 1, 1);
    rig.width.setValue(0.6f);
    const std::vector<float> ramp = render(rig.osc, 1, 2);
    for (int n = 0; n < kFrames; ++n) {
        // The ramp moves before each sample: w is 0.20625 at n = 0 and the full 0.6 at n = 63. It
        // crosses the held phase at n = 31, the one sample left out of the comparison.
        const float w = 0.2f + 0.4f * static_cast<float>(n + 1) / 64.0f;
        if (std::fabs(w - 0.4f) > 1e-4f) {  // at the edge itself rounding decides
            EXPECT_NEAR(ramp[n], w < 0.4f ? -w : 1.0f - w, tolerance::kAccumulatedRounding) << n;
        }
    }
    EXPECT_NEAR(ramp.back(), 0.4f,
                tolerance::kFloatRounding);  // the last sample uses the new width
    for (float x : render(rig.osc, 1, 3))
        EXPECT_NEAR(x, 0.4f, tolerance::kFloatRounding);  // and the next block starts from it
}

TEST(PulseWidth, RampForgottenAfterAMissedBlock) {
    // Width 0.2 at tick 1, then 0.6 at tick 3 (tick 2 was skipped): no ramp.
    auto check = [](auto& rig) {
        rig.width.setValue(0.2f);
        rig.osc.update(1);
        rig.width.setValue(0.6f);
        rig.osc.update(3);
        // All samples must sit at 1 - 0.6 = 0.4 from the first on. A ramp from the old width would
        // start near -0.206.
        for (float x : block(rig.osc)) EXPECT_NEAR(x, 0.4f, tolerance::kAccumulatedRounding);
    };
    FreeRig<PulseOscLow> low(0.0f, 0.4f);
    // The middle render divides by the step, so it gets a tiny one in place of 0. Two blocks move
    // the phase only from 0.4 to about 0.413, still inside the high part that ends at 0.6.
    FreeRig<PulseOscMiddle> middle(1e-4f, 0.4f);
    check(low);
    check(middle);
    FmRig<PulseOscLowFm> fm(0.0f, 0.4f);
    check(fm);
}

// ---------------------------------------------------------------------------
// Common rules of the family

TEST(OscillatorFamily, VoicesStartOutOfPhase) {
    SynthContext context;
    SawOscLowHolder holder(&context);
    std::vector<float> firsts;
    FixedValueModule step(&context, 0.01f);
    for (int v = 0; v < 4; ++v) {
        auto* osc = static_cast<SawOscLow*>(holder.ownedModule(v));
        osc->setInput0(&step);
        osc->update(1);
        // All voices share one step and the low saw is 0.5 - phase, so different first samples
        // mean different start phases.
        firsts.push_back(osc->samples()[0]);
    }
    std::sort(firsts.begin(), firsts.end());
    // Sorting has put equal values side by side, so finding no equal neighbours proves that all
    // four differ.
    EXPECT_EQ(std::adjacent_find(firsts.begin(), firsts.end()), firsts.end());
}

TEST(OscillatorFamily, SameTickTwiceRendersOnce) {
    FreeRig<SawOscMiddle> rig(0.01f, 0.2f);
    rig.osc.update(7);
    const std::vector<float> first = block(rig.osc);
    // Stored as a plain float, not as a reference, so that it keeps the phase after the first
    // pass. A second advance would move it by 64 * 0.01 = 0.64 cycles.
    const float phase = rig.osc.phaseRef();
    rig.osc.update(7);
    EXPECT_EQ(block(rig.osc), first);
    EXPECT_EQ(rig.osc.phaseRef(), phase);
}

TEST(OscillatorFamily, FmRendersTheModulatorFirst) {
    // The modulator writes a value that depends on the tick it renders; the
    // FM output of the same tick must already see it.
    FmRig<SawOscLowFm> rig(0.0f, 0.5f);
    rig.depth.setValue(1.0f);
    // The filled value encodes the tick, 0.1 for tick 10, so a block left over from another tick
    // would show up in the output.
    rig.modulator.refill = [](float* out, std::uint32_t tick) {
        std::fill(out, out + kFrames, 0.01f * static_cast<float>(tick));
    };
    rig.osc.update(10);
    EXPECT_EQ(rig.modulator.lastTick, 10u);
    // Depth 1 from the start (no previous depth): x = 0.1 + 0.5.
    EXPECT_NEAR(block(rig.osc)[5], 0.5f - 0.6f, tolerance::kFloatRounding);
}

TEST(OscillatorFamily, SyncClassesDrawTheirTwoPhasesInTheirOwnOrder) {
    // The single-shape sync classes draw their own phase first, the sync
    // pulse draws the master's phase first.
    SynthContext context;
    auto nextTwoDraws = [] {
        // Steps through the generator on local copies and leaves randomSeed itself unchanged, so
        // the next constructor draws exactly these two values. Nothing else may draw between this
        // call and the construction.
        const std::uint32_t first = randomStep(randomSeed.load());
        return std::pair{randomUnitFromSeed(first), randomUnitFromSeed(randomStep(first))};
    };
    {
        const auto [firstDraw, secondDraw] = nextTwoDraws();
        // With two equal draws the checks below would pass in either order and prove nothing.
        ASSERT_NE(firstDraw, secondDraw);
        Probe<SawOscMiddleSync> osc(&context);
        EXPECT_EQ(osc.phaseRef(), firstDraw);
        EXPECT_EQ(osc.masterRef(), secondDraw);
    }
    {
        // Looked up again because the oscillator above has used up its draws and moved the seed.
        const auto [firstDraw, secondDraw] = nextTwoDraws();
        ASSERT_NE(firstDraw, secondDraw);
        Probe<PulseOscLowSync> osc(&context);
        EXPECT_EQ(osc.masterRef(), firstDraw);
        EXPECT_EQ(osc.phaseRef(), secondDraw);
    }
}

TEST(OscillatorFamily, ResetForgetsRampsAndKeepsPhases) {
    SyncRig<PulseOscMiddleSync> rig(0.01f, 0.003f, 0.0f, 0.5f);
    // Over 640 samples the master goes from 0.5 to 2.42 and wraps twice, so the transition state
    // has been through real restarts before it is reset.
    render(rig.osc, 10);
    const float phase = rig.osc.phaseRef();
    rig.osc.reset(0);
    // The flag goes back to 1, not to 0 like the sync value. The sample block is cleared as well,
    // while the phase runs on from where it was.
    EXPECT_EQ(rig.osc.naturalRef(), 1);
    EXPECT_EQ(rig.osc.syncValueRef(), 0.0f);
    EXPECT_EQ(rig.osc.phaseRef(), phase);
    for (float x : block(rig.osc)) EXPECT_EQ(x, 0.0f);
}

// ---------------------------------------------------------------------------
// Hard sync

namespace {

// Renders a sync oscillator whose master wraps exactly every 128 samples.
template <class Osc>
std::vector<float> renderWithExactMaster(float dt, int blocks) {
    // 1/128 is exact in binary, so the master phase adds up without error and returns to exactly 0
    // every two blocks. An inexact step would make the restart phase drift and break the
    // sample-for-sample comparison.
    SyncRig<Osc> rig(dt, 1.0f / 128.0f, 0.0f, 0.0f);
    rig.width.setValue(0.3f);
    return render(rig.osc, blocks);
}

}  // namespace

TEST(HardSync, EveryClassRestartsAtTheMastersRate) {
    // A master period of 128 samples and an own step that is no divisor of
    // it: after the first restart the output repeats every 128 samples.
    const float dt = 0.0213f;
    const std::vector<std::pair<const char*, std::vector<float>>> outputs = {
        {"SinLowSync", renderWithExactMaster<SinOscLowSync>(dt, 8)},
        {"TriLowSync", renderWithExactMaster<TriOscLowSync>(dt, 8)},
        {"SawLowSync", renderWithExactMaster<SawOscLowSync>(dt, 8)},
        {"PulseLowSync", renderWithExactMaster<PulseOscLowSync>(dt, 8)},
        {"SinMiddleSync", renderWithExactMaster<SinOscMiddleSync>(dt, 8)},
        {"TriMiddleSync", renderWithExactMaster<TriOscMiddleSync>(dt, 8)},
        {"SawMiddleSync", renderWithExactMaster<SawOscMiddleSync>(dt, 8)},
        {"PulseMiddleSync", renderWithExactMaster<PulseOscMiddleSync>(dt, 8)},
    };
    for (const auto& [name, out] : outputs) {
        // The first 128 samples are left out because they start from the placed phases and not
        // from a restart by the master.
        for (std::size_t n = 128; n + 128 < out.size(); ++n)
            ASSERT_EQ(out[n + 128], out[n]) << name << " sample " << n;
        // And it is not periodic at the own rate.
        const std::size_t ownPeriod = static_cast<std::size_t>(1.0f / dt + 0.5f);
        float difference = 0.0f;
        for (std::size_t n = 128; n + ownPeriod < out.size(); ++n)
            difference = std::max(difference, std::fabs(out[n + ownPeriod] - out[n]));
        EXPECT_GT(difference, 0.05f) << name;
    }
}

TEST(HardSync, EqualStepsAndPhasesMatchTheFreeRunningSaw) {
    const float dt = 0.0173f;
    // With equal steps and phases each restart falls on a natural wrap and sets the phase that the
    // wrap would have given anyway. The exact comparison covers 8.9 cycles.
    SyncRig<SawOscLowSync> sync(dt, dt, 0.25f, 0.25f);
    FreeRig<SawOscLow> free(dt, 0.25f);
    EXPECT_EQ(render(sync.osc, 8), render(free.osc, 8));
}

TEST(HardSync, MasterTwiceAsFastPlaysOnlyTheFirstHalfCycle) {
    const float dt = 0.01f;
    SyncRig<SawOscLowSync> rig(dt, 2.0f * dt, 0.0f, 0.0f);
    for (int b = 0; b < 16; ++b) {
        rig.osc.update(static_cast<std::uint32_t>(b + 1));
        // The master wraps every 50 samples, when the own phase is near 0.5. It can overshoot by
        // less than one step, so the saw 0.5 - phase stays above -dt.
        ASSERT_LT(rig.osc.phaseRef(), 0.5f + dt);
        ASSERT_GT(minOf(block(rig.osc)), -dt - 1e-5f);
    }
}

TEST(HardSync, SlowerMasterLetsTheOscillatorCompleteNaturalCycles) {
    // Own period 50 samples, master period 128: two natural wraps (near
    // samples 50 and 100), then a restart at 128 from phase 0.56, every
    // master cycle.
    SyncRig<SawOscLowSync> rig(1.0f / 50.0f, 1.0f / 128.0f, 0.0f, 0.0f);
    const std::vector<float> out = render(rig.osc, 5);
    std::vector<std::size_t> jumps;
    for (std::size_t n = 1; n <= 256; ++n)
        if (out[n] - out[n - 1] > 0.3f) jumps.push_back(n);
    ASSERT_EQ(jumps.size(), 6u);
    // Only the master's jumps are pinned to a sample, since 1/128 is exact. 1/50 is not, so
    // rounding may move a natural wrap by one sample.
    EXPECT_EQ(jumps[2], 128u);
    EXPECT_EQ(jumps[5], 256u);
}

TEST(HardSync, MiddleQualityReplacesTheJumpByATwoSampleTransition) {
    // The master wraps at the end of sample 127, when the own phase reaches
    // 0.7 (saw value about -0.19). Low quality jumps to +0.5; middle quality
    // starts from the saw's value at the sync instant and reaches the shape
    // at 2 dt (0.5 - dt) two samples later.
    const float dt = 0.7f / 128.0f;
    // The own phase starts at 0 and gains exactly 0.7 in one master period, which ties the restart
    // to a known point of the saw.
    const std::vector<float> low = renderWithExactMaster<SawOscLowSync>(dt, 3);
    const std::vector<float> middle = renderWithExactMaster<SawOscMiddleSync>(dt, 3);
    const std::size_t before = 127, after = 128;
    EXPECT_NEAR(low[before], 0.5f - 0.7f, 0.01f);
    EXPECT_NEAR(low[after], 0.5f, tolerance::kFloatRounding);
    // The middle saw runs one step behind the low one, so at phase 0.7 its value is 0.5 - (0.7 -
    // dt), about -0.195.
    EXPECT_NEAR(middle[after], dt + 0.5f - 0.7f, 1e-4f);
    EXPECT_GT(middle[after + 1], middle[after] + 0.1f);
    EXPECT_LT(middle[after + 1], 0.5f - dt - 0.1f);
    EXPECT_NEAR(middle[after + 2], 0.5f - dt, 1e-4f);
    EXPECT_GT(low[after] - low[before], 0.65f);
    // The low jump of about 0.69 is split over two samples, about 0.34 each if shared evenly, so
    // no single step may reach 0.4.
    EXPECT_LT(largestStep(std::vector<float>(middle.begin() + 120, middle.begin() + 140)), 0.4f);
}

TEST(HardSync, PulseWidthRampEndsDifferBetweenLowAndMiddleQuality) {
    // The master never wraps in this block. Width 0.2 then 0.6: the low sync
    // pulse ramps before each sample (its last sample uses 0.6), the middle
    // one after each sample (its last sample uses 0.2 + 63/64 of the change).
    // At a phase near 0.4 a pulse is -w while w <= 0.4 and 1 - w above.
    SyncRig<PulseOscLowSync> low(0.0f, 1e-6f, 0.4f, 0.0f);
    SyncRig<PulseOscMiddleSync> middle(1e-4f, 1e-6f, 0.4f, 0.0f);
    for (auto* width : {&low.width, &middle.width}) width->setValue(0.2f);
    low.osc.update(1);
    middle.osc.update(1);
    for (auto* width : {&low.width, &middle.width}) width->setValue(0.6f);
    low.osc.update(2);
    middle.osc.update(2);
    // The change is 0.00625 per sample. The low pulse therefore starts at -0.20625 and ends at
    // 0.4, the middle one starts at -0.2 and ends at 0.40625.
    const float step = (0.6f - 0.2f) / 64.0f;
    EXPECT_NEAR(block(low.osc)[0], -(0.2f + step), tolerance::kFloatRounding);
    EXPECT_NEAR(block(low.osc).back(), 1.0f - 0.6f, tolerance::kFloatRounding);
    EXPECT_NEAR(block(middle.osc)[0], -0.2f, tolerance::kAccumulatedRounding);
    EXPECT_NEAR(block(middle.osc).back(), 1.0f - (0.2f + 63.0f * step),
                tolerance::kAccumulatedRounding);
}

TEST(HardSync, MiddlePulseRestartUsesTheWidthOfTheRestartSample) {
    // Width ramps 0.2 -> 0.8 within the block; the master wraps at the end
    // of sample 40. The transition starts from the free-running pulse value
    // at the sync instant with that sample's width: the middle sync pulse
    // ramps its width after each sample, so sample n uses w0 + n dw.
    const float dt = 0.01f;
    // 0.359375, exact in binary: 41 steps of 1/64, taken by samples 0 to 40, bring the master to
    // exactly 1.
    const float masterStart = 1.0f - 41.0f / 64.0f;
    SyncRig<PulseOscMiddleSync> rig(dt, 1.0f / 64.0f, 0.9f, masterStart);
    rig.width.setValue(0.2f);
    rig.osc.update(1);  // leaves previousWidth at 0.2
    // The first block moved the phases, so they are placed again, while the remembered width of
    // 0.2 stays.
    rig.osc.phaseRef() = 0.9f;
    rig.osc.masterRef() = masterStart;
    rig.width.setValue(0.8f);
    rig.osc.update(2);
    // The own phase at the instant is about 0.31, in the pulse's high part,
    // where the pulse is 1 - w.
    const float w = 0.2f + 40.0f * ((0.8f - 0.2f) / 64.0f);
    // w is 0.2 + 40 * 0.009375 = 0.575, so 0.425 is expected. Using the block's final width of 0.8
    // would give 0.2 instead. The master does not wrap again in this block, so the value is still
    // there to read.
    EXPECT_NEAR(rig.osc.syncValueRef(), 1.0f - w, 1e-4f);
}

// ---------------------------------------------------------------------------
// FM

namespace {

// Renders an FM class and its free-running counterpart from the same phase
// with the given depths in two blocks; a busy modulator.
template <class Fm, class Free>
void expectPlainRender(float depth1, float depth2, bool plain, const char* name) {
    const float dt = 0.0171f, phase = 0.3f;
    FmRig<Fm> fm(dt, phase);
    FreeRig<Free> free(dt, phase);
    fm.width.setValue(0.35f);
    free.width.setValue(0.35f);
    fm.modulator.refill = [](float* out, std::uint32_t tick) {
        // The tick shifts the sine by whole blocks, so the modulator runs on without a break from
        // one block to the next.
        for (int n = 0; n < kFrames; ++n)
            out[n] = 0.5f * std::sin(0.3f * static_cast<float>(n + 64 * static_cast<int>(tick)));
    };
    fm.depth.setValue(depth1);
    const std::vector<float> a1 = render(fm.osc, 1, 1);
    const std::vector<float> b1 = render(free.osc, 1, 1);
    fm.depth.setValue(depth2);
    const std::vector<float> a2 = render(fm.osc, 1, 2);
    const std::vector<float> b2 = render(free.osc, 1, 2);
    if (plain) {
        EXPECT_EQ(a1, b1) << name << " " << depth1;
        EXPECT_EQ(a2, b2) << name << " " << depth2;
        EXPECT_EQ(fm.osc.phaseRef(), free.osc.phaseRef()) << name;
    } else {
        // Only the second block must differ. For depths 0.001 and 0.0011 the first one is still
        // plain.
        EXPECT_NE(a2, b2) << name << " " << depth1 << " " << depth2;
    }
}

template <class Fm, class Free>
void expectThresholds(const char* name) {
    expectPlainRender<Fm, Free>(0.0f, 0.0f, true, name);
    // The limit is inclusive: a depth of exactly 0.001 still gives the plain waveform.
    expectPlainRender<Fm, Free>(0.0005f, 0.001f, true, name);
    expectPlainRender<Fm, Free>(0.001f, 0.001f, true, name);
    expectPlainRender<Fm, Free>(0.001f, 0.0011f, false, name);
    // The second block has depth 0 but ramps down from 0.0011, so it is not plain. Both the
    // previous and the current depth have to be at or below the limit.
    expectPlainRender<Fm, Free>(0.0011f, 0.0f, false, name);
}

}  // namespace

TEST(Fm, DepthAtOrBelowThresholdRendersThePlainWaveformSampleForSample) {
    expectThresholds<SinOscLowFm, SinOscLow>("SinLowFm");
    expectThresholds<TriOscLowFm, TriOscLow>("TriLowFm");
    expectThresholds<SawOscLowFm, SawOscLow>("SawLowFm");
    expectThresholds<PulseOscLowFm, PulseOscLow>("PulseLowFm");
    expectThresholds<SinOscMiddleFm, SinOscMiddle>("SinMiddleFm");
    expectThresholds<TriOscMiddleFm, TriOscMiddle>("TriMiddleFm");
    expectThresholds<SawOscMiddleFm, SawOscMiddle>("SawMiddleFm");
    expectThresholds<PulseOscMiddleFm, PulseOscMiddle>("PulseMiddleFm");
}

TEST(Fm, DepthRampStartsOneStepIn) {
    // Depth 0 then 4: the first sample is offset by 4/64 x m[0].
    FmRig<SawOscLowFm> rig(0.01f, 0.2f);
    rig.modulator.fill(0.4f);
    render(rig.osc, 1, 1);
    const float phase = rig.osc.phaseRef();
    rig.depth.setValue(4.0f);
    const std::vector<float> out = render(rig.osc, 1, 2);
    // The phase is about 0.84 after the first block, so the sample is 0.5 - (0.84 + 0.025), about
    // -0.365. No wrap is involved yet.
    EXPECT_FLOAT_EQ(out[0], 0.5f - (phase + 4.0f / 64.0f * 0.4f));
    EXPECT_NEAR(out[63], lowSaw(wrapModulatedPhase(4.0f * 0.4f + phase + 63.0f * 0.01f)),
                tolerance::kAccumulatedRounding);
}

TEST(Fm, LargeNegativeOffsetsWrapLikeRepeatedAdditions) {
    FmRig<SawOscLowFm> rig(0.0f, 0.3f);
    rig.modulator.fill(-0.5f);
    rig.depth.setValue(101.0f);
    const std::vector<float> out = render(rig.osc, 1);
    // About -50.2, which 51 additions bring to 0.8. Adding 1 to a float that shrinks towards 0
    // loses no bits, so the exact comparison with the wrapped phase is fair.
    float x = 101.0f * -0.5f + 0.3f;
    while (x < 0.0f) x += 1.0f;
    EXPECT_EQ(out[10], 0.5f - x);
    // Adding 1 to so small a negative number rounds to 1.0f, which lies outside the phase range
    // [0, 1), so the result has to be 0. The next two lines ask for 0 as well: 1e30f is a whole
    // number without a fraction, and NaN must not reach the waveform.
    EXPECT_EQ(wrapModulatedPhase(-1e-10f), 0.0f);
    EXPECT_EQ(wrapModulatedPhase(1e30f), 0.0f);
    EXPECT_EQ(wrapModulatedPhase(std::nanf("")), 0.0f);
    EXPECT_EQ(wrapModulatedPhase(2.25f), 0.25f);
}

TEST(Fm, CarrierPhaseAdvancesByItsStepOnly) {
    FmRig<TriOscMiddleFm> fm(0.0131f, 0.1f);
    FreeRig<TriOscMiddle> free(0.0131f, 0.1f);
    fm.modulator.fill(0.45f);
    fm.depth.setValue(3.0f);
    render(fm.osc, 5);
    render(free.osc, 5);
    // The modulator shifts the read phase by 3 * 0.45 = 1.35 cycles, but none of it may enter the
    // stored phase. Any leak would add up over the five blocks and break the exact match.
    EXPECT_EQ(fm.osc.phaseRef(), free.osc.phaseRef());
}

// ---------------------------------------------------------------------------
// Aliasing

namespace {

template <class Osc>
Spectrum::AliasReport sawAliases(float hz) {
    // At 5 kHz the step is about 0.113, or 8.8 samples per cycle, so harmonics from the fifth on
    // lie above half the sample rate. The 256 blocks give the spectrum 16384 samples.
    FreeRig<Osc> rig(hz / 44100.0f, 0.0f);
    return Spectrum(render(rig.osc, 256), 44100.0).aliases(hz, 40.0);
}

}  // namespace

TEST(Aliasing, MiddleSawKeepsAliasesTenDecibelsBelowLowAtFiveKilohertz) {
    const Spectrum::AliasReport low = sawAliases<SawOscLow>(5000.0f);
    const Spectrum::AliasReport middle = sawAliases<SawOscMiddle>(5000.0f);
    // Printed on success too, so the measured levels can be compared between runs.
    std::printf(
        "[ measure  ] saw 5 kHz strongest alias: low %.1f dB at %.0f Hz, middle %.1f dB at %.0f "
        "Hz\n",
        low.strongestAliasRelativeDb, low.strongestAliasHz, middle.strongestAliasRelativeDb,
        middle.strongestAliasHz);
    // The fifth harmonic, at 25000 Hz, folds to 44100 - 25000 = 19100 Hz. Its level of 1/5 of the
    // fundamental is the -14 dB. This check makes sure that the low saw really aliases, or the
    // comparison below would mean little.
    EXPECT_LT(low.strongestAliasRelativeDb,
              -5.0);  // a naive saw: the fifth harmonic folds at -14 dB
    EXPECT_LE(middle.strongestAliasRelativeDb, low.strongestAliasRelativeDb - 10.0);
}
