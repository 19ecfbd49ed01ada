/*
 * Multiplies source by depth, then by a sens factor whose form depends on the mode the holder
 * pushes into its modules.
 */
#include "engine/modulation/LevelCombiner.h"

#include "engine/framework/ModuleCreator.h"

LevelCombiner::LevelCombiner(SynthContext* context) : FourInputModule(context) {}

void LevelCombiner::process() {
    const float scaled = input2Value() * input0Value();
    const float sensSource = input1Value();
    const float sens = input3Value();
    // With sens 0, mode 1 yields half of source * depth, while any other mode yields all of it.
    if (mode == 1)
        signal.set(scaled * ((sensSource - 0.5f) * sens + 0.5f));
    else
        signal.set(scaled * (sensSource * sens + 1.0f));
}

LevelCombinerHolder::LevelCombinerHolder(SynthContext* context)
    : FourInputHolder(context, createModule<LevelCombiner>) {}

void LevelCombinerHolder::allocate() {
    FourInputHolder::allocate();
    // Newly created modules start in mode 0 and need the kept one.
    if (createdModules()) pushMode();
}

void LevelCombinerHolder::setMode(std::uint8_t value) {
    mode = value;
    pushMode();
}

void LevelCombinerHolder::pushMode() {
    forEachModule<LevelCombiner>([this](LevelCombiner* module) { module->setMode(mode); });
}
