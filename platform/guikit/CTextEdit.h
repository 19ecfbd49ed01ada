#pragma once

// A text field that can be edited in place. A press takes keyboard focus and
// starts an edit with the whole text selected; Return (or Enter) or a press
// elsewhere ends it and tells the listener, Escape ends it and keeps the old
// text. Removing or destroying the field during an edit drops the edit
// without telling anybody.

#include <string>

#include "platform/guikit/CParamDisplay.h"

class CTextEdit : public CParamDisplay {
public:
    static constexpr int maxTextLength = 255;

    CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* text = nullptr,
              CBitmap* background = nullptr, long style = 0);
    ~CTextEdit() override;

    // Copies at most maxTextLength bytes.
    virtual void setText(const char* newText);
    // Copies the text and a terminating zero into text (maxTextLength + 1 bytes).
    virtual void getText(char* out) const;

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where) override;
    bool onKeyDown(VstKeyCode& keyCode) override;
    void takeFocus(CDrawContext* context = nullptr) override;
    void looseFocus(CDrawContext* context = nullptr) override;
    void removed(CFrame* frame) override;

    bool isEditing() const { return editing; }

protected:
    char text[maxTextLength + 1] = {};

private:
    void endEdit(bool commit, CDrawContext* context);
    void stopFocus();
    void insertCharacter(char character);
    std::size_t caretFromX(CDrawContext* context, CCoord x) const;

    bool editing = false;
    bool allSelected = false;
    std::string editText;
    std::size_t caret = 0;
};
