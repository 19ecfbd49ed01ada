#include "engine/voice/Lowpass24Filter.h"

#include "engine/voice/FilterMath.h"
#include "engine/voice/SoftClipper.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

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
    const double r = static_cast<double>(resonance) * static_cast<double>(factor);
    const double ww = w * w;
    const double q1 = std::sqrt(r);
    const double q2 = std::sqrt(q1);
    const double p = q1 + 1.0;
    const double q = q2 * filterSqrt2;

    const double firstA = (p + q) * ww;
    const double firstB = (-q2 * filterSqrt2 - 2.0) * w;
    const double firstC = firstA + 1.0;
    const double firstD = firstC - firstB;
    const double secondA = (p - q) * ww;
    const double secondB = (q2 * filterSqrt2 - 2.0) * w;
    const double secondC = secondA + 1.0;
    const double secondD = secondC - secondB;
    const double g = (secondA / secondD) * (firstA / ((r + 1.0) * firstD));
    const double a1 = (lowpass ? 2.0 * (firstA - 1.0) : 2.0 * (1.0 - firstA)) / firstD;
    const double b1 = (lowpass ? 2.0 * (secondA - 1.0) : 2.0 * (1.0 - secondA)) / secondD;
    return {g, a1, (firstC + firstB) / firstD, b1, (secondC + secondB) / secondD};
}

template Lowpass24Filter::Coefficients Lowpass24Filter::cornerCoefficients<true>(float, float,
                                                                                 double);
template Lowpass24Filter::Coefficients Lowpass24Filter::cornerCoefficients<false>(float, float,
                                                                                  double);

Lowpass24Filter::Coefficients Lowpass24Filter::lowpassTargets() {
    return blockTargets(coefficients, input1Value(), input2Value(), input3Value(),
                        [](float step, float resonance) {
                            return cornerCoefficients<true>(4.08f, resonance, lowpassWarp(step));
                        });
}

void Lowpass24Filter::process() { render<true>(lowpassTargets()); }

Module::BatchRender Lowpass24Filter::prepareUpdate(std::uint32_t tick) {
    if (!claimTickAfterGap(tick)) return nullptr;
    updateInputs(tick);
    pendingTarget = lowpassTargets();
    pendingRender = &renderBatch<true>;
    return pendingRender;
}

template <bool lowpass>
void Lowpass24Filter::renderBatch(Module* const* modules, int count) {
    int done = 0;
#if defined(__SSE2__)
    for (; done + 4 <= count; done += 4) {
        Lowpass24Filter* four[4];
        for (int j = 0; j < 4; ++j) four[j] = static_cast<Lowpass24Filter*>(modules[done + j]);
        if (four[1]->blockSize() != four[0]->blockSize() ||
            four[2]->blockSize() != four[0]->blockSize() ||
            four[3]->blockSize() != four[0]->blockSize() || four[0]->blockSize() > maxBatchFrames)
            break;
        renderFour<lowpass>(four);
    }
#endif
    for (; done < count; ++done) {
        auto* filter = static_cast<Lowpass24Filter*>(modules[done]);
        filter->template render<lowpass>(filter->pendingTarget);
    }
    for (int j = 0; j < count; ++j) modules[j]->batchRendered();
}

template void Lowpass24Filter::renderBatch<true>(Module* const*, int);
template void Lowpass24Filter::renderBatch<false>(Module* const*, int);

#if defined(__SSE2__)
namespace {

// The feedback chain of two voices' filters side by side, lane 0 and lane 1.
struct PairState {
    __m128d s1, s2, s3, s4;
};

struct PairCoefficients {
    __m128d g, a1, a2, b1, b2;
};

inline __m128d pairOf(double low, double high) { return _mm_set_pd(high, low); }

// One sample of a pair up to the clipper's input: the coefficients advanced
// (when they ramp), then gx, w and v; `outside` collects the lanes whose v
// lies beyond the clipper's knee.
template <bool ramp>
[[gnu::always_inline]] inline void pairInput(PairCoefficients& c, const PairCoefficients& d,
                                             const PairState& st, __m128d x, __m128d k, __m128d& gx,
                                             __m128d& w, __m128d& v, __m128d& outside) {
    if constexpr (ramp) {
        c.g = _mm_add_pd(c.g, d.g);
        c.a1 = _mm_add_pd(c.a1, d.a1);
        c.a2 = _mm_add_pd(c.a2, d.a2);
        c.b1 = _mm_add_pd(c.b1, d.b1);
        c.b2 = _mm_add_pd(c.b2, d.b2);
    }
    gx = _mm_mul_pd(c.g, x);
    w = _mm_add_pd(gx, st.s1);
    v = _mm_add_pd(w, st.s3);
    const __m128d minusK = _mm_xor_pd(k, _mm_set1_pd(-0.0));
    outside = _mm_or_pd(outside, _mm_or_pd(_mm_cmpgt_pd(v, k), _mm_cmplt_pd(v, minusK)));
}

// The state update of a pair from the sample's gx, w and the value fed back.
template <bool lowpass>
[[gnu::always_inline]] inline void pairFeedback(const PairCoefficients& c, PairState& st,
                                                __m128d gx, __m128d w, __m128d fed) {
    // 2 x is x + x exactly.
    const __m128d twoGx = _mm_add_pd(gx, gx);
    const __m128d twoW = _mm_add_pd(w, w);
    if constexpr (lowpass) {
        st.s1 = _mm_sub_pd(_mm_add_pd(twoGx, st.s2), _mm_mul_pd(c.a1, w));
        st.s3 = _mm_sub_pd(_mm_add_pd(twoW, st.s4), _mm_mul_pd(c.b1, fed));
    } else {
        st.s1 = _mm_sub_pd(_mm_sub_pd(st.s2, twoGx), _mm_mul_pd(c.a1, w));
        st.s3 = _mm_sub_pd(_mm_sub_pd(st.s4, twoW), _mm_mul_pd(c.b1, fed));
    }
    st.s2 = _mm_sub_pd(gx, _mm_mul_pd(c.a2, w));
    st.s4 = _mm_sub_pd(w, _mm_mul_pd(c.b2, fed));
}

// The sample loop of four filters, `in` and `out` interleaved by sample.
// A level that does not move (a zero increment leaves it as it is) gives
// the same knee in every sample, taken once.
template <bool lowpass, bool ramp, bool levelRamp>
void fourLoop(const float* in, float* out, int n, PairCoefficients* c, const PairCoefficients* d,
              PairState* st, const __m128d* fraction, __m128 level, __m128 levelStep) {
    PairCoefficients cA = c[0], cB = c[1];
    const PairCoefficients dA = d[0], dB = d[1];
    PairState sA = st[0], sB = st[1];
    const __m128d fA = fraction[0], fB = fraction[1];
    __m128d levelA = _mm_cvtps_pd(level);
    __m128d levelB = _mm_cvtps_pd(_mm_movehl_ps(level, level));
    __m128d kneeA = _mm_mul_pd(levelA, fA);
    __m128d kneeB = _mm_mul_pd(levelB, fB);
    for (int i = 0; i < n; ++i) {
        const __m128 x4 = _mm_load_ps(in + 4 * i);
        if constexpr (levelRamp) {
            levelA = _mm_cvtps_pd(level);
            levelB = _mm_cvtps_pd(_mm_movehl_ps(level, level));
            kneeA = _mm_mul_pd(levelA, fA);
            kneeB = _mm_mul_pd(levelB, fB);
        }
        __m128d gxA, wA, vA, gxB, wB, vB;
        __m128d outside = _mm_setzero_pd();
        pairInput<ramp>(cA, dA, sA, _mm_cvtps_pd(x4), kneeA, gxA, wA, vA, outside);
        pairInput<ramp>(cB, dB, sB, _mm_cvtps_pd(_mm_movehl_ps(x4, x4)), kneeB, gxB, wB, vB,
                        outside);
        __m128d yA = vA, yB = vB;
        if (_mm_movemask_pd(outside) != 0) {
            // Rare: at least one lane clips; each lane through the clipper.
            alignas(16) double vv[4], ll[4], ff[4];
            _mm_store_pd(vv, vA);
            _mm_store_pd(vv + 2, vB);
            _mm_store_pd(ll, levelA);
            _mm_store_pd(ll + 2, levelB);
            _mm_store_pd(ff, fA);
            _mm_store_pd(ff + 2, fB);
            for (int j = 0; j < 4; ++j) vv[j] = softClip(vv[j], ll[j], ff[j]);
            yA = _mm_load_pd(vv);
            yB = _mm_load_pd(vv + 2);
        }
        _mm_store_ps(out + 4 * i, _mm_movelh_ps(_mm_cvtpd_ps(yA), _mm_cvtpd_ps(yB)));
        pairFeedback<lowpass>(cA, sA, gxA, wA, lowpass ? yA : vA);
        pairFeedback<lowpass>(cB, sB, gxB, wB, lowpass ? yB : vB);
        if constexpr (levelRamp) level = _mm_add_ps(level, levelStep);
    }
    c[0] = cA;
    c[1] = cB;
    st[0] = sA;
    st[1] = sB;
}

bool allZero(const PairCoefficients& d) {
    const __m128d zero = _mm_setzero_pd();
    const __m128d any =
        _mm_or_pd(_mm_or_pd(_mm_cmpneq_pd(d.g, zero), _mm_cmpneq_pd(d.a1, zero)),
                  _mm_or_pd(_mm_or_pd(_mm_cmpneq_pd(d.a2, zero), _mm_cmpneq_pd(d.b1, zero)),
                            _mm_cmpneq_pd(d.b2, zero)));
    return _mm_movemask_pd(any) == 0;
}

// What the first of a block's zero increments does to a coefficient (a
// negative zero becomes a positive one); later ones change nothing.
void addOnce(PairCoefficients& c, const PairCoefficients& d) {
    c.g = _mm_add_pd(c.g, d.g);
    c.a1 = _mm_add_pd(c.a1, d.a1);
    c.a2 = _mm_add_pd(c.a2, d.a2);
    c.b1 = _mm_add_pd(c.b1, d.b1);
    c.b2 = _mm_add_pd(c.b2, d.b2);
}

}  // namespace

template <bool lowpass>
void Lowpass24Filter::renderFour(Lowpass24Filter* const* f) {
    const int n = f[0]->blockSize();
    alignas(16) float in[4 * maxBatchFrames];
    alignas(16) float out[4 * maxBatchFrames];
    // The four inputs interleaved, one sample of each voice to a group of four.
    {
        const float* source[4];
        for (int j = 0; j < 4; ++j) source[j] = f[j]->input0Output();
        for (int i = 0; i < n; i += 4) {
            __m128 r0 = _mm_loadu_ps(source[0] + i), r1 = _mm_loadu_ps(source[1] + i),
                   r2 = _mm_loadu_ps(source[2] + i), r3 = _mm_loadu_ps(source[3] + i);
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            _mm_store_ps(in + 4 * i, r0);
            _mm_store_ps(in + 4 * i + 4, r1);
            _mm_store_ps(in + 4 * i + 8, r2);
            _mm_store_ps(in + 4 * i + 12, r3);
        }
    }

    PairCoefficients c[2], d[2];
    PairState st[2];
    __m128d fraction[2];
    for (int h = 0; h < 2; ++h) {
        Lowpass24Filter& lo = *f[2 * h];
        Lowpass24Filter& hi = *f[2 * h + 1];
        const Coefficients& cl = lo.coefficients;
        const Coefficients& ch = hi.coefficients;
        const Coefficients& tl = lo.pendingTarget;
        const Coefficients& th = hi.pendingTarget;
        d[h] = {pairOf(lo.rampStep(cl.g, tl.g), hi.rampStep(ch.g, th.g)),
                pairOf(lo.rampStep(cl.a1, tl.a1), hi.rampStep(ch.a1, th.a1)),
                pairOf(lo.rampStep(cl.a2, tl.a2), hi.rampStep(ch.a2, th.a2)),
                pairOf(lo.rampStep(cl.b1, tl.b1), hi.rampStep(ch.b1, th.b1)),
                pairOf(lo.rampStep(cl.b2, tl.b2), hi.rampStep(ch.b2, th.b2))};
        c[h] = {pairOf(cl.g, ch.g), pairOf(cl.a1, ch.a1), pairOf(cl.a2, ch.a2),
                pairOf(cl.b1, ch.b1), pairOf(cl.b2, ch.b2)};
        st[h] = {pairOf(lo.state1, hi.state1), pairOf(lo.state2, hi.state2),
                 pairOf(lo.state3, hi.state3), pairOf(lo.state4, hi.state4)};
        fraction[h] = pairOf(lo.knee, hi.knee);
    }
    float levelStart4[4];
    float levelStep4[4];
    for (int j = 0; j < 4; ++j) {
        levelStart4[j] = f[j]->levelStart;
        levelStep4[j] = f[j]->rampStep(f[j]->levelStart, f[j]->input3Value());
    }
    const __m128 level = _mm_loadu_ps(levelStart4);
    const __m128 levelStep = _mm_loadu_ps(levelStep4);

    // Positive levels only: a negative zero would turn positive at the first
    // zero increment.
    const bool steadyLevel = _mm_movemask_ps(_mm_cmpneq_ps(levelStep, _mm_setzero_ps())) == 0 &&
                             _mm_movemask_ps(_mm_cmpgt_ps(level, _mm_setzero_ps())) == 15;
    if (allZero(d[0]) && allZero(d[1])) {
        addOnce(c[0], d[0]);
        addOnce(c[1], d[1]);
        if (steadyLevel)
            fourLoop<lowpass, false, false>(in, out, n, c, d, st, fraction, level, levelStep);
        else
            fourLoop<lowpass, false, true>(in, out, n, c, d, st, fraction, level, levelStep);
    } else {
        fourLoop<lowpass, true, true>(in, out, n, c, d, st, fraction, level, levelStep);
    }

    {
        float* dest[4];
        for (int j = 0; j < 4; ++j) dest[j] = f[j]->samples();
        for (int i = 0; i < n; i += 4) {
            __m128 r0 = _mm_load_ps(out + 4 * i), r1 = _mm_load_ps(out + 4 * i + 4),
                   r2 = _mm_load_ps(out + 4 * i + 8), r3 = _mm_load_ps(out + 4 * i + 12);
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            _mm_storeu_ps(dest[0] + i, r0);
            _mm_storeu_ps(dest[1] + i, r1);
            _mm_storeu_ps(dest[2] + i, r2);
            _mm_storeu_ps(dest[3] + i, r3);
        }
    }
    for (int h = 0; h < 2; ++h) {
        alignas(16) double s[4][2];
        _mm_store_pd(s[0], st[h].s1);
        _mm_store_pd(s[1], st[h].s2);
        _mm_store_pd(s[2], st[h].s3);
        _mm_store_pd(s[3], st[h].s4);
        for (int lane = 0; lane < 2; ++lane) {
            Lowpass24Filter& filter = *f[2 * h + lane];
            filter.coefficients = filter.pendingTarget;
            filter.levelStart = filter.input3Value();
            filter.state1 = s[0][lane];
            filter.state2 = s[1][lane];
            filter.state3 = s[2][lane];
            filter.state4 = s[3][lane];
        }
    }
}

template void Lowpass24Filter::renderFour<true>(Lowpass24Filter* const*);
template void Lowpass24Filter::renderFour<false>(Lowpass24Filter* const*);
#endif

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
        g += dg;
        a1 += da1;
        a2 += da2;
        b1 += db1;
        b2 += db2;
        const double gx = g * static_cast<double>(in[i]);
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
