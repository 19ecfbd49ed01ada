#pragma once

// The five option menus of the modulation page as data. Their options are
// not shown in plain order: each menu's row table orders and groups them
// (-1 is a separator row), and its reverse table finds the row of an option;
// an option without a row of its own points at a neighbour's row or row 0.
// The closed menu draws a short text of its row.

#include <cstdint>

#include "platform/guikit/CDrawContext.h"
#include "platform/guikit/CPoint.h"

struct MenuTable {
    int optionCount;
    int rowCount;
    const int16_t* rowOption;  // rowCount entries; -1 for a separator
    const int16_t* optionRow;  // optionCount entries
    // The popup text of an option and the closed menu's text of a row.
    const char* (*optionName)(int option);
    const char* (*drawText)(int row);
    // Rows per popup column; 0 for the kit's default (one column).
    long rowsPerColumn;
    CCoord width;
    CHoriTxtAlign align;

    // The row of an option and the option of a row, both limited to the
    // table (an index outside gives row 0, or -1 for the option).
    int rowOf(int option) const;
    int optionOf(int row) const;
};

extern const MenuTable modSourceMenuTable;
extern const MenuTable sensAssignMenuTable;
extern const MenuTable modDestinationMenuTable;
extern const MenuTable controllerMenuTable;
extern const MenuTable mappedParameterMenuTable;
