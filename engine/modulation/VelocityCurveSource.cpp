/*
 * Turns a voice's note-on velocity into a modulation value by reading a response curve. The holder
 * owns the one curve and hands its address to its sources, so setRange changes what they read
 * without sharing it again.
 */
#include "engine/modulation/VelocityCurveSource.h"

#include "engine/modulation/NoteHandler.h"

VelocityCurveSource::VelocityCurveSource(SynthContext* context) : VoiceSource(context) {}

void VelocityCurveSource::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    if (!curve) {
        signal.set(0.0f);
        return;
    }
    // The handler stores velocities of 0..127 only; a faulty byte would read
    // the last entry rather than outside the curve.
    const uint8_t velocity = record().velocity;
    const int index =
        velocity < ResponseCurve::entryCount ? velocity : ResponseCurve::entryCount - 1;
    signal.set(curve->entry(index));
}

VelocityCurveHolder::VelocityCurveHolder(SynthContext* context)
    : VoiceSourceHolderOf<VelocityCurveSource>(context), curve(0.0f, 0.0f, 1.0f) {
    shareCurve();
}

void VelocityCurveHolder::allocate() {
    VoiceSourceHolderOf<VelocityCurveSource>::allocate();
    // New sources start with a null curve and would output 0 until they are given the pointer.
    if (createdModules()) shareCurve();
}

void VelocityCurveHolder::shareCurve() {
    forEachModule<VelocityCurveSource>(
        [this](VelocityCurveSource* source) { source->setCurve(&curve); });
}
