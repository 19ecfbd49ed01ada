#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

#include <cstdint>

// The amount of one assignable route. Inputs: source, sens source, depth,
// sens. Mode 1 (a unipolar sens source, 0..1):
//   source * depth * ((sens source - 0.5) * sens + 0.5)
// mode 0 (a bipolar sens source, or none):
//   source * depth * (sens source * sens + 1).
class LevelCombiner : public FourInputModule {
public:
    explicit LevelCombiner(SynthContext* context);

    void process() override;

    void setMode(std::uint8_t value) { mode = value; }
    std::uint8_t getMode() const { return mode; }

private:
    std::uint8_t mode = 0;
};

// Keeps the mode and writes it into every module it owns, again after every
// allocation.
class LevelCombinerHolder : public FourInputHolder {
public:
    explicit LevelCombinerHolder(SynthContext* context);

    void allocate() override;

    void setMode(std::uint8_t value);
    std::uint8_t getMode() const { return mode; }

private:
    void pushMode();

    std::uint8_t mode = 0;
};
