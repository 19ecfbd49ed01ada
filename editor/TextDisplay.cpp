/*
 * Sends mouse and focus calls straight to CView, past CTextEdit's own handling, and builds the
 * text edit with no listener and tag -1.
 */
#include "editor/TextDisplay.h"

TextDisplay::TextDisplay(const CRect& size, const char* text, CBitmap* background, long style)
    : CTextEdit(size, nullptr, -1, text, background, style) {}

TextDisplay::~TextDisplay() = default;

void TextDisplay::mouse(CDrawContext* context, CPoint& where) { CView::mouse(context, where); }

void TextDisplay::takeFocus(CDrawContext* context) { CView::takeFocus(context); }

void TextDisplay::looseFocus(CDrawContext* context) { CView::looseFocus(context); }
