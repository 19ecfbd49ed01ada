// The editor under threads, for ThreadSanitizer (scripts/checks/tsan-stress):
// one thread reports parameters, programs, controller maps and status texts
// as the audio thread does, while the user-interface thread opens and closes
// the window, switches pages, clicks and drags, and idles, on an offscreen
// window. Any race, any use of a freed view, fails the run; the window must
// end up showing the last values reported.
//
// QUORVEL_STRESS_SECONDS sets how long the threads run (default 1).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "editor/EditorFrame.h"
#include "editor/EditorPages.h"
#include "editor/GroupPlacement.h"
#include "editor/ParamControlGroup.h"
#include "editor/SynthEditor.h"
#include "plugin/ProgramRecord.h"
#include "plugin/parameters/ParameterTable.h"
#include "support/EditorRig.h"

using namespace editor_rig;

namespace {

double stressSeconds() {
    const char* text = std::getenv("QUORVEL_STRESS_SECONDS");
    const double seconds = text ? std::atof(text) : 1.0;
    return seconds > 0.0 ? seconds : 1.0;
}

// What the reporting thread sends, as the plug-in would from its audio
// thread: no allocation, no waiting, odd values included.
void report(SynthEditor& editor, std::atomic<bool>& stop, long& reports) {
    std::minstd_rand random(17);
    std::uniform_int_distribution<int> index(-2, 177);
    std::uniform_real_distribution<float> value(-0.5f, 1.5f);
    ProgramRecord program = {};
    float map[32] = {};
    char line[48];
    while (!stop.load(std::memory_order_relaxed)) {
        const int kind = static_cast<int>(random() % 16);
        if (kind == 0) {
            for (float& v : program.value) v = value(random);
            std::snprintf(program.name, sizeof(program.name), "Program %ld", reports);
            editor.setProgramRecord(program);
        } else if (kind == 1) {
            for (float& v : map) v = value(random);
            editor.setControllerMap(map);
        } else if (kind == 2) {
            std::snprintf(line, sizeof(line), "Status %ld", reports);
            editor.setStatusText(line, kind % 2 ? nullptr : line);
        } else {
            const float v = kind == 3 ? std::nanf("") : value(random);
            editor.setParameter(index(random), v);
        }
        ++reports;
    }
}

// As the plug-in does, a value the window sends comes back to the editor.
class EchoingPlugin : public RecordingPlugin {
public:
    void setParameter(VstInt32 index, float value) override {
        RecordingPlugin::setParameter(index, value);
        if (editor) editor->setParameter(index, value);
    }
    SynthEditor* editor = nullptr;
};

}  // namespace

TEST(EditorStress, ReportsFromAnotherThreadWhileTheWindowOpensClosesAndSwitches) {
    EchoingPlugin plugin;
    SynthEditor editor(&plugin);
    plugin.editor = &editor;
    editor.setTitles("Quorvel2 Software Synthesizer", "Version 2.0");
    OffscreenWindow window(EditorFrame::width, EditorFrame::height);

    std::atomic<bool> stop{false};
    long reports = 0;
    std::thread reporter([&] { report(editor, stop, reports); });

    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(stressSeconds());
    long cycles = 0;
    while (std::chrono::steady_clock::now() < end) {
        ASSERT_TRUE(editor.open(window.handle()));
        for (int step = 0; step < 6; ++step) {
            switch ((cycles + step) % 4) {
                case 0:
                    window.script().click(650, 296);  // CONTROL
                    break;
                case 1:
                    window.script().click(605, 296);  // PARAM
                    break;
                case 2:  // a knob drag on the cutoff knob (or a map row)
                    window.script().press(359, 110).drag(375, 100).release(375, 100);
                    break;
                default:  // Unison on the fixed strip
                    window.script().click(60, 275);
                    break;
            }
            editor.idle();
        }
        if (cycles % 3 == 0) {
            editor.close();
        }
        ++cycles;
    }
    stop = true;
    reporter.join();
    std::printf("reports %ld, window cycles %ld\n", reports, cycles);

    // Settled: the window shows the copies.
    if (!editor.getEditorFrame()) {
        ASSERT_TRUE(editor.open(window.handle()));
    }
    editor.setParameter(Param::OutputVolume, 0.375f);
    editor.idle();
    EditorFrame& frame = *editor.getEditorFrame();
    for (int i = 0; i < MainPage::parameterCount; ++i) {
        // Knobs keep the value itself (option groups the middle of their
        // option after a click).
        if (mainPagePlacements()[static_cast<std::size_t>(i)].kind == GroupKind::knob) {
            EXPECT_EQ(frame.getMainPage()->getGroup(i)->getValue(), editor.getParameterCopy(i))
                << i;
        }
    }
    EXPECT_EQ(frame.getGroup(Param::OutputVolume - Param::VoiceCount)->getValue(), 0.375f);
    editor.close();
    EXPECT_GT(cycles, 0);
    EXPECT_GT(reports, 0);
}
