/*
 * Builds the filter stage as a graph of holders: smoothed parameters feed the saturation, cutoff
 * and resonance holders, whose outputs the filter holders read. The filters stay linked to their
 * inputs; choosing a type or switching off only changes which holder output points to. setOn and
 * setType update output and then push the knee, because only the selected holder receives it.
 * Modulation sources are swapped in and out of two input slots, with the zero holder filling a
 * slot that has no source.
 */
#include "engine/voice/FilterSection.h"

// output starts as the input because on starts false. Members are built in declaration order and
// destroyed in reverse, so the filters go before the section's own holders they read.
FilterSection::FilterSection(SynthContext* context, ModuleHolder* key, ModuleHolder* velocity,
                             ModuleHolder* input, ModuleHolder* env1, ModuleHolder* env2,
                             ModuleHolder* lfo1, ModuleHolder* lfo2, ModuleHolder* saturationRoute,
                             ModuleHolder* frequencyRoute, ModuleHolder* resonanceRoute,
                             const ExponentialScale* saturationRange)
    : input(input),
      sources{env1, env2, lfo1, lfo2},
      zero(context),
      modSlots(context, velocity, smoothingTime),
      saturation(context),
      saturationLevel(context),
      cutoff(context),
      cutoffControl(context),
      resonance(context),
      resonanceCombiner(context),
      lowpass6(context),
      lowpass12(context),
      lowpass18(context),
      lowpass24(context),
      highpass6(context),
      highpass12(context),
      highpass18(context),
      highpass24(context),
      bandPass12(context),
      bandPass24(context),
      bandReject12(context),
      bandReject24(context),
      filterTable{&lowpass6,     &lowpass12,    &lowpass18,    &lowpass24,
                  &highpass6,    &highpass12,   &highpass18,   &highpass24,
                  &bandPass12,   &bandPass12,   &bandPass24,   &bandPass24,
                  &bandReject12, &bandReject12, &bandReject24, &bandReject24},
      output(input) {
    saturation.setTime(smoothingTime);
    saturation.setTarget(initialSaturation);
    saturationLevel.setRange(saturationRange);
    saturationLevel.setInputSources2(&saturation, saturationRoute);

    cutoff.setTime(smoothingTime);
    cutoff.setTarget(initialCutoffNote);
    // Slots 0 and 1 stay on zero until connectModulation links a source; slots 2 and 3 hold the
    // matching amounts.
    cutoffControl.setInputSources7(&zero, &zero, modSlots.amountA(), modSlots.amountB(),
                                   frequencyRoute, key, &cutoff);

    resonance.setTime(smoothingTime);
    resonanceCombiner.setInputSources6(&zero, &zero, modSlots.amountA(), modSlots.amountB(),
                                       resonanceRoute, &resonance);

    // These two have no resonance input, so the saturation level sits in slot 2 instead of 3.
    FilterHolder<3>* const threeInputHolders[] = {&lowpass6, &highpass6};
    for (FilterHolder<3>* holder : threeInputHolders)
        holder->setInputSources3(input, &cutoffControl, &saturationLevel);
    FilterHolder<4>* const fourInputHolders[] = {
        &lowpass12,  &lowpass18,  &lowpass24,  &highpass12,   &highpass18,
        &highpass24, &bandPass12, &bandPass24, &bandReject12, &bandReject24};
    for (FilterHolder<4>* holder : fourInputHolders)
        holder->setInputSources4(input, &cutoffControl, &resonanceCombiner, &saturationLevel);
}

// Unlinks the three routes from the slots the constructor gave them, while the member holders
// still exist.
FilterSection::~FilterSection() {
    saturationLevel.setInputSource1(nullptr);
    cutoffControl.setInputSource4(nullptr);
    resonanceCombiner.setInputSource4(nullptr);
}

bool FilterSection::updateOutput() {
    ModuleHolder* selected = on ? filterTable[type] : input;
    // Compares holders, not types: going from type 8 to 9 stays on bandPass12 and returns false.
    if (selected == output) return false;
    output = selected;
    return true;
}

bool FilterSection::setOn(bool value) {
    on = value;
    const bool changed = updateOutput();
    applySaturationCurve();
    return changed;
}

bool FilterSection::setType(std::uint32_t value) {
    if (value >= static_cast<std::uint32_t>(typeCount)) return false;
    // While the filter is off the type is only remembered: output stays on the input and the
    // result is false.
    type = value;
    const bool changed = updateOutput();
    applySaturationCurve();
    return changed;
}

void FilterSection::setSaturationCurve(std::uint32_t value) {
    if (value >= static_cast<std::uint32_t>(curveCount)) return;
    // A curve chosen while the filter is off is only stored; setOn applies it later.
    curve = value;
    applySaturationCurve();
}

float FilterSection::kneeForCurve(std::uint32_t value) {
    static constexpr float knees[curveCount] = {0.9f, 0.5f, 0.1f};
    // An unknown curve gets the middle knee, 0.5, instead of reading past the table.
    return value < static_cast<std::uint32_t>(curveCount) ? knees[value] : knees[1];
}

void FilterSection::applySaturationCurve() {
    // The other holders keep their last knee; they are not rendered, and the
    // selected one gets the current knee whenever the type or switch changes.
    if (on) ClipKneeSetterTable::at(static_cast<int>(type))(this, kneeForCurve(curve));
}

void FilterSection::setSaturationLevel(float value) { saturation.setTarget(value); }
void FilterSection::setCutoffFrequency(float note) { cutoff.setTarget(note); }
void FilterSection::setResonance(float value) { resonance.setTarget(value); }
void FilterSection::setModADepth(float value) { modSlots.setModADepth(value); }
void FilterSection::setModAVelocitySens(float value) { modSlots.setModAVelocitySens(value); }
void FilterSection::setModBDepth(float value) { modSlots.setModBDepth(value); }
void FilterSection::setModBVelocitySens(float value) { modSlots.setModBVelocitySens(value); }
void FilterSection::setKeyFollow(float factor) { cutoffControl.setKeyFollow(factor); }

// Bits 0-1 pick a source even when neither destination bit is set. Code 6 (binary 0110) links
// sources[2], LFO1, to the cutoff and zero to the resonance; code 13 (binary 1101) links
// sources[1], ENV2, to both.
void FilterSection::connectModulation(int slot, std::uint32_t code) {
    ModuleHolder* source = sources[code & 3u];
    cutoffControl.setInputHolder((code & 4u) ? source : &zero, slot);
    resonanceCombiner.setInputHolder((code & 8u) ? source : &zero, slot);
}

void FilterSection::setModAConnection(std::uint32_t code) {
    modAConnection = code;
    connectModulation(0, code);
}

void FilterSection::setModBConnection(std::uint32_t code) {
    modBConnection = code;
    connectModulation(1, code);
}
