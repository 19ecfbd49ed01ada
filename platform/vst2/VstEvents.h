#pragma once

// Event records the host hands to the plug-in with effProcessEvents (and the
// plug-in to the host with audioMasterProcessEvents). Plain C layout, natural
// alignment; the sizes and offsets below are checked at compile time for both
// x86_64 and i386.

#include <cstddef>
#include <cstdint>

// Event type codes; dispatch on `type`, never on `byteSize` (hosts disagree on it).
enum VstEventTypes : int32_t {
    kVstMidiType = 1,
    kVstAudioType = 2,      // deprecated
    kVstVideoType = 3,      // deprecated
    kVstParameterType = 4,  // deprecated
    kVstTriggerType = 5,    // deprecated
    kVstSysExType = 6,
};

// Bit in VstMidiEvent::flags: the event is played live rather than from a sequence.
enum VstMidiEventFlags : int32_t {
    kVstMidiEventIsRealtime = 1,
};

// Generic event record; look at `type` and reinterpret as the matching record.
struct VstEvent {
    int32_t type;
    int32_t byteSize;
    int32_t deltaFrames;  // frame offset of the event inside the coming audio call
    int32_t flags;
    char data[16];
};

struct VstMidiEvent {
    int32_t type;  // kVstMidiType
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags;        // VstMidiEventFlags
    int32_t noteLength;   // note length in frames, 0 if unknown
    int32_t noteOffset;   // frames into the note, 0 if unknown
    uint8_t midiData[4];  // status byte, up to two data bytes, byte 3 zero
    int8_t detune;        // cents
    uint8_t noteOffVelocity;
    int8_t reserved1;
    int8_t reserved2;
};

struct VstMidiSysexEvent {
    int32_t type;  // kVstSysExType
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags;
    int32_t dumpBytes;
    intptr_t resvd1;
    char* sysexDump;
    intptr_t resvd2;
};

// The list passed by effProcessEvents. `events` is declared with two slots but
// really holds `numEvents` pointers; the memory is the host's and valid only
// during the call.
struct VstEvents {
    int32_t numEvents;
    intptr_t reserved;
    VstEvent* events[2];
};

static_assert(sizeof(VstEvent) == 32);
static_assert(offsetof(VstEvent, deltaFrames) == 8);
static_assert(offsetof(VstEvent, data) == 16);

static_assert(sizeof(VstMidiEvent) == 32);
static_assert(offsetof(VstMidiEvent, noteLength) == 16);
static_assert(offsetof(VstMidiEvent, noteOffset) == 20);
static_assert(offsetof(VstMidiEvent, midiData) == 24);
static_assert(offsetof(VstMidiEvent, detune) == 28);
static_assert(offsetof(VstMidiEvent, noteOffVelocity) == 29);

static_assert(offsetof(VstMidiSysexEvent, dumpBytes) == 16);
static_assert(offsetof(VstMidiSysexEvent, resvd1) == (sizeof(void*) == 8 ? 24 : 20));
static_assert(offsetof(VstMidiSysexEvent, sysexDump) == (sizeof(void*) == 8 ? 32 : 24));
static_assert(offsetof(VstMidiSysexEvent, resvd2) == (sizeof(void*) == 8 ? 40 : 28));
static_assert(sizeof(VstMidiSysexEvent) == (sizeof(void*) == 8 ? 48 : 32));

static_assert(offsetof(VstEvents, reserved) == (sizeof(void*) == 8 ? 8 : 4));
static_assert(offsetof(VstEvents, events) == (sizeof(void*) == 8 ? 16 : 8));
static_assert(sizeof(VstEvents) == (sizeof(void*) == 8 ? 32 : 16));
