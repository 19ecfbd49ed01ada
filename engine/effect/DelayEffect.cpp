/*
 * Wires the delay's modules into one graph and turns parameter values into what those modules
 * need. renderBlock() updates only the two output mixers; the modules behind them run by being
 * pulled as inputs. Setters either write a value node directly or go through updateDelayTime() and
 * updateLineTimes(), which set both time offsets and the modulation amplitude together. Setters
 * that can make the wet path audible compare old and new levels before storing, so the cut filters
 * restart from rest.
 */
#include "engine/effect/DelayEffect.h"

#include "engine/effect/DelaySyncTimeTable.h"
#include "engine/framework/FastMath.h"
#include "engine/framework/ValueScale.h"

namespace {

// The free delay time when no scale was lent: 0.001 s at 0, 1 s at 1.
float freeTimeWithoutScale(float time) { return 0.001f * fastPow(1000.0f, time); }

}  // namespace

DelayEffect::DelayEffect(SynthContext* context, Module* inputModule, const ExponentialScale* scale)
    : input(inputModule),
      inputStage(context),
      modLfo(context),
      leftTime(context),
      rightTime(context),
      feedback(context),
      leftFeedback(context),
      rightFeedback(context),
      timeLagCoefficient(context),
      leftTimeLag(context),
      rightTimeLag(context),
      leftLine(context),
      rightLine(context),
      drive(context),
      leftOverdrive(context),
      rightOverdrive(context),
      highCut(context),
      lowCut(context),
      cutCoefficients(context),
      leftCut(context),
      rightCut(context),
      volume(context),
      wetLevel(context),
      leftOutput(context),
      rightOutput(context),
      timeScale(scale) {
    leftTime.setInput0(&modLfo);
    rightTime.setInput0(&modLfo);

    timeLagCoefficient.setTime(timeLagSeconds);
    leftTimeLag.setInput0(&leftTime);
    leftTimeLag.setInput1(&timeLagCoefficient);
    rightTimeLag.setInput0(&rightTime);
    rightTimeLag.setInput1(&timeLagCoefficient);

    inputStage.setInput0(input);

    // Starts as parallel feedback, matching cross = false; setFeedbackConnection() returns early
    // on an equal value and would not correct a mismatch.
    leftFeedback.setInput0(&inputStage);
    leftFeedback.setInput1(&leftCut);
    leftFeedback.setInput2(&feedback);
    rightFeedback.setInput0(&inputStage);
    rightFeedback.setInput1(&rightCut);
    rightFeedback.setInput2(&feedback);

    leftLine.setInput0(&leftFeedback);
    leftLine.setInput1(&leftTimeLag);
    rightLine.setInput0(&rightFeedback);
    rightLine.setInput1(&rightTimeLag);

    drive.setValue(1.0f);
    leftOverdrive.setInput0(&leftLine);
    leftOverdrive.setInput1(&drive);
    rightOverdrive.setInput0(&rightLine);
    rightOverdrive.setInput1(&drive);

    highCut.setValue(20000.0f);
    lowCut.setValue(20.0f);
    cutCoefficients.setInput0(&highCut);
    cutCoefficients.setInput1(&lowCut);

    leftCut.setInput0(&leftOverdrive);
    leftCut.setInput1(&cutCoefficients);
    rightCut.setInput0(&rightOverdrive);
    rightCut.setInput1(&cutCoefficients);

    leftOutput.setInput0(&inputStage);
    leftOutput.setInput1(&leftCut);
    leftOutput.setInput2(&volume);
    leftOutput.setInput3(&wetLevel);
    rightOutput.setInput0(&inputStage);
    rightOutput.setInput1(&rightCut);
    rightOutput.setInput2(&volume);
    rightOutput.setInput3(&wetLevel);

    // Without this the time offsets would not be set until a setter ran; with the defaults and no
    // scale, time 0.5 gives 0.001 * 1000^0.5, about 0.032 s.
    updateDelayTime();
}

DelayEffect::~DelayEffect() = default;

void DelayEffect::renderBlock(std::uint32_t tick) {
    leftOutput.update(tick);
    rightOutput.update(tick);
}

void DelayEffect::reset(std::uint32_t tick) {
    leftOutput.reset(tick);
    rightOutput.reset(tick);
}

void DelayEffect::setTempo(float beatsPerMinute) {
    bpm.store(beatsPerMinute, std::memory_order_relaxed);
    updateDelayTime();
}

void DelayEffect::setOn(bool value) {
    on = value;
    setMixLevel(mix);
}

void DelayEffect::setTempoSync(bool value) {
    synced = value;
    updateDelayTime();
}

void DelayEffect::setMixLevel(float value) {
    // Runs before wetLevel changes, since the check compares the stored level with the coming one.
    resetCutFiltersIfWaking(value, volume.value());
    mix = value;
    wetLevel.setValue(on ? mix : 0.0f);
}

void DelayEffect::setDelayTime(float value) {
    time = value;
    updateDelayTime();
}

void DelayEffect::setDiffusion(float value) {
    diffusionAmount = value;
    updateLineTimes();
}

void DelayEffect::setFeedback(float value) { feedback.setValue(value); }

void DelayEffect::setFeedbackConnection(bool value) {
    if (value == cross) return;
    cross = value;
    leftFeedback.setInput1(cross ? &rightCut : &leftCut);
    rightFeedback.setInput1(cross ? &leftCut : &rightCut);
    // The lines still hold sound recorded under the old routing; clearing them keeps it from
    // returning through the new one.
    leftLine.clear();
    rightLine.clear();
    resetCutFilters();
}

void DelayEffect::setOverdrive(float value) { drive.setValue(value); }

void DelayEffect::setLowCut(float hz) { lowCut.setValue(hz); }

void DelayEffect::setHighCut(float hz) { highCut.setValue(hz); }

void DelayEffect::setModSpeed(float hz) {
    modLfo.setSpeed(hz);
    updateLineTimes();
}

void DelayEffect::setModDepth(float value) {
    modulationDepth = value;
    updateLineTimes();
}

void DelayEffect::setOutputVolume(float value) {
    resetCutFiltersIfWaking(wetLevel.value(), value);
    volume.setValue(value);
}

void DelayEffect::updateDelayTime() {
    const float beats = tempo();
    float delay = 0.0f;
    if (synced && beats > 0.0f) {
        const float position = time * static_cast<float>(DelaySyncTimeTable::length);
        // Limited before the conversion, which also keeps NaN out of it.
        int index = 0;
        if (position >= static_cast<float>(DelaySyncTimeTable::length - 1))
            index = DelaySyncTimeTable::length - 1;
        else if (position > 0.0f)
            index = static_cast<int>(position);
        // Entries are seconds times BPM: an entry of 60 gives 0.5 s at 120 BPM.
        delay = DelaySyncTimeTable::entries[static_cast<std::size_t>(index)] / beats;
        // A vanishing host tempo would make the time infinite, and an infinite
        // time would leave the delay-time lag NaN for good. Any time past the
        // lines' memory sounds the same, so an hour stands for all of them.
        if (!(delay <= longestSyncedSeconds)) delay = longestSyncedSeconds;
        sync.store(index, std::memory_order_relaxed);
    } else {
        // Also taken when sync is on but no tempo is known; index -1 then reports the time as
        // free.
        delay = timeScale ? timeScale->map(time) : freeTimeWithoutScale(time);
        sync.store(-1, std::memory_order_relaxed);
    }
    seconds.store(delay, std::memory_order_relaxed);
    updateLineTimes();
}

void DelayEffect::updateLineTimes() {
    const float delay = delaySeconds();
    // Diffusion moves the two times apart around the delay: 0.4 s with diffusion 1 gives 0.2 s
    // left and 0.6 s right.
    const float leftBase = delay * (1.0f - diffusionAmount / 2.0f);
    const float rightBase = delay * (1.0f + diffusionAmount / 2.0f);
    // Dividing by the speed keeps the steepest change of the delay time the same at different
    // speeds, until the limit below applies: depth 1 gives about 0.0092 s at 1 Hz and 0.0046 s at
    // 2 Hz. Speed 0 with some depth gives infinity, which that limit cuts to leftBase.
    float amplitude = modulationRate * mathTwoOverPi * modulationDepth / modLfo.speed();
    // Depth 0 at speed 0 would be 0 / 0: no modulation.
    if (amplitude != amplitude) amplitude = 0.0f;
    leftTime.setOffset(leftBase);
    rightTime.setOffset(rightBase);
    // The limit keeps both times at or above 0.
    modLfo.setAmplitude(amplitude < leftBase ? amplitude : leftBase);
}

bool DelayEffect::wetAudible(float wet, float outputVolume) {
    return wet > offLevel && outputVolume > offLevel;
}

void DelayEffect::resetCutFiltersIfWaking(float nextWet, float nextVolume) {
    // Only the step from silent to audible resets: with the volume up, a wet level going from 0 to
    // 0.3 does, from 0.3 to 0.5 does not, so a sounding wet path is not interrupted.
    if (!wetAudible(wetLevel.value(), volume.value()) && wetAudible(nextWet, nextVolume))
        resetCutFilters();
}

void DelayEffect::resetCutFilters() {
    // Besides the state this clears the output blocks, which the feedback mixers would otherwise
    // read before the filters run again.
    leftCut.reset();
    rightCut.reset();
}
