#include "plugin/SynthPlugin.h"

#include <cmath>
#include <cstring>

#include "engine/synth/SynthEngine.h"
#include "platform/vst2/VstOpcodes.h"
#include "platform/vst2/VstStrings.h"
#include "plugin/ControllerMapHandler.h"
#include "plugin/DelaySyncFormatter.h"
#include "plugin/DelayTimeFormatter.h"
#include "plugin/FactoryProgramTable.h"
#include "plugin/LfoModeFormatter.h"
#include "plugin/LfoSpeedFormatter.h"
#include "plugin/parameters/ParameterDescription.h"
#include "plugin/parameters/ParameterTable.h"

namespace {

constexpr VstInt32 fourCharCode(char a, char b, char c, char d) {
    return static_cast<VstInt32>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                                 (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                                 (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                                 static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

constexpr VstInt32 kUniqueId = fourCharCode('W', 'q', '7', 'r');
constexpr VstInt32 kVendorVersion = 0x20000;
constexpr const char* kEffectName = "Quorvel2";
constexpr const char* kVendorName = "Brindlewax";
constexpr const char* kProductName = "Quorvel2";

// Sample rates outside this range (or not finite) are ignored.
constexpr float kMinSampleRate = 8000.0f;
constexpr float kMaxSampleRate = 384000.0f;

// Pin labels: the '*' of each template becomes 'L' or 'R'.
constexpr const char* kPinLabelTemplate = "Quorvel2 * Out";
constexpr const char* kPinShortLabelTemplate = "Qvl2*";

void fillPinLabel(char* dest, std::size_t maxChars, const char* pattern, char channel) {
    vstStrncpy(dest, pattern, maxChars);
    if (char* star = std::strchr(dest, '*')) {
        *star = channel;
    }
}

}  // namespace

float SynthPlugin::readHostTempo(const VstTimeInfo* info) {
    if (!info) {
        return -1.0f;
    }
    // A tempo that no float can hold counts as none, so that the conversion
    // below stays defined; zero and negative tempos are the engine's "none".
    const double tempo = info->tempo;
    if (!std::isfinite(tempo) || std::fabs(tempo) > 3.0e38) {
        return -1.0f;
    }
    return static_cast<float>(tempo);
}

SynthPlugin::SynthPlugin(audioMasterCallback audioMaster)
    : AudioEffectX(audioMaster, kNumPrograms, kNumParams) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);

    setNumInputs(0);
    setNumOutputs(2);
    setUniqueID(kUniqueId);
    canMono(true);
    canProcessReplacing(true);
    isSynth(true);

    hostTempo = readHostTempo(getTimeInfo(kVstTempoValid));

    noteHandler = new ControllerMapHandler(this, kVoiceCount);
    noteHandler->setSampleRate(getSampleRate());
    noteHandler->setBlockSize(kBlockSize);

    blockCounter = 0;
    carryFrames = 0;

    engine = new SynthEngine(noteHandler, displaySet.getEnvelopeAttackScale(),
                             displaySet.getEnvelopeDecayScale(), displaySet.getLfoRateScale(),
                             displaySet.getSaturationScale(), displaySet.getDelayTimeScale());
    engine->reset(0);

    lfo1ModeFormatter = new LfoModeFormatter(engine->getLfo1());
    lfo2ModeFormatter = new LfoModeFormatter(engine->getLfo2());
    lfo1SpeedFormatter = new LfoSpeedFormatter(engine->getLfo1(), displaySet.getLfoRateScale());
    lfo2SpeedFormatter = new LfoSpeedFormatter(engine->getLfo2(), displaySet.getLfoRateScale());
    delayTempoSyncFormatter = new DelaySyncFormatter(engine->getDelayEffect());
    delayTimeFormatter =
        new DelayTimeFormatter(engine->getDelayEffect(), displaySet.getDelayTimeScale());
    displaySet.fillFormatterTable(formatters, lfo1ModeFormatter, lfo2ModeFormatter,
                                  lfo1SpeedFormatter, lfo2SpeedFormatter, delayTempoSyncFormatter,
                                  delayTimeFormatter);

    engine->setTempo(hostTempo);

    // The controller map starts empty, at its described defaults.
    for (int32_t i = 0; i < kControllerMapSize; ++i) {
        controllerMap[i] = Param::kDescriptions[kFirstControllerMapParam + i].initValue;
    }

    curProgram = 0;
    currentProgram = FactoryProgramTable::program(0);
    applyProgramValues(currentProgram);
    applyControllerMap(controllerMap);

    suspend();
}

SynthPlugin::~SynthPlugin() {
    // Reverse order of creation: the formatters read the engine's sections,
    // the engine's modules belong to the handler's rings.
    delete delayTimeFormatter;
    delete delayTempoSyncFormatter;
    delete lfo2SpeedFormatter;
    delete lfo1SpeedFormatter;
    delete lfo2ModeFormatter;
    delete lfo1ModeFormatter;
    delete engine;
    engine = nullptr;
    delete noteHandler;
    noteHandler = nullptr;
}

VstIntPtr SynthPlugin::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt) {
    // The editor's opcodes reach only the editor, which takes the lock itself
    // when it changes the plug-in; every other opcode may read or write
    // plug-in or engine state while the audio thread renders.
    // A resume only asks the host for MIDI and touches no state: the host is
    // never called with the lock held, since a host that serialises its
    // callbacks with its audio thread would then wait for the audio thread
    // while that waits for the lock.
    if (isEditorOpcode(opcode) || (opcode == effMainsChanged && value != 0)) {
        return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    }
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
}

void SynthPlugin::setSampleRate(float newSampleRate) {
    if (!std::isfinite(newSampleRate) || newSampleRate < kMinSampleRate ||
        newSampleRate > kMaxSampleRate) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    AudioEffect::setSampleRate(newSampleRate);
    noteHandler->setSampleRate(newSampleRate);
}

bool SynthPlugin::getOutputProperties(VstInt32 index, VstPinProperties* properties) {
    if (!properties || index < 0 || index > 1) {
        return false;
    }
    const char channel = index == 0 ? 'L' : 'R';
    fillPinLabel(properties->label, kVstMaxLabelLen - 1, kPinLabelTemplate, channel);
    fillPinLabel(properties->shortLabel, kVstMaxShortLabelLen - 1, kPinShortLabelTemplate, channel);
    properties->flags = kVstPinIsActive | kVstPinIsStereo;
    return true;
}

bool SynthPlugin::getEffectName(char* name) {
    vstStrncpy(name, kEffectName, kVstMaxEffectNameLen - 1);
    return true;
}

bool SynthPlugin::getVendorString(char* text) {
    vstStrncpy(text, kVendorName, kVstMaxVendorStrLen - 1);
    return true;
}

bool SynthPlugin::getProductString(char* text) {
    vstStrncpy(text, kProductName, kVstMaxProductStrLen - 1);
    return true;
}

VstInt32 SynthPlugin::getVendorVersion() { return kVendorVersion; }

VstInt32 SynthPlugin::canDo(const char* text) {
    if (text && (std::strcmp(text, "receiveVstEvents") == 0 ||
                 std::strcmp(text, "receiveVstMidiEvent") == 0)) {
        return kVstCanDoYes;
    }
    return kVstCanDoNo;
}
