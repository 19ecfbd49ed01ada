/*
 * Writes input 0 plus the offset: 0.01 and 0.5 give 0.51.
 */
#include "engine/effect/DelayTimeSum.h"

DelayTimeSum::DelayTimeSum(SynthContext* context)
    : OneInputModule(context)
{
}

void DelayTimeSum::process()
{
    signal.set(input0Value() + offsetSeconds);
}
