// Both editor pages rendered on an offscreen window with a program of many
// settings, compared with their golden pictures within a tolerance, and
// written as PNG files into the build folder for a person to look at.
// QUORVEL_UPDATE_GOLDEN=1 writes new golden pictures instead.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "editor/EditorFrame.h"
#include "editor/SynthEditor.h"
#include "plugin/ProgramRecord.h"
#include "plugin/parameters/ParameterTable.h"
#include "support/EditorRig.h"

using namespace editor_rig;

namespace {

// The path starts from __FILE__, so the pictures are found in the source tree beside this test:
// "main_page" gives data/editor_main_page_golden.png.
std::filesystem::path goldenPath(const char* page) {
    return std::filesystem::path(__FILE__).parent_path() / "data" /
           (std::string("editor_") + page + "_golden.png");
}

// Underscores become dashes, so "main_page" is written as editor-main-page.png and cannot be
// mistaken for a golden file.
std::filesystem::path renderPath(const char* page) {
    std::string name = std::string("editor-") + page + ".png";
    for (char& c : name) c = c == '_' ? '-' : c;
    return std::filesystem::path(QUORVEL_RENDER_DIR) / name;
}

// A program that lights something in every section.
ProgramRecord sampleProgram() {
    ProgramRecord p = {};
    std::strcpy(p.name, "Render Check");
    // A fixed spread keeps the picture repeatable. Since 37 and 100 share no factor, the first 100
    // values all differ, running from 0.1 to 0.892; i = 1 gives 0.396. The assignments below must
    // follow this loop, which would overwrite them.
    for (int i = 0; i < ProgramRecord::kValueCount; ++i) {
        p.value[i] = 0.1f + 0.8f * static_cast<float>((i * 37) % 100) / 100.0f;
    }
    p.value[Param::Osc1Waveform] = indexToNormalized(2 * 3 + 1, 12);  // saw, M
    p.value[Param::Osc2Waveform] = indexToNormalized(3 * 3 + 2, 12);  // pulse, H
    p.value[Param::Osc1Sync] = 1.0f;
    p.value[Param::FilterOn] = 1.0f;
    p.value[Param::FilterType] = indexToNormalized(9, 16);  // band-pass, wide top row
    p.value[Param::Lfo1Waveform] = indexToNormalized(0b100101, 64);
    p.value[Param::Osc2ModAConnection] = indexToNormalized(5 * 4 + 2, 32);
    // The middle of the sixteenth of 64 equal steps, 15.5 / 64 = 0.2421875, so rounding cannot tip
    // it into a neighbouring step.
    p.value[Param::VoiceCount] = (16 - 0.5f) / 64;
    p.value[Param::PitchBendRange] = indexToNormalized(12, 25);
    p.value[Param::MidiChannel] = indexToNormalized(0, 17);
    p.value[Param::modSource(0)] = indexToNormalized(129, 138);
    p.value[Param::modSource(1)] = indexToNormalized(64, 138);
    p.value[Param::modSensAssign(0)] = indexToNormalized(133, 137);
    p.value[Param::modDestination(0)] = indexToNormalized(14, 26);
    p.value[Param::modDestination(3)] = indexToNormalized(10, 26);
    return p;
}

// The program strip's three groups draw in areas of their own, checked by
// their own tests; the pages' pictures leave them out.
bool inProgramStrip(CCoord x, CCoord y) {
    // Right and bottom edges are exclusive, so the first area covers 72 by 26 pixels.
    const CRect areas[] = {CRect(271, 277, 343, 303), CRect(401, 293, 557, 305),
                           CRect(674, 290, 710, 302)};
    for (const CRect& r : areas) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
}

// The fatal assertions and the skip return from this function only. The test body carries on,
// which lets one update run write both golden pictures.
void compareWithGolden(OffscreenWindow& window, const char* page) {
    // Written before any comparison, so the picture is there to look at when a check below fails.
    ASSERT_TRUE(window.writePng(renderPath(page).string().c_str())) << renderPath(page);
    if (std::getenv("QUORVEL_UPDATE_GOLDEN")) {
        ASSERT_TRUE(window.writePng(goldenPath(page).string().c_str()));
        GTEST_SKIP() << "golden picture written to " << goldenPath(page);
    }
    cairo_surface_t* golden = cairo_image_surface_create_from_png(goldenPath(page).c_str());
    // Cairo reports a missing or unreadable file through the surface status, not through a null
    // pointer.
    ASSERT_EQ(cairo_surface_status(golden), CAIRO_STATUS_SUCCESS) << goldenPath(page);
    // The loop below indexes the golden data by the frame's size, so a picture of another size
    // must stop here.
    ASSERT_EQ(cairo_image_surface_get_width(golden), EditorFrame::width);
    ASSERT_EQ(cairo_image_surface_get_height(golden), EditorFrame::height);
    const unsigned char* data = cairo_image_surface_get_data(golden);
    const int stride = cairo_image_surface_get_stride(golden);
    // Bitmaps copy exactly; text may differ a little between font renderers.
    int off = 0;
    int far = 0;
    for (CCoord y = 0; y < EditorFrame::height; ++y) {
        for (CCoord x = 0; x < EditorFrame::width; ++x) {
            if (inProgramStrip(x, y)) continue;
            std::uint32_t word;
            // The word holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top
            // byte is ignored. Rows are stepped by the stride, which may be wider than four bytes
            // per pixel.
            std::memcpy(&word, data + y * stride + 4 * x, 4);
            const CColor got = window.pixel(x, y);
            // The sum runs from 0 to 765. Golden (200, 100, 50) against (180, 100, 60) gives 30,
            // which counts as off but not as far.
            const int difference = std::abs(int((word >> 16) & 255) - got.red) +
                                   std::abs(int((word >> 8) & 255) - got.green) +
                                   std::abs(int(word & 255) - got.blue);
            off += difference > 0 ? 1 : 0;
            far += difference > 96 ? 1 : 0;
        }
    }
    cairo_surface_destroy(golden);
    // The limits are shares of the whole window, skipped strip included.
    const int pixels = EditorFrame::width * EditorFrame::height;
    EXPECT_LE(off, pixels / 100) << "pixels that differ at all; see " << renderPath(page);
    EXPECT_LE(far, pixels / 1000) << "pixels that differ much; see " << renderPath(page);
}

}  // namespace

TEST(EditorRender, BothPagesMatchTheirGoldenPictures) {
    RecordingPlugin plugin;
    SynthEditor editor(&plugin);
    editor.setTitles("Quorvel2 Software Synthesizer", "Version 2.0");
    float map[32] = {};
    for (int slot = 0; slot < 16; ++slot) {
        // Slot 3 takes the last of the 129 choices and slot 5 below the last of 100, so both list
        // ends are drawn.
        map[slot] = indexToNormalized(slot == 3 ? 128 : slot * 7, 129);
        map[16 + slot] = indexToNormalized(slot == 5 ? 99 : slot * 6, 100);
        plugin.values[Param::MapControl1 + slot] = map[slot];
        plugin.values[Param::MapParameter1 + slot] = map[16 + slot];
    }
    editor.setProgramAndControllerMap(sampleProgram(), map);
    OffscreenWindow window(EditorFrame::width, EditorFrame::height);
    ASSERT_TRUE(editor.open(window.handle()));
    editor.idle();
    compareWithGolden(window, "main_page");

    window.script().click(650, 296);  // the CONTROL tab
    editor.idle();
    // Fatal, so that a missed click cannot compare, or save as golden, the wrong page.
    ASSERT_EQ(editor.getEditorFrame()->getCurrentPage(), 1);
    compareWithGolden(window, "modulation_page");
    // The window is declared after the editor and so destroyed first; the editor has to let go of
    // it here.
    editor.close();
}
