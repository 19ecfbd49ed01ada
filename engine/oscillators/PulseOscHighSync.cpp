/*
 * Supplies only construction and the factory passed to the holder's base; rendering and resetting
 * are inherited from PulseOscMiddleSync.
 */
#include "engine/oscillators/PulseOscHighSync.h"

PulseOscHighSync::PulseOscHighSync(SynthContext* context) : PulseOscMiddleSync(context) {}

PulseOscHighSyncHolder::PulseOscHighSyncHolder(SynthContext* context)
    : SyncPulseHolderBase(context, createPulseOscHighSync) {}

Module* createPulseOscHighSync(SynthContext* context) { return new PulseOscHighSync(context); }
