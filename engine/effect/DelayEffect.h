#pragma once

#include "engine/effect/CutFilter.h"
#include "engine/effect/CutFilterCoefficients.h"
#include "engine/effect/DelayInputStage.h"
#include "engine/effect/DelayLine.h"
#include "engine/effect/DelayModLfo.h"
#include "engine/effect/DelayOverdrive.h"
#include "engine/effect/DelayTimeDifference.h"
#include "engine/effect/DelayTimeSum.h"
#include "engine/effect/EffectOutputMixer.h"
#include "engine/effect/FeedbackMixer.h"
#include "engine/modulation/LagCoefficient.h"
#include "engine/modulation/LagFilter.h"
#include "engine/modulation/ParameterValue.h"

#include <atomic>
#include <cstdint>

class ExponentialScale;
class Module;
class SynthContext;

// The synthesizer's one stereo effect. It takes the mono voice sum and
// produces the two output blocks: a dry/wet mix of the input and a stereo
// delay with free or tempo-synced time, left/right diffusion of the two
// times, an opposite-phase sine modulation of them, feedback per channel or
// crossed, overdrive and low/high cut in the wet path, and an output volume
// with a soft limit towards +-4.0.
//
// Per channel: input -> input stage -> feedback mixer -> delay line ->
// overdrive -> cut filter -> output mixer (dry = input stage, wet = cut
// filter). The feedback mixers read the cut filters of the previous block
// (the cycle closes at a module already run for the tick), so a channel's
// echo recirculates with a period of its delay plus one block; the first echo
// comes after the delay alone.
class DelayEffect {
public:
    static constexpr float offLevel = 1e-5f;
    static constexpr float lineMaxTime = 2.0f;              // seconds of memory per line
    static constexpr float longestSyncedSeconds = 3600.0f;  // bound of a synced time
    static constexpr float timeLagSeconds = 0.1f;           // glide of the delay times
    static constexpr float modulationRate = 0.0144245f;

    // input: the voice-sum module (any audio module); timeScale: the
    // exponential scale 0.001..1 s of the free delay time, not owned.
    DelayEffect(SynthContext* context, Module* input, const ExponentialScale* timeScale);
    ~DelayEffect();

    DelayEffect(const DelayEffect&) = delete;
    DelayEffect& operator=(const DelayEffect&) = delete;

    // The update pass on the left, then the right output mixer. The order
    // decides which channel runs first inside the crossed feedback cycle.
    void renderBlock(std::uint32_t tick);
    // The reset pass on the left, then the right output mixer; it reaches the
    // whole graph behind the input.
    void reset(std::uint32_t tick);
    // The output blocks (blockSize samples each); the addresses never change.
    const float* getOutputLeft() const { return leftOutput.samples(); }
    const float* getOutputRight() const { return rightOutput.samples(); }

    // BPM; -1.0 (or anything not above 0) when the host reports none.
    void setTempo(float beatsPerMinute);

    // Parameter setters, with the values the parameter setters produce.
    void setOn(bool on);                 // "Effect On/Bypass"
    void setTempoSync(bool on);          // "Delay Time Tempo Sync"
    void setMixLevel(float mix);         // "Effect Mix Level", 0..1
    void setDelayTime(float time);       // "Effect Delay Time", normalised 0..1
    void setDiffusion(float diffusion);  // "Effect L/R Diffusion", 0..1
    void setFeedback(float feedback);    // "Effect Delay Feedback", -1..1
    void setFeedbackConnection(
        bool cross);  // "Effect Feedback Connection": false "Parallel", true "L/R Cross"
    void setOverdrive(float drive);      // "Effect Overdrive", 0.01..10
    void setLowCut(float hz);            // "Effect Low Cut Filter", 20..22000
    void setHighCut(float hz);           // "Effect High Cut Filter", 20..22000
    void setModSpeed(float hz);          // "Effect Mod Speed", 0.02..50
    void setModDepth(float depth);       // "Effect Mod Depth", 0..1
    void setOutputVolume(float volume);  // "Output Voulme", 0..2

    // Recomputes the delay in seconds from time, tempo sync and tempo, then
    // the line times.
    void updateDelayTime();
    // The two base times from the seconds and the diffusion, and the
    // modulation amplitude.
    void updateLineTimes();

    // Readers for the parameter texts (safe from any thread).
    int syncIndex() const {
        return sync.load(std::memory_order_relaxed);
    }  // -1 while the time runs free
    float delaySeconds() const { return seconds.load(std::memory_order_relaxed); }
    float tempo() const { return bpm.load(std::memory_order_relaxed); }
    bool tempoSync() const { return synced; }

    // State, for inspection.
    bool isOn() const { return on; }
    bool crossFeedback() const { return cross; }
    float mixLevel() const { return mix; }
    float wetLevelValue() const { return wetLevel.value(); }
    float volumeValue() const { return volume.value(); }
    float diffusion() const { return diffusionAmount; }
    float modDepth() const { return modulationDepth; }
    const DelayModLfo& modulationLfo() const { return modLfo; }
    const DelayTimeSum& leftTimeNode() const { return leftTime; }
    const DelayTimeDifference& rightTimeNode() const { return rightTime; }
    const DelayLine& leftDelayLine() const { return leftLine; }
    const DelayLine& rightDelayLine() const { return rightLine; }
    const CutFilter& leftCutFilter() const { return leftCut; }
    const CutFilter& rightCutFilter() const { return rightCut; }
    const FeedbackMixer& leftFeedbackMixer() const { return leftFeedback; }
    const FeedbackMixer& rightFeedbackMixer() const { return rightFeedback; }

private:
    // Whether the wet path sounds at these wet level and volume values.
    static bool wetAudible(float wet, float outputVolume);
    // The cut filters start from rest when the wet path turns audible again.
    void resetCutFiltersIfWaking(float nextWet, float nextVolume);
    void resetCutFilters();

    Module* input;
    DelayInputStage inputStage;
    DelayModLfo modLfo;
    DelayTimeSum leftTime;
    DelayTimeDifference rightTime;
    ParameterValue feedback;
    FeedbackMixer leftFeedback;
    FeedbackMixer rightFeedback;
    LagCoefficient timeLagCoefficient;
    LagFilter leftTimeLag;
    LagFilter rightTimeLag;
    DelayLine leftLine;
    DelayLine rightLine;
    ParameterValue drive;
    DelayOverdrive leftOverdrive;
    DelayOverdrive rightOverdrive;
    ParameterValue highCut;
    ParameterValue lowCut;
    CutFilterCoefficients cutCoefficients;
    CutFilter leftCut;
    CutFilter rightCut;
    ParameterValue volume;
    ParameterValue wetLevel;
    EffectOutputMixer leftOutput;
    EffectOutputMixer rightOutput;
    const ExponentialScale* timeScale;
    // Written by the setters and the tempo poll, read by the value texts.
    std::atomic<float> bpm{120.0f};
    bool synced = false;
    std::atomic<int> sync{-1};
    float time = 0.5f;
    std::atomic<float> seconds{0.0f};
    float diffusionAmount = 0.0f;
    float modulationDepth = 0.0f;
    float mix = 0.0f;
    bool on = true;
    bool cross = false;
};
