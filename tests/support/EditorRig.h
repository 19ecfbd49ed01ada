#pragma once

// What the editor tests share: a plug-in stand-in whose host calls are
// recorded (automation, begin and end of an edit, program selection), a kit
// editor on that plug-in, and an offscreen window with scripted input.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor/SkinBitmaps.h"
#include "platform/guikit/AEffGUIEditor.h"
#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CFrame.h"
#include "platform/guikit/OffscreenWindow.h"
#include "platform/vst2/AudioEffectX.h"
#include "platform/vst2/VstOpcodes.h"

namespace editor_rig {

// One call the plug-in made to its host.
struct HostCall {
    int32_t opcode;
    int32_t index;
    float value;
    bool operator==(const HostCall&) const = default;
};

inline std::vector<HostCall>& hostCalls() {
    static std::vector<HostCall> calls;
    return calls;
}

inline VstIntPtr recordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*,
                               float opt) {
    if (opcode == audioMasterVersion) {
        return 2400;
    }
    if (opcode == audioMasterAutomate || opcode == audioMasterBeginEdit ||
        opcode == audioMasterEndEdit) {
        hostCalls().push_back({opcode, index, opt});
    }
    return 0;
}

inline HostCall beginEdit(int32_t index) { return {audioMasterBeginEdit, index, 0.0f}; }
inline HostCall automate(int32_t index, float value) { return {audioMasterAutomate, index, value}; }
inline HostCall endEdit(int32_t index) { return {audioMasterEndEdit, index, 0.0f}; }

// A plug-in of 176 parameters that keeps what it is given and records the
// programs asked for; its host records every automation call.
class RecordingPlugin : public AudioEffectX {
public:
    RecordingPlugin() : AudioEffectX(recordingHost, 512, 176) { hostCalls().clear(); }

    void setParameter(VstInt32 index, float value) override {
        if (index >= 0 && index < 176) {
            values[index] = value;
        }
    }
    float getParameter(VstInt32 index) override {
        return index >= 0 && index < 176 ? values[index] : 0.0f;
    }
    void setProgram(VstInt32 program) override {
        programsAsked.push_back(program);
        if (program >= 0) {
            AudioEffectX::setProgram(program);
        }
    }

    float values[176] = {};
    std::vector<VstInt32> programsAsked;
};

// The skin's 24 bitmaps, loaded for one test.
class SkinSet {
public:
    SkinSet() {
        installSkinBitmaps();
        for (int i = 0; i < skinBitmapCount; ++i) {
            bitmaps[i] = new CBitmap(firstSkinBitmapId + i);
        }
    }
    ~SkinSet() {
        for (CBitmap* bitmap : bitmaps) {
            bitmap->forget();
        }
    }
    CBitmap* operator()(long id) const { return bitmaps[id - firstSkinBitmapId]; }

    CBitmap* bitmaps[skinBitmapCount] = {};
};

// A kit editor on the recording plug-in with a frame of the editor's size on
// an offscreen window: enough for control groups to open on.
class GroupRig {
public:
    static constexpr CCoord width = 718;
    static constexpr CCoord height = 310;

    GroupRig() {
        frame = new CFrame(CRect(0, 0, width, height), window.handle(), &editor);
        editor.setFrame(frame);
    }
    ~GroupRig() {
        editor.setFrame(nullptr);
        delete frame;
    }

    // A click at the middle of rect, taken up by the next idle.
    void click(const CRect& rect) {
        window.script().click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        frame->idle();
    }

    RecordingPlugin plugin;
    AEffGUIEditor editor{&plugin};
    SkinSet skin;
    OffscreenWindow window{width, height};
    CFrame* frame = nullptr;
};

}  // namespace editor_rig
