#include "engine/modulation/NoteHandler.h"

#include "engine/framework/FrameworkLimits.h"

#include <cstring>

namespace {

// Read for a voice index outside the records: a silent voice.
const NoteRecord idleRecord{};

// Nodes taken at construction: every held key and every voice fits, so note
// handling never allocates on the audio thread.
constexpr int reservedListNodes = 256;

constexpr uint8_t restKey = 64;

uint8_t idleKey(int voice, int voiceCount) {
    const int key = restKey - voiceCount / 2 + voice;
    return static_cast<uint8_t>(key < 0 ? 0 : (key > 127 ? 127 : key));
}

// Matches the voice record that holds note.
auto playsNote(uint8_t note) {
    return [note](const NoteRecord* record) { return record->note == note; };
}

}  // namespace

NoteHandler::NoteHandler(int voiceCount, int channel)
    : held(keyPool), sounding(voicePool), released(voicePool) {
    keyPool.reserve(reservedListNodes);
    voicePool.reserve(reservedListNodes);
    // Room for the most voices, so that the voice lists' pointers into the
    // records stay valid across every voice-count change.
    records.reserve(kMaxVoiceCount, false);
    NoteHandler::setVoiceCount(voiceCount);
    setChannel(channel);
    queue.setFramePosition(0);
}

NoteHandler::~NoteHandler() = default;

void NoteHandler::setVoiceCount(int count) {
    if (count < 1) count = 1;
    if (count > kMaxVoiceCount) count = kMaxVoiceCount;
    records.resize(count, false);
    resetVoices();
    SynthContext::setVoiceCount(count);
}

void NoteHandler::controlChange(int controller, int value) {
    if (controller < 0 || controller >= controllerCount || value < 0 || value > 127) return;
    controllers[controller] = static_cast<uint8_t>(value);
    if (controller == 64)
        applySustain(value);
    else if (controller == 120 || controller == 123)
        releaseAllGates();
}

void NoteHandler::programChange(int) {}

void NoteHandler::setChannel(int channel) {
    listenChannel = (channel >= 0 && channel <= 15) ? channel : -1;
    resetControllers();
}

void NoteHandler::resetControllers() {
    std::memset(controllers, 0, sizeof(controllers));
    bend = 0;
    pressure = 0;
    sustainPedal = 0;
}

void NoteHandler::setUnison(bool on) {
    if (on == unisonOn) return;
    unisonOn = on;
    resetVoices();
}

bool NoteHandler::queueMidiEvent(int32_t deltaFrames, uint8_t status, uint8_t data1,
                                 uint8_t data2) {
    const uint8_t kind = status & 0xF0;
    // Only channel messages are acted on; system messages and stray data
    // bytes are not queued.
    if (status < 0x80 || kind == 0xF0) return false;
    const bool oneDataByte = kind == 0xC0 || kind == 0xD0;
    if (oneDataByte) data2 = 0;
    // A data byte of 128 or more comes only from a faulty stream: the whole
    // message is ignored, so no note, velocity or value above 127 is stored.
    if (data1 > 127 || data2 > 127) return false;
    return queue.add(deltaFrames, status, data1, data2);
}

void NoteHandler::processBlock(int32_t frames) {
    startBlock();
    const uint32_t end = queue.framePosition() + static_cast<uint32_t>(frames > 0 ? frames : 0);
    MidiEventRecord event;
    while (queue.takeDue(end, event)) applyEvent(event);
    queue.setFramePosition(end);
}

const NoteRecord& NoteHandler::noteRecord(int voice) const {
    if (voice < 0 || voice >= records.size()) return idleRecord;
    return records[voice];
}

const NoteRecord& NoteHandler::currentNoteRecord() const {
    if (unisonOn) return shared;
    if (!sounding.empty()) return *sounding.front();
    if (!released.empty()) return *released.front();
    return shared;
}

void NoteHandler::applySustain(int value) {
    sustainPedal = value >= 64 ? 127 : 0;
    if (sustainPedal != 0) return;
    deferral.pedalLifted();
    for (NoteRecord* voice : released) voice->gate = 0;
}

void NoteHandler::releaseAllGates() {
    for (NoteRecord& record : records) record.gate = 0;
    // Unison voices are copies of the shared record: without this, the next
    // pressure or key release would copy its gate 1 back into every voice.
    shared.gate = 0;
}

void NoteHandler::resetVoices() {
    held.clear();
    sounding.clear();
    released.clear();
    deferral.clear();
    shared = NoteRecord{};
    shared.pitchKey = restKey;
    shared.note = restKey;
    const int count = records.size();
    for (int i = 0; i < count; ++i) {
        NoteRecord& record = records[i];
        record = shared;
        if (unisonOn) continue;
        record.pitchKey = idleKey(i, count);
        record.note = record.pitchKey;
        released.pushFront(&record);  // voice 0 ends at the back: taken first
    }
}

void NoteHandler::startBlock() {
    if (unisonOn) {
        if (shared.trigger != 0) {
            shared.trigger = 0;
            for (NoteRecord& record : records) record.trigger = 0;
        }
    } else {
        for (NoteRecord& record : records) {
            record.trigger = 0;
            record.pitchKey = record.note;
        }
    }
    deferral.startBlock();
    // Note-offs held back from the previous block act now, in arrival order.
    // Each keeps the pedal of its own time: a pedal pressed after the key went
    // up does not catch the note.
    for (int i = 0; i < deferral.deferredCount(); ++i)
        releaseNote(deferral.deferredNote(i), deferral.deferredVelocity(i),
                    deferral.deferredPedalHolds(i));
    deferral.clearDeferred();
}

void NoteHandler::applyEvent(const MidiEventRecord& event) {
    if (listenChannel != -1 && (event.status & 0x0F) != listenChannel) return;
    switch (event.status & 0xF0) {
        case 0x80:
            noteOff(event.data1, event.data2);
            break;
        case 0x90:
            if (event.data2 == 0)
                noteOff(event.data1, 0);
            else
                noteOn(event.data1, event.data2);
            break;
        case 0xA0:
            notePressure(event.data1, event.data2);
            break;
        case 0xB0:
            controlChange(event.data1, event.data2);
            break;
        case 0xC0:
            programChange(event.data1);
            break;
        case 0xD0:
            pressure = event.data1;
            break;
        case 0xE0:
            bend = static_cast<int16_t>(event.data2 * 128 + event.data1 - 8192);
            break;
        default:
            break;
    }
}

// The mode is looked up per event, not per block: a controller earlier in the
// block may have switched it (through a mapped parameter), and the voice lists
// then already have the other mode's shape.
void NoteHandler::noteOn(uint8_t note, uint8_t velocity) {
    uint8_t heldBackVelocity = 0;
    bool heldBackPedal = false;
    if (deferral.take(note, heldBackVelocity, heldBackPedal))
        releaseNote(note, heldBackVelocity,
                    heldBackPedal);  // this key's earlier note-off goes first
    deferral.notePressed(note);
    if (unisonOn)
        unisonNoteOn(note, velocity);
    else
        polyNoteOn(note, velocity);
}

void NoteHandler::noteOff(uint8_t note, uint8_t releaseVelocity) {
    const bool pedalHolds = sustainPedal != 0;
    if (deferral.pressedInBlock(note)) {
        deferral.defer(note, releaseVelocity, pedalHolds);
        return;
    }
    releaseNote(note, releaseVelocity, pedalHolds);
}

void NoteHandler::notePressure(uint8_t note, uint8_t value) {
    if (unisonOn)
        unisonPressure(note, value);
    else
        polyPressure(note, value);
}

void NoteHandler::releaseNote(uint8_t note, uint8_t releaseVelocity, bool pedalHolds) {
    if (unisonOn)
        unisonNoteOff(note, releaseVelocity);
    else
        polyNoteOff(note, releaseVelocity, pedalHolds);
}

void NoteHandler::polyNoteOn(uint8_t note, uint8_t velocity) {
    if (removeHeldKey(note)) {
        auto playing = sounding.findFirst(playsNote(note));
        if (playing != sounding.end()) {
            NoteRecord* voice = *playing;
            sounding.erase(playing);
            released.pushFront(voice);
        }
    }
    const uint8_t previousKey = currentNoteRecord().pitchKey;
    NoteRecord* voice = nullptr;
    uint8_t pitchKey = note;
    if (!released.empty()) {
        auto same = released.findFirst(playsNote(note));
        if (same != released.end()) {
            voice = *same;
            released.erase(same);
        } else {
            voice = released.back();
            released.popBack();
        }
        if (portamento && (!held.empty() || !legatoOn)) pitchKey = previousKey;
    } else if (!sounding.empty()) {
        voice = sounding.back();  // steal the oldest note
        sounding.popBack();
        if (portamento) pitchKey = previousKey;
    } else {
        return;  // no voice at all; cannot happen with one voice or more
    }
    voice->trigger = 1;
    voice->gate = 1;
    voice->note = note;
    voice->velocity = velocity;
    voice->pitchKey = pitchKey;
    sounding.pushFront(voice);
    held.pushFront(HeldKey{note, velocity});
}

void NoteHandler::polyNoteOff(uint8_t note, uint8_t releaseVelocity, bool pedalHolds) {
    if (!removeHeldKey(note)) return;
    auto playing = sounding.findFirst(playsNote(note));
    if (playing == sounding.end()) return;
    NoteRecord* voice = *playing;
    if (!pedalHolds) voice->gate = 0;
    voice->releaseVelocity = releaseVelocity;
    sounding.erase(playing);
    released.pushFront(voice);
}

void NoteHandler::polyPressure(uint8_t note, uint8_t value) {
    if (NoteRecord* voice = findSounding(note)) voice->polyPressure = value;
}

void NoteHandler::unisonNoteOn(uint8_t note, uint8_t velocity) {
    removeHeldKey(note);
    if (!portamento || (legatoOn && held.empty())) shared.trigger = 1;
    shared.gate = 1;
    shared.velocity = velocity;
    shared.pitchKey = note;
    copySharedToVoices();
    held.pushFront(HeldKey{note, velocity});
}

void NoteHandler::unisonNoteOff(uint8_t note, uint8_t releaseVelocity) {
    if (!removeHeldKey(note)) return;
    if (!held.empty()) {
        // Back to the most recent key still held, without a trigger. The gate
        // is left as it is, so a release by controller 120 or 123 stays.
        shared.velocity = static_cast<uint8_t>(held.front().velocity);
        shared.pitchKey = static_cast<uint8_t>(held.front().note);
    } else {
        shared.releaseVelocity = releaseVelocity;
        shared.gate = 0;
    }
    copySharedToVoices();
}

void NoteHandler::unisonPressure(uint8_t note, uint8_t value) {
    if (shared.pitchKey != note) return;
    shared.polyPressure = value;
    copySharedToVoices();
}

bool NoteHandler::removeHeldKey(uint8_t note) {
    return held.removeFirst([note](const HeldKey& key) { return key.note == note; });
}

NoteRecord* NoteHandler::findSounding(uint8_t note) const {
    auto playing = sounding.findFirst(playsNote(note));
    return playing == sounding.end() ? nullptr : *playing;
}

void NoteHandler::copySharedToVoices() {
    for (NoteRecord& record : records) record = shared;
}
