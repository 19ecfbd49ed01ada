/*
 * Builds a control holder with zero inputs, so no upstream holder can change its counts.
 */
#include "engine/framework/SourceHolder.h"

SourceHolder::SourceHolder(SynthContext* context, ModuleCreator creator)
    : ControlModuleHolder(context, creator, 0, countFollowsInputs, 1) {}
