/*
 * Builds and rewires the modulation graph. Each route's amount combiner multiplies a source by a
 * smoothed depth and a sens factor, and the adder of the chosen destination reads that amount in
 * the slot numbered by the route. The setters store an assignment first and then relink the inputs
 * it affects, with the shared zero standing in for whatever is unassigned. An adder slot is filled
 * only while its route has both a source and a destination. Envelopes and LFOs are borrowed
 * through setSources; the per-route holders and the adders are owned here.
 */
#include "engine/modulation/ModMatrix.h"

#include "engine/modulation/ControllerSource.h"
#include "engine/modulation/InputAdderHolder.h"
#include "engine/modulation/LevelCombiner.h"
#include "engine/modulation/SmoothedValue.h"

namespace {

// Sens modes of the route amount: 1 for a unipolar sens source (0..1), 0 for
// a bipolar one (LFOs, pitch bend) or none.
constexpr std::uint8_t unipolarSens = 1;
constexpr std::uint8_t bipolarSens = 0;

}  // namespace

ModMatrix::ModMatrix(SynthContext* context)
    : smoothing(context),
      zero(context),
      constant(context),
      key(context),
      velocity(context),
      pitchBend(context),
      pitchBendLag(context),
      channelAftertouch(context),
      channelAftertouchLag(context),
      polyAftertouch(context),
      polyAftertouchLag(context) {
    // One coefficient serves all the lags below, so this single call sets their common time.
    smoothing.setTime(smoothingTime);
    constant.setValue(1.0f);
    velocity.setRange(0.0f, 1.0f);
    pitchBendLag.setInputSources2(&pitchBend, &smoothing);
    channelAftertouchLag.setInputSources2(&channelAftertouch, &smoothing);
    polyAftertouchLag.setInputSources2(&polyAftertouch, &smoothing);

    // Each route has its own controller and lag for source and for sens, so two routes can follow
    // different controllers.
    for (int r = 0; r < routeCount; ++r) {
        sourceController[r] = new ControllerSourceHolder(context, 1);
        sourceLag[r] = new LagFilterHolder(context);
        sourceLag[r]->setInputSources2(sourceController[r], &smoothing);
        sensController[r] = new ControllerSourceHolder(context, 1);
        sensLag[r] = new LagFilterHolder(context);
        sensLag[r]->setInputSources2(sensController[r], &smoothing);
    }
    for (int r = 0; r < routeCount; ++r) {
        depth[r] = new SmoothedValueHolder(context);
        depth[r]->setTime(smoothingTime);
        sens[r] = new SmoothedValueHolder(context);
        sens[r]->setTime(smoothingTime);
        amount[r] = new LevelCombinerHolder(context);
        // Slot order is the combiner's: source, sens source, depth, sens. With zero as source, an
        // unassigned route yields 0 at any depth.
        amount[r]->setInputSources4(&zero, &zero, depth[r], sens[r]);
    }
    // Destination 0 means none, so the adders start at index 1.
    for (int d = 1; d <= destinationCount; ++d) destinations[d] = new InputAdderHolder(context);
}

ModMatrix::~ModMatrix() {
    // Links are cut before anything is deleted: adders let go of the amounts, then amounts let go
    // of their sources, depth and sens.
    for (int d = 1; d <= destinationCount; ++d)
        for (int r = 0; r < routeCount; ++r) destinations[d]->setInputSource(nullptr, r);
    // As a member, zero outlives this body, so the amounts can be parked on it until they are
    // deleted.
    for (int r = 0; r < routeCount; ++r) amount[r]->setInputSources4(&zero, &zero, &zero, &zero);
    for (int d = destinationCount; d >= 1; --d) delete destinations[d];
    for (int r = routeCount - 1; r >= 0; --r) {
        delete amount[r];
        delete sens[r];
        delete depth[r];
    }
    // Readers go first: each lag is deleted before the controller it reads.
    for (int r = routeCount - 1; r >= 0; --r) {
        delete sensLag[r];
        delete sensController[r];
        delete sourceLag[r];
        delete sourceController[r];
    }
}

// The four holders stay owned by the caller. A null one is accepted, because nodeFor resolves it
// to zero.
void ModMatrix::setSources(ModuleHolder* newEnv1, ModuleHolder* newEnv2, ModuleHolder* newLfo1,
                           ModuleHolder* newLfo2) {
    env1 = newEnv1;
    env2 = newEnv2;
    lfo1 = newLfo1;
    lfo2 = newLfo2;
    // Routes already set to an envelope or LFO read the new holders.
    for (int r = 0; r < routeCount; ++r) {
        if (isEnvLfo(source[r])) amount[r]->setInputSource0(sourceNode(r));
        if (isEnvLfo(sensAssign[r])) amount[r]->setInputSource1(sensNode(r));
    }
}

// The setters rely on the null result for destination 0 to skip routes that have no adder.
InputAdderHolder* ModMatrix::getDestinationInput(int d) const {
    if (d < 1 || d > destinationCount) return nullptr;
    return destinations[d];
}

void ModMatrix::setRouteDepth(int route, float value) {
    if (isRoute(route)) depth[route]->setTarget(value);
}

void ModMatrix::setRouteSens(int route, float value) {
    if (isRoute(route)) sens[route]->setTarget(value);
}

ModuleHolder* ModMatrix::nodeFor(int value) {
    ModuleHolder* node = nullptr;
    switch (value) {
        case modSourceEnv1:
            node = env1;
            break;
        case modSourceEnv2:
            node = env2;
            break;
        case modSourceLfo1:
            node = lfo1;
            break;
        case modSourceLfo2:
            node = lfo2;
            break;
        case modSourceKey:
            node = &key;
            break;
        case modSourceVelocity:
            node = &velocity;
            break;
        case modSourcePitchBend:
            node = &pitchBendLag;
            break;
        case modSourceChannelAftertouch:
            node = &channelAftertouchLag;
            break;
        case modSourcePolyAftertouch:
            node = &polyAftertouchLag;
            break;
        case modSourceConstant:
            node = &constant;
            break;
        default:
            break;
    }
    // Covers values without a case as well as envelopes or LFOs that are still null, so callers
    // never receive a null node.
    return node ? node : &zero;
}

ModuleHolder* ModMatrix::sourceNode(int route) {
    const int value = source[route];
    // Controllers bypass nodeFor because their lag belongs to the route, whereas the nodes found
    // there are shared by all routes.
    if (isController(value)) return sourceLag[route];
    return nodeFor(value);
}

ModuleHolder* ModMatrix::sensNode(int route) {
    const int value = sensAssign[route];
    if (isController(value)) return sensLag[route];
    // The constant is a route source only; as a sens assign it is none.
    if (value == modSourceConstant) return &zero;
    return nodeFor(value);
}

void ModMatrix::setSource(int route, int value) {
    if (!isRoute(route)) return;
    // Values outside 0..137 act as "(not assigned)".
    if (value < 0 || value >= sourceValueCount) value = modSourceNone;
    if (isController(value)) {
        value = skipReservedController(value);
        // The adjusted number goes to the controller and into source[route], so the two agree.
        sourceController[route]->setController(value);
    }
    // Must be stored before linking, since sourceNode reads it.
    source[route] = value;
    amount[route]->setInputSource0(sourceNode(route));
    // Without a source the slot is emptied rather than fed zeros. Using the route as slot number
    // keeps routes that share a destination apart.
    if (InputAdderHolder* adder = getDestinationInput(destination[route]))
        adder->setInputSource(value != modSourceNone ? amount[route] : nullptr, route);
}

void ModMatrix::setSensAssign(int route, int value) {
    if (!isRoute(route)) return;
    // Values outside 0..136, and the constant, act as none.
    if (value < 0 || value >= sensAssignValueCount) value = modSourceNone;
    // The none case below must switch to bipolar: its sens source is 0, so the factor stays 1,
    // while the unipolar form would give 0.5 - 0.5 * sens.
    std::uint8_t mode = unipolarSens;
    if (isController(value)) {
        value = skipReservedController(value);
        sensController[route]->setController(value);
    } else if (value == modSourceNone || value == modSourceLfo1 || value == modSourceLfo2 ||
               value == modSourcePitchBend) {
        mode = bipolarSens;
    }
    sensAssign[route] = value;
    amount[route]->setMode(mode);
    amount[route]->setInputSource1(sensNode(route));
}

void ModMatrix::setDestination(int route, int value) {
    // A destination outside 0..25 is ignored: it is never used as an index.
    if (!isRoute(route) || value < 0 || value > destinationCount) return;
    const int old = destination[route];
    destination[route] = value;
    if (value == old) return;
    // The old adder lets go before the new one links, so an amount feeds one destination at a
    // time. Moving route 0 from 5 to 7 clears slot 0 of adder 5, then fills slot 0 of adder 7.
    if (InputAdderHolder* oldAdder = getDestinationInput(old))
        oldAdder->setInputSource(nullptr, route);
    // If the route has no source yet the slot stays empty, and setSource fills it later from the
    // stored destination.
    if (InputAdderHolder* adder = getDestinationInput(value))
        adder->setInputSource(source[route] != modSourceNone ? amount[route] : nullptr, route);
}

// Assignments stay unchanged. Each affected input is parked on zero and then linked to the holder
// its stored value names, which makes a real change of input even if that holder was already
// linked.
void ModMatrix::reconnectEnvLfoSources() {
    for (int r = 0; r < routeCount; ++r) {
        if (isEnvLfo(source[r])) {
            amount[r]->setInputSource0(&zero);
            amount[r]->setInputSource0(sourceNode(r));
        }
        if (isEnvLfo(sensAssign[r])) {
            amount[r]->setInputSource1(&zero);
            amount[r]->setInputSource1(sensNode(r));
        }
    }
}
