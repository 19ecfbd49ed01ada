#pragma once

#include <cstdint>

#include "platform/files/FileDialog.h"
#include "plugin/PresetFileFormat.h"

// The titles, type filters and default extensions of the file dialogs, by
// kind. Loading lists the earlier forms too; saving writes the current form
// only. ownerWindow: the editor's native window, 0 for none.
// A file command while a dialog is still open is refused with these two
// status lines.
inline constexpr const char* kDialogOpenText = "File dialog open";
inline constexpr const char* kAnswerDialogText = "Answer it first";

FileDialogRequest presetOpenRequest(PresetFileKind kind, std::uintptr_t ownerWindow = 0);
FileDialogRequest presetSaveRequest(PresetFileKind kind, std::uintptr_t ownerWindow = 0);
