#pragma once

// Plug-in side of one VST 2 instance: owns the AEffect record the host sees,
// turns the host's calls into virtual operations and wraps the host callback.
//
// How host calls arrive:
//   record slot         -> static trampoline -> virtual operation
//   dispatcher          -> dispatcher(opcode, ...) (virtual) -> the operation
//                          named for the opcode (AudioEffectX adds the 2.x ones)
//   process             -> process(inputs, outputs, frames)
//   processReplacing    -> processReplacing(inputs, outputs, frames)
//   processDouble...    -> processDoubleReplacing(inputs, outputs, frames)
//   setParameter        -> setParameter(index, value)
//   getParameter        -> getParameter(index)
// effClose also passes through dispatcher (which calls close()); the
// trampoline deletes the object only after dispatcher has returned, so a lock
// that the plug-in takes inside dispatcher is released before its destruction.
//
// Thread safety: the base keeps no plug-in state of its own apart from the
// record and the stored rate, block size and program number, and reaches the
// plug-in only through the virtual operations. A plug-in that serialises host
// calls with its audio thread overrides dispatcher (take the lock, call the
// base, release) and takes the same lock in its process and parameter
// overrides. isEditorOpcode tells which opcodes belong to the editor (host GUI
// thread; they reach only the editor object).
//
// The record is complete when the constructor returns: the host may call any
// opcode before effOpen. Values and texts the host passes are checked here
// before they reach a virtual: parameter, program and pin indices outside
// their ranges answer 0 (and an empty text for the parameter texts), null
// pointers answer 0, texts handed out are cut to the interface's limits and
// always NUL-terminated.

#include "platform/vst2/AEffect.h"
#include "platform/vst2/VstTypes.h"

class AEffEditor;

class AudioEffect {
public:
    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
    // Deletes the editor that is still attached (see setEditor).
    virtual ~AudioEffect();

    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // The record to hand to the host from the library entry.
    AEffect* getAeffect() { return &cEffect; }

    // Maps an opcode to its operation; unknown and unhandled opcodes answer 0.
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                 float opt);

    // effOpen / effClose (the object is deleted right after close).
    virtual void open();
    virtual void close();

    // Parameters; value is normalised 0..1. The base stores nothing.
    virtual void setParameter(VstInt32 index, float value);
    virtual float getParameter(VstInt32 index);
    // setParameter, then tells the host (audioMasterAutomate) so it can record
    // the change. For changes that come from the editor.
    virtual void setParameterAutomated(VstInt32 index, float value);

    // Programs. effSetProgram reaches setProgram only for 0..numPrograms-1;
    // the base's setProgram stores the number in curProgram.
    virtual VstInt32 getProgram();
    virtual void setProgram(VstInt32 program);
    // name holds at most kVstMaxProgNameLen characters.
    virtual void setProgramName(const char* name);
    // Write at most kVstMaxProgNameLen characters and a NUL.
    virtual void getProgramName(char* name);

    // Parameter texts for 0 <= index < numParams; write at most
    // kVstMaxParamStrLen characters and a NUL. The base writes empty texts.
    virtual void getParameterLabel(VstInt32 index, char* label);
    virtual void getParameterDisplay(VstInt32 index, char* text);
    virtual void getParameterName(VstInt32 index, char* text);

    // State as opaque bytes; reached only when programsAreChunks is on.
    // isPreset: true for the current program, false for the bank. Returns the
    // byte count (get) or 0 (set).
    virtual VstInt32 getChunk(void** data, bool isPreset);
    virtual VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset);

    // The base stores the values that getSampleRate / getBlockSize return.
    virtual void setSampleRate(float newSampleRate);
    virtual void setBlockSize(VstInt32 newBlockSize);

    // effMainsChanged 0 / 1: audio off / on.
    virtual void suspend();
    virtual void resume();

    // Audio calls (audio thread). process adds into the outputs and the base
    // adds nothing; the replacing calls of the base write silence.
    virtual void process(float** inputs, float** outputs, VstInt32 sampleFrames);
    virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames);
    virtual void processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames);

    // Host callback: audioMasterVersion; 0 without a callback.
    virtual VstInt32 getMasterVersion();

    // Record set-up.
    void setUniqueID(VstInt32 id) { cEffect.uniqueID = id; }
    void setNumInputs(VstInt32 inputs) { cEffect.numInputs = inputs; }
    void setNumOutputs(VstInt32 outputs) { cEffect.numOutputs = outputs; }
    void setInitialDelay(VstInt32 delay) { cEffect.initialDelay = delay; }
    void setEffectVersion(VstInt32 version) { cEffect.version = version; }
    void canProcessReplacing(bool state = true) { setFlag(effFlagsCanReplacing, state); }
    void canDoubleReplacing(bool state = true) { setFlag(effFlagsCanDoubleReplacing, state); }
    void canMono(bool state = true) { setFlag(effFlagsCanMono, state); }
    void programsAreChunks(bool state = true) { setFlag(effFlagsProgramChunks, state); }

    // Attaches the editor (or detaches it with null) and sets the has-editor
    // flag to match. The attached editor is deleted by this object's
    // destructor; a detached one is the caller's.
    void setEditor(AEffEditor* newEditor);
    AEffEditor* getEditor() const { return editor; }

    float getSampleRate() const { return sampleRate; }
    VstInt32 getBlockSize() const { return blockSize; }
    VstInt32 getNumPrograms() const { return numPrograms; }
    VstInt32 getNumParams() const { return numParams; }

    // True for the opcodes that reach only the editor object.
    static bool isEditorOpcode(VstInt32 opcode);

protected:
    // Calls the host callback with this instance's record; 0 without a callback.
    VstIntPtr callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
    void setFlag(VstInt32 flag, bool state);
    bool isParameterIndex(VstInt32 index) const { return index >= 0 && index < numParams; }

    audioMasterCallback audioMaster;
    AEffEditor* editor;
    float sampleRate;
    VstInt32 blockSize;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 curProgram;
    AEffect cEffect;
};
