// The editor's file commands -3..-8: load and save a program, a bank or a
// controller map, through a file dialog.
//
// Threads: a command runs on the editor's user-interface thread while the
// audio thread renders. The dialog waits for a person and the readers and
// writers for a disk, so none of that runs under the state lock: the lock is
// taken only to apply a checked file, to copy what a save writes, and to
// reach the editor.

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/files/FileDialog.h"
#include "platform/files/ZenityFileDialog.h"
#include "plugin/EditionPlugin.h"
#include "plugin/PresetFileDialogs.h"
#include "plugin/PresetFileLoader.h"
#include "plugin/PresetFileMessages.h"
#include "plugin/PresetFileWriters.h"
#include "plugin/SynthEditor.h"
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
            saveProgramFile();
            break;
        case kSaveBankCommand:
            saveBankFile();
            break;
        case kSaveControllerMapCommand:
            saveControllerMapFile();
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

bool EditionPlugin::askForFile(PresetFileKind kind, bool save, std::string& path) {
    FileDialog& dialog = activeFileDialog();
    const FileDialogResult result = save ? dialog.chooseFileToSave(presetSaveRequest(kind))
                                         : dialog.chooseFileToOpen(presetOpenRequest(kind));
    switch (result.outcome) {
        case FileDialogResult::Outcome::chosen:
            path = result.path;
            return true;
        case FileDialogResult::Outcome::cancelled:
            return false;
        case FileDialogResult::Outcome::unavailable:
            showFileStatus(kNoFileDialogText, kInstallDialogText);
            return false;
        case FileDialogResult::Outcome::failed:
            showFileStatus(kFileErrorText, kDialogFailedText);
            return false;
    }
    return false;
}

void EditionPlugin::chooseFileToLoad(PresetFileKind kind) {
    std::string path;
    if (!askForFile(kind, false, path)) {
        return;
    }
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

void EditionPlugin::saveProgramFile() {
    std::string path;
    if (!askForFile(PresetFileKind::program, true, path)) {
        return;
    }
    ProgramRecord program;
    {
        std::lock_guard<std::recursive_mutex> lock(stateLock);
        program = currentProgram;
    }
    finishSave(PresetFileKind::program, writeProgramFile(path.c_str(), program));
}

void EditionPlugin::saveBankFile() {
    std::string path;
    if (!askForFile(PresetFileKind::bank, true, path)) {
        return;
    }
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

void EditionPlugin::saveControllerMapFile() {
    std::string path;
    if (!askForFile(PresetFileKind::controllerMap, true, path)) {
        return;
    }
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
