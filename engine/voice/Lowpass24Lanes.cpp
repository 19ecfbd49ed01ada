/*
 * Runs the 24 dB filter's sample loop for four or eight voices at once, one voice to a lane.
 * interleaveLanes first lays the inputs out frame by frame, then runFourLanes or runEightLanes
 * picks a loop specialised by filter kind and by what ramps, and deinterleaveLanes returns the
 * outputs to the voices. Within a loop each sample goes through an input step, a shared test for
 * clipping, the output and the feedback step. The lanes never mix, and the arithmetic follows the
 * one-filter loop in the same order, so a voice's result does not depend on its neighbours.
 */
#include "engine/voice/Lowpass24Lanes.h"

#if defined(__SSE2__)

#include "engine/voice/SoftClipper.h"

#include <immintrin.h>

namespace {

// ---- Four lanes: two voices to a 128-bit register ----

// The feedback chain of two voices' filters side by side, lane 0 and lane 1.
struct PairState {
    __m128d s1, s2, s3, s4;
};

// Holds either the current coefficients or their increments per sample, in the same order.
struct PairCoefficients {
    __m128d g, a1, a2, b1, b2;
};

// Takes two neighbouring lanes from each of the five rows. first must be even, because the loads
// need 16-byte alignment.
PairCoefficients pairCoefficients(const double (&c)[5][4], int first) {
    return {_mm_load_pd(&c[0][first]), _mm_load_pd(&c[1][first]), _mm_load_pd(&c[2][first]),
            _mm_load_pd(&c[3][first]), _mm_load_pd(&c[4][first])};
}

PairState pairState(const double (&s)[4][4], int first) {
    return {_mm_load_pd(&s[0][first]), _mm_load_pd(&s[1][first]), _mm_load_pd(&s[2][first]),
            _mm_load_pd(&s[3][first])};
}

// The inverse of pairState; the row order of the two must match.
void storePairState(const PairState& st, double (&s)[4][4], int first) {
    _mm_store_pd(&s[0][first], st.s1);
    _mm_store_pd(&s[1][first], st.s2);
    _mm_store_pd(&s[2][first], st.s3);
    _mm_store_pd(&s[3][first], st.s4);
}

// One sample of a pair up to the clipper's input: the coefficients advanced
// (when they ramp), then gx, w and v; `outside` collects the lanes whose v
// lies beyond the clipper's knee.
template <bool ramp>
[[gnu::always_inline]] inline void pairInput(PairCoefficients& c, const PairCoefficients& d,
                                             const PairState& st, __m128d x, __m128d k, __m128d& gx,
                                             __m128d& w, __m128d& v, __m128d& outside) {
    // Without a ramp the coefficients are already at their final values, and the five additions
    // are left out.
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
    // Flipping the sign bit negates k.
    const __m128d minusK = _mm_xor_pd(k, _mm_set1_pd(-0.0));
    // Both comparisons are strict, so a value exactly on the knee counts as inside. With level 1
    // and fraction 0.5 the knee is 0.5: v = 0.5 passes, while 0.6 or -0.6 marks its lane.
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
        // Grouped as (2 gx + s2) - a1 w, like the one-filter loop, so that the rounding is the
        // same.
        st.s1 = _mm_sub_pd(_mm_add_pd(twoGx, st.s2), _mm_mul_pd(c.a1, w));
        st.s3 = _mm_sub_pd(_mm_add_pd(twoW, st.s4), _mm_mul_pd(c.b1, fed));
    } else {
        st.s1 = _mm_sub_pd(_mm_sub_pd(st.s2, twoGx), _mm_mul_pd(c.a1, w));
        st.s3 = _mm_sub_pd(_mm_sub_pd(st.s4, twoW), _mm_mul_pd(c.b1, fed));
    }
    // s2 and s4 must be overwritten after s1 and s3 have used their previous values.
    st.s2 = _mm_sub_pd(gx, _mm_mul_pd(c.a2, w));
    st.s4 = _mm_sub_pd(w, _mm_mul_pd(c.b2, fed));
}

// Lanes 0 and 1 in register A, 2 and 3 in B: two feedback chains that
// overlap in time.
template <bool lowpass, bool ramp, bool levelRamp>
void fourLoop(const float* in, float* out, int n, FilterLanes<4>& lanes) {
    // Working copies: the registers are updated through the block, and lanes.c keeps its starting
    // values.
    PairCoefficients cA = pairCoefficients(lanes.c, 0), cB = pairCoefficients(lanes.c, 2);
    const PairCoefficients dA = pairCoefficients(lanes.d, 0), dB = pairCoefficients(lanes.d, 2);
    PairState sA = pairState(lanes.s, 0), sB = pairState(lanes.s, 2);
    const __m128d fA = _mm_load_pd(&lanes.fraction[0]), fB = _mm_load_pd(&lanes.fraction[2]);
    __m128 level = _mm_load_ps(lanes.level);
    const __m128 levelStep = _mm_load_ps(lanes.levelStep);
    __m128d levelA = _mm_cvtps_pd(level);
    // The conversion to double takes the low two floats, so lanes 2 and 3 are moved down first.
    __m128d levelB = _mm_cvtps_pd(_mm_movehl_ps(level, level));
    // Computed before the loop for the case of a steady level, where these values serve the whole
    // block.
    __m128d kneeA = _mm_mul_pd(levelA, fA);
    __m128d kneeB = _mm_mul_pd(levelB, fB);
    for (int i = 0; i < n; ++i) {
        // A frame is four floats, one for each voice: sample 3 of lanes 0 to 3 lies at in + 12.
        const __m128 x4 = _mm_load_ps(in + 4 * i);
        if constexpr (levelRamp) {
            // Read before the level steps at the end of the sample, so the first sample uses the
            // starting level.
            levelA = _mm_cvtps_pd(level);
            levelB = _mm_cvtps_pd(_mm_movehl_ps(level, level));
            kneeA = _mm_mul_pd(levelA, fA);
            kneeB = _mm_mul_pd(levelB, fB);
        }
        __m128d gxA, wA, vA, gxB, wB, vB;
        // Both pairs collect into one mask, which leaves a single branch per sample for four
        // voices.
        __m128d outside = _mm_setzero_pd();
        pairInput<ramp>(cA, dA, sA, _mm_cvtps_pd(x4), kneeA, gxA, wA, vA, outside);
        pairInput<ramp>(cB, dB, sB, _mm_cvtps_pd(_mm_movehl_ps(x4, x4)), kneeB, gxB, wB, vB,
                        outside);
        // Inside the knee the output is v itself. This shortcut depends on softClip returning its
        // input unchanged there.
        __m128d yA = vA, yB = vB;
        if (_mm_movemask_pd(outside) != 0) {
            // Rare: at least one lane clips; each lane through the clipper.
            alignas(16) double vv[4], ll[4];
            _mm_store_pd(vv, vA);
            _mm_store_pd(vv + 2, vB);
            _mm_store_pd(ll, levelA);
            _mm_store_pd(ll + 2, levelB);
            // Lanes inside the knee go through as well, which is harmless for the same reason and
            // saves sorting them out.
            for (int j = 0; j < 4; ++j) vv[j] = softClip(vv[j], ll[j], lanes.fraction[j]);
            yA = _mm_load_pd(vv);
            yB = _mm_load_pd(vv + 2);
        }
        // Each conversion leaves two floats in the low half of its register; joining them restores
        // the order of lanes 0 to 3.
        _mm_store_ps(out + 4 * i, _mm_movelh_ps(_mm_cvtpd_ps(yA), _mm_cvtpd_ps(yB)));
        // The feedback comes after the clipper because the lowpass needs the clipped value, while
        // the highpass takes v.
        pairFeedback<lowpass>(cA, sA, gxA, wA, lowpass ? yA : vA);
        pairFeedback<lowpass>(cB, sB, gxB, wB, lowpass ? yB : vB);
        // The level is summed in single precision, as in the one-filter loop; summing in double
        // would round differently.
        if constexpr (levelRamp) level = _mm_add_ps(level, levelStep);
    }
    // The states are the only lane data returned; the caller sets the coefficients and the level
    // itself.
    storePairState(sA, lanes.s, 0);
    storePairState(sB, lanes.s, 2);
}

// ---- Eight lanes: four voices to a 256-bit register ----
//
// The same steps as the pairs', lane for lane. They are written out again
// rather than shared through a template because every function that touches
// a 256-bit register must itself be compiled for AVX, and only these are:
// the rest of the build stays plain x86-64. The AVX target has no fused
// multiply-add, so every product is rounded before its sum, as in the
// one-filter loop.

struct QuadState {
    __m256d s1, s2, s3, s4;
};

// As with the pairs, one type serves for the coefficients and for their increments.
struct QuadCoefficients {
    __m256d g, a1, a2, b1, b2;
};

// Loads lanes first to first + 3 of each row. first must be 0 or 4, since these loads need 32-byte
// alignment.
[[gnu::target("avx")]] QuadCoefficients quadCoefficients(const double (&c)[5][8], int first) {
    return {_mm256_load_pd(&c[0][first]), _mm256_load_pd(&c[1][first]),
            _mm256_load_pd(&c[2][first]), _mm256_load_pd(&c[3][first]),
            _mm256_load_pd(&c[4][first])};
}

[[gnu::target("avx")]] QuadState quadState(const double (&s)[4][8], int first) {
    return {_mm256_load_pd(&s[0][first]), _mm256_load_pd(&s[1][first]),
            _mm256_load_pd(&s[2][first]), _mm256_load_pd(&s[3][first])};
}

// Row order as in quadState, so each state goes back to where it was loaded from.
[[gnu::target("avx")]] void storeQuadState(const QuadState& st, double (&s)[4][8], int first) {
    _mm256_store_pd(&s[0][first], st.s1);
    _mm256_store_pd(&s[1][first], st.s2);
    _mm256_store_pd(&s[2][first], st.s3);
    _mm256_store_pd(&s[3][first], st.s4);
}

// Advances the coefficients if they ramp, forms gx, w and v, and adds the lanes beyond the knee to
// outside. A change here must be repeated in pairInput, or groups of eight and four would differ.
template <bool ramp>
[[gnu::target("avx"), gnu::always_inline]] inline void quadInput(QuadCoefficients& c,
                                                                 const QuadCoefficients& d,
                                                                 const QuadState& st, __m256d x,
                                                                 __m256d k, __m256d& gx, __m256d& w,
                                                                 __m256d& v, __m256d& outside) {
    if constexpr (ramp) {
        c.g = _mm256_add_pd(c.g, d.g);
        c.a1 = _mm256_add_pd(c.a1, d.a1);
        c.a2 = _mm256_add_pd(c.a2, d.a2);
        c.b1 = _mm256_add_pd(c.b1, d.b1);
        c.b2 = _mm256_add_pd(c.b2, d.b2);
    }
    gx = _mm256_mul_pd(c.g, x);
    w = _mm256_add_pd(gx, st.s1);
    v = _mm256_add_pd(w, st.s3);
    const __m256d minusK = _mm256_xor_pd(k, _mm256_set1_pd(-0.0));
    // The ordered comparisons are false for a NaN, as the 128-bit ones are.
    outside = _mm256_or_pd(outside, _mm256_or_pd(_mm256_cmp_pd(v, k, _CMP_GT_OQ),
                                                 _mm256_cmp_pd(v, minusK, _CMP_LT_OQ)));
}

// Takes the new states from the old ones and the value fed back. s1 and s3 come first because they
// read s2 and s4 before these change.
template <bool lowpass>
[[gnu::target("avx"), gnu::always_inline]] inline void quadFeedback(const QuadCoefficients& c,
                                                                    QuadState& st, __m256d gx,
                                                                    __m256d w, __m256d fed) {
    const __m256d twoGx = _mm256_add_pd(gx, gx);
    const __m256d twoW = _mm256_add_pd(w, w);
    if constexpr (lowpass) {
        st.s1 = _mm256_sub_pd(_mm256_add_pd(twoGx, st.s2), _mm256_mul_pd(c.a1, w));
        st.s3 = _mm256_sub_pd(_mm256_add_pd(twoW, st.s4), _mm256_mul_pd(c.b1, fed));
    } else {
        st.s1 = _mm256_sub_pd(_mm256_sub_pd(st.s2, twoGx), _mm256_mul_pd(c.a1, w));
        st.s3 = _mm256_sub_pd(_mm256_sub_pd(st.s4, twoW), _mm256_mul_pd(c.b1, fed));
    }
    st.s2 = _mm256_sub_pd(gx, _mm256_mul_pd(c.a2, w));
    st.s4 = _mm256_sub_pd(w, _mm256_mul_pd(c.b2, fed));
}

// Lanes 0 to 3 in register A, 4 to 7 in B, as the pairs.
template <bool lowpass, bool ramp, bool levelRamp>
[[gnu::target("avx")]] void eightLoop(const float* in, float* out, int n, FilterLanes<8>& lanes) {
    QuadCoefficients cA = quadCoefficients(lanes.c, 0), cB = quadCoefficients(lanes.c, 4);
    const QuadCoefficients dA = quadCoefficients(lanes.d, 0), dB = quadCoefficients(lanes.d, 4);
    QuadState sA = quadState(lanes.s, 0), sB = quadState(lanes.s, 4);
    const __m256d fA = _mm256_load_pd(&lanes.fraction[0]);
    const __m256d fB = _mm256_load_pd(&lanes.fraction[4]);
    __m256 level = _mm256_load_ps(lanes.level);
    const __m256 levelStep = _mm256_load_ps(lanes.levelStep);
    // The low half is a plain reinterpretation and the high half has to be extracted; each then
    // widens to four doubles.
    __m256d levelA = _mm256_cvtps_pd(_mm256_castps256_ps128(level));
    __m256d levelB = _mm256_cvtps_pd(_mm256_extractf128_ps(level, 1));
    __m256d kneeA = _mm256_mul_pd(levelA, fA);
    __m256d kneeB = _mm256_mul_pd(levelB, fB);
    for (int i = 0; i < n; ++i) {
        // With a steady level the knees computed above stay valid, and the conversions are
        // skipped.
        if constexpr (levelRamp) {
            levelA = _mm256_cvtps_pd(_mm256_castps256_ps128(level));
            levelB = _mm256_cvtps_pd(_mm256_extractf128_ps(level, 1));
            kneeA = _mm256_mul_pd(levelA, fA);
            kneeB = _mm256_mul_pd(levelB, fB);
        }
        __m256d gxA, wA, vA, gxB, wB, vB;
        __m256d outside = _mm256_setzero_pd();
        // A frame is eight floats here: for sample 3, lanes 0 to 3 start at in + 24 and lanes 4 to
        // 7 at in + 28. Four floats widen to one register of doubles.
        quadInput<ramp>(cA, dA, sA, _mm256_cvtps_pd(_mm_load_ps(in + 8 * i)), kneeA, gxA, wA, vA,
                        outside);
        quadInput<ramp>(cB, dB, sB, _mm256_cvtps_pd(_mm_load_ps(in + 8 * i + 4)), kneeB, gxB, wB,
                        vB, outside);
        __m256d yA = vA, yB = vB;
        // One test covers all eight voices, so a single clipping voice sends the whole frame
        // through the scalar clipper.
        if (_mm256_movemask_pd(outside) != 0) {
            // Rare: at least one lane clips; each lane through the clipper.
            alignas(32) double vv[8], ll[8];
            _mm256_store_pd(vv, vA);
            _mm256_store_pd(vv + 4, vB);
            _mm256_store_pd(ll, levelA);
            _mm256_store_pd(ll + 4, levelB);
            // The clipper is the same scalar function as in the one-filter loop, which keeps
            // clipped samples equal too.
            for (int j = 0; j < 8; ++j) vv[j] = softClip(vv[j], ll[j], lanes.fraction[j]);
            yA = _mm256_load_pd(vv);
            yB = _mm256_load_pd(vv + 4);
        }
        // Four doubles narrow to one 128-bit register, so a frame takes two stores.
        _mm_store_ps(out + 8 * i, _mm256_cvtpd_ps(yA));
        _mm_store_ps(out + 8 * i + 4, _mm256_cvtpd_ps(yB));
        quadFeedback<lowpass>(cA, sA, gxA, wA, lowpass ? yA : vA);
        quadFeedback<lowpass>(cB, sB, gxB, wB, lowpass ? yB : vB);
        // Stepped last, after both halves have used this sample's level.
        if constexpr (levelRamp) level = _mm256_add_ps(level, levelStep);
    }
    storeQuadState(sA, lanes.s, 0);
    storeQuadState(sB, lanes.s, 4);
}

}  // namespace

// The loops by filter kind (highpass, lowpass) and by what ramps, in the
// order of LaneRamps; chosen once a block.
void runFourLanes(bool lowpass, LaneRamps ramps, const float* in, float* out, int n,
                  FilterLanes<4>& lanes) {
    using Loop = void (*)(const float*, float*, int, FilterLanes<4>&);
    // A lowpass whose ramps value is 1 takes loops[1][1], the loop with steady coefficients and a
    // moving level. Changing the order of the columns or of the enumeration without the other
    // would select a wrong loop. Moving coefficients with a steady level have no column of their
    // own; the full ramp covers them.
    static constexpr Loop loops[2][3] = {
        {fourLoop<false, true, true>, fourLoop<false, false, true>, fourLoop<false, false, false>},
        {fourLoop<true, true, true>, fourLoop<true, false, true>, fourLoop<true, false, false>}};
    loops[lowpass ? 1 : 0][static_cast<int>(ramps)](in, out, n, lanes);
}

// May be called only where cpuHasEightLanes returned true, because the loops in this table contain
// AVX instructions.
void runEightLanes(bool lowpass, LaneRamps ramps, const float* in, float* out, int n,
                   FilterLanes<8>& lanes) {
    using Loop = void (*)(const float*, float*, int, FilterLanes<8>&);
    static constexpr Loop loops[2][3] = {
        {eightLoop<false, true, true>, eightLoop<false, false, true>,
         eightLoop<false, false, false>},
        {eightLoop<true, true, true>, eightLoop<true, false, true>, eightLoop<true, false, false>}};
    loops[lowpass ? 1 : 0][static_cast<int>(ramps)](in, out, n, lanes);
}

bool cpuHasEightLanes() {
    // The check also asks whether the system saves the 256-bit registers.
    __builtin_cpu_init();
    // The initialisation above comes first because this function may run while static objects are
    // being set up, before the compiler's own CPU detection is certain to have run.
    return __builtin_cpu_supports("avx");
}

// Writes sample i of voice j to dest[lanes * i + j], in blocks of four voices by four samples.
// lanes and n must be multiples of 4: with n = 6 the second step would read samples 4 to 7. The
// sources may be unaligned, while dest must be aligned to 16 bytes.
void interleaveLanes(const float* const* sources, int lanes, int n, float* dest) {
    for (int q = 0; q < lanes; q += 4) {
        const float* const* source = sources + q;
        for (int i = 0; i < n; i += 4) {
            __m128 r0 = _mm_loadu_ps(source[0] + i), r1 = _mm_loadu_ps(source[1] + i),
                   r2 = _mm_loadu_ps(source[2] + i), r3 = _mm_loadu_ps(source[3] + i);
            // Before this a register holds four samples of one voice; after it, one sample of four
            // voices.
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            // With eight lanes, q = 4 and i = 4 give dest + 36: sample 4 of voices 4 to 7. The
            // next sample of these voices is eight floats further on.
            float* d = dest + lanes * i + q;
            _mm_store_ps(d, r0);
            _mm_store_ps(d + lanes, r1);
            _mm_store_ps(d + 2 * lanes, r2);
            _mm_store_ps(d + 3 * lanes, r3);
        }
    }
}

// Undoes interleaveLanes with the same block order and the same limits on lanes and n. Here the
// source must be aligned, and the voices' own buffers need not be.
void deinterleaveLanes(const float* source, int lanes, int n, float* const* dests) {
    for (int q = 0; q < lanes; q += 4) {
        float* const* dest = dests + q;
        for (int i = 0; i < n; i += 4) {
            const float* s = source + lanes * i + q;
            __m128 r0 = _mm_load_ps(s), r1 = _mm_load_ps(s + lanes),
                   r2 = _mm_load_ps(s + 2 * lanes), r3 = _mm_load_ps(s + 3 * lanes);
            // Transposing is its own inverse, so the same step turns frames back into runs of one
            // voice.
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            _mm_storeu_ps(dest[0] + i, r0);
            _mm_storeu_ps(dest[1] + i, r1);
            _mm_storeu_ps(dest[2] + i, r2);
            _mm_storeu_ps(dest[3] + i, r3);
        }
    }
}

#endif
