#pragma once

// A view with a value, a tag and a listener. Setting the value only stores it
// (safe from any thread that the editor lets through); the control counts as
// dirty while the value differs from the one it last drew. A control never
// calls its listener while it is being destroyed.

#include "platform/guikit/CControlListener.h"
#include "platform/guikit/CView.h"

class CBitmap;

class CControl : public CView {
public:
    CControl(const CRect& size, CControlListener* listener = nullptr, long tag = 0,
             CBitmap* background = nullptr);
    ~CControl() override;

    virtual void setValue(float value) { this->value = value; }
    virtual float getValue() const { return value; }

    virtual void setMin(float value) { vmin = value; }
    virtual float getMin() const { return vmin; }
    virtual void setMax(float value) { vmax = value; }
    virtual float getMax() const { return vmax; }
    virtual void setDefaultValue(float value) { defaultValue = value; }
    virtual float getDefaultValue() const { return defaultValue; }

    // Keeps the value within min..max (a NaN becomes min).
    virtual void bounceValue();

    void setDirty(bool dirty = true) override;

    // A control taken out of its frame tells its listener nothing more, even
    // while the press that removed it is still being tracked.
    void attached(CFrame* frame) override;
    void removed(CFrame* frame) override;
    bool isDirty() const override;

    virtual void setTag(long tag) { this->tag = tag; }
    virtual long getTag() const { return tag; }

    virtual void setListener(CControlListener* listener) { this->listener = listener; }
    virtual CControlListener* getListener() const { return listener; }

    // The bitmap it draws from (remembered while held).
    virtual void setBackground(CBitmap* background);
    virtual CBitmap* getBackground() const { return background; }

protected:
    // Tells the listener, if there is one.
    void notifyListener(CDrawContext* context);

    CControlListener* listener = nullptr;
    long tag = 0;
    float value = 0.0f;
    float vmin = 0.0f;
    float vmax = 1.0f;
    float defaultValue = 0.5f;
    CBitmap* background = nullptr;

private:
    float drawnValue = 0.0f;
    bool detached = false;
};
