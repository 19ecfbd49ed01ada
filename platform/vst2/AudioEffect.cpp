#include "platform/vst2/AudioEffect.h"

#include <cmath>
#include <cstring>

#include "platform/vst2/AEffEditor.h"
#include "platform/vst2/VstOpcodes.h"
#include "platform/vst2/VstStrings.h"

namespace {

// Answer of effIdentify: 'NvEf', what hosts expect from any plug-in.
constexpr VstIntPtr kIdentifyAnswer = 0x4E764566;

constexpr float kDefaultSampleRate = 44100.0f;
constexpr VstInt32 kDefaultBlockSize = 1024;
constexpr VstInt32 kDefaultOutputs = 2;

AudioEffect* instanceOf(AEffect* effect) {
    return effect ? static_cast<AudioEffect*>(effect->object) : nullptr;
}

// Byte from a host argument; anything outside 0..255 (or not finite) is 0.
unsigned char keyByte(VstIntPtr value) {
    // 300 becomes 0, not 44 as a plain cast would give.
    return value >= 0 && value <= 255 ? static_cast<unsigned char>(value) : 0;
}

unsigned char keyByte(float value) {
    // Checked before the cast, because converting a float that does not fit is undefined; 13.9
    // gives 13.
    return std::isfinite(value) && value >= 0.0f && value <= 255.0f
               ? static_cast<unsigned char>(value)
               : 0;
}

// Zeroes every output channel the host passed (float or double samples).
template <typename Sample>
void writeSilence(Sample** outputs, VstInt32 channels, VstInt32 frames) {
    if (!outputs || frames <= 0) {
        return;
    }
    for (VstInt32 c = 0; c < channels; ++c) {
        if (outputs[c]) {
            std::memset(outputs[c], 0, sizeof(Sample) * static_cast<std::size_t>(frames));
        }
    }
}

}  // namespace

// The record's function slots: find the instance behind `object` and call its
// virtual operation.
extern "C" {

// The record is a member of the instance, so after effClose neither effect nor instance may be
// used; the result is therefore saved first. The instance must have been made with new.
static VstIntPtr dispatchEffect(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                void* ptr, float opt) {
    AudioEffect* instance = instanceOf(effect);
    if (!instance) {
        return 0;
    }
    VstIntPtr result = instance->dispatcher(opcode, index, value, ptr, opt);
    if (opcode == effClose) {
        // The host never frees the record; the instance ends here, after the
        // dispatcher (and any lock it took) has returned.
        delete instance;
    }
    return result;
}

static void processEffect(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames) {
    if (AudioEffect* instance = instanceOf(effect)) {
        instance->process(inputs, outputs, sampleFrames);
    }
}

static void processReplacingEffect(AEffect* effect, float** inputs, float** outputs,
                                   VstInt32 sampleFrames) {
    if (AudioEffect* instance = instanceOf(effect)) {
        instance->processReplacing(inputs, outputs, sampleFrames);
    }
}

static void processDoubleReplacingEffect(AEffect* effect, double** inputs, double** outputs,
                                         VstInt32 sampleFrames) {
    if (AudioEffect* instance = instanceOf(effect)) {
        instance->processDoubleReplacing(inputs, outputs, sampleFrames);
    }
}

static void setParameterEffect(AEffect* effect, VstInt32 index, float value) {
    if (AudioEffect* instance = instanceOf(effect)) {
        instance->setParameter(index, value);
    }
}

static float getParameterEffect(AEffect* effect, VstInt32 index) {
    AudioEffect* instance = instanceOf(effect);
    return instance ? instance->getParameter(index) : 0.0f;
}

}  // extern "C"

AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : audioMaster(audioMaster),
      editor(nullptr),
      sampleRate(kDefaultSampleRate),
      blockSize(kDefaultBlockSize),
      numPrograms(numPrograms > 0 ? numPrograms : 0),
      numParams(numParams > 0 ? numParams : 0),
      curProgram(0) {
    std::memset(&cEffect, 0, sizeof(cEffect));
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchEffect;
    cEffect.process = processEffect;
    cEffect.setParameter = setParameterEffect;
    cEffect.getParameter = getParameterEffect;
    // The members, not the constructor's arguments: they have negative counts already raised to 0,
    // so the host sees the same count that dispatcher checks programs against.
    cEffect.numPrograms = this->numPrograms;
    cEffect.numParams = this->numParams;
    cEffect.numInputs = 0;
    cEffect.numOutputs = kDefaultOutputs;
    cEffect.flags = 0;
    cEffect.ioRatio = 1.0f;
    // Ties the record to this address, so the object must stay where it was built.
    cEffect.object = this;
    cEffect.uniqueID = 0;
    cEffect.version = 1;
    cEffect.processReplacing = processReplacingEffect;
    cEffect.processDoubleReplacing = processDoubleReplacingEffect;
}

AudioEffect::~AudioEffect() { delete editor; }

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt) {
    switch (opcode) {
        case effOpen:
            open();
            return 0;
        case effClose:
            close();
            return 0;

        case effSetProgram:
            if (value >= 0 && value < numPrograms) {
                setProgram(static_cast<VstInt32>(value));
            }
            return 0;
        case effGetProgram:
            return getProgram();
        case effSetProgramName:
            if (ptr) {
                VstTextBuffer name;
                name.copyFrom(ptr, kVstMaxProgNameLen);
                setProgramName(name.data());
            }
            return 0;
        case effGetProgramName:
            if (ptr) {
                VstTextBuffer name;
                getProgramName(name.data());
                name.copyTo(ptr, kVstMaxProgNameLen);
            }
            return 0;

        case effGetParamLabel:
        case effGetParamDisplay:
        case effGetParamName: {
            if (!ptr) {
                return 0;
            }
            VstTextBuffer text;
            if (isParameterIndex(index)) {
                if (opcode == effGetParamLabel) {
                    getParameterLabel(index, text.data());
                } else if (opcode == effGetParamDisplay) {
                    getParameterDisplay(index, text.data());
                } else {
                    getParameterName(index, text.data());
                }
            }
            text.copyTo(ptr, kVstMaxParamStrLen);
            return 0;
        }

        case effSetSampleRate:
            setSampleRate(opt);
            return 0;
        case effSetBlockSize:
            setBlockSize(vstClampToInt32(value));
            return 0;
        case effMainsChanged:
            if (value) {
                resume();
            } else {
                suspend();
            }
            return 0;

        case effEditGetRect: {
            if (!ptr) {
                return 0;
            }
            ERect** rect = static_cast<ERect**>(ptr);
            *rect = nullptr;
            return editor && editor->getRect(rect) && *rect ? 1 : 0;
        }
        case effEditOpen:
            return editor && editor->open(ptr) ? 1 : 0;
        case effEditClose:
            if (editor) {
                editor->close();
            }
            return 0;
        case effEditIdle:
            if (editor) {
                editor->idle();
            }
            return 0;
        case effEditKeyDown:
        case effEditKeyUp: {
            if (!editor) {
                return 0;
            }
            VstKeyCode key{index, keyByte(value), keyByte(opt)};
            bool used = opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
            return used ? 1 : 0;
        }
        case effSetEditKnobMode:
            return editor && editor->setKnobMode(vstClampToInt32(value)) ? 1 : 0;

        case effIdentify:
            return kIdentifyAnswer;

        case effGetChunk:
            if (!ptr || !(cEffect.flags & effFlagsProgramChunks)) {
                return 0;
            }
            return getChunk(static_cast<void**>(ptr), index != 0);
        case effSetChunk:
            if (!ptr || value < 0 || !(cEffect.flags & effFlagsProgramChunks)) {
                return 0;
            }
            return setChunk(ptr, vstClampToInt32(value), index != 0);

        default:
            return 0;
    }
}

void AudioEffect::open() {}

void AudioEffect::close() {}

void AudioEffect::setParameter(VstInt32, float) {}

float AudioEffect::getParameter(VstInt32) { return 0.0f; }

// The plug-in takes the value first, so it is already current if the host reads it back during the
// callback.
void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

VstInt32 AudioEffect::getProgram() { return curProgram; }

// No range check here: dispatcher has made one, and a direct caller must make its own.
void AudioEffect::setProgram(VstInt32 program) { curProgram = program; }

void AudioEffect::setProgramName(const char*) {}

// Ends the text at once, so the buffer holds a valid empty string; name must not be null.
void AudioEffect::getProgramName(char* name) { name[0] = '\0'; }

void AudioEffect::getParameterLabel(VstInt32, char* label) { label[0] = '\0'; }

void AudioEffect::getParameterDisplay(VstInt32, char* text) { text[0] = '\0'; }

void AudioEffect::getParameterName(VstInt32, char* text) { text[0] = '\0'; }

VstInt32 AudioEffect::getChunk(void**, bool) { return 0; }

VstInt32 AudioEffect::setChunk(void*, VstInt32, bool) { return 0; }

void AudioEffect::setSampleRate(float newSampleRate) { sampleRate = newSampleRate; }

void AudioEffect::setBlockSize(VstInt32 newBlockSize) { blockSize = newBlockSize; }

void AudioEffect::suspend() {}

void AudioEffect::resume() {}

// This call adds to the outputs, so doing nothing adds silence; the replacing calls below must
// write zeros, or old buffer contents would be heard.
void AudioEffect::process(float**, float**, VstInt32) {}

void AudioEffect::processReplacing(float**, float** outputs, VstInt32 sampleFrames) {
    writeSilence(outputs, cEffect.numOutputs, sampleFrames);
}

void AudioEffect::processDoubleReplacing(double**, double** outputs, VstInt32 sampleFrames) {
    writeSilence(outputs, cEffect.numOutputs, sampleFrames);
}

VstInt32 AudioEffect::getMasterVersion() {
    return vstClampToInt32(callHost(audioMasterVersion, 0, 0, nullptr, 0.0f));
}

// The earlier editor is not deleted, so the caller has to keep or free it. The flag follows,
// telling the host whether there is an editor.
void AudioEffect::setEditor(AEffEditor* newEditor) {
    editor = newEditor;
    setFlag(effFlagsHasEditor, newEditor != nullptr);
}

bool AudioEffect::isEditorOpcode(VstInt32 opcode) {
    switch (opcode) {
        case effEditGetRect:
        case effEditOpen:
        case effEditClose:
        case effEditDraw:
        case effEditMouse:
        case effEditKey:
        case effEditIdle:
        case effEditTop:
        case effEditSleep:
        case effEditKeyDown:
        case effEditKeyUp:
        case effSetEditKnobMode:
            return true;
        default:
            return false;
    }
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                float opt) {
    // With no callback the answer is 0. The record's address tells the host which plug-in is
    // calling.
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

void AudioEffect::setFlag(VstInt32 flag, bool state) {
    if (state) {
        // Other bits stay as they are: with flags 17, clearing effFlagsHasEditor (1) leaves 16.
        cEffect.flags |= flag;
    } else {
        cEffect.flags &= ~flag;
    }
}
