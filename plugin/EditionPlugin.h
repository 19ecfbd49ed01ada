#pragma once

#include <string>

#include "plugin/PresetFileFormat.h"
#include "plugin/SynthPlugin.h"

class FileDialog;
class EditorConnection;
struct LoadedPreset;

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
    void setEditorInterface(EditorConnection* newEditor);
    EditorConnection* getEditorInterface() const { return editorInterface; }
    // The dialog the file commands ask (null: the system's zenity dialog).
    // Tests plug in a stand-in here. The plug-in does not own it.
    void setFileDialog(FileDialog* dialog);

protected:
    // The file commands (EditionPluginFileCommands.cpp). They run without the
    // state lock and take it only to apply a checked file, to copy what a
    // save writes and to reach the editor.
    void chooseFileToLoad(PresetFileKind kind);
    void applyLoadedPreset(const LoadedPreset& preset);
    void saveProgramFile();
    void saveBankFile();
    void saveControllerMapFile();
    bool askForFile(PresetFileKind kind, bool save, std::string& path);
    void finishSave(PresetFileKind kind, bool written);
    FileDialog& activeFileDialog();
    void showFileStatus(const char* firstLine, const char* secondLine);
    void showFileStatus(PresetFileKind kind, bool saved);

    EditorConnection* editorInterface = nullptr;
    // COPY keeps the program in force here; PASTE makes it current again.
    ProgramRecord clipboard = {};
    bool clipboardFull = false;
    FileDialog* fileDialog = nullptr;
};
