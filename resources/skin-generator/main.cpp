// Draws the editor's 24 skin bitmaps (resource ids 128 to 151) as PNG files,
// and on request a preview of the whole editor. It fails, writing no bitmap,
// when a page draws a label too close to its panel's border.
//
//   skin_generator <output folder> [--preview <file.png>]

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "ControlCells.h"
#include "PageArtwork.h"
#include "Preview.h"

namespace {

// One skin bitmap: its resource id, the name used in the file name, the function that draws it and
// the size the result must have.
struct Artwork {
    int id;
    const char* name;
    // Returns a new surface, which main keeps in its map and destroys at the end.
    cairo_surface_t* (*draw)();
    int width;
    int height;
};

// The table needs functions without arguments, so these two wrappers fix the argument of
// drawKnobStrip.
cairo_surface_t* knobA() { return drawKnobStrip(false); }
cairo_surface_t* knobB() { return drawKnobStrip(true); }

// The table drives both drawing and writing. Sizes follow from how the sheets are read: 2816 is
// 128 knob frames of 22, and a height of 24 is two rows of 12. The preview looks bitmaps up by
// these ids.
const Artwork artworks[] = {
    {128, "main-page", drawMainPage, 718, 310},
    {129, "modulation-page", drawModulationPage, 718, 310},
    {130, "about", drawAboutPicture, 186, 142},
    {131, "knob-a", knobA, 22, 2816},
    {132, "knob-b", knobB, 22, 2816},
    {133, "digits", drawDigits, 10, 130},
    {134, "plus-minus", drawPlusMinusSwitch, 18, 27},
    {135, "program-step", drawProgramStepSwitches, 36, 27},
    {136, "on-off", drawPowerSwitch, 16, 24},
    {137, "tabs-menu", drawTabsAndMenuButton, 126, 24},
    {138, "banks", drawBankButtons, 48, 24},
    {139, "copy-paste", drawCopyPasteButtons, 64, 24},
    {140, "unison-legato", drawUnisonLegatoButtons, 72, 24},
    {141, "waveforms", drawWaveformButtons, 90, 24},
    {142, "quality", drawQualityButtons, 30, 24},
    {143, "sync", drawSyncButton, 30, 24},
    {144, "filter-family", drawFilterFamilyButtons, 120, 24},
    {145, "filter-slope", drawFilterSlopeButtons, 240, 24},
    {146, "saturation-curves", drawSaturationCurveButtons, 36, 20},
    {147, "envelope-curves", drawEnvelopeCurveButtons, 72, 20},
    {148, "lfo-mode", drawLfoModeButtons, 90, 24},
    {149, "feedback-routing", drawFeedbackRoutingButtons, 30, 24},
    {150, "mod-sources", drawModSourceButtons, 96, 24},
    {151, "mod-targets", drawModTargetButtons, 96, 24},
};

}  // namespace

// Returns 0 on success, 1 when anything failed and 2 for missing arguments. Everything is drawn
// and checked before the first bitmap is written.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [--preview <file.png>]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    // A folder that already exists is not an error, and the error_code form reports failure
    // without throwing.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot make the folder %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return 1;
    }
    const char* preview = nullptr;
    // The bound keeps argv[i + 1] in range. If the option is repeated, the last file name is used.
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--preview") == 0) {
            preview = argv[i + 1];
        }
    }
    std::map<int, cairo_surface_t*> images;
    int failures = 0;
    for (const Artwork& artwork : artworks) {
        cairo_surface_t* image = artwork.draw();
        // Completes pending drawing before the surface is used as an image.
        cairo_surface_flush(image);
        if (cairo_image_surface_get_width(image) != artwork.width ||
            cairo_image_surface_get_height(image) != artwork.height) {
            std::fprintf(stderr, "bitmap %d has the wrong size\n", artwork.id);
            ++failures;
        }
        // Stored even when the size is wrong, so that the preview finds every id.
        images[artwork.id] = image;
    }
    // Asked for only after the loop, when the pages have been drawn.
    failures += labelFaultCount();
    // Faulty artwork leaves the folder as it was; the preview still shows it.
    if (failures == 0) {
        for (const Artwork& artwork : artworks) {
            const std::string path =
                folder + "/" + std::to_string(artwork.id) + "-" + artwork.name + ".png";
            // A failed write is counted and the loop goes on, so one run reports every file that
            // could not be written.
            if (cairo_surface_write_to_png(images[artwork.id], path.c_str()) !=
                CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                ++failures;
            }
        }
    } else {
        std::fprintf(stderr, "nothing written to %s\n", folder.c_str());
    }
    // Does not depend on the failure count, but a preview that cannot be written makes the exit
    // code 1 as well.
    if (preview) {
        cairo_surface_t* picture = drawPreview(images);
        if (cairo_surface_write_to_png(picture, preview) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", preview);
            ++failures;
        }
        cairo_surface_destroy(picture);
    }
    // Has to come after the preview, which copies from these surfaces.
    for (auto& entry : images) {
        cairo_surface_destroy(entry.second);
    }
    return failures == 0 ? 0 : 1;
}
