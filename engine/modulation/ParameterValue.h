#pragma once

#include "engine/framework/ScalarModule.h"
#include "engine/framework/SourceHolder.h"

// A constant whose value is written from outside. Passes leave it alone (no
// stamp, no clearing), so its value survives every reset.
class ParameterValue : public ScalarModule {
public:
    explicit ParameterValue(SynthContext* context);

    void reset(std::uint32_t tick) override;
    void update(std::uint32_t tick) override;

    void setValue(float value) { signal.set(value); }
};

// Owns exactly one ParameterValue, shared by every voice that reads it.
class ParameterValueHolder : public SourceHolder {
public:
    explicit ParameterValueHolder(SynthContext* context);

    void setValue(float value);
    float value() const;
    ParameterValue* parameter() const { return static_cast<ParameterValue*>(module()); }
};
