#pragma once

#include "engine/modulation/NoteHandler.h"

// The layer between the note handler and the plug-in's controller-map
// handler. It adds nothing of its own.
class MidiInputHandler : public NoteHandler {
public:
    using NoteHandler::NoteHandler;
};
