/*
 * Converts between one normalized parameter value and the button choices of two rows. A value from
 * outside is quantized to an option, split into choices and shown as masks; a click runs the other
 * way, from control tag to choices to a value for sendClick. The choices are kept while the rows
 * are closed.
 */
#include "editor/ButtonGroups.h"

#include "editor/TabButton.h"
#include "plugin/parameters/ParameterTable.h"

ButtonGroup::ButtonGroup(AEffGUIEditor* editor, int32_t tag, RowKind firstKind, int firstCapacity,
                         RowKind secondKind, int secondCapacity)
    : ParamControlGroup(editor, tag),
      rows{ButtonRow(firstCapacity), ButtonRow(secondCapacity)},
      kinds{firstKind, secondKind} {}

int ButtonGroup::rowChoices(int row) const {
    const int n = rows[row].count();
    if (kinds[row] == RowKind::toggle) {
        return 1 << n;
    }
    // An empty radio row is a row of one choice: it changes nothing.
    return n > 0 ? n : 1;
}

int ButtonGroup::optionCount() const { return rowChoices(0) * rowChoices(1); }

uint32_t ButtonGroup::rowMask(int row) const {
    return kinds[row] == RowKind::toggle ? static_cast<uint32_t>(choices[row]) : 1u << choices[row];
}

// The inverse of the sum in valueChanged. With 3 choices in the first row and 4 in the second,
// option 7 gives 7 % 3 = 1 and 7 / 3 = 2, and 2 * 3 + 1 is 7 again.
void ButtonGroup::takeOption(int option) {
    choices[0] = option % rowChoices(0);
    choices[1] = option / rowChoices(0);
}

void ButtonGroup::open() {
    if (rows[0].isOpen()) {
        return;
    }
    // Split again from value, because buttons added since the last setValue change the number of
    // options.
    takeOption(quantize(value, optionCount()));
    rows[0].open(getFrame(), this, 0, rowMask(0));
    rows[1].open(getFrame(), this, secondRowTag, rowMask(1));
}

void ButtonGroup::close() {
    rows[0].close(getFrame());
    rows[1].close(getFrame());
}

void ButtonGroup::setValue(float newValue) {
    value = clampNormalized(newValue);
    const int old[2] = {choices[0], choices[1]};
    takeOption(quantize(value, optionCount()));
    for (int row = 0; row < 2; ++row) {
        if (choices[row] != old[row]) {
            rows[row].show(rowMask(row));
        }
    }
}

void ButtonGroup::valueChanged(CDrawContext*, CControl* control) {
    const long controlTag = control->getTag();
    const int row = controlTag >= secondRowTag ? 1 : 0;
    const int i = static_cast<int>(controlTag - (row == 1 ? secondRowTag : 0));
    // A tag that matches no button of its row is ignored.
    if (i < 0 || i >= rows[row].count()) {
        return;
    }
    // The button already holds its new state, so its bit is copied from it, not flipped.
    if (kinds[row] == RowKind::toggle) {
        const uint32_t bit = 1u << i;
        const bool on = static_cast<int>(control->getValue()) != 0;
        choices[row] = static_cast<int>(on ? (static_cast<uint32_t>(choices[row]) | bit)
                                           : (static_cast<uint32_t>(choices[row]) & ~bit));
    } else {
        // The kit has toggled the button: a click on the button already on
        // turned it off, so it goes on again; otherwise the old one goes off.
        choices[row] = i;
        rows[row].show(rowMask(row));
    }
    value = indexToNormalized(choices[1] * rowChoices(0) + choices[0], optionCount());
    sendClick(value);
}
