#include "engine/voice/MixerSum.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

MixerSum::MixerSum(SynthContext* context) : EightInputAudioModule(context) {}

void MixerSum::resetState() {
    for (float& level : previousLevel) level = 0.0f;
    previousMask = 0;
}

namespace {

// One kernel per set of summed sources: out[i] = the sum in ascending k of
// level_k(i) * source_k[i], each level advanced by its increment before use.
template <unsigned mask>
void mixKernel(float* out, const float* const* source, float* level, const float* delta, int n) {
    constexpr bool use0 = (mask & 1u) != 0, use1 = (mask & 2u) != 0, use2 = (mask & 4u) != 0,
                   use3 = (mask & 8u) != 0;
    float l0 = level[0], l1 = level[1], l2 = level[2], l3 = level[3];
    for (int i = 0; i < n; ++i) {
        float sum = 0.0f;
        bool first = true;
        const auto add = [&](float term) {
            sum = first ? term : sum + term;
            first = false;
        };
        if constexpr (use0) {
            l0 += delta[0];
            add(l0 * source[0][i]);
        }
        if constexpr (use1) {
            l1 += delta[1];
            add(l1 * source[1][i]);
        }
        if constexpr (use2) {
            l2 += delta[2];
            add(l2 * source[2][i]);
        }
        if constexpr (use3) {
            l3 += delta[3];
            add(l3 * source[3][i]);
        }
        out[i] = sum;
    }
}

#if defined(__SSE2__)
// The same sums when no summed level moves in this block: adding a zero
// increment leaves a level as it is, so every sample uses the block's
// levels, and four samples go at once in the same order of additions.
template <unsigned mask>
void steadyMixKernel(float* out, const float* const* source, float* level, const float*, int n) {
    const __m128 l0 = _mm_set1_ps(level[0]), l1 = _mm_set1_ps(level[1]), l2 = _mm_set1_ps(level[2]),
                 l3 = _mm_set1_ps(level[3]);
    for (int i = 0; i < n; i += 4) {
        __m128 sum = _mm_setzero_ps();
        bool first = true;
        const auto add = [&](__m128 term) {
            sum = first ? term : _mm_add_ps(sum, term);
            first = false;
        };
        if constexpr ((mask & 1u) != 0) add(_mm_mul_ps(l0, _mm_loadu_ps(source[0] + i)));
        if constexpr ((mask & 2u) != 0) add(_mm_mul_ps(l1, _mm_loadu_ps(source[1] + i)));
        if constexpr ((mask & 4u) != 0) add(_mm_mul_ps(l2, _mm_loadu_ps(source[2] + i)));
        if constexpr ((mask & 8u) != 0) add(_mm_mul_ps(l3, _mm_loadu_ps(source[3] + i)));
        _mm_storeu_ps(out + i, sum);
    }
}
#else
template <unsigned mask>
void steadyMixKernel(float* out, const float* const* source, float* level, const float* delta,
                     int n) {
    mixKernel<mask>(out, source, level, delta, n);
}
#endif

using MixKernel = void (*)(float*, const float* const*, float*, const float*, int);

constexpr MixKernel steadyMixKernels[16] = {
    steadyMixKernel<0>,  steadyMixKernel<1>,  steadyMixKernel<2>,  steadyMixKernel<3>,
    steadyMixKernel<4>,  steadyMixKernel<5>,  steadyMixKernel<6>,  steadyMixKernel<7>,
    steadyMixKernel<8>,  steadyMixKernel<9>,  steadyMixKernel<10>, steadyMixKernel<11>,
    steadyMixKernel<12>, steadyMixKernel<13>, steadyMixKernel<14>, steadyMixKernel<15>,
};

// The position in the table is the mask itself: entry 5 (binary 0101) sums sources 0 and 2.
constexpr MixKernel mixKernels[16] = {
    mixKernel<0>,  mixKernel<1>,  mixKernel<2>,  mixKernel<3>,  mixKernel<4>,  mixKernel<5>,
    mixKernel<6>,  mixKernel<7>,  mixKernel<8>,  mixKernel<9>,  mixKernel<10>, mixKernel<11>,
    mixKernel<12>, mixKernel<13>, mixKernel<14>, mixKernel<15>,
};

}  // namespace

void MixerSum::update(std::uint32_t tick) {
    if (!claimTickAfterGap(tick)) return;

    float level[sourceCount];
    std::uint32_t mask = 0;
    for (int k = 0; k < sourceCount; ++k) {
        input(sourceCount + k)->pull(tick);
        level[k] = inputValue(sourceCount + k);
        if (level[k] > offLevel) mask |= 1u << k;
    }

    // A source that just turned off is summed once more while it ramps down.
    const std::uint32_t summed = mask | previousMask;
    const int n = blockSize();
    const float* source[sourceCount] = {};
    float current[sourceCount];
    float delta[sourceCount];
    // The two oscillators may leave their sample loops to one batch, which
    // runs them together before the ring modulator and the noise are pulled
    // (whatever reads a prepared module's output finishes it first anyway).
    Module* prepared[2];
    int preparedCount = 0;
    Module::BatchRender batch = nullptr;
    const auto runBatch = [&] {
        // The ring modulator or oscillator 2's FM may have finished one.
        int pending = 0;
        for (int i = 0; i < preparedCount; ++i)
            if (prepared[i]->renderPending()) prepared[pending++] = prepared[i];
        if (pending > 0) batch(prepared, pending);
        preparedCount = 0;
    };
    for (int k = 0; k < sourceCount; ++k) {
        if (summed & (1u << k)) {
            if (k < 2) {
                if (const Module::BatchRender render = input(k)->prepareUpdate(tick)) {
                    if (render != batch) runBatch();
                    batch = render;
                    prepared[preparedCount++] = input(k);
                }
            } else {
                runBatch();
                input(k)->pull(tick);
            }
        }
        current[k] = previousLevel[k];
        delta[k] = (level[k] - previousLevel[k]) / static_cast<float>(n);
    }
    runBatch();
    for (int k = 0; k < sourceCount; ++k)
        if (summed & (1u << k)) source[k] = inputOutput(k);

    bool steady = true;
    for (int k = 0; k < sourceCount; ++k)
        if ((summed & (1u << k)) && delta[k] != 0.0f) steady = false;

    float* out = samples();
    if (summed == 0) {
        for (int i = 0; i < n; ++i) out[i] = 0.0f;
    } else if (steady && n % 4 == 0) {
        steadyMixKernels[summed](out, source, current, delta, n);
    } else {
        mixKernels[summed](out, source, current, delta, n);
    }

    for (int k = 0; k < sourceCount; ++k) previousLevel[k] = level[k];
    previousMask = mask;
}

MixerSumHolder::MixerSumHolder(SynthContext* context)
    : EightInputAudioHolder(context, createMixerSum) {}

Module* createMixerSum(SynthContext* context) { return new MixerSum(context); }
