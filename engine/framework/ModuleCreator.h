#pragma once

class Module;
class SynthContext;

// Makes one module with the holder's context.
using ModuleCreator = Module* (*)(SynthContext* context);

// The creator of a module class M whose constructor takes the context.
template <class M>
Module* createModule(SynthContext* context) {
    return new M(context);
}
