/*
 * Serves a value written from outside as a signal; the holder keeps no copy and forwards to its
 * one module.
 */
#include "engine/modulation/ParameterValue.h"

#include "engine/framework/ModuleCreator.h"

ParameterValue::ParameterValue(SynthContext* context) : ScalarModule(context) { markInert(); }

// Empty, as update is, so neither disturbs what setValue wrote.
void ParameterValue::reset(std::uint32_t) {}

void ParameterValue::update(std::uint32_t) {}

ParameterValueHolder::ParameterValueHolder(SynthContext* context)
    : SourceHolder(context, createModule<ParameterValue>) {}

void ParameterValueHolder::setValue(float value) { parameter()->setValue(value); }

float ParameterValueHolder::value() const { return parameter()->value(); }
