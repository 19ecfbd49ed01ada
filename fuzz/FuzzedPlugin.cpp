/*
 * Drives a real plug-in through its own load commands, with arbitrary bytes in place of a chosen
 * file. load() puts the bytes into the in-memory file, passes a negative program number to
 * setProgram and runs one editor idle, in which the dialog's ready answer is taken up. The outcome
 * comes back through the status lines the editor keeps. It sets changed, which decides whether the
 * next load first puts back the bank and controller map copied at construction.
 */
#include "fuzz/FuzzedPlugin.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/files/FileDialog.h"
#include "platform/vst2/VstOpcodes.h"
#include "plugin/EditorConnection.h"

namespace {

VstIntPtr answerNothing(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The editor's load commands: program, bank, controller map.
VstInt32 loadCommand(PresetFileKind kind) {
    switch (kind) {
        case PresetFileKind::program:
            return -3;
        case PresetFileKind::bank:
            return -4;
        case PresetFileKind::controllerMap:
            return -5;
    }
    return -3;
}

// Must directly follow the failed call, since perror reads errno.
[[noreturn]] void stop(const char* what) {
    std::perror(what);
    std::abort();
}

}  // namespace

// Opens the plug-in's restore path to the fuzzer.
class FuzzedPlugin::Plugin : public EditionPlugin {
public:
    Plugin() : EditionPlugin(&answerNothing) {}
    using EditionPlugin::applyLoadedPreset;
    // Follows curProgram at each call and points at live records, so the constructor and capture()
    // copy from it.
    const ProgramRecord* bankInForce() const {
        return programStore.bank(ProgramStore::bankOf(curProgram));
    }
};

class FuzzedPlugin::StatusEditor : public EditorConnection {
public:
    void setParameter(int32_t, float) override {}
    void setProgramRecord(const ProgramRecord&) override {}
    void setProgramName(const char*) override {}
    void setControllerMap(const float*) override {}
    void setProgramAndControllerMap(const ProgramRecord&, const float*) override {}
    void setTitles(const char*, const char*) override {}
    void setStatusText(const char* firstLine, const char* secondLine) override {
        first = firstLine != nullptr ? firstLine : "";
        second = secondLine != nullptr ? secondLine : "";
    }

    std::string first;
    std::string second;
};

// An anonymous in-memory file, opened by path like any file the user picks.
// A dialog session whose answer is already there.
class Answered : public FileDialogSession {
public:
    explicit Answered(FileDialogResult answer) : answer(std::move(answer)) {}
    bool poll(FileDialogResult& result) override {
        result = answer;
        return true;
    }

private:
    FileDialogResult answer;
};

class FuzzedPlugin::MemoryFileDialog : public FileDialog {
public:
    MemoryFileDialog() : descriptor(memfd_create("preset", 0)) {
        if (descriptor < 0) {
            stop("memfd_create");
        }
        // Opening this path gives the reader its own file offset, starting at 0. The path stays
        // the same for the dialog's whole life; only the contents change.
        path = "/proc/self/fd/" + std::to_string(descriptor);
    }
    ~MemoryFileDialog() override { ::close(descriptor); }

    void hold(const uint8_t* data, std::size_t size) {
        // Without this, a 40-byte input after a 100-byte one would keep 60 old bytes at its end.
        if (::ftruncate(descriptor, 0) != 0) {
            stop("ftruncate");
        }
        std::size_t written = 0;
        // pwrite may take fewer bytes than asked: if 60 of 100 go in, the next pass writes 40 at
        // offset 60. An empty input skips the loop and leaves an empty file.
        while (written < size) {
            const ssize_t n =
                ::pwrite(descriptor, data + written, size - written, static_cast<off_t>(written));
            if (n <= 0) {
                stop("pwrite");
            }
            written += static_cast<std::size_t>(n);
        }
    }

    // Answers at once: the plug-in takes the answer up in its next editor idle.
    std::unique_ptr<FileDialogSession> openToLoad(const FileDialogRequest&) override {
        return std::make_unique<Answered>(
            FileDialogResult{FileDialogResult::Outcome::chosen, path});
    }
    std::unique_ptr<FileDialogSession> openToSave(const FileDialogRequest&) override {
        return std::make_unique<Answered>(FileDialogResult{});
    }

private:
    int descriptor;
    std::string path;
};

FuzzedPlugin::FuzzedPlugin(int32_t startProgram)
    : plugin(std::make_unique<Plugin>()),
      editor(std::make_unique<StatusEditor>()),
      dialog(std::make_unique<MemoryFileDialog>()),
      start(std::make_unique<State>()),
      startPreset(std::make_unique<LoadedPreset>()) {
    // Comes before the copies below, because bankInForce() depends on the current program.
    plugin->setProgram(startProgram);
    plugin->setEditorInterface(editor.get());
    plugin->setFileDialog(dialog.get());
    std::memcpy(startPreset->bank, plugin->bankInForce(), sizeof startPreset->bank);
    std::memcpy(startPreset->controllerMap, plugin->getControllerMap(),
                sizeof startPreset->controllerMap);
    capture(*start);
}

// Members are destroyed in reverse order, so the dialog and editor go before the plug-in;
// detaching them first keeps it from holding dangling pointers.
FuzzedPlugin::~FuzzedPlugin() {
    plugin->setEditorInterface(nullptr);
    plugin->setFileDialog(nullptr);
}

// Applies the copies directly, without dialog or file. kind selects the part of startPreset to
// apply; its program member is never filled here.
void FuzzedPlugin::restoreStart() {
    // The bank brings back the program in force, selected again from it.
    startPreset->kind = PresetFileKind::bank;
    plugin->applyLoadedPreset(*startPreset);
    startPreset->kind = PresetFileKind::controllerMap;
    plugin->applyLoadedPreset(*startPreset);
}

void FuzzedPlugin::load(PresetFileKind kind, const uint8_t* data, std::size_t size) {
    // A failed load leaves changed false, so the next one skips the restore and relies on the
    // failure having altered nothing.
    if (changed) {
        restoreStart();
    }
    dialog->hold(data, size);
    // Null lines are stored as empty strings, so a reason left by an earlier failure cannot be
    // taken for this command's result.
    editor->setStatusText(nullptr, nullptr);
    plugin->setProgram(loadCommand(kind));
    plugin->dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    // Every successful load changes what the plug-in holds.
    changed = editor->second.empty();
}

const std::string& FuzzedPlugin::lastStatusFirstLine() const { return editor->first; }
const std::string& FuzzedPlugin::lastStatusSecondLine() const { return editor->second; }

float FuzzedPlugin::getParameter(int32_t index) { return plugin->getParameter(index); }
const ProgramRecord& FuzzedPlugin::currentProgram() const { return plugin->getCurrentProgram(); }
const float* FuzzedPlugin::controllerMap() const { return plugin->getControllerMap(); }
const ProgramRecord* FuzzedPlugin::bankInForce() const { return plugin->bankInForce(); }
const ParameterDisplaySet& FuzzedPlugin::displaySet() const { return plugin->getDisplaySet(); }

void FuzzedPlugin::capture(State& state) {
    for (int32_t i = 0; i < kParameterCount; ++i) {
        const float value = plugin->getParameter(i);
        // Keeps the exact bits, so a bytewise comparison tells -0.0 from 0.0 and finds a NaN equal
        // to its own copy.
        std::memcpy(&state.parameterBits[i], &value, sizeof value);
    }
    state.currentProgram = plugin->getCurrentProgram();
    std::memcpy(state.bank, plugin->bankInForce(), sizeof state.bank);
    state.program = plugin->getProgram();
}
