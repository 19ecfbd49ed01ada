// The parameter groups of the fixed strip at the bottom, shown under both
// pages: the voice count, unison, legato, detune, portamento and volume.

#include "editor/GroupPlacement.h"

namespace {

using namespace placement;
using K = GroupKind;
using P = Param::Id;

constexpr GroupPlacement table[] = {
    at(P::VoiceCount, K::voiceCount, 13, 278),
    onOff(P::Unison, 52, 269, 36, 12, 140, 0),
    onOff(P::Legato, 52, 290, 36, 12, 140, 1),
    knobB(P::VoiceDetune, 117, 279),
    knobB(P::Portamento, 170, 279),
    knobB(P::OutputVolume, 223, 279),
};
static_assert(std::size(table) == Param::ModDepth1 - Param::VoiceCount);

}  // namespace

std::span<const GroupPlacement> fixedStripPlacements() { return table; }
