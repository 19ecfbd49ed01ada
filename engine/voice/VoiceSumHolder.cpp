#include "engine/voice/VoiceSumHolder.h"

#include "engine/framework/CountMode.h"
#include "engine/framework/FrameworkLimits.h"
#include "engine/framework/Module.h"
#include "engine/framework/SampleBuffer.h"
#include "engine/framework/SynthContext.h"
#include "engine/voice/VoiceSum.h"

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

    for (int v = 0; v < voices; ++v) {
        VoiceRecord& record = records[v];

        Module* gain = gainHolder ? gainHolder->moduleAt(v, 0) : nullptr;
        if (!gain) gain = zero;
        gain->update(tick);
        const float value = gain->outputData()[0];
        const float level = value > 0.0f ? value : 0.0f;
        // A gain of exactly offLevel still counts as on.
        const bool on = level >= offLevel;

        if (record.active || on) {
            Module* signalModule = signalHolder ? signalHolder->moduleAt(v, 0) : nullptr;
            if (!signalModule) signalModule = zero;
            signalModule->update(tick);
            const float* signal = signalModule->outputData();
            float l = record.level;
            const float d = (level - record.level) / steps;
            for (int i = 0; i < n; i += kUnroll) {
                for (int j = i; j < i + kUnroll; ++j) {
                    l += d;
                    out[j] += l * signal[j];
                }
            }
        }

        record.level = level;
        record.active = on;
    }
}
