/*
 * Carries parameter, name and status changes from the reporting thread to the frame on the
 * user-interface thread. A report is written into the shared stores, raises a flag if a whole
 * program or map changed, and asks for an update; applyChanges() later takes flags and mailboxes
 * and passes on what they hold. open() loads everything into a fresh frame instead. Values must be
 * written before their flag is raised, and flags cleared before the values are read.
 */
#include "editor/SynthEditor.h"

#include "editor/EditorFrame.h"
#include "platform/guikit/CBitmap.h"
#include "platform/vst2/AudioEffectX.h"
#include "platform/vst2/VstStrings.h"
#include "plugin/ProgramRecord.h"
#include "plugin/parameters/ParameterTable.h"

namespace {
constexpr int32_t programValueCount = ProgramRecord::kValueCount;
constexpr int32_t mapValueCount = kParameterCount - programValueCount;
}  // namespace

SynthEditor::SynthEditor(AudioEffectX* plugin) : AEffGUIEditor(plugin) {
    installSkinBitmaps();
    // The host's rectangle runs top, left, bottom, right, so the height comes before the width.
    rect = {0, 0, EditorFrame::height, EditorFrame::width};
}

SynthEditor::~SynthEditor() { close(); }

bool SynthEditor::open(void* systemWindow) {
    // A second open without a close in between drops the old frame first; overwriting the pointer
    // would leak it.
    if (editorFrame) {
        close();
    }
    AEffGUIEditor::open(systemWindow);
    for (int i = 0; i < skinBitmapCount; ++i) {
        if (!bitmaps[i]) {
            bitmaps[i] = new CBitmap(firstSkinBitmapId + i);
        }
    }
    editorFrame = new EditorFrame(systemWindow, this, bitmaps);
    windowOpen.store(true, std::memory_order_release);
    loadEverything();
    editorFrame->setStatusText(title, versionText);
    return true;
}

void SynthEditor::close() {
    windowOpen.store(false, std::memory_order_release);
    EditorFrame* old = editorFrame;
    editorFrame = nullptr;
    frame = nullptr;
    delete old;
    // The bitmaps go after the frame that was handed them; nulling each entry lets the next open()
    // create it again and makes a second close() skip it.
    for (CBitmap*& bitmap : bitmaps) {
        if (bitmap) {
            bitmap->forget();
            bitmap = nullptr;
        }
    }
    AEffGUIEditor::close();
}

void SynthEditor::idle() {
    applyChanges();
    AEffGUIEditor::idle();
}

void SynthEditor::loadEverything() {
    // Marks first: a change that comes while the copies are read is marked
    // again and applied in the next idle.
    programChanged.store(false, std::memory_order_relaxed);
    mapChanged.store(false, std::memory_order_relaxed);
    values.forgetChanges();
    statusText.discard();
    char name[1][nameSize];
    if (programName.take(name)) {
        vstStrncpy(shownName, name[0], nameSize - 1);
    }
    float copy[ParameterStore::size];
    values.copyTo(copy);
    editorFrame->loadProgram(shownName, copy);
    editorFrame->loadControllerMap(copy + programValueCount);
    postUpdate();
}

void SynthEditor::applyChanges() {
    if (!editorFrame) {
        return;
    }
    // The acquire pairs with the release store that raised the flag, so the values written before
    // it are visible to the copy below.
    const bool program = programChanged.exchange(false, std::memory_order_acquire);
    const bool map = mapChanged.exchange(false, std::memory_order_acquire);
    char name[1][nameSize];
    const bool renamed = programName.take(name);
    if (renamed) {
        vstStrncpy(shownName, name[0], nameSize - 1);
    }
    if (renamed && !program) {
        editorFrame->setProgramName(shownName);
    }
    if (program || map) {
        float copy[ParameterStore::size];
        values.copyTo(copy);
        if (program) {
            editorFrame->loadProgram(shownName, copy);
        }
        if (map) {
            editorFrame->loadControllerMap(copy + programValueCount);
        }
    }
    // Single changes follow the bulk loads, so a value set after the copy was made is not
    // overwritten by that older copy.
    values.takeChanged(
        [this](int32_t index, float value) { editorFrame->routeParameter(index, value); });
    char lines[2][textSize];
    if (statusText.take(lines)) {
        editorFrame->setStatusText(lines[0], lines[1]);
    }
}

void SynthEditor::setParameter(int32_t index, float value) {
    if (!isParameterIndex(index)) {
        return;
    }
    values.set(index, clampNormalized(value));
    postUpdate();
}

void SynthEditor::storeProgram(const ProgramRecord& program) {
    for (int32_t i = 0; i < programValueCount; ++i) {
        values.store(i, clampNormalized(program.value[i]));
    }
    postProgramName(program.name);
    // Raised last: if the flag came first, an idle in between could clear it and load a
    // half-written program, with no flag left to load the rest.
    programChanged.store(true, std::memory_order_release);
}

void SynthEditor::postProgramName(const char* name) {
    char bounded[nameSize];
    vstStrncpy(bounded, name, nameSize - 1);
    const char* lines[1] = {bounded};
    programName.post(lines);
}

void SynthEditor::storeControllerMap(const float* mapValues) {
    for (int32_t i = 0; i < mapValueCount; ++i) {
        values.store(programValueCount + i, clampNormalized(mapValues[i]));
    }
    mapChanged.store(true, std::memory_order_release);
}

void SynthEditor::setProgramRecord(const ProgramRecord& program) {
    storeProgram(program);
    postUpdate();
}

void SynthEditor::setProgramName(const char* name) {
    postProgramName(name);
    postUpdate();
}

void SynthEditor::setControllerMap(const float* mapValues) {
    storeControllerMap(mapValues);
    postUpdate();
}

void SynthEditor::setProgramAndControllerMap(const ProgramRecord& program, const float* mapValues) {
    storeProgram(program);
    storeControllerMap(mapValues);
    postUpdate();
}

// Only stores the texts; open() passes them to the frame, so a call while the window is open shows
// at the next opening.
void SynthEditor::setTitles(const char* productTitle, const char* version) {
    vstStrncpy(title, productTitle ? productTitle : "", nameSize - 1);
    vstStrncpy(versionText, version ? version : "", nameSize - 1);
}

void SynthEditor::setStatusText(const char* firstLine, const char* secondLine) {
    // Tests the atomic flag instead of editorFrame, because that pointer belongs to the
    // user-interface thread and this call may come from another.
    if (!windowOpen.load(std::memory_order_acquire)) {
        return;
    }
    const char* lines[2] = {firstLine, secondLine};
    statusText.post(lines);
    postUpdate();
}
