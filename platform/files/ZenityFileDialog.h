#pragma once

#include <string>

#include "platform/files/FileDialog.h"

// The file dialogs of the zenity program (a Debian package), run as a child
// process with an argument list. The calling thread waits for the answer, so
// the dialog is modal for it; with an owner window zenity is also asked to
// stay above that window. Saving asks before an existing file is replaced,
// also when the default extension is added to a typed name.
class ZenityFileDialog : public FileDialog {
public:
    // programName: a name looked up in PATH, or a path; tests pass a stand-in.
    explicit ZenityFileDialog(std::string programName = "zenity");

    FileDialogResult chooseFileToOpen(const FileDialogRequest& request) override;
    FileDialogResult chooseFileToSave(const FileDialogRequest& request) override;

private:
    FileDialogResult choose(const FileDialogRequest& request, bool save);
    bool confirmReplace(const std::string& programPath, const FileDialogRequest& request,
                        const std::string& path);

    std::string programName;
};
