/*
 * Builds the editor window and passes values between the plug-in and the controls. Incoming
 * parameters are split by index among the main page, the fixed strip and the modulation page,
 * while clicks on the tabs and on COPY and PASTE arrive in valueChanged. The frame is also an
 * EditorPage itself, whose groups are the fixed strip, so the order in which the constructor adds
 * groups and pages decides where later values go.
 */
#include "editor/EditorFrame.h"

#include "editor/AboutSplash.h"
#include "editor/EditorPages.h"
#include "editor/FileMenu.h"
#include "editor/GroupPlacement.h"
#include "editor/ParamControlGroup.h"
#include "editor/ProgramNameField.h"
#include "editor/ProgramSelector.h"
#include "editor/SkinBitmaps.h"
#include "editor/SkinColors.h"
#include "editor/TabButton.h"
#include "editor/TextDisplay.h"
#include "platform/guikit/AEffGUIEditor.h"
#include "platform/guikit/CKickButton.h"
#include "platform/vst2/AudioEffectX.h"
#include "plugin/parameters/ParameterId.h"

namespace {

constexpr int fixedGroupCapacity = 12;
constexpr int pageCapacity = 2;

constexpr long aboutPictureId = 130;
constexpr long tabCellsId = 137;
constexpr long copyPasteId = 139;

// The tabs' and the buttons' tags: the page numbers, and the plug-in's copy
// and paste commands.
constexpr long paramTabTag = 0;
// The tab tags are only matched in valueChanged, but the negative tags below are passed on to
// setProgram as they are, so their values matter to the plug-in.
constexpr long controlTabTag = 1;
constexpr long copyTag = -1;
constexpr long pasteTag = -2;

constexpr CRect aboutRect(584, 268, 710, 283);
constexpr CRect aboutPictureRect(266, 60, 452, 202);
constexpr CRect textLine1Rect(401, 263, 557, 275);
constexpr CRect textLine2Rect(401, 276, 557, 288);
constexpr CRect paramTabRect(584, 290, 626, 302);
constexpr CRect controlTabRect(626, 290, 674, 302);
constexpr CRect copyRect(355, 269, 387, 281);
constexpr CRect pasteRect(355, 290, 387, 302);
constexpr CCoord paramTabCellX = 0;
// The PARAM tab is 42 wide (584 to 626), so the CONTROL image starts at x = 42 of the shared
// bitmap.
constexpr CCoord controlTabCellX = 42;
constexpr CCoord copyCellX = 0;
// COPY is 32 wide (355 to 387), so the PASTE image follows at x = 32.
constexpr CCoord pasteCellX = 32;
constexpr CCoord buttonImageHeight = 12;

// These two bounds split the parameter indices in three: below the first is the main page, between
// them the fixed strip, and from the second on the modulation page.
constexpr int32_t firstFixedParameter = Param::VoiceCount;
constexpr int32_t firstModulationParameter = Param::ModDepth1;

// The array starts at the first skin id: with 128 there, id 137 is element 9. The id isn't checked
// against the array's length.
CBitmap* skin(CBitmap** bitmaps, long id) { return bitmaps[id - firstSkinBitmapId]; }

// The line has no listener, since it only shows text. The caller adds it to the frame.
TextDisplay* makeTextLine(const CRect& rect) {
    auto* line = new TextDisplay(rect, nullptr, nullptr, 0);
    line->setFont(kNormalFontSmall);
    line->setFontColor(SkinFontColor);
    line->setBackColor(SkinBackColor);
    line->setFrameColor(SkinFrameColor);
    line->setHoriAlign(kLeftText);
    return line;
}

}  // namespace

EditorFrame::EditorFrame(void* systemWindow, AEffGUIEditor* editor, CBitmap** bitmaps)
    : PagedFrame(CRect(0, 0, width, height), systemWindow, editor, pageCapacity),
      EditorPage(nullptr, fixedGroupCapacity) {
    // The fixed part is on this frame and shown for the frame's whole life;
    // it has no background of its own.
    attach(this);
    visible = true;

    // The order of the addPage calls must agree with mainPageIndex 0 and modulationPageIndex 1,
    // which showPage hands to switchPage.
    mainPage = new MainPage(editor, bitmaps);
    addPage(mainPage);
    modulationPage = new ModulationPage(editor, bitmaps);
    addPage(modulationPage);

    // Fixed groups 0..5 are parameters 77..82 (routeParameter relies on the
    // order); then the program strip's three groups.
    for (const GroupPlacement& placement : fixedStripPlacements()) {
        addGroup(makeGroup(editor, placement, bitmaps));
    }
    // These three come after the parameter groups, so they don't shift the indices that
    // routeParameter and loadProgram compute.
    programSelector = new ProgramSelector(editor, bitmaps);
    addGroup(programSelector);
    programNameField = new ProgramNameField(editor);
    addGroup(programNameField);
    fileMenu = new FileMenu(editor, bitmaps);
    addGroup(fileMenu);

    aboutArea = new AboutSplash(aboutRect, skin(bitmaps, aboutPictureId), aboutPictureRect);
    addView(aboutArea);

    textLine1 = makeTextLine(textLine1Rect);
    addView(textLine1);
    textLine2 = makeTextLine(textLine2Rect);
    addView(textLine2);

    paramTab =
        new TabButton(paramTabRect, this, paramTabTag, skin(bitmaps, tabCellsId), paramTabCellX, 0);
    // The tabs start out with PARAM lit and CONTROL dark, to match the main page.
    paramTab->setValue(1.0f);
    addView(paramTab);
    controlTab = new TabButton(controlTabRect, this, controlTabTag, skin(bitmaps, tabCellsId),
                               controlTabCellX, 0);
    controlTab->setValue(0.0f);
    addView(controlTab);
    copyButton = new CKickButton(copyRect, this, copyTag, buttonImageHeight,
                                 skin(bitmaps, copyPasteId), CPoint(copyCellX, 0));
    addView(copyButton);
    pasteButton = new CKickButton(pasteRect, this, pasteTag, buttonImageHeight,
                                  skin(bitmaps, copyPasteId), CPoint(pasteCellX, 0));
    addView(pasteButton);
}

EditorFrame::~EditorFrame() {
    // A press in progress ends while its controls and groups are all still
    // here, so a knob's gesture sends its endEdit.
    endInput();
}

void EditorFrame::routeParameter(int32_t index, float value) {
    if (index < firstFixedParameter) {
        mainPage->setParameter(index, value);
    } else if (index < firstModulationParameter) {
        // The group's position is the distance from the first fixed parameter: index 79 goes to
        // groups[2].
        groups[static_cast<std::size_t>(index - firstFixedParameter)]->setValue(value);
    } else {
        modulationPage->setParameter(index, value);
    }
}

// values is indexed by parameter number, so the strip reads elements 77 to 82 and each page gets
// the whole array.
void EditorFrame::loadProgram(const char* name, const float* values) {
    for (int32_t p = firstFixedParameter; p < firstModulationParameter; ++p) {
        groups[static_cast<std::size_t>(p - firstFixedParameter)]->setValue(values[p]);
    }
    setProgramName(name);
    mainPage->loadProgram(values);
    modulationPage->loadProgram(values);
    // The selector shows the program in force, however it was chosen.
    if (AEffEditor* kitEditor = getEditor()) {
        // The selector needs the plug-in's own program number, because neither the name nor the
        // values carry it. Without an editor or a plug-in it keeps what it shows.
        if (auto* plugin = static_cast<AudioEffectX*>(kitEditor->getEffect())) {
            programSelector->setValue(static_cast<float>(plugin->getProgram()));
        }
    }
}

void EditorFrame::setProgramName(const char* name) { programNameField->setName(name); }

void EditorFrame::loadControllerMap(const float* values) {
    modulationPage->loadControllerMap(values);
}

void EditorFrame::setStatusText(const char* line1, const char* line2) {
    textLine1->setText(line1 ? line1 : "");
    textLine2->setText(line2 ? line2 : "");
}

// Both tabs are set even when the page is already shown, because a click on the lit tab has just
// turned it off. The page itself is switched only when it differs.
void EditorFrame::showPage(int page) {
    paramTab->setValue(page == mainPageIndex ? 1.0f : 0.0f);
    controlTab->setValue(page == modulationPageIndex ? 1.0f : 0.0f);
    if (getCurrentPage() != page) {
        switchPage(page);
    }
}

void EditorFrame::valueChanged(CDrawContext*, CControl* control) {
    const long tag = control->getTag();
    // For COPY and PASTE, 1 means pressed; the tabs ignore this value and go by their tag alone.
    const int v = static_cast<int>(control->getValue());
    switch (tag) {
        case copyTag:
        case pasteTag:
            // The press runs the command; the release does nothing.
            if (v == 1) {
                if (AEffEditor* kitEditor = getEditor()) {
                    if (auto* plugin = static_cast<AudioEffectX*>(kitEditor->getEffect())) {
                        // The tag itself is the argument: -1 asks for a copy and -2 for a paste,
                        // neither being a program number.
                        plugin->setProgram(static_cast<VstInt32>(tag));
                    }
                }
            }
            break;
        case paramTabTag:
            showPage(mainPageIndex);
            break;
        case controlTabTag:
            showPage(modulationPageIndex);
            break;
        default:
            break;
    }
}
