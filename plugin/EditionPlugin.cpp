#include "plugin/EditionPlugin.h"

#include <iterator>

#include "engine/synth/SynthEngine.h"
#include "platform/vst2/AEffEditor.h"
#include "platform/vst2/VstOpcodes.h"
#include "plugin/EditorConnection.h"
#include "plugin/NumberText.h"
#include "plugin/ProgramBanks.h"

namespace {

constexpr const char* kProductTitle = "Quorvel2 Software Synthesizer";
constexpr const char* kVersionText = "Version 2.0";

constexpr VstInt32 kCopyCommand = -1;
constexpr VstInt32 kPasteCommand = -2;
constexpr VstInt32 kFirstFileCommand = -8;  // -3..-8: load and save files
constexpr VstInt32 kLastFileCommand = -3;

constexpr const char* kBankPrefixes[] = {"Program A-", "Program B-", "Program C-", "Program D-"};
static_assert(std::size(kBankPrefixes) == ProgramBanks::kBankCount);
constexpr VstInt32 kBankSize = ProgramBanks::kBankSize;
constexpr int kStatusTextSize = 32;

}  // namespace

EditionPlugin::EditionPlugin(audioMasterCallback audioMaster) : SynthPlugin(audioMaster) {
    // The plug-in core knows its editor only through EditorConnection: the
    // library entry attaches the editor window object (setEditor and
    // setEditorInterface) right after construction; without one, as in the
    // core's tests, the plug-in reports no editor to the host.
}

EditionPlugin::~EditionPlugin() {
    // A dialog still open goes with its process; nothing it answers is
    // applied.
    closeFileDialog();
    // The editor reads the engine, the handler and the formatters, so it goes
    // first: detached from the base (which would delete it last) and deleted
    // here, before the synthesizer part is torn down.
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    editorInterface = nullptr;
    AEffEditor* attached = getEditor();
    setEditor(nullptr);
    delete attached;
}

VstIntPtr EditionPlugin::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                    float opt) {
    // Both come on the user-interface thread. The dialog's answer is taken
    // up before the editor's own idle, so the window draws the result at
    // once; a window that closes ends its dialog first.
    if (opcode == effEditIdle) {
        takeUpFileDialogAnswer();
    } else if (opcode == effEditClose || opcode == effClose) {
        closeFileDialog();
    }
    return SynthPlugin::dispatcher(opcode, index, value, ptr, opt);
}

void EditionPlugin::setEditorInterface(EditorConnection* newEditor) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    editorInterface = newEditor;
    if (editorInterface) {
        editorInterface->setProgramAndControllerMap(currentProgram, controllerMap);
        editorInterface->setTitles(kProductTitle, kVersionText);
    }
}

void EditionPlugin::setProgram(VstInt32 program) {
    if (program < 0 || program >= kNumPrograms) {
        runEditorCommand(program);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    SynthPlugin::setProgram(program);
    // A fresh start for the new sound; the frames still carried from the
    // block before the change are handed out as they are.
    restartEngine();
    if (editorInterface) {
        editorInterface->setProgramRecord(currentProgram);
        char text[kStatusTextSize];
        formatPrefixedInteger(text, kBankPrefixes[program / kBankSize], program % kBankSize + 1,
                              false);
        editorInterface->setStatusText(text, nullptr);
    }
}

void EditionPlugin::setProgramName(const char* name) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    SynthPlugin::setProgramName(name);
    if (editorInterface) {
        char kept[ProgramRecord::kMaxNameLength + 1];
        SynthPlugin::getProgramName(kept);
        editorInterface->setProgramName(kept);
    }
}

void EditionPlugin::runEditorCommand(VstInt32 command) {
    {
        std::lock_guard<std::recursive_mutex> lock(stateLock);
        if (editorInterface) {
            editorInterface->setStatusText(nullptr, nullptr);
        }
        if (command == kCopyCommand) {
            clipboard = currentProgram;
            clipboardFull = true;
            return;
        }
        if (command == kPasteCommand) {
            if (!clipboardFull) {
                return;
            }
            // As loading a program does: the number stays and the engine runs
            // on without a reset.
            currentProgram = clipboard;
            applyProgramValues(currentProgram);
            if (editorInterface) {
                editorInterface->setProgramRecord(currentProgram);
            }
            return;
        }
        if (!editorInterface) {
            // The file commands belong to the editor's window.
            return;
        }
    }
    // Without the lock: a file command waits for a dialog and a disk, and
    // takes the lock itself only to apply what it has read.
    if (command >= kFirstFileCommand && command <= kLastFileCommand) {
        runFileCommand(command);
    }
}
