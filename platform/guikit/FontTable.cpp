/*
 * Turns a font id into a cairo face and an em size. The first request for an id searches through
 * fontconfig, measures the face and stores both in a table shared by the whole process; later
 * requests read that entry. Ids out of range are mapped to the system font before either table is
 * indexed.
 */
#include "platform/guikit/FontTable.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <mutex>

namespace {

constexpr std::array<FontTable::Entry, kNumStandardFonts> fontEntries = {{
    {"Arial", 12},   // system
    {"Arial", 18},   // very big
    {"Arial", 14},   // big
    {"Arial", 12},   // normal
    {"Arial", 11},   // small
    {"Arial", 10},   // smaller
    {"Arial", 9},    // very small
    {"Symbol", 12},  // symbol
}};

struct LoadedFont {
    // Null marks a slot that has not been loaded yet.
    cairo_font_face_t* face = nullptr;
    std::string family;
    double cellPerEm = 1.15;  // ascent + descent for an em of 1
};

// Guards the filling of loadedFonts, so two threads asking for the same id load it once.
std::mutex fontMutex;
std::array<LoadedFont, kNumStandardFonts> loadedFonts;

int indexOf(CFont id) { return (id >= 0 && id < kNumStandardFonts) ? id : kSystemFont; }

double measureCellPerEm(cairo_font_face_t* face) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinted metrics are rounded to whole pixels, which would distort the ratio; with hinting off
    // and a large em it stays precise. The surface is one pixel because nothing is drawn.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_set_font_face(cr, face);
    constexpr double probeEm = 1000.0;
    cairo_set_font_size(cr, probeEm);
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    cairo_font_options_destroy(options);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    const double cell = (extents.ascent + extents.descent) / probeEm;
    // A ratio outside 0.5 to 3.0 is taken as unusable, and this default keeps emSize from dividing
    // by zero.
    return cell > 0.5 && cell < 3.0 ? cell : 1.15;
}

// Asks fontconfig for the family (with its metric aliases) and makes a cairo
// face of the best match; falls back to cairo's own lookup of the name.
LoadedFont loadFont(const char* family) {
    LoadedFont font;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // A second family in the pattern is a weaker wish, used when the first has no good match.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must come before the match, since they add the configured aliases and
    // defaults to the pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match) {
        FcChar8* matched = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch && matched) {
            // The matched string belongs to match, so it is copied before match is destroyed.
            font.family = reinterpret_cast<const char*>(matched);
        }
        font.face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
    }
    // cairo reports failure through a face in an error state, not through null, so the status is
    // checked as well.
    if (!font.face || cairo_font_face_status(font.face) != CAIRO_STATUS_SUCCESS) {
        if (font.face) {
            cairo_font_face_destroy(font.face);
        }
        font.face =
            cairo_toy_font_face_create(family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        font.family = family;
    }
    font.cellPerEm = measureCellPerEm(font.face);
    return font;
}

const LoadedFont& loaded(CFont id) {
    const int index = indexOf(id);
    std::lock_guard<std::mutex> lock(fontMutex);
    LoadedFont& font = loadedFonts[index];
    if (!font.face) {
        font = loadFont(fontEntries[index].family);
    }
    // The reference stays usable after the lock is released: a filled slot is not written again
    // and its face is kept.
    return font;
}

}  // namespace

const FontTable::Entry& FontTable::entry(CFont id) { return fontEntries[indexOf(id)]; }

cairo_font_face_t* FontTable::face(CFont id) { return loaded(id).face; }

std::string FontTable::matchedFamily(CFont id) { return loaded(id).family; }

// At a ratio of 1.15, a cell of 11 pixels gives an em of about 9.57.
double FontTable::emSize(CFont id, CCoord cellHeight) { return cellHeight / loaded(id).cellPerEm; }

void FontTable::applyOptions(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Unrounded metrics let text widths scale evenly with the em size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}
