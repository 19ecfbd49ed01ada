// The editor's file commands -3..-8: load and save a program, a bank or a
// controller map, through a file dialog.
//
// Threads: a command runs on the editor's user-interface thread while the
// audio thread renders. It opens its dialog and returns at once, so the host
// keeps drawing and playing while the user chooses; the host's editor idle
// takes up the answer and finishes the command (reading or writing the file
// and showing the result). The readers and writers wait for a disk, so they
// run without the state lock: the lock is taken only to apply a checked
// file, to copy what a save writes, and to reach the editor.

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/files/FileDialog.h"
#include "platform/files/ZenityFileDialog.h"
#include "platform/vst2/AEffEditor.h"
#include "plugin/EditionPlugin.h"
#include "plugin/EditorConnection.h"
#include "plugin/PresetFileDialogs.h"
#include "plugin/PresetFileLoader.h"
#include "plugin/PresetFileMessages.h"
#include "plugin/PresetFileWriters.h"
#include "plugin/Ver1ProgramConverter.h"

namespace {

constexpr VstInt32 kLoadProgramCommand = -3;
constexpr VstInt32 kLoadBankCommand = -4;
constexpr VstInt32 kLoadControllerMapCommand = -5;
constexpr VstInt32 kSaveProgramCommand = -6;
constexpr VstInt32 kSaveBankCommand = -7;
constexpr VstInt32 kSaveControllerMapCommand = -8;

// The dialog every plug-in uses unless a test plugs in another. It keeps no
// state between calls.
FileDialog& systemFileDialog() {
    static ZenityFileDialog dialog;
    return dialog;
}

}  // namespace

void EditionPlugin::setFileDialog(FileDialog* dialog) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    fileDialog = dialog;
}

void EditionPlugin::runFileCommand(VstInt32 command) {
    switch (command) {
        case kLoadProgramCommand:
            chooseFileToLoad(PresetFileKind::program);
            break;
        case kLoadBankCommand:
            chooseFileToLoad(PresetFileKind::bank);
            break;
        case kLoadControllerMapCommand:
            chooseFileToLoad(PresetFileKind::controllerMap);
            break;
        case kSaveProgramCommand:
            openFileDialog(command, PresetFileKind::program, true);
            break;
        case kSaveBankCommand:
            openFileDialog(command, PresetFileKind::bank, true);
            break;
        case kSaveControllerMapCommand:
            openFileDialog(command, PresetFileKind::controllerMap, true);
            break;
        default:
            break;
    }
}

void EditionPlugin::chooseFileToLoad(PresetFileKind kind) {
    const VstInt32 command = kind == PresetFileKind::program ? kLoadProgramCommand
                             : kind == PresetFileKind::bank  ? kLoadBankCommand
                                                             : kLoadControllerMapCommand;
    openFileDialog(command, kind, false);
}

std::uintptr_t EditionPlugin::dialogOwnerWindow() const {
    const AEffEditor* window = getEditor();
    return window != nullptr ? reinterpret_cast<std::uintptr_t>(window->getSystemWindow()) : 0;
}

void EditionPlugin::openFileDialog(VstInt32 command, PresetFileKind kind, bool save) {
    if (openDialog) {
        // One dialog at a time: the user answers the open one first.
        showFileStatus(kDialogOpenText, kAnswerDialogText);
        return;
    }
    FileDialog& dialog = activeFileDialog();
    const std::uintptr_t owner = dialogOwnerWindow();
    openDialog = save ? dialog.openToSave(presetSaveRequest(kind, owner))
                      : dialog.openToLoad(presetOpenRequest(kind, owner));
    openDialogCommand = command;
    // A dialog that cannot be shown answers at once; a shown one answers in
    // a later idle.
    takeUpFileDialogAnswer();
}

void EditionPlugin::takeUpFileDialogAnswer() {
    if (!openDialog) {
        return;
    }
    FileDialogResult answer;
    if (!openDialog->poll(answer)) {
        return;
    }
    openDialog.reset();
    finishFileCommand(openDialogCommand, answer);
}

void EditionPlugin::closeFileDialog() {
    // Ends the dialog's process; its answer is never applied.
    openDialog.reset();
}

void EditionPlugin::finishFileCommand(VstInt32 command, const FileDialogResult& answer) {
    switch (answer.outcome) {
        case FileDialogResult::Outcome::chosen:
            break;
        case FileDialogResult::Outcome::cancelled:
            return;
        case FileDialogResult::Outcome::unavailable:
            showFileStatus(kNoFileDialogText, kInstallDialogText);
            return;
        case FileDialogResult::Outcome::failed:
            showFileStatus(kFileErrorText, kDialogFailedText);
            return;
    }
    switch (command) {
        case kLoadProgramCommand:
            loadPresetFile(PresetFileKind::program, answer.path);
            break;
        case kLoadBankCommand:
            loadPresetFile(PresetFileKind::bank, answer.path);
            break;
        case kLoadControllerMapCommand:
            loadPresetFile(PresetFileKind::controllerMap, answer.path);
            break;
        case kSaveProgramCommand:
            saveProgramFile(answer.path);
            break;
        case kSaveBankCommand:
            saveBankFile(answer.path);
            break;
        case kSaveControllerMapCommand:
            saveControllerMapFile(answer.path);
            break;
        default:
            break;
    }
}

FileDialog& EditionPlugin::activeFileDialog() {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    return fileDialog != nullptr ? *fileDialog : systemFileDialog();
}

void EditionPlugin::showFileStatus(const char* firstLine, const char* secondLine) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    if (editorInterface != nullptr) {
        editorInterface->setStatusText(firstLine, secondLine);
    }
}

void EditionPlugin::showFileStatus(PresetFileKind kind, bool saved) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    char text[kPresetMessageSize];
    if (saved) {
        formatSavedText(text, kind, curProgram);
    } else {
        formatLoadedText(text, kind, curProgram);
    }
    showFileStatus(text, nullptr);
}

void EditionPlugin::loadPresetFile(PresetFileKind kind, const std::string& path) {
    // The display set's scales never change after construction, so the
    // converter may read them without the lock.
    const Ver1ProgramConverter converter(displaySet);
    const auto preset = std::make_unique<LoadedPreset>();
    const PresetReadStatus status = PresetFileLoader(converter).load(kind, path.c_str(), *preset);
    if (status != PresetReadStatus::loaded) {
        showFileStatus(kFileErrorText, readFailureText(status));
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    applyLoadedPreset(*preset);
    showFileStatus(kind, false);
}
void EditionPlugin::applyLoadedPreset(const LoadedPreset& preset) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    switch (preset.kind) {
        case PresetFileKind::program:
            // Replaces the program in force; the program number stays and the
            // engine plays on without a reset.
            currentProgram = preset.program;
            applyProgramValues(currentProgram);
            if (editorInterface != nullptr) {
                editorInterface->setProgramRecord(currentProgram);
            }
            break;
        case PresetFileKind::bank:
            // The bank of the current program takes the file's 128 programs,
            // and the current program is selected again from it.
            programStore.replaceBank(ProgramStore::bankOf(curProgram), preset.bank);
            setProgram(curProgram);
            break;
        case PresetFileKind::controllerMap:
            std::memcpy(controllerMap, preset.controllerMap, sizeof controllerMap);
            applyControllerMap(controllerMap);
            if (editorInterface != nullptr) {
                editorInterface->setControllerMap(controllerMap);
            }
            break;
    }
}

void EditionPlugin::saveProgramFile(const std::string& path) {
    ProgramRecord program;
    {
        std::lock_guard<std::recursive_mutex> lock(stateLock);
        program = currentProgram;
    }
    finishSave(PresetFileKind::program, writeProgramFile(path.c_str(), program));
}

void EditionPlugin::saveBankFile(const std::string& path) {
    // The bank of the current program, with the program in force (and its
    // edits) in its own slot.
    const auto bank = std::make_unique<ProgramRecord[]>(ProgramStore::kBankSize);
    {
        std::lock_guard<std::recursive_mutex> lock(stateLock);
        std::memcpy(bank.get(), programStore.bank(ProgramStore::bankOf(curProgram)),
                    ProgramStore::kBankSize * sizeof(ProgramRecord));
        bank[curProgram % ProgramStore::kBankSize] = currentProgram;
    }
    finishSave(PresetFileKind::bank, writeBankFile(path.c_str(), bank.get()));
}

void EditionPlugin::saveControllerMapFile(const std::string& path) {
    float values[kControllerMapSize];
    {
        std::lock_guard<std::recursive_mutex> lock(stateLock);
        std::memcpy(values, controllerMap, sizeof values);
    }
    finishSave(PresetFileKind::controllerMap, writeControllerMapFile(path.c_str(), values));
}

void EditionPlugin::finishSave(PresetFileKind kind, bool written) {
    if (written) {
        showFileStatus(kind, true);
    } else {
        showFileStatus(kFileErrorText, kCannotSaveText);
    }
}
