// The editor window as a host opens it, under an Xvfb server of the test's
// own: the built library loaded with dlopen, the plug-in made through its
// entry, its window opened in a real X11 parent window while another thread
// renders audio, and pointer input sent through the X server: a knob drag
// reaches the host as beginEdit, automate and endEdit from the
// user-interface thread, a tab click switches the page, and a click on a
// stepper and a pick in a menu's popup window reach the plug-in.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/host/TestHost.h"
#include "tests/support/XEvents.h"
#include "tests/support/XTestPerson.h"
#include "tests/support/XvfbDisplayTest.h"

namespace {

using test_host::HostState;
using test_host::Instance;
using test_host::PluginLibrary;

constexpr int32_t kCutoff = 33;        // "Filter Cutoff Frequency"
constexpr int32_t kMidiChannel = 125;  // "MIDI Input Channel"
constexpr int32_t kOsc1Waveform = 0;
constexpr int32_t kRoute1Source = 99;  // "Assignable Mod 1 Source"

struct EditorRect {
    int16_t top, left, bottom, right;
};

class EditorHost : public XvfbDisplayTest {
protected:
    EditorHost() : XvfbDisplayTest("800x400x24") {}

    void SetUp() override {
        XvfbDisplayTest::SetUp();
        if (notReady()) return;
        library = std::make_unique<PluginLibrary>(QUORVEL_PLUGIN_PATH);
        ASSERT_TRUE(library->loaded()) << library->error();
        test_host::resetHostState();
        void* record = library->create();
        ASSERT_NE(record, nullptr);
        plugin = std::make_unique<Instance>(record);
        plugin->dispatch(test_host::kOpen);
        plugin->dispatch(test_host::kSetSampleRate, 0, 0, nullptr, 44100.0f);
        plugin->dispatch(test_host::kSetBlockSize, 0, 256);
        plugin->dispatch(test_host::kMainsChanged, 0, 1);
        audio = std::thread([this] {
            std::vector<float> left(256), right(256);
            float* outputs[2] = {left.data(), right.data()};
            while (!stopAudio) {
                plugin->processReplacing(outputs, 256);
                ++blocksRendered;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    void TearDown() override {
        stopAudio = true;
        if (audio.joinable()) {
            audio.join();
        }
        if (plugin) {
            plugin->dispatch(test_host::kMainsChanged, 0, 0);
            plugin->close();
        }
        plugin.reset();
        library.reset();
        XvfbDisplayTest::TearDown();
    }

    // Lets the editor idle every 10 ms until done() or the attempts run out.
    template <typename Done>
    void idleUntil(Done done, int attempts = 500) {
        stepUntil([this] { plugin->dispatch(test_host::kEditIdle); }, done, attempts);
    }

    // A host window of the size asked for, with the editor opened in it.
    Window openEditorWindow(int width, int height) {
        const Window parent =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0, 0);
        XMapWindow(display, parent);
        XSync(display, False);
        EXPECT_EQ(plugin->dispatch(test_host::kEditOpen, 0, 0,
                                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent))),
                  1);
        return parent;
    }
    // The editor's child window in the host's window once it shows, or 0.
    Window editorWindow(Window parent) {
        Window child = 0;
        idleUntil([&] {
            Window root = 0, up = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            XQueryTree(display, parent, &root, &up, &children, &count);
            if (count > 0) {
                XWindowAttributes attributes;
                XGetWindowAttributes(display, children[0], &attributes);
                if (attributes.map_state == IsViewable) child = children[0];
            }
            if (children) XFree(children);
            return child != 0;
        });
        return child;
    }

    // The host's user-interface thread: idles the editor every 15 ms while
    // act() runs on a thread of its own, then a few times more for the last
    // events; times each idle call.
    struct IdleFigures {
        double longestMs = 0.0;
        int calls = 0;
    };
    template <typename Act>
    IdleFigures idleWhile(Act act) {
        std::atomic<bool> acting{true};
        std::thread person([&] {
            act();
            acting = false;
        });
        IdleFigures figures;
        for (int after = 0; after < 10; after += acting ? 0 : 1) {
            const auto start = std::chrono::steady_clock::now();
            plugin->dispatch(test_host::kEditIdle);
            const std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - start;
            figures.longestMs = std::max(figures.longestMs, spent.count());
            ++figures.calls;
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        person.join();
        return figures;
    }

    // The calls for index make one edit from this thread: beginEdit, the
    // automation, endEdit. Returns them.
    std::vector<HostState::EditCall> expectOneEdit(int32_t index) {
        const auto calls = callsFor(index);
        EXPECT_GE(calls.size(), 3u);
        if (calls.size() < 3u) return calls;
        EXPECT_EQ(calls.front().opcode, test_host::kMasterBeginEdit);
        EXPECT_EQ(calls.back().opcode, test_host::kMasterEndEdit);
        for (std::size_t i = 1; i + 1 < calls.size(); ++i) {
            EXPECT_EQ(calls[i].opcode, test_host::kMasterAutomate) << i;
        }
        for (const auto& call : calls) {
            EXPECT_EQ(call.thread, std::this_thread::get_id()) << "not the user-interface thread";
        }
        return calls;
    }

    std::vector<HostState::EditCall> callsFor(int32_t index) {
        std::vector<HostState::EditCall> calls;
        for (const auto& call : test_host::editCalls()) {
            if (call.index == index) calls.push_back(call);
        }
        return calls;
    }

    std::unique_ptr<PluginLibrary> library;
    std::unique_ptr<Instance> plugin;
    std::thread audio;
    std::atomic<bool> stopAudio{false};
    std::atomic<int> blocksRendered{0};
};

}  // namespace

TEST_F(EditorHost, PointerInputInTheWindowReachesTheHostAndTheSound) {
    constexpr int32_t kHasEditor = 1;
    ASSERT_NE(plugin->flags() & kHasEditor, 0);
    EditorRect* rect = nullptr;
    ASSERT_EQ(plugin->dispatch(test_host::kEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    EXPECT_EQ(width, 718);
    EXPECT_EQ(height, 310);

    const Window parent = openEditorWindow(width, height);
    const Window child = editorWindow(parent);
    ASSERT_NE(child, 0u);

    // A drag on the cutoff knob (22 x 22 at 348, 99): 10 pixels right and
    // 10 up from its middle.
    // The host sets the cutoff first; the knob follows by the next idle.
    plugin->setParameter(kCutoff, 0.5f);
    idleUntil([] { return false; }, 5);
    const float before = plugin->getParameter(kCutoff);
    ASSERT_EQ(before, 0.5f);
    sendPointer(display, child, ButtonPress, 359, 110, 0);
    sendPointer(display, child, MotionNotify, 364, 105, Button1Mask);
    sendPointer(display, child, MotionNotify, 369, 100, Button1Mask);
    sendPointer(display, child, ButtonRelease, 369, 100, Button1Mask);
    idleUntil([&] {
        const auto calls = callsFor(kCutoff);
        return !calls.empty() && calls.back().opcode == test_host::kMasterEndEdit;
    });
    const auto calls = expectOneEdit(kCutoff);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_NEAR(calls[calls.size() - 2].value, before + 0.1f, 1e-5f);
    // The plug-in took it, while the audio went on.
    EXPECT_NEAR(plugin->getParameter(kCutoff), before + 0.1f, 1e-5f);

    // The CONTROL tab (584..674, 290..302: PARAM then CONTROL): afterwards
    // the same spot that is OSC1's pulse button on the main page is the MIDI
    // channel's plus half on the modulation page.
    click(display, child, 650, 296);
    idleUntil([] { return false; }, 20);
    const int rendered = blocksRendered;
    click(display, child, 30, 61);
    idleUntil([&] { return !callsFor(kMidiChannel).empty() || !callsFor(kOsc1Waveform).empty(); });
    EXPECT_TRUE(callsFor(kOsc1Waveform).empty());
    const auto channel = callsFor(kMidiChannel);
    ASSERT_EQ(channel.size(), 3u);
    EXPECT_EQ(channel[0].opcode, test_host::kMasterBeginEdit);
    EXPECT_NEAR(channel[1].value, 1.5f / 17, 1e-6f);
    EXPECT_EQ(channel[2].opcode, test_host::kMasterEndEdit);
    // A menu pick: route 1's source menu (65 x 12 at 106, 37); one row down
    // from "(not assigned)" past the separator is ENV1, option 128 of 138.
    plugin->setParameter(kRoute1Source, 0.0f);
    idleUntil([] { return false; }, 5);
    {
        PopupUser user(server.displayName(), {XK_Down, XK_Return});
        click(display, child, 138, 43);
        idleUntil([&] { return !callsFor(kRoute1Source).empty(); });
        EXPECT_TRUE(user.sawPopup());
    }
    const auto source = callsFor(kRoute1Source);
    ASSERT_EQ(source.size(), 3u);
    EXPECT_EQ(source[0].opcode, test_host::kMasterBeginEdit);
    EXPECT_NEAR(source[1].value, 128.5f / 138, 1e-6f);
    EXPECT_EQ(source[2].opcode, test_host::kMasterEndEdit);
    EXPECT_NEAR(plugin->getParameter(kRoute1Source), 128.5f / 138, 1e-6f);

    idleUntil([&] { return blocksRendered > rendered + 2; });
    EXPECT_GT(blocksRendered, rendered + 2) << "the audio thread kept rendering";

    plugin->dispatch(test_host::kEditClose);
    XDestroyWindow(display, parent);
    XSync(display, False);
}

TEST_F(EditorHost, AClickOnBankBAndATypedNameReachTheHost) {
    const Window parent = openEditorWindow(718, 310);
    const Window child = editorWindow(parent);
    ASSERT_NE(child, 0u);
    auto hostProgramName = [&] {
        char name[64] = {};
        plugin->dispatch(test_host::kGetProgramName, 0, 0, name);
        return std::string(name);
    };
    ASSERT_EQ(plugin->dispatch(test_host::kGetProgram), 0);

    // Bank button B (283, 277, 295, 289) keeps the number: program 128.
    click(display, child, 289, 283);
    idleUntil([&] { return plugin->dispatch(test_host::kGetProgram) == 128; });
    EXPECT_EQ(plugin->dispatch(test_host::kGetProgram), 128);

    // The name field (401, 293, 557, 305): a click starts the edit with the
    // whole name selected, the typed name replaces it, Return ends it.
    click(display, child, 450, 299);
    idleUntil([] { return false; }, 5);
    for (KeySym key : {XK_d, XK_u, XK_s, XK_k, XK_space, XK_p, XK_a, XK_d, XK_Return}) {
        sendKey(display, child, key);
    }
    XFlush(display);
    idleUntil([&] { return hostProgramName() == "dusk pad"; });
    EXPECT_EQ(hostProgramName(), "dusk pad");
    EXPECT_EQ(plugin->dispatch(test_host::kGetProgram), 128);

    plugin->dispatch(test_host::kEditClose);
    XDestroyWindow(display, parent);
    XSync(display, False);
}

// Input as a person makes it, from a connection of its own while the host's
// thread idles the editor every 15 ms: a press that is held, a drag and an
// open popup go on across idle calls, and no idle call waits for them.
TEST_F(EditorHost, HeldPressesDragsAndOpenPopupsNeverHoldTheHostsThread) {
    XTestPerson person(server.displayName());
    if (!person.ready()) GTEST_SKIP() << "the server has no XTEST extension";
    // The host's window at the root's corner: root and editor positions agree.
    const Window parent = openEditorWindow(718, 310);
    ASSERT_NE(editorWindow(parent), 0u);

    auto popupShown = [&] { return isAnyPopupShown(person.connection()); };
    struct Case {
        const char* name;
        int gestureMs;  // how long the gesture lasts
        std::function<void()> act;
        std::function<void()> check;
    };
    std::atomic<float> duringPress{-1.0f};
    std::atomic<bool> popupWhileOpen{false};
    const Case cases[] = {
        {"cutoff knob held 2 s", 2000, [&] { person.hold(359, 110, 2000); },
         [&] {
             expectOneEdit(kCutoff);
             EXPECT_FLOAT_EQ(plugin->getParameter(kCutoff), 0.5f) << "it did not move";
         }},
        {"cutoff knob dragged 40 px to the right", 300, [&] { person.drag(359, 110, 40, 0); },
         [&] {
             const auto calls = expectOneEdit(kCutoff);
             ASSERT_GE(calls.size(), 3u);
             EXPECT_NEAR(calls[calls.size() - 2].value, 0.7f, 1e-5f);
             EXPECT_NEAR(plugin->getParameter(kCutoff), 0.7f, 1e-5f);
         }},
        {"PASTE held 1.5 s", 1500,
         [&] {
             person.moveTo(370, 296);
             XTestPerson::pause(20);
             person.button(true);
             XTestPerson::pause(700);
             duringPress = plugin->getParameter(kCutoff);
             XTestPerson::pause(800);
             person.button(false);
         },
         [&] { EXPECT_FLOAT_EQ(duringPress, 0.3f) << "PASTE acts on the press"; }},
        {"program popup open 2 s, then Escape", 2000,
         [&] {
             person.hold(320, 284, 30);
             XTestPerson::pause(2000);
             popupWhileOpen = popupShown();
             person.tap(XK_Escape);
             XTestPerson::pause(100);
         },
         [&] {
             EXPECT_TRUE(popupWhileOpen) << "the popup stayed open";
             EXPECT_FALSE(popupShown()) << "Escape closed it";
             EXPECT_EQ(plugin->dispatch(test_host::kGetProgram), 0);
             EXPECT_TRUE(callsFor(kCutoff).empty());
         }},
    };
    // COPY keeps a cutoff of 0.3 for PASTE.
    plugin->setParameter(kCutoff, 0.3f);
    idleUntil([] { return false; }, 5);
    idleWhile([&] { person.hold(370, 275, 50); });
    for (const Case& c : cases) {
        plugin->setParameter(kCutoff, 0.5f);
        idleUntil([] { return false; }, 5);
        test_host::resetHostState();
        const IdleFigures figures = idleWhile(c.act);
        std::printf("%s: longest idle call %.1f ms of %d\n", c.name, figures.longestMs,
                    figures.calls);
        // Held, an idle call took the whole gesture.
        EXPECT_LT(figures.longestMs, c.gestureMs / 4.0) << c.name;
        EXPECT_GE(figures.calls, c.gestureMs / 30) << c.name << ": the host's thread went on";
        c.check();
    }

    plugin->dispatch(test_host::kEditClose);
    XDestroyWindow(display, parent);
    XSync(display, False);
}

namespace {

double stressSeconds(double fallback) {
    const char* text = std::getenv("QUORVEL_STRESS_SECONDS");
    const double seconds = text ? std::atof(text) : fallback;
    return seconds > 0.0 ? seconds : fallback;
}

}  // namespace

// A person's random input (presses held or not, drags with and without
// Shift, keys, popups opened, picked, cancelled or left open) from a
// connection of its own, while the host's thread idles the editor and closes
// and reopens its window now and then, in the middle of gestures too, and
// other threads render audio and automate parameters. Nothing hangs or
// crashes, and every edit that began ended. The file menu is left alone: its
// dialogs are another program's windows. QUORVEL_STRESS_SECONDS sets how long
// it runs (default 3).
TEST_F(EditorHost, RandomInputWithOpenAndCloseCyclesKeepsEveryEditBalanced) {
    XTestPerson person(server.displayName());
    if (!person.ready()) GTEST_SKIP() << "the server has no XTEST extension";
    const Window parent = openEditorWindow(718, 310);
    ASSERT_NE(editorWindow(parent), 0u);
    const auto seconds = std::chrono::duration<double>(stressSeconds(3.0));
    const auto end = std::chrono::steady_clock::now() + seconds;
    auto running = [&] { return std::chrono::steady_clock::now() < end; };

    std::atomic<bool> automating{true};
    std::thread automation([&] {
        std::minstd_rand random(5);
        while (automating) {
            plugin->setParameter(static_cast<int32_t>(random() % 126),
                                 static_cast<float>(random() % 1001) / 1000.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    long actions = 0;
    const KeySym keys[] = {XK_Escape, XK_Return, XK_Down, XK_Up, XK_Left, XK_Right, XK_a, XK_space};
    auto act = [&] {
        std::minstd_rand random(11);
        auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        while (running()) {
            int x = below(740), y = below(330);
            if (x >= 670 && x < 714 && y >= 286 && y < 306) x -= 100;  // not MENU
            switch (below(6)) {
                case 0:
                    person.moveTo(x, y);
                    break;
                case 1:
                    person.hold(x, y, below(200));
                    break;
                case 2:
                    person.drag(x, y, below(121) - 60, below(121) - 60);
                    break;
                case 3:
                    person.key(XK_Shift_L, true);
                    person.drag(x, y, below(81) - 40, below(81) - 40);
                    person.key(XK_Shift_L, false);
                    break;
                case 4:
                    person.tap(keys[below(8)]);
                    break;
                default:
                    person.moveTo(x, y);
                    person.button(true);
                    XTestPerson::pause(below(60));
                    break;
            }
            if (below(4) == 0) person.letGo();
            XTestPerson::pause(below(20));
            ++actions;
        }
        person.letGo();
    };

    std::atomic<bool> acting{true};
    std::thread user([&] {
        act();
        acting = false;
    });
    std::minstd_rand random(3);
    double longestMs = 0.0;
    long idles = 0, reopened = 0;
    auto nextCycle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (acting) {
        const auto start = std::chrono::steady_clock::now();
        if (start >= nextCycle) {
            plugin->dispatch(test_host::kEditClose);
            EXPECT_EQ(
                plugin->dispatch(test_host::kEditOpen, 0, 0,
                                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent))),
                1);
            ++reopened;
            nextCycle = start + std::chrono::milliseconds(100 + random() % 900);
        }
        plugin->dispatch(test_host::kEditIdle);
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        longestMs = std::max(longestMs, spent.count());
        ++idles;
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + random() % 18));
    }
    user.join();
    idleUntil([] { return false; }, 10);
    plugin->dispatch(test_host::kEditClose);
    automating = false;
    automation.join();

    // Per parameter, the editor's edits open and close in turn.
    std::map<int32_t, int> open;
    long edits = 0;
    for (const auto& call : test_host::editCalls()) {
        if (call.opcode == test_host::kMasterBeginEdit) {
            ++edits;
            EXPECT_EQ(open[call.index]++, 0) << "a second beginEdit of " << call.index;
        } else if (call.opcode == test_host::kMasterEndEdit) {
            EXPECT_EQ(--open[call.index], 0) << "an endEdit without a beginEdit of " << call.index;
        }
    }
    std::printf(
        "%ld actions, %ld edits, %ld idle calls, %ld reopenings, longest idle call %.1f ms\n",
        actions, edits, idles, reopened, longestMs);
    for (const auto& [index, count] : open) {
        EXPECT_EQ(count, 0) << "the edit of " << index << " never ended";
    }
    EXPECT_GT(reopened, 0);
    EXPECT_LT(longestMs, 5000.0) << "an idle call waited for the input";
    XDestroyWindow(display, parent);
    XSync(display, False);
}

// The window or the plug-in closed by the host while a person holds a knob
// or has a popup open: the press ends there, its edit with it, the popup's
// grabs of pointer and keyboard are released, and nothing is sent after.
TEST_F(EditorHost, ClosingInTheMiddleOfAGestureEndsItAndReleasesTheGrabs) {
    XTestPerson person(server.displayName());
    if (!person.ready()) GTEST_SKIP() << "the server has no XTEST extension";
    Display* own = person.connection();
    auto popupShown = [&] { return isAnyPopupShown(own); };
    auto pointerFree = [&] {
        const bool free =
            XGrabPointer(own, DefaultRootWindow(own), False, ButtonPressMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
        XUngrabPointer(own, CurrentTime);
        XSync(own, False);
        return free;
    };
    struct Case {
        const char* name;
        bool popup;        // the program popup, else the cutoff knob held
        bool closePlugin;  // the plug-in goes, not only its window
    };
    const Case cases[] = {
        {"knob held, window closed", false, false},
        {"popup open, window closed", true, false},
        {"knob held, plug-in closed", false, true},
    };
    for (const Case& c : cases) {
        const Window parent = openEditorWindow(718, 310);
        ASSERT_NE(editorWindow(parent), 0u) << c.name;
        test_host::resetHostState();
        idleWhile([&] {
            person.moveTo(c.popup ? 320 : 359, c.popup ? 284 : 110);
            XTestPerson::pause(20);
            person.button(true);
            XTestPerson::pause(c.popup ? 30 : 200);
            if (c.popup) person.button(false);
            XTestPerson::pause(200);
        });
        EXPECT_EQ(popupShown(), c.popup) << c.name;
        if (c.closePlugin) {
            stopAudio = true;
            audio.join();
            plugin->dispatch(test_host::kMainsChanged, 0, 0);
            plugin->close();
            plugin.reset();
        } else {
            plugin->dispatch(test_host::kEditClose);
        }
        const auto calls = test_host::editCalls();
        person.letGo();
        XTestPerson::pause(50);
        if (plugin) idleUntil([] { return false; }, 5);
        EXPECT_FALSE(popupShown()) << c.name;
        EXPECT_TRUE(pointerFree()) << c.name << ": a grab was left behind";
        int begins = 0, ends = 0;
        for (const auto& call : calls) {
            begins += call.opcode == test_host::kMasterBeginEdit;
            ends += call.opcode == test_host::kMasterEndEdit;
        }
        EXPECT_EQ(begins, c.popup ? 0 : 1) << c.name;
        EXPECT_EQ(ends, begins) << c.name;
        EXPECT_EQ(test_host::editCalls().size(), calls.size())
            << c.name << ": sent after the close";
        XDestroyWindow(display, parent);
        XSync(display, False);
    }
}
