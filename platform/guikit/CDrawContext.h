#pragma once

// What a view draws with, and where it reads the mouse during a press. A
// context draws with cairo, into its frame's back buffer or into any image
// surface; it records the area it touched so that the frame can show exactly
// that. The frame makes one context per press or key and drops it when the
// press ends; a view must not keep it beyond that.

#include <cairo.h>

#include "platform/guikit/CColor.h"
#include "platform/guikit/CRect.h"
#include "platform/guikit/FontTable.h"
#include "platform/guikit/InputEvent.h"

class CFrame;

enum CHoriTxtAlign {
    kLeftText = 0,
    kCenterText,
    kRightText,
};

// What drawString does with a text wider than its rectangle.
enum CTextFit {
    kClipText = 0,  // draws it at its size and clips it
    kCondenseText,  // narrows its letters until its ink ends a pixel inside
};

class CDrawContext {
public:
    // Draws into the frame's back buffer; the mouse is the frame's input.
    explicit CDrawContext(CFrame* frame);

    // Draws into an image surface, with no input (popups, tests, renders).
    explicit CDrawContext(cairo_surface_t* target);

    // Shows what it drew when it belongs to a frame.
    ~CDrawContext();

    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    void setFrameColor(const CColor& color) { frameColor = color; }
    CColor getFrameColor() const { return frameColor; }
    void setFillColor(const CColor& color) { fillColor = color; }
    CColor getFillColor() const { return fillColor; }
    void setFontColor(const CColor& color) { fontColor = color; }
    CColor getFontColor() const { return fontColor; }
    void setLineWidth(CCoord width) { lineWidth = width > 0 ? width : 1; }

    // A kit font by id; size 0 takes the size of the kit's font table.
    void setFont(CFont id, CCoord size = 0);
    CFont getFont() const { return fontId; }

    // Lines in the frame colour, through pixel centres.
    void moveTo(const CPoint& point);
    void lineTo(const CPoint& point);

    // A one-pixel outline just inside rect, in the frame colour.
    void drawRect(const CRect& rect);

    // Fills rect with the fill colour.
    void fillRect(const CRect& rect);

    // Text in the font colour, aligned in rect horizontally, centred
    // vertically, and clipped to rect. Text bytes are Latin-1. With opaque
    // set, rect is filled with the fill colour first. A text that fits is
    // drawn the same whatever fit says.
    void drawString(const char* text, const CRect& rect, bool opaque = false,
                    CHoriTxtAlign align = kCenterText, CTextFit fit = kClipText);
    CCoord getStringWidth(const char* text);

    // Drawing is limited to the clip rectangle; the whole target without one.
    void setClipRect(const CRect& rect);
    CRect getClipRect() const { return clip; }
    void resetClipRect();

    // Copies dest's size of pixels from sourceOffset in an image surface to
    // dest (used by CBitmap::draw).
    void drawSurface(cairo_surface_t* source, const CRect& dest, const CPoint& sourceOffset);

    // Mouse buttons and modifier keys (CButton bits) as of the last event.
    long getMouseButtons() const { return buttons; }
    // Pointer position in frame coordinates as of the last event.
    void getMouseLocation(CPoint& where) const { where = mouse; }

    // The tracking step of a press: shows what was drawn, waits for the next
    // change of pointer, buttons or modifiers, stores it and puts the pointer
    // into where. On a gesture stack the wait hands the thread back to the
    // idle call until the next one. Returns false once the left button is up,
    // the input has ended or the press was ended (the window closes); the
    // tracking loop then stops.
    bool trackMouse(CPoint& where);

    // Sets the input state (the frame does this when a press arrives).
    void setMouseState(const CPoint& where, long buttonState);

    CFrame* getFrame() const { return frame; }
    cairo_t* getCairo() const { return cr; }

    // The area drawn since the last call, and forgets it.
    CRect takeDamage();

private:
    void addDamage(const CRect& rect);
    void setSourceColor(const CColor& color);
    void selectFont();

    CFrame* frame = nullptr;
    cairo_t* cr = nullptr;
    CRect targetRect;
    CRect clip;
    CRect damage;
    CColor frameColor = kBlackCColor;
    CColor fillColor = kWhiteCColor;
    CColor fontColor = kBlackCColor;
    CCoord lineWidth = 1;
    CFont fontId = kNormalFontSmall;
    CCoord fontSize = 0;
    CPoint pen;
    CPoint mouse;
    long buttons = 0;
};
