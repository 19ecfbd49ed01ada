#include "engine/modulation/LfoSection.h"

#include "engine/framework/ValueScale.h"
#include "engine/modulation/LfoSyncRateTable.h"

LfoSection::LfoSection(SynthContext* context, ModuleHolder* triggerSource,
                       ModuleHolder* noteTriggerSource, ModuleHolder* speedRoute,
                       ModuleHolder* phaseRoute, const ExponentialScale* rateRange)
    : trigger(triggerSource),
      noteTrigger(noteTriggerSource),
      zero(context),
      speed(context),
      freeRate(context),
      syncRate(context),
      jitteredRate(context),
      phaseOffset(context),
      generators(context) {
    zero.setValue(0.0f);
    speed.setValue(defaultSpeed);

    freeRate.setInputSources2(&speed, speedRoute);
    freeRate.setRange(rateRange);
    syncRate.setInputSource0(speedRoute);
    syncRate.setExponent(rateRange ? rateRange->getLogSpan() : 0.0f);
    syncRate.setFactor(1.0f);
    jitteredRate.setInputSources2(&freeRate, trigger);
    phaseOffset.setInputSource0(phaseRoute);
    phaseOffset.setOffset(0.0f);
    generators.setInputSources3(&jitteredRate, &phaseOffset, trigger);

    // The generators are first linked to the per-voice trigger; the wiring of
    // mode 0 ("Poly": free running, one LFO per voice) is then applied, so the
    // links agree with the mode from the start rather than restarting the LFO
    // on every note until the first mode change.
    mode.store(0, std::memory_order_relaxed);
    syncIndex.store(-1, std::memory_order_relaxed);
    setMode(0);
    setTempo(defaultTempo);
}

LfoSection::~LfoSection() {
    freeRate.setInputSource1(nullptr);
    syncRate.setInputSource0(nullptr);
    phaseOffset.setInputSource0(nullptr);
}

void LfoSection::link(ModuleHolder& holder, ModuleHolder* source, int k) {
    if (holder.inputHolder(k) != source) holder.setInputHolder(source, k);
}

void LfoSection::followTempo(bool pickFromSpeed) {
    int index = getSyncIndex();
    if (pickFromSpeed || index == -1) {
        index = LfoSyncRateTable::indexForSpeed(speed.value());
        syncIndex.store(index, std::memory_order_relaxed);
    }
    syncRate.setFactor(LfoSyncRateTable::rateHz(index, getTempo()));
    link(jitteredRate, &syncRate, 0);
}

void LfoSection::runFree() {
    syncIndex.store(-1, std::memory_order_relaxed);
    link(jitteredRate, &freeRate, 0);
}

void LfoSection::setSpeed(float value) {
    speed.setValue(value);
    // A synced LFO picks its table entry from the new speed (it already reads
    // the synced rate, so followTempo relinks nothing).
    if (getSyncIndex() != -1) followTempo(true);
}

void LfoSection::setPhase(float value) { phaseOffset.setOffset(value); }

void LfoSection::setWaveform(int mask) { generators.setWaveform(mask); }

void LfoSection::setTempo(float bpm) {
    tempo.store(bpm, std::memory_order_relaxed);
    if ((getMode() & tempoSyncBit) && bpm > 0.0f)
        followTempo(false);
    else
        runFree();  // no tempo sync, or no usable tempo (-1, 0, NaN)
}

void LfoSection::setMode(int value) {
    const bool hadTrigger = (getMode() & triggerBit) != 0;
    mode.store(value, std::memory_order_relaxed);

    if ((value & tempoSyncBit) && getTempo() > 0.0f)
        followTempo(true);
    else
        runFree();

    const bool mono = (value & monoBit) != 0;
    link(jitteredRate, mono ? noteTrigger : trigger, 1);
    ModuleHolder* restart = &zero;
    if (value & triggerBit) restart = mono ? noteTrigger : trigger;
    link(generators, restart, 2);

    if (hadTrigger && !(value & triggerBit)) generators.drawPhases();
}
