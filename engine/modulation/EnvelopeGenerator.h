#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// An attack-decay-sustain-release curve between 0 and 1, once per block.
// Inputs: gate, trigger, attack time (s), decay time (s), sustain level,
// release time (s).
//
// Each segment runs a fixed number of blocks along
// start + (end - start) * (1 - e^(c k/n)) / (1 - e^c) for step k of n, with the
// curvature c of its stage. A time that changes while its segment runs keeps
// the fraction of the segment still to go; a segment shorter than two blocks
// is skipped.
class EnvelopeGenerator : public SixInputModule {
public:
    enum Stage : int {
        idle = 0,
        attack = 1,
        decaySustain = 2,
        release = 3,
    };

    // Longest segment in blocks (about 18 days at 689 blocks per second). A
    // longer time is clamped here before it is converted to a count, so it
    // stays a long segment instead of wrapping to a short one.
    static constexpr int maxSegmentBlocks = 1 << 30;

    explicit EnvelopeGenerator(SynthContext* context);

    void process() override;
    void resetState() override;

    void setAttackCurve(float curve) { attackCurve = curve; }
    void setDecayCurve(float curve) { decayCurve = curve; }
    void setReleaseCurve(float curve) { releaseCurve = curve; }
    float getAttackCurve() const { return attackCurve; }
    float getDecayCurve() const { return decayCurve; }
    float getReleaseCurve() const { return releaseCurve; }

    int getStage() const { return stage; }
    float getLevel() const { return level; }
    int getTotal() const { return total; }
    int getRemaining() const { return remaining; }

private:
    // total = remaining = max(1, trunc(controlRate * (time * scale))).
    void setLength(float time, float scale);
    // The running piece from start to end over total blocks, with the curve
    // of the current stage.
    void setUp(float start, float end);
    // A whole segment of the given time.
    void newSegment(float time, float start, float end);
    // Replaces the running segment after its time changed to segmentTime:
    // the new piece starts from level and covers the same fraction of the
    // whole segment as was still to go.
    void rescale(float end);
    // Enters stage `next` with a whole segment of the given time from level
    // to end; false (stage unchanged) when the segment would last a single
    // block, which the caller finishes at once instead.
    bool startSegment(Stage next, float time, float end);
    // Rescales the running segment towards end when its time changed.
    void followTime(float time, float end);
    // The next value of the running piece.
    float step();
    // Stage 2 from the peak: a whole decay segment from 1.0 to the sustain level.
    void startDecay(float sustain, float decayTime);
    float stageCurve() const;

    float attackCurve = 0.0f;
    float decayCurve = 0.0f;
    float releaseCurve = 0.0f;
    int stage = idle;
    float level = 0.0f;
    float segmentTime = 0.0f;
    float sustainLevel = 0.0f;
    int total = 1;
    int remaining = 0;
    // Fraction of the whole segment that the running piece covers: 1 for a
    // new segment, less after a time change. The fraction still to go is
    // pieceFraction * remaining / total; rescaling from this rather than from
    // remaining / total alone lets a segment whose time changes every block
    // still end.
    double pieceFraction = 1.0;
    double a = 0.0;
    double b = 0.0;
    double ratio = 1.0;
    double power = 1.0;
};

// One envelope per voice (count mode 0: per voice as soon as the gate or the
// trigger is). Keeps the three curves and writes them into every module it
// owns, again after every allocation.
class EnvelopeGeneratorHolder : public SixInputHolder {
public:
    explicit EnvelopeGeneratorHolder(SynthContext* context);

    void allocate() override;

    void setAttackCurve(float curve);
    void setDecayCurve(float curve);
    void setReleaseCurve(float curve);
    float getAttackCurve() const { return attackCurve; }
    float getDecayCurve() const { return decayCurve; }
    float getReleaseCurve() const { return releaseCurve; }

    EnvelopeGenerator* envelope(int voice) const {
        return static_cast<EnvelopeGenerator*>(moduleAt(voice, 0));
    }

private:
    void pushCurves();

    float attackCurve = 0.0f;
    float decayCurve = 0.0f;
    float releaseCurve = 0.0f;
};
