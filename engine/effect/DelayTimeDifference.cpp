#include "engine/effect/DelayTimeDifference.h"

DelayTimeDifference::DelayTimeDifference(SynthContext* context)
    : OffsetModule(context)
{
}

void DelayTimeDifference::process()
{
    signal.set(getOffset() - input0Value());
}
