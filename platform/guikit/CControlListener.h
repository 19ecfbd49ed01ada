#pragma once

// Hears of a control's value changes. The draw context is that of the press
// or key that caused the change and is valid only during the call.

class CControl;
class CDrawContext;

class CControlListener {
public:
    virtual ~CControlListener() = default;
    virtual void valueChanged(CDrawContext* context, CControl* control) = 0;
};
