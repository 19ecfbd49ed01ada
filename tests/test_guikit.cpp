// The GUI kit on image surfaces with scripted input, and once in a real X11
// child window under Xvfb.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/guikit/AEffGUIEditor.h"
#include "platform/guikit/BitmapResources.h"
#include "platform/guikit/CAnimKnob.h"
#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CFrame.h"
#include "platform/guikit/CKickButton.h"
#include "platform/guikit/COnOffButton.h"
#include "platform/guikit/COptionMenu.h"
#include "platform/guikit/CRockerSwitch.h"
#include "platform/guikit/CSpecialDigit.h"
#include "platform/guikit/CSplashScreen.h"
#include "platform/guikit/CTextEdit.h"
#include "platform/guikit/GestureStack.h"
#include "platform/guikit/MenuPopup.h"
#include "platform/guikit/OffscreenWindow.h"
#include "tests/support/XEvents.h"
#include "tests/support/XvfbDisplayTest.h"

namespace {

// The inks lie far apart in the summed channel difference that countNear uses: yellow and blue by
// 220 + 180 + 170 = 570, yellow and red by 240. A tolerance of 200 round yellow therefore takes in
// neither of the other two.
constexpr CColor red = {200, 30, 30, 0};
constexpr CColor blue = {20, 40, 210, 0};
constexpr CColor yellow = {240, 220, 40, 0};

// A bitmap whose every pixel tells where it lies: red = x, green = y % 256,
// blue = 8 + 16 * (y / 256). Reading a drawn pixel back names the source.
CBitmap* makeCodedBitmap(CCoord width, CCoord height) {
    // RGB24 stores a pixel as a 32-bit word in the machine's byte order, with red in bits 16 to
    // 23, green in 8 to 15 and blue in 0 to 7. Writing whole words keeps the code independent of
    // that byte order.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards;
    // without them it may work on stale contents.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    // A row may be longer than 4 x width bytes, so rows are found by the stride.
    const int stride = cairo_image_surface_get_stride(image);
    for (CCoord y = 0; y < height; ++y) {
        for (CCoord x = 0; x < width; ++x) {
            // The pixel at (5, 300) gets red 5, green 44 and blue 24. Red holds x up to 255 and
            // starts again from 0 beyond that, so a bitmap wider than 256 could not be told apart
            // across its width.
            const std::uint32_t word = (static_cast<std::uint32_t>(x & 255) << 16) |
                                       (static_cast<std::uint32_t>(y & 255) << 8) |
                                       static_cast<std::uint32_t>(8 + 16 * (y / 256));
            std::memcpy(data + y * stride + 4 * x, &word, 4);
        }
    }
    cairo_surface_mark_dirty(image);
    CBitmap* bitmap = new CBitmap(image);
    // Gives up this function's own reference to the surface; the bitmap has to hold its own from
    // here on. The caller receives the bitmap with one reference and ends it with forget().
    cairo_surface_destroy(image);
    return bitmap;
}

// Undoes the coding of makeCodedBitmap: green 44 and blue 24 give y = 44 + 256 x ((24 - 8) / 16) =
// 300. It works on pixels copied one to one; scaling or blending would mix the codes.
CPoint sourceOf(const CColor& pixel) {
    return CPoint(pixel.red, pixel.green + 256 * ((pixel.blue - 8) / 16));
}

// One report as the listener got it. Both numbers are copied at the time of the call, so later
// changes to the control, or its removal, do not alter the record.
struct Heard {
    long tag;
    float value;
};

class RecordingListener : public CControlListener {
public:
    // Reports are appended in the order they arrive, so tests can compare whole sequences and
    // notice a missing or doubled one.
    void valueChanged(CDrawContext*, CControl* control) override {
        heard.push_back({control->getTag(), control->getValue()});
    }
    std::vector<Heard> heard;
};

// A view that counts its draws and presses.
class ProbeView : public CView {
public:
    explicit ProbeView(const CRect& size, CColor color = red) : CView(size), color(color) {}
    // Draws without touching the dirty state. The tests that count draws thus rely on the frame to
    // clear it once the view has been drawn.
    void draw(CDrawContext* context) override {
        ++draws;
        context->setFillColor(color);
        context->fillRect(size);
    }
    void mouse(CDrawContext*, CPoint& where) override {
        // The position is stored as passed in, in the coordinates of the frame: a press at (35,
        // 35) on a view whose corner is (30, 30) is kept as (35, 35).
        ++presses;
        lastPress = where;
    }
    CColor color;
    int draws = 0;
    int presses = 0;
    CPoint lastPress;
};

// A frame on an offscreen window of its size, drawn once.
class KitTest : public ::testing::Test {
protected:
    static constexpr CCoord width = 160;
    static constexpr CCoord height = 100;

    // The window stands before the frame because members are built in this order and destroyed in
    // reverse. The frame gets the window's handle when it is built, and the window still exists
    // while the frame is torn down.
    OffscreenWindow window{width, height};
    // Tests hand their views over with addView and do not release them afterwards; the frame takes
    // care of them from then on. The null argument means that no editor is attached.
    CFrame frame{CRect(0, 0, width, height), window.handle(), nullptr};
    RecordingListener listener;

    // Script calls put input in a queue; a later frame.idle() takes it out and acts on it. A test
    // therefore writes its script first, then calls idle, then looks at the result.
    ScriptedInput& script() { return window.script(); }
    CColor pixel(CCoord x, CCoord y) { return window.pixel(x, y); }
};

// Counts the pixels of a rectangle on screen whose colour is near ink.
int countNear(OffscreenWindow& window, const CRect& rect, const CColor& ink, int tolerance = 60) {
    int count = 0;
    for (CCoord y = rect.top; y < rect.bottom; ++y) {
        for (CCoord x = rect.left; x < rect.right; ++x) {
            const CColor p = window.pixel(x, y);
            if (std::abs(p.red - ink.red) + std::abs(p.green - ink.green) +
                    std::abs(p.blue - ink.blue) <
                tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// The columns of rect that hold at least one pixel near ink.
std::vector<CCoord> inkedColumns(OffscreenWindow& window, const CRect& rect, const CColor& ink) {
    std::vector<CCoord> columns;
    for (CCoord x = rect.left; x < rect.right; ++x) {
        if (countNear(window, CRect(x, rect.top, x + 1, rect.bottom), ink, 200) > 0) {
            columns.push_back(x);
        }
    }
    return columns;
}

}  // namespace

// ---------------------------------------------------------------- bitmaps

TEST_F(KitTest, BitmapDrawsTheSubRectangleAtItsOffset) {
    CBitmap* bitmap = makeCodedBitmap(40, 30);
    {
        // The inner block ends the drawing context before any pixel is read back.
        CDrawContext context(&frame);
        // Target pixel (13, 22) lies 3 right and 2 down from the corner (10, 20), so it must show
        // the source at (5 + 3, 7 + 2) = (8, 9).
        bitmap->draw(&context, CRect(10, 20, 14, 23), CPoint(5, 7));
        // Source partly outside the bitmap: only the part inside is drawn.
        bitmap->draw(&context, CRect(50, 50, 60, 60), CPoint(35, 25));
    }
    EXPECT_EQ(sourceOf(pixel(10, 20)), CPoint(5, 7));
    EXPECT_EQ(sourceOf(pixel(13, 22)), CPoint(8, 9));
    EXPECT_EQ(pixel(14, 20), kBlackCColor);
    EXPECT_EQ(pixel(10, 23), kBlackCColor);
    // The bitmap is 40 x 30, so an offset of (35, 25) leaves 5 x 5 pixels to copy. They land on 50
    // to 54 in both directions, and the pixel at 55 keeps the background.
    EXPECT_EQ(sourceOf(pixel(54, 54)), CPoint(39, 29));
    EXPECT_EQ(pixel(55, 55), kBlackCColor);
    bitmap->forget();
}

TEST(BitmapResourcesTest, ResourceIdsDecodeEmbeddedPngData) {
    // Static because the two lambdas below capture nothing, and a lambda without captures can
    // reach variables with static storage but not the locals of the test.
    static std::vector<unsigned char> png;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo delivers the PNG data in several pieces, so each call appends to the end of what is
    // already there.
    cairo_surface_write_to_png_stream(
        image,
        [](void*, const unsigned char* data, unsigned int length) {
            png.insert(png.end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        nullptr);
    cairo_surface_destroy(image);
    // The lookup tells whether it knows an id and, if so, hands out a pointer into png without a
    // copy. The bytes must stay in place while a bitmap is made from them.
    BitmapResources::setLookup([](long id, BitmapResource& resource) {
        if (id != 700) {
            return false;
        }
        resource.data = png.data();
        resource.size = png.size();
        return true;
    });
    CBitmap* known = new CBitmap(700);
    CBitmap* unknown = new CBitmap(701);
    // The lookup is taken away before the checks, so what they find was obtained when the bitmaps
    // were constructed. It also keeps the lambda from serving later tests.
    BitmapResources::setLookup(nullptr);
    EXPECT_TRUE(known->isLoaded());
    EXPECT_EQ(known->getWidth(), 3);
    EXPECT_EQ(known->getHeight(), 2);
    // An unknown id gives an object that can be used but is empty, with isLoaded() false and width
    // 0, rather than a null pointer or an exception.
    EXPECT_FALSE(unknown->isLoaded());
    EXPECT_EQ(unknown->getWidth(), 0);
    known->forget();
    unknown->forget();
}

// ---------------------------------------------------------------- text

TEST(FontTableTest, FontFourIsAMetricCompatibleSansOfCellHeightEleven) {
    // matchedFamily names the font the system really supplies, while the table entry asks for
    // Arial. Liberation Sans has the same letter widths as Arial, so texts take the same room with
    // either; another font on the machine fails here.
    const std::string family = FontTable::matchedFamily(kNormalFontSmall);
    EXPECT_TRUE(family == "Liberation Sans" || family == "Arial") << family;
    EXPECT_STREQ(FontTable::entry(kNormalFontSmall).family, "Arial");
    EXPECT_EQ(FontTable::entry(kNormalFontSmall).size, 11);

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(image);
    cairo_font_options_t* options = cairo_font_options_create();
    // With hinted metrics cairo rounds ascent and descent to whole pixels, and the comparison to
    // within 0.05 below would measure that rounding instead of the font size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_face(cr, FontTable::face(kNormalFontSmall));
    // Cairo takes the size of the em square, but the table's 11 is the height of ascent plus
    // descent. emSize converts one into the other, and the sum checked below shows that the
    // conversion fits the font.
    cairo_set_font_size(cr, FontTable::emSize(kNormalFontSmall, 11));
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    EXPECT_NEAR(extents.ascent + extents.descent, 11.0, 0.05);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
}

TEST_F(KitTest, TextIsAlignedAndClippedInItsField) {
    struct Case {
        CHoriTxtAlign align;
        const char* name;
    };
    const CRect field(20, 10, 120, 22);
    CCoord firstInk[3] = {};
    CCoord lastInk[3] = {};
    const Case cases[] = {{kLeftText, "left"}, {kCenterText, "centre"}, {kRightText, "right"}};
    for (int i = 0; i < 3; ++i) {
        auto* display = new CTextEdit(field, nullptr, 0, "Wide");
        display->setFont(kNormalFontSmall);
        display->setFontColor(yellow);
        display->setBackColor(blue);
        display->setFrameColor(red);
        display->setHoriAlign(cases[i].align);
        frame.addView(display);
        frame.idle();
        // The searched area leaves out the border, so the frame line cannot be counted as ink.
        const std::vector<CCoord> columns = inkedColumns(window, CRect(21, 12, 119, 20), yellow);
        // front() and back() on an empty vector are undefined, so the test has to stop here if no
        // ink was found.
        ASSERT_FALSE(columns.empty()) << cases[i].name;
        firstInk[i] = columns.front();
        lastInk[i] = columns.back();
        // Background, frame line.
        EXPECT_EQ(pixel(60, 20), blue) << cases[i].name;
        EXPECT_EQ(pixel(20, 15), red) << cases[i].name;
        // The field's right edge is 120 and does not belong to it, so the last column, which
        // carries the frame line, is 119.
        EXPECT_EQ(pixel(119, 15), red) << cases[i].name;
        // Takes the field out before the next pass, which puts a new one at the same place;
        // otherwise the fields would pile up in the frame.
        frame.removeView(display);
    }
    EXPECT_LE(firstInk[0], field.left + CParamDisplay::textInset + 1);
    EXPECT_GE(lastInk[2], field.right - CParamDisplay::textInset - 2);
    // The margins are counted in free columns: 20 is the first column of the field and 119 the
    // last. Centred text should leave about the same on both sides; the 2 pixels allow for
    // rounding and the blank edges of the letters.
    const int leftMargin = firstInk[1] - field.left;
    const int rightMargin = field.right - 1 - lastInk[1];
    EXPECT_LE(std::abs(leftMargin - rightMargin), 2);

    // A text wider than the field stays inside it.
    auto* longText = new CTextEdit(field, nullptr, 0, "A text far too long for this little field");
    longText->setFontColor(yellow);
    longText->setBackColor(blue);
    longText->setHoriAlign(kLeftText);
    frame.addView(longText);
    frame.idle();
    EXPECT_GT(countNear(window, CRect(21, 11, 118, 21), yellow, 200), 20);
    // Looks over the full height of the window right of the field, where any pixel of the overlong
    // text would show that it was not clipped.
    EXPECT_EQ(countNear(window, CRect(field.right, 0, width, height), yellow, 200), 0);
    EXPECT_EQ(pixel(119, 15), kBlackCColor);  // the frame line keeps its colour
}

TEST_F(KitTest, ACondensingFieldNarrowsOnlyATextTooWideForIt) {
    struct Case {
        const char* name;
        const char* text;
        CHoriTxtAlign align;
        bool fits;
    };
    const Case cases[] = {
        {"a short text, left", "Wide", kLeftText, true},
        {"a short text, centred", "Wide", kCenterText, true},
        {"a short text, right", "Wide", kRightText, true},
        {"wide letters, left", "WWWWWWWWWWWW", kLeftText, false},
        {"wide letters, centred", "WWWWWWWWWWWW", kCenterText, false},
        {"wide letters, right", "WWWWWWWWWWWW", kRightText, false},
        {"a long sentence", "A text far too long for this little field", kLeftText, false},
    };
    const CRect field(20, 10, 120, 22);
    // The field without its one-pixel border. textInset then gives the narrower area the text
    // itself should keep to.
    const CRect inside(21, 11, 119, 21);
    const CCoord areaLeft = field.left + CParamDisplay::textInset;
    const CCoord areaRight = field.right - CParamDisplay::textInset;
    // The field's pixels and inked columns as drawn with one fit.
    struct Drawn {
        std::vector<CColor> pixels;
        std::vector<CCoord> inked;
    };
    // Draws a text in a fresh field and takes it out again, so the runs with the two fits start
    // alike and differ in nothing but the fit. All 100 x 12 pixels are kept for the comparison.
    auto draw = [&](const Case& c, CTextFit fit) {
        auto* display = new CTextEdit(field, nullptr, 0, c.text);
        display->setFontColor(yellow);
        display->setBackColor(blue);
        display->setHoriAlign(c.align);
        display->setTextFit(fit);
        frame.addView(display);
        frame.idle();
        Drawn drawn;
        for (CCoord y = field.top; y < field.bottom; ++y) {
            for (CCoord x = field.left; x < field.right; ++x) drawn.pixels.push_back(pixel(x, y));
        }
        drawn.inked = inkedColumns(window, inside, yellow);
        frame.removeView(display);
        return drawn;
    };
    for (const Case& c : cases) {
        const Drawn clipped = draw(c, kClipText);
        const Drawn condensed = draw(c, kCondenseText);
        ASSERT_FALSE(clipped.inked.empty()) << c.name;
        ASSERT_FALSE(condensed.inked.empty()) << c.name;
        if (c.fits) {
            // For a text that fits, the two modes must agree in each pixel. Even a slight
            // narrowing would shift the smoothed letter edges and show up here.
            EXPECT_TRUE(condensed.pixels == clipped.pixels) << c.name << ": drawn as it is";
            continue;
        }
        // Which end is cut depends on the alignment: a text set to the left loses its end and one
        // set to the right its beginning. Ink touching either border of the text area is enough.
        EXPECT_TRUE(clipped.inked.front() == areaLeft || clipped.inked.back() == areaRight - 1)
            << c.name << ": clipped, it is cut at an edge";
        // Condensed, the whole text lies inside with its last column free.
        EXPECT_LE(condensed.inked.front(), areaLeft + 1) << c.name;
        EXPECT_LE(condensed.inked.back(), areaRight - 2) << c.name;
        // The two bounds together keep the last ink within areaRight - 4 to areaRight - 2. The
        // upper one fails if the text is cut or runs to the border, this one if it is squeezed
        // more than needed.
        EXPECT_GE(condensed.inked.back(), areaRight - 4) << c.name << ": it fills the field";
    }
}

// ---------------------------------------------------------------- frame

TEST_F(KitTest, IdleDrawsOnlyWhatIsDirty) {
    auto* probe = new ProbeView(CRect(10, 10, 30, 30));
    auto* other = new ProbeView(CRect(40, 10, 60, 30), blue);
    frame.addView(probe);
    frame.addView(other);
    // Views count as dirty when they are added, so the first idle draws both without a call to
    // setDirty.
    frame.idle();
    EXPECT_EQ(probe->draws, 1);
    EXPECT_EQ(other->draws, 1);
    EXPECT_EQ(pixel(15, 15), red);
    EXPECT_EQ(pixel(45, 15), blue);
    frame.idle();
    EXPECT_EQ(probe->draws, 1);
    probe->setDirty(true);
    frame.idle();
    // Marking one view leaves its neighbour alone: probe is drawn a second time while other stays
    // at one draw.
    EXPECT_EQ(probe->draws, 2);
    EXPECT_EQ(other->draws, 1);
}

TEST_F(KitTest, ControlIsDirtyWhileItsValueDiffersFromTheOneDrawn) {
    auto* button = new COnOffButton(CRect(0, 0, 10, 10), nullptr, 0, nullptr);
    frame.addView(button);
    frame.idle();
    EXPECT_FALSE(button->isDirty());
    // Setting the value that is already shown must not cause a redraw, as happens when a host
    // repeats a parameter value.
    button->setValue(0.0f);
    EXPECT_FALSE(button->isDirty());
    button->setValue(1.0f);
    EXPECT_TRUE(button->isDirty());
    frame.idle();
    EXPECT_FALSE(button->isDirty());
    // NaN is unequal even to itself. A plain comparison of the value with the one drawn would find
    // a difference after each draw, and the control would be redrawn on every idle call.
    button->setValue(std::numeric_limits<float>::quiet_NaN());
    frame.idle();
    button->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(button->isDirty());
}

TEST_F(KitTest, PressGoesToTheTopmostViewUnderThePointer) {
    auto* below = new ProbeView(CRect(10, 10, 50, 50));
    auto* above = new ProbeView(CRect(30, 30, 70, 70));
    frame.addView(below);
    frame.addView(above);
    // (35, 35) lies in both views and goes to the one added later; (15, 15) lies in the lower one
    // alone; (100, 90) hits none. One idle call works through all three clicks, and a press is not
    // passed on to the view beneath.
    script().click(35, 35).click(15, 15).click(100, 90);
    frame.idle();
    EXPECT_EQ(above->presses, 1);
    EXPECT_EQ(below->presses, 1);
    EXPECT_EQ(above->lastPress, CPoint(35, 35));
}

TEST_F(KitTest, DrawingRunsOnlyOnTheThreadThatMadeTheFrame) {
    auto* probe = new ProbeView(CRect(10, 10, 30, 30));
    frame.addView(probe);
    // Both ways to draw are tried from the other thread: idle() and drawView() with a context of
    // its own. The join comes before the checks, so the counter is not read while that thread may
    // still run.
    std::thread other([&] {
        frame.idle();
        CDrawContext context(&frame);
        frame.drawView(&context, probe);
    });
    other.join();
    EXPECT_EQ(probe->draws, 0);
    EXPECT_EQ(pixel(15, 15), kBlackCColor);
    // The refused draws must leave the view dirty, or this idle on the right thread would have
    // nothing to draw.
    frame.idle();
    EXPECT_EQ(probe->draws, 1);
}

namespace {
// Removes the control that reports to it, as a group closing its page does.
class RemovingListener : public CControlListener {
public:
    void valueChanged(CDrawContext*, CControl* control) override {
        ++calls;
        // The control is still inside its own mouse handling when this removes it. The frame must
        // keep the object alive until that call has returned, or the control would go on in freed
        // memory.
        control->getFrame()->removeView(control);
    }
    int calls = 0;
};
}  // namespace

TEST_F(KitTest, AViewCanRemoveItselfDuringItsOwnPress) {
    RemovingListener remover;
    auto* kick = new CKickButton(CRect(10, 10, 30, 22), &remover, 3, 12, nullptr);
    frame.addView(kick);
    script().press(15, 15).drag(16, 16).release(16, 16);
    frame.idle();
    // The press reports once and that report removes the button. The later release must not be
    // reported, although the button had been pressed down.
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(frame.getNbViews(), 0);
}

TEST(GuiEditorTest, IdleRunsOneUpdatePerPostAndReachesTheFrame) {
    class CountingEditor : public AEffGUIEditor {
    public:
        // The order in ERect is top, left, bottom, right, so the window is 718 wide and 310 high,
        // as the two checks below confirm.
        CountingEditor() : AEffGUIEditor(nullptr) { rect = {0, 0, 310, 718}; }
        void update() override { ++updates; }
        int updates = 0;
    };
    CountingEditor editor;
    ERect* rect = nullptr;
    ASSERT_TRUE(editor.getRect(&rect));
    EXPECT_EQ(rect->right, 718);
    EXPECT_EQ(rect->bottom, 310);

    OffscreenWindow window(50, 50);
    EXPECT_TRUE(editor.open(window.handle()));
    // The test does not delete this frame. The editor owns it from here on and drops it in
    // close(), after which getFrame() gives null.
    editor.setFrame(new CFrame(CRect(0, 0, 50, 50), window.handle(), &editor));
    auto* probe = new ProbeView(CRect(0, 0, 10, 10));
    editor.getFrame()->addView(probe);
    editor.idle();
    editor.idle();
    // One update has run without any postUpdate() call from the test, since opening the editor
    // leaves one pending. The second idle finds none.
    EXPECT_EQ(editor.updates, 1);
    EXPECT_EQ(probe->draws, 1);
    editor.postUpdate();
    // Two posts before an idle merge into one update: the request is remembered as pending, not
    // counted.
    editor.postUpdate();
    editor.idle();
    EXPECT_EQ(editor.updates, 2);
    // The window is declared after the editor and so is destroyed before it. Closing here ends the
    // frame while its window still exists.
    editor.close();
    EXPECT_EQ(editor.getFrame(), nullptr);
    EXPECT_FALSE(editor.isOpen());
}

// ---------------------------------------------------------------- buttons

TEST_F(KitTest, OnOffButtonTogglesOnPressAndShowsItsLowerHalfWhenOn) {
    // Two images of 12 x 12 lie one above the other, off at row 0 and on at row 12. The button is
    // 12 x 12 as well, so its corner pixel tells which image was drawn.
    CBitmap* bitmap = makeCodedBitmap(12, 24);
    auto* button = new COnOffButton(CRect(50, 40, 62, 52), &listener, 9, bitmap);
    // Drops the test's reference at once. The button must have taken its own, as the draws below
    // still need the bitmap.
    bitmap->forget();
    frame.addView(button);
    frame.idle();
    EXPECT_EQ(sourceOf(pixel(50, 40)), CPoint(0, 0));
    script().click(55, 45);
    frame.idle();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].tag, 9);
    EXPECT_EQ(listener.heard[0].value, 1.0f);
    EXPECT_EQ(sourceOf(pixel(50, 40)), CPoint(0, 12));
    // The last pixel of the button is 11 right and 11 down from its corner, which in the on image
    // is source row 12 + 11 = 23.
    EXPECT_EQ(sourceOf(pixel(61, 51)), CPoint(11, 23));
    script().click(55, 45);
    frame.idle();
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[1].value, 0.0f);
    EXPECT_EQ(sourceOf(pixel(50, 40)), CPoint(0, 0));
}

TEST_F(KitTest, KickButtonIsOnWhilePressedOverIt) {
    CBitmap* bitmap = makeCodedBitmap(64, 24);
    // The point (32, 0) moves the button's images to the right half of the bitmap. Its states lie
    // 12 rows apart there, the released one at row 0 and the pressed one at row 12.
    auto* button = new CKickButton(CRect(20, 20, 52, 32), &listener, -1, 12, bitmap, CPoint(32, 0));
    bitmap->forget();
    frame.addView(button);
    frame.idle();
    EXPECT_EQ(sourceOf(pixel(20, 20)), CPoint(32, 0));
    // Press, leave, come back, release: each change reported once.
    script().press(25, 25).drag(26, 25).drag(80, 80).drag(30, 25).release(30, 25);
    frame.idle();
    std::vector<float> values;
    for (const Heard& h : listener.heard) {
        values.push_back(h.value);
    }
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(button->getValue(), 0.0f);
    EXPECT_EQ(sourceOf(pixel(20, 20)), CPoint(32, 0));
}

TEST_F(KitTest, RockerSwitchHasThreeStates) {
    // Three images of 9 rows each: value -1 starts at row 0, rest at row 9 and +1 at row 18.
    CBitmap* bitmap = makeCodedBitmap(18, 27);
    auto* rocker = new CRockerSwitch(CRect(60, 60, 78, 69), &listener, 5, 9, bitmap);
    bitmap->forget();
    frame.addView(rocker);
    struct Case {
        const char* name;
        CCoord pressX;
        float pressed;
    };
    // The switch covers columns 60 to 77 with its middle at 69, so 62 falls in the left half and
    // 75 in the right.
    const Case cases[] = {{"left half", 62, -1.0f}, {"right half", 75, 1.0f}};
    frame.idle();
    EXPECT_EQ(sourceOf(pixel(60, 60)), CPoint(0, 9)) << "rest";
    for (const Case& c : cases) {
        listener.heard.clear();
        script().press(c.pressX, 64);
        // Stop the script inside the press to look at the pressed image.
        frame.idle();
        // The script holds no release. Without keepOpen(), running out of input counts as one, so
        // a single idle call yields both the pressed value and the return to 0.
        EXPECT_EQ(rocker->getValue(), 0.0f) << c.name << ": a script that ends releases";
        ASSERT_EQ(listener.heard.size(), 2u) << c.name;
        EXPECT_EQ(listener.heard[0].value, c.pressed) << c.name;
        EXPECT_EQ(listener.heard[1].value, 0.0f) << c.name;
    }
    // The drawn image for each value.
    const std::pair<float, CCoord> images[] = {{-1.0f, 0}, {0.0f, 9}, {1.0f, 18}};
    for (const auto& [v, y] : images) {
        rocker->setValue(v);
        frame.idle();
        EXPECT_EQ(sourceOf(pixel(60, 60)), CPoint(0, y)) << v;
        EXPECT_EQ(sourceOf(pixel(77, 68)), CPoint(17, y + 8)) << v;
    }
}

// ---------------------------------------------------------------- knobs

TEST_F(KitTest, AnimKnobFrameStaysInsideItsFilmstrip) {
    CBitmap* strip = makeCodedBitmap(2, 256);  // 128 frames of 2 x 2
    auto* knob = new CAnimKnob(CRect(10, 10, 12, 12), nullptr, 0, 128, 2, strip);
    strip->forget();
    frame.addView(knob);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Values outside 0 to 1 and the infinities are held at the first or last frame, and NaN takes
    // frame 0. A frame is 2 rows high, so 0.5 with frame 64 must show source row 128.
    const std::pair<float, long> cases[] = {{0.0f, 0},   {1.0f, 127}, {0.5f, 64},
                                            {0.25f, 32}, {-0.3f, 0},  {1.7f, 127},
                                            {nan, 0},    {inf, 127},  {-inf, 0}};
    for (const auto& [v, expected] : cases) {
        knob->setValue(v);
        EXPECT_EQ(knob->frameForValue(), expected) << v;
        frame.idle();
        EXPECT_EQ(sourceOf(pixel(10, 10)).y, expected * 2) << v;
    }
    // A frame count larger than the bitmap holds still reads inside it.
    CBitmap* shortStrip = makeCodedBitmap(2, 20);
    auto* tooMany = new CAnimKnob(CRect(20, 10, 22, 12), nullptr, 0, 128, 2, shortStrip);
    shortStrip->forget();
    tooMany->setValue(1.0f);
    // The strip has 20 rows, room for 10 frames of 2, so the last one is 9 although 128 were
    // announced. Frame 127 would be read from row 254, far below the end of the bitmap.
    EXPECT_EQ(tooMany->frameForValue(), 9);
    // This knob was not added to the frame, so the test has to release it itself.
    tooMany->forget();
}

TEST_F(KitTest, KnobAsksForValuesOfPointsRelativeToItsCorner) {
    class PointKnob : public CKnob {
    public:
        using CKnob::CKnob;
        // Records each point the knob asks about and answers with x / 100, which makes the
        // reported value traceable to the point.
        float valueFromPoint(CPoint& point) override {
            points.push_back(point);
            return static_cast<float>(point.x) / 100.0f;
        }
        std::vector<CPoint> points;
    };
    auto* knob = new PointKnob(CRect(40, 30, 62, 52), &listener, 2, nullptr, nullptr);
    frame.addView(knob);
    // The first drag repeats the position of the press and asks for nothing, and neither does the
    // release at the last position. That leaves two moves: (50, 40) minus the corner (40, 30) is
    // (10, 10), and (60, 40) gives (20, 10), hence the value 0.2.
    script().press(45, 35).drag(45, 35).drag(50, 40).drag(60, 40).release(60, 40);
    frame.idle();
    ASSERT_EQ(knob->points.size(), 2u);
    EXPECT_EQ(knob->points[0], CPoint(10, 10));
    EXPECT_EQ(knob->points[1], CPoint(20, 10));
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_FLOAT_EQ(listener.heard[1].value, 0.2f);
}

// ---------------------------------------------------------------- digits, splash

TEST_F(KitTest, SpecialDigitDrawsEachDigitFromItsImage) {
    // Ten digits of 10 x 13 stacked in order, so digit n begins at row 13 x n.
    CBitmap* digits = makeCodedBitmap(10, 130);
    // The left edge of each digit, in the coordinates of the frame and not of the control: 100 for
    // the tens and 110 for the ones.
    const long xs[] = {100, 110};
    auto* display =
        new CSpecialDigit(CRect(100, 50, 120, 63), nullptr, 0, 7, 2, xs, nullptr, 10, 13, digits);
    digits->forget();
    frame.addView(display);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With two places the display stops at 99, so 150 shows as 9 and 9. Negative values and NaN
    // show 0 and 0, and 7 is filled up with a leading zero.
    const std::pair<float, std::pair<int, int>> cases[] = {
        {7.0f, {0, 7}}, {42.0f, {4, 2}}, {150.0f, {9, 9}}, {-3.0f, {0, 0}}, {nan, {0, 0}}};
    for (const auto& [v, shown] : cases) {
        display->setValue(v);
        frame.idle();
        EXPECT_EQ(sourceOf(pixel(100, 50)), CPoint(0, 13 * shown.first)) << v;
        EXPECT_EQ(sourceOf(pixel(110, 50)), CPoint(0, 13 * shown.second)) << v;
        // The far corner of the second digit. For 42 that is row 13 x 2 + 12 = 38, the last row of
        // the image of 2, which shows that the digit is drawn at its full height.
        EXPECT_EQ(sourceOf(pixel(119, 62)), CPoint(9, 13 * shown.second + 12)) << v;
    }
}

TEST_F(KitTest, SplashShowsAboveEveryViewAndTheNextPressHidesIt) {
    CBitmap* picture = makeCodedBitmap(60, 40);
    auto* splash =
        new CSplashScreen(CRect(0, 90, 30, 100), &listener, 0, picture, CRect(50, 20, 110, 60));
    picture->forget();
    frame.addView(splash);
    auto* below = new ProbeView(CRect(40, 10, 70, 40));  // added later, under the picture
    frame.addView(below);
    frame.idle();
    EXPECT_EQ(pixel(60, 30), red);

    script().click(10, 95);
    frame.idle();
    EXPECT_EQ(splash->getValue(), 1.0f);
    // The picture begins at (50, 20), so screen pixel (60, 30) shows its point (10, 10). The probe
    // also covers this pixel; (45, 15) is on the probe but outside the picture and stays red.
    EXPECT_EQ(sourceOf(pixel(60, 30)), CPoint(10, 10));
    EXPECT_EQ(pixel(45, 15), red);
    // A redraw of the view under it keeps the picture on top.
    below->setDirty(true);
    frame.idle();
    EXPECT_EQ(sourceOf(pixel(60, 30)), CPoint(10, 10));

    // The next press, even on the other view, only hides the picture.
    script().click(45, 15);
    frame.idle();
    EXPECT_EQ(splash->getValue(), 0.0f);
    EXPECT_EQ(below->presses, 0);
    EXPECT_EQ(pixel(60, 30), red);
    // This spot was covered by the picture and belongs to no view. It turns black again only if
    // the frame repaints its background there, not just the views.
    EXPECT_EQ(pixel(100, 50), kBlackCColor);
    EXPECT_EQ(listener.heard.size(), 2u);
}

// ---------------------------------------------------------------- option menus

namespace {
COptionMenu* makeMenu(CControlListener* listener, const std::vector<const char*>& texts) {
    auto* menu = new COptionMenu(CRect(10, 10, 80, 22), listener, 4);
    // Entries are numbered in the order they are added from 0, and a text of "-" becomes a
    // separator that takes up a number as well.
    for (const char* text : texts) {
        menu->addEntry(text);
    }
    menu->setFontColor(yellow);
    menu->setBackColor(blue);
    return menu;
}
}  // namespace

TEST_F(KitTest, MenuPickMakesTheEntryCurrentAndTellsTheListener) {
    COptionMenu* menu = makeMenu(&listener, {"Alpha", "-", "Beta", "Gamma"});
    frame.addView(menu);
    menu->setCurrent(2);
    menu->checkEntry(2, true);
    script().press(20, 15).chooseMenuEntry(3);
    frame.idle();
    ASSERT_EQ(window.getPopupCount(), 1);
    const auto& popup = window.getLastPopup();
    ASSERT_EQ(popup.entries.size(), 4u);
    EXPECT_TRUE(popup.entries[1].separator);
    EXPECT_TRUE(popup.entries[2].checked);
    EXPECT_EQ(popup.highlight, 2) << "the current entry is preselected";
    EXPECT_EQ(popup.anchor, CRect(10, 10, 80, 22));
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].tag, 4);
    // The listener gets the index with the separator counted, so Gamma is 3. Asked to leave
    // separators out, getCurrent gives 2 for the same entry; code that maps the value to a list
    // must know which of the two it holds.
    EXPECT_EQ(listener.heard[0].value, 3.0f);
    EXPECT_EQ(menu->getCurrent(), 3);
    EXPECT_EQ(menu->getCurrent(nullptr, false), 2) << "without the separator";
    char text[256];
    menu->getCurrent(text);
    EXPECT_STREQ(text, "Gamma");
    EXPECT_GT(countNear(window, CRect(11, 11, 79, 21), yellow, 200), 10) << "draws its entry";
}

TEST_F(KitTest, MenuCancelOrSeparatorChangesNothing) {
    COptionMenu* menu = makeMenu(&listener, {"Alpha", "-", "Beta"});
    frame.addView(menu);
    menu->setCurrent(2);
    // Three presses open three popups: the first is cancelled, the second is answered with the
    // separator at index 1, and the third gets no answer because the script ends, which counts as
    // cancelling.
    script().press(20, 15).cancelMenu().press(20, 15).chooseMenuEntry(1).press(20, 15);
    frame.idle();
    EXPECT_EQ(window.getPopupCount(), 3);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(menu->getCurrent(), 2);
}

// ---------------------------------------------------------------- presses across idle calls

TEST(GestureStackTest, SuspendReturnsToTheCallerAndFinishEndsEverySuspend) {
    GestureStack gesture;
    std::vector<int> trace;
    // The body loops until suspend() returns false, which is its signal to clean up and return. A
    // body that ignored the signal could not be ended by finish().
    auto body = [&] {
        for (int round = 0;; ++round) {
            trace.push_back(round);
            if (!gesture.suspend()) {
                trace.push_back(-1);
                return;
            }
        }
    };
    ASSERT_TRUE(gesture.start(body));
    EXPECT_TRUE(gesture.isActive());
    EXPECT_EQ(trace, (std::vector<int>{0})) << "runs up to its first suspend";
    // The refused start must not disturb the gesture already waiting: the trace below goes on with
    // 1 and 2.
    EXPECT_FALSE(gesture.start(body)) << "one gesture at a time";
    EXPECT_EQ(GestureStack::current(), nullptr) << "back on the caller's stack";
    gesture.resume();
    gesture.resume();
    EXPECT_EQ(trace, (std::vector<int>{0, 1, 2}));
    // finish() lets the waiting suspend() return false and comes back once the body has returned,
    // so the -1 is already in the trace on the next line.
    gesture.finish();
    EXPECT_FALSE(gesture.isActive());
    EXPECT_EQ(trace, (std::vector<int>{0, 1, 2, -1}));
    // Called from ordinary code there is nothing to switch back to, so suspend() returns false at
    // once instead of waiting.
    EXPECT_FALSE(gesture.suspend()) << "not on a gesture stack";

    // The stack serves the next gesture; one that ends without suspending
    // is over when start returns.
    trace.clear();
    // The body notes whether current() is this gesture while it runs; true is stored as 1. The
    // same object is started again here, after its first gesture was finished.
    ASSERT_TRUE(gesture.start([&] { trace.push_back(GestureStack::current() == &gesture); }));
    EXPECT_FALSE(gesture.isActive());
    EXPECT_EQ(trace, (std::vector<int>{1}));
}

TEST_F(KitTest, APressGoesOnAcrossIdleCallsUntilItsRelease) {
    CBitmap* bitmap = makeCodedBitmap(64, 24);
    auto* button = new CKickButton(CRect(20, 20, 52, 32), &listener, -1, 12, bitmap, CPoint(32, 0));
    bitmap->forget();
    frame.addView(button);
    auto* other = new ProbeView(CRect(100, 60, 140, 90));
    frame.addView(other);
    // keepOpen() changes what the end of the script means: the button stays down and the press
    // waits for more input, where otherwise it would be released.
    script().keepOpen().press(25, 25);
    frame.idle();
    // The idle call has returned with the button still down, shown pressed.
    EXPECT_TRUE(frame.isTrackingPress());
    EXPECT_EQ(button->getValue(), 1.0f);
    // Offset 32 across and the second image, 12 rows down, is the pressed state. It must be on
    // screen already, although the button's mouse handling has not returned yet.
    EXPECT_EQ(sourceOf(pixel(20, 20)), CPoint(32, 12));
    script().drag(80, 80);
    frame.idle();
    EXPECT_EQ(button->getValue(), 0.0f) << "left the button";
    // A press elsewhere while the button is held belongs to the press.
    script().press(110, 70, 0, kRButton);
    frame.idle();
    frame.idle();
    EXPECT_EQ(other->presses, 0);
    // The move back onto the button gives 1 and the release 0, which completes the sequence
    // checked below.
    script().drag(30, 25).release(30, 25).click(110, 70);
    frame.idle();
    EXPECT_FALSE(frame.isTrackingPress());
    std::vector<float> values;
    for (const Heard& h : listener.heard) {
        values.push_back(h.value);
    }
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(other->presses, 1) << "the click after the release is taken up in the same idle";
}

TEST_F(KitTest, APopupStaysOpenAcrossIdleCallsUntilItIsAnswered) {
    COptionMenu* menu = makeMenu(&listener, {"Alpha", "-", "Beta", "Gamma"});
    frame.addView(menu);
    script().keepOpen().press(20, 15);
    // The popup has no answer during these calls. Each one has to resume the waiting press rather
    // than open another popup, so the count stays at 1.
    for (int i = 0; i < 3; ++i) {
        frame.idle();
    }
    EXPECT_TRUE(frame.isTrackingPress());
    EXPECT_EQ(window.getPopupCount(), 1);
    EXPECT_TRUE(listener.heard.empty());
    // The answer comes first and the release after it; both are taken in by one idle call, which
    // ends the press and sends the single report.
    script().chooseMenuEntry(3).release(20, 15);
    frame.idle();
    EXPECT_FALSE(frame.isTrackingPress());
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].value, 3.0f);
    EXPECT_EQ(window.getPopupCount(), 1);
}

TEST_F(KitTest, EndingInputEndsAPressAsAReleaseCancelsAPopupAndDrawsNothingMore) {
    CBitmap* bitmap = makeCodedBitmap(64, 24);
    struct Case {
        const char* name;
        CCoord x, y;
        std::vector<float> heard;  // what the listener hears, first to last
    };
    // Ending the input acts as a release for the button, which therefore reports 0 after its 1.
    // For the popup it acts as a cancel, so the listener hears nothing at all.
    const Case cases[] = {
        {"held button", 25, 25, {1.0f, 0.0f}},
        {"open popup", 20, 15, {}},
    };
    for (const Case& c : cases) {
        OffscreenWindow screen(width, height);
        // Created with new so that it can be deleted at the end of each pass, while the window it
        // draws on still exists.
        CFrame* own = new CFrame(CRect(0, 0, width, height), screen.handle(), nullptr);
        own->addView(
            new CKickButton(CRect(20, 20, 52, 32), &listener, -1, 12, bitmap, CPoint(32, 0)));
        own->addView(makeMenu(&listener, {"Alpha", "Beta"}));
        listener.heard.clear();
        screen.script().keepOpen().press(c.x, c.y);
        own->idle();
        ASSERT_TRUE(own->isTrackingPress()) << c.name;
        const CColor shown = screen.pixel(20, 20);
        // Puts an answer in the queue that would choose an entry. endInput() must not take it up,
        // and hasMenuAnswer() shows below that it is still there unused.
        screen.script().chooseMenuEntry(1);
        own->endInput();
        EXPECT_FALSE(own->isTrackingPress()) << c.name;
        std::vector<float> values;
        for (const Heard& h : listener.heard) {
            values.push_back(h.value);
        }
        EXPECT_EQ(values, c.heard) << c.name;
        EXPECT_TRUE(screen.script().hasMenuAnswer()) << c.name << ": the popup was cancelled";
        // An idle call after endInput() has to leave the screen as it was, even though the
        // button's value has changed since the last draw.
        own->idle();
        EXPECT_EQ(screen.pixel(20, 20), shown) << c.name << ": nothing shown after the end";
        delete own;
    }
    // Both cases draw with the same bitmap, so the test's own reference is kept until the loop is
    // over.
    bitmap->forget();
}

TEST(MenuPopupTest, RowsFillColumnsAndSeparatorsCannotBeChosen) {
    std::vector<MenuPopup::Entry> entries(139);
    for (int i = 0; i < 139; ++i) {
        entries[static_cast<std::size_t>(i)].text = "Entry " + std::to_string(i);
    }
    entries[1].separator = true;
    entries[28].separator = true;
    // 139 entries in columns of 28 need five columns, as four hold just 112. Entry 30 is
    // highlighted from the start.
    MenuPopup popup(entries, 30, 28, MenuPopup::Style());
    EXPECT_EQ(popup.getColumnCount(), 5);
    EXPECT_EQ(popup.getRowsPerColumn(), 28);
    EXPECT_EQ(popup.getHighlight(), 30);
    // Entry 29 is the second row of the second column, since 29 = 28 + 1. The extra 1 in both
    // coordinates is the border round the popup.
    const CRect second = popup.getEntryRect(29);
    EXPECT_EQ(second.left, 1 + popup.getColumnWidth());
    EXPECT_EQ(second.top, 1 + MenuPopup::rowHeight);
    EXPECT_EQ(popup.entryAt(CPoint(second.left + 3, second.top + 3)), 29);
    const CRect separator = popup.getEntryRect(1);
    // entryAt gives -1 on a separator as well as outside the popup, so a caller needs one test to
    // know that nothing can be chosen there.
    EXPECT_EQ(popup.entryAt(CPoint(separator.left + 3, separator.top + 3)), -1);
    EXPECT_EQ(popup.entryAt(CPoint(popup.getSize().right + 5, 5)), -1);

    // Keyboard moves step over separators and across columns.
    popup.setHighlight(0);
    popup.moveHighlight(1);
    EXPECT_EQ(popup.getHighlight(), 2);
    popup.setHighlight(29);
    popup.moveHighlight(-1);
    // Going up from 29 meets the separator 28, the first row of its column, and goes on to 27 at
    // the foot of the column before.
    EXPECT_EQ(popup.getHighlight(), 27);
    popup.moveHighlightColumn(1);
    // One column to the right is 28 entries on: 27 + 28 = 55.
    EXPECT_EQ(popup.getHighlight(), 55);
    popup.setHighlight(138);
    popup.moveHighlightColumn(1);
    // 138 is the last entry, and 138 + 28 would lie beyond the list, so the highlight stays where
    // it is.
    EXPECT_EQ(popup.getHighlight(), 138);

    // Zero rows per column means no limit, so all entries share one column. A highlight of -1
    // stands for none.
    MenuPopup oneColumn(entries, -1, 0, MenuPopup::Style());
    EXPECT_EQ(oneColumn.getColumnCount(), 1);
    EXPECT_EQ(oneColumn.getHighlight(), -1);
}

// ---------------------------------------------------------------- text editing

TEST_F(KitTest, TextEditCommitsOnReturnAndOnAPressElsewhere) {
    auto* edit = new CTextEdit(CRect(10, 10, 100, 22), &listener, 7, "Old name");
    auto* other = new ProbeView(CRect(10, 50, 40, 70));
    frame.addView(edit);
    frame.addView(other);
    // Typing replaces the whole old text, so the edit starts with everything selected. "Bass"
    // loses its last letter to the backspace and "e!" makes it "Base!".
    script().click(20, 15).typeText("Bass").virtualKey(VKEY_BACK).typeText("e!");
    frame.idle();
    EXPECT_TRUE(edit->isEditing());
    // During the edit the field holds the frame's focus and has reported nothing yet. The listener
    // hears of the new text once, when the edit is committed.
    EXPECT_EQ(frame.getFocusView(), edit);
    EXPECT_TRUE(listener.heard.empty());
    script().virtualKey(VKEY_RETURN);
    frame.idle();
    // getText is given no size, so the buffer must hold the longest text of the kit and its
    // closing zero.
    char text[CTextEdit::maxTextLength + 1];
    edit->getText(text);
    EXPECT_STREQ(text, "Base!");
    EXPECT_FALSE(edit->isEditing());
    EXPECT_EQ(frame.getFocusView(), nullptr);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].tag, 7);

    // Caret keys, then a press on another view ends the edit and commits.
    script().click(20, 15).virtualKey(VKEY_END).typeText("2").virtualKey(VKEY_HOME).typeText(">");
    script().click(20, 60);
    frame.idle();
    edit->getText(text);
    EXPECT_STREQ(text, ">Base!2");
    EXPECT_EQ(listener.heard.size(), 2u);
    // The press that ends the edit is not used up by it: the view it lands on still receives it.
    EXPECT_EQ(other->presses, 1);
}

TEST_F(KitTest, TextEditEscapeKeepsTheOldText) {
    auto* edit = new CTextEdit(CRect(10, 10, 100, 22), &listener, 7, "Keep");
    frame.addView(edit);
    // The edit is ended without a commit, so the typed text is dropped and no report is sent.
    script().click(20, 15).typeText("Lost").virtualKey(VKEY_ESCAPE);
    frame.idle();
    char text[CTextEdit::maxTextLength + 1];
    edit->getText(text);
    EXPECT_STREQ(text, "Keep");
    EXPECT_FALSE(edit->isEditing());
    EXPECT_TRUE(listener.heard.empty());
}

TEST(TextEditTest, RemovingOrDestroyingAnEditTellsNobody) {
    // Declared outside the block so that it outlives the frame. It can then record a report sent
    // while the frame and its views are being destroyed.
    RecordingListener listener;
    OffscreenWindow window(120, 40);
    {
        CFrame frame(CRect(0, 0, 120, 40), window.handle(), nullptr);
        auto* removed = new CTextEdit(CRect(0, 0, 60, 12), &listener, 1, "One");
        auto* kept = new CTextEdit(CRect(0, 20, 60, 32), &listener, 2, "Two");
        frame.addView(removed);
        frame.addView(kept);
        window.script().click(5, 5).typeText("x");
        frame.idle();
        ASSERT_TRUE(removed->isEditing());
        // Removes the field in the middle of its edit. The frame must let go of its focus at the
        // same time, or it would keep pointing at a view that is gone; the test does not touch
        // removed after this either.
        frame.removeView(removed);
        EXPECT_EQ(frame.getFocusView(), nullptr);
        window.script().click(5, 25).typeText("y");
        frame.idle();
        ASSERT_TRUE(kept->isEditing());
    }  // the frame goes with an edit in progress
    EXPECT_TRUE(listener.heard.empty());
}

TEST(TextEditTest, LongTextsAreCutToTheKitLimit) {
    const std::string longText(400, 'a');
    CTextEdit edit(CRect(0, 0, 10, 10), nullptr, 0, longText.c_str());
    char text[CTextEdit::maxTextLength + 1];
    edit.getText(text);
    // The text of 400 characters is cut to the limit when the field is constructed, and the length
    // leaves room for the closing zero in the buffer above.
    EXPECT_EQ(std::strlen(text), static_cast<std::size_t>(CTextEdit::maxTextLength));
    // A null text counts as an empty one and clears what was there.
    edit.setText(nullptr);
    edit.getText(text);
    EXPECT_STREQ(text, "");
}

// ---------------------------------------------------------------- X11

namespace {

// Fills three views of distinct colours and an on/off button.
void addSampleViews(CFrame& frame, CControlListener* listener) {
    // Called once for the real window and once for the offscreen one. The two frames are compared
    // pixel by pixel, so whatever is drawn here must not depend on the window or the time.
    auto* field = new CTextEdit(CRect(5, 5, 100, 17), nullptr, 0, "Quorvel");
    field->setBackColor(blue);
    field->setFontColor(yellow);
    field->setFrameColor(red);
    frame.addView(field);
    frame.addView(new ProbeView(CRect(110, 5, 150, 40), red));
    // Two images of 20 x 20, off above on, for the button below.
    CBitmap* cells = makeCodedBitmap(20, 40);
    frame.addView(new COnOffButton(CRect(20, 50, 40, 70), listener, 11, cells));
    cells->forget();
    auto* menu = new COptionMenu(CRect(60, 50, 120, 62), listener, 12);
    menu->addEntry("One");
    menu->addEntry("-");
    menu->addEntry("Three");
    menu->setCurrent(0);
    menu->setBackColor(blue);
    menu->setFontColor(yellow);
    frame.addView(menu);
}

// Lets the frame read its X events every 10 ms until done() or the attempts
// run out.
template <typename Done>
void idleUntil(CFrame& frame, Done done, int attempts = 500) {
    // Returns without telling whether done() came true, so callers have to check the result
    // themselves. 500 attempts at 10 ms are about 5 seconds.
    stepUntil([&frame] { frame.idle(); }, done, attempts);
}

// Each test has its own Xvfb server and a connection to it.
class X11WindowTest : public XvfbDisplayTest {};

}  // namespace

TEST_F(X11WindowTest, FrameDrawsIntoARealChildWindowAndTakesItsInput) {
    const Window root = DefaultRootWindow(display);
    const Window parent = XCreateSimpleWindow(display, root, 0, 0, 200, 120, 0, 0, 0);
    XMapWindow(display, parent);
    // Waits until the server has dealt with the requests, so the parent exists there before the
    // frame is built on it.
    XSync(display, False);

    constexpr CCoord width = 160;
    constexpr CCoord height = 100;
    RecordingListener listener;
    // The window number travels as a pointer, the form in which the frame takes its parent, and
    // getOuterWindow() returns the child window in the same form.
    CFrame frame(CRect(0, 0, width, height),
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)), nullptr);
    ASSERT_NE(frame.getOuterWindow(), nullptr);
    const auto child =
        static_cast<Window>(reinterpret_cast<std::uintptr_t>(frame.getOuterWindow()));
    addSampleViews(frame, &listener);

    // The same views drawn offscreen are what the window must show.
    OffscreenWindow reference(width, height);
    CFrame referenceFrame(CRect(0, 0, width, height), reference.handle(), nullptr);
    RecordingListener unused;
    addSampleViews(referenceFrame, &unused);
    referenceFrame.idle();

    Window queriedRoot = 0, queriedParent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    XQueryTree(display, child, &queriedRoot, &queriedParent, &children, &childCount);
    // XQueryTree allocates the list of children, which is not needed here but must still be freed.
    // It may be null when there are none.
    if (children) {
        XFree(children);
    }
    EXPECT_EQ(queriedParent, parent);

    // Returns false and leaves mismatches alone when no image could be fetched. The shifts take
    // pixels as 0xRRGGBB, red on top; another layout would show up as mismatches.
    auto readBack = [&](int& mismatches) {
        XImage* image = XGetImage(display, child, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image) {
            return false;
        }
        mismatches = 0;
        for (CCoord y = 0; y < height; ++y) {
            for (CCoord x = 0; x < width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                const CColor want = reference.pixel(x, y);
                const CColor got = {static_cast<unsigned char>((p & image->red_mask) >> 16),
                                    static_cast<unsigned char>((p & image->green_mask) >> 8),
                                    static_cast<unsigned char>(p & image->blue_mask), 0};
                mismatches += got == want ? 0 : 1;
            }
        }
        XDestroyImage(image);
        return true;
    };
    // Starts at -1 so that a window that was not read even once fails the check below instead of
    // passing with 0.
    int mismatches = -1;
    for (int attempt = 0; attempt < 500; ++attempt) {
        frame.idle();
        XWindowAttributes attributes;
        XGetWindowAttributes(display, child, &attributes);
        // The order matters: XGetImage raises an error on a window that is not viewable, so the
        // map state is tested before readBack runs. Mapping and drawing take effect at the
        // server's own pace, hence the repeated attempts.
        if (attributes.map_state == IsViewable && readBack(mismatches) && mismatches == 0) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(mismatches, 0) << "pixels that differ from the offscreen render";

    // A press on the on/off button arrives through X and toggles it.
    sendButton(display, child, ButtonPress, 25, 55);
    sendButton(display, child, ButtonRelease, 25, 55);
    idleUntil(frame, [&] { return !listener.heard.empty(); });
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].tag, 11);
    EXPECT_EQ(listener.heard[0].value, 1.0f);

    // A press on the menu opens a popup window; a second connection plays the
    // user: down twice (over the separator) and Return.
    listener.heard.clear();
    {
        // The first Down moves from entry 0 over the separator, and Return confirms the entry
        // reached, index 2. The block ends this user before the results are checked.
        PopupUser user(server.displayName(), {XK_Down, XK_Return});
        sendButton(display, child, ButtonPress, 70, 55);
        idleUntil(
            frame, [&] { return !listener.heard.empty(); }, 1000);
    }
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].tag, 12);
    EXPECT_EQ(listener.heard[0].value, 2.0f);

    // The host may take the parent away before the frame goes: drawing and
    // closing then must not raise an X error (the default handler exits).
    XDestroyWindow(display, parent);
    // Destroying the parent destroys the frame's child window with it. After the sync both are
    // gone on the server while the frame still holds the old number.
    XSync(display, False);
    frame.present(CRect(0, 0, width, height));  // before the frame has heard of it
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Marks the whole frame dirty in each round, so that it has a reason to draw both before
        // and after it learns that its window is gone.
        frame.setDirty(true);
        frame.idle();
    }
}

TEST_F(X11WindowTest, AnEditThatEndsGivesTheKeyboardBack) {
    // The field takes the keyboard for its edit; afterwards the host's window
    // must have it again, or the host's own keys end up in our window.
    const Window parent =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 120, 0, 0, 0);
    XSelectInput(display, parent, StructureNotifyMask);
    XMapWindow(display, parent);
    // Reads events until the parent is mapped. Setting the focus to a window that is not viewable
    // is an X error, so XSetInputFocus has to wait for this.
    for (XEvent event; XNextEvent(display, &event), event.type != MapNotify;) {}
    XSetInputFocus(display, parent, RevertToParent, CurrentTime);
    XSync(display, False);
    // Asks the server rather than the frame, so the answer is where the keys would really go.
    auto focused = [&] {
        Window window = 0;
        int revert = 0;
        XGetInputFocus(display, &window, &revert);
        return window;
    };
    ASSERT_EQ(focused(), parent);

    RecordingListener listener;
    CFrame frame(CRect(0, 0, 160, 100),
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)), nullptr);
    const auto child =
        static_cast<Window>(reinterpret_cast<std::uintptr_t>(frame.getOuterWindow()));
    auto* field = new CTextEdit(CRect(5, 5, 100, 17), &listener, 3, "Name");
    frame.addView(field);
    // Waits for the child to become viewable, for the same reason as above: the field could not
    // take the focus for it earlier.
    for (int attempt = 0; attempt < 500; ++attempt) {
        frame.idle();
        XWindowAttributes attributes;
        XGetWindowAttributes(display, child, &attributes);
        if (attributes.map_state == IsViewable) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    sendButton(display, child, ButtonPress, 20, 10);
    sendButton(display, child, ButtonRelease, 20, 10);
    idleUntil(frame, [&] { return field->isEditing(); });
    ASSERT_TRUE(field->isEditing());
    EXPECT_EQ(focused(), child) << "the edit has the keyboard";

    sendKey(display, child, XK_Return);
    // Xlib collects requests in a buffer. The flush sends the key now, as the waiting below runs
    // through the frame and need not use this connection.
    XFlush(display);
    idleUntil(frame, [&] { return !field->isEditing(); });
    ASSERT_FALSE(field->isEditing());
    // Return counts as a commit even though nothing was typed, so there is one report.
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(focused(), parent) << "the host's window has the keyboard again";
}

TEST_F(X11WindowTest, PointerMovesAreNotTakenFromBeyondARelease) {
    // Moves are merged while they follow one another, never across a release
    // and the next press: each press sees its own positions only.
    const Window parent =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 120, 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);

    class PointKnob : public CKnob {
    public:
        using CKnob::CKnob;
        float valueFromPoint(CPoint& point) override {
            // The knob fills the window from (0, 0), so the points it is asked about equal the
            // window positions sent below.
            points.push_back(point);
            return 0.5f;
        }
        std::vector<CPoint> points;
    };
    CFrame frame(CRect(0, 0, 160, 100),
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)), nullptr);
    const auto child =
        static_cast<Window>(reinterpret_cast<std::uintptr_t>(frame.getOuterWindow()));
    auto* knob = new PointKnob(CRect(0, 0, 160, 100), nullptr, 0, nullptr, nullptr);
    frame.addView(knob);
    frame.idle();

    auto motion = [&](int x, int y) {
        // Button1Mask states that the left button is held during the move, as it would be in a
        // real drag.
        sendPointer(display, child, MotionNotify, x, y, Button1Mask);
    };
    sendButton(display, child, ButtonPress, 20, 20);
    motion(25, 20);
    motion(30, 20);
    sendButton(display, child, ButtonRelease, 30, 20);
    sendButton(display, child, ButtonPress, 50, 20);
    motion(60, 20);
    sendButton(display, child, ButtonRelease, 60, 20);
    // All seven events are with the server before the first idle call. The frame then finds both
    // presses waiting together, which is the situation where merging could reach too far.
    XSync(display, False);
    for (int attempt = 0; attempt < 50; ++attempt) {
        frame.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Two points are expected from three moves: (25, 20) and (30, 20) follow one another and merge
    // into the later one. Merging past the release would give the first press (60, 20) instead.
    ASSERT_EQ(knob->points.size(), 2u);
    EXPECT_EQ(knob->points[0], CPoint(30, 20)) << "the first press ends where it was released";
    EXPECT_EQ(knob->points[1], CPoint(60, 20));
}
