#pragma once

#include <cstdint>

struct ProgramRecord;

// What the plug-in tells its editor. The plug-in calls these from the host's
// user-interface thread and from the audio thread (automation, controller
// maps, learn, MIDI program changes); an implementation must neither draw
// nor wait in them. The library entry plugs in the editor window object;
// tests plug in a recording stand-in, so the plug-in core builds and runs
// without the GUI kit.
class EditorConnection {
public:
    virtual ~EditorConnection() = default;

    // A parameter's value changed (0..175, value 0..1).
    virtual void setParameter(int32_t index, float value) = 0;
    // The program in force was replaced (selection, loading, paste).
    virtual void setProgramRecord(const ProgramRecord& program) = 0;
    // The program in force was renamed (the host's or the editor's
    // setProgramName): the name the plug-in kept, at most 24 characters.
    virtual void setProgramName(const char* name) = 0;
    // The 32 values of parameters 144..175.
    virtual void setControllerMap(const float* values) = 0;
    virtual void setProgramAndControllerMap(const ProgramRecord& program, const float* values) = 0;
    virtual void setTitles(const char* productTitle, const char* versionText) = 0;
    // The two status lines; null clears a line.
    virtual void setStatusText(const char* firstLine, const char* secondLine) = 0;
};
