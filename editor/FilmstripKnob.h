#pragma once

// The editor's knob: drawn from a filmstrip, and dragged in straight lines
// rather than turned. Moving right or up raises the value, left or down lowers
// it, both directions adding up: 200 pixels cover the whole range, 2000 while
// Shift is held. The value is always worked out from the press point, so a
// pointer that went past an end has to come back before the value moves.

#include "platform/guikit/CAnimKnob.h"

// Hears when a press on a knob begins and when it ends (the button went up),
// so that a drag reaches the host as one edit gesture.
class KnobGestureListener {
public:
    virtual ~KnobGestureListener() = default;
    virtual void gestureBegan(CControl* knob) = 0;
    virtual void gestureEnded(CControl* knob) = 0;
};

class FilmstripKnob : public CAnimKnob {
public:
    static constexpr float defaultSensitivity = 0.005f;
    static constexpr float fineFactor = 0.1f;

    // frameHeight: the height of one frame; the bitmap holds as many frames
    // as its height allows.
    FilmstripKnob(const CRect& size, CControlListener* listener, long tag, CCoord frameHeight,
                  CBitmap* bitmap, const CPoint& offset = CPoint());
    ~FilmstripKnob() override;

    void mouse(CDrawContext* context, CPoint& where) override;
    void valueToPoint(CPoint& point) override;
    float valueFromPoint(CPoint& point) override;

    // Whether a press is being tracked (its draw context is in use).
    bool isTracking() const { return mouseContext != nullptr; }

    // Told of each press's start and end; a knob taken out of its frame
    // tells it nothing more.
    void setGestureListener(KnobGestureListener* gestureListener) {
        this->gestureListener = gestureListener;
    }
    void removed(CFrame* frame) override;

private:
    float sensitivity = defaultSensitivity;
    float startValue = 0.0f;
    CPoint startPoint;
    CDrawContext* mouseContext = nullptr;
    bool fine = false;
    KnobGestureListener* gestureListener = nullptr;
};
