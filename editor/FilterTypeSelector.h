#pragma once

// The filter type (16 types: family x 4 + variant) as four family buttons
// (LP, HP, BP, BR) and four variant buttons that show the cells of the
// family chosen. Band-pass and band-reject have two variants per row, drawn
// 30 wide over two buttons: both buttons of a row light together, and a click
// on the other half of a lit row picks the other type of the pair (8 and 9
// sound the same; the type still changes).

#include "editor/ButtonRow.h"
#include "editor/ParamControlGroup.h"

class CBitmap;

class FilterTypeSelector : public ParamControlGroup {
public:
    static constexpr int typeCount = 16;
    static constexpr int familyCount = 4;
    static constexpr int variantCount = 4;
    static constexpr long firstFamilyTag = 4;

    // (x, y): the corner of the family column; familyBitmap and
    // variantBitmap: the skin's family and variant cells.
    FilterTypeSelector(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y,
                       CBitmap* familyBitmap, CBitmap* variantBitmap);

    void open() override;
    void close() override;
    void setValue(float newValue) override;
    void valueChanged(CDrawContext* context, CControl* control) override;

    int getType() const { return type; }
    const ButtonRow& familyButtons() const { return families; }
    const ButtonRow& variantButtons() const { return variants; }

private:
    int family() const { return type / variantCount; }
    int variant() const { return type % variantCount; }
    // Which variant buttons are lit for the type.
    uint32_t variantMask() const;
    void showFamilyCells();

    ButtonRow families{familyCount};
    ButtonRow variants{variantCount};
    int type = 0;
};
