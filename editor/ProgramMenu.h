#pragma once

// The program number of the selector: three digits showing the program's
// number in its bank (001 to 128). A press opens a popup with the names of
// the bank's 128 programs, a separator before every tenth, so the popup has
// 140 rows in columns of 33; the program in force is checked. A chosen row
// becomes the menu's value and the selector hears of it.

#include "platform/guikit/COptionMenu.h"

class ProgramSelector;

class ProgramMenu : public COptionMenu {
public:
    static constexpr long kRowsPerColumn = 33;
    static constexpr int kRowCount = 140;

    // digits: the digit bitmap (id 133); selector: listener and owner.
    ProgramMenu(const CRect& size, CBitmap* digits, ProgramSelector* selector, long tag);
    ~ProgramMenu() override;

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where) override;

    // Program p of the bank sits in row p + p / 10; the rows between are
    // separators, for which programOfRow gives -1.
    static int rowOfProgram(int program);
    static int programOfRow(int row);

private:
    ProgramSelector* selector;
};
