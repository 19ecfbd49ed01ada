/*
 * Constructs the high-quality synced saw and its holder; rendering and reset are inherited from
 * SawOscMiddleSync.
 */
#include "engine/oscillators/SawOscHighSync.h"

SawOscHighSync::SawOscHighSync(SynthContext* context) : SawOscMiddleSync(context) {}

SawOscHighSyncHolder::SawOscHighSyncHolder(SynthContext* context)
    : TwoInputAudioHolder(context, createSawOscHighSync) {}

Module* createSawOscHighSync(SynthContext* context) { return new SawOscHighSync(context); }
