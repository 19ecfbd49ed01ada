#pragma once

// The option parameters shown as rows of buttons. A row is either a radio
// row (one button of n on: n choices) or a toggle row (each button one bit:
// 2^n choices). A group has one or two rows; its option index is
// second-row choice x first-row choices + first-row choice, and it sends the
// middle of that option's range. The number of options follows from the
// buttons the page adds, not from the capacity the group is made with.
//
//   RadioGroup         one radio row
//   BitToggleGroup     one toggle row
//   TwoRowRadioGroup   two radio rows (oscillator quality and shape; the
//                      amplifier's envelope and LFO)
//   RadioToggleGroup   a radio row of sources and a toggle row of targets
//
// The second row's buttons carry control tags from secondRowTag on, so one
// listener tells the rows apart.

#include "editor/ButtonRow.h"
#include "editor/ParamControlGroup.h"

class ButtonGroup : public ParamControlGroup {
public:
    static constexpr long secondRowTag = 65536;

    enum class RowKind { radio, toggle };

    void open() override;
    void close() override;
    void setValue(float newValue) override;
    void valueChanged(CDrawContext* context, CControl* control) override;

    ButtonRow& firstRow() { return rows[0]; }
    ButtonRow& secondRow() { return rows[1]; }

    // The number of options the buttons added make.
    int optionCount() const;
    // The choice of each row (a radio row's button, a toggle row's bits).
    int choice(int row) const { return choices[row]; }

protected:
    ButtonGroup(AEffGUIEditor* editor, int32_t tag, RowKind firstKind, int firstCapacity,
                RowKind secondKind, int secondCapacity);

private:
    int rowChoices(int row) const;
    uint32_t rowMask(int row) const;
    void takeOption(int option);

    ButtonRow rows[2];
    RowKind kinds[2];
    int choices[2] = {0, 0};
};

class RadioGroup : public ButtonGroup {
public:
    RadioGroup(AEffGUIEditor* editor, int32_t tag, int capacity)
        : ButtonGroup(editor, tag, RowKind::radio, capacity, RowKind::radio, 0) {}
};

class BitToggleGroup : public ButtonGroup {
public:
    BitToggleGroup(AEffGUIEditor* editor, int32_t tag, int capacity)
        : ButtonGroup(editor, tag, RowKind::toggle, capacity, RowKind::radio, 0) {}
};

class TwoRowRadioGroup : public ButtonGroup {
public:
    TwoRowRadioGroup(AEffGUIEditor* editor, int32_t tag, int firstCapacity, int secondCapacity)
        : ButtonGroup(editor, tag, RowKind::radio, firstCapacity, RowKind::radio, secondCapacity) {}
};

class RadioToggleGroup : public ButtonGroup {
public:
    RadioToggleGroup(AEffGUIEditor* editor, int32_t tag, int firstCapacity, int secondCapacity)
        : ButtonGroup(editor, tag, RowKind::radio, firstCapacity, RowKind::toggle, secondCapacity) {
    }
};
