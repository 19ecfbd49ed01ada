#include "engine/modulation/LfoGenerator.h"

#include "engine/framework/FastMath.h"
#include "engine/framework/ModuleCreator.h"
#include "engine/framework/RandomSource.h"

#include <cmath>

namespace {

// Beyond this magnitude a float has no fraction left and the whole part no
// longer fits the integer arithmetic below.
constexpr float largestPosition = 16777216.0f;

}  // namespace

LfoGenerator::LfoGenerator(SynthContext* context) : ThreeInputModule(context), phase(randomUnit()) {
    for (float& value : ring) value = randomBipolar();
}

void LfoGenerator::drawPhase() { phase = randomUnit(); }

void LfoGenerator::advanceRing() {
    readIndex = (readIndex + 1) % ringLength;
    writeIndex = (writeIndex + 1) % ringLength;
    ring[writeIndex] = randomBipolar();
}

float LfoGenerator::shapeAt(float x) const {
    // A NaN or infinite phase offset reads position 0; a huge one keeps only
    // its position within the ring's 16 cycles (fmod is exact).
    if (!(std::fabs(x) < largestPosition))
        x = std::isfinite(x) ? std::fmod(x, static_cast<float>(ringLength)) : 0.0f;
    int i = static_cast<int>(x);
    if (x < 0.0f) --i;  // so a negative whole number gives f = 1.0
    const float f = x - static_cast<float>(i);
    int j = (i + readIndex) % ringLength;
    if (j < 0) j += ringLength;

    float sum = 0.0f;
    int count = 0;
    if (waveform & sineBit) {
        sum += sineLookup(f);
        ++count;
    }
    if (waveform & triangleBit) {
        sum += f < 0.5f ? 4.0f * f - 1.0f : 3.0f - 4.0f * f;
        ++count;
    }
    if (waveform & sawtoothBit) {
        sum += 1.0f - 2.0f * f;
        ++count;
    }
    if (waveform & squareBit) {
        sum += f < 0.5f ? 1.0f : -1.0f;
        ++count;
    }
    if (waveform & sampleHoldBit) {
        sum += ring[j];
        ++count;
    }
    if (waveform & randomBit) {
        sum += ring[j] + (ring[(j + 1) % ringLength] - ring[j]) * f;
        ++count;
    }
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

void LfoGenerator::process() {
    const float rate = input0Value();
    const float offset = input1Value();
    if (input2Value() >= 0.5f) {
        phase = 0.0f;
        advanceRing();
    }
    signal.set(shapeAt(offset + phase));
    // Between 0 and half a cycle per block: never backwards, and a NaN rate
    // stops the LFO.
    phase += clampZeroToLimit(0.5f, rate / controlRate());
    if (phase >= 1.0f) {
        phase -= 1.0f;
        advanceRing();
    }
}

LfoGeneratorHolder::LfoGeneratorHolder(SynthContext* context)
    : ThreeInputHolder(context, createModule<LfoGenerator>) {
    pushWaveform();
}

void LfoGeneratorHolder::allocate() {
    ThreeInputHolder::allocate();
    if (createdModules()) pushWaveform();
    drawPhases();
}

void LfoGeneratorHolder::setWaveform(int mask) {
    waveform = mask;
    pushWaveform();
}

void LfoGeneratorHolder::drawPhases() {
    forEachModule<LfoGenerator>([](LfoGenerator* generator) { generator->drawPhase(); });
}

void LfoGeneratorHolder::pushWaveform() {
    forEachModule<LfoGenerator>(
        [this](LfoGenerator* generator) { generator->setWaveform(waveform); });
}
