#pragma once

// The plug-in's editor: the object the host asks for the window size, tells
// to open and close the window inside a window of its own, and lets idle.
// It lives as long as the plug-in; the window contents (an EditorFrame with
// its pages, groups and views) exist only while the window is open.
//
// It keeps copies of everything the window shows: the 176 parameter values
// (the current program's 144 and the controller map's 32 in one store), the
// program name (which follows every program change and every rename, from
// the host or from the name field) and the two title lines. The plug-in's
// reports may come on the audio thread; they update the copies at once and
// mark the change, and never touch a view or the X connection. The idle call
// on the user-interface thread hands the marked changes to the frame first,
// then draws. A change while the window is closed only lands in the copies;
// the window shows them when it opens.

#include <atomic>

#include "editor/EditorMailbox.h"
#include "editor/SkinBitmaps.h"
#include "platform/guikit/AEffGUIEditor.h"
#include "plugin/EditorConnection.h"

class AudioEffectX;
class CBitmap;
class EditorFrame;

class SynthEditor : public AEffGUIEditor, public EditorConnection {
public:
    static constexpr int textSize = 64;
    static constexpr int nameSize = 32;

    explicit SynthEditor(AudioEffectX* plugin);
    ~SynthEditor() override;

    // User-interface thread: the host's window calls.
    bool open(void* systemWindow) override;
    void close() override;
    void idle() override;

    // Any thread: the plug-in's reports.
    void setParameter(int32_t index, float value) override;
    void setProgramRecord(const ProgramRecord& program) override;
    void setProgramName(const char* name) override;
    void setControllerMap(const float* values) override;
    void setProgramAndControllerMap(const ProgramRecord& program, const float* values) override;
    // At construction, before the window first opens.
    void setTitles(const char* productTitle, const char* versionText) override;
    // Shown while the window is open; lost while it is closed.
    void setStatusText(const char* firstLine, const char* secondLine) override;

    // The copy of a parameter's value.
    float getParameterCopy(int32_t index) const { return values.get(index); }
    // The open window's frame, or null (user-interface thread).
    EditorFrame* getEditorFrame() const { return editorFrame; }

private:
    void storeProgram(const ProgramRecord& program);
    void postProgramName(const char* name);
    void storeControllerMap(const float* values);
    // Hands everything marked since the last idle to the frame.
    void applyChanges();
    void loadEverything();

    ParameterStore values;
    TextMailbox<1, nameSize> programName;
    TextMailbox<2, textSize> statusText;
    std::atomic<bool> programChanged{false};
    std::atomic<bool> mapChanged{false};
    std::atomic<bool> windowOpen{false};

    // User-interface thread only.
    CBitmap* bitmaps[skinBitmapCount] = {};
    EditorFrame* editorFrame = nullptr;
    char shownName[nameSize] = {};
    char title[nameSize] = {};
    char versionText[nameSize] = {};
};
