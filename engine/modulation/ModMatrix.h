#pragma once

#include "engine/modulation/ChannelAftertouchSource.h"
#include "engine/modulation/KeySource.h"
#include "engine/modulation/LagCoefficient.h"
#include "engine/modulation/LagFilter.h"
#include "engine/modulation/NormalizedPitchBend.h"
#include "engine/modulation/ParameterValue.h"
#include "engine/modulation/PolyAftertouchSource.h"
#include "engine/modulation/VelocityCurveSource.h"

class ControllerSourceHolder;
class InputAdderHolder;
class LevelCombinerHolder;
class ModuleHolder;
class SmoothedValueHolder;

// The destinations of the assignable routes. Each is the InputAdderHolder
// that ModMatrix::getDestinationInput returns; the section that owns the
// parameter reads it as one more input.
enum ModDestination : int {
    modDestinationNone = 0,
    modDestinationOsc1PulseWidth = 1,
    modDestinationOsc1Pitch = 2,
    modDestinationOsc2Fm = 3,
    modDestinationOsc2PulseWidth = 4,
    modDestinationOsc2Pitch = 5,
    modDestinationMixerOsc1Level = 6,
    modDestinationMixerOsc2Level = 7,
    modDestinationMixerRingModLevel = 8,
    modDestinationMixerNoiseLevel = 9,
    modDestinationSaturationLevel = 10,
    modDestinationFilterFrequency = 11,
    modDestinationFilterResonance = 12,
    modDestinationAmplifier = 13,
    modDestinationEnv1Attack = 14,
    modDestinationEnv1Decay = 15,
    modDestinationEnv1Sustain = 16,
    modDestinationEnv1Release = 17,
    modDestinationEnv2Attack = 18,
    modDestinationEnv2Decay = 19,
    modDestinationEnv2Sustain = 20,
    modDestinationEnv2Release = 21,
    modDestinationLfo1Speed = 22,
    modDestinationLfo1Phase = 23,
    modDestinationLfo2Speed = 24,
    modDestinationLfo2Phase = 25,
};

// Route source values (and sens assigns, which end at 136).
enum ModSource : int {
    modSourceNone = 0,
    modSourceFirstController = 1,
    modSourceLastController = 127,
    modSourceEnv1 = 128,
    modSourceEnv2 = 129,
    modSourceLfo1 = 130,
    modSourceLfo2 = 131,
    modSourceKey = 132,
    modSourceVelocity = 133,
    modSourcePitchBend = 134,
    modSourceChannelAftertouch = 135,
    modSourcePolyAftertouch = 136,
    modSourceConstant = 137,
};

// The eight assignable routes. Each route takes one of 137 sources, scales it
// by a depth and by a second source ("Sens Assign") with a sensitivity, and
// adds the result into one of 25 destinations. Controllers, pitch bend and
// aftertouch pass a 0.1 s lag; depth and sens glide over 0.1 s.
//
// The envelopes and LFOs are built after the matrix: the engine hands their
// output holders in with setSources. A route set to one of them before that
// reads 0.
class ModMatrix {
public:
    static constexpr int routeCount = 8;
    static constexpr int destinationCount = 25;
    static constexpr int sourceValueCount = 138;
    static constexpr int sensAssignValueCount = 137;
    static constexpr float smoothingTime = 0.1f;

    explicit ModMatrix(SynthContext* context);
    ~ModMatrix();

    ModMatrix(const ModMatrix&) = delete;
    ModMatrix& operator=(const ModMatrix&) = delete;

    // The output holders of ENV1, ENV2, LFO1 and LFO2 (sources 128..131).
    void setSources(ModuleHolder* env1, ModuleHolder* env2, ModuleHolder* lfo1, ModuleHolder* lfo2);
    // The adder of destination d (1..25); null for any other d.
    InputAdderHolder* getDestinationInput(int destination) const;

    // Route r is 0..7; setters given another route do nothing.
    void setRouteDepth(int route, float depth);
    void setRouteSens(int route, float sens);
    void setSource(int route, int source);
    void setSensAssign(int route, int source);
    void setDestination(int route, int destination);
    // Re-links the routes that read an envelope or an LFO, so that they
    // re-count their voices (after the voice count fell).
    void reconnectEnvLfoSources();

    int getSource(int route) const { return source[route]; }
    int getSensAssign(int route) const { return sensAssign[route]; }
    int getDestination(int route) const { return destination[route]; }

    // Controllers 64, 120 and 123 (sustain and the release-all controllers)
    // are never read: a route on one of them reads the next controller.
    static constexpr int skipReservedController(int controller) {
        if (controller == 64 || controller == 120 || controller == 123) return controller + 1;
        return controller;
    }

private:
    static bool isRoute(int route) { return route >= 0 && route < routeCount; }
    static bool isController(int value) {
        return value >= modSourceFirstController && value <= modSourceLastController;
    }
    static bool isEnvLfo(int value) { return value >= modSourceEnv1 && value <= modSourceLfo2; }
    // The node of source value 128..137 (zero for an envelope or LFO not yet
    // handed in, and for anything else).
    ModuleHolder* nodeFor(int value);
    ModuleHolder* sourceNode(int route);
    ModuleHolder* sensNode(int route);

    ModuleHolder* env1 = nullptr;
    ModuleHolder* env2 = nullptr;
    ModuleHolder* lfo1 = nullptr;
    ModuleHolder* lfo2 = nullptr;
    LagCoefficientHolder smoothing;
    ParameterValueHolder zero;
    ParameterValueHolder constant;
    KeySourceHolder key;
    VelocityCurveHolder velocity;
    NormalizedPitchBendHolder pitchBend;
    LagFilterHolder pitchBendLag;
    ChannelAftertouchSourceHolder channelAftertouch;
    LagFilterHolder channelAftertouchLag;
    PolyAftertouchSourceHolder polyAftertouch;
    LagFilterHolder polyAftertouchLag;

    ControllerSourceHolder* sourceController[routeCount] = {};
    LagFilterHolder* sourceLag[routeCount] = {};
    ControllerSourceHolder* sensController[routeCount] = {};
    LagFilterHolder* sensLag[routeCount] = {};
    SmoothedValueHolder* depth[routeCount] = {};
    SmoothedValueHolder* sens[routeCount] = {};
    LevelCombinerHolder* amount[routeCount] = {};
    // Entry 0 ("(not assigned)") has no adder.
    InputAdderHolder* destinations[destinationCount + 1] = {};

    int source[routeCount] = {};
    int sensAssign[routeCount] = {};
    int destination[routeCount] = {};
};
