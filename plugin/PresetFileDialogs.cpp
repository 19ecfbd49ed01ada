/*
 * Describes the open and save dialogs for the preset kinds. Both request functions take their
 * texts from textsOf and differ in title and filters: opening also offers the earlier file form
 * where there is one. They only fill in a request; showing the dialog is left to the caller.
 */
#include "plugin/PresetFileDialogs.h"

namespace {

const FileDialogFilter kAllFiles{"All Files(*.*)", "*.*"};

// The extension is written without a dot, unlike the patterns.
struct KindTexts {
    const char* loadTitle;
    const char* saveTitle;
    FileDialogFilter current;
    const char* earlierDescription;  // null: no earlier form
    const char* earlierPattern;
    const char* extension;
};

KindTexts textsOf(PresetFileKind kind) {
    switch (kind) {
        case PresetFileKind::bank:
            return {"Load Bank",          "Save Bank", {"Quorvel Banks(*.bank)", "*.bank"},
                    "Ver.1 Banks(*.bnk)", "*.bnk",     "bank"};
        case PresetFileKind::controllerMap:
            return {"Load Controller Map",
                    "Save Controller Map",
                    {"Quorvel Controller Maps(*.cmap)", "*.cmap"},
                    nullptr,
                    nullptr,
                    "cmap"};
        case PresetFileKind::program:
            break;
    }
    // Serves the program kind, and also any value outside the enumeration, so a result is always
    // returned.
    return {"Load Program",          "Save Program", {"Quorvel Programs(*.prog)", "*.prog"},
            "Ver.1 Programs(*.prg)", "*.prg",        "prog"};
}

}  // namespace

FileDialogRequest presetOpenRequest(PresetFileKind kind, std::uintptr_t ownerWindow) {
    const KindTexts texts = textsOf(kind);
    FileDialogRequest request;
    request.title = texts.loadTitle;
    request.filters.push_back(texts.current);
    // A bank thus lists *.bank, *.bnk and *.*, in that order; a controller map lists only *.cmap
    // and *.*.
    if (texts.earlierDescription != nullptr) {
        request.filters.push_back({texts.earlierDescription, texts.earlierPattern});
    }
    request.filters.push_back(kAllFiles);
    request.defaultExtension = texts.extension;
    request.ownerWindow = ownerWindow;
    return request;
}

FileDialogRequest presetSaveRequest(PresetFileKind kind, std::uintptr_t ownerWindow) {
    const KindTexts texts = textsOf(kind);
    FileDialogRequest request;
    request.title = texts.saveTitle;
    request.filters = {texts.current, kAllFiles};
    request.defaultExtension = texts.extension;
    request.ownerWindow = ownerWindow;
    return request;
}
