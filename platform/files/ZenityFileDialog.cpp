#include "platform/files/ZenityFileDialog.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "platform/files/ChildProcess.h"

namespace {

// zenity's answer when the user pressed OK; any other exit but 1 (cancel,
// window closed) means it could not do its job.
constexpr int kExitAccepted = 0;
constexpr int kExitCancelled = 1;

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

void addWindowArguments(std::vector<std::string>& arguments, const FileDialogRequest& request) {
    arguments.push_back("--title=" + request.title);
    if (request.ownerWindow != 0) {
        arguments.push_back("--modal");
        arguments.push_back("--attach=" + std::to_string(request.ownerWindow));
    }
}

// The name part has no dot after its first character: "preset" but not
// "preset.prog" or ".hidden.prog".
bool lacksExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find('.', nameStart + 1);
    return dot == std::string::npos;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

ZenityFileDialog::ZenityFileDialog(std::string programName) : programName(std::move(programName)) {}

FileDialogResult ZenityFileDialog::chooseFileToOpen(const FileDialogRequest& request) {
    return choose(request, false);
}

FileDialogResult ZenityFileDialog::chooseFileToSave(const FileDialogRequest& request) {
    return choose(request, true);
}

FileDialogResult ZenityFileDialog::choose(const FileDialogRequest& request, bool save) {
    FileDialogResult result;
    const std::string programPath = findProgram(programName);
    if (programPath.empty() || !hasDisplay()) {
        result.outcome = FileDialogResult::Outcome::unavailable;
        return result;
    }
    std::vector<std::string> arguments{"--file-selection"};
    addWindowArguments(arguments, request);
    if (save) {
        arguments.push_back("--save");
        arguments.push_back("--confirm-overwrite");
    }
    for (const FileDialogFilter& filter : request.filters) {
        arguments.push_back("--file-filter=" + filter.description + " | " + filter.pattern);
    }
    const ChildProcessResult answer = runChildProcess(programPath, arguments);
    if (!answer.started) {
        result.outcome = FileDialogResult::Outcome::unavailable;
        return result;
    }
    // Without an exit status, a printed name still means OK: zenity prints
    // one only then.
    const bool accepted =
        answer.exitStatus == kExitAccepted || (answer.exitStatusLost && !answer.output.empty());
    if (answer.exitStatus == kExitCancelled || (answer.exitStatusLost && !accepted)) {
        result.outcome = FileDialogResult::Outcome::cancelled;
        return result;
    }
    if (!accepted) {
        result.outcome = FileDialogResult::Outcome::failed;
        return result;
    }
    std::string path = answer.output;
    if (!path.empty() && path.back() == '\n') {
        path.pop_back();  // zenity ends its answer with one line break
    }
    if (path.empty()) {
        result.outcome = FileDialogResult::Outcome::cancelled;
        return result;
    }
    if (save && !request.defaultExtension.empty() && lacksExtension(path)) {
        // zenity confirmed the name as typed; the file actually written is
        // another one, so ask again if that one exists.
        path += "." + request.defaultExtension;
        if (exists(path) && !confirmReplace(programPath, request, path)) {
            result.outcome = FileDialogResult::Outcome::cancelled;
            return result;
        }
    }
    result.outcome = FileDialogResult::Outcome::chosen;
    result.path = std::move(path);
    return result;
}

bool ZenityFileDialog::confirmReplace(const std::string& programPath,
                                      const FileDialogRequest& request, const std::string& path) {
    std::vector<std::string> arguments{"--question", "--no-markup", "--default-cancel"};
    addWindowArguments(arguments, request);
    arguments.push_back("--text=A file named \"" + path + "\" already exists. Replace it?");
    const ChildProcessResult answer = runChildProcess(programPath, arguments);
    return answer.started && answer.exitStatus == kExitAccepted;
}
