#pragma once

// The editor's window contents: a paged frame of 718 x 310 showing the main
// page (tab PARAM) or the modulation page (tab CONTROL), and under both the
// fixed strip: the voice groups of parameters 77..82, the program selector,
// the program-name field, the file menu, two status lines, the page tabs,
// COPY and PASTE, and the about area. Every parameter value reaches the
// group that shows it, whether its page is shown or not.
//
// The frame lives on the user-interface thread only: it is made by the
// editor's open, fed in its idle call and deleted by its close.

#include "editor/EditorPage.h"
#include "editor/PagedFrame.h"
#include "platform/guikit/CControlListener.h"

class AboutSplash;
class CKickButton;
class FileMenu;
class MainPage;
class ModulationPage;
class ProgramNameField;
class ProgramSelector;
class TabButton;
class TextDisplay;

class EditorFrame : public PagedFrame, public EditorPage, public CControlListener {
public:
    static constexpr CCoord width = 718;
    static constexpr CCoord height = 310;
    static constexpr int mainPageIndex = 0;
    static constexpr int modulationPageIndex = 1;

    // editor: the kit editor whose plug-in the controls reach; bitmaps: the
    // 24 skin bitmaps, resource id 128 at index 0.
    EditorFrame(void* systemWindow, AEffGUIEditor* editor, CBitmap** bitmaps);
    // The fixed groups go first, then the pages with their groups, then the
    // kit frame releases every view.
    ~EditorFrame() override;

    // A parameter value for its group: 0..76 the main page, 77..82 the fixed
    // strip, 83..175 the modulation page. Other indices change nothing.
    void routeParameter(int32_t index, float value);
    void setParameter(int32_t index, float value) override { routeParameter(index, value); }

    // A program: its name and its 144 values. The program selector follows
    // the plug-in's program number.
    void loadProgram(const char* name, const float* values);
    void setProgramName(const char* name);
    // The 32 values of parameters 144..175.
    void loadControllerMap(const float* values);
    // The two text lines; null shows an empty line.
    void setStatusText(const char* line1, const char* line2);

    // The tabs, COPY and PASTE.
    void valueChanged(CDrawContext* context, CControl* control) override;

    MainPage* getMainPage() const { return mainPage; }
    ModulationPage* getModulationPage() const { return modulationPage; }
    TabButton* getParamTab() const { return paramTab; }
    TabButton* getControlTab() const { return controlTab; }
    CKickButton* getCopyButton() const { return copyButton; }
    CKickButton* getPasteButton() const { return pasteButton; }
    TextDisplay* getTextLine(int line) const { return line == 0 ? textLine1 : textLine2; }
    ProgramSelector* getProgramSelector() const { return programSelector; }
    ProgramNameField* getProgramNameField() const { return programNameField; }

private:
    void showPage(int page);

    MainPage* mainPage = nullptr;
    ModulationPage* modulationPage = nullptr;
    ProgramSelector* programSelector = nullptr;
    ProgramNameField* programNameField = nullptr;
    FileMenu* fileMenu = nullptr;
    AboutSplash* aboutArea = nullptr;
    TextDisplay* textLine1 = nullptr;
    TextDisplay* textLine2 = nullptr;
    TabButton* paramTab = nullptr;
    TabButton* controlTab = nullptr;
    CKickButton* copyButton = nullptr;
    CKickButton* pasteButton = nullptr;
};
