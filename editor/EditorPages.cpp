/*
 * Builds the two pages from their placement tables and routes values to groups by position instead
 * of by tag: a parameter's group sits at its number minus the page's firstParameter. The tables
 * must therefore list the parameters in order and without gaps. The load methods index the groups
 * unchecked and need full tables, while setParameter goes through getGroup and ignores numbers
 * outside the page.
 */
#include "editor/EditorPages.h"

#include "editor/GroupPlacement.h"
#include "editor/ParamControlGroup.h"
#include "editor/SkinBitmaps.h"

namespace {
constexpr long mainBackgroundId = 128;
constexpr long modulationBackgroundId = 129;
constexpr int32_t programValueCount = 144;

void addGroups(EditorPage& page, AEffGUIEditor* editor, std::span<const GroupPlacement> table,
               CBitmap* const* bitmaps) {
    for (const GroupPlacement& placement : table) {
        page.addGroup(makeGroup(editor, placement, bitmaps));
    }
}
}  // namespace

MainPage::MainPage(AEffGUIEditor* editor, CBitmap* const* bitmaps)
    : EditorPage(bitmaps[mainBackgroundId - firstSkinBitmapId], parameterCount) {
    addGroups(*this, editor, mainPagePlacements(), bitmaps);
}

void MainPage::setParameter(int32_t index, float value) {
    if (ParamControlGroup* group = getGroup(index - firstParameter)) {
        group->setValue(value);
    }
}

void MainPage::loadProgram(const float* values) {
    for (int32_t i = 0; i < parameterCount; ++i) {
        groups[static_cast<std::size_t>(i)]->setValue(values[firstParameter + i]);
    }
}

ModulationPage::ModulationPage(AEffGUIEditor* editor, CBitmap* const* bitmaps)
    : EditorPage(bitmaps[modulationBackgroundId - firstSkinBitmapId], parameterCount) {
    addGroups(*this, editor, modulationPagePlacements(), bitmaps);
}

void ModulationPage::setParameter(int32_t index, float value) {
    if (index < firstParameter) {
        return;
    }
    if (ParamControlGroup* group = getGroup(index - firstParameter)) {
        group->setValue(value);
    }
}

void ModulationPage::loadProgram(const float* values) {
    // Parameters 83..143 fill groups 0..60; the loop stops before the controller map's groups.
    for (int32_t p = firstParameter; p < programValueCount; ++p) {
        groups[static_cast<std::size_t>(p - firstParameter)]->setValue(values[p]);
    }
}

void ModulationPage::loadControllerMap(const float* values) {
    // Parameters 144..175 are groups 61..92, while values starts at 0: parameter 150 takes
    // values[6] into group 67.
    for (int32_t p = firstMapParameter; p < firstParameter + parameterCount; ++p) {
        groups[static_cast<std::size_t>(p - firstParameter)]->setValue(
            values[p - firstMapParameter]);
    }
}
