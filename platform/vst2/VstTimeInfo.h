#pragma once

// Transport and tempo record the host returns for audioMasterGetTime. The
// host owns it; read only the fields whose valid bit is set in `flags`, except
// samplePos and sampleRate, which are always valid.

#include <cstddef>

#include "platform/vst2/VstTypes.h"

enum VstTimeInfoFlags : VstInt32 {
    kVstTransportChanged = 1 << 0,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    // The valid bits, also the request mask of audioMasterGetTime.
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15,
};

enum VstSmpteFrameRate : VstInt32 {
    kVstSmpte24fps = 0,
    kVstSmpte25fps = 1,
    kVstSmpte2997fps = 2,
    kVstSmpte30fps = 3,
    kVstSmpte2997dfps = 4,
    kVstSmpte30dfps = 5,
    kVstSmpteFilm16mm = 6,
    kVstSmpteFilm35mm = 7,
    kVstSmpte23976fps = 10,
    kVstSmpte24976fps = 11,
    kVstSmpte5994fps = 12,
    kVstSmpte60fps = 13,
};

struct VstTimeInfo {
    double samplePos;           // transport position in samples
    double sampleRate;          // Hz
    double nanoSeconds;         // system time (kVstNanosValid)
    double ppqPos;              // position in quarter notes (kVstPpqPosValid)
    double tempo;               // beats per minute (kVstTempoValid)
    double barStartPos;         // quarter-note position of the last bar start (kVstBarsValid)
    double cycleStartPos;       // loop start in quarter notes (kVstCyclePosValid)
    double cycleEndPos;         // loop end in quarter notes (kVstCyclePosValid)
    VstInt32 timeSigNumerator;  // kVstTimeSigValid
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset;         // in 1/80 frames (kVstSmpteValid)
    VstInt32 smpteFrameRate;      // VstSmpteFrameRate
    VstInt32 samplesToNextClock;  // to the nearest MIDI clock, may be negative (kVstClockValid)
    VstInt32 flags;               // VstTimeInfoFlags
};

static_assert(offsetof(VstTimeInfo, samplePos) == 0);
static_assert(offsetof(VstTimeInfo, sampleRate) == 8);
static_assert(offsetof(VstTimeInfo, nanoSeconds) == 16);
static_assert(offsetof(VstTimeInfo, ppqPos) == 24);
static_assert(offsetof(VstTimeInfo, tempo) == 32);
static_assert(offsetof(VstTimeInfo, barStartPos) == 40);
static_assert(offsetof(VstTimeInfo, cycleStartPos) == 48);
static_assert(offsetof(VstTimeInfo, cycleEndPos) == 56);
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64);
static_assert(offsetof(VstTimeInfo, timeSigDenominator) == 68);
static_assert(offsetof(VstTimeInfo, smpteOffset) == 72);
static_assert(offsetof(VstTimeInfo, smpteFrameRate) == 76);
static_assert(offsetof(VstTimeInfo, samplesToNextClock) == 80);
static_assert(offsetof(VstTimeInfo, flags) == 84);
static_assert(sizeof(VstTimeInfo) == 88);
