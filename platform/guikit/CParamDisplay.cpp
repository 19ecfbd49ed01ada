/*
 * Paints background, frame and one line of text, in that order, so that later layers cover earlier
 * ones. draw turns the value into a string and hands it to drawText, which also takes strings from
 * other controls.
 */
#include "platform/guikit/CParamDisplay.h"

#include <cmath>
#include <cstdio>

#include "platform/guikit/CBitmap.h"

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, long style)
    : CControl(size, nullptr, 0, background), style(style) {}

void CParamDisplay::draw(CDrawContext* context) {
    char text[32] = "";
    // A NaN or infinite value leaves the text empty, so only background and frame appear.
    if (std::isfinite(value)) {
        std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
    }
    drawText(context, text);
}

CRect CParamDisplay::textArea() const {
    CRect area = size;
    // With a frame, a size of 0, 0, 100, 20 gives 2, 1, 98, 19.
    area.inset(textInset, (style & kNoFrame) || transparent ? 0 : 1);
    return area;
}

void CParamDisplay::drawText(CDrawContext* context, const char* text, CBitmap* newBack) {
    if (!context || (style & kNoDrawStyle)) {
        return;
    }
    if (CBitmap* bitmap = newBack ? newBack : background) {
        bitmap->draw(context, size);
    } else if (!transparent) {
        context->setFillColor(backColor);
        context->fillRect(size);
    }
    if (!(style & kNoFrame) && !transparent) {
        context->setFrameColor(frameColor);
        context->drawRect(size);
    }
    if (!(style & kNoTextStyle) && text && *text) {
        const CRect previous = context->getClipRect();
        CRect clip = textArea();
        // Cutting to the clip already in force keeps a partial redraw from spreading.
        clip.bound(previous);
        context->setClipRect(clip);
        context->setFont(fontId);
        context->setFontColor(fontColor);
        context->drawString(text, textArea(), false, horiAlign, textFit);
        context->setClipRect(previous);
    }
}
