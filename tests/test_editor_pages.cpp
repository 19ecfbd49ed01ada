// The two pages and the fixed strip: their placement tables cover every
// parameter once, their views lie inside the window without overlapping,
// and values reach the groups of the page that is not shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ButtonGroups.h"
#include "editor/EditorPages.h"
#include "editor/GroupPlacement.h"
#include "editor/KnobGroup.h"
#include "editor/MenuGroups.h"
#include "editor/OnOffGroup.h"
#include "editor/PagedFrame.h"
#include "editor/TabButton.h"
#include "plugin/parameters/ParameterTable.h"
#include "support/EditorRig.h"

using namespace editor_rig;

namespace {

// Edges that only touch do not count as overlapping: with one view ending at x 24 and the next
// starting at 24, the strict comparison 24 < 24 fails. Neighbouring buttons may therefore share a
// border.
bool overlap(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string describe(const CRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// The two pages on a paged frame, with the fixed strip's groups open.
class PagesRig {
public:
    // Both pages are handed to the frame, whereas the strip's groups are kept and opened by the
    // rig, so their views are present whichever page is shown.
    PagesRig() {
        frame = new PagedFrame(CRect(0, 0, 718, 310), window.handle(), &editor, 2);
        mainPage = new MainPage(&editor, skin.bitmaps);
        modulationPage = new ModulationPage(&editor, skin.bitmaps);
        frame->addPage(mainPage);
        frame->addPage(modulationPage);
        for (const GroupPlacement& p : fixedStripPlacements()) {
            fixedGroups.push_back(makeGroup(&editor, p, skin.bitmaps));
            fixedGroups.back()->open();
        }
    }
    // The strip's groups go first, while the frame showing their views still exists. The pages are
    // not deleted here, since the frame was given them. Window, skin, editor and plug-in are
    // members and outlive this body.
    ~PagesRig() {
        for (ParamControlGroup* group : fixedGroups) {
            delete group;
        }
        delete frame;
    }

    RecordingPlugin plugin;
    AEffGUIEditor editor{&plugin};
    SkinSet skin;
    OffscreenWindow window{718, 310};
    PagedFrame* frame = nullptr;
    MainPage* mainPage = nullptr;
    ModulationPage* modulationPage = nullptr;
    std::vector<ParamControlGroup*> fixedGroups;
};

}  // namespace

TEST(EditorPages, EveryParameterIsPlacedOnceOrNamedAsHavingNoView) {
    std::vector<int> placed(Param::Count, 0);
    std::vector<int> withoutView(Param::Count, 0);
    for (auto table : {mainPagePlacements(), fixedStripPlacements(), modulationPagePlacements()}) {
        for (const GroupPlacement& p : table) {
            // The index is asserted before it is used on the two count vectors.
            ASSERT_TRUE(isParameterIndex(p.parameter)) << p.parameter;
            ++placed[static_cast<std::size_t>(p.parameter)];
            if (p.kind == GroupKind::noView) {
                ++withoutView[static_cast<std::size_t>(p.parameter)];
            }
        }
    }
    for (int p = 0; p < Param::Count; ++p) {
        EXPECT_EQ(placed[static_cast<std::size_t>(p)], 1) << p;
        // The reserved range lies between the program's other parameters and the controller map.
        // Its entries must be in a table too, but with the kind noView.
        const bool reserved = p >= Param::FirstReserved && p < Param::MapControl1;
        EXPECT_EQ(withoutView[static_cast<std::size_t>(p)], reserved ? 1 : 0) << p;
    }
    // The pages address their groups by position: the tables run in
    // parameter order.
    for (std::size_t i = 0; i < mainPagePlacements().size(); ++i) {
        EXPECT_EQ(mainPagePlacements()[i].parameter, static_cast<int>(i));
    }
    // Entry i must be ModDepth1 + i, or a page would find the wrong group by position. With
    // ModDepth1 at 83, parameter 150 is entry 67.
    for (std::size_t i = 0; i < modulationPagePlacements().size(); ++i) {
        EXPECT_EQ(modulationPagePlacements()[i].parameter, Param::ModDepth1 + static_cast<int>(i));
    }
    for (std::size_t i = 0; i < fixedStripPlacements().size(); ++i) {
        EXPECT_EQ(fixedStripPlacements()[i].parameter, Param::VoiceCount + static_cast<int>(i));
    }
}

TEST(EditorPages, EachPagesViewsLieInsideTheWindowWithoutOverlapping) {
    PagesRig rig;
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page == 0 ? "PARAM" : "CONTROL");
        rig.frame->switchPage(page);
        std::vector<CRect> rects;
        // The frame lists the views of the shown page and of the strip, so the pairs compared
        // below also cover a page view lying over the strip.
        for (long i = 0; i < rig.frame->getNbViews(); ++i) {
            rects.push_back(rig.frame->getView(i)->getViewSize());
        }
        // Main: 53 knobs, 4 switches, 91 buttons of button groups and the
        // filter type's 8;
        // modulation: 17 knobs, 2 steppers, 56 menus; and the strip's 7 views.
        EXPECT_EQ(rects.size(), page == 0 ? 156u + 7u : 77u + 7u);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const CRect& r = rects[i];
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 718 && r.bottom <= 310 &&
                        r.width() > 0 && r.height() > 0)
                << describe(r);
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(overlap(r, rects[j])) << describe(r) << " and " << describe(rects[j]);
            }
        }
    }
}

TEST(EditorPages, PagesHoldTheirGroupsInParameterOrder) {
    PagesRig rig;
    ASSERT_EQ(rig.mainPage->getGroupCount(), 77);
    for (int i = 0; i < 77; ++i) {
        EXPECT_EQ(rig.mainPage->getGroup(i)->getTag(), i);
    }
    ASSERT_EQ(rig.modulationPage->getGroupCount(), 93);
    for (int i = 0; i < 93; ++i) {
        // Groups 43 to 60 stand for the reserved parameters 126 to 143. They keep their places so
        // that later positions still match, but report the tag -1.
        const bool reserved = i >= 43 && i <= 60;
        EXPECT_EQ(rig.modulationPage->getGroup(i)->getTag(), reserved ? -1 : 83 + i);
    }
    // Parameter 150 is group 67, on map row 6.
    auto* slot = dynamic_cast<ControllerGroup*>(rig.modulationPage->getGroup(67));
    ASSERT_NE(slot, nullptr);
    // Map rows start at y 40 and are 13 apart, so row 6 is at 40 + 6 * 13 = 118.
    EXPECT_EQ(slot->getMenuRect().top, 118);
}

TEST(EditorPages, MainPageGroupsShowTheirOptions) {
    PagesRig rig;
    auto* osc1 = dynamic_cast<ButtonGroup*>(rig.mainPage->getGroup(Param::Osc1Waveform));
    ASSERT_NE(osc1, nullptr);
    // Option 7 of 12 splits as 2 * 3 + 1: the first row has three choices and takes the remainder
    // 1, the second row takes the quotient 2.
    rig.mainPage->setParameter(Param::Osc1Waveform, (7 + 0.5f) / 12);
    EXPECT_EQ(osc1->choice(0), 1);  // quality M
    EXPECT_EQ(osc1->choice(1), 2);  // shape saw
    EXPECT_EQ(osc1->secondRow().button(2)->getValue(), 1.0f);

    auto* filterModA =
        dynamic_cast<ButtonGroup*>(rig.mainPage->getGroup(Param::FilterModAConnection));
    ASSERT_NE(filterModA, nullptr);
    // Option 9 splits as 2 * 4 + 1, giving choice 1 in the first row and 2 in the second. Here the
    // second row's choice 2 lights button 1, unlike the waveform above, where choice 2 lights
    // button 2.
    rig.mainPage->setParameter(Param::FilterModAConnection, (2 * 4 + 1 + 0.5f) / 16);
    EXPECT_EQ(filterModA->firstRow().button(1)->getValue(), 1.0f);   // ENV2
    EXPECT_EQ(filterModA->secondRow().button(0)->getValue(), 0.0f);  // not FREQ
    EXPECT_EQ(filterModA->secondRow().button(1)->getValue(), 1.0f);  // RES
    EXPECT_EQ(filterModA->secondRow().button(1)->getOffset().x, 3 * 24);

    auto* feedback =
        dynamic_cast<ButtonGroup*>(rig.mainPage->getGroup(Param::EffectFeedbackConnection));
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->optionCount(), 2);

    // The tempo-sync button shows the TEMPO cell of the LFO mode bitmap.
    auto* lfoMode = dynamic_cast<ButtonGroup*>(rig.mainPage->getGroup(Param::Lfo1Mode));
    ASSERT_NE(lfoMode, nullptr);
    TabButton* tempoSync = nullptr;
    for (long i = 0; i < rig.frame->getNbViews(); ++i) {
        // The button is looked up by its exact rectangle, so moving it in the layout means
        // changing this one too. A view of another type at that place leaves the pointer null and
        // fails the assert below.
        if (rig.frame->getView(i)->getViewSize() == CRect(638, 72, 668, 84)) {
            tempoSync = dynamic_cast<TabButton*>(rig.frame->getView(i));
        }
    }
    ASSERT_NE(tempoSync, nullptr);
    EXPECT_EQ(tempoSync->getOffset(), lfoMode->firstRow().button(2)->getOffset());
    // The button is 30 wide, so x 60 is the third cell, the one the mode group's button 2 uses.
    EXPECT_EQ(tempoSync->getOffset().x, 60);
    EXPECT_EQ(tempoSync->getBackground(), lfoMode->firstRow().button(2)->getBackground());
}

TEST(EditorPages, TheHiddenPageKeepsItsValuesAndShowsThemWhenSwitchedTo) {
    PagesRig rig;
    EXPECT_EQ(rig.frame->getCurrentPage(), 0);
    EXPECT_EQ(rig.frame->getBackground(), rig.skin(128));
    rig.modulationPage->setParameter(Param::modDepth(7), 0.75f);
    // Parameter 129 has no view, yet its value must be kept: it is group 129 - 83 = 46.
    rig.modulationPage->setParameter(Param::FirstReserved + 3, 0.4f);
    rig.modulationPage->setParameter(Param::OutputVolume, 0.9f);  // not its parameter
    EXPECT_EQ(rig.modulationPage->getGroup(7)->getValue(), 0.75f);
    EXPECT_EQ(rig.modulationPage->getGroup(46)->getValue(), 0.4f);
    rig.frame->switchPage(1);
    EXPECT_EQ(rig.frame->getBackground(), rig.skin(129));
    bool knobShown = false;
    for (long i = 0; i < rig.frame->getNbViews(); ++i) {
        auto* control = dynamic_cast<CControl*>(rig.frame->getView(i));
        if (control && control->getTag() == Param::modDepth(7)) {
            // 0.75 is exact in binary floating point, so comparing with == is reliable here.
            knobShown = control->getValue() == 0.75f;
        }
    }
    EXPECT_TRUE(knobShown);
    // A program load leaves the controller-map rows; a map load only them.
    float program[144] = {};
    program[Param::modSource(0)] = indexToNormalized(130, 138);
    float map[32] = {};
    // The map array starts at MapControl1, so slot 2 is element 2, while the program array above
    // is indexed by the parameter number itself.
    map[Param::mapControl(2) - Param::MapControl1] = indexToNormalized(7, 129);
    rig.plugin.values[Param::mapControl(2)] = map[2];
    rig.modulationPage->loadControllerMap(map);
    auto* slot = dynamic_cast<MenuGroup*>(rig.modulationPage->getGroup(61 + 2));
    ASSERT_NE(slot, nullptr);
    const int mapRow = slot->getRow();
    EXPECT_EQ(mapRow, controllerMenuTable.rowOf(7));
    // The program is loaded after the map, so the check below would notice if it reset the map
    // rows.
    rig.modulationPage->loadProgram(program);
    EXPECT_EQ(slot->getRow(), mapRow);
    auto* source = dynamic_cast<MenuGroup*>(rig.modulationPage->getGroup(16));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->getRow(), modSourceMenuTable.rowOf(130));
    rig.frame->switchPage(0);
    EXPECT_EQ(rig.frame->getBackground(), rig.skin(128));
    // The count equals that of a freshly shown first page, so switching back neither leaves views
    // of the other page behind nor adds any twice.
    EXPECT_EQ(rig.frame->getNbViews(), 156 + 7);
}
