/*
 * Turns the session-opening calls into blocking ones by polling every 5 ms until there is an
 * answer; the temporary session lives until that answer has been returned.
 */
#include "platform/files/FileDialog.h"

#include <chrono>
#include <thread>

namespace {

FileDialogResult waitForAnswer(FileDialogSession& session) {
    FileDialogResult result;
    while (!session.poll(result)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return result;
}

}  // namespace

FileDialogResult FileDialog::chooseFileToOpen(const FileDialogRequest& request) {
    return waitForAnswer(*openToLoad(request));
}

FileDialogResult FileDialog::chooseFileToSave(const FileDialogRequest& request) {
    return waitForAnswer(*openToSave(request));
}
