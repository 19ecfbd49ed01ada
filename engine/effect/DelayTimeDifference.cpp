/*
 * Subtracts input 0 from the offset: 0.5 and 0.01 give 0.49.
 */
#include "engine/effect/DelayTimeDifference.h"

DelayTimeDifference::DelayTimeDifference(SynthContext* context) : DelayTimeSum(context) {}

void DelayTimeDifference::process() { signal.set(getOffset() - input0Value()); }
