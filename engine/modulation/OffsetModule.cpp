/*
 * Adds a settable constant to one input; the holder's copy of the offset is the one that lasts and
 * is pushed into the modules.
 */
#include "engine/modulation/OffsetModule.h"

#include "engine/framework/ModuleCreator.h"

OffsetModule::OffsetModule(SynthContext* context) : OneInputModule(context) {}

void OffsetModule::process() { signal.set(input0Value() + offset); }

OffsetHolder::OffsetHolder(SynthContext* context)
    : OneInputHolder(context, createModule<OffsetModule>) {}

void OffsetHolder::allocate() {
    OneInputHolder::allocate();
    // Has to follow the base call: a newly built module starts at offset 0.
    pushOffset();
}

void OffsetHolder::setOffset(float value) {
    offset = value;
    pushOffset();
}

void OffsetHolder::pushOffset() {
    forEachModule<OffsetModule>([this](OffsetModule* module) { module->setOffset(offset); });
}
