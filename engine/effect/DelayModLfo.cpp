/*
 * Outputs the sine at the current phase, then advances it.
 */
#include "engine/effect/DelayModLfo.h"

#include "engine/framework/FastMath.h"

DelayModLfo::DelayModLfo(SynthContext* context) : ScalarModule(context) {}

void DelayModLfo::process() {
    signal.set(amplitudeSeconds * sineLookup(phaseCycles));
    float step = speedHz / controlRate();
    if (!(step > 0.0f))
        step = 0.0f;
    else if (step > 0.5f)
        step = 0.5f;
    // A step of at most 0.5 means one subtraction keeps the phase below 1.0.
    phaseCycles += step;
    if (phaseCycles >= 1.0f) phaseCycles -= 1.0f;
}
