#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of a file dialog's type list: the text shown and the
// glob pattern of the files it lists ("*.txt", "*.*").
struct FileDialogFilter {
    std::string description;
    std::string pattern;
};

struct FileDialogRequest {
    std::string title;
    std::vector<FileDialogFilter> filters;  // the first is selected
    // Without the dot; added to a name that is typed without an extension
    // when saving. Empty: none.
    std::string defaultExtension;
    // The native window the dialog belongs to (an X11 window id), 0: none.
    std::uintptr_t ownerWindow = 0;
};

struct FileDialogResult {
    enum class Outcome {
        chosen,       // path holds the file the user chose
        cancelled,    // the user closed the dialog without a choice
        unavailable,  // no dialog can be shown (no program, no display)
        failed,       // the dialog program did not run properly
    };
    Outcome outcome = Outcome::cancelled;
    std::string path;
};

// The open and save dialogs, modal for the calling thread: each call returns
// only when the user has answered. Tests replace the implementation.
class FileDialog {
public:
    virtual ~FileDialog() = default;

    // A file that must exist.
    virtual FileDialogResult chooseFileToOpen(const FileDialogRequest& request) = 0;
    // A file to write; the user is asked before an existing file is chosen.
    virtual FileDialogResult chooseFileToSave(const FileDialogRequest& request) = 0;
};
