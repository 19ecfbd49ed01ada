/*
 * Renders a four-pole filter as two two-pole sections, for one voice or for many at once. process
 * computes the targets and renders straight away, while prepareUpdate stores them in pendingTarget
 * and returns a batch function to be called later with several filters. renderBatch gathers
 * filters into groups of eight or four, copies their coefficients, states and levels into lanes,
 * runs the lane loops and copies the results back. What no group takes goes through render, so the
 * single loop and the lane loops must stay the same operation for operation.
 */
#include "engine/voice/Lowpass24Filter.h"

#include "engine/voice/FilterMath.h"
#include "engine/voice/Lowpass24Lanes.h"
#include "engine/voice/SoftClipper.h"

#include <cmath>

Lowpass24Filter::Lowpass24Filter(SynthContext* context) : FourInputFilterModule(context) {
    Lowpass24Filter::resetState();
}

void Lowpass24Filter::resetState() {
    forgetControls();
    state1 = 0.0;
    state2 = 0.0;
    state3 = 0.0;
    state4 = 0.0;
}

template <bool lowpass>
Lowpass24Filter::Coefficients Lowpass24Filter::cornerCoefficients(float factor, float resonance,
                                                                  double w) {
    // r must not be negative, or both roots below become NaN.
    const double r = static_cast<double>(resonance) * static_cast<double>(factor);
    const double ww = w * w;
    const double q1 = std::sqrt(r);
    const double q2 = std::sqrt(q1);
    // The roots of (s + 1)^4 + r lie at distance r^(1/4) from -1 on the diagonals. A pair has the
    // constant term 1 + sqrt(r) +- sqrt(2) r^(1/4), which is p + q for the damped pair and p - q
    // for the resonant one.
    const double p = q1 + 1.0;
    const double q = q2 * filterSqrt2;

    const double firstA = (p + q) * ww;
    const double firstB = (-q2 * filterSqrt2 - 2.0) * w;
    const double firstC = firstA + 1.0;
    const double firstD = firstC - firstB;
    const double secondA = (p - q) * ww;
    // At r = 4, q2 = sqrt(2) and secondB = 0, so b2 = 1 and the resonant pair rings without decay.
    // Above 4, b2 exceeds 1 and the pair grows until the clipper holds it.
    const double secondB = (q2 * filterSqrt2 - 2.0) * w;
    const double secondC = secondA + 1.0;
    const double secondD = secondC - secondB;
    // Example with r = 4 and w = 1: firstA = 5, firstD = 10, secondA = 1, secondD = 2, so g = 0.5
    // * 5 / 50 = 0.05. With a1 = 0.8, a2 = 0.2, b1 = 0 and b2 = 1, the gain at 0 Hz is 16 * 0.05 /
    // (2 * 2) = 0.2, which is 1 / (1 + r).
    const double g = (secondA / secondD) * (firstA / ((r + 1.0) * firstD));
    const double a1 = (lowpass ? 2.0 * (firstA - 1.0) : 2.0 * (1.0 - firstA)) / firstD;
    const double b1 = (lowpass ? 2.0 * (secondA - 1.0) : 2.0 * (1.0 - secondA)) / secondD;
    return {g, a1, (firstC + firstB) / firstD, b1, (secondC + secondB) / secondD};
}

template Lowpass24Filter::Coefficients Lowpass24Filter::cornerCoefficients<true>(float, float,
                                                                                 double);
// Highpass24Filter calls this instantiation from its own source file.
template Lowpass24Filter::Coefficients Lowpass24Filter::cornerCoefficients<false>(float, float,
                                                                                  double);

Lowpass24Filter::Coefficients Lowpass24Filter::lowpassTargets() {
    return blockTargets(coefficients, input1Value(), input2Value(), input3Value(),
                        [](float step, float resonance) {
                            // 4.08 passes the limit of 4 at a resonance of about 0.98, from where
                            // the filter oscillates by itself.
                            return cornerCoefficients<true>(4.08f, resonance, lowpassWarp(step));
                        });
}

void Lowpass24Filter::process() { render<true>(lowpassTargets()); }

Module::BatchRender Lowpass24Filter::prepareUpdate(std::uint32_t tick) {
    // When the tick is not claimed, nothing is pulled and no batch is offered.
    if (!claimTickAfterGap(tick)) return nullptr;
    updateInputs(tick);
    // The inputs must be up to date first. The target waits here until renderBatch reads it, so it
    // must not change in between.
    pendingTarget = lowpassTargets();
    pendingRender = &renderBatch<true>;
    return pendingRender;
}

#if defined(__SSE2__)
namespace {

// Asked once when the library loads: the audio thread reads a flag.
bool eightLanes = cpuHasEightLanes();

}  // namespace

bool Lowpass24Filter::eightLaneBatches() { return eightLanes; }

void Lowpass24Filter::allowEightLaneBatches(bool allowed) {
    // Allowing the eight lanes cannot force them on: a CPU without AVX would fault on the first
    // 256-bit instruction.
    eightLanes = allowed && cpuHasEightLanes();
}
#else
// Without SSE2 there are no lane loops at all, and renderBatch renders the filters one by one.
bool Lowpass24Filter::eightLaneBatches() { return false; }

void Lowpass24Filter::allowEightLaneBatches(bool) {}
#endif

// Each stage continues where the one before stopped. With eight lanes on, 15 filters run as 8,
// then 4, then 3 single ones; with them off, as three groups of 4 and 3 single ones.
template <bool lowpass>
void Lowpass24Filter::renderBatch(Module* const* modules, int count) {
    int done = 0;
#if defined(__SSE2__)
    if (eightLanes) done = renderGroups<lowpass, 8>(modules, done, count);
    done = renderGroups<lowpass, 4>(modules, done, count);
#endif
    for (; done < count; ++done) {
        // The cast is unchecked: each module in the batch must be a Lowpass24Filter or derived
        // from it, with its pendingTarget set for this block.
        auto* filter = static_cast<Lowpass24Filter*>(modules[done]);
        filter->template render<lowpass>(filter->pendingTarget);
    }
    // Reported after the sample loops, once for each module, whichever loop rendered it.
    for (int j = 0; j < count; ++j) modules[j]->batchRendered();
}

template void Lowpass24Filter::renderBatch<true>(Module* const*, int);
template void Lowpass24Filter::renderBatch<false>(Module* const*, int);

#if defined(__SSE2__)
// Stops at the first group that does not fit and does not look further. The index returned lets a
// narrower group or the single loop pick up there, so the filters stay in order and none is
// rendered twice.
template <bool lowpass, int lanes>
int Lowpass24Filter::renderGroups(Module* const* modules, int first, int count) {
    for (; first + lanes <= count; first += lanes) {
        Lowpass24Filter* group[lanes];
        for (int j = 0; j < lanes; ++j)
            group[j] = static_cast<Lowpass24Filter*>(modules[first + j]);
        const int n = group[0]->blockSize();
        // The lane loops take four samples at a time.
        bool fits = n <= maxBatchFrames && n % 4 == 0;
        // One frame count drives all the lanes, so a single filter with another block size rules
        // the group out.
        for (int j = 1; j < lanes; ++j) fits = fits && group[j]->blockSize() == n;
        if (!fits) break;
        renderGroup<lowpass, lanes>(group);
    }
    return first;
}

// Does the work of render for a full group: load the lanes, choose the cheapest loop that gives
// the same result, run it, store the lanes. renderGroups has already checked the block size
// against the buffers.
template <bool lowpass, int lanes>
void Lowpass24Filter::renderGroup(Lowpass24Filter* const* f) {
    const int n = f[0]->blockSize();
    // Interleaved by frame, up to 8 * 256 = 2048 floats each. The alignment is required by the
    // aligned loads and stores in the lane loops.
    alignas(32) float in[lanes * maxBatchFrames];
    alignas(32) float out[lanes * maxBatchFrames];
    {
        const float* sources[lanes];
        for (int j = 0; j < lanes; ++j) sources[j] = f[j]->input0Output();
        interleaveLanes(sources, lanes, n, in);
    }

    FilterLanes<lanes> l;
    bool zeroIncrements = true;
    bool steadyLevel = true;
    for (int j = 0; j < lanes; ++j) {
        const Lowpass24Filter& filter = *f[j];
        const Coefficients& c = filter.coefficients;
        const Coefficients& t = filter.pendingTarget;
        // The order g, a1, a2, b1, b2 is a contract with the lane loops, which load the rows by
        // index.
        const double from[5] = {c.g, c.a1, c.a2, c.b1, c.b2};
        const double to[5] = {t.g, t.a1, t.a2, t.b1, t.b2};
        for (int k = 0; k < 5; ++k) {
            l.c[k][j] = from[k];
            l.d[k][j] = filter.rampStep(from[k], to[k]);
            // One moving coefficient in one lane is enough to make the whole group ramp. The
            // comparison also counts a negative zero as zero.
            zeroIncrements = zeroIncrements && l.d[k][j] == 0.0;
        }
        l.s[0][j] = filter.state1;
        l.s[1][j] = filter.state2;
        l.s[2][j] = filter.state3;
        l.s[3][j] = filter.state4;
        l.fraction[j] = filter.knee;
        l.level[j] = filter.levelStart;
        l.levelStep[j] = filter.rampStep(filter.levelStart, filter.input3Value());
        // Positive levels only: a negative zero would turn positive at the
        // first zero increment.
        steadyLevel = steadyLevel && l.levelStep[j] == 0.0f && l.level[j] > 0.0f;
    }
    // The full ramp is the general case: it is right for still lanes too, which just add zeros.
    // The cheaper loops are chosen when nothing would be lost by skipping those additions.
    LaneRamps ramps = LaneRamps::coefficientsAndLevel;
    if (zeroIncrements) {
        // What the first of a block's zero increments does to a coefficient
        // (a negative zero becomes a positive one); later ones change nothing.
        for (int k = 0; k < 5; ++k)
            for (int j = 0; j < lanes; ++j) l.c[k][j] += l.d[k][j];
        ramps = steadyLevel ? LaneRamps::none : LaneRamps::levelOnly;
    }
    // The untaken call must be discarded at compile time, because FilterLanes<4> and
    // FilterLanes<8> are different types.
    if constexpr (lanes == 8)
        runEightLanes(lowpass, ramps, in, out, n, l);
    else
        runFourLanes(lowpass, ramps, in, out, n, l);

    {
        float* dests[lanes];
        for (int j = 0; j < lanes; ++j) dests[j] = f[j]->samples();
        deinterleaveLanes(out, lanes, n, dests);
    }
    for (int j = 0; j < lanes; ++j) {
        Lowpass24Filter& filter = *f[j];
        // The lane loops do not write ramped coefficients or levels back to l, so the end values
        // come from the targets, just as in render.
        filter.coefficients = filter.pendingTarget;
        filter.levelStart = filter.input3Value();
        filter.state1 = l.s[0][j];
        filter.state2 = l.s[1][j];
        filter.state3 = l.s[2][j];
        filter.state4 = l.s[3][j];
    }
}

template int Lowpass24Filter::renderGroups<true, 4>(Module* const*, int, int);
template int Lowpass24Filter::renderGroups<false, 4>(Module* const*, int, int);
template int Lowpass24Filter::renderGroups<true, 8>(Module* const*, int, int);
template int Lowpass24Filter::renderGroups<false, 8>(Module* const*, int, int);
#endif

// The scalar form of the filter, and the reference for the lane loops. The order of additions
// matters: regrouping a sum changes its rounding, and a voice would then sound different depending
// on the size of its batch.
template <bool lowpass>
void Lowpass24Filter::render(const Coefficients& target) {
    const float levelTarget = input3Value();
    const float* in = input0Output();
    float* out = samples();
    const int n = blockSize();
    const double dg = rampStep(coefficients.g, target.g);
    const double da1 = rampStep(coefficients.a1, target.a1);
    const double da2 = rampStep(coefficients.a2, target.a2);
    const double db1 = rampStep(coefficients.b1, target.b1);
    const double db2 = rampStep(coefficients.b2, target.b2);
    const float dL = rampStep(levelStart, levelTarget);
    const double fraction = knee;
    double g = coefficients.g;
    double a1 = coefficients.a1;
    double a2 = coefficients.a2;
    double b1 = coefficients.b1;
    double b2 = coefficients.b2;
    float level = levelStart;
    double s1 = state1;
    double s2 = state2;
    double s3 = state3;
    double s4 = state4;
    for (int i = 0; i < n; ++i) {
        // Coefficients advance before the sample and the level after it; the lane loops follow the
        // same order.
        g += dg;
        a1 += da1;
        a2 += da2;
        b1 += db1;
        b2 += db2;
        const double gx = g * static_cast<double>(in[i]);
        // w leaves the first section, v the second. The first section feeds back w unclipped in
        // both variants.
        const double w = gx + s1;
        const double v = w + s3;
        const double y = softClip(v, static_cast<double>(level), fraction);
        out[i] = static_cast<float>(y);
        const double fed = lowpass ? y : v;
        if constexpr (lowpass) {
            s1 = (2.0 * gx + s2) - a1 * w;
            s3 = (2.0 * w + s4) - b1 * fed;
        } else {
            s1 = (s2 - 2.0 * gx) - a1 * w;
            s3 = (s4 - 2.0 * w) - b1 * fed;
        }
        // s2 and s4 are replaced last, since s1 and s3 take in their old values.
        s2 = gx - a2 * w;
        s4 = w - b2 * fed;
        level += dL;
    }
    coefficients = target;
    levelStart = levelTarget;
    state1 = s1;
    state2 = s2;
    state3 = s3;
    state4 = s4;
}

template void Lowpass24Filter::render<true>(const Coefficients&);
template void Lowpass24Filter::render<false>(const Coefficients&);

Lowpass24FilterHolder::Lowpass24FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createLowpass24Filter) {}

Module* createLowpass24Filter(SynthContext* context) { return new Lowpass24Filter(context); }
