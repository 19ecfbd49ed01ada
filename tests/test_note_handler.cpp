// The note handler: voice assignment (polyphonic, unison, legato, portamento
// keys, sustain, stealing, channel filter), event timing across blocks and
// host calls, bad input, and mode switches inside a block.

#include "engine/modulation/NoteHandler.h"
#include "platform/vst2/VstEvents.h"
#include "plugin/HostEventDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A host event list of any length, laid out as the host passes it.
class HostEventList {
public:
    // VstMidiEvent{} zeroes the fields that are not set here. byteSize is a parameter because
    // hosts fill it in differently; OnlyMidiEventsAreQueued expects both 24 and 32 to be accepted.
    void midi(int32_t delta, uint8_t status, uint8_t data1, uint8_t data2, int32_t byteSize = 24) {
        VstMidiEvent event{};
        event.type = kVstMidiType;
        event.byteSize = byteSize;
        event.deltaFrames = delta;
        event.midiData[0] = status;
        event.midiData[1] = data1;
        event.midiData[2] = data2;
        events.push_back(event);
    }
    // A record of another type that looks like a note-on in its data bytes.
    void other(int32_t type, int32_t byteSize) {
        // Note 60 with velocity 100 is a playable note, so a decoder that ignored the record type
        // would sound it, and the test looks for exactly that note.
        midi(0, 0x90, 60, 100, byteSize);
        events.back().type = type;
    }

    // Rebuilds the header and the pointer table from the events on each call. The result points
    // into this object, so it is valid until the next call of list() or the object's end. An event
    // added afterwards is missing from the old list, since numEvents and the table are filled in
    // here.
    const VstEvents* list() {
        // Number of pointer-sized words ahead of the pointer table: with the table at byte 16 and
        // 8-byte words, head is 2 and slot i lies in word 2 + i.
        const std::size_t head = offsetof(VstEvents, events) / sizeof(intptr_t);
        // One allocation holds header and table, because the table runs on past the array that the
        // struct declares. The two extra words leave room after the last pointer even for an empty
        // list, and assign() zeroes whatever an earlier call left behind.
        words.assign(head + events.size() + 2, 0);
        auto* header = reinterpret_cast<VstEvents*>(words.data());
        header->numEvents = static_cast<int32_t>(events.size());
        auto** slots = reinterpret_cast<VstEvent**>(words.data() + head);
        for (std::size_t i = 0; i < events.size(); ++i)
            slots[i] = reinterpret_cast<VstEvent*>(&events[i]);
        return header;
    }

private:
    // A deque keeps its elements in place on push_back, so the event pointers written by list()
    // still hold when more events are added; a vector could move them.
    std::deque<VstMidiEvent> events;
    // intptr_t elements give the buffer the alignment that the header and its pointers need.
    std::vector<intptr_t> words;
};

// Logs every controller it receives with the block it arrived in; controllers
// 20 and 21 stand for mapped parameters that switch unison and the voice
// count, as the plug-in's controller maps can do inside a block.
class TestHandler : public NoteHandler {
public:
    struct Logged {
        int block;
        int controller;
        int value;
    };

    explicit TestHandler(int voices = 4, int channel = -1) : NoteHandler(voices, channel) {}

    // Runs whenever the base class applies a controller message, possibly halfway through a
    // block's events. It logs before acting, so values that the base class then ignores are logged
    // too. Controllers 20 and 21 are used up here and do not reach the base class.
    void controlChange(int controller, int value) override {
        log.push_back({block, controller, value});
        if (controller == 20)
            setUnison(value >= 64);
        else if (controller == 21)
            setVoiceCount(value);
        else
            NoteHandler::controlChange(controller, value);
    }

    // Set by the test's own render loop before processBlock, since the log takes the number from
    // here. Tests that use run() leave it at 0.
    int block = 0;
    std::vector<Logged> log;
};

// Runs a script: "on:N:V", "off:N[:V]", "pp:N:V", "cc:C:V", "cp:V",
// "pb:LSB:MSB" queue a message at frame 0 of the current block; "|" renders
// the block (processBlock 64) and starts the next; the script's last block is
// rendered too, so a trailing "|" adds one block without events.
void run(NoteHandler& handler, const std::string& script) {
    // Returns after the script's last block has been rendered and before the next one, so
    // one-block values such as trigger can still be read. Later calls on the same handler carry on
    // from that state.
    std::istringstream in(script);
    std::string token;
    // Each script block is a complete host buffer of 64 frames. Ending the buffer after each
    // render keeps frame 0 of the next messages at the start of the next block.
    auto flush = [&] {
        handler.processBlock(64);
        handler.endHostBuffer(64);
    };
    while (in >> token) {
        if (token == "|") {
            flush();
            continue;
        }
        // For "on:70:100" kind becomes "on" and n becomes {70, 100}: stoi stops at the next colon,
        // and the loop then moves on to it.
        std::vector<int> n;
        std::string kind = token.substr(0, token.find(':'));
        for (std::size_t at = token.find(':'); at != std::string::npos;
             at = token.find(':', at + 1))
            n.push_back(std::stoi(token.substr(at + 1)));
        uint8_t status = 0;
        // Missing numbers count as 0, so "off:70" is a note-off with release velocity 0.
        uint8_t a = n.size() > 0 ? static_cast<uint8_t>(n[0]) : 0;
        uint8_t b = n.size() > 1 ? static_cast<uint8_t>(n[1]) : 0;
        if (kind == "on")
            status = 0x90;
        else if (kind == "off")
            status = 0x80;
        else if (kind == "pp")
            status = 0xA0;
        else if (kind == "cc")
            status = 0xB0;
        else if (kind == "cp")
            status = 0xD0;
        else if (kind == "pb")
            status = 0xE0;
        // A failed ASSERT leaves run() only, not the calling test, which goes on with the blocks
        // rendered so far.
        ASSERT_NE(status, 0) << "bad token " << token;
        // The handler has to accept each scripted message, so a script cannot hold data bytes of
        // 128 or more; the bad-input tests call queueMidiEvent themselves.
        ASSERT_TRUE(handler.queueMidiEvent(0, status, a, b)) << token;
    }
    // This decides what a test sees: "on:70:100" ends after the block of the note-on with trigger
    // 1, while "on:70:100 |" renders one block more and ends with trigger 0.
    flush();
}

// The voice whose sounding note is `note`, or -1.
int soundingVoice(const NoteHandler& handler, int note) {
    // Only the sounding list is searched. A voice whose key went up gives -1 even while the pedal
    // keeps its gate at 1.
    for (NoteRecord* record : handler.soundingVoices())
        if (record->note == note) return handler.voiceIndexOf(record);
    return -1;
}

// Tells which list the voice is in, not whether it is silent: a voice held by the pedal is in the
// released list with gate 1.
bool isReleased(const NoteHandler& handler, int voice) {
    for (NoteRecord* record : handler.releasedVoices())
        if (handler.voiceIndexOf(record) == voice) return true;
    return false;
}

// Polyphonic: every voice is in exactly one of the two lists. Unison: both
// lists are empty and every voice is a copy of the shared record.
void expectConsistent(const NoteHandler& handler) {
    const int voices = handler.recordCount();
    if (handler.unison()) {
        EXPECT_TRUE(handler.soundingVoices().empty());
        EXPECT_TRUE(handler.releasedVoices().empty());
        // Gate, key and velocity stand for the whole record here; trigger, release velocity and
        // pressure are not compared.
        for (int v = 0; v < voices; ++v) {
            const NoteRecord& r = handler.noteRecord(v);
            const NoteRecord& s = handler.sharedRecord();
            EXPECT_EQ(r.gate, s.gate);
            EXPECT_EQ(r.pitchKey, s.pitchKey);
            EXPECT_EQ(r.velocity, s.velocity);
        }
        return;
    }
    // Counts how often each voice turns up in the two lists together. 0 means a voice was lost and
    // can no longer be assigned, 2 means it is listed twice; only 1 passes.
    std::vector<int> seen(static_cast<std::size_t>(voices), 0);
    for (NoteRecord* record : handler.soundingVoices())
        ++seen[static_cast<std::size_t>(handler.voiceIndexOf(record))];
    for (NoteRecord* record : handler.releasedVoices())
        ++seen[static_cast<std::size_t>(handler.voiceIndexOf(record))];
    for (int v = 0; v < voices; ++v)
        EXPECT_EQ(seen[static_cast<std::size_t>(v)], 1) << "voice " << v;
}

// ---------------------------------------------------------------------------
// Polyphonic voice assignment

struct AssignCase {
    const char* name;
    const char* script;
    std::vector<std::pair<int, int>> noteToVoice;  // -1: no voice sounds the note
};

// gtest finds this overload by argument lookup and prints the case's name in its messages; without
// it the struct would be shown as raw bytes.
void PrintTo(const AssignCase& c, std::ostream* os) { *os << c.name; }

class PolyAssignment : public testing::TestWithParam<AssignCase> {};

// Each case starts with a new handler whose voices are all idle. An idle voice already owns a
// note, which is why note 64 alone lands on voice 2 and not on voice 0.
TEST_P(PolyAssignment, NotesLandOnTheExpectedVoices) {
    // Four voices: the idle voices' notes are 62, 63, 64, 65.
    TestHandler handler(4);
    run(handler, GetParam().script);
    for (auto [note, voice] : GetParam().noteToVoice)
        EXPECT_EQ(soundingVoice(handler, note), voice) << "note " << note;
    expectConsistent(handler);
}

// In "steal follows note age" notes 70 to 73 fill voices 0 to 3. Releasing 71 frees voice 1, so 74
// takes it without stealing; then no voice is free and 75 takes voice 0, which holds the oldest
// note. In the replay case 70 returns to voice 0 although voices 2 and 3 have not played yet.
INSTANTIATE_TEST_SUITE_P(
    Table, PolyAssignment,
    testing::Values(
        AssignCase{"voices in order",
                   "on:70:100 | on:71:100 | on:72:100 | on:73:100",
                   {{70, 0}, {71, 1}, {72, 2}, {73, 3}}},
        AssignCase{"fifth steals the oldest",
                   "on:70:1 | on:71:1 | on:72:1 | on:73:1 | on:74:1",
                   {{70, -1}, {74, 0}, {71, 1}, {72, 2}, {73, 3}}},
        AssignCase{"steal follows note age",
                   "on:70:1 | on:71:1 | on:72:1 | on:73:1 | off:71 | on:74:1 | on:75:1",
                   {{74, 1}, {75, 0}, {72, 2}, {73, 3}, {70, -1}}},
        AssignCase{"idle note takes its own voice", "on:64:100", {{64, 2}}},
        AssignCase{"replayed note takes its last voice",
                   "on:70:1 | off:70 | on:71:1 | on:70:1",
                   {{70, 0}, {71, 1}}},
        AssignCase{"re-press keeps the voice", "on:70:1 | on:71:1 | on:70:9", {{70, 0}, {71, 1}}},
        AssignCase{"velocity 0 releases", "on:70:100 | on:70:0", {{70, -1}}},
        AssignCase{
            "note-off of an unheld key does nothing", "on:70:100 | off:71 | off:72", {{70, 0}}},
        AssignCase{"notes in one block", "on:70:1 on:71:1 on:72:1", {{70, 0}, {71, 1}, {72, 2}}}),
    [](const testing::TestParamInfo<AssignCase>& info) {
        // gtest accepts only letters, digits and underscores in a generated name, and names must
        // differ within the suite: "fifth steals the oldest" becomes "fifth_steals_the_oldest".
        std::string name = info.param.name;
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// ---------------------------------------------------------------------------
// Record contents after a script, both modes

struct Expect {
    int voice = 0;
    // -1 in this and the following fields means "not checked", so a case lists only what it is
    // about. 0 is a real expectation, as in .gate = 0.
    int trigger = -1;
    int gate = -1;
    int velocity = -1;
    int releaseVelocity = -1;
    int pitchKey = -1;
    int pressure = -1;
};

// One handler setup, the script to run and the voices to look at afterwards. The name serves as
// the test name unchanged, so it has to be a valid identifier and unique in the table.
struct RecordCase {
    const char* name;
    int voices;
    bool unison;
    bool portamento;
    bool legato;
    const char* script;
    std::vector<Expect> expect;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class Records : public testing::TestWithParam<RecordCase> {};

// The modes are set before the script because switching unison resets the voices and would wipe
// out notes already played. The records are then read as they stand after the script's last block.
TEST_P(Records, ShowTheExpectedState) {
    const RecordCase& c = GetParam();
    TestHandler handler(c.voices);
    handler.setUnison(c.unison);
    handler.setPortamentoOn(c.portamento);
    handler.setLegato(c.legato);
    run(handler, c.script);
    for (const Expect& e : c.expect) {
        const NoteRecord& r = handler.noteRecord(e.voice);
        // The checks below are shared by all expectations of a case, so the voice number has to be
        // added to a failure message.
        SCOPED_TRACE("voice " + std::to_string(e.voice));
        // The test is >= 0 and not > 0, so that an expected 0 is compared as well.
        if (e.trigger >= 0) {
            EXPECT_EQ(r.trigger, e.trigger);
        }
        if (e.gate >= 0) {
            EXPECT_EQ(r.gate, e.gate);
        }
        if (e.velocity >= 0) {
            EXPECT_EQ(r.velocity, e.velocity);
        }
        if (e.releaseVelocity >= 0) {
            EXPECT_EQ(r.releaseVelocity, e.releaseVelocity);
        }
        if (e.pitchKey >= 0) {
            EXPECT_EQ(r.pitchKey, e.pitchKey);
        }
        if (e.pressure >= 0) {
            EXPECT_EQ(r.polyPressure, e.pressure);
        }
    }
    expectConsistent(handler);
}

// With portamento, pitchKey shows the key a glide starts from for one block: 60 then 67 gives 60
// in the block of the second note-on and 67 in the next. With legato, polyphonic notes glide only
// while another key is held. In unison, portamento with legato triggers only the first key, and
// portamento without legato never triggers. After controller 123 the held keys are still known:
// releasing 62 brings the pitch back to 60, but the gate stays 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Records,
    testing::Values(
        // Polyphonic, four voices.
        RecordCase{"note_on",
                   4,
                   false,
                   false,
                   false,
                   "on:70:100",
                   {{.voice = 0, .trigger = 1, .gate = 1, .velocity = 100, .pitchKey = 70}}},
        RecordCase{"trigger_lasts_one_block",
                   4,
                   false,
                   false,
                   false,
                   "on:70:100 |",
                   {{.voice = 0, .trigger = 0, .gate = 1}}},
        RecordCase{"note_off",
                   4,
                   false,
                   false,
                   false,
                   "on:70:100 | off:70:33",
                   {{.voice = 0, .gate = 0, .releaseVelocity = 33}}},
        RecordCase{"retrigger",
                   4,
                   false,
                   false,
                   false,
                   "on:70:100 | on:70:90",
                   {{.voice = 0, .trigger = 1, .gate = 1, .velocity = 90}}},
        RecordCase{"sustain_holds_gate",
                   4,
                   false,
                   false,
                   false,
                   "on:70:1 | cc:64:127 | off:70:5",
                   {{.voice = 0, .gate = 1, .releaseVelocity = 5}}},
        RecordCase{"sustain_at_64_is_down",
                   4,
                   false,
                   false,
                   false,
                   "on:70:1 | cc:64:64 | off:70",
                   {{.voice = 0, .gate = 1}}},
        RecordCase{"pedal_up_at_63_releases",
                   4,
                   false,
                   false,
                   false,
                   "on:70:1 | cc:64:127 | off:70 | cc:64:63",
                   {{.voice = 0, .gate = 0}}},
        RecordCase{"pedal_up_spares_held_keys",
                   4,
                   false,
                   false,
                   false,
                   "on:70:1 on:71:1 | cc:64:127 | off:70 | cc:64:0",
                   {{.voice = 0, .gate = 0}, {.voice = 1, .gate = 1}}},
        RecordCase{"all_notes_off",
                   4,
                   false,
                   false,
                   false,
                   "on:70:1 on:71:1 | cc:123:0",
                   {{.voice = 0, .gate = 0}, {.voice = 1, .gate = 0}}},
        RecordCase{"all_sound_off",
                   4,
                   false,
                   false,
                   false,
                   "on:70:1 on:71:1 | cc:120:0",
                   {{.voice = 0, .gate = 0}, {.voice = 1, .gate = 0}}},
        RecordCase{"release_stays_after_123",
                   4,
                   false,
                   false,
                   false,
                   "on:70:1 | cc:123:0 | pp:70:50 | cc:64:127 | off:70",
                   {{.voice = 0, .gate = 0, .pressure = 50}}},
        RecordCase{"poly_pressure",
                   4,
                   false,
                   false,
                   false,
                   "on:70:1 on:71:1 | pp:71:55",
                   {{.voice = 0, .pressure = 0}, {.voice = 1, .pressure = 55}}},
        RecordCase{"pressure_for_no_voice",
                   4,
                   false,
                   false,
                   false,
                   "on:70:1 | pp:72:55",
                   {{.voice = 0, .pressure = 0}}},
        // Polyphonic portamento keys.
        RecordCase{"legato_alone_starts_on_note",
                   4,
                   false,
                   true,
                   true,
                   "on:60:1 | off:60 | on:67:1",
                   {{.voice = 1, .trigger = 1, .pitchKey = 67}}},
        RecordCase{"legato_overlap_glides",
                   4,
                   false,
                   true,
                   true,
                   "on:60:1 | on:67:1",
                   {{.voice = 1, .trigger = 1, .pitchKey = 60}}},
        RecordCase{"no_legato_always_glides",
                   4,
                   false,
                   true,
                   false,
                   "on:60:1 | off:60 | on:67:1",
                   {{.voice = 1, .pitchKey = 60}}},
        RecordCase{"glide_key_lasts_one_block",
                   4,
                   false,
                   true,
                   false,
                   "on:60:1 | on:67:1 |",
                   {{.voice = 1, .pitchKey = 67}}},
        RecordCase{"no_portamento_no_glide",
                   4,
                   false,
                   false,
                   false,
                   "on:60:1 | on:67:1",
                   {{.voice = 1, .pitchKey = 67}}},
        RecordCase{"stolen_voice_glides",
                   1,
                   false,
                   true,
                   true,
                   "on:60:1 | on:67:1",
                   {{.voice = 0, .trigger = 1, .pitchKey = 60}}},
        // Unison, three voices: every voice shows the shared record.
        RecordCase{"unison_note_on",
                   3,
                   true,
                   false,
                   false,
                   "on:60:100",
                   {{.voice = 0, .trigger = 1, .gate = 1, .velocity = 100, .pitchKey = 60},
                    {.voice = 2, .trigger = 1, .gate = 1, .pitchKey = 60}}},
        RecordCase{"unison_retriggers_without_portamento",
                   3,
                   true,
                   false,
                   false,
                   "on:60:100 | on:64:90",
                   {{.voice = 1, .trigger = 1, .gate = 1, .velocity = 90, .pitchKey = 64}}},
        RecordCase{"unison_legato_second_key",
                   3,
                   true,
                   true,
                   true,
                   "on:60:100 | on:64:90",
                   {{.voice = 1, .trigger = 0, .gate = 1, .velocity = 90, .pitchKey = 64}}},
        RecordCase{"unison_legato_back_to_first",
                   3,
                   true,
                   true,
                   true,
                   "on:60:100 | on:64:90 | off:64",
                   {{.voice = 2, .trigger = 0, .gate = 1, .velocity = 100, .pitchKey = 60}}},
        RecordCase{"unison_legato_first_triggers",
                   3,
                   true,
                   true,
                   true,
                   "on:60:100",
                   {{.voice = 0, .trigger = 1, .gate = 1}}},
        RecordCase{"unison_glide_never_triggers",
                   3,
                   true,
                   true,
                   false,
                   "on:60:100",
                   {{.voice = 0, .trigger = 0, .gate = 1, .pitchKey = 60}}},
        RecordCase{"unison_ignores_pedal",
                   3,
                   true,
                   false,
                   false,
                   "cc:64:127 | on:60:1 | off:60:7",
                   {{.voice = 1, .gate = 0, .releaseVelocity = 7}}},
        RecordCase{"unison_pressure",
                   3,
                   true,
                   false,
                   false,
                   "on:60:1 | pp:60:40 pp:61:90",
                   {{.voice = 2, .pressure = 40}}},
        // Controllers 120 and 123 in unison: nothing raises the gate again
        // except a new note.
        RecordCase{"unison_123_then_pressure",
                   3,
                   true,
                   false,
                   false,
                   "on:60:1 on:62:1 | cc:123:0 | pp:62:30",
                   {{.voice = 0, .gate = 0, .pressure = 30}, {.voice = 2, .gate = 0}}},
        RecordCase{"unison_123_then_key_release",
                   3,
                   true,
                   false,
                   false,
                   "on:60:1 on:62:1 | cc:123:0 | off:62",
                   {{.voice = 0, .gate = 0, .pitchKey = 60}, {.voice = 2, .gate = 0}}},
        RecordCase{"unison_120_then_key_release",
                   3,
                   true,
                   true,
                   true,
                   "on:60:1 on:62:1 | cc:120:0 | off:62 | pp:60:3",
                   {{.voice = 1, .gate = 0, .pitchKey = 60}}},
        RecordCase{"unison_new_note_after_123",
                   3,
                   true,
                   false,
                   false,
                   "on:60:1 | cc:123:0 | on:64:80",
                   {{.voice = 1, .gate = 1, .pitchKey = 64}}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// With a single voice, the second note can only sound if a voice held by the pedal may be taken.
// The key's release moves the voice to the released list at once while the gate stays 1, so the
// two are checked separately.
TEST(NoteHandler, SustainedReleaseGoesToTheReleasedListAndCanBeTaken) {
    TestHandler handler(1);
    run(handler, "on:70:1 | cc:64:127 | off:70");
    EXPECT_TRUE(isReleased(handler, 0));
    EXPECT_EQ(handler.noteRecord(0).gate, 1);
    run(handler, "on:72:1");
    EXPECT_EQ(soundingVoice(handler, 72), 0);
}

// Controller 123 drops the gates but does not count as lifting the keys: both stay held and their
// voices stay in the sounding list. Only the note-off moves voice 0 to the released list and
// lowers the held count to 1.
TEST(NoteHandler, ControllerReleaseKeepsKeysHeld) {
    TestHandler handler(4);
    run(handler, "on:70:1 on:71:1 | cc:123:0");
    EXPECT_EQ(handler.heldKeys().count(), 2);
    EXPECT_EQ(soundingVoice(handler, 70), 0);
    run(handler, "off:70");
    EXPECT_TRUE(isReleased(handler, 0));
    EXPECT_EQ(handler.heldKeys().count(), 1);
}

TEST(NoteHandler, CurrentRecordFollowsTheNewestNote) {
    TestHandler handler(4);
    // Addresses are compared, not contents, because the test is about which record is returned.
    // With no voice sounding it is the front of the released list, and that is voice 3 in a new
    // handler.
    EXPECT_EQ(&handler.currentNoteRecord(), &handler.noteRecord(3)) << "front of the released list";
    run(handler, "on:70:1 on:71:1");
    EXPECT_EQ(&handler.currentNoteRecord(), &handler.noteRecord(1));
    // These note-offs come one block after the note-ons, so neither is held back and 71 on voice 1
    // is the last to be released.
    run(handler, "off:70 off:71");
    EXPECT_EQ(&handler.currentNoteRecord(), &handler.noteRecord(1)) << "released last";
    handler.setUnison(true);
    EXPECT_EQ(&handler.currentNoteRecord(), &handler.sharedRecord());
}

TEST(NoteHandler, ChannelFilter) {
    struct Case {
        int channel;
        uint8_t status;
        bool plays;
    };
    // The low four bits of the status are the channel: 0x93 is channel 3, which a handler set to 2
    // does not play. Both -1 and 16 let any channel through, while 0 is a real channel and not
    // "any".
    for (Case c : {Case{2, 0x93, false}, Case{2, 0x92, true}, Case{-1, 0x93, true},
                   Case{16, 0x9F, true}, Case{0, 0x90, true}}) {
        TestHandler handler(4, c.channel);
        handler.queueMidiEvent(0, c.status, 70, 100);
        handler.processBlock(64);
        EXPECT_EQ(soundingVoice(handler, 70) >= 0, c.plays)
            << "channel " << c.channel << " status " << int(c.status);
    }
}

TEST(NoteHandler, ControllersPressureAndPitchBend) {
    struct Case {
        uint8_t lsb, msb;
        int bend;
    };
    // The bend is msb * 128 + lsb - 8192. 64 and 0 give 8192 - 8192 = 0, 127 and 127 give 16383 -
    // 8192 = 8191, and 0 and 0 give the lowest value, -8192.
    for (Case c : {Case{0, 64, 0}, Case{0, 0, -8192}, Case{127, 127, 8191}, Case{1, 64, 1}}) {
        TestHandler handler;
        handler.queueMidiEvent(0, 0xE0, c.lsb, c.msb);
        handler.processBlock(64);
        EXPECT_EQ(handler.pitchBend(), c.bend);
    }
    TestHandler handler;
    run(handler, "cc:7:100 cp:77");
    EXPECT_EQ(handler.controllerValue(7), 100);
    EXPECT_EQ(handler.controllerValue(8), 0);
    EXPECT_EQ(handler.channelPressure(), 77);
    // sustain() reports a switch and not the controller's value: 64 reads as 127 and 10 reads as
    // 0.
    run(handler, "cc:64:64");
    EXPECT_EQ(handler.sustain(), 127);
    run(handler, "cc:64:10");
    EXPECT_EQ(handler.sustain(), 0);
}

TEST(NoteHandler, SetChannelResetsControllersWithoutReleasing) {
    TestHandler handler(4);
    // Pedal, controller 7, bend and pressure are all moved away from their resting values, so the
    // zeros expected below can only come from setChannel. Key 70 goes up with the pedal down,
    // which leaves voice 0 held by the pedal alone.
    run(handler, "on:70:1 | cc:64:127 | cc:7:90 pb:0:0 cp:5 | off:70");
    handler.setChannel(3);
    EXPECT_EQ(handler.channel(), 3);
    // The pedal value goes back to 0 without the release that a pedal-up message would cause, so
    // voice 0 keeps its gate.
    EXPECT_EQ(handler.sustain(), 0);
    EXPECT_EQ(handler.controllerValue(7), 0);
    EXPECT_EQ(handler.pitchBend(), 0);
    EXPECT_EQ(handler.channelPressure(), 0);
    EXPECT_EQ(handler.noteRecord(0).gate, 1) << "the sustained note still sounds";
    // Negative channels are all stored as -1, the value that accepts any channel.
    handler.setChannel(-7);
    EXPECT_EQ(handler.channel(), -1);
}

// Idle keys are centred on 64: voice v rests on 64 - voices / 2 + v. That gives 64 for one voice,
// 62 to 65 for four, and 32 to 95 for 64 voices.
TEST(NoteHandler, VoiceCountResetsIdleKeys) {
    TestHandler handler(4);
    run(handler, "on:70:1");
    handler.setVoiceCount(1);
    EXPECT_EQ(handler.recordCount(), 1);
    EXPECT_EQ(handler.noteRecord(0).pitchKey, 64);
    EXPECT_EQ(handler.noteRecord(0).gate, 0);
    // The voice that played 70 is gone, so the key is forgotten too; otherwise it would stay held
    // with no voice behind it.
    EXPECT_EQ(handler.heldKeys().count(), 0);
    handler.setVoiceCount(64);
    for (int v = 0; v < 64; ++v) {
        EXPECT_EQ(handler.noteRecord(v).pitchKey, 32 + v);
        EXPECT_EQ(handler.noteRecord(v).note, 32 + v);
    }
    EXPECT_EQ(handler.voiceCount(), 64);
    handler.setVoiceCount(0);
    EXPECT_EQ(handler.recordCount(), 1) << "at least one voice";
    handler.setVoiceCount(500);
    EXPECT_EQ(handler.recordCount(), 64) << "at most the framework's voices";
    // An index outside the records reads a silent voice.
    run(handler, "on:70:1");
    // With 64 records the valid indexes are 0 to 63. These are the nearest ones on either side,
    // and they must be answered without reading past the records.
    EXPECT_EQ(handler.noteRecord(64).gate, 0);
    EXPECT_EQ(handler.noteRecord(-1).gate, 0);
}

// A switch in either direction drops the notes that are sounding. In unison all four voices rest
// on 64, the key of the shared record; back in polyphonic mode they spread out again from 62 and
// all wait in the released list.
TEST(NoteHandler, UnisonSwitchResetsVoices) {
    TestHandler handler(4);
    run(handler, "on:70:1 on:71:1");
    handler.setUnison(true);
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(handler.noteRecord(v).gate, 0);
        EXPECT_EQ(handler.noteRecord(v).pitchKey, 64);
    }
    expectConsistent(handler);
    handler.setUnison(false);
    EXPECT_EQ(handler.releasedVoices().count(), 4);
    EXPECT_EQ(handler.noteRecord(0).pitchKey, 62);
}

// ---------------------------------------------------------------------------
// A note-on and note-off in one block

TEST(SameBlockNoteOff, NoteSoundsForItsBlockThenReleases) {
    // Voices read their record once per block, so a gate that rose and fell within one block would
    // never be heard. The handler therefore holds the note-off back until the next block. Unison
    // with portamento but without legato is not listed, because trigger stays 0 there and the
    // check for 1 would not fit.
    struct Case {
        const char* name;
        bool unison;
        bool portamento;
        bool legato;
    };
    for (Case c : {Case{"poly", false, false, false}, Case{"poly glide", false, true, false},
                   Case{"unison", true, false, false}, Case{"unison legato", true, true, true}}) {
        SCOPED_TRACE(c.name);
        TestHandler handler(4);
        handler.setUnison(c.unison);
        handler.setPortamentoOn(c.portamento);
        handler.setLegato(c.legato);
        // Frames 3 and 40 both belong to the first 64-frame block, so both messages fall due in
        // the first processBlock.
        handler.queueMidiEvent(3, 0x90, 70, 100);
        handler.queueMidiEvent(40, 0x80, 70, 21);
        handler.processBlock(64);
        EXPECT_EQ(handler.noteRecord(0).gate, 1);
        EXPECT_EQ(handler.noteRecord(0).trigger, 1);
        EXPECT_EQ(handler.noteRecord(0).velocity, 100);
        // No new message has arrived; this block applies the held-back note-off with its own
        // release velocity, 21.
        handler.processBlock(64);
        EXPECT_EQ(handler.noteRecord(0).gate, 0);
        EXPECT_EQ(handler.noteRecord(0).releaseVelocity, 21);
        EXPECT_EQ(handler.heldKeys().count(), 0);
        expectConsistent(handler);
    }
}

// Key 60 stays down while 67 is played and lifted within one block. 67 is heard for that block,
// then pitch and velocity return to those of 60, and the gate stays 1 because a key is still held.
TEST(SameBlockNoteOff, UnisonLegatoNoteSoundsBeforeThePitchReturns) {
    TestHandler handler(2);
    handler.setUnison(true);
    handler.setPortamentoOn(true);
    handler.setLegato(true);
    run(handler, "on:60:100 | on:67:90 off:67");
    EXPECT_EQ(handler.noteRecord(0).pitchKey, 67);
    // A lone "|" renders two blocks, one for the bar and one for the end of the script, which is
    // enough for the held-back release to apply.
    run(handler, "|");
    EXPECT_EQ(handler.noteRecord(0).pitchKey, 60);
    EXPECT_EQ(handler.noteRecord(0).velocity, 100);
    EXPECT_EQ(handler.noteRecord(0).gate, 1);
}

// The second note-on has to cancel the release still waiting from the first. If it were applied a
// block later, it would silence a key that is down.
TEST(SameBlockNoteOff, ReplayedInTheSameBlockStaysOn) {
    for (bool unison : {false, true}) {
        TestHandler handler(4);
        handler.setUnison(unison);
        run(handler, "on:70:100 off:70 on:70:90");
        EXPECT_EQ(handler.noteRecord(0).gate, 1);
        EXPECT_EQ(handler.noteRecord(0).trigger, 1);
        run(handler, "|");
        EXPECT_EQ(handler.noteRecord(0).gate, 1) << "the last message held the key";
        EXPECT_EQ(handler.heldKeys().count(), 1);
        // An ordinary note-off still works afterwards, so cancelling the waiting release has not
        // left the key stuck.
        run(handler, "off:70");
        EXPECT_EQ(handler.noteRecord(0).gate, 0);
    }
}

TEST(SameBlockNoteOff, HeldBackReleaseMeetsThePedalOfItsTime) {
    TestHandler handler(4);
    // Pedal down, note on and off in one block, pedal up in the same block:
    // the note must not hang.
    run(handler, "cc:64:127 | on:70:1 off:70 cc:64:0");
    // The pedal was down when the key went up, so the pedal holds the note; the pedal-up later in
    // the block ends that. The note still gets its one block and falls silent in the next.
    EXPECT_EQ(handler.noteRecord(0).gate, 1);
    run(handler, "|");
    EXPECT_EQ(handler.noteRecord(0).gate, 0);
    EXPECT_TRUE(isReleased(handler, 0));
}

// In the second script the pedal catches the key's release, lets it go again, and is then pressed
// once more. That last press comes too late for the note in both scripts.
TEST(SameBlockNoteOff, PedalPressedAfterTheReleaseDoesNotCatchTheNote) {
    // The pedal goes down after the key went up (within one block): a
    // release at the key's own time would have dropped the gate, so the
    // held-back release must too, while the pedal stays down.
    for (const char* script :
         {"on:70:1 off:70 cc:64:127", "cc:64:127 | on:70:1 off:70 cc:64:0 cc:64:127"}) {
        SCOPED_TRACE(script);
        TestHandler handler(4);
        run(handler, script);
        EXPECT_EQ(handler.noteRecord(0).gate, 1);
        run(handler, "|");
        // Shows that the pedal really is down while the gate is 0, so the release did not simply
        // follow from a raised pedal.
        EXPECT_EQ(handler.sustain(), 127);
        EXPECT_EQ(handler.noteRecord(0).gate, 0);
        EXPECT_TRUE(isReleased(handler, 0));
    }
}

// One voice serves both notes, so 72 takes it while the release of 70 is still waiting. That
// release must be tied to its note and not just to the voice, or it would cut off 72.
TEST(SameBlockNoteOff, StolenBeforeTheHeldBackReleaseLeavesNothingStuck) {
    TestHandler handler(1);
    run(handler, "on:70:1 off:70 on:72:1");
    EXPECT_EQ(soundingVoice(handler, 72), 0);
    run(handler, "|");
    EXPECT_EQ(soundingVoice(handler, 72), 0) << "the late release of 70 does not touch 72";
    EXPECT_EQ(handler.noteRecord(0).gate, 1);
    run(handler, "off:72");
    EXPECT_EQ(handler.noteRecord(0).gate, 0);
    // A count of 0 shows that 70 was let go as well, although its voice had been taken over.
    EXPECT_EQ(handler.heldKeys().count(), 0);
}

// ---------------------------------------------------------------------------
// Event timing

// The plug-in's block loop in miniature: carried frames, 64-frame blocks,
// and the handler's host-buffer calls.
class BlockLoop {
public:
    // With announceBuffer false the handler is not told the buffer length in advance. The loop
    // keeps a reference, so the handler has to outlive it.
    explicit BlockLoop(TestHandler& handler, bool announceBuffer = true)
        : handler(handler), announce(announceBuffer) {}

    // Call before the process() call the events belong to. Offsets count from the start of the
    // coming host buffer, while the next block to render starts carry frames into it, so carry
    // goes along as the position.
    void processEvents(const VstEvents* events) { queueHostEvents(handler, events, carry); }

    void process(int frames) {
        // Has to come before the first block, because offsets past the end of the buffer can be
        // clamped only once its length is known.
        if (announce) handler.beginHostBuffer(frames);
        int left = frames;
        // Frames left over from an earlier block are handed out first. After a fresh process(16),
        // 48 frames are carried; the next three calls of 16 use them up without rendering, and the
        // one after that renders again.
        if (left > 0 && carry > 0) {
            if (static_cast<int>(carry) >= left) {
                carry -= static_cast<uint32_t>(left);
                left = 0;
            } else {
                left -= static_cast<int>(carry);
                carry = 0;
            }
        }
        while (left > 0) {
            // Has to be set before processBlock, which applies the due events and so fills the
            // log.
            handler.block = blocks;
            handler.processBlock(64);
            ++blocks;
            const int k = left < 64 ? left : 64;
            // The host took only k frames of this block and the rest is kept for the next call. No
            // older carry is overwritten, because this loop is entered only once carry has reached
            // 0.
            if (k < 64) carry = static_cast<uint32_t>(64 - k);
            left -= k;
        }
        // Called even when no block was rendered, so that the handler's frame position follows
        // buffers shorter than a block.
        handler.endHostBuffer(frames);
    }

    uint32_t carryFrames() const { return carry; }
    int renderedBlocks() const { return blocks; }

private:
    TestHandler& handler;
    bool announce;
    // Frames rendered but not yet handed to the host, from 0 to 63.
    uint32_t carry = 0;
    // Blocks rendered so far, which is also the number of the next block.
    int blocks = 0;
};

TEST(EventTiming, OffsetBeyondTheFirstBlockWaits) {
    struct Case {
        uint32_t framePosition;
        int32_t offset;
        int expectedBlock;
    };
    // The block is (offset - framePosition) / 64. From position 28, offset 91 is 63 frames ahead
    // and falls in block 0, while 92 is 64 frames ahead and falls in block 1.
    for (Case c : {Case{0, 70, 1}, Case{10, 70, 0}, Case{0, 63, 0}, Case{0, 64, 1}, Case{28, 91, 0},
                   Case{28, 92, 1}}) {
        TestHandler handler;
        HostEventList list;
        list.midi(c.offset, 0xB0, 1, 9);
        queueHostEvents(handler, list.list(), c.framePosition);
        for (int b = 0; b < 3; ++b) {
            handler.block = b;
            handler.processBlock(64);
        }
        ASSERT_EQ(handler.log.size(), 1u);
        EXPECT_EQ(handler.log[0].block, c.expectedBlock)
            << "position " << c.framePosition << " offset " << c.offset;
    }
}

// Every event lands in the block that renders its frame, or in the first
// block rendered after it arrived when its frame was already rendered; none
// is lost or repeated, whatever the host's buffer lengths.
TEST(EventTiming, NoEventIsLostAcrossHostBuffers) {
    // Lengths of 1, 20 and 63 give calls that render nothing, 65 shifts the block boundary by one
    // frame per call, and the mixed pattern includes a buffer of 0 frames.
    const std::vector<std::vector<int>> bufferPatterns = {
        {64}, {1}, {20}, {63}, {65}, {100}, {512}, {7, 200, 1, 64, 33, 0, 129, 20, 20, 20},
    };
    for (bool announce : {true, false}) {
        for (const auto& pattern : bufferPatterns) {
            TestHandler handler;
            BlockLoop loop(handler, announce);
            int eventIndex = 0;
            struct Sent {
                int value;
                int expectedBlock;
            };
            std::vector<Sent> sent;
            uint32_t hostStart = 0;
            // A fixed seed makes the same events on each run. The values are taken from bit 16
            // upwards, because the low bits of such a generator repeat after few steps.
            uint32_t seed = 12345;
            for (int call = 0; call < 120; ++call) {
                const int frames = pattern[static_cast<std::size_t>(call) % pattern.size()];
                // Also the number of the first block that an event from this call can still reach.
                const int renderedBefore = loop.renderedBlocks();
                // One or two event lists per call, each with up to three events.
                const int lists = 1 + call % 2;
                // A buffer of 0 frames gets no events: it has no valid offset, and the modulo by
                // frames below would divide by zero.
                for (int l = 0; l < lists && frames > 0; ++l) {
                    HostEventList list;
                    seed = seed * 1103515245u + 12345u;
                    const int count = static_cast<int>((seed >> 16) % 4);
                    std::vector<int> offsets;
                    for (int e = 0; e < count; ++e) {
                        seed = seed * 1103515245u + 12345u;
                        offsets.push_back(
                            static_cast<int>((seed >> 16) % static_cast<uint32_t>(frames)));
                    }
                    // Hosts pass events in time order, and the final check compares the log with
                    // the sent events position by position.
                    std::sort(offsets.begin(), offsets.end());
                    // A second list of one call never goes back in time.
                    if (l == 1 && !sent.empty())
                        for (int& o : offsets) o = frames - 1;
                    for (int offset : offsets) {
                        // Values wrap at 128 to stay valid data bytes. Repeated values do no harm,
                        // since order and block are compared as well.
                        const int value = eventIndex++ % 128;
                        list.midi(offset, 0xB0, 1, static_cast<uint8_t>(value));
                        const int frameBlock =
                            static_cast<int>((hostStart + static_cast<uint32_t>(offset)) / 64);
                        // Takes the later of the two blocks. With 20-frame buffers the first call
                        // renders block 0 completely; an event at offset 5 of the second call is
                        // frame 25, in block 0 again, so block 1 is expected.
                        sent.push_back(
                            {value, frameBlock > renderedBefore ? frameBlock : renderedBefore});
                    }
                    loop.processEvents(list.list());
                }
                loop.process(frames);
                hostStart += static_cast<uint32_t>(frames);
                // Checked after each call, because an error of a single frame would move later
                // events across a block boundary.
                ASSERT_EQ(handler.framePosition(), loop.carryFrames()) << "call " << call;
            }
            // Render long enough for everything to fall due.
            loop.process(256);
            SCOPED_TRACE("pattern starting " + std::to_string(pattern[0]) +
                         (announce ? "" : " unannounced"));
            // Fatal on purpose: the loop below indexes both lists with the same i.
            ASSERT_EQ(handler.log.size(), sent.size());
            for (std::size_t i = 0; i < sent.size(); ++i) {
                EXPECT_EQ(handler.log[i].value, sent[i].value) << "event " << i;
                EXPECT_EQ(handler.log[i].block, sent[i].expectedBlock) << "event " << i;
            }
            EXPECT_TRUE(handler.eventQueue().empty());
        }
    }
}

TEST(EventTiming, ShortBuffersKeepTheNoteOff) {
    // 16-frame host buffers: the note-off arrives in a call that renders no
    // block and must still release the note.
    TestHandler handler;
    // Buffers are announced here, as is the default, and five calls of 16 frames cover 80 frames,
    // just past the end of block 0.
    BlockLoop loop(handler);
    HostEventList on;
    on.midi(0, 0x90, 70, 100);
    loop.processEvents(on.list());
    loop.process(16);  // renders block 0, carries 48
    EXPECT_EQ(handler.noteRecord(0).gate, 1);
    HostEventList off;
    // Offset 5 of the second buffer is frame 21, inside block 0, which has already been rendered.
    // The event therefore has to wait for block 1.
    off.midi(5, 0x80, 70, 0);
    loop.processEvents(off.list());
    loop.process(16);  // no block
    loop.process(16);  // no block
    loop.process(16);  // no block
    EXPECT_EQ(handler.noteRecord(0).gate, 1);
    // The event is still queued after three calls without a block; dropping it at the end of a
    // host buffer would leave the note sounding.
    EXPECT_EQ(handler.eventQueue().size(), 1);
    loop.process(16);  // renders block 1: the release applies
    EXPECT_EQ(handler.noteRecord(0).gate, 0);
}

TEST(EventTiming, OffsetsOutsideTheBufferAreClamped) {
    // With the length announced, 128 and 100000 are pulled back to frame 127 and play in block 1,
    // and negative offsets become 0. Unannounced, the event is still ahead while blocks 0 and 1
    // render and plays in block 2, the first block of the next buffer. INT32_MIN checks that the
    // arithmetic copes with the lowest possible offset.
    struct Case {
        int32_t offset;
        bool announce;
        int expectedBlock;
    };
    // A buffer of 128 frames from a fresh state renders blocks 0 and 1.
    for (Case c : {Case{-50, true, 0}, Case{127, true, 1}, Case{128, true, 1},
                   Case{100000, true, 1}, Case{100000, false, 2}, Case{INT32_MIN, true, 0}}) {
        TestHandler handler;
        BlockLoop loop(handler, c.announce);
        HostEventList list;
        list.midi(c.offset, 0xB0, 1, 1);
        loop.processEvents(list.list());
        loop.process(128);
        // A second buffer gives an event that missed the first one the chance to show up in the
        // log.
        loop.process(128);
        ASSERT_EQ(handler.log.size(), 1u) << c.offset;
        EXPECT_EQ(handler.log[0].block, c.expectedBlock) << c.offset;
    }
}

// Two lists arrive before one block. The second is added behind the first instead of replacing it,
// so value 3 is logged last.
TEST(EventTiming, SeveralEventListsAddUp) {
    TestHandler handler;
    HostEventList first;
    first.midi(0, 0xB0, 1, 1);
    first.midi(10, 0xB0, 1, 2);
    HostEventList second;
    second.midi(20, 0xB0, 1, 3);
    queueHostEvents(handler, first.list(), 0);
    queueHostEvents(handler, second.list(), 0);
    handler.processBlock(64);
    ASSERT_EQ(handler.log.size(), 3u);
    EXPECT_EQ(handler.log[2].value, 3);
}

TEST(EventTiming, OnlyMidiEventsAreQueued) {
    TestHandler handler;
    HostEventList list;
    list.other(kVstSysExType, 48);
    list.other(kVstParameterType, 24);
    list.midi(0, 0x90, 61, 100, 32);  // JUCE's size field
    list.midi(0, 0x90, 62, 100, 24);  // REAPER's
    queueHostEvents(handler, list.list(), 0);
    // Only the two MIDI records count; the record type decides, not the size field or the data
    // bytes.
    EXPECT_EQ(handler.eventQueue().size(), 2);
    handler.processBlock(64);
    EXPECT_EQ(handler.heldKeys().count(), 2);
    // 60 is the note hidden in the records made by other().
    EXPECT_EQ(soundingVoice(handler, 60), -1);
    queueHostEvents(handler, nullptr, 0);  // tolerated
}

// A full queue refuses new events and counts them instead of allocating or overwriting. Ten more
// than fit are sent, so exactly ten are dropped.
TEST(EventTiming, QueueCapacityNeverGrows) {
    TestHandler handler;
    const int capacity = MidiEventQueue::capacity;
    for (int i = 0; i < capacity + 10; ++i)
        handler.queueMidiEvent(i % 64, 0xB0, 1, static_cast<uint8_t>(i % 128));
    EXPECT_EQ(handler.eventQueue().size(), capacity);
    EXPECT_EQ(handler.eventQueue().droppedCount(), 10u);
    // The oldest events survive; taking some makes room again.
    EXPECT_EQ(handler.eventQueue().at(0).data2, 0);
    handler.processBlock(64);
    EXPECT_TRUE(handler.eventQueue().empty());
    EXPECT_TRUE(handler.queueMidiEvent(0, 0xB0, 1, 1));
}

// ---------------------------------------------------------------------------
// Bad input

TEST(BadInput, DataBytesOf128OrMoreIgnoreTheMessage) {
    struct Case {
        uint8_t status, data1, data2;
        bool queued;
    };
    // Program change (0xC0) and channel pressure (0xD0) have a single data byte, so a second byte
    // of 200 or 255 is ignored and the message accepted. 0x3C is refused because it is no status
    // byte, and 0xF0 and 0xF8 because they are system messages. 127 is the highest valid data
    // byte.
    const Case cases[] = {
        {0x90, 128, 100, false}, {0x90, 60, 200, false}, {0x80, 255, 0, false},
        {0xA0, 60, 128, false},  {0xB0, 130, 1, false},  {0xB0, 7, 255, false},
        {0xE0, 0, 128, false},   {0xD0, 200, 0, false},  {0xC0, 128, 0, false},
        {0xC0, 5, 200, true},    {0xD0, 5, 255, true},   {0x3C, 60, 100, false},
        {0xF8, 0, 0, false},     {0xF0, 1, 2, false},    {0x90, 127, 127, true},
    };
    for (const Case& c : cases) {
        TestHandler handler;
        // The casts to int print the bytes as hex numbers; uint8_t would be printed as a
        // character.
        EXPECT_EQ(handler.queueMidiEvent(0, c.status, c.data1, c.data2), c.queued)
            << std::hex << int(c.status) << " " << int(c.data1) << " " << int(c.data2);
    }
    // Through the host list: no record byte ever exceeds 127.
    TestHandler handler;
    // Sends the same cases through the host decoder into one handler and renders them, to check
    // what ends up in the records and not just the return value.
    HostEventList list;
    for (const Case& c : cases) list.midi(0, c.status, c.data1, c.data2);
    queueHostEvents(handler, list.list(), 0);
    handler.processBlock(64);
    for (int v = 0; v < handler.recordCount(); ++v) {
        const NoteRecord& r = handler.noteRecord(v);
        for (uint8_t byte :
             {r.trigger, r.gate, r.velocity, r.releaseVelocity, r.pitchKey, r.polyPressure, r.note})
            EXPECT_LE(byte, 127);
    }
    for (int c = 0; c < NoteHandler::controllerCount; ++c)
        EXPECT_LE(handler.controllerValue(c), 127);
    EXPECT_LE(handler.channelPressure(), 127);
    // The only message for controller 7 in the table carries 255, so its value must still be 0.
    EXPECT_EQ(handler.controllerValue(7), 0);
}

// Calling controlChange directly skips the check made when queueing, so the base class has to test
// the controller number and the value itself.
TEST(BadInput, DirectControllerCallsOutOfRangeAreIgnored) {
    TestHandler handler;
    handler.controlChange(300, 5);
    handler.controlChange(-1, 5);
    handler.controlChange(7, 300);
    handler.controlChange(7, -3);
    EXPECT_EQ(handler.controllerValue(7), 0);
    // The four bad calls are all logged, because TestHandler writes its log before the base class
    // sees the values.
    EXPECT_TRUE(handler.log.size() == 4u);
}

// ---------------------------------------------------------------------------
// Mode and voice-count switches between two events of one block

TEST(ModeSwitch, InsideABlockKeepsAssignmentSound) {
    // The scripts switch modes while keys are held, steal a voice right after leaving unison,
    // leave unison with the pedal down, shrink to one voice and grow to eight, and switch with a
    // held-back release waiting. Note-offs then arrive for keys pressed under another mode.
    const char* scripts[] = {
        "on:60:1 on:61:1 cc:20:127 on:62:1 off:60 off:61 off:62",
        "cc:20:127 on:60:1 on:61:1 cc:20:0 on:62:1 on:63:1 on:64:1 on:65:1 on:66:1 off:62 off:66",
        "on:60:1 | cc:64:127 off:60 cc:20:127 on:61:1 cc:20:0 off:61 cc:64:0",
        ("on:60:1 on:61:1 on:62:1 on:63:1 on:64:1 cc:21:1 on:65:1 on:66:1 cc:21:8 on:67:1 "
         "cc:20:127 off:67"),
        "on:60:1 off:60 cc:20:127 on:60:1 | off:60 cc:20:0 on:60:1 off:60",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        TestHandler handler(4);
        run(handler, script);
        expectConsistent(handler);
        // Releasing every key and the pedal leaves no voice sounding.
        std::string release = "cc:64:0";
        // 60 to 67 covers the notes used in the scripts. Note-offs for keys that are not held do
        // nothing.
        for (int n = 60; n < 68; ++n) release += " off:" + std::to_string(n);
        // The two bars add two blocks, so that releases held back from an earlier block have been
        // applied before the check.
        run(handler, release + " | |");
        // The count is read again here, because controller 21 may have changed it during the
        // script.
        for (int v = 0; v < handler.recordCount(); ++v)
            EXPECT_EQ(handler.noteRecord(v).gate, 0) << "voice " << v;
        expectConsistent(handler);
    }
}

// Note 62 comes after the switch and so sounds on all four voices. On the way back the voices are
// reset to idle notes 62 to 65; 70 is none of them and takes voice 0, while voice 1 stays silent.
TEST(ModeSwitch, LaterEventsOfTheBlockUseTheNewMode) {
    TestHandler handler(4);
    run(handler, "on:60:1 cc:20:127 on:62:90");
    EXPECT_TRUE(handler.unison());
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(handler.noteRecord(v).gate, 1) << "voice " << v;
        EXPECT_EQ(handler.noteRecord(v).pitchKey, 62);
    }
    run(handler, "off:60 cc:20:0 on:70:80");
    EXPECT_FALSE(handler.unison());
    EXPECT_EQ(soundingVoice(handler, 70), 0);
    EXPECT_EQ(handler.noteRecord(0).trigger, 1);
    EXPECT_EQ(handler.noteRecord(1).gate, 0);
    run(handler, "off:62");  // held before the switch: nothing to release
    EXPECT_EQ(soundingVoice(handler, 70), 0);
    expectConsistent(handler);
}

TEST(ModeSwitch, LongRandomStreamNeverBreaksTheLists) {
    TestHandler handler(6);
    uint32_t seed = 99;
    // The seed is captured by reference, so each call moves the sequence on. It starts from a
    // fixed value, so a failing block number can be reproduced.
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int block = 0; block < 3000; ++block) {
        const int count = static_cast<int>(next(6));
        for (int e = 0; e < count; ++e) {
            // Out of 100: 40 note-ons, 40 note-offs, 5 pedal moves, 3 of controller 123, 4
            // pressures, 4 unison switches and 4 voice-count changes.
            const uint32_t kind = next(100);
            // Twelve different notes against at most eight voices make stealing and replaying
            // frequent. Note-on velocities start at 1, because 0 would be a release.
            const uint8_t note = static_cast<uint8_t>(56 + next(12));
            if (kind < 40)
                handler.queueMidiEvent(0, 0x90, note, static_cast<uint8_t>(1 + next(127)));
            else if (kind < 80)
                handler.queueMidiEvent(0, 0x80, note, 0);
            else if (kind < 85)
                handler.queueMidiEvent(0, 0xB0, 64, next(2) ? 127 : 0);
            else if (kind < 88)
                handler.queueMidiEvent(0, 0xB0, 123, 0);
            else if (kind < 92)
                handler.queueMidiEvent(0, 0xA0, note, 9);
            else if (kind < 96)
                handler.queueMidiEvent(0, 0xB0, 20, next(2) ? 127 : 0);
            else
                handler.queueMidiEvent(0, 0xB0, 21, static_cast<uint8_t>(1 + next(8)));
        }
        // The periods 7 and 11 share no factor, so the four combinations of portamento and legato
        // all occur within 77 blocks. Unlike unison, these modes change only between blocks here.
        handler.setPortamentoOn(block % 7 < 3);
        handler.setLegato(block % 11 < 5);
        handler.processBlock(64);
        expectConsistent(handler);
        // The checks in expectConsistent do not stop the test, so this ends it at the first bad
        // block and names it, instead of repeating the failure for the rest of the 3000.
        if (testing::Test::HasFailure()) FAIL() << "block " << block;
    }
    // Lifts the pedal and the twelve notes of the stream. The stream may end in either mode and
    // with any voice count from 1 to 8, and the handler must fall silent from any of these states.
    std::string release = "cc:64:0";
    for (int n = 56; n < 68; ++n) release += " off:" + std::to_string(n);
    run(handler, release + " | |");
    for (int v = 0; v < handler.recordCount(); ++v)
        EXPECT_EQ(handler.noteRecord(v).gate, 0) << "voice " << v;
    // A key still marked as held would keep counting as held for later notes, even with its voice
    // silent.
    EXPECT_EQ(handler.heldKeys().count(), 0);
}

}  // namespace
