/*
 * Keeps one type number, 4 x family + variant, behind two sets of buttons and translates between
 * it and the parameter's 0..1 value. Values from outside arrive in setValue, which updates only
 * the buttons affected; clicks arrive in valueChanged, which works out the type from the button's
 * tag, relights the buttons and sends the value on. Variants use tags 0..3 and families 4..7, so
 * one listener can tell them apart.
 */
#include "editor/FilterTypeSelector.h"

#include "platform/guikit/CControl.h"
#include "plugin/parameters/ParameterTable.h"

namespace {
constexpr CCoord familyWidth = 30;
constexpr CCoord variantWidth = 15;
constexpr CCoord buttonHeight = 12;
// The variant buttons lie below the family column, two rows of two.
constexpr CCoord variantTop = 58;
// Families from band-pass on draw each variant pair as one wide button.
constexpr int firstWideFamily = 2;
}  // namespace

FilterTypeSelector::FilterTypeSelector(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y,
                                       CBitmap* familyBitmap, CBitmap* variantBitmap)
    : ParamControlGroup(editor, tag) {
    for (int f = 0; f < familyCount; ++f) {
        families.add(x, y + buttonHeight * f, familyWidth, buttonHeight, familyBitmap, f);
    }
    for (int i = 0; i < variantCount; ++i) {
        variants.add(x + variantWidth * (i % 2), y + variantTop + buttonHeight * (i / 2),
                     variantWidth, buttonHeight, variantBitmap, i);
    }
}

// The first two families light one button, later ones the whole pair. Type 11 is family 2, variant
// 3: 3 / 2 is 1, so the mask is 0b1100.
uint32_t FilterTypeSelector::variantMask() const {
    if (family() < firstWideFamily) {
        return 1u << variant();
    }
    return variant() / 2 == 0 ? 0b0011u : 0b1100u;
}

void FilterTypeSelector::showFamilyCells() {
    for (int i = 0; i < variantCount; ++i) {
        // The variant cells lie in type order, so family 1 shows cells 4..7.
        variants.setCell(i, variantCount * family() + i);
    }
}

void FilterTypeSelector::open() {
    if (variants.isOpen()) {
        return;
    }
    // Worked out before the rows open, since the cells and both masks are derived from type.
    type = quantize(value, typeCount);
    showFamilyCells();
    variants.open(getFrame(), this, 0, variantMask());
    families.open(getFrame(), this, firstFamilyTag, 1u << family());
}

void FilterTypeSelector::close() {
    variants.close(getFrame());
    families.close(getFrame());
}

void FilterTypeSelector::setValue(float newValue) {
    value = clampNormalized(newValue);
    // Both old parts have to be read before type is replaced, because family() and variant() are
    // computed from it.
    const int oldFamily = family();
    const int oldVariant = variant();
    type = quantize(value, typeCount);
    if (family() != oldFamily) {
        families.show(1u << family());
        showFamilyCells();
        variants.show(variantMask());
    } else if (variant() != oldVariant) {
        variants.show(variantMask());
    }
}

void FilterTypeSelector::valueChanged(CDrawContext*, CControl* control) {
    const long controlTag = control->getTag();
    if (controlTag >= firstFamilyTag && controlTag < firstFamilyTag + familyCount) {
        // The variant stays; a click on the family shown keeps it lit.
        const int newFamily = static_cast<int>(controlTag - firstFamilyTag);
        const bool familyChanged = newFamily != family();
        // variant() still reads the old type here: from type 6 (family 1, variant 2), a click on
        // family 3 gives 4 x 3 + 2 = 14.
        type = variantCount * newFamily + variant();
        families.show(1u << family());
        if (familyChanged) {
            showFamilyCells();
        }
        variants.show(variantMask());
    } else if (controlTag >= 0 && controlTag < variantCount) {
        type = variantCount * family() + static_cast<int>(controlTag);
        variants.show(variantMask());
    } else {
        return;
    }
    value = indexToNormalized(type, typeCount);
    sendClick(value);
}
