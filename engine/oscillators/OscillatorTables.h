#pragma once

// Lifecycle of the tables that the high-quality oscillators read: the saw and
// triangle wavetable sets and the step and ramp residual tables. All live in
// static storage, so none can be missing; they read as zeros until built.
//
// buildOscillatorTables() runs once on the thread that loads the library (the
// plug-in's load hook), before any plug-in object exists and never on the
// audio thread; a second call does nothing. freeOscillatorTables() is its
// counterpart at unload and releases nothing.

void buildOscillatorTables();
void freeOscillatorTables();
bool oscillatorTablesBuilt();
