/*
 * Extends the host-call path with the 2.x opcodes: dispatcher checks the pointer and index, runs
 * the matching virtual and turns its result into the integer the host gets back. Texts travel
 * through a local VstTextBuffer and pin records through a local copy, so the overrides for those
 * never hold the host's own pointer. Many of the virtuals are plain refusals for a subclass to
 * override, while category, MIDI inputs and precision are worked out from the flags in cEffect at
 * each call. Calls in the other direction are thin wrappers that place their arguments in the
 * slots of callHost.
 */
#include "platform/vst2/AudioEffectX.h"

#include <cstring>

#include "platform/vst2/VstOpcodes.h"
#include "platform/vst2/VstStrings.h"

namespace {

// Answer of effGetCurrentMidiProgram: MIDI program names are not supported.
constexpr VstIntPtr kNoMidiProgram = -1;

}  // namespace

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms,
                           VstInt32 numParams)
    : AudioEffect(audioMaster, numPrograms, numParams) {}

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                   float opt) {
    switch (opcode) {
        case effProcessEvents:
            // The host's list is passed on uncopied, so an override must copy whatever it needs
            // after returning.
            return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;

        case effCanBeAutomated:
            // The && binds before the ?:, and its short circuit keeps an out-of-range index away
            // from the virtual.
            return isParameterIndex(index) && canParameterBeAutomated(index) ? 1 : 0;
        case effString2Parameter: {
            if (!ptr || !isParameterIndex(index)) {
                return 0;
            }
            VstTextBuffer text;
            // string2parameter takes a mutable pointer, so it gets its own copy. Text beyond 255
            // characters is cut, leaving the last byte for the NUL.
            text.copyFrom(ptr, VstTextBuffer::kSize - 1);
            return string2parameter(index, text.data()) ? 1 : 0;
        }

        case effGetProgramNameIndexed: {
            if (!ptr || index < 0 || index >= numPrograms) {
                return 0;
            }
            VstTextBuffer name;
            if (!getProgramNameIndexed(vstClampToInt32(value), index, name.data())) {
                return 0;
            }
            // This limit counts characters without the NUL, so up to 25 bytes reach the host; a
            // 30-character name loses its last six.
            name.copyTo(ptr, kVstMaxProgNameLen);
            return 1;
        }

        case effGetInputProperties:
            return pinProperties(false, index, ptr);
        case effGetOutputProperties:
            return pinProperties(true, index, ptr);

        case effGetPlugCategory:
            return getPlugCategory();
        case effSetBypass:
            return setBypass(value != 0) ? 1 : 0;

        case effGetEffectName:
        case effGetVendorString:
        case effGetProductString:
            return nameText(opcode, ptr);
        case effGetVendorVersion:
            return getVendorVersion();

        case effCanDo: {
            if (!ptr) {
                return 0;
            }
            VstTextBuffer text;
            text.copyFrom(ptr, VstTextBuffer::kSize - 1);
            // Passed through unchanged rather than reduced to 0 or 1, because -1 is a distinct
            // answer.
            return canDo(text.data());
        }

        case effGetTailSize:
            return getTailSize();
        case effGetVstVersion:
            return getVstVersion();
        case effGetCurrentMidiProgram:
            return kNoMidiProgram;
        case effStartProcess:
            return startProcess();
        case effStopProcess:
            return stopProcess();
        case effSetProcessPrecision:
            return setProcessPrecision(vstClampToInt32(value)) ? 1 : 0;
        case effGetNumMidiInputChannels:
            return getNumMidiInputChannels();
        case effGetNumMidiOutputChannels:
            return getNumMidiOutputChannels();

        default:
            return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

VstIntPtr AudioEffectX::pinProperties(bool output, VstInt32 index, void* ptr) {
    // The pin count is read at each call: with numOutputs at 2, indices 0 and 1 pass and 2 answers
    // 0.
    VstInt32 pins = output ? cEffect.numOutputs : cEffect.numInputs;
    if (!ptr || index < 0 || index >= pins) {
        return 0;
    }
    // Work on a copy so that a refusal leaves the host's record as it was.
    VstPinProperties properties;
    std::memcpy(&properties, ptr, sizeof(properties));
    bool filled =
        output ? getOutputProperties(index, &properties) : getInputProperties(index, &properties);
    if (!filled) {
        return 0;
    }
    // Covers both an override that fills all 64 or 8 bytes and label bytes left over from the
    // host's record.
    properties.label[kVstMaxLabelLen - 1] = '\0';
    properties.shortLabel[kVstMaxShortLabelLen - 1] = '\0';
    std::memcpy(ptr, &properties, sizeof(properties));
    return 1;
}

// The last branch takes any opcode that is not the effect name or vendor string, so a new caller
// must add its own branch first.
VstIntPtr AudioEffectX::nameText(VstInt32 opcode, void* ptr) {
    if (!ptr) {
        return 0;
    }
    VstTextBuffer text;
    bool written = false;
    std::size_t limit = 0;
    if (opcode == effGetEffectName) {
        written = getEffectName(text.data());
        // The three name constants are buffer sizes that include the NUL, hence the minus one: 32
        // allows 31 characters.
        limit = kVstMaxEffectNameLen - 1;
    } else if (opcode == effGetVendorString) {
        written = getVendorString(text.data());
        limit = kVstMaxVendorStrLen - 1;
    } else {
        written = getProductString(text.data());
        limit = kVstMaxProductStrLen - 1;
    }
    if (!written) {
        return 0;
    }
    text.copyTo(ptr, limit);
    return 1;
}

VstInt32 AudioEffectX::processEvents(VstEvents*) { return 0; }

bool AudioEffectX::canParameterBeAutomated(VstInt32) { return true; }

bool AudioEffectX::string2parameter(VstInt32, char*) { return false; }

bool AudioEffectX::getProgramNameIndexed(VstInt32, VstInt32, char*) { return false; }

bool AudioEffectX::getInputProperties(VstInt32, VstPinProperties*) { return false; }

bool AudioEffectX::getOutputProperties(VstInt32, VstPinProperties*) { return false; }

VstPlugCategory AudioEffectX::getPlugCategory() {
    return (cEffect.flags & effFlagsIsSynth) ? kPlugCategSynth : kPlugCategEffect;
}

bool AudioEffectX::setBypass(bool) { return false; }

bool AudioEffectX::getEffectName(char*) { return false; }

bool AudioEffectX::getVendorString(char*) { return false; }

bool AudioEffectX::getProductString(char*) { return false; }

VstInt32 AudioEffectX::getVendorVersion() { return 0; }

VstInt32 AudioEffectX::canDo(const char*) { return kVstCanDoDontKnow; }

VstInt32 AudioEffectX::getTailSize() { return 0; }

VstInt32 AudioEffectX::getVstVersion() { return kReportedVstVersion; }

VstInt32 AudioEffectX::startProcess() { return 0; }

VstInt32 AudioEffectX::stopProcess() { return 0; }

// Only answers whether the precision is acceptable and stores nothing; an override that needs the
// choice must keep it. Codes other than the two known ones are refused.
bool AudioEffectX::setProcessPrecision(VstInt32 precision) {
    if (precision == kVstProcessPrecision32) {
        return true;
    }
    return precision == kVstProcessPrecision64 && (cEffect.flags & effFlagsCanDoubleReplacing);
}

VstInt32 AudioEffectX::getNumMidiInputChannels() {
    return (cEffect.flags & effFlagsIsSynth) ? kMidiChannels : 0;
}

VstInt32 AudioEffectX::getNumMidiOutputChannels() { return 0; }

VstTimeInfo* AudioEffectX::getTimeInfo(VstInt32 filter) {
    // The host returns the record's address as an integer, and 0 becomes null, so callers must
    // test the result before reading it.
    return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter, nullptr, 0.0f));
}

bool AudioEffectX::wantEvents(VstInt32 filter) {
    return callHost(audioMasterWantMidi, 0, filter, nullptr, 0.0f) != 0;
}

bool AudioEffectX::beginEdit(VstInt32 index) {
    // The index is forwarded without a range check, so callers must pass a valid parameter index.
    return callHost(audioMasterBeginEdit, index, 0, nullptr, 0.0f) != 0;
}

bool AudioEffectX::endEdit(VstInt32 index) {
    return callHost(audioMasterEndEdit, index, 0, nullptr, 0.0f) != 0;
}

bool AudioEffectX::updateDisplay() {
    return callHost(audioMasterUpdateDisplay, 0, 0, nullptr, 0.0f) != 0;
}

bool AudioEffectX::ioChanged() { return callHost(audioMasterIOChanged, 0, 0, nullptr, 0.0f) != 0; }

bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height) {
    // Width travels in the index slot and height in the value slot; swapping them would swap the
    // requested dimensions.
    return callHost(audioMasterSizeWindow, width, height, nullptr, 0.0f) != 0;
}

VstInt32 AudioEffectX::canHostDo(const char* text) {
    if (!text) {
        // Answered without calling the host, and indistinguishable from the 0 given when there is
        // no callback.
        return kVstCanDoDontKnow;
    }
    // The host takes a mutable pointer; it only reads the text.
    return vstClampToInt32(callHost(audioMasterCanDo, 0, 0, const_cast<char*>(text), 0.0f));
}
