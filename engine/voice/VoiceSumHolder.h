#pragma once

#include "engine/framework/AudioModuleHolder.h"
#include "engine/framework/FrameworkLimits.h"
#include "engine/framework/RecordVector.h"

#include <cstdint>

class SampleBuffer;
class VoiceSum;

// Sums every voice of the filter output (input 0), each scaled by its gain
// from the level control (input 1), into one mono block. A voice whose gain
// is below offLevel in this block and was below it in the previous block is
// not pulled at all, so its filter, mixer and oscillators compute nothing;
// the gain modules of every voice are pulled in every block. Gains ramp
// linearly across the block from the previous block's gain.
//
// One module whatever the context's voice count (count mode 2); the number
// of voices summed is the larger of the two inputs' voice counts.
class VoiceSumHolder : public AudioModuleHolder {
public:
    static constexpr float offLevel = 1e-5f;

    // The last gain of a voice and whether its signal was added.
    struct VoiceRecord {
        float level;
        bool active;
    };

    explicit VoiceSumHolder(SynthContext* context);

    void setInputSource0(ModuleHolder* holder) { setInputHolder(holder, 0); }
    void setInputSource1(ModuleHolder* holder) { setInputHolder(holder, 1); }
    void setInputSources2(ModuleHolder* signal, ModuleHolder* gain) {
        setInputSource0(signal);
        setInputSource1(gain);
    }
    ModuleHolder* inputSource0() const { return inputHolder(0); }
    ModuleHolder* inputSource1() const { return inputHolder(1); }

    // Re-counts the voices, zeroes every record and points the module back
    // at this holder. The records were reserved for the most voices at
    // construction, so this never moves them.
    void connectInput(int k) override;

    // Every record to {0, false}, then the reset pass on every used module
    // of both inputs.
    void resetVoices(std::uint32_t tick);
    // Clears the output block and adds every audible voice into it.
    void sumVoices(std::uint32_t tick, SampleBuffer& output);

    int summedVoiceCount() const { return voices; }
    const VoiceRecord& voiceRecord(int voice) const { return records[voice]; }
    VoiceSum* sumModule() const;

private:
    void linkModules();

    int voices = 1;
    RecordVector<VoiceRecord> records;
    // The ramping gains of one block, one run of kBlockSize per summed voice
    // (three more for the unused lanes of the last group of four).
    alignas(16) float rampedGains[(kMaxVoiceCount + 3) * kBlockSize];
};
