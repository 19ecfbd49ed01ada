#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// value + offset, with the offset set from outside. Input: value.
class OffsetModule : public OneInputModule {
public:
    explicit OffsetModule(SynthContext* context);

    void process() override;

    void setOffset(float value) { offset = value; }
    float getOffset() const { return offset; }

private:
    float offset = 0.0f;
};

// Keeps the offset and writes it into every module it owns, again after
// every allocation.
class OffsetHolder : public OneInputHolder {
public:
    explicit OffsetHolder(SynthContext* context);

    void allocate() override;

    void setOffset(float value);
    float getOffset() const { return offset; }

private:
    void pushOffset();

    float offset = 0.0f;
};
