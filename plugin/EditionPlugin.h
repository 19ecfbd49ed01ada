#pragma once

#include "plugin/SynthPlugin.h"

class SynthEditor;

// The plug-in the library entry creates: the synthesizer plus its editor,
// which it keeps informed of parameter changes, program selection and status
// texts. setProgram with a negative number runs one of the editor's commands
// (copy, paste and the file commands); the dispatcher never passes a host's
// number outside 0..511 on, so only the editor can send them.
class EditionPlugin : public SynthPlugin {
public:
    explicit EditionPlugin(audioMasterCallback audioMaster);
    ~EditionPlugin() override;

    void setParameter(VstInt32 index, float value) override;
    void setProgram(VstInt32 program) override;

protected:
    // The editor's commands: -1 copy, -2 paste, -3..-5 load a program, a bank
    // or a controller map, -6..-8 save them; other numbers do nothing.
    void runEditorCommand(VstInt32 command);
    // The file commands -3..-8, run only while an editor is attached.
    void runFileCommand(VstInt32 command);

public:
    // Replaces the editor the plug-in informs (null: none). Tests plug in a
    // recording stand-in here. The plug-in does not own it.
    void setEditorInterface(SynthEditor* newEditor);
    SynthEditor* getEditorInterface() const { return editorInterface; }

protected:
    SynthEditor* editorInterface = nullptr;
    // COPY keeps the program in force here; PASTE makes it current again.
    ProgramRecord clipboard = {};
    bool clipboardFull = false;
};
