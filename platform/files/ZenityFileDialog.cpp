/*
 * Runs a file selection as a zenity child process and turns its exit status and printed path into
 * a FileDialogResult. The opener hands out either a session that is finished from the start or one
 * that launches the program in its constructor. From then on the work advances only inside poll,
 * which looks at the selection first and, once a question has been started, at the question
 * instead. finish records the answer, and later polls merely repeat it.
 */
#include "platform/files/ZenityFileDialog.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "platform/files/ChildProcess.h"
#include "platform/files/DialogWindowAttacher.h"

namespace {

// zenity's answer when the user pressed OK; any other exit but 1 (cancel,
// window closed) means it could not do its job.
constexpr int kExitAccepted = 0;
constexpr int kExitCancelled = 1;

bool hasDisplay() {
    // A variable that is set but empty counts as no display.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

void addWindowArguments(std::vector<std::string>& arguments, const FileDialogRequest& request) {
    // Each option and its value form one list element, so spaces in a title need no quoting.
    arguments.push_back("--title=" + request.title);
    if (request.ownerWindow != 0) {
        arguments.push_back("--modal");
        arguments.push_back("--attach=" + std::to_string(request.ownerWindow));
    }
}

// The name part has no dot after its first character: "preset" but not
// "preset.prog" or ".hidden.prog".
bool lacksExtension(const std::string& path) {
    // The search starts one past the name's first character: in "/a.b/preset" the name begins at 5
    // and the folder's dot is not seen, and in "/a/.hidden" the dot at 3 is skipped.
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find('.', nameStart + 1);
    return dot == std::string::npos;
}

bool exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as
    // existing.
    return ::lstat(path.c_str(), &info) == 0;
}

// One zenity file selection, and for a save the question that may follow.
class ZenitySession : public FileDialogSession {
public:
    // A session that has its answer already (no dialog could be shown).
    explicit ZenitySession(FileDialogResult::Outcome outcome) : finished(true) {
        answer.outcome = outcome;
    }

    ZenitySession(std::string programPath, const FileDialogRequest& request, bool save)
        : programPath(std::move(programPath)), request(request), save(save) {
        std::vector<std::string> arguments{"--file-selection"};
        addWindowArguments(arguments, request);
        if (save) {
            arguments.push_back("--save");
            arguments.push_back("--confirm-overwrite");
        }
        for (const FileDialogFilter& filter : request.filters) {
            // The description "Text" with the pattern "*.txt" becomes "--file-filter=Text |
            // *.txt".
            arguments.push_back("--file-filter=" + filter.description + " | " + filter.pattern);
        }
        // The parameter of the same name was moved from in the initialiser list, so only the
        // member still holds the path.
        if (!selection.start(this->programPath, arguments)) {
            finish(FileDialogResult::Outcome::unavailable);
            return;
        }
        // zenity leaves its file selection unattached whatever --attach says.
        chooserWindow.start(request.ownerWindow, selection.processId());
    }

    bool poll(FileDialogResult& result) override {
        if (!finished) {
            // Either sign that the question was started keeps poll on it; the selection's result
            // has been used by then and must not be taken up again.
            if (question.isRunning() || question.result().started) {
                takeUpQuestion();
            } else {
                takeUpSelection();
            }
        }
        // While the dialog is still open, the caller's result stays untouched.
        if (finished) {
            result = answer;
        }
        return finished;
    }

private:
    void finish(FileDialogResult::Outcome outcome, std::string path = {}) {
        finished = true;
        answer.outcome = outcome;
        answer.path = std::move(path);
    }

    void takeUpSelection() {
        // The window search takes one step per poll, so it advances only as often as the session
        // is polled.
        chooserWindow.poll();
        if (!selection.poll()) {
            return;
        }
        // The process has ended, so none of its windows is left to attach.
        chooserWindow.stop();
        const ChildProcessResult& result = selection.result();
        // Without an exit status, a printed name still means OK: zenity
        // prints one only then.
        const bool accepted =
            result.exitStatus == kExitAccepted || (result.exitStatusLost && !result.output.empty());
        // A lost status without output counts as a cancel, while a known status other than 0 or 1
        // goes on to the failed case below.
        if (result.exitStatus == kExitCancelled || (result.exitStatusLost && !accepted)) {
            finish(FileDialogResult::Outcome::cancelled);
            return;
        }
        if (!accepted) {
            finish(FileDialogResult::Outcome::failed);
            return;
        }
        std::string path = result.output;
        // Just one line break is removed, so a file name that itself ends in one keeps it.
        if (!path.empty() && path.back() == '\n') {
            path.pop_back();  // zenity ends its answer with one line break
        }
        if (path.empty()) {
            finish(FileDialogResult::Outcome::cancelled);
            return;
        }
        // With the default extension "txt", "/a/notes" becomes "/a/notes.txt", while "/a/notes.md"
        // stays as typed.
        if (save && !request.defaultExtension.empty() && lacksExtension(path)) {
            // zenity confirmed the name as typed; the file actually written
            // is another one, so ask again if that one exists.
            path += "." + request.defaultExtension;
            if (exists(path)) {
                // Must be set before askToReplace, which puts this path into the question's text.
                pendingPath = std::move(path);
                askToReplace();
                return;
            }
        }
        finish(FileDialogResult::Outcome::chosen, std::move(path));
    }

    void askToReplace() {
        // Without markup, a file name containing & or < is shown literally; with Cancel as the
        // default, a hasty Enter does not replace the file.
        std::vector<std::string> arguments{"--question", "--no-markup", "--default-cancel"};
        addWindowArguments(arguments, request);
        arguments.push_back("--text=A file named \"" + pendingPath +
                            "\" already exists. Replace it?");
        // A question that cannot be started counts as a no, so an existing file is not chosen
        // without consent.
        if (!question.start(programPath, arguments)) {
            finish(FileDialogResult::Outcome::cancelled);
        }
    }

    void takeUpQuestion() {
        if (!question.poll()) {
            return;
        }
        // Any exit other than OK, a failure included, ends as a cancel.
        if (question.result().exitStatus == kExitAccepted) {
            finish(FileDialogResult::Outcome::chosen, std::move(pendingPath));
        } else {
            finish(FileDialogResult::Outcome::cancelled);
        }
    }

    std::string programPath;
    // A copy, because later polls need the extension and owner window when the caller's request
    // may be gone.
    FileDialogRequest request;
    bool save = false;
    RunningChildProcess selection;
    DialogWindowAttacher chooserWindow;
    RunningChildProcess question;
    std::string pendingPath;
    bool finished = false;
    FileDialogResult answer;
};

}  // namespace

ZenityFileDialog::ZenityFileDialog(std::string programName) : programName(std::move(programName)) {}

std::unique_ptr<FileDialogSession> ZenityFileDialog::openToLoad(const FileDialogRequest& request) {
    return open(request, false);
}

std::unique_ptr<FileDialogSession> ZenityFileDialog::openToSave(const FileDialogRequest& request) {
    return open(request, true);
}

std::unique_ptr<FileDialogSession> ZenityFileDialog::open(const FileDialogRequest& request,
                                                          bool save) {
    std::string programPath = findProgram(programName);
    // Checked before any process is launched; the caller still gets a session, whose first poll
    // reports unavailable.
    if (programPath.empty() || !hasDisplay()) {
        return std::make_unique<ZenitySession>(FileDialogResult::Outcome::unavailable);
    }
    return std::make_unique<ZenitySession>(std::move(programPath), request, save);
}
