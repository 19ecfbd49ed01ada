/*
 * Stands in for a real window with an image surface, a queue of scripted input and a record of the
 * last popup. Windows enter a mutex-guarded registry under a numeric handle when constructed and
 * leave it when destroyed, which is how fromHandle() turns a handle back into an object. Shown
 * areas are copied from the back buffer into the screen image, where pixel() and writePng() read
 * them.
 */
#include "platform/guikit/OffscreenWindow.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/guikit/CDrawContext.h"
#include "platform/guikit/GestureStack.h"

namespace {

std::mutex registryMutex;
std::map<std::uintptr_t, OffscreenWindow*>& registry() {
    static std::map<std::uintptr_t, OffscreenWindow*> windows;
    return windows;
}
std::uintptr_t nextSerial = 1;

constexpr std::uintptr_t handleMark = 0x80000000u;
constexpr std::uintptr_t serialMask = 0x0FFFFFFFu;

}  // namespace

OffscreenWindow::OffscreenWindow(CCoord width, CCoord height) {
    screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width > 0 ? width : 1,
                                        height > 0 ? height : 1);
    std::lock_guard<std::mutex> lock(registryMutex);
    // The first window gets 0x80000001; the mask keeps the serial clear of the mark bit.
    const std::uintptr_t value = handleMark | (nextSerial++ & serialMask);
    handleValue = reinterpret_cast<void*>(value);
    registry()[value] = this;
}

OffscreenWindow::~OffscreenWindow() {
    {
        // Unregister first, so that the handle stops resolving before the surfaces go.
        std::lock_guard<std::mutex> lock(registryMutex);
        registry().erase(reinterpret_cast<std::uintptr_t>(handleValue));
    }
    if (lastPopup.image) {
        cairo_surface_destroy(lastPopup.image);
    }
    cairo_surface_destroy(screen);
}

OffscreenWindow* OffscreenWindow::fromHandle(void* handle) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    // The handle is not dereferenced: a value without the mark is refused, and one with it must
    // still be found in the registry.
    if (!(value & handleMark)) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(registryMutex);
    auto found = registry().find(value);
    return found == registry().end() ? nullptr : found->second;
}

CColor OffscreenWindow::pixel(CCoord x, CCoord y) const {
    cairo_surface_flush(screen);
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(screen) ||
        y >= cairo_image_surface_get_height(screen)) {
        return kBlackCColor;
    }
    const unsigned char* row =
        cairo_image_surface_get_data(screen) + y * cairo_image_surface_get_stride(screen);
    // RGB24 keeps a pixel in a native-endian 32-bit word, so 0x00FF8000 reads as red 255, green
    // 128, blue 0 whatever the byte order.
    std::uint32_t word;
    std::memcpy(&word, row + 4 * x, 4);
    return CColor{static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 8),
                  static_cast<unsigned char>(word), 0};
}

bool OffscreenWindow::writePng(const char* path) const {
    return cairo_surface_write_to_png(screen, path) == CAIRO_STATUS_SUCCESS;
}

void OffscreenWindow::present(const CRect& area) {
    if (!backBuffer || area.isEmpty()) {
        return;
    }
    copyArea(backBuffer, screen, area);
}

bool OffscreenWindow::pollEvent(InputEvent& event) { return input.nextEvent(event); }

WaitResult OffscreenWindow::waitEvent(InputEvent& event, int) {
    if (input.nextEvent(event)) {
        return WaitResult::event;
    }
    // Does not block, whatever the timeout. A timeout result means that more may be added later,
    // finished that the script is over.
    return input.isKeptOpen() ? WaitResult::timeout : WaitResult::finished;
}

int OffscreenWindow::runPopup(MenuPopup& popup, const CRect& anchor) {
    ++popupCount;
    lastPopup.entries.clear();
    // Recorded before the answer is taken, so a cancelled popup leaves its record too.
    for (int i = 0; i < popup.getEntryCount(); ++i) {
        lastPopup.entries.push_back(popup.getEntry(i));
    }
    lastPopup.highlight = popup.getHighlight();
    lastPopup.columns = popup.getColumnCount();
    lastPopup.rowsPerColumn = popup.getRowsPerColumn();
    lastPopup.anchor = anchor;
    if (lastPopup.image) {
        cairo_surface_destroy(lastPopup.image);
    }
    const CRect size = popup.getSize();
    lastPopup.image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width(), size.height());
    {
        CDrawContext context(lastPopup.image);
        popup.draw(&context);
    }
    cairo_surface_flush(lastPopup.image);
    // A kept-open script leaves the popup open until its answer comes; on
    // a gesture stack the press waits across idle calls meanwhile.
    while (input.isKeptOpen() && !input.hasMenuAnswer()) {
        GestureStack* gesture = GestureStack::current();
        // Without a gesture stack, waiting here would block the caller for good, so the popup
        // falls through with no answer and is cancelled.
        if (!gesture) {
            break;
        }
        if (!gesture->suspend()) {
            return -1;
        }
    }
    const int answer = input.nextMenuAnswer();
    // An answer naming a separator or an index out of range counts as a cancel.
    return popup.isSelectable(answer) ? answer : -1;
}
