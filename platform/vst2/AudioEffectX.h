#pragma once

// The VST 2.x layer on top of AudioEffect: events, pin properties, names,
// capabilities and the 2.x host calls. AudioEffectX::dispatcher handles the
// 2.x opcodes and hands every other one to AudioEffect::dispatcher.
//
// Defaults: VST version 2200, category synth when isSynth is set (else
// effect), no program chunks, 16 MIDI input channels for a synth, -1 for the
// current MIDI program, 0 for everything not handled.

#include "platform/vst2/AudioEffect.h"
#include "platform/vst2/VstEvents.h"
#include "platform/vst2/VstPinProperties.h"
#include "platform/vst2/VstTimeInfo.h"

// Answer of effGetPlugCategory.
enum VstPlugCategory : VstInt32 {
    kPlugCategUnknown = 0,
    kPlugCategEffect = 1,
    kPlugCategSynth = 2,
    kPlugCategAnalysis = 3,
    kPlugCategMastering = 4,
    kPlugCategSpacializer = 5,
    kPlugCategRoomFx = 6,
    kPlugSurroundFx = 7,
    kPlugCategRestoration = 8,
    kPlugCategOfflineProcess = 9,
    kPlugCategShell = 10,
    kPlugCategGenerator = 11,
    kPlugCategMaxCount = 12,
};

// value of effSetProcessPrecision.
enum VstProcessPrecision : VstInt32 {
    kVstProcessPrecision32 = 0,
    kVstProcessPrecision64 = 1,
};

// Answers of canDo and canHostDo.
enum VstCanDoAnswer : VstInt32 {
    kVstCanDoNo = -1,
    kVstCanDoDontKnow = 0,
    kVstCanDoYes = 1,
};

class AudioEffectX : public AudioEffect {
public:
    // The VST version reported by effGetVstVersion.
    static constexpr VstInt32 kReportedVstVersion = 2200;
    static constexpr VstInt32 kMidiChannels = 16;

    AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                         float opt) override;

    // effProcessEvents (audio thread): the list is the host's and valid only
    // during the call. Return 1 when the events were taken. The base takes none.
    virtual VstInt32 processEvents(VstEvents* events);

    // effCanBeAutomated for 0 <= index < numParams. The base says yes.
    virtual bool canParameterBeAutomated(VstInt32 index);
    // effString2Parameter: set the parameter from a text; true if converted.
    virtual bool string2parameter(VstInt32 index, char* text);

    // effGetProgramNameIndexed for 0 <= index < numPrograms: write at most
    // kVstMaxProgNameLen characters and a NUL; false leaves the host's buffer
    // alone. category comes from the host and means nothing here.
    virtual bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text);

    // effGetInputProperties / effGetOutputProperties for an index below
    // numInputs / numOutputs. The record starts as the host's copy; the host
    // sees it (labels NUL-terminated) only when true is returned.
    virtual bool getInputProperties(VstInt32 index, VstPinProperties* properties);
    virtual bool getOutputProperties(VstInt32 index, VstPinProperties* properties);

    virtual VstPlugCategory getPlugCategory();
    virtual bool setBypass(bool onOff);

    // Names: write at most kVstMaxEffectNameLen - 1 (effect) or
    // kVstMaxVendorStrLen - 1 / kVstMaxProductStrLen - 1 characters and a NUL;
    // return true when written. The base writes nothing.
    virtual bool getEffectName(char* name);
    virtual bool getVendorString(char* text);
    virtual bool getProductString(char* text);
    virtual VstInt32 getVendorVersion();

    // effCanDo: 1 yes, 0 don't know, -1 no (VstCanDoAnswer). The base doesn't know.
    virtual VstInt32 canDo(const char* text);

    virtual VstInt32 getTailSize();
    virtual VstInt32 getVstVersion();
    virtual VstInt32 startProcess();
    virtual VstInt32 stopProcess();
    // 32-bit is always accepted, 64-bit only with canDoubleReplacing.
    virtual bool setProcessPrecision(VstInt32 precision);
    virtual VstInt32 getNumMidiInputChannels();
    virtual VstInt32 getNumMidiOutputChannels();

    // Record set-up: the plug-in is an instrument (the host routes MIDI to it).
    void isSynth(bool state = true) { setFlag(effFlagsIsSynth, state); }

    // Host calls. Each answers 0 / false / null without a host callback.
    // audioMasterGetTime with the wanted kVst*Valid bits; the host's record or null.
    virtual VstTimeInfo* getTimeInfo(VstInt32 filter);
    // audioMasterWantMidi: ask the host for MIDI events (filter 1).
    virtual bool wantEvents(VstInt32 filter = 1);
    // audioMasterBeginEdit / audioMasterEndEdit around an editor gesture.
    virtual bool beginEdit(VstInt32 index);
    virtual bool endEdit(VstInt32 index);
    // audioMasterUpdateDisplay: the host re-reads names and texts.
    virtual bool updateDisplay();
    // audioMasterIOChanged: the host re-reads the I/O counts and the delay.
    virtual bool ioChanged();
    // audioMasterSizeWindow: ask the host to resize the editor window.
    virtual bool sizeWindow(VstInt32 width, VstInt32 height);
    // audioMasterCanDo: 1 yes, 0 don't know, -1 no.
    virtual VstInt32 canHostDo(const char* text);

private:
    VstIntPtr pinProperties(bool output, VstInt32 index, void* ptr);
    VstIntPtr nameText(VstInt32 opcode, void* ptr);
};
