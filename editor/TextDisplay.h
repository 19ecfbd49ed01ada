#pragma once

// A line of text that only shows what setText gives it, with the font,
// colours and alignment set on it: presses and focus do nothing, so it never
// enters editing.

#include "platform/guikit/CTextEdit.h"

class TextDisplay : public CTextEdit {
public:
    TextDisplay(const CRect& size, const char* text, CBitmap* background, long style);
    ~TextDisplay() override;

    void mouse(CDrawContext* context, CPoint& where) override;
    void takeFocus(CDrawContext* context = nullptr) override;
    void looseFocus(CDrawContext* context = nullptr) override;
};
