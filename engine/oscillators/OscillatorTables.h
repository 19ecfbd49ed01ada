#pragma once

// Lifecycle of the tables that the high-quality oscillators read: the saw and
// triangle wavetable sets and the step and ramp residual tables. All live in
// static storage, so none can be missing; they read as zeros until built
// (silence in the table way, never an invalid read).
//
// buildOscillatorTables() belongs in the library's load hook: it runs before
// any plug-in object exists, never on the audio thread, and builds the tables
// once per process (later or concurrent calls wait for that one build and then
// do nothing; about 5 ms). freeOscillatorTables() is its counterpart at unload;
// the storage is static, so it releases nothing and the tables stay readable.

void buildOscillatorTables();
void freeOscillatorTables();
bool oscillatorTablesBuilt();
