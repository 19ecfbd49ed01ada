#pragma once

// Where a page puts the control group of one parameter, as data: the
// group's family, its corner, and for button groups the buttons of each row
// (size, corner, skin bitmap and cell). Each page keeps one table of these,
// in the order its groups are added.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "plugin/parameters/ParameterId.h"

class AEffGUIEditor;
class CBitmap;
class ParamControlGroup;

enum class GroupKind : uint8_t {
    knob,         // KnobGroup, filmstrip 131
    knobB,        // KnobGroup, filmstrip 132
    onOff,        // OnOffGroup: one button (row A's first)
    radio,        // RadioGroup: row A
    bitToggle,    // BitToggleGroup: row A
    twoRowRadio,  // TwoRowRadioGroup: rows A and B
    radioToggle,  // RadioToggleGroup: rows A and B
    filterType,   // FilterTypeSelector at (x, y)
    voiceCount,   // the steppers: number at (x, y), switch below
    pitchBendRange,
    midiChannel,
    modSource,  // the menus: corner (x, y); the map menus use y only
    sensAssign,
    modDestination,
    controller,
    mappedParameter,
    noView,  // a reserved parameter: stored, never shown
};

struct ButtonSpot {
    int16_t x = 0;
    int16_t y = 0;
    int16_t cell = 0;
};

struct ButtonRowPlacement {
    static constexpr int maxButtons = 6;

    int16_t width = 0;
    int16_t height = 0;
    int16_t bitmapId = 0;
    int16_t count = 0;
    std::array<ButtonSpot, maxButtons> spots{};
};

struct GroupPlacement {
    int32_t parameter = -1;
    GroupKind kind = GroupKind::noView;
    int16_t x = 0;
    int16_t y = 0;
    ButtonRowPlacement rowA{};
    ButtonRowPlacement rowB{};
};

// Table helpers, so that a table reads as one line per parameter.
namespace placement {

constexpr ButtonRowPlacement row(int width, int height, int bitmapId,
                                 std::initializer_list<ButtonSpot> spots) {
    ButtonRowPlacement r;
    r.width = static_cast<int16_t>(width);
    r.height = static_cast<int16_t>(height);
    r.bitmapId = static_cast<int16_t>(bitmapId);
    for (const ButtonSpot& spot : spots) {
        r.spots[static_cast<std::size_t>(r.count++)] = spot;
    }
    return r;
}

constexpr GroupPlacement at(Param::Id parameter, GroupKind kind, int x, int y) {
    GroupPlacement p;
    p.parameter = parameter;
    p.kind = kind;
    p.x = static_cast<int16_t>(x);
    p.y = static_cast<int16_t>(y);
    return p;
}

constexpr GroupPlacement knob(Param::Id parameter, int x, int y) {
    return at(parameter, GroupKind::knob, x, y);
}
constexpr GroupPlacement knobB(Param::Id parameter, int x, int y) {
    return at(parameter, GroupKind::knobB, x, y);
}
constexpr GroupPlacement buttons(Param::Id parameter, GroupKind kind, ButtonRowPlacement a,
                                 ButtonRowPlacement b = {}) {
    GroupPlacement p = at(parameter, kind, a.spots[0].x, a.spots[0].y);
    p.rowA = a;
    p.rowB = b;
    return p;
}
// One button: width x height at (x, y), cell of the bitmap.
constexpr GroupPlacement onOff(Param::Id parameter, int x, int y, int width, int height,
                               int bitmapId, int cell) {
    return buttons(
        parameter, GroupKind::onOff,
        row(width, height, bitmapId,
            {{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(cell)}}));
}
constexpr GroupPlacement noView(int32_t parameter) {
    GroupPlacement p;
    p.parameter = parameter;
    p.kind = GroupKind::noView;
    return p;
}

}  // namespace placement

// The page tables.
std::span<const GroupPlacement> mainPagePlacements();
std::span<const GroupPlacement> modulationPagePlacements();
// The fixed strip's parameter groups (77..82), shown on both pages.
std::span<const GroupPlacement> fixedStripPlacements();

// Makes the group a placement describes; bitmaps: the 24 skin bitmaps,
// resource id 128 at index 0.
ParamControlGroup* makeGroup(AEffGUIEditor* editor, const GroupPlacement& placement,
                             CBitmap* const* bitmaps);
