/*
 * Supplies only construction, the holder and the factory; rendering and reset are inherited
 * through TriOscMiddleSync.
 */
#include "engine/oscillators/TriOscHighSync.h"

TriOscHighSync::TriOscHighSync(SynthContext* context) : TriOscMiddleSync(context) {}

TriOscHighSyncHolder::TriOscHighSyncHolder(SynthContext* context)
    : TwoInputAudioHolder(context, createTriOscHighSync) {}

Module* createTriOscHighSync(SynthContext* context) { return new TriOscHighSync(context); }
