/*
 * Points the module's output at its own signal value.
 */
#include "engine/framework/ScalarModule.h"

ScalarModule::ScalarModule(SynthContext* context) : Module(context) {
    setOutputData(&signal.value);
}

void ScalarModule::clearOutput() { signal.clear(); }
