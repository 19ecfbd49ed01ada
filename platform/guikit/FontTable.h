#pragma once

// The kit's standard fonts by id. Each id names a family and a size; the
// family is found through fontconfig, which maps "Arial" to a metric-compatible
// free font (Liberation Sans on Debian). A size is the height of the character
// cell (ascent plus descent) in pixels, as the kit's font table gives it; the
// em size cairo draws with is derived from it.

#include <cairo.h>

#include <string>

#include "platform/guikit/CPoint.h"

enum CFont {
    kSystemFont = 0,
    kNormalFontVeryBig,
    kNormalFontBig,
    kNormalFont,
    kNormalFontSmall,  // id 4: "Arial" 11, the font of every text view of the editor
    kNormalFontSmaller,
    kNormalFontVerySmall,
    kSymbolFont,
    kNumStandardFonts
};

class FontTable {
public:
    struct Entry {
        const char* family;
        CCoord size;
    };

    // The table entry of a font id; ids out of range give the system font.
    static const Entry& entry(CFont id);

    // The cairo face of a font id, created once; never null.
    static cairo_font_face_t* face(CFont id);

    // The family fontconfig chose for a font id, e.g. "Liberation Sans".
    static std::string matchedFamily(CFont id);

    // The em size in pixels for a cell height in pixels.
    static double emSize(CFont id, CCoord cellHeight);

    // Rendering options shared by every text the kit draws, so that a render
    // does not depend on the desktop's font settings.
    static void applyOptions(cairo_t* cr);
};
