#pragma once

// Base of everything a frame shows: a rectangle in frame coordinates that
// draws itself, may take mouse presses and keys, and carries a dirty flag.
// Setting a value or a text only marks a view dirty; the frame draws dirty
// views in its idle call on the user-interface thread.

#include "platform/guikit/CRect.h"
#include "platform/guikit/CReferenceCounter.h"
#include "platform/vst2/AEffEditor.h"

class CDrawContext;
class CFrame;

class CView : public CReferenceCounter {
public:
    explicit CView(const CRect& size);
    ~CView() override;

    virtual void draw(CDrawContext* context);

    // A press of a mouse button at where (frame coordinates). The plain view
    // does nothing.
    virtual void mouse(CDrawContext* context, CPoint& where);

    // A key while the view has keyboard focus; true when used.
    virtual bool onKeyDown(VstKeyCode& keyCode);

    virtual void setDirty(bool dirty = true) { dirtyFlag = dirty; }
    virtual bool isDirty() const { return dirtyFlag; }

    // Draws the view at once if it is dirty (through the frame, so that the
    // background under it is drawn first), then clears the flag.
    virtual void update(CDrawContext* context);

    // Keyboard focus, given and taken by the frame. The plain view ignores it.
    virtual void takeFocus(CDrawContext* context = nullptr);
    virtual void looseFocus(CDrawContext* context = nullptr);

    // Whether where lies in the area that takes presses.
    virtual bool hitTest(const CPoint& where) const { return size.pointInside(where); }

    // The area the view draws into: its size, unless it shows something
    // elsewhere (a splash picture).
    virtual CRect getDrawArea() const { return size; }

    // The frame adds and removes views; a removed view is no longer drawn.
    virtual void attached(CFrame* frame) { parentFrame = frame; }
    virtual void removed(CFrame* frame);

    void setViewSize(const CRect& rect);
    const CRect& getViewSize() const { return size; }
    CCoord getWidth() const { return size.width(); }
    CCoord getHeight() const { return size.height(); }
    CFrame* getFrame() const { return parentFrame; }

protected:
    CRect size;
    CFrame* parentFrame = nullptr;

private:
    bool dirtyFlag = true;
};
