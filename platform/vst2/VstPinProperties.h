#pragma once

// Description of one audio input or output pin (effGetInputProperties,
// effGetOutputProperties). The host owns the record; the plug-in fills it.

#include <cstddef>

#include "platform/vst2/VstStrings.h"
#include "platform/vst2/VstTypes.h"

enum VstPinPropertiesFlags : VstInt32 {
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,    // this pin is the first of a stereo pair
    kVstPinUseSpeaker = 1 << 2,  // arrangementType is valid
};

// Speaker arrangement codes for arrangementType.
enum VstSpeakerArrangementType : VstInt32 {
    kSpeakerArrUserDefined = -2,
    kSpeakerArrEmpty = -1,
    kSpeakerArrMono = 0,
    kSpeakerArrStereo = 1,
};

struct VstPinProperties {
    char label[kVstMaxLabelLen];            // pin name, at most 63 characters + NUL
    VstInt32 flags;                         // VstPinPropertiesFlags
    VstInt32 arrangementType;               // read only with kVstPinUseSpeaker
    char shortLabel[kVstMaxShortLabelLen];  // at most 7 characters + NUL
    char future[48];
};

static_assert(offsetof(VstPinProperties, label) == 0);
static_assert(offsetof(VstPinProperties, flags) == 64);
static_assert(offsetof(VstPinProperties, arrangementType) == 68);
static_assert(offsetof(VstPinProperties, shortLabel) == 72);
static_assert(offsetof(VstPinProperties, future) == 80);
static_assert(sizeof(VstPinProperties) == 128);
