#pragma once

#include "engine/framework/LinkedList.h"
#include "engine/framework/NodePool.h"
#include "engine/framework/RecordVector.h"
#include "engine/framework/SynthContext.h"
#include "engine/modulation/MidiEventQueue.h"
#include "engine/modulation/NoteOffDeferral.h"
#include "engine/modulation/NoteRecord.h"

#include <cstdint>

// The MIDI side of the instrument and the context of every module. It queues
// the host's MIDI events, applies those that fall due before each internal
// block, assigns notes to voices (polyphonic or unison, with legato and
// portamento keys) and keeps the state the source modules read: one
// NoteRecord per voice, the 128 controller values, pitch bend and channel
// pressure.
//
// How the plug-in's block loop drives it, all on the audio thread:
//   processEvents(list)   -> setFramePosition(carryFrames), then
//                            queueMidiEvent per MIDI event of the list
//                            (any number of times before one process call;
//                            the events add up, offsets count from the start
//                            of the coming process call's buffer)
//   process(n), n > 0     -> beginHostBuffer(n)
//                            hand out the carried frames
//                            per internal block: processBlock(64), render
//                            endHostBuffer(n)
// beginHostBuffer makes an event at or past the end of the buffer count as its
// last frame; endHostBuffer tells the handler that the call handed out n host
// frames, so that events still queued (due in frames that were handed out
// from a block rendered before they arrived, e.g. with host buffers shorter
// than 64 frames) are kept and rebased to frame 0 of the next buffer, and the
// frame position becomes the next call's carryFrames. No event is dropped
// unless the queue's fixed capacity (MidiEventQueue::capacity) overflows.
//
// Then the engine renders with the state processBlock left: every event due
// in a block acts at the block's start.
class NoteHandler : public SynthContext {
public:
    static constexpr int controllerCount = 128;

    // A held key: note and velocity.
    struct HeldKey {
        int32_t note;
        int32_t velocity;
    };

    NoteHandler(int voiceCount, int channel);
    ~NoteHandler() override;

    // Resizes the note records (kept within 1..kMaxVoiceCount), resets the
    // voices, then passes the count to the per-voice holders.
    void setVoiceCount(int count) override;
    // Stores the controller value, then sustain (64) and release-all (120,
    // 123). A derived handler that adds its own controller handling calls
    // this first.
    virtual void controlChange(int controller, int value);
    // Nothing in this class.
    virtual void programChange(int program);

    // 0..15 hears that channel only; any other value hears all channels (-1).
    // Then resetControllers.
    void setChannel(int channel);
    // Controller values, pitch bend, channel pressure and sustain to 0.
    void resetControllers();
    // A change of mode resets the voices.
    void setUnison(bool on);
    void setPortamentoOn(bool on) { portamento = on; }
    void setLegato(bool on) { legatoOn = on; }

    // Sets the frame position to startFrame, the frames of the previous
    // internal block still to be handed out, before the messages of one host
    // event list are queued. Events already queued stay.
    void setFramePosition(uint32_t startFrame) { queue.setFramePosition(startFrame); }
    // Queues one MIDI message at the host's frame offset. A message that the
    // handler does not act on (not a channel message, or a data byte it uses
    // of 128 or more) is not queued. False when not queued.
    bool queueMidiEvent(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2);
    void beginHostBuffer(int32_t frames) { queue.beginHostBuffer(frames); }
    // Applies the events due before frame position + frames, then advances
    // the frame position by frames.
    void processBlock(int32_t frames);
    void endHostBuffer(int32_t frames) { queue.endHostBuffer(frames); }

    // State read by the source modules. A voice index outside the records
    // reads an idle record (gate 0, no trigger).
    const NoteRecord& noteRecord(int voice) const;
    // Unison: the shared record; else the newest sounding voice's record; else
    // the record of the voice released last.
    const NoteRecord& currentNoteRecord() const;
    uint8_t controllerValue(int controller) const { return controllers[controller & 0x7F]; }
    int16_t pitchBend() const { return bend; }
    uint8_t channelPressure() const { return pressure; }
    uint8_t sustain() const { return sustainPedal; }

    int channel() const { return listenChannel; }
    bool unison() const { return unisonOn; }
    bool portamentoOn() const { return portamento; }
    bool legato() const { return legatoOn; }
    int recordCount() const { return records.size(); }
    const NoteRecord& sharedRecord() const { return shared; }

    // Voice lists and held keys, for inspection.
    const LinkedList<NoteRecord*>& soundingVoices() const { return sounding; }
    const LinkedList<NoteRecord*>& releasedVoices() const { return released; }
    const LinkedList<HeldKey>& heldKeys() const { return held; }
    int voiceIndexOf(const NoteRecord* record) const {
        return static_cast<int>(record - records.data());
    }

    const MidiEventQueue& eventQueue() const { return queue; }
    uint32_t framePosition() const { return queue.framePosition(); }

protected:
    // Controller 64: the pedal is down for value >= 64; when it is up, every
    // released voice's gate falls.
    void applySustain(int value);
    // Controllers 120 and 123: every voice's gate falls (in unison also the
    // shared record's, so that no later message raises it again). The voice
    // lists and held keys stay.
    void releaseAllGates();

private:
    void resetVoices();
    void startBlock();
    void applyEvent(const MidiEventRecord& event);

    void noteOn(uint8_t note, uint8_t velocity);
    void noteOff(uint8_t note, uint8_t releaseVelocity);
    void notePressure(uint8_t note, uint8_t value);
    // pedalHolds: the sustain pedal keeps the gate up (polyphonic mode only).
    void releaseNote(uint8_t note, uint8_t releaseVelocity, bool pedalHolds);

    void polyNoteOn(uint8_t note, uint8_t velocity);
    void polyNoteOff(uint8_t note, uint8_t releaseVelocity, bool pedalHolds);
    void polyPressure(uint8_t note, uint8_t value);
    void unisonNoteOn(uint8_t note, uint8_t velocity);
    void unisonNoteOff(uint8_t note, uint8_t releaseVelocity);
    void unisonPressure(uint8_t note, uint8_t value);

    bool removeHeldKey(uint8_t note);
    NoteRecord* findSounding(uint8_t note) const;
    void copySharedToVoices();

    NodePool<HeldKey> keyPool;
    NodePool<NoteRecord*> voicePool;
    MidiEventQueue queue;
    int listenChannel = -1;
    uint8_t controllers[controllerCount] = {};
    int16_t bend = 0;
    uint8_t pressure = 0;
    uint8_t sustainPedal = 0;
    RecordVector<NoteRecord> records;
    LinkedList<HeldKey> held;
    bool unisonOn = false;
    bool portamento = false;
    bool legatoOn = false;
    LinkedList<NoteRecord*> sounding;
    LinkedList<NoteRecord*> released;
    NoteRecord shared;
    NoteOffDeferral deferral;
};
