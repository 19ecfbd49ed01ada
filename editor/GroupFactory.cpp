// Makes a control group from its placement.

#include "editor/ButtonGroups.h"
#include "editor/FilterTypeSelector.h"
#include "editor/GroupPlacement.h"
#include "editor/KnobGroup.h"
#include "editor/MenuGroups.h"
#include "editor/OnOffGroup.h"
#include "editor/PlaceholderGroup.h"
#include "editor/SkinBitmaps.h"
#include "editor/StepperGroups.h"

namespace {

constexpr long knobFilmstripId = 131;
constexpr long knobBFilmstripId = 132;
constexpr long digitsId = 133;
constexpr long plusMinusId = 134;
constexpr long filterFamilyId = 144;
constexpr long filterVariantId = 145;

// Turns a bitmap id into an array position. Nothing is range-checked, so the id must lie within
// the array the caller passes.
CBitmap* skin(CBitmap* const* bitmaps, long id) { return bitmaps[id - firstSkinBitmapId]; }

void addRow(ButtonRow& target, const ButtonRowPlacement& row, CBitmap* const* bitmaps) {
    for (int i = 0; i < row.count; ++i) {
        const ButtonSpot& spot = row.spots[static_cast<std::size_t>(i)];
        target.add(spot.x, spot.y, row.width, row.height, skin(bitmaps, row.bitmapId), spot.cell);
    }
}

// Works on the concrete group type, whose firstRow and secondRow it fills, and returns it as the
// base pointer makeGroup needs. Both rows are asked for whatever the kind, so a type passed here
// must offer both.
template <typename Group>
ParamControlGroup* withButtons(Group* group, const GroupPlacement& p, CBitmap* const* bitmaps) {
    addRow(group->firstRow(), p.rowA, bitmaps);
    addRow(group->secondRow(), p.rowB, bitmaps);
    return group;
}

}  // namespace

// Returns a new group that the caller has to own; a page does so through addGroup. The position
// comes from x and y for some kinds and from the spots of rowA and rowB for the button kinds, so
// which fields of a placement matter depends on its kind.
ParamControlGroup* makeGroup(AEffGUIEditor* editor, const GroupPlacement& p,
                             CBitmap* const* bitmaps) {
    const int32_t tag = p.parameter;
    switch (p.kind) {
        case GroupKind::knob:
            return new KnobGroup(editor, tag, p.x, p.y, skin(bitmaps, knobFilmstripId));
        case GroupKind::knobB:
            return new KnobGroup(editor, tag, p.x, p.y, skin(bitmaps, knobBFilmstripId));
        case GroupKind::onOff: {
            // One button, described by the first spot of rowA. The cell number becomes a
            // horizontal offset into the bitmap: with a width of 36, cell 1 starts at 36.
            const ButtonSpot& spot = p.rowA.spots[0];
            return new OnOffGroup(
                editor, tag, CRect(spot.x, spot.y, spot.x + p.rowA.width, spot.y + p.rowA.height),
                skin(bitmaps, p.rowA.bitmapId), CPoint(spot.cell * p.rowA.width, 0));
        }
        case GroupKind::radio:
            return withButtons(new RadioGroup(editor, tag, p.rowA.count), p, bitmaps);
        case GroupKind::bitToggle:
            return withButtons(new BitToggleGroup(editor, tag, p.rowA.count), p, bitmaps);
        case GroupKind::twoRowRadio:
            // The constructor gets its counts from the same rows that withButtons then adds, so
            // the two agree.
            return withButtons(new TwoRowRadioGroup(editor, tag, p.rowA.count, p.rowB.count), p,
                               bitmaps);
        case GroupKind::radioToggle:
            return withButtons(new RadioToggleGroup(editor, tag, p.rowA.count, p.rowB.count), p,
                               bitmaps);
        case GroupKind::filterType:
            return new FilterTypeSelector(editor, tag, p.x, p.y, skin(bitmaps, filterFamilyId),
                                          skin(bitmaps, filterVariantId));
        case GroupKind::voiceCount:
            return new VoiceCountStepper(editor, tag, p.x, p.y, skin(bitmaps, digitsId),
                                         skin(bitmaps, plusMinusId));
        case GroupKind::pitchBendRange:
            return new PitchBendRangeStepper(editor, tag, p.x, p.y, skin(bitmaps, digitsId),
                                             skin(bitmaps, plusMinusId));
        case GroupKind::midiChannel:
            return new MidiChannelStepper(editor, tag, p.x, p.y, skin(bitmaps, digitsId),
                                          skin(bitmaps, plusMinusId));
        case GroupKind::modSource:
            return new ModSourceGroup(editor, tag, p.x, p.y);
        case GroupKind::sensAssign:
            return new SensAssignGroup(editor, tag, p.x, p.y);
        case GroupKind::modDestination:
            return new ModDestinationGroup(editor, tag, p.x, p.y);
        // This kind and mappedParameter use only y; the placement's x has no effect on them.
        case GroupKind::controller:
            return new ControllerGroup(editor, tag, p.y);
        case GroupKind::mappedParameter:
            return new MappedParameterGroup(editor, tag, p.y);
        // Leaves the switch instead of returning, so a kind without a case of its own also ends at
        // the placeholder and the caller gets a group, not null.
        case GroupKind::noView:
            break;
    }
    // ModulationPage finds groups by position, so a parameter without a view still needs an object
    // in the list; without it, later parameters would reach the wrong group.
    return new PlaceholderGroup(editor);
}
