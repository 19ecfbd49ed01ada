/*
 * Wires the pitch key, a trigger and a lag coefficient into a gated lag.
 */
#include "engine/modulation/PortamentoPatch.h"

#include "engine/modulation/TriggerSource.h"

PortamentoPatch::PortamentoPatch(SynthContext* context, TriggerSourceHolder* trigger)
    : key(context), coefficient(context), glide(context) {
    coefficient.setTime(defaultTime);
    // The trigger holder belongs to the caller and must stay alive while the glide reads it.
    glide.setInputSources3(&key, trigger, &coefficient);
}

PortamentoPatch::~PortamentoPatch() = default;

void PortamentoPatch::setTime(float seconds) { coefficient.setTime(seconds); }
