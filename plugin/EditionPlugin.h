#pragma once

#include <memory>
#include <string>

#include "platform/files/FileDialog.h"
#include "plugin/PresetFileFormat.h"
#include "plugin/SynthPlugin.h"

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

    // Also takes up the answer of an open file dialog in the host's editor
    // idle, and closes that dialog when the window closes.
    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                         float opt) override;

    void setParameter(VstInt32 index, float value) override;
    void setProgram(VstInt32 program) override;
    // Also hands the name kept to the editor.
    void setProgramName(const char* name) override;

protected:
    // The editor's commands: -1 copy, -2 paste, -3..-5 load a program, a bank
    // or a controller map, -6..-8 save them; other numbers do nothing.
    void runEditorCommand(VstInt32 command);
    // The file commands -3..-8, run only while an editor is attached: each
    // opens its dialog and returns; the command finishes when the dialog's
    // answer is taken up. One dialog is open at a time.
    void runFileCommand(VstInt32 command);

public:
    // Replaces the editor the plug-in informs (null: none). Tests plug in a
    // recording stand-in here. The plug-in does not own it.
    void setEditorInterface(EditorConnection* newEditor);
    EditorConnection* getEditorInterface() const { return editorInterface; }
    // The dialog the file commands ask (null: the system's zenity dialog).
    // Tests plug in a stand-in here. The plug-in does not own it.
    void setFileDialog(FileDialog* dialog);

    // Whether a file dialog is open (waiting for the user).
    bool isFileDialogOpen() const { return openDialog != nullptr; }

protected:
    // The file commands (EditionPluginFileCommands.cpp), on the user-interface
    // thread. A dialog is a session that the host's editor idle polls; the
    // dialog, the readers and the writers run without the state lock, which
    // is taken only to apply a checked file, to copy what a save writes and
    // to reach the editor.
    void openFileDialog(VstInt32 command, PresetFileKind kind, bool save);
    // Takes up the answer of the open dialog if it has come, and finishes
    // its command.
    void takeUpFileDialogAnswer();
    // Ends the open dialog without taking up its answer.
    void closeFileDialog();
    void finishFileCommand(VstInt32 command, const FileDialogResult& answer);
    void chooseFileToLoad(PresetFileKind kind);
    void loadPresetFile(PresetFileKind kind, const std::string& path);
    void applyLoadedPreset(const LoadedPreset& preset);
    void saveProgramFile(const std::string& path);
    void saveBankFile(const std::string& path);
    void saveControllerMapFile(const std::string& path);
    void finishSave(PresetFileKind kind, bool written);
    FileDialog& activeFileDialog();
    // The editor window's parent (the host's window), 0 while closed.
    std::uintptr_t dialogOwnerWindow() const;
    void showFileStatus(const char* firstLine, const char* secondLine);
    void showFileStatus(PresetFileKind kind, bool saved);

    EditorConnection* editorInterface = nullptr;
    // COPY keeps the program in force here; PASTE makes it current again.
    ProgramRecord clipboard = {};
    bool clipboardFull = false;
    FileDialog* fileDialog = nullptr;
    // The dialog waiting for the user, and the command it belongs to; only
    // the user-interface thread touches them.
    std::unique_ptr<FileDialogSession> openDialog;
    VstInt32 openDialogCommand = 0;
};
