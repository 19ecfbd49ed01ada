// The editor's own controls and the skin, on an offscreen window with
// scripted input, and a golden picture of a small frame.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "editor/AboutSplash.h"
#include "editor/DigitDisplay.h"
#include "editor/FilmstripKnob.h"
#include "editor/PlusMinusSwitch.h"
#include "editor/SkinBitmaps.h"
#include "editor/SkinColors.h"
#include "editor/TabButton.h"
#include "editor/TextDisplay.h"
#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CFrame.h"
#include "platform/guikit/OffscreenWindow.h"
#include "resources/SkinResources.h"
#include "tests/support/ScreenCompare.h"

namespace {

// One report as it arrived. The values are copied at the time of the call, so a test can check the
// whole sequence after the control has moved on or gone back to rest.
struct Heard {
    long tag;
    float value;
};

// Stands in for the editor. Reports stay in arrival order, so a test can tell the report made on
// the press from those made by the moves.
class RecordingListener : public CControlListener {
public:
    void valueChanged(CDrawContext*, CControl* control) override {
        heard.push_back({control->getTag(), control->getValue()});
        // A knob's tracking state is already over once the press has ended, so the only chance to
        // observe it is here, inside the callback.
        if (auto* knob = dynamic_cast<FilmstripKnob*>(control)) {
            trackingSeen = trackingSeen || knob->isTracking();
        }
    }
    std::vector<Heard> heard;
    // Latches: once any knob report arrives while tracking, it stays true for the rest of the
    // test, and clearing heard does not reset it.
    bool trackingSeen = false;
};

class OwnControlsTest : public ::testing::Test {
protected:
    static constexpr CCoord width = 718;
    static constexpr CCoord height = 310;

    // Runs once before the first test of the suite, and so before any SetUp looks up a bitmap by
    // its id.
    static void SetUpTestSuite() { installSkinBitmaps(); }

    void SetUp() override {
        for (int i = 0; i < skinBitmapCount; ++i) {
            // The ids are consecutive, so slot i holds the bitmap with id firstSkinBitmapId + i;
            // skin() reverses this.
            bitmaps[i] = new CBitmap(firstSkinBitmapId + i);
        }
    }
    // gtest calls this before the fixture's members are destroyed, so the frame and the views
    // added to it still exist when the test gives up its references to the bitmaps.
    void TearDown() override {
        for (CBitmap* bitmap : bitmaps) {
            bitmap->forget();
        }
    }
    // The id becomes an array index without a check, so it must be one of the skin's own ids.
    CBitmap* skin(long id) { return bitmaps[id - firstSkinBitmapId]; }

    CBitmap* bitmaps[skinBitmapCount] = {};
    // Declared before the frame, because the frame is built from its handle. Members are destroyed
    // in reverse order, so the window also outlives the frame.
    OffscreenWindow window{width, height};
    CFrame frame{CRect(0, 0, width, height), window.handle(), nullptr};
    RecordingListener listener;
};

}  // namespace

// ---------------------------------------------------------------- the skin

TEST_F(OwnControlsTest, EverySkinBitmapIsEmbeddedWithItsSize) {
    struct Size {
        long id;
        CCoord width;
        CCoord height;
    };
    // The tall sizes follow from the images stacked in them: 2816 is 128 knob frames of 22 rows,
    // 130 is ten digits of 13, 27 is three switch images of 9, and 24 or 20 is an off row above an
    // on row.
    const Size sizes[] = {
        {128, 718, 310}, {129, 718, 310}, {130, 186, 142}, {131, 22, 2816}, {132, 22, 2816},
        {133, 10, 130},  {134, 18, 27},   {135, 36, 27},   {136, 16, 24},   {137, 126, 24},
        {138, 48, 24},   {139, 64, 24},   {140, 72, 24},   {141, 90, 24},   {142, 30, 24},
        {143, 30, 24},   {144, 120, 24},  {145, 240, 24},  {146, 36, 20},   {147, 72, 20},
        {148, 90, 24},   {149, 30, 24},   {150, 96, 24},   {151, 96, 24},
    };
    EXPECT_EQ(skinResourceCount(), 24);
    for (const Size& size : sizes) {
        CBitmap* bitmap = skin(size.id);
        // An assertion that stops the test, since the sizes of a bitmap that did not load would
        // only add misleading failures.
        ASSERT_TRUE(bitmap->isLoaded()) << size.id;
        EXPECT_EQ(bitmap->getWidth(), size.width) << size.id;
        EXPECT_EQ(bitmap->getHeight(), size.height) << size.id;
    }
    const unsigned char* data = nullptr;
    std::size_t bytes = 0;
    // The ids just outside 128 to 151 must not be found. With the count of 24 above, this pins the
    // set at both ends.
    EXPECT_FALSE(findSkinResource(127, data, bytes));
    EXPECT_FALSE(findSkinResource(152, data, bytes));
}

TEST_F(OwnControlsTest, ButtonCellsHoldDifferentOffAndOnImages) {
    // Every cell of every button bitmap: the upper (off) image must differ
    // from the lower (on) one, or a musician could not tell the states apart.
    struct Cells {
        long id;
        std::vector<std::pair<CCoord, CCoord>> cells;  // x and width
        CCoord height;
    };
    // The cells of a row fill the bitmap's width without a gap: for 137 they are 42, 48 and 36
    // wide, together 126. Bitmap 145 is absent here and is checked by the next test.
    const Cells table[] = {
        {136, {{0, 16}}, 12},
        {137, {{0, 42}, {42, 48}, {90, 36}}, 12},
        {138, {{0, 12}, {12, 12}, {24, 12}, {36, 12}}, 12},
        {139, {{0, 32}, {32, 32}}, 12},
        {140, {{0, 36}, {36, 36}}, 12},
        {141, {{0, 15}, {15, 15}, {30, 15}, {45, 15}, {60, 15}, {75, 15}}, 12},
        {142, {{0, 10}, {10, 10}, {20, 10}}, 12},
        {143, {{0, 30}}, 12},
        {144, {{0, 30}, {30, 30}, {60, 30}, {90, 30}}, 12},
        {146, {{0, 12}, {12, 12}, {24, 12}}, 10},
        {147, {{0, 12}, {12, 12}, {24, 12}, {36, 12}, {48, 12}, {60, 12}}, 10},
        {148, {{0, 30}, {30, 30}, {60, 30}}, 12},
        {149, {{0, 15}, {15, 15}}, 12},
        {150, {{0, 24}, {24, 24}, {48, 24}, {72, 24}}, 12},
        {151, {{0, 24}, {24, 24}, {48, 24}, {72, 24}}, 12},
    };
    for (const Cells& entry : table) {
        CBitmap* bitmap = skin(entry.id);
        for (const auto& [x, w] : entry.cells) {
            int differing = 0;
            for (CCoord y = 0; y < entry.height; ++y) {
                for (CCoord dx = 0; dx < w; ++dx) {
                    // Compares a pixel of the upper image with the one entry.height rows below it,
                    // which is the same place in the lower image.
                    differing += bitmapPixel(bitmap, x + dx, y) ==
                                         bitmapPixel(bitmap, x + dx, y + entry.height)
                                     ? 0
                                     : 1;
                }
            }
            // More than half of the cell must change, so a small mark is not enough: for a cell of
            // 16 by 12 that means more than 96 of its 192 pixels.
            EXPECT_GT(differing, w * entry.height / 2) << entry.id << " cell at x " << x;
        }
    }
}

namespace {
// How many pixels of two w x h areas of one bitmap differ.
int differingPixels(CBitmap* bitmap, CPoint a, CPoint b, CCoord w, CCoord h) {
    int differing = 0;
    for (CCoord y = 0; y < h; ++y) {
        for (CCoord x = 0; x < w; ++x) {
            differing +=
                bitmapPixel(bitmap, a.x + x, a.y + y) == bitmapPixel(bitmap, b.x + x, b.y + y) ? 0
                                                                                               : 1;
        }
    }
    return differing;
}
}  // namespace

TEST_F(OwnControlsTest, EveryFrameDigitAndRockerImageIsItsOwnPicture) {
    // The drawing tests compare the screen with the bitmap itself, so they
    // would pass with a filmstrip of one repeated frame; check the pictures.
    for (long id : {131L, 132L}) {
        // Compares neighbours, 0 with 1 up to 126 with 127. One differing pixel is enough, since a
        // single step of 128 may turn the pointer very little.
        for (CCoord frame = 0; frame + 1 < 128; ++frame) {
            EXPECT_GT(differingPixels(skin(id), CPoint(0, 22 * frame), CPoint(0, 22 * (frame + 1)),
                                      22, 22),
                      0)
                << id << " frames " << frame << " and " << frame + 1;
        }
        // Neighbours could all differ while the strip hardly moves overall, so the first and last
        // frames must differ in more than 22 of their 484 pixels.
        EXPECT_GT(differingPixels(skin(id), CPoint(0, 0), CPoint(0, 22 * 127), 22, 22), 22)
            << id << ": the ends of the range";
    }
    // Every digit is compared with every later one, 45 pairs in all. Each must differ in more than
    // 4 of 130 pixels, a low bar because some digits share most of their shape.
    for (CCoord a = 0; a < 10; ++a) {
        for (CCoord b = a + 1; b < 10; ++b) {
            EXPECT_GT(differingPixels(skin(133), CPoint(0, 13 * a), CPoint(0, 13 * b), 10, 13), 4)
                << "digits " << a << " and " << b;
        }
    }
    // Minus pressed, rest and plus pressed of the -/+ switch and of both
    // program step switches.
    const std::pair<long, CCoord> rockers[] = {{134, 0}, {135, 0}, {135, 18}};
    // Bitmap 135 is 36 wide and holds two switches side by side, hence its two entries at x 0 and
    // x 18. The three images of a switch start at rows 0, 9 and 18.
    for (const auto& [id, x] : rockers) {
        for (CCoord a = 0; a < 3; ++a) {
            for (CCoord b = a + 1; b < 3; ++b) {
                EXPECT_GT(differingPixels(skin(id), CPoint(x, 9 * a), CPoint(x, 9 * b), 18, 9), 4)
                    << id << " at x " << x << ": images " << a << " and " << b;
            }
        }
    }
    // The filter variant cells (left out of the table of two-state cells
    // because of their double-width pictures) change between off and on too.
    for (CCoord cell = 0; cell < 16; ++cell) {
        // Sixteen cells of 15 make up the full width of 240. As with the other buttons, more than
        // half of a cell, here 90 of 180 pixels, must change.
        EXPECT_GT(differingPixels(skin(145), CPoint(15 * cell, 0), CPoint(15 * cell, 12), 15, 12),
                  15 * 12 / 2)
            << "filter variant cell " << cell;
    }
}

TEST_F(OwnControlsTest, BothPagesShareTheFixedStripAtTheBottom) {
    // The fixed controls (voices, unison, legato, program selector, status
    // lines, tabs) sit on the same strip whichever page shows.
    int strip = 0;
    // Counted separately from the strip: two identical pages would pass the strip check alone, so
    // the part above must be shown to differ.
    int above = 0;
    for (CCoord y = 0; y < 310; ++y) {
        for (CCoord x = 0; x < 718; ++x) {
            const bool same = bitmapPixel(skin(128), x, y) == bitmapPixel(skin(129), x, y);
            (y >= 262 ? strip : above) += same ? 0 : 1;
        }
    }
    // Not one pixel may differ from row 262 down, or the fixed controls would seem to jump when
    // the page changes.
    EXPECT_EQ(strip, 0);
    // At least a tenth of the upper area has to differ, that is more than 18811 of its 188116
    // pixels.
    EXPECT_GT(above, 718 * 262 / 10) << "the pages above the strip are not the same picture";
}

// ---------------------------------------------------------------- FilmstripKnob

TEST_F(OwnControlsTest, KnobDragRules) {
    // An offset from the press point, not from the previous move. Window y grows downward, so a
    // positive dy lowers the value while a positive dx raises it.
    struct Move {
        CCoord dx;
        CCoord dy;
    };
    struct Case {
        const char* name;
        float start;
        long modifiers;  // held from the press on
        std::vector<Move> moves;
        float expected;
    };
    // Right and up count as plus, 200 pixels for the full range or 2000 with Shift. So 20 right
    // and 10 down is a net 10, or 0.05. The value follows the total distance from the press and is
    // limited last: from 0.5, 300 right gives 1, back at 100 it is still 1, and at 60 it is 0.5 +
    // 0.3 = 0.8.
    const Case cases[] = {
        {"20 right and 10 down", 0.5f, 0, {{20, 10}}, 0.55f},
        {"the same with Shift", 0.5f, kShift, {{20, 10}}, 0.505f},
        {"200 right covers the range", 0.0f, 0, {{200, 0}}, 1.0f},
        {"200 up covers the range", 0.0f, 0, {{0, -200}}, 1.0f},
        {"2000 right with Shift covers it", 0.0f, kShift, {{2000, 0}}, 1.0f},
        {"200 down from the top", 1.0f, 0, {{0, 200}}, 0.0f},
        {"right and down cancel", 0.3f, 0, {{50, 50}}, 0.3f},
        {"left and up cancel", 0.3f, 0, {{-40, -40}}, 0.3f},
        {"300 right stops at 1", 0.5f, 0, {{300, 0}}, 1.0f},
        {"back to 150 is still 1", 0.5f, 0, {{300, 0}, {150, 0}}, 1.0f},
        {"back to 100 is exactly 1", 0.5f, 0, {{300, 0}, {100, 0}}, 1.0f},
        {"back to 60 falls", 0.5f, 0, {{300, 0}, {60, 0}}, 0.8f},
        {"below 0 and back", 0.2f, 0, {{-100, 0}, {-20, 0}}, 0.1f},
        {"far beyond both ends", 0.5f, 0, {{-5000, 0}, {5000, 0}, {-30, 0}}, 0.35f},
    };
    for (const Case& c : cases) {
        auto* knob = new FilmstripKnob(CRect(100, 100, 122, 122), &listener, 33, 22, skin(131));
        frame.addView(knob);
        knob->setValue(c.start);
        // Drops the reports of the previous case, so that heard[0] is the one made on this press.
        listener.heard.clear();
        const CPoint press(110, 111);
        window.script().press(press.x, press.y, c.modifiers);
        for (const Move& move : c.moves) {
            window.script().drag(press.x + move.dx, press.y + move.dy, c.modifiers);
        }
        window.script().release();
        frame.idle();
        // The expected decimals have no exact float form and the drag does arithmetic on them,
        // hence a small tolerance.
        EXPECT_NEAR(knob->getValue(), c.expected, 1e-6) << c.name;
        ASSERT_FALSE(listener.heard.empty()) << c.name;
        // Compared exactly, because no arithmetic has touched the value at the moment of the
        // press.
        EXPECT_EQ(listener.heard[0].value, c.start) << c.name << ": reported on the press";
        // The last report has to carry the final value; a change left unreported at the end of a
        // drag would leave the listener behind the knob.
        EXPECT_EQ(listener.heard.back().value, knob->getValue()) << c.name;
        EXPECT_FALSE(knob->isTracking()) << c.name;
        // Takes the knob away so that the next case's knob, at the same place, is the one that
        // gets the press. All checks on the knob come before this.
        frame.removeView(knob);
    }
}

TEST_F(OwnControlsTest, KnobPressWithoutMovingReportsItsValueOnce) {
    auto* knob = new FilmstripKnob(CRect(100, 100, 122, 122), &listener, 33, 22, skin(131));
    frame.addView(knob);
    knob->setValue(0.25f);
    // The drag ends where the press was, so the value stays the same. The press alone reports; an
    // unchanged value is not reported again by the move or the release.
    window.script().press(105, 105).drag(105, 105).release(105, 105);
    frame.idle();
    // Stops the test if nothing was heard, since the next lines read element 0.
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].tag, 33);
    EXPECT_EQ(listener.heard[0].value, 0.25f);
    EXPECT_TRUE(listener.trackingSeen);
    EXPECT_FALSE(knob->isTracking()) << "the press context is let go with the press";
}

TEST_F(OwnControlsTest, AnyPressOnAKnobShowsItsParameterButOnlyTheLeftButtonDrags) {
    auto* knob = new FilmstripKnob(CRect(100, 100, 122, 122), &listener, 33, 22, skin(131));
    frame.addView(knob);
    knob->setValue(0.25f);
    // With the left button these 45 pixels would move the value from 0.25 to 0.475, so an
    // unchanged value shows that the right button does not drag.
    window.script().press(105, 105, 0, kRButton).drag(150, 105).release();
    frame.idle();
    ASSERT_EQ(listener.heard.size(), 1u) << "reported on the press, whatever the button";
    EXPECT_EQ(listener.heard[0].value, 0.25f);
    EXPECT_EQ(knob->getValue(), 0.25f);
    EXPECT_FALSE(knob->isTracking());
}

// Each change of Shift has to start a new measurement from the current value. If the distance were
// still counted from the press, Shift going down at 20 right would make 0.6 jump back to 0.51.
TEST_F(OwnControlsTest, ShiftDuringADragContinuesFromWhereTheValueIs) {
    auto* knob = new FilmstripKnob(CRect(100, 100, 122, 122), &listener, 33, 22, skin(131));
    frame.addView(knob);
    knob->setValue(0.5f);
    // One press: 20 right (0.6), Shift down in place (stays), 20 more right
    // (0.61), Shift up in place (stays), 20 more (0.71).
    window.script().press(110, 110).drag(130, 110).drag(130, 110, kShift).drag(150, 110, kShift);
    window.script().drag(150, 110).drag(170, 110).release();
    frame.idle();
    std::vector<float> heard;
    for (const Heard& h : listener.heard) {
        heard.push_back(h.value);
    }
    // Four reports for six events: the press and the three real moves. The two steps that only
    // change Shift leave the value alone and so stay silent.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_FLOAT_EQ(heard[0], 0.5f);
    EXPECT_NEAR(heard[1], 0.6f, 1e-6);
    EXPECT_NEAR(heard[2], 0.61f, 1e-6);
    EXPECT_NEAR(heard[3], 0.71f, 1e-6);
}

TEST_F(OwnControlsTest, KnobShowsTheFrameOfItsValue) {
    auto* knob = new FilmstripKnob(CRect(100, 100, 122, 122), nullptr, 0, 22, skin(132));
    frame.addView(knob);
    // The count follows from the bitmap: 2816 rows divided by a frame height of 22.
    EXPECT_EQ(knob->getNumSubPixmaps(), 128);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The middle falls between two frames, 0.5 * 127 = 63.5, and must show 64. Values outside the
    // range show the end frames. NaN comes right after a case that shows frame 127, so a knob that
    // ignored it and kept its old picture would fail.
    const std::pair<float, CCoord> cases[] = {{0.0f, 0},  {1.0f, 127}, {0.5f, 64},
                                              {-2.0f, 0}, {3.0f, 127}, {nan, 0}};
    for (const auto& [v, frameIndex] : cases) {
        knob->setValue(v);
        frame.idle();
        EXPECT_TRUE(showsBitmap(window, skin(132), 100, 100, 22, 22, 0, 22 * frameIndex)) << v;
    }
}

// ---------------------------------------------------------------- TabButton

TEST_F(OwnControlsTest, TabButtonShowsTheHalfOfItsCellForItsValue) {
    // The button is 48 wide and its cell starts at x 42 of the bitmap, which is the middle cell of
    // 137. The two last arguments are that cell's corner.
    auto* tab = new TabButton(CRect(626, 290, 674, 302), &listener, 1, skin(137), 42, 0);
    frame.addView(tab);
    frame.idle();
    EXPECT_TRUE(showsBitmap(window, skin(137), 626, 290, 48, 12, 42, 0));
    window.script().click(630, 295);
    frame.idle();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].tag, 1);
    EXPECT_EQ(listener.heard[0].value, 1.0f);
    // The same cell 12 rows further down: the click turned the value to 1, and the lower half is
    // the on image.
    EXPECT_TRUE(showsBitmap(window, skin(137), 626, 290, 48, 12, 42, 12));

    // Another cell: marked dirty only when it changes.
    tab->setOffset(42, 0);
    // The idle above has drawn the button, so it starts out not dirty, and setting the offset it
    // already has must not cause another redraw.
    EXPECT_FALSE(tab->isDirty());
    tab->setOffset(0, 0);
    EXPECT_TRUE(tab->isDirty());
    frame.idle();
    // The value is still 1, so the new cell also shows its lower half.
    EXPECT_TRUE(showsBitmap(window, skin(137), 626, 290, 48, 12, 0, 12));
    EXPECT_EQ(tab->getOffset(), CPoint(0, 0));
}

// ---------------------------------------------------------------- TextDisplay

TEST_F(OwnControlsTest, TextDisplayShowsItsTextAndIgnoresClicks) {
    auto* line = new TextDisplay(CRect(401, 263, 557, 275), nullptr, nullptr, 0);
    line->setFont(kNormalFontSmall);
    line->setFontColor(SkinFontColor);
    line->setBackColor(SkinBackColor);
    line->setFrameColor(SkinFrameColor);
    line->setHoriAlign(kLeftText);
    line->setText("OSC1 Pitch");
    frame.addView(line);
    EXPECT_EQ(line->getTag(), -1);
    frame.idle();
    // The corner belongs to the frame line, while the next point lies inside the box and well to
    // the right of where the text ends.
    EXPECT_EQ(window.pixel(401, 263), SkinFrameColor);
    EXPECT_EQ(window.pixel(550, 268), SkinBackColor);
    // Amber text near the left end, none at the right.
    int leftInk = 0;
    int rightInk = 0;
    for (CCoord y = 265; y < 274; ++y) {
        for (CCoord x = 403; x < 557; ++x) {
            // Smoothed letter edges are darker than the font colour, so any pixel bright enough in
            // red and green counts as ink.
            const CColor p = window.pixel(x, y);
            if (p.red > 150 && p.green > 100) {
                (x < 470 ? leftInk : rightInk) += 1;
            }
        }
    }
    // Ink on the left and none on the right shows both that the text was drawn and that it is left
    // aligned.
    EXPECT_GT(leftInk, 10);
    EXPECT_EQ(rightInk, 0);

    // In an editable field these events would open the editor, replace the text and commit it.
    // Here they must leave no editor, no focus and the same text.
    window.script().click(420, 268).typeText("typed").virtualKey(VKEY_RETURN);
    frame.idle();
    EXPECT_FALSE(line->isEditing());
    EXPECT_EQ(frame.getFocusView(), nullptr);
    // One more than the longest text, for the terminating zero.
    char text[CTextEdit::maxTextLength + 1];
    line->getText(text);
    EXPECT_STREQ(text, "OSC1 Pitch");
}

// ---------------------------------------------------------------- AboutSplash

TEST_F(OwnControlsTest, AboutSplashShowsThePictureUntilTheNextClick) {
    frame.setBackground(skin(128));
    // The first rectangle is the area to click, the second where the picture appears; the second
    // is 186 by 142, the exact size of bitmap 130.
    auto* about = new AboutSplash(CRect(584, 268, 710, 283), skin(130), CRect(266, 60, 452, 202));
    frame.addView(about);
    // Lies inside the picture's rectangle and is added after the splash, so the splash has to
    // cover even a view that comes later in the frame's order.
    auto* knob = new FilmstripKnob(CRect(348, 99, 370, 121), &listener, 33, 22, skin(131));
    frame.addView(knob);
    frame.idle();
    // Looks at a corner of the picture's area that the knob does not reach, so only the background
    // can show there.
    EXPECT_TRUE(showsBitmap(window, skin(128), 266, 60, 60, 30, 266, 60));

    window.script().click(600, 275);
    frame.idle();
    EXPECT_EQ(about->getValue(), 1.0f);
    EXPECT_TRUE(showsBitmap(window, skin(130), 266, 60, 186, 142, 0, 0));
    // A knob under the picture that changes stays covered.
    knob->setValue(0.9f);
    frame.idle();
    EXPECT_TRUE(showsBitmap(window, skin(130), 266, 60, 186, 142, 0, 0));

    // The next click anywhere hides it and reaches nothing else.
    window.script().click(355, 105);
    frame.idle();
    EXPECT_EQ(about->getValue(), 0.0f);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(showsBitmap(window, skin(128), 266, 60, 60, 30, 266, 60));
    // The value set while covered shows once the picture is gone: 0.9 * 127 = 114.3, so frame 114.
    EXPECT_TRUE(showsBitmap(window, skin(131), 348, 99, 22, 22, 0, 22 * 114));
}

// ---------------------------------------------------------------- DigitDisplay

TEST_F(OwnControlsTest, DigitDisplayDrawsItsNumberAndReportsClicks) {
    // The left edge of each digit in window coordinates, one entry per digit.
    const long xs[] = {13, 23};
    // Starts at 16 with two digits of 10 by 13. The digits are stacked in the bitmap, so digit d
    // starts at row 13 * d, and 16 shows rows 13 and 78.
    auto* digits = new DigitDisplay(CRect(13, 278, 33, 291), &listener, 77, 16, 2, xs, nullptr, 10,
                                    13, skin(133));
    frame.addView(digits);
    frame.idle();
    EXPECT_TRUE(showsBitmap(window, skin(133), 13, 278, 10, 13, 0, 13 * 1));
    EXPECT_TRUE(showsBitmap(window, skin(133), 23, 278, 10, 13, 0, 13 * 6));
    window.script().click(20, 283);
    frame.idle();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].tag, 77);
    // A click reports the number as it stands and does not change it.
    EXPECT_EQ(listener.heard[0].value, 16.0f);
    digits->setValue(64.0f);
    frame.idle();
    EXPECT_TRUE(showsBitmap(window, skin(133), 13, 278, 10, 13, 0, 13 * 6));
    EXPECT_TRUE(showsBitmap(window, skin(133), 23, 278, 10, 13, 0, 13 * 4));
}

// ---------------------------------------------------------------- PlusMinusSwitch

TEST_F(OwnControlsTest, PlusMinusSwitchStates) {
    auto* stepper = new PlusMinusSwitch(CRect(14, 294, 32, 303), &listener, 5, skin(134));
    frame.addView(stepper);
    frame.idle();
    // The rest image is the middle one of three, at row 9; minus is above it at 0 and plus below
    // it at 18.
    EXPECT_TRUE(showsBitmap(window, skin(134), 14, 294, 18, 9, 0, 9)) << "rest";
    struct Case {
        const char* name;
        CCoord x;
        float pressed;
        CCoord imageY;
    };
    const Case cases[] = {{"left half", 16, -1.0f, 0}, {"right half", 30, 1.0f, 18}};
    for (const Case& c : cases) {
        listener.heard.clear();
        // The pressed picture is checked by setting the value directly, because a scripted click
        // is back at rest before the screen can be compared.
        stepper->setValue(c.pressed);
        frame.idle();
        EXPECT_TRUE(showsBitmap(window, skin(134), 14, 294, 18, 9, 0, c.imageY)) << c.name;
        stepper->setValue(0.0f);
        // Press and release report one value each, and a move within the same half adds none. The
        // count of two also shows that the setValue calls above report nothing by themselves.
        window.script().press(c.x, 298).drag(c.x + 1, 298).release();
        frame.idle();
        ASSERT_EQ(listener.heard.size(), 2u) << c.name;
        EXPECT_EQ(listener.heard[0].value, c.pressed) << c.name;
        EXPECT_EQ(listener.heard[1].value, 0.0f) << c.name;
        EXPECT_TRUE(showsBitmap(window, skin(134), 14, 294, 18, 9, 0, 9)) << c.name;
    }
    // The program step switches come from the second switch of bitmap 135.
    auto* stepUp =
        new PlusMinusSwitch(CRect(325, 294, 343, 303), &listener, 6, skin(135), CPoint(18, 0));
    frame.addView(stepUp);
    stepUp->setValue(1.0f);
    frame.idle();
    // The image is taken at x 18 from the offset and y 18 from the value 1.
    EXPECT_TRUE(showsBitmap(window, skin(135), 325, 294, 18, 9, 18, 18));
}

// ---------------------------------------------------------------- golden frame

namespace {

// Found relative to this source file, so the test does not depend on the working directory but
// does need the source tree at its build path.
std::filesystem::path goldenPath() {
    return std::filesystem::path(__FILE__).parent_path() / "data" / "own_controls_golden.png";
}

// A small frame with one of each control on the main page's corner.
void buildGoldenFrame(CFrame& frame, CBitmap* const* bitmaps) {
    auto skin = [&](long id) { return bitmaps[id - firstSkinBitmapId]; };
    frame.setBackground(skin(128));
    auto* knobA = new FilmstripKnob(CRect(54, 43, 76, 65), nullptr, 2, 22, skin(131));
    knobA->setValue(0.3f);
    frame.addView(knobA);
    auto* knobB = new FilmstripKnob(CRect(96, 43, 118, 65), nullptr, 5, 22, skin(132));
    knobB->setValue(0.85f);
    frame.addView(knobB);
    const CPoint shapes[] = {{8, 38}, {23, 38}, {8, 50}, {23, 50}};
    for (int i = 0; i < 4; ++i) {
        auto* button = new TabButton(CRect(shapes[i], 15, 12), nullptr, i, skin(141), 15 * i, 0);
        // Only the third button is on, so the picture holds both button states.
        button->setValue(i == 2 ? 1.0f : 0.0f);
        frame.addView(button);
    }
    auto* line = new TextDisplay(CRect(130, 8, 236, 20), nullptr, nullptr, 0);
    line->setFont(kNormalFontSmall);
    line->setFontColor(SkinFontColor);
    line->setBackColor(SkinBackColor);
    line->setFrameColor(SkinFrameColor);
    line->setHoriAlign(kLeftText);
    line->setText("Saw Unison Lead");
    frame.addView(line);
    const long xs[] = {150, 160};
    auto* digits = new DigitDisplay(CRect(150, 30, 170, 43), nullptr, 77, 42, 2, xs, nullptr, 10,
                                    13, skin(133));
    frame.addView(digits);
    auto* stepper = new PlusMinusSwitch(CRect(151, 46, 169, 55), nullptr, 5, skin(134));
    stepper->setValue(1.0f);
    frame.addView(stepper);
    // Never clicked, so the golden picture shows that a closed splash leaves its picture undrawn.
    frame.addView(new AboutSplash(CRect(190, 30, 236, 60), skin(130), CRect(0, 0, 10, 10)));
}

// The caller owns the surface and must destroy it. Cairo returns an error surface rather than null
// when reading fails, so success is judged by the status.
bool readPng(const std::filesystem::path& path, cairo_surface_t*& image) {
    image = cairo_image_surface_create_from_png(path.c_str());
    return cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

TEST_F(OwnControlsTest, SmallFrameMatchesItsGoldenPicture) {
    constexpr CCoord goldenWidth = 240;
    constexpr CCoord goldenHeight = 70;
    OffscreenWindow small(goldenWidth, goldenHeight);
    {
        // The frame lives only in this block. The window outlives it and keeps the drawn pixels,
        // which are read further down.
        CFrame smallFrame(CRect(0, 0, goldenWidth, goldenHeight), small.handle(), nullptr);
        buildGoldenFrame(smallFrame, bitmaps);
        smallFrame.idle();
    }
    // Any value of the variable counts, even an empty one, since only its presence is tested. The
    // run then ends as skipped, so writing a new picture never looks like a passed comparison.
    if (std::getenv("QUORVEL_UPDATE_GOLDEN")) {
        ASSERT_TRUE(small.writePng(goldenPath().c_str()));
        GTEST_SKIP() << "golden picture written to " << goldenPath();
    }
    cairo_surface_t* golden = nullptr;
    ASSERT_TRUE(readPng(goldenPath(), golden)) << goldenPath();
    // Both sizes must match before the loop, which reads the golden pixels by the constants and
    // not by the image's own size.
    ASSERT_EQ(cairo_image_surface_get_width(golden), goldenWidth);
    ASSERT_EQ(cairo_image_surface_get_height(golden), goldenHeight);
    // Bitmaps copy exactly; text may differ slightly between font renderer
    // versions, so a few pixels may be off by a little.
    const unsigned char* data = cairo_image_surface_get_data(golden);
    // Rows may be padded, so the step from one to the next comes from cairo and not from 4 *
    // width.
    const int stride = cairo_image_surface_get_stride(golden);
    int off = 0;
    int far = 0;
    for (CCoord y = 0; y < goldenHeight; ++y) {
        for (CCoord x = 0; x < goldenWidth; ++x) {
            std::uint32_t word;
            // Cairo keeps such a pixel in one 32-bit word in the machine's byte order, with red in
            // bits 16 to 23, green below it and blue lowest. Copying the word avoids an unaligned
            // or wrongly typed read.
            std::memcpy(&word, data + y * stride + 4 * x, 4);
            const CColor want = {static_cast<unsigned char>(word >> 16),
                                 static_cast<unsigned char>(word >> 8),
                                 static_cast<unsigned char>(word), 0};
            const CColor got = small.pixel(x, y);
            // The sum over three channels, from 0 for equal to 765 for black against white.
            const int difference = std::abs(want.red - got.red) + std::abs(want.green - got.green) +
                                   std::abs(want.blue - got.blue);
            off += difference > 0 ? 1 : 0;
            far += difference > 96 ? 1 : 0;
        }
    }
    cairo_surface_destroy(golden);
    const int pixels = goldenWidth * goldenHeight;
    // Of 16800 pixels, 336 may differ at all and 42 by more than 96. A control that is missing or
    // misplaced changes far more than smoothed text does.
    EXPECT_LE(off, pixels / 50) << "pixels that differ at all";
    EXPECT_LE(far, pixels / 400) << "pixels that differ much";
}
