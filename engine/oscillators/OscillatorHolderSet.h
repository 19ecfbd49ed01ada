#pragma once

#include "engine/oscillators/PulseOscLow.h"
#include "engine/oscillators/PulseOscLowFm.h"
#include "engine/oscillators/PulseOscLowSync.h"
#include "engine/oscillators/PulseOscMiddle.h"
#include "engine/oscillators/PulseOscMiddleFm.h"
#include "engine/oscillators/PulseOscMiddleSync.h"
#include "engine/oscillators/SawOscLow.h"
#include "engine/oscillators/SawOscLowFm.h"
#include "engine/oscillators/SawOscLowSync.h"
#include "engine/oscillators/SawOscMiddle.h"
#include "engine/oscillators/SawOscMiddleFm.h"
#include "engine/oscillators/SawOscMiddleSync.h"
#include "engine/oscillators/SinOscLow.h"
#include "engine/oscillators/SinOscLowFm.h"
#include "engine/oscillators/SinOscLowSync.h"
#include "engine/oscillators/SinOscMiddle.h"
#include "engine/oscillators/SinOscMiddleFm.h"
#include "engine/oscillators/SinOscMiddleSync.h"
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
// The high-quality entries are middle-quality holders for now: they give
// the high choices their own modules (with the same inputs and the same
// random start draws) and sound like the middle choices until the
// band-limited high-quality classes are named here instead. With sync on the
// high choices render as the middle ones in any case.

struct FreeRunningHolderSet {
    using SinLow = SinOscLowHolder;
    using TriLow = TriOscLowHolder;
    using SawLow = SawOscLowHolder;
    using PulseLow = PulseOscLowHolder;
    using SinMiddle = SinOscMiddleHolder;
    using TriMiddle = TriOscMiddleHolder;
    using SawMiddle = SawOscMiddleHolder;
    using PulseMiddle = PulseOscMiddleHolder;
    using SinHigh = SinOscMiddleHolder;
    using TriHigh = TriOscMiddleHolder;
    using SawHigh = SawOscMiddleHolder;
    using PulseHigh = PulseOscMiddleHolder;
};

struct SyncHolderSet {
    using SinLow = SinOscLowSyncHolder;
    using TriLow = TriOscLowSyncHolder;
    using SawLow = SawOscLowSyncHolder;
    using PulseLow = PulseOscLowSyncHolder;
    using SinMiddle = SinOscMiddleSyncHolder;
    using TriMiddle = TriOscMiddleSyncHolder;
    using SawMiddle = SawOscMiddleSyncHolder;
    using PulseMiddle = PulseOscMiddleSyncHolder;
    using SinHigh = SinOscMiddleSyncHolder;
    using TriHigh = TriOscMiddleSyncHolder;
    using SawHigh = SawOscMiddleSyncHolder;
    using PulseHigh = PulseOscMiddleSyncHolder;
};

struct FmHolderSet {
    using SinLow = SinOscLowFmHolder;
    using TriLow = TriOscLowFmHolder;
    using SawLow = SawOscLowFmHolder;
    using PulseLow = PulseOscLowFmHolder;
    using SinMiddle = SinOscMiddleFmHolder;
    using TriMiddle = TriOscMiddleFmHolder;
    using SawMiddle = SawOscMiddleFmHolder;
    using PulseMiddle = PulseOscMiddleFmHolder;
    using SinHigh = SinOscMiddleFmHolder;
    using TriHigh = TriOscMiddleFmHolder;
    using SawHigh = SawOscMiddleFmHolder;
    using PulseHigh = PulseOscMiddleFmHolder;
};
