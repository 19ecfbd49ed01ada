#pragma once

#include "engine/modulation/ExpCurve.h"
#include "engine/modulation/LfoGenerator.h"
#include "engine/modulation/OffsetModule.h"
#include "engine/modulation/ParameterValue.h"
#include "engine/modulation/RateJitter.h"
#include "engine/modulation/SyncRate.h"

#include <atomic>

class ExponentialScale;
class ModuleHolder;
class SynthContext;

// One of the two LFO sections (LFO1, LFO2): a mix of six shapes at a free
// rate or a rate locked to the host tempo, optionally restarted by each note,
// one LFO per voice (Poly) or one shared by all voices (Mono). Speed and
// phase are modulation destinations of the matrix.
class LfoSection {
public:
    // Mode bits.
    static constexpr int monoBit = 1;
    static constexpr int triggerBit = 2;
    static constexpr int tempoSyncBit = 4;
    static constexpr float defaultTempo = 120.0f;
    static constexpr float defaultSpeed = 0.5f;

    // trigger is the per-voice trigger source, noteTrigger the one trigger of
    // the most recent note; the routes are the matrix destinations for speed
    // and phase; rateRange maps the speed to the free rate (0.02..50 Hz), and
    // its log span is the exponent of the speed route on a synced rate.
    LfoSection(SynthContext* context, ModuleHolder* trigger, ModuleHolder* noteTrigger,
               ModuleHolder* speedRoute, ModuleHolder* phaseRoute,
               const ExponentialScale* rateRange);
    // Unlinks the routes first, so the matrix's adders are left with no reader here.
    ~LfoSection();

    LfoSection(const LfoSection&) = delete;
    LfoSection& operator=(const LfoSection&) = delete;

    // Normalised speed 0..1: the free rate, or with tempo sync the table entry.
    void setSpeed(float value);
    // Phase offset in cycles.
    void setPhase(float value);
    // Shape mask 0..63.
    void setWaveform(int mask);
    // Mode 0..7: bit 0 Mono, bit 1 Trigger, bit 2 Tempo Sync.
    void setMode(int value);
    // Host tempo in BPM; -1 (or any value not above 0) when the host gives none.
    void setTempo(float bpm);

    // The generators: the section's output.
    LfoGeneratorHolder* getOutput() { return &generators; }

    // For the tempo-aware value texts, safe to read from another thread.
    float getTempo() const { return tempo.load(std::memory_order_relaxed); }
    // -1 while the LFO runs free, else the table entry 0..30 it follows.
    int getSyncIndex() const { return syncIndex.load(std::memory_order_relaxed); }
    int getMode() const { return mode.load(std::memory_order_relaxed); }
    float getSpeed() const { return speed.value(); }

    // The rate path, for inspection.
    const ExpCurveHolder& freeRateHolder() const { return freeRate; }
    const SyncRateHolder& syncRateHolder() const { return syncRate; }
    const RateJitterHolder& jitteredRateHolder() const { return jitteredRate; }

private:
    // The synced rate at the current tempo, read by the generators. The table
    // entry is picked from the speed when asked or when none is picked yet.
    void followTempo(bool pickFromSpeed);
    // The free rate, read by the generators.
    void runFree();
    // Sets slot k of holder to source unless it already holds it.
    static void link(ModuleHolder& holder, ModuleHolder* source, int k);

    ModuleHolder* trigger;
    ModuleHolder* noteTrigger;
    ParameterValueHolder zero;
    ParameterValueHolder speed;
    ExpCurveHolder freeRate;
    SyncRateHolder syncRate;
    RateJitterHolder jitteredRate;
    OffsetHolder phaseOffset;
    LfoGeneratorHolder generators;
    // Written by the setters, read by the tempo poll on the audio thread and
    // by the value texts on the user-interface thread.
    std::atomic<float> tempo{defaultTempo};
    std::atomic<int> mode{0};
    std::atomic<int> syncIndex{-1};
};
