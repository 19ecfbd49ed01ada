/*
 * Draws lines, rectangles, text and surfaces with cairo and gathers the touched areas into one
 * damage rectangle. Each drawing call changes cairo's state between a save and a restore, then
 * adds its area cut to the clip. The damage goes to the frame's present when the context is
 * destroyed and, during a press, from trackMouse, which takes events from the frame's port so that
 * a view can follow the mouse in a loop.
 */
#include "platform/guikit/CDrawContext.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/guikit/CFrame.h"
#include "platform/guikit/FramePort.h"
#include "platform/guikit/GestureStack.h"

namespace {

// Texts are single bytes (Latin-1); cairo takes UTF-8.
std::string latin1ToUtf8(const char* text) {
    std::string out;
    // Read as unsigned: where char is signed, codes from 0x80 would be negative and pass the test
    // below.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < 0x80) {
            out.push_back(static_cast<char>(*p));
        } else {
            // Codes from 0x80 become two bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
            // 0xA9.
            out.push_back(static_cast<char>(0xC0 | (*p >> 6)));
            out.push_back(static_cast<char>(0x80 | (*p & 0x3F)));
        }
    }
    return out;
}

// How long a tracking loop sleeps between looks at the input.
constexpr int trackingPollMs = 15;

}  // namespace

CDrawContext::CDrawContext(CFrame* frame) : frame(frame) {
    cairo_surface_t* target = frame ? frame->getBackBuffer() : nullptr;
    if (!target) {
        // With no back buffer, a one-pixel surface takes the drawing, so the other methods need no
        // check for a missing target. The context holds its own reference, which is why the
        // surface can be released at once.
        target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        cr = cairo_create(target);
        cairo_surface_destroy(target);
    } else {
        cr = cairo_create(target);
    }
    targetRect = CRect(0, 0, cairo_image_surface_get_width(cairo_get_target(cr)),
                       cairo_image_surface_get_height(cairo_get_target(cr)));
    clip = targetRect;
    FontTable::applyOptions(cr);
}

CDrawContext::CDrawContext(cairo_surface_t* target) {
    cr = cairo_create(target);
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
        targetRect = CRect(0, 0, cairo_image_surface_get_width(target),
                           cairo_image_surface_get_height(target));
    }
    clip = targetRect;
    FontTable::applyOptions(cr);
}

CDrawContext::~CDrawContext() {
    if (frame) {
        // Whatever was drawn since the last present is handed over here, without the view having
        // to ask.
        frame->present(takeDamage());
    }
    cairo_destroy(cr);
}

void CDrawContext::setFont(CFont id, CCoord size) {
    fontId = id;
    fontSize = size;
}

void CDrawContext::setSourceColor(const CColor& color) {
    cairo_set_source_rgb(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
}

void CDrawContext::selectFont() {
    cairo_set_font_face(cr, FontTable::face(fontId));
    // A size of 0 or less selects the font's own size from the table.
    const CCoord cell = fontSize > 0 ? fontSize : FontTable::entry(fontId).size;
    cairo_set_font_size(cr, FontTable::emSize(fontId, cell));
}

void CDrawContext::addDamage(const CRect& rect) {
    CRect area = rect;
    // Nothing outside the clip can have changed, so it need not be presented.
    area.bound(clip);
    damage.unite(area);
}

void CDrawContext::moveTo(const CPoint& point) { pen = point; }

void CDrawContext::lineTo(const CPoint& point) {
    cairo_save(cr);
    setSourceColor(frameColor);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    // The half pixel puts the line on pixel centres: with width 1, a line from (2, 5) to (8, 5)
    // fills row 5, and the square caps make it cover columns 2 to 8 in full.
    cairo_move_to(cr, pen.x + 0.5, pen.y + 0.5);
    cairo_line_to(cr, point.x + 0.5, point.y + 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    CRect area(std::min(pen.x, point.x), std::min(pen.y, point.y), std::max(pen.x, point.x) + 1,
               std::max(pen.y, point.y) + 1);
    area.inset(-lineWidth, -lineWidth);
    addDamage(area);
    pen = point;
}

void CDrawContext::drawRect(const CRect& rect) {
    if (rect.isEmpty()) {
        return;
    }
    cairo_save(cr);
    setSourceColor(frameColor);
    cairo_set_line_width(cr, 1.0);
    // The outline stays inside the rectangle: with left 0 and width 10 the path runs from 0.5 to
    // 9.5, so the stroke fills columns 0 and 9.
    cairo_rectangle(cr, rect.left + 0.5, rect.top + 0.5, rect.width() - 1.0, rect.height() - 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    addDamage(rect);
}

void CDrawContext::fillRect(const CRect& rect) {
    if (rect.isEmpty()) {
        return;
    }
    cairo_save(cr);
    setSourceColor(fillColor);
    cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
    cairo_fill(cr);
    cairo_restore(cr);
    addDamage(rect);
}

void CDrawContext::drawString(const char* text, const CRect& rect, bool opaque, CHoriTxtAlign align,
                              CTextFit fit) {
    // Filled before the text is checked, so an empty string still wipes what stood there.
    if (opaque) {
        fillRect(rect);
    }
    if (!text || !*text || rect.isEmpty()) {
        return;
    }
    const std::string utf8 = latin1ToUtf8(text);
    cairo_save(cr);
    // The clip keeps letters from spilling over, so rect alone is enough as damage.
    cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
    cairo_clip(cr);
    selectFont();
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    double x = rect.left;
    // The text's span from its origin: the advance, or the ink where a
    // letter reaches beyond it.
    const double spanLeft = std::min(0.0, extents.x_bearing);
    const double spanRight = std::max(extents.x_advance, extents.x_bearing + extents.width);
    if (fit == kCondenseText && spanRight - spanLeft > rect.width()) {
        // Only the width shrinks, so the letters keep their height and
        // baseline. The text then fills the rectangle but its last column,
        // which keeps it from looking cut off; a letter drawn at its position
        // rounded to the pixel (half a pixel at most) still leaves it free.
        const double scale = (rect.width() - 1.5) / (spanRight - spanLeft);
        cairo_matrix_t matrix;
        cairo_get_font_matrix(cr, &matrix);
        cairo_matrix_scale(&matrix, scale, 1.0);
        cairo_set_font_matrix(cr, &matrix);
        // Shifts the origin so that ink reaching left of it starts at rect.left: with spanLeft -2
        // and scale 0.5, x is rect.left + 1. The alignment plays no part, since the text spans the
        // rectangle.
        x = rect.left - spanLeft * scale;
    } else if (align == kCenterText) {
        // Whole pixels: an advance of 41 in a width of 50 starts 4 pixels in, not 4.5.
        x = rect.left + std::floor((rect.width() - extents.x_advance) / 2.0);
    } else if (align == kRightText) {
        x = rect.right - std::ceil(extents.x_advance);
    }
    // Centres the font's line height rather than this text's ink, so the baseline does not depend
    // on the letters: height 20, ascent 11 and descent 3 give round(3 + 11) = 14 below rect.top.
    const double baseline =
        rect.top + std::round((rect.height() - (font.ascent + font.descent)) / 2.0 + font.ascent);
    setSourceColor(fontColor);
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, utf8.c_str());
    cairo_restore(cr);
    addDamage(rect);
}

CCoord CDrawContext::getStringWidth(const char* text) {
    if (!text || !*text) {
        return 0;
    }
    const std::string utf8 = latin1ToUtf8(text);
    cairo_save(cr);
    selectFont();
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_restore(cr);
    // Rounded up, so an advance of 40.2 reports 41 and the last part of a letter still has room.
    return static_cast<CCoord>(std::ceil(extents.x_advance));
}

void CDrawContext::setClipRect(const CRect& rect) {
    clip = rect;
    clip.bound(targetRect);
    // cairo_clip can only narrow the current clip, so without the reset the new rectangle would be
    // intersected with the old one.
    cairo_reset_clip(cr);
    cairo_rectangle(cr, clip.left, clip.top, clip.width(), clip.height());
    cairo_clip(cr);
}

void CDrawContext::resetClipRect() {
    clip = targetRect;
    cairo_reset_clip(cr);
}

void CDrawContext::drawSurface(cairo_surface_t* source, const CRect& dest,
                               const CPoint& sourceOffset) {
    if (!source || dest.isEmpty()) {
        return;
    }
    cairo_save(cr);
    cairo_rectangle(cr, dest.left, dest.top, dest.width(), dest.height());
    cairo_clip(cr);
    // Places the source so that sourceOffset lands on dest's top left corner: an offset y of 120
    // with dest.top 10 puts the source's top at -110, and the clip hides the rest.
    cairo_set_source_surface(cr, source, dest.left - sourceOffset.x, dest.top - sourceOffset.y);
    // The filter belongs to the pattern just set as source, so it has to follow that call.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    addDamage(dest);
}

void CDrawContext::setMouseState(const CPoint& where, long buttonState) {
    // Seeds the state trackMouse starts from; without kLButton in it, trackMouse returns false at
    // once.
    mouse = where;
    buttons = buttonState;
}

// Returns true with a new position while the left button is held, and false once the press is
// over; where receives the last known position in both cases.
bool CDrawContext::trackMouse(CPoint& where) {
    FramePort* port = frame ? frame->getPort() : nullptr;
    if (!port || !(buttons & kLButton)) {
        buttons &= ~kAnyMouseButton;
        where = mouse;
        return false;
    }
    // Show the view's own drawing and whatever else changed meanwhile.
    frame->drawDirtyViews(this);
    frame->present(takeDamage());
    // On a gesture stack nothing is waited for here: with no event waiting
    // the press hands the thread back to the idle call and goes on in the
    // next one.
    GestureStack* gesture = GestureStack::current();
    for (;;) {
        InputEvent event;
        const WaitResult result = port->waitEvent(event, gesture ? 0 : trackingPollMs);
        if (result == WaitResult::timeout) {
            frame->drawDirtyViews(this);
            frame->present(takeDamage());
            // When suspend returns false, result is still timeout, so the test below ends the
            // press with the buttons cleared.
            if (!gesture || gesture->suspend()) {
                continue;
            }
        }
        if (result != WaitResult::event) {
            buttons &= ~kAnyMouseButton;
            where = mouse;
            return false;
        }
        // Keys pressed during a press are dropped and neither move nor end it.
        if (event.type == InputEvent::Type::keyDown) {
            continue;
        }
        mouse = event.where;
        buttons = event.buttons;
        where = mouse;
        // The event that releases the button returns false too, but its position has already been
        // stored.
        return (buttons & kLButton) != 0;
    }
}

CRect CDrawContext::takeDamage() {
    // Taking and clearing in one step keeps an area from being presented again by the next call.
    const CRect area = damage;
    damage = CRect();
    return area;
}
