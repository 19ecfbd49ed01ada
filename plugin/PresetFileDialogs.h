#pragma once

#include <cstdint>

#include "platform/files/FileDialog.h"
#include "plugin/PresetFileFormat.h"

// The titles, type filters and default extensions of the file dialogs, by
// kind. Loading lists the earlier forms too; saving writes the current form
// only. ownerWindow: the editor's native window, 0 for none.
FileDialogRequest presetOpenRequest(PresetFileKind kind, std::uintptr_t ownerWindow = 0);
FileDialogRequest presetSaveRequest(PresetFileKind kind, std::uintptr_t ownerWindow = 0);
