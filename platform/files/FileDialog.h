#pragma once

#include <cstdint>
#include <memory>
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

// One open dialog. The user answers while its opener goes on: poll takes
// up the answer once it is there. Deleting a session closes a dialog that is
// still open; its answer is never taken up.
class FileDialogSession {
public:
    virtual ~FileDialogSession() = default;

    // True once the dialog has been answered (or could not be shown), with
    // the answer in result. Never waits.
    virtual bool poll(FileDialogResult& result) = 0;
};

// The open and save dialogs. Opening returns at once; tests replace the
// implementation.
class FileDialog {
public:
    virtual ~FileDialog() = default;

    // A file that must exist. Never null.
    virtual std::unique_ptr<FileDialogSession> openToLoad(const FileDialogRequest& request) = 0;
    // A file to write; the user is asked before an existing file is chosen.
    virtual std::unique_ptr<FileDialogSession> openToSave(const FileDialogRequest& request) = 0;

    // The same, waiting for the answer, for callers that may wait.
    FileDialogResult chooseFileToOpen(const FileDialogRequest& request);
    FileDialogResult chooseFileToSave(const FileDialogRequest& request);
};
