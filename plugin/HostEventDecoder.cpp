#include "plugin/HostEventDecoder.h"

#include "engine/modulation/NoteHandler.h"
#include "platform/vst2/VstEvents.h"

void queueHostEvents(NoteHandler& handler, const VstEvents* events, uint32_t startFrame) {
    handler.setFramePosition(startFrame);
    if (!events) return;
    VstEvent* const* list = events->events;  // really numEvents entries long
    for (int32_t i = 0; i < events->numEvents; ++i) {
        const VstEvent* event = list[i];
        if (!event || event->type != kVstMidiType) continue;
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
        handler.queueMidiEvent(midi->deltaFrames, midi->midiData[0], midi->midiData[1],
                               midi->midiData[2]);
    }
}
