// The modulation page (CONTROL): one group for each of the parameters
// 83..175 in parameter order: the eight routes' depths, sens, sources, sens
// assigns and destinations, the master tune, the pitch-bend range, the MIDI
// channel, the reserved parameters (no views) and the 16 controller-map rows.

#include "editor/GroupPlacement.h"

namespace {

using namespace placement;
using K = GroupKind;
using P = Param::Id;

// Each route's corners: depth and sens knobs (neighbouring routes alternate
// between the two filmstrips), source, sens-assign and destination menus.
struct RoutePlace {
    bool filmstripB;
    int depthX, depthY, sensY;
    int sourceX, sourceY;
    int assignX, assignY;
    int destinationY;
};
constexpr RoutePlace routes[Param::kRouteCount] = {
    {true, 62, 43, 105, 106, 37, 50, 87, 64},        {false, 194, 43, 105, 106, 95, 182, 87, 122},
    {true, 250, 43, 105, 294, 37, 238, 87, 64},      {false, 382, 43, 105, 294, 95, 370, 87, 122},
    {false, 62, 161, 223, 106, 155, 50, 205, 182},   {true, 194, 161, 223, 106, 213, 182, 205, 240},
    {false, 250, 161, 223, 294, 155, 238, 205, 182}, {true, 382, 161, 223, 294, 213, 370, 205, 240},
};

constexpr int mapRowTop = 40;
constexpr int mapRowStep = 13;

constexpr auto table = [] {
    std::array<GroupPlacement, Param::Count - Param::ModDepth1> t{};
    std::size_t n = 0;
    for (int r = 0; r < Param::kRouteCount; ++r) {
        const RoutePlace& p = routes[r];
        t[n++] = at(Param::modDepth(r), p.filmstripB ? K::knobB : K::knob, p.depthX, p.depthY);
    }
    for (int r = 0; r < Param::kRouteCount; ++r) {
        const RoutePlace& p = routes[r];
        t[n++] = at(Param::modSens(r), p.filmstripB ? K::knobB : K::knob, p.depthX, p.sensY);
    }
    for (int r = 0; r < Param::kRouteCount; ++r) {
        t[n++] = at(Param::modSource(r), K::modSource, routes[r].sourceX, routes[r].sourceY);
    }
    for (int r = 0; r < Param::kRouteCount; ++r) {
        t[n++] = at(Param::modSensAssign(r), K::sensAssign, routes[r].assignX, routes[r].assignY);
    }
    for (int r = 0; r < Param::kRouteCount; ++r) {
        t[n++] = at(Param::modDestination(r), K::modDestination, routes[r].sourceX,
                    routes[r].destinationY);
    }
    t[n++] = knob(P::MasterTune, 12, 191);
    t[n++] = at(P::PitchBendRange, K::pitchBendRange, 13, 123);
    t[n++] = at(P::MidiChannel, K::midiChannel, 13, 41);
    for (int p = Param::FirstReserved; p < Param::MapControl1; ++p) {
        t[n++] = noView(p);
    }
    for (int slot = 0; slot < Param::kMapSlotCount; ++slot) {
        t[n++] = at(Param::mapControl(slot), K::controller, 448, mapRowTop + mapRowStep * slot);
    }
    for (int slot = 0; slot < Param::kMapSlotCount; ++slot) {
        t[n++] =
            at(Param::mapParameter(slot), K::mappedParameter, 543, mapRowTop + mapRowStep * slot);
    }
    return t;
}();
static_assert(table.back().parameter == Param::Count - 1, "groups for parameters 83..175");

}  // namespace

std::span<const GroupPlacement> modulationPagePlacements() { return table; }
