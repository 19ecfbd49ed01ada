#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "plugin/EditionPlugin.h"
#include "plugin/PresetFileFormat.h"
#include "plugin/PresetFileLoader.h"
#include "plugin/ProgramRecord.h"

// A real plug-in with stand-ins for its surroundings, loading the fuzzer's
// bytes through its own file commands: a host that answers nothing, an
// editor that keeps the last status line, and a file dialog that always
// chooses an in-memory file holding the current input.
class FuzzedPlugin {
public:
    // What a load can change: every parameter as the host reads it, the
    // program in force, the bank of the current program and the program
    // number.
    struct State {
        uint32_t parameterBits[kParameterCount];
        ProgramRecord currentProgram;
        ProgramRecord bank[kBankProgramCount];
        int32_t program;
    };

    // The plug-in starts on program number startProgram.
    explicit FuzzedPlugin(int32_t startProgram);
    ~FuzzedPlugin();
    FuzzedPlugin(const FuzzedPlugin&) = delete;
    FuzzedPlugin& operator=(const FuzzedPlugin&) = delete;

    // Runs the editor's load command of kind on bytes; afterwards
    // lastStatusSecondLine() tells the outcome. Before it, the plug-in is
    // brought back to its starting state if an earlier load changed it.
    void load(PresetFileKind kind, const uint8_t* data, std::size_t size);

    // The second status line the command left: empty after a load, the
    // reason under "File I/O error" after a failure.
    const std::string& lastStatusFirstLine() const;
    const std::string& lastStatusSecondLine() const;

    void capture(State& state);
    // The state right after construction, which every load starts from.
    const State& startState() const { return *start; }
    float getParameter(int32_t index);
    const ProgramRecord& currentProgram() const;
    const float* controllerMap() const;
    const ProgramRecord* bankInForce() const;
    const ParameterDisplaySet& displaySet() const;

private:
    class Plugin;
    class StatusEditor;
    class MemoryFileDialog;

    void restoreStart();

    std::unique_ptr<Plugin> plugin;
    std::unique_ptr<StatusEditor> editor;
    std::unique_ptr<MemoryFileDialog> dialog;
    std::unique_ptr<State> start;
    std::unique_ptr<LoadedPreset> startPreset;
    bool changed = false;
};
