#include "engine/voice/VoiceSumHolder.h"

#include "engine/framework/CountMode.h"
#include "engine/framework/FrameworkLimits.h"
#include "engine/framework/Module.h"
#include "engine/framework/SampleBuffer.h"
#include "engine/framework/SynthContext.h"
#include "engine/voice/VoiceSum.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(sizeof(VoiceSumHolder::VoiceRecord) == 8, "the records are 8-byte records");

namespace {

constexpr int kSumVoices = 1;  // the sum is one module for the whole instrument
constexpr int kUnroll = 16;    // the block size is a multiple of 16

void resetUsedModules(ModuleHolder* holder, std::uint32_t tick) {
    if (!holder) return;
    for (int v = 0; v < holder->voiceCount(); ++v)
        for (int c = 0; c < holder->channelCount(); ++c)
            if (Module* module = holder->moduleAt(v, c)) module->reset(tick);
}

// out += gain x signal for a gain that does not move in this block (adding
// a zero increment leaves it as it is); four samples at a time where the
// unit exists. n is a multiple of 16.
void addSteady(float* out, const float* signal, float gain, int n) {
#if defined(__SSE2__)
    const __m128 g = _mm_set1_ps(gain);
    for (int i = 0; i < n; i += 4)
        _mm_storeu_ps(out + i,
                      _mm_add_ps(_mm_loadu_ps(out + i), _mm_mul_ps(g, _mm_loadu_ps(signal + i))));
#else
    for (int i = 0; i < n; ++i) out[i] += gain * signal[i];
#endif
}

#if defined(__SSE2__)
// The gains of four ramping voices across a block, one lane per voice: each
// lane adds its increment before each sample, the same serial sum the plain
// loop makes, and the four chains overlap. Lane j's n gains go to
// gains[j * n]; n is a multiple of 4.
void rampFourGains(float* gains, const float* start, const float* increment, int n) {
    __m128 level = _mm_loadu_ps(start);
    const __m128 step = _mm_loadu_ps(increment);
    for (int i = 0; i < n; i += 4) {
        __m128 g0 = level = _mm_add_ps(level, step);
        __m128 g1 = level = _mm_add_ps(level, step);
        __m128 g2 = level = _mm_add_ps(level, step);
        __m128 g3 = level = _mm_add_ps(level, step);
        _MM_TRANSPOSE4_PS(g0, g1, g2, g3);
        _mm_store_ps(gains + i, g0);
        _mm_store_ps(gains + n + i, g1);
        _mm_store_ps(gains + 2 * n + i, g2);
        _mm_store_ps(gains + 3 * n + i, g3);
    }
}

// out += gain[i] x signal[i], four samples at a time.
void addRamped(float* out, const float* signal, const float* gain, int n) {
    for (int i = 0; i < n; i += 4)
        _mm_storeu_ps(out + i,
                      _mm_add_ps(_mm_loadu_ps(out + i),
                                 _mm_mul_ps(_mm_load_ps(gain + i), _mm_loadu_ps(signal + i))));
}
#endif

}  // namespace

VoiceSumHolder::VoiceSumHolder(SynthContext* context)
    : AudioModuleHolder(context, createVoiceSum, 2, countIsSet, kSumVoices) {
    // Reserved once for the most voices: a re-count while a block reads the
    // records never moves them.
    records.reserve(kMaxVoiceCount, false);
    records.resize(1, false);
    records[0] = VoiceRecord{0.0f, false};
    linkModules();
}

VoiceSum* VoiceSumHolder::sumModule() const { return static_cast<VoiceSum*>(ownedModule(0)); }

void VoiceSumHolder::linkModules() {
    forEachModule<VoiceSum>([this](VoiceSum* sum) { sum->setHolder(this); });
}

void VoiceSumHolder::connectInput(int) {
    int count = 1;
    for (int k = 0; k < 2; ++k)
        if (ModuleHolder* input = inputHolder(k))
            if (input->voiceCount() > count) count = input->voiceCount();
    // No holder of the instrument has more voices than the reserve.
    if (count > kMaxVoiceCount) count = kMaxVoiceCount;
    records.resize(count, false);
    for (VoiceRecord& record : records) record = VoiceRecord{0.0f, false};
    voices = count;
    linkModules();
}

void VoiceSumHolder::resetVoices(std::uint32_t tick) {
    for (int v = 0; v < voices; ++v) records[v] = VoiceRecord{0.0f, false};
    resetUsedModules(inputHolder(0), tick);
    resetUsedModules(inputHolder(1), tick);
}

void VoiceSumHolder::sumVoices(std::uint32_t tick, SampleBuffer& output) {
    float* out = output.data();
    const int n = output.size();
    for (int i = 0; i < n; ++i) out[i] = 0.0f;

    ModuleHolder* signalHolder = inputHolder(0);
    ModuleHolder* gainHolder = inputHolder(1);
    Module* zero = context()->zeroModule();
    const float steps = static_cast<float>(n);

    // First every voice's gain and the pull of its signal's inputs, in voice
    // order as a plain update would run them; then the signals' sample loops,
    // those of one kind together (nothing pulled in between reads a voice's
    // signal); then the sum, in voice order.
    Module* signals[kMaxVoiceCount];
    float starts[kMaxVoiceCount];
    float increments[kMaxVoiceCount];
    Module* batch[kMaxVoiceCount];
    Module::BatchRender batchRender = nullptr;
    int summed = 0;
    int batched = 0;
    const auto flushBatch = [&] {
        // A loop that a reader finished early is left out.
        int pending = 0;
        for (int i = 0; i < batched; ++i)
            if (batch[i]->renderPending()) batch[pending++] = batch[i];
        if (pending > 0) batchRender(batch, pending);
        batched = 0;
    };

    for (int v = 0; v < voices; ++v) {
        VoiceRecord& record = records[v];

        Module* gain = gainHolder ? gainHolder->moduleAt(v, 0) : nullptr;
        if (!gain) gain = zero;
        gain->pull(tick);
        const float value = gain->outputData()[0];
        const float level = value > 0.0f ? value : 0.0f;
        // A gain of exactly offLevel still counts as on.
        const bool on = level >= offLevel;

        if (record.active || on) {
            Module* signalModule = signalHolder ? signalHolder->moduleAt(v, 0) : nullptr;
            if (!signalModule) signalModule = zero;
            if (const Module::BatchRender render = signalModule->prepareUpdate(tick)) {
                if (render != batchRender) flushBatch();
                batchRender = render;
                batch[batched++] = signalModule;
            }
            signals[summed] = signalModule;
            starts[summed] = record.level;
            increments[summed] = (level - record.level) / steps;
            ++summed;
        }

        record.level = level;
        record.active = on;
    }
    flushBatch();

#if defined(__SSE2__)
    // Gains that move are ramped first, four voices at once, then summed in
    // voice order with the steady ones.
    if (n % 4 == 0 && n <= kBlockSize) {
        int rampSlot[kMaxVoiceCount];
        float groupStart[4];
        float groupIncrement[4];
        int ramped = 0;
        for (int s = 0; s < summed; ++s) {
            if (increments[s] == 0.0f) continue;
            groupStart[ramped % 4] = starts[s];
            groupIncrement[ramped % 4] = increments[s];
            rampSlot[s] = ramped++;
            if (ramped % 4 == 0)
                rampFourGains(rampedGains + (ramped - 4) * n, groupStart, groupIncrement, n);
        }
        if (ramped % 4 != 0) {
            for (int j = ramped % 4; j < 4; ++j) groupStart[j] = groupIncrement[j] = 0.0f;
            rampFourGains(rampedGains + (ramped - ramped % 4) * n, groupStart, groupIncrement, n);
        }
        for (int s = 0; s < summed; ++s) {
            const float* signal = signals[s]->outputData();
            if (increments[s] == 0.0f)
                addSteady(out, signal, starts[s], n);
            else
                addRamped(out, signal, rampedGains + rampSlot[s] * n, n);
        }
        return;
    }
#endif
    for (int s = 0; s < summed; ++s) {
        const float* signal = signals[s]->outputData();
        float l = starts[s];
        const float d = increments[s];
        if (d == 0.0f) {
            addSteady(out, signal, l, n);
        } else {
            for (int i = 0; i < n; i += kUnroll) {
                for (int j = i; j < i + kUnroll; ++j) {
                    l += d;
                    out[j] += l * signal[j];
                }
            }
        }
    }
}
