#pragma once

#include "engine/modulation/MidiSourceHolders.h"
#include "engine/modulation/ResponseCurve.h"
#include "engine/modulation/VoiceSource.h"

// The voice's velocity through its holder's response curve.
class VelocityCurveSource : public VoiceSource {
public:
    explicit VelocityCurveSource(SynthContext* context);

    void setCurve(const ResponseCurve* responseCurve) { curve = responseCurve; }
    const ResponseCurve* responseCurve() const { return curve; }

    void update(std::uint32_t tick) override;

private:
    const ResponseCurve* curve = nullptr;
};

// One velocity-curve source per voice, all reading one curve the holder owns
// (curvature 0, so a straight line between the two ends; 0..1 at first).
class VelocityCurveHolder : public VoiceSourceHolderOf<VelocityCurveSource> {
public:
    explicit VelocityCurveHolder(SynthContext* context);

    void allocate() override;

    // The curve's ends: the value at velocity 0 and at velocity 127.
    void setRange(float first, float last) { curve.setEnds(first, last); }
    const ResponseCurve& responseCurve() const { return curve; }

private:
    void shareCurve();

    ResponseCurve curve;
};
