#pragma once

#include "engine/modulation/MidiSource.h"

struct NoteRecord;

// A source that exists once per voice and reads that voice's note record.
// Its holder gives it the voice index.
class VoiceSource : public MidiSource {
public:
    explicit VoiceSource(SynthContext* context);

    void setVoiceIndex(int voice) { voiceIndex = voice; }
    int voice() const { return voiceIndex; }

    // The note record of this voice (an idle record for an index beyond the
    // handler's voices).
    const NoteRecord& record() const;

private:
    int voiceIndex = 0;
};
