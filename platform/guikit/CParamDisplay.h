#pragma once

// A text field that shows its value: background (a bitmap or a fill colour),
// a one-pixel frame and one line of text in a kit font, aligned and clipped.
// Its drawText is what text views and option menus draw with.

#include "platform/guikit/CColor.h"
#include "platform/guikit/CControl.h"
#include "platform/guikit/CDrawContext.h"

// Style bits of the text views.
enum CParamDisplayStyle : long {
    kNoTextStyle = 8,   // no text
    kNoDrawStyle = 16,  // draws nothing at all
    kNoFrame = 64,      // no frame line
};

class CParamDisplay : public CControl {
public:
    // Space between the frame and the text at either end.
    static constexpr CCoord textInset = 2;

    explicit CParamDisplay(const CRect& size, CBitmap* background = nullptr, long style = 0);

    void draw(CDrawContext* context) override;

    void setFont(CFont id) { setAndMark(fontId, id); }
    CFont getFont() const { return fontId; }
    void setFontColor(const CColor& color) { setAndMark(fontColor, color); }
    CColor getFontColor() const { return fontColor; }
    void setBackColor(const CColor& color) { setAndMark(backColor, color); }
    CColor getBackColor() const { return backColor; }
    void setFrameColor(const CColor& color) { setAndMark(frameColor, color); }
    CColor getFrameColor() const { return frameColor; }
    void setHoriAlign(CHoriTxtAlign align) { setAndMark(horiAlign, align); }
    CHoriTxtAlign getHoriAlign() const { return horiAlign; }
    void setStyle(long newStyle) { setAndMark(style, newStyle); }
    long getStyle() const { return style; }
    // Whether a text wider than the text area is clipped (the default) or
    // condensed to fit it.
    void setTextFit(CTextFit fit) { setAndMark(textFit, fit); }
    CTextFit getTextFit() const { return textFit; }
    // A transparent display draws no background and no frame.
    void setTransparency(bool value) { setAndMark(transparent, value); }
    bool getTransparency() const { return transparent; }

    // Background (newBack, else its own bitmap, else the back colour), frame
    // and text.
    virtual void drawText(CDrawContext* context, const char* text, CBitmap* newBack = nullptr);

protected:
    // The rectangle the text is aligned in and clipped to.
    CRect textArea() const;

    CFont fontId = kNormalFontSmall;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kBlackCColor;
    CHoriTxtAlign horiAlign = kCenterText;
    CTextFit textFit = kClipText;
    long style = 0;
    bool transparent = false;

private:
    template <typename T>
    void setAndMark(T& field, const T& newValue) {
        if (!(field == newValue)) {
            field = newValue;
            setDirty(true);
        }
    }
};
