#pragma once

// The parameters of the modulation page chosen from long lists: the source,
// sens-assign source and destination of each route, and the controller and
// the parameter of each controller-map slot. Each group owns one option
// menu; the closed menu draws its row's short text, a press pops up the
// rows of the menu's table with the current one checked. Only a pick sends
// a value: opening the popup and cancelling it changes nothing.

#include "editor/MenuTables.h"
#include "editor/ParamControlGroup.h"
#include "platform/guikit/COptionMenu.h"

class MenuGroup;

// The option menu of a menu group, in the skin's font and colours.
class ParameterMenu : public COptionMenu {
public:
    ParameterMenu(const CRect& size, MenuGroup* group);

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where) override;

private:
    MenuGroup* group;
};

class MenuGroup : public ParamControlGroup {
public:
    static constexpr CCoord menuHeight = 12;

    void open() override;
    void close() override;
    void setValue(float newValue) override;
    void valueChanged(CDrawContext* context, CControl* control) override;

    const MenuTable& getTable() const { return table; }
    int getRow() const { return row; }
    const CRect& getMenuRect() const { return menuRect; }
    ParameterMenu* getMenu() const { return menu; }

protected:
    // (x, y): the menu's corner; it is as wide as its table asks.
    // readsPlugin: the controller-map groups take their row from the
    // plug-in's value when they open, and keep no value of their own.
    MenuGroup(AEffGUIEditor* editor, int32_t tag, const MenuTable& table, CCoord x, CCoord y,
              bool readsPlugin);

private:
    void takeValue(float normalized);

    const MenuTable& table;
    CRect menuRect;
    bool readsPlugin;
    int row = 0;
    ParameterMenu* menu = nullptr;
};

class ModSourceGroup : public MenuGroup {
public:
    ModSourceGroup(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y)
        : MenuGroup(editor, tag, modSourceMenuTable, x, y, false) {}
};

class SensAssignGroup : public MenuGroup {
public:
    SensAssignGroup(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y)
        : MenuGroup(editor, tag, sensAssignMenuTable, x, y, false) {}
};

class ModDestinationGroup : public MenuGroup {
public:
    ModDestinationGroup(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y)
        : MenuGroup(editor, tag, modDestinationMenuTable, x, y, false) {}
};

class ControllerGroup : public MenuGroup {
public:
    static constexpr CCoord menuLeft = 448;

    ControllerGroup(AEffGUIEditor* editor, int32_t tag, CCoord y)
        : MenuGroup(editor, tag, controllerMenuTable, menuLeft, y, true) {}
};

class MappedParameterGroup : public MenuGroup {
public:
    static constexpr CCoord menuLeft = 543;

    MappedParameterGroup(AEffGUIEditor* editor, int32_t tag, CCoord y)
        : MenuGroup(editor, tag, mappedParameterMenuTable, menuLeft, y, true) {}
};
