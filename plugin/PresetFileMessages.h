#pragma once

#include <cstdint>

#include "plugin/PresetFileFormat.h"
#include "plugin/PresetFileReaders.h"

// The texts the file commands show on the editor's two status lines.

inline constexpr const char* kFileErrorText = "File I/O error";
inline constexpr const char* kCannotSaveText = "Cannot save file";
// No dialog program (or no display to show it on).
inline constexpr const char* kNoFileDialogText = "No file dialog";
inline constexpr const char* kInstallDialogText = "Install zenity";
// The dialog program ran but failed.
inline constexpr const char* kDialogFailedText = "Dialog failed";

// The second line under "File I/O error" for a failed read: "Cannot load
// file", "Invalid format" or "Unknown file ver."; null for loaded.
const char* readFailureText(PresetReadStatus status);

// Room for any of the success texts below.
inline constexpr int kPresetMessageSize = 32;

// "Program loaded: A-1" .. "Program loaded: D-128" for the bank and number of
// program, "Bank A loaded" .. "Bank D loaded", "Controller Map loaded".
char* formatLoadedText(char* text, PresetFileKind kind, int32_t program);
// The same with "saved": "Program saved: B-3", "Bank B saved",
// "Controller Map saved".
char* formatSavedText(char* text, PresetFileKind kind, int32_t program);
