/*
 * Constructs the high-quality synced sine and its holder; rendering and reset are inherited from
 * SinOscMiddleSync.
 */
#include "engine/oscillators/SinOscHighSync.h"

SinOscHighSync::SinOscHighSync(SynthContext* context) : SinOscMiddleSync(context) {}

SinOscHighSyncHolder::SinOscHighSyncHolder(SynthContext* context)
    : TwoInputAudioHolder(context, createSinOscHighSync) {}

Module* createSinOscHighSync(SynthContext* context) { return new SinOscHighSync(context); }
