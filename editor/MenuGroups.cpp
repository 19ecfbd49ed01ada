/*
 * Translates between a parameter's normalized value and a row of its menu table. Incoming values
 * are quantized to an option and then looked up as a row; a pick goes the other way, from row to
 * option to value. The menu view keeps no row of its own and asks its group when it draws or pops
 * up.
 */
#include "editor/MenuGroups.h"

#include "editor/SkinColors.h"
#include "platform/vst2/AudioEffectX.h"
#include "plugin/parameters/ParameterTable.h"

ParameterMenu::ParameterMenu(const CRect& size, MenuGroup* group)
    : COptionMenu(size, group, 0, nullptr, nullptr, 0), group(group) {
    setFont(kNormalFontSmall);
    setFontColor(SkinFontColor);
    setBackColor(SkinBackColor);
    setFrameColor(SkinFrameColor);
    setHoriAlign(group->getTable().align);
    setNbItemsPerColumn(group->getTable().rowsPerColumn);
}

void ParameterMenu::draw(CDrawContext* context) {
    drawText(context, group->getTable().drawText(group->getRow()));
}

void ParameterMenu::mouse(CDrawContext* context, CPoint& where) {
    const MenuTable& table = group->getTable();
    const int row = group->getRow();
    for (int r = 0; r < table.rowCount; ++r) {
        const int option = table.rowOption[r];
        // Separators get an entry too, which keeps entry numbers equal to table rows;
        // valueChanged() depends on that.
        addEntry(option < 0 ? "-" : table.optionName(option));
    }
    setCurrent(row);
    checkEntry(row, true);
    // Only a pick reaches the group; a cancelled popup sends nothing.
    COptionMenu::mouse(context, where);
    // The entries are added anew on each press, so leaving them would double the list next time.
    removeAllEntry();
}

MenuGroup::MenuGroup(AEffGUIEditor* editor, int32_t tag, const MenuTable& table, CCoord x, CCoord y,
                     bool readsPlugin)
    : ParamControlGroup(editor, tag),
      table(table),
      menuRect(x, y, x + table.width, y + menuHeight),
      readsPlugin(readsPlugin) {}

void MenuGroup::takeValue(float normalized) {
    row = table.rowOf(quantize(normalized, table.optionCount));
}

void MenuGroup::open() {
    if (menu) {
        return;
    }
    if (readsPlugin && getPlugin()) {
        takeValue(getPlugin()->getParameter(tag));
    } else {
        takeValue(value);
    }
    menu = new ParameterMenu(menuRect, this);
    addToFrame(menu);
}

void MenuGroup::close() { removeFromFrame(menu); }

void MenuGroup::setValue(float newValue) {
    if (!readsPlugin) {
        value = clampNormalized(newValue);
    }
    const int oldRow = row;
    takeValue(newValue);
    // Options can share a row: controllers 64 and 65 show the same text, so no redraw is needed
    // between them.
    if (menu && row != oldRow) {
        menu->setDirty(true);
    }
}

void MenuGroup::valueChanged(CDrawContext*, CControl* control) {
    const int picked = static_cast<int>(static_cast<COptionMenu*>(control)->getCurrent());
    const int option = table.optionOf(picked);
    // A separator gives -1 and leaves row and value as they were.
    if (option < 0) {
        return;
    }
    row = picked;
    value = indexToNormalized(option, table.optionCount);
    sendClick(value);
}
