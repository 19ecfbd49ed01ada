#pragma once

#include <string>

#include "platform/files/FileDialog.h"

// The file dialogs of the zenity program (a Debian package), run as a child
// process with an argument list. Opening returns at once; the session takes
// up zenity's answer when it polls, and deleting it ends a zenity still
// open. With an owner window zenity is modal for it, and the question is
// attached to it (--attach); the file selection ignores --attach, so the
// session's polls make its window transient for the owner's top-level window
// (DialogWindowAttacher). Saving asks before an existing file is replaced,
// also when the default extension is added to a typed name (a second zenity,
// a question).
class ZenityFileDialog : public FileDialog {
public:
    // programName: a name looked up in PATH, or a path; tests pass a stand-in.
    explicit ZenityFileDialog(std::string programName = "zenity");

    std::unique_ptr<FileDialogSession> openToLoad(const FileDialogRequest& request) override;
    std::unique_ptr<FileDialogSession> openToSave(const FileDialogRequest& request) override;

private:
    std::unique_ptr<FileDialogSession> open(const FileDialogRequest& request, bool save);

    std::string programName;
};
