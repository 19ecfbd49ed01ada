/*
 * Groups the concrete oscillator holder classes into three interchangeable sets of type aliases,
 * one per mode: free-running, sync and FM. The sets hold no data or code; a template parameter
 * such as the one in WaveformHolders<FmHolderSet> picks a mode at compile time. All three use the
 * same twelve alias names, so code written against one set compiles against another as long as the
 * wiring suits its classes. A new shape or quality therefore needs an alias in each set.
 */
#pragma once

#include "engine/oscillators/PulseOscHigh.h"
#include "engine/oscillators/PulseOscHighFm.h"
#include "engine/oscillators/PulseOscHighSync.h"
#include "engine/oscillators/PulseOscLow.h"
#include "engine/oscillators/PulseOscLowFm.h"
#include "engine/oscillators/PulseOscLowSync.h"
#include "engine/oscillators/PulseOscMiddle.h"
#include "engine/oscillators/PulseOscMiddleFm.h"
#include "engine/oscillators/PulseOscMiddleSync.h"
#include "engine/oscillators/SawOscHigh.h"
#include "engine/oscillators/SawOscHighFm.h"
#include "engine/oscillators/SawOscHighSync.h"
#include "engine/oscillators/SawOscLow.h"
#include "engine/oscillators/SawOscLowFm.h"
#include "engine/oscillators/SawOscLowSync.h"
#include "engine/oscillators/SawOscMiddle.h"
#include "engine/oscillators/SawOscMiddleFm.h"
#include "engine/oscillators/SawOscMiddleSync.h"
#include "engine/oscillators/SinOscHigh.h"
#include "engine/oscillators/SinOscHighFm.h"
#include "engine/oscillators/SinOscHighSync.h"
#include "engine/oscillators/SinOscLow.h"
#include "engine/oscillators/SinOscLowFm.h"
#include "engine/oscillators/SinOscLowSync.h"
#include "engine/oscillators/SinOscMiddle.h"
#include "engine/oscillators/SinOscMiddleFm.h"
#include "engine/oscillators/SinOscMiddleSync.h"
#include "engine/oscillators/TriOscHigh.h"
#include "engine/oscillators/TriOscHighFm.h"
#include "engine/oscillators/TriOscHighSync.h"
#include "engine/oscillators/TriOscLow.h"
#include "engine/oscillators/TriOscLowFm.h"
#include "engine/oscillators/TriOscLowSync.h"
#include "engine/oscillators/TriOscMiddle.h"
#include "engine/oscillators/TriOscMiddleFm.h"
#include "engine/oscillators/TriOscMiddleSync.h"

// The holder class the oscillator sections build for each shape, quality
// and mode: the one place that names them. The sections build every entry
// as its own holder, in the order Low, Middle, High (Sin, Tri, Saw, Pulse
// within each), and select among them by waveform index.
//
// With sync on, the high-quality classes render as the middle-quality ones.

struct FreeRunningHolderSet {
    using SinLow = SinOscLowHolder;
    using TriLow = TriOscLowHolder;
    using SawLow = SawOscLowHolder;
    using PulseLow = PulseOscLowHolder;
    using SinMiddle = SinOscMiddleHolder;
    using TriMiddle = TriOscMiddleHolder;
    using SawMiddle = SawOscMiddleHolder;
    using PulseMiddle = PulseOscMiddleHolder;
    using SinHigh = SinOscHighHolder;
    using TriHigh = TriOscHighHolder;
    using SawHigh = SawOscHighHolder;
    using PulseHigh = PulseOscHighHolder;
};

// Sync counterparts under the same alias names. The High aliases keep their own classes, so a
// waveform index still selects a separate holder with sync on.
struct SyncHolderSet {
    using SinLow = SinOscLowSyncHolder;
    using TriLow = TriOscLowSyncHolder;
    using SawLow = SawOscLowSyncHolder;
    using PulseLow = PulseOscLowSyncHolder;
    using SinMiddle = SinOscMiddleSyncHolder;
    using TriMiddle = TriOscMiddleSyncHolder;
    using SawMiddle = SawOscMiddleSyncHolder;
    using PulseMiddle = PulseOscMiddleSyncHolder;
    using SinHigh = SinOscHighSyncHolder;
    using TriHigh = TriOscHighSyncHolder;
    using SawHigh = SawOscHighSyncHolder;
    using PulseHigh = PulseOscHighSyncHolder;
};

// Used by Osc2Section, which wires the holders of one shape identically at each quality. A class
// put here must therefore take its inputs in that order: modulator at 0, pitch at 1, then depth at
// 2 for sine, triangle and saw, or pulse width at 2 and depth at 3 for the pulse. A different
// order in one quality would feed it the wrong signal, for example width read as depth, without
// any compile error if both are plain ModuleHolder inputs.
struct FmHolderSet {
    using SinLow = SinOscLowFmHolder;
    using TriLow = TriOscLowFmHolder;
    using SawLow = SawOscLowFmHolder;
    using PulseLow = PulseOscLowFmHolder;
    using SinMiddle = SinOscMiddleFmHolder;
    using TriMiddle = TriOscMiddleFmHolder;
    using SawMiddle = SawOscMiddleFmHolder;
    using PulseMiddle = PulseOscMiddleFmHolder;
    using SinHigh = SinOscHighFmHolder;
    using TriHigh = TriOscHighFmHolder;
    using SawHigh = SawOscHighFmHolder;
    using PulseHigh = PulseOscHighFmHolder;
};
