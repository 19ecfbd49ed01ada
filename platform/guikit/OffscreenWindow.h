#pragma once

// A window that exists only in memory: the "screen" a frame shows on when it
// has no X11 parent, for tests and for rendering the editor to a PNG. Its
// input is a script. A frame finds it through its handle, which stands in
// the place of the host's window id (X11 window ids never have bit 31 set,
// handles always do).

#include <cairo.h>

#include <vector>

#include "platform/guikit/CColor.h"
#include "platform/guikit/FramePort.h"
#include "platform/guikit/MenuPopup.h"
#include "platform/guikit/ScriptedInput.h"

class OffscreenWindow : public FramePort {
public:
    OffscreenWindow(CCoord width, CCoord height);
    ~OffscreenWindow() override;

    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    // What to pass as the system window of a frame or an editor's open.
    void* handle() const { return handleValue; }
    static OffscreenWindow* fromHandle(void* handle);

    ScriptedInput& script() { return input; }

    // The pixels shown so far.
    cairo_surface_t* getScreen() const { return screen; }
    CColor pixel(CCoord x, CCoord y) const;
    bool writePng(const char* path) const;

    // What the last popup showed: its entries, highlight, anchor and picture.
    struct PopupRecord {
        std::vector<MenuPopup::Entry> entries;
        int highlight = -1;
        int columns = 0;
        int rowsPerColumn = 0;
        CRect anchor;
        cairo_surface_t* image = nullptr;
    };
    int getPopupCount() const { return popupCount; }
    const PopupRecord& getLastPopup() const { return lastPopup; }

    void setBackBuffer(cairo_surface_t* image) override { backBuffer = image; }
    void present(const CRect& area) override;
    bool pollEvent(InputEvent& event) override;
    WaitResult waitEvent(InputEvent& event, int timeoutMs) override;
    int runPopup(MenuPopup& popup, const CRect& anchor) override;

private:
    void* handleValue = nullptr;
    cairo_surface_t* screen = nullptr;
    cairo_surface_t* backBuffer = nullptr;
    ScriptedInput input;
    PopupRecord lastPopup;
    int popupCount = 0;
};
