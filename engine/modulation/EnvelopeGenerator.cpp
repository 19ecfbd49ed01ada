/*
 * Each block, process() uses gate and trigger to enter or continue a stage and stores the result
 * in level, where the next attack, release or rescaled piece starts. A piece is a block count plus
 * the recurrence a * power + b, so exp() runs only when a piece is set up. setLength() must come
 * before setUp(), which divides by total, and stage must be set by then because it selects the
 * curvature. The holder keeps the curves and copies them into its generators.
 */
#include "engine/modulation/EnvelopeGenerator.h"

#include "engine/framework/FastMath.h"
#include "engine/framework/ModuleCreator.h"

#include <cmath>

EnvelopeGenerator::EnvelopeGenerator(SynthContext* context) : SixInputModule(context) {}

void EnvelopeGenerator::resetState() {
    stage = idle;
    level = 0.0f;
}

float EnvelopeGenerator::stageCurve() const {
    if (stage == attack) return attackCurve;
    if (stage == decaySustain) return decayCurve;
    return releaseCurve;
}

void EnvelopeGenerator::setLength(float time, float scale) {
    const float scaledTime = time * scale;
    const float blocks = controlRate() * scaledTime;
    int n;
    if (!(blocks >= 1.0f))  // also a NaN
        n = 1;
    else if (blocks >= static_cast<float>(maxSegmentBlocks))
        n = maxSegmentBlocks;
    else
        n = static_cast<int>(blocks);
    // Never below 1, so setUp() and rescale() can divide by total.
    total = n;
    remaining = n;
}

void EnvelopeGenerator::setUp(float start, float end) {
    // A curvature of 0 would divide by zero below; at 0.0001 the curve is a
    // straight line within float precision.
    double c = stageCurve();
    if (c >= 0.0)
        c = c > 0.0001 ? c : 0.0001;
    else if (c < 0.0)
        c = c < -0.0001 ? c : -0.0001;
    else
        c = 0.0001;
    ratio = std::exp(c / static_cast<double>(total));
    // Starts at step 1, not 0: the start value was already the previous block's output.
    power = ratio;
    // Solves a + b = start and a * e^c + b = end, so the piece lands on end after total steps.
    a = (static_cast<double>(start) - static_cast<double>(end)) / (1.0 - std::exp(c));
    b = static_cast<double>(start) - a;
}

void EnvelopeGenerator::newSegment(float time, float start, float end) {
    setLength(time, 1.0f);
    pieceFraction = 1.0;
    setUp(start, end);
}

void EnvelopeGenerator::rescale(float end) {
    // Must be read before setLength() overwrites both counts. With 50 of 100 blocks left and the
    // time doubled, toGo is 0.5 and the new piece lasts 100 blocks.
    const double toGo = pieceFraction * static_cast<double>(remaining) / static_cast<double>(total);
    setLength(segmentTime, static_cast<float>(toGo));
    pieceFraction = toGo;
    setUp(level, end);
}

bool EnvelopeGenerator::startSegment(Stage next, float time, float end) {
    segmentTime = time;
    setLength(time, 1.0f);
    pieceFraction = 1.0;
    // The counts are already overwritten here, so a caller that gets false has to start another
    // segment or go idle.
    if (total <= 1) return false;
    stage = next;
    setUp(level, end);
    return true;
}

void EnvelopeGenerator::followTime(float time, float end) {
    if (time != segmentTime) {
        segmentTime = time;
        rescale(end);
    }
}

float EnvelopeGenerator::step() {
    const float value = static_cast<float>(a * power + b);
    power *= ratio;
    --remaining;
    return value;
}

void EnvelopeGenerator::startDecay(float sustain, float decayTime) {
    stage = decaySustain;
    sustainLevel = sustain;
    segmentTime = decayTime;
    newSegment(decayTime, 1.0f, sustainLevel);
}

void EnvelopeGenerator::process() {
    const float gate = input0Value();
    const bool triggered = input1Value() >= 0.5f;
    const float attackTime = clampNonNegative(input2Value());
    const float decayTime = clampNonNegative(input3Value());
    const float sustain = clampZeroToLimit(1.0f, input4Value());
    const float releaseTime = clampNonNegative(input5Value());

    float out = 0.0f;
    // A note-on and its note-off in the same block leave the trigger set and
    // the gate already low. Such a block counts as gated, so the note gives
    // one attack block and releases from there in the next block instead of
    // never sounding.
    if (gate >= 0.5f || triggered) {
        // A trigger restarts the attack from any stage, but level is kept, so a retriggered note
        // rises from where it was instead of dropping to 0.
        if (triggered) stage = idle;
        switch (stage) {
            case idle:
            case release:
                if (startSegment(attack, attackTime, 1.0f)) {
                    out = step();
                } else {
                    startDecay(sustain, decayTime);
                    out = 1.0f;
                }
                break;
            case attack:
                followTime(attackTime, 1.0f);
                out = step();
                // The last attack step is replaced by exactly 1.0, and the decay prepared here
                // gives its first value in the next block.
                if (remaining == 0) {
                    startDecay(sustain, decayTime);
                    out = 1.0f;
                }
                break;
            case decaySustain:
                // A moved sustain level starts a whole new decay segment from the current level,
                // so the output glides there instead of jumping.
                if (sustain != sustainLevel) {
                    segmentTime = decayTime;
                    sustainLevel = sustain;
                    newSegment(decayTime, level, sustainLevel);
                } else {
                    followTime(decayTime, sustainLevel);
                }
                // The last block gives the exact sustain level without calling step(), so
                // remaining stays at 1 and the level is held until something changes.
                out = remaining > 1 ? step() : sustainLevel;
                break;
        }
    } else {
        switch (stage) {
            case release:
                followTime(releaseTime, 0.0f);
                // The final block is not stepped: out stays 0 and the stage becomes idle, so a
                // release of 10 blocks gives 9 steps and then 0.
                if (remaining > 1)
                    out = step();
                else
                    stage = idle;
                break;
            case idle:
                break;
            case attack:
            case decaySustain:
                if (startSegment(release, releaseTime, 0.0f))
                    out = step();
                else
                    stage = idle;
                break;
        }
    }
    level = out;
    signal.set(out);
}

EnvelopeGeneratorHolder::EnvelopeGeneratorHolder(SynthContext* context)
    : SixInputHolder(context, createModule<EnvelopeGenerator>) {}

void EnvelopeGeneratorHolder::allocate() {
    SixInputHolder::allocate();
    // New modules start with all curves at 0, so the kept values have to be written again.
    if (createdModules()) pushCurves();
}

void EnvelopeGeneratorHolder::setAttackCurve(float curve) {
    attackCurve = curve;
    pushCurves();
}

void EnvelopeGeneratorHolder::setDecayCurve(float curve) {
    decayCurve = curve;
    pushCurves();
}

void EnvelopeGeneratorHolder::setReleaseCurve(float curve) {
    releaseCurve = curve;
    pushCurves();
}

// Curves are read in setUp(), so a running piece keeps its shape until the next segment or time
// change.
void EnvelopeGeneratorHolder::pushCurves() {
    forEachModule<EnvelopeGenerator>([this](EnvelopeGenerator* envelope) {
        envelope->setAttackCurve(attackCurve);
        envelope->setDecayCurve(decayCurve);
        envelope->setReleaseCurve(releaseCurve);
    });
}
