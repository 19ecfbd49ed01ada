#include "engine/framework/SynthContext.h"
#include "engine/framework/ValueScale.h"
#include "engine/modulation/EnvelopeGenerator.h"
#include "engine/modulation/EnvelopeSection.h"
#include "tests/support/StandInModules.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();
const float notANumber = std::numeric_limits<float>::quiet_NaN();

// Step k of n of a segment with curvature c (c' = c moved away from 0).
double curvePoint(double start, double end, double c, int k, int n) {
    if (std::fabs(c) < 0.0001) c = c < 0.0 ? -0.0001 : 0.0001;
    return start + (end - start) * (1.0 - std::exp(c * k / n)) / (1.0 - std::exp(c));
}

// One envelope generator on stand-in constants, times in seconds.
struct EnvelopeRig {
    SynthContext context;
    ConstantHolder gate{&context, 0.0f};
    ConstantHolder trigger{&context, 0.0f};
    ConstantHolder attack{&context, 0.01f};
    ConstantHolder decay{&context, 0.01f};
    ConstantHolder sustain{&context, 0.5f};
    ConstantHolder release{&context, 0.01f};
    EnvelopeGeneratorHolder holder{&context};
    std::uint32_t tick = 0;

    explicit EnvelopeRig(float attackCurve = 0.0f, float decayCurve = -4.0f,
                         float releaseCurve = -4.0f) {
        holder.setInputSources6(&gate, &trigger, &attack, &decay, &sustain, &release);
        holder.setAttackCurve(attackCurve);
        holder.setDecayCurve(decayCurve);
        holder.setReleaseCurve(releaseCurve);
    }

    EnvelopeGenerator& env() const { return *holder.envelope(0); }
    int stage() const { return env().getStage(); }
    float block() {
        env().update(++tick);
        return env().value();
    }
    // The block of a note-on: trigger and gate, then the trigger falls again.
    float noteOn() {
        gate.setValue(1.0f);
        trigger.setValue(1.0f);
        const float value = block();
        trigger.setValue(0.0f);
        return value;
    }
    std::vector<float> run(int blocks) {
        std::vector<float> values;
        for (int i = 0; i < blocks; ++i) values.push_back(block());
        return values;
    }
    // Blocks until the stage leaves `from` (the block that leaves counts).
    int blocksWhileIn(int from, int limit = 100000) {
        for (int i = 1; i <= limit; ++i) {
            block();
            if (stage() != from) return i;
        }
        return -1;
    }
};

}  // namespace

TEST(EnvelopeSegments, AttackBlockCountsFollowTheTime) {
    struct Case {
        float time;
        int blocks;
    };
    // trunc(689.0625 * t), at least 1.
    const Case cases[] = {{0.001f, 1}, {0.006f, 4}, {0.01f, 6}, {0.1f, 68},
                          {1.0f, 689}, {0.0f, 1},   {-3.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EnvelopeRig rig;
        rig.attack.setValue(c.time);
        std::vector<float> values{rig.noteOn()};
        std::vector<int> stages{rig.stage()};
        for (int i = 1; i < c.blocks; ++i) {
            values.push_back(rig.block());
            stages.push_back(rig.stage());
        }
        for (int i = 0; i + 1 < c.blocks; ++i) {
            EXPECT_EQ(stages[i], EnvelopeGenerator::attack) << "block " << i;
            EXPECT_LT(values[i], 1.0f) << "block " << i;
        }
        // The last attack block reaches 1.0 and the decay starts in it.
        EXPECT_EQ(values.back(), 1.0f);
        EXPECT_EQ(rig.stage(), EnvelopeGenerator::decaySustain);
        EXPECT_EQ(rig.env().getTotal(), 6);  // the decay of 0.01 s is set up
    }
}

TEST(EnvelopeSegments, DecayAndReleaseBlockCountsFollowTheTime) {
    struct Case {
        float time;
        int blocks;
    };
    const Case cases[] = {{0.01f, 6}, {0.1f, 68}, {0.5f, 344}, {0.002f, 1}, {0.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EnvelopeRig rig;
        rig.attack.setValue(0.0f);
        rig.decay.setValue(c.time);
        rig.release.setValue(c.time);
        ASSERT_EQ(rig.noteOn(), 1.0f);
        // The decay reaches the sustain level c.blocks blocks after the peak.
        std::vector<float> decay = rig.run(c.blocks + 3);
        for (int i = 0; i + 1 < c.blocks; ++i) EXPECT_GT(decay[i], 0.5f) << "decay block " << i;
        for (int i = c.blocks - 1; i < c.blocks + 3; ++i)
            EXPECT_EQ(decay[i], 0.5f) << "decay block " << i;

        // The release ends c.blocks blocks after the gate falls.
        rig.gate.setValue(0.0f);
        std::vector<float> release = rig.run(c.blocks + 2);
        for (int i = 0; i + 1 < c.blocks; ++i) EXPECT_GT(release[i], 0.0f) << "release block " << i;
        for (int i = c.blocks - 1; i < c.blocks + 2; ++i)
            EXPECT_EQ(release[i], 0.0f) << "release block " << i;
        EXPECT_EQ(rig.stage(), EnvelopeGenerator::idle);
    }
}

TEST(EnvelopeSegments, CurvesFollowTheirShape) {
    // Attack from 0 to 1 with each attack curve, decay from 1 to 0.25 with
    // each decay curve, release from 1 (sustain) to 0 with -4.
    const float attackCurves[] = {-4.0f, 0.0f, 3.0f};
    for (float c : attackCurves) {
        SCOPED_TRACE(c);
        EnvelopeRig rig(c);
        rig.attack.setValue(0.1f);  // 68 blocks
        std::vector<float> values{rig.noteOn()};
        for (float v : rig.run(67)) values.push_back(v);
        for (int k = 1; k <= 67; ++k)
            EXPECT_NEAR(values[k - 1], curvePoint(0.0, 1.0, c, k, 68), 2e-6) << "step " << k;
        EXPECT_EQ(values[67], 1.0f);
    }
    const float decayCurves[] = {-2.0f, -4.0f, -6.0f};
    for (float c : decayCurves) {
        SCOPED_TRACE(c);
        EnvelopeRig rig(0.0f, c);
        rig.attack.setValue(0.0f);
        rig.decay.setValue(0.1f);
        rig.sustain.setValue(0.25f);
        rig.noteOn();
        std::vector<float> values = rig.run(68);
        for (int k = 1; k <= 67; ++k)
            EXPECT_NEAR(values[k - 1], curvePoint(1.0, 0.25, c, k, 68), 2e-6) << "step " << k;
        EXPECT_EQ(values[67], 0.25f);
    }
    EnvelopeRig rig;
    rig.attack.setValue(0.0f);
    rig.sustain.setValue(1.0f);
    rig.release.setValue(0.1f);
    rig.noteOn();
    rig.run(3);
    rig.gate.setValue(0.0f);
    std::vector<float> values = rig.run(68);
    for (int k = 1; k <= 67; ++k)
        EXPECT_NEAR(values[k - 1], curvePoint(1.0, 0.0, -4.0, k, 68), 2e-6) << "step " << k;
    EXPECT_EQ(values[67], 0.0f);
}

TEST(EnvelopeSegments, ShortFastAttackGivesTheKnownValues) {
    // 0.006 s = 4 blocks with curve -4, from 0.
    EnvelopeRig rig(-4.0f);
    rig.attack.setValue(0.006f);
    std::vector<float> values{rig.noteOn()};
    for (float v : rig.run(3)) values.push_back(v);
    EXPECT_NEAR(values[0], 0.644, 5e-4);
    EXPECT_NEAR(values[1], 0.881, 5e-4);
    EXPECT_NEAR(values[2], 0.968, 5e-4);
    EXPECT_EQ(values[3], 1.0f);
    EXPECT_EQ(rig.stage(), EnvelopeGenerator::decaySustain);

    // A linear attack rises in a straight line: step k of n is k/n.
    EnvelopeRig linear;
    linear.attack.setValue(0.01f);
    std::vector<float> steps{linear.noteOn()};
    for (float v : linear.run(5)) steps.push_back(v);
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(steps[k - 1], k / 6.0, 3e-5);
}

TEST(EnvelopeTimeChanges, ATimeChangeKeepsTheFractionStillToGo) {
    struct Case {
        float newTime;
        int blocksAfterChange;
    };
    // Attack of 0.1 s (68 blocks); the time changes after 34 blocks, with
    // half the segment to go: trunc(689.0625 * newTime * 0.5) more blocks.
    const Case cases[] = {{0.2f, 68}, {0.05f, 17}, {0.0f, 1}, {2.0f, 689}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newTime);
        EnvelopeRig rig;
        rig.attack.setValue(0.1f);
        rig.noteOn();
        rig.run(33);
        const float before = rig.env().getLevel();
        EXPECT_NEAR(before, 34.0f / 68.0f, 3e-5);
        rig.attack.setValue(c.newTime);
        const float first = rig.block();
        // The new piece starts from the current level: no jump.
        EXPECT_NEAR(first, before + (1.0f - before) / c.blocksAfterChange, 3e-5);
        const int rest =
            c.blocksAfterChange == 1 ? 0 : rig.blocksWhileIn(EnvelopeGenerator::attack);
        EXPECT_EQ(1 + rest, c.blocksAfterChange);
        EXPECT_EQ(rig.env().getLevel(), 1.0f);
    }
}

TEST(EnvelopeTimeChanges, ASecondChangeKeepsTheFractionOfTheWholeSegment) {
    // 0.1 s attack: half done after 34 blocks, then 0.2 s (68 blocks for the
    // half still to go); 34 blocks later a quarter of the segment is left, and
    // back at 0.1 s that quarter takes trunc(68.9 * 0.25) = 17 blocks.
    EnvelopeRig rig;
    rig.attack.setValue(0.1f);
    rig.noteOn();
    rig.run(33);
    rig.attack.setValue(0.2f);
    rig.run(34);
    EXPECT_EQ(rig.env().getRemaining(), 34);
    rig.attack.setValue(0.1f);
    EXPECT_EQ(rig.blocksWhileIn(EnvelopeGenerator::attack), 17);
}

TEST(EnvelopeTimeChanges, ASegmentWhoseTimeChangesEveryBlockStillEnds) {
    // A time modulated in every block (an LFO on the route) keeps the
    // fraction still to go, so each segment ends after about the harmonic
    // mean of its times: each block covers 1 / (control rate x time) of it
    // (a control rate of 44100 / 64 Hz).
    // The whole counts lose a little more (at most about half a block per
    // halving of the count still to go).
    struct Case {
        const char* name;
        float nominal;
        float depth;
        int blocks;
    };
    const Case cases[] = {
        {"small wobble", 1.0f, 0.002f, 689},  // 1 s +- 2 ms
        {"large wobble", 0.5f, 0.2f, 315},    // 344 * sqrt(1 - 0.4^2)
        {"short", 0.02f, 0.005f, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int nominalBlocks = c.blocks;
        const int slack = 6;
        int k = 0;
        auto wobble = [&]() {
            return c.nominal + c.depth * std::sin(0.37f * static_cast<float>(++k));
        };

        EnvelopeRig rig;
        rig.sustain.setValue(0.5f);
        rig.attack.setValue(wobble());
        rig.noteOn();
        int attackBlocks = 1;
        while (rig.stage() == EnvelopeGenerator::attack && attackBlocks < 10 * nominalBlocks) {
            rig.attack.setValue(wobble());
            rig.block();
            ++attackBlocks;
        }
        EXPECT_NEAR(attackBlocks, nominalBlocks, slack);

        int decayBlocks = 0;
        while (rig.env().getLevel() != 0.5f && decayBlocks < 10 * nominalBlocks) {
            rig.decay.setValue(wobble());
            rig.block();
            ++decayBlocks;
        }
        EXPECT_NEAR(decayBlocks, nominalBlocks, slack);

        rig.gate.setValue(0.0f);
        int releaseBlocks = 0;
        while (rig.stage() != EnvelopeGenerator::idle && releaseBlocks < 10 * nominalBlocks) {
            rig.release.setValue(wobble());
            rig.block();
            ++releaseBlocks;
        }
        EXPECT_NEAR(releaseBlocks, nominalBlocks, slack);
    }
}

TEST(EnvelopeTimeChanges, AGrowingTimeStretchesTheSegmentAndItStillEnds) {
    // The release time rises by 1 ms every block from 0.1 s: the fraction
    // left shrinks each block while the count to go follows the time.
    EnvelopeRig rig;
    rig.attack.setValue(0.0f);
    rig.noteOn();
    rig.gate.setValue(0.0f);
    float time = 0.1f;
    int blocks = 0;
    while (rig.stage() != EnvelopeGenerator::idle && blocks < 100000) {
        rig.release.setValue(time);
        time += 0.001f;
        rig.block();
        ++blocks;
    }
    // Sum over the blocks of 1 / (control rate x time) reaches 1 after about
    // 99 blocks.
    EXPECT_NEAR(blocks, 99, 4);
}

TEST(EnvelopeTimeChanges, VeryLongTimesStayLongSegments) {
    const float times[] = {1e9f, 1e30f, 3.4e38f, infinity};
    for (float time : times) {
        SCOPED_TRACE(time);
        EnvelopeRig rig;
        rig.attack.setValue(time);
        const float first = rig.noteOn();
        EXPECT_EQ(rig.stage(), EnvelopeGenerator::attack);
        EXPECT_EQ(rig.env().getTotal(), EnvelopeGenerator::maxSegmentBlocks);
        EXPECT_GT(first, 0.0f);
        EXPECT_LT(first, 1e-6f);

        // A huge time reached mid-segment (a route jumping up) keeps it long too.
        EnvelopeRig modulated;
        modulated.attack.setValue(0.1f);
        modulated.noteOn();
        modulated.run(10);
        modulated.attack.setValue(time);
        modulated.block();
        EXPECT_EQ(modulated.stage(), EnvelopeGenerator::attack);
        EXPECT_GT(modulated.env().getRemaining(), 1000000);
        EXPECT_LT(modulated.env().getLevel(), 0.2f);
    }
}

namespace {

// Attack, decay and release of 0.1 s (68 blocks each) and sustain 0.4; a
// note-on, then the gate held for `heldBlocks` blocks.
void holdTenthSecondNote(EnvelopeRig& rig, int heldBlocks) {
    rig.attack.setValue(0.1f);
    rig.decay.setValue(0.1f);
    rig.release.setValue(0.1f);
    rig.sustain.setValue(0.4f);
    rig.noteOn();
    rig.run(heldBlocks);
}

}  // namespace

TEST(EnvelopeStages, RetriggerFromEveryStageStartsTheAttackFromTheLevel) {
    struct Case {
        const char* name;
        int blocksAfterNoteOn;   // gate held
        int blocksAfterRelease;  // then gate low; -1 = not released
        int stage;
    };
    const Case cases[] = {
        {"attack", 20, -1, EnvelopeGenerator::attack},
        {"decay", 90, -1, EnvelopeGenerator::decaySustain},
        {"sustain", 200, -1, EnvelopeGenerator::decaySustain},
        {"release", 200, 20, EnvelopeGenerator::release},
        {"idle", 200, 100, EnvelopeGenerator::idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvelopeRig rig;
        holdTenthSecondNote(rig, c.blocksAfterNoteOn);
        if (c.blocksAfterRelease >= 0) {
            rig.gate.setValue(0.0f);
            rig.run(c.blocksAfterRelease);
        }
        ASSERT_EQ(rig.stage(), c.stage);
        const float level = rig.env().getLevel();

        const float first = rig.noteOn();
        EXPECT_EQ(rig.stage(), EnvelopeGenerator::attack);
        EXPECT_NEAR(first, level + (1.0f - level) / 68.0f, tolerance::kAccumulatedRounding);
        // The whole attack time again, however high the level was.
        EXPECT_EQ(1 + rig.blocksWhileIn(EnvelopeGenerator::attack), 68);
        EXPECT_EQ(rig.env().getLevel(), 1.0f);
    }
}

TEST(EnvelopeStages, ReleaseFromEveryStageStartsFromTheLevel) {
    struct Case {
        const char* name;
        int blocksAfterNoteOn;
        int stage;
    };
    const Case cases[] = {
        {"attack", 20, EnvelopeGenerator::attack},
        {"decay", 90, EnvelopeGenerator::decaySustain},
        {"sustain", 200, EnvelopeGenerator::decaySustain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvelopeRig rig;
        holdTenthSecondNote(rig, c.blocksAfterNoteOn);
        ASSERT_EQ(rig.stage(), c.stage);
        const float level = rig.env().getLevel();

        rig.gate.setValue(0.0f);
        const float first = rig.block();
        EXPECT_EQ(rig.stage(), EnvelopeGenerator::release);
        EXPECT_NEAR(first, curvePoint(level, 0.0, -4.0, 1, 68), tolerance::kAccumulatedRounding);
        EXPECT_EQ(1 + rig.blocksWhileIn(EnvelopeGenerator::release), 68);
        EXPECT_EQ(rig.env().value(), 0.0f);
    }

    // Gate low while releasing or idle changes nothing; the gate rising again
    // during the release (no trigger) restarts the attack from the level.
    EnvelopeRig rig;
    rig.attack.setValue(0.1f);
    rig.release.setValue(0.1f);
    rig.noteOn();
    rig.run(100);
    rig.gate.setValue(0.0f);
    rig.run(10);
    ASSERT_EQ(rig.stage(), EnvelopeGenerator::release);
    EXPECT_EQ(rig.env().getRemaining(), 58);
    const float level = rig.env().getLevel();
    rig.gate.setValue(1.0f);
    EXPECT_NEAR(rig.block(), level + (1.0f - level) / 68.0f, tolerance::kAccumulatedRounding);
    EXPECT_EQ(rig.stage(), EnvelopeGenerator::attack);
}

TEST(EnvelopeStages, NoteOnAndNoteOffInOneBlockGiveOneAttackBlockThenTheRelease) {
    EnvelopeRig rig;
    rig.attack.setValue(0.1f);
    rig.release.setValue(0.01f);  // 6 blocks
    rig.trigger.setValue(1.0f);
    rig.gate.setValue(0.0f);  // the note-off came in the same block
    const float first = rig.block();
    rig.trigger.setValue(0.0f);
    EXPECT_NEAR(first, 1.0f / 68.0f, 2e-6);
    EXPECT_EQ(rig.stage(), EnvelopeGenerator::attack);

    std::vector<float> release = rig.run(7);
    EXPECT_NEAR(release[0], curvePoint(first, 0.0, -4.0, 1, 6), tolerance::kFloatRounding);
    for (int i = 0; i < 5; ++i) EXPECT_GT(release[i], 0.0f);
    EXPECT_EQ(release[5], 0.0f);
    EXPECT_EQ(rig.stage(), EnvelopeGenerator::idle);

    // With an attack shorter than two blocks the note peaks at 1.0 first.
    EnvelopeRig quick;
    quick.attack.setValue(0.0f);
    quick.release.setValue(0.01f);
    quick.trigger.setValue(1.0f);
    EXPECT_EQ(quick.block(), 1.0f);
    quick.trigger.setValue(0.0f);
    EXPECT_NEAR(quick.block(), curvePoint(1.0, 0.0, -4.0, 1, 6), tolerance::kFloatRounding);
    EXPECT_EQ(quick.stage(), EnvelopeGenerator::release);
}

TEST(EnvelopeStages, SustainChangesAndEdgeSettings) {
    // A sustain change while sustaining glides along a whole decay segment.
    EnvelopeRig rig;
    rig.attack.setValue(0.0f);
    rig.decay.setValue(0.01f);  // 6 blocks
    rig.sustain.setValue(0.5f);
    rig.noteOn();
    rig.run(10);
    rig.sustain.setValue(0.8f);
    std::vector<float> glide = rig.run(6);
    EXPECT_NEAR(glide[0], curvePoint(0.5, 0.8, -4.0, 1, 6), tolerance::kFloatRounding);
    EXPECT_LT(glide[4], 0.8f);
    EXPECT_EQ(glide[5], 0.8f);

    // Sustain 1.0 holds 1.0 through the decay; values outside 0..1 are clamped.
    EnvelopeRig full;
    full.attack.setValue(0.0f);
    full.sustain.setValue(1.0f);
    full.noteOn();
    for (float v : full.run(10)) EXPECT_EQ(v, 1.0f);
    full.sustain.setValue(7.0f);
    EXPECT_EQ(full.run(10).back(), 1.0f);
    full.sustain.setValue(-2.0f);
    EXPECT_EQ(full.run(10).back(), 0.0f);

    // A release time of 0 ends the note at once.
    EnvelopeRig instant;
    instant.release.setValue(0.0f);
    instant.noteOn();
    instant.run(3);
    instant.gate.setValue(0.0f);
    EXPECT_EQ(instant.block(), 0.0f);
    EXPECT_EQ(instant.stage(), EnvelopeGenerator::idle);
}

TEST(EnvelopeStages, ACurveChangeAffectsOnlyLaterSegments) {
    EnvelopeRig changed;
    EnvelopeRig kept;
    for (EnvelopeRig* rig : {&changed, &kept}) {
        rig->attack.setValue(0.0f);
        rig->decay.setValue(0.1f);
        rig->noteOn();
        rig->run(10);
    }
    changed.holder.setDecayCurve(-6.0f);
    EXPECT_EQ(changed.env().getDecayCurve(), -6.0f);
    EXPECT_EQ(changed.run(70), kept.run(70));

    // The next decay uses the new curve.
    changed.noteOn();
    const float second = changed.block();
    EXPECT_NEAR(second, curvePoint(1.0, 0.5, -6.0, 1, 68), tolerance::kFloatRounding);
}

TEST(EnvelopeInputs, NaNAndInfiniteInputsGiveDefinedOutput) {
    // NaN times count as 0 (skipped segments), NaN sustain as 0, a NaN gate
    // as low; the output stays finite and within 0..1.
    EnvelopeRig rig;
    rig.attack.setValue(notANumber);
    rig.decay.setValue(notANumber);
    rig.sustain.setValue(notANumber);
    rig.release.setValue(notANumber);
    EXPECT_EQ(rig.noteOn(), 1.0f);
    EXPECT_EQ(rig.block(), 0.0f);
    rig.gate.setValue(notANumber);
    EXPECT_EQ(rig.block(), 0.0f);
    EXPECT_EQ(rig.stage(), EnvelopeGenerator::idle);

    const float inputs[] = {notANumber, infinity, -infinity, 0.0f, 1e38f, -1e38f, 0.3f};
    for (float a : inputs) {
        for (float s : inputs) {
            EnvelopeRig any;
            any.attack.setValue(a);
            any.decay.setValue(s);
            any.sustain.setValue(s);
            any.release.setValue(a);
            any.noteOn();
            for (int i = 0; i < 5; ++i) {
                const float v = any.block();
                EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << a << " " << s << " " << v;
            }
            any.gate.setValue(0.0f);
            for (int i = 0; i < 5; ++i) {
                const float v = any.block();
                EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << a << " " << s << " " << v;
            }
        }
    }
}

TEST(EnvelopeInputs, AResetReturnsToIdle) {
    EnvelopeRig rig;
    rig.noteOn();
    rig.run(3);
    rig.env().reset(++rig.tick);
    EXPECT_EQ(rig.env().value(), 0.0f);
    EXPECT_EQ(rig.stage(), EnvelopeGenerator::idle);
    EXPECT_EQ(rig.env().getLevel(), 0.0f);
    // Gate still high, no trigger: the attack starts from 0.
    EXPECT_NEAR(rig.block(), 1.0f / 6.0f, 2e-5);
}

namespace {

// An envelope section on stand-in gate, trigger and route holders.
struct SectionRig {
    SynthContext context;
    VoiceValueHolder gate{&context};
    VoiceValueHolder trigger{&context};
    ConstantHolder attackRoute{&context, 0.0f};
    ConstantHolder decayRoute{&context, 0.0f};
    ConstantHolder sustainRoute{&context, 0.0f};
    ConstantHolder releaseRoute{&context, 0.0f};
    ExponentialScale attackRange{0.002f, 20.0f};
    ExponentialScale decayReleaseRange{0.004f, 40.0f};
    std::uint32_t tick = 0;

    SectionRig() {
        for (VoiceValueHolder* holder : {&gate, &trigger})
            for (int i = 0; i < holder->ownedModuleCount(); ++i)
                static_cast<VoiceValueModule*>(holder->ownedModule(i))->setScale(0.0f, 0.0f);
    }
    EnvelopeSection* build() {
        return new EnvelopeSection(&context, &gate, &trigger, &attackRoute, &decayRoute,
                                   &sustainRoute, &releaseRoute, &attackRange, &decayReleaseRange);
    }
    void setVoice(VoiceValueHolder& holder, int voice, float value) {
        holder.voiceModule(voice)->setScale(0.0f, value);
    }
};

float mapped(const ModuleHolder& holder, std::uint32_t tick) {
    Module* module = holder.moduleAt(0, 0);
    module->update(tick);
    return *module->outputData();
}

}  // namespace

TEST(EnvelopeSectionTest, DefaultsAndRoutesMapToSecondsAndALevel) {
    SectionRig rig;
    std::unique_ptr<EnvelopeSection> section(rig.build());
    // About 5 ms attack, 0.4 s decay, sustain 0.5, 10 ms release.
    EXPECT_NEAR(mapped(section->attackTimeHolder(), 1), 0.002f * std::pow(10000.0f, 0.1f),
                tolerance::kFloatRounding);
    EXPECT_NEAR(mapped(section->decayTimeHolder(), 1), 0.4f, tolerance::kAccumulatedRounding);
    EXPECT_EQ(mapped(section->sustainLevelHolder(), 1), 0.5f);
    EXPECT_NEAR(mapped(section->releaseTimeHolder(), 1), 0.004f * std::pow(10000.0f, 0.1f), 1e-7);

    struct Case {
        float value;
        float route;
        float attack;
        float decay;
        float sustain;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.002f, 0.004f, 0.0f},
        {1.0f, 0.0f, 20.0f, 40.0f, 1.0f},
        {0.5f, 0.25f, 0.002f * std::pow(10000.0f, 0.75f), 0.004f * std::pow(10000.0f, 0.75f),
         0.75f},
        {0.5f, 0.7f, 0.002f * std::pow(10000.0f, 1.2f), 0.004f * std::pow(10000.0f, 1.2f), 1.0f},
        {0.5f, -0.8f, 0.002f * std::pow(10000.0f, -0.3f), 0.004f * std::pow(10000.0f, -0.3f), 0.0f},
    };
    std::uint32_t tick = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        section->setAttackTime(c.value);
        section->setDecayTime(c.value);
        section->setSustainLevel(c.value);
        section->setReleaseTime(c.value);
        rig.attackRoute.setValue(c.route);
        rig.decayRoute.setValue(c.route);
        rig.sustainRoute.setValue(c.route);
        rig.releaseRoute.setValue(c.route);
        ++tick;
        EXPECT_NEAR(mapped(section->attackTimeHolder(), tick), c.attack, c.attack * 1e-5);
        EXPECT_NEAR(mapped(section->decayTimeHolder(), tick), c.decay, c.decay * 1e-5);
        EXPECT_NEAR(mapped(section->releaseTimeHolder(), tick), c.decay, c.decay * 1e-5);
        EXPECT_NEAR(mapped(section->sustainLevelHolder(), tick), c.sustain,
                    tolerance::kFloatRounding);
    }
}

TEST(EnvelopeSectionTest, CurveIndexesPushTheirConstantsIntoEveryVoice) {
    SectionRig rig;
    rig.context.setVoiceCount(4);
    std::unique_ptr<EnvelopeSection> section(rig.build());
    EnvelopeGeneratorHolder* envelopes = section->getOutput();
    ASSERT_EQ(envelopes->voiceCount(), 4);

    auto expectCurves = [&](float attackCurve, float decayCurve) {
        for (int i = 0; i < envelopes->ownedModuleCount(); ++i) {
            auto* env = static_cast<EnvelopeGenerator*>(envelopes->ownedModule(i));
            EXPECT_EQ(env->getAttackCurve(), attackCurve) << i;
            EXPECT_EQ(env->getDecayCurve(), decayCurve) << i;
            EXPECT_EQ(env->getReleaseCurve(), -4.0f) << i;
        }
    };
    EXPECT_EQ(section->getAttackCurve(), 1);
    EXPECT_EQ(section->getDecayCurve(), 1);
    expectCurves(0.0f, -4.0f);

    struct Case {
        int index;
        float attackCurve;
        float decayCurve;
    };
    const Case cases[] = {{0, -4.0f, -2.0f}, {2, 3.0f, -6.0f}, {1, 0.0f, -4.0f}};
    for (const Case& c : cases) {
        section->setAttackCurve(c.index);
        section->setDecayCurve(c.index);
        expectCurves(c.attackCurve, c.decayCurve);
    }
    // An index outside 0..2 is stored and changes nothing.
    section->setAttackCurve(3);
    section->setDecayCurve(-1);
    EXPECT_EQ(section->getAttackCurve(), 3);
    EXPECT_EQ(section->getDecayCurve(), -1);
    expectCurves(0.0f, -4.0f);

    // Envelopes of voices added later get the curves too.
    section->setAttackCurve(2);
    rig.context.setVoiceCount(8);
    ASSERT_EQ(envelopes->voiceCount(), 8);
    expectCurves(3.0f, -4.0f);
}

TEST(EnvelopeSectionTest, EachVoiceFollowsItsOwnGateAndTrigger) {
    SectionRig rig;
    rig.context.setVoiceCount(4);
    std::unique_ptr<EnvelopeSection> section(rig.build());
    section->setAttackTime(0.0f);  // 2 ms: skipped
    EnvelopeGeneratorHolder* envelopes = section->getOutput();

    rig.setVoice(rig.gate, 2, 1.0f);
    rig.setVoice(rig.trigger, 2, 1.0f);
    for (int v = 0; v < 4; ++v) envelopes->moduleAt(v, 0)->update(1);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(envelopes->envelope(v)->value(), v == 2 ? 1.0f : 0.0f) << v;
}

TEST(EnvelopeSectionTest, DestructionUnlinksTheRoutes) {
    SectionRig rig;
    {
        std::unique_ptr<EnvelopeSection> section(rig.build());
        EXPECT_EQ(rig.attackRoute.downstream().count(), 1);
        EXPECT_EQ(rig.sustainRoute.downstream().count(), 1);
        EXPECT_EQ(rig.gate.downstream().count(), 1);
    }
    for (const ModuleHolder* route :
         {&rig.attackRoute, &rig.decayRoute, &rig.sustainRoute, &rig.releaseRoute})
        EXPECT_TRUE(route->downstream().empty());
    EXPECT_TRUE(rig.gate.downstream().empty());
    EXPECT_TRUE(rig.trigger.downstream().empty());
}
