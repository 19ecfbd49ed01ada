#pragma once

// A synth engine with its note handler and scales, driven the way the
// plug-in drives it: normalised parameter values 0..143 go through the
// plug-in's own setters, MIDI is queued on the handler, and every block runs
// processBlock(64) before the engine renders. For the engine's tests and
// benchmark; they link the plug-in core for its parameter description.

#include "engine/modulation/NoteHandler.h"
#include "engine/oscillators/OscillatorTables.h"
#include "engine/synth/SynthEngine.h"
#include "plugin/ParameterDisplaySet.h"
#include "plugin/ParameterSetterTable.h"
#include "plugin/ParameterTarget.h"
#include "plugin/parameters/ParameterDescription.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine_rig {

constexpr int parameterCount = Param::kProgramValueCount;
// Fixed together with the first argument the rig gives its handler; output is collected in steps
// of this size too.
constexpr int blockFrames = 64;

using Program = std::array<float, parameterCount>;

// The neutral program's values, from the parameter description.
inline constexpr Program initProgram = [] {
    Program program{};
    for (int i = 0; i < parameterCount; ++i) program[i] = Param::kDescriptions[i].initValue;
    return program;
}();

// The normalised value that stands for option index of parameter id.
inline float option(Param::Id id, int index) {
    return indexToNormalized(index, Param::describe(id).choices);
}

class EngineRig {
public:
    explicit EngineRig(const Program& program = initProgram)
        : handler(64, -1),
          engine((buildOscillatorTables(), &handler), scales.getEnvelopeAttackScale(),
                 scales.getEnvelopeDecayScale(), scales.getLfoRateScale(),
                 scales.getSaturationScale(), scales.getDelayTimeScale()),
          target{engine, handler, nullptr, scales} {
        engine.setTempo(120.0f);
        applyProgram(program);
        reset();
    }

    // One parameter through the plug-in's setter for it.
    void set(int index, float v) {
        if (index >= 0 && index < parameterCount) values[index] = v;
        ParameterSetterTable::apply(target, index, v);
    }

    void applyProgram(const Program& program) {
        for (int i = 0; i < parameterCount; ++i) set(i, program[i]);
    }

    // "Number of Voices" set to count: a lower count also re-links the
    // matrix's envelope and LFO sources.
    void setVoiceCount(int count) { set(Param::VoiceCount, option(Param::VoiceCount, count - 1)); }

    void noteOn(int note, int velocity = 100) {
        handler.queueMidiEvent(0, 0x90, uint8_t(note), uint8_t(velocity));
    }
    void noteOff(int note) { handler.queueMidiEvent(0, 0x80, uint8_t(note), 0); }
    void midi(uint8_t status, uint8_t data1, uint8_t data2) {
        handler.queueMidiEvent(0, status, data1, data2);
    }

    // The plug-in's reset: block counter back to 0 and a reset pass.
    void reset() {
        tick = 0;
        engine.reset(0);
    }

    // One internal block: the MIDI due in it, then the engine.
    void renderBlock() {
        handler.beginHostBuffer(blockFrames);
        handler.processBlock(blockFrames);
        handler.endHostBuffer(blockFrames);
        engine.renderBlock(++tick);
    }

    // blocks blocks, appended to left and right when given.
    void render(int blocks, std::vector<float>* left = nullptr,
                std::vector<float>* right = nullptr) {
        for (int b = 0; b < blocks; ++b) {
            renderBlock();
            if (left)
                left->insert(left->end(), engine.getOutputLeft(),
                             engine.getOutputLeft() + blockFrames);
            if (right)
                right->insert(right->end(), engine.getOutputRight(),
                              engine.getOutputRight() + blockFrames);
        }
    }

    uint32_t currentTick() const { return tick; }
    // Returns the last normalised value passed to set, not the mapped one. The index isn't checked
    // and must lie in 0..143.
    float value(int index) const { return values[index]; }

    ParameterDisplaySet scales;
    NoteHandler handler;
    SynthEngine engine;

private:
    ParameterTarget target;
    Program values{};
    uint32_t tick = 0;
};

}  // namespace engine_rig
