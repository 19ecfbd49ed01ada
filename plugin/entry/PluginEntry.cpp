// The library's two exported entry points and its load and unload hooks.
// Everything else in the library is hidden (see exports.map).

#include <new>

#include "engine/oscillators/OscillatorTables.h"
#include "platform/vst2/AEffect.h"
#include "platform/vst2/VstOpcodes.h"
#include "plugin/EditionPlugin.h"

#if QUORVEL_WITH_EDITOR
#include "editor/SynthEditor.h"
#endif

#define QUORVEL_EXPORT __attribute__((visibility("default")))

namespace {

// The oscillators' tables live from load to unload, before any instance and
// after the last one.
__attribute__((constructor)) void onLibraryLoad() { buildOscillatorTables(); }

__attribute__((destructor)) void onLibraryUnload() { freeOscillatorTables(); }

}  // namespace

extern "C" {

// One new instance per call, or null: a host that answers 0 to the version
// request predates VST 2 and gets none.
QUORVEL_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster) {
    if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) {
        return nullptr;
    }
    try {
        EditionPlugin* plugin = new EditionPlugin(audioMaster);
#if QUORVEL_WITH_EDITOR
        // The window object lives as long as the plug-in: the VST 2 layer
        // reports the editor and hands it the window calls, the plug-in core
        // informs it through its connection and deletes it first.
        auto* editor = new SynthEditor(plugin);
        plugin->setEditor(editor);
        plugin->setEditorInterface(editor);
#endif
        return plugin->getAeffect();
    } catch (...) {
        return nullptr;
    }
}

// The legacy name of the same entry. C++ does not allow a function called
// main with this signature, so the symbol name is given to the assembler.
QUORVEL_EXPORT AEffect* legacyMainEntry(audioMasterCallback audioMaster) __asm__("main");

AEffect* legacyMainEntry(audioMasterCallback audioMaster) { return VSTPluginMain(audioMaster); }

}  // extern "C"
