#pragma once

// File dialogs for tests of the plug-in's file commands: one that stays open
// until the test answers it, recording what it was asked. Header-only.

#include <memory>
#include <string>
#include <vector>

#include "platform/files/FileDialog.h"

namespace test_dialogs {

// Answers with outcome (and path) only once answered is set; counts the
// sessions that were closed before their answer was taken up.
class LaterDialog : public FileDialog {
public:
    std::unique_ptr<FileDialogSession> openToLoad(const FileDialogRequest& request) override {
        requests.push_back(request);
        return std::make_unique<Session>(*this);
    }
    std::unique_ptr<FileDialogSession> openToSave(const FileDialogRequest& request) override {
        requests.push_back(request);
        return std::make_unique<Session>(*this);
    }

    bool answered = false;
    FileDialogResult::Outcome outcome = FileDialogResult::Outcome::chosen;
    std::string path;
    std::vector<FileDialogRequest> requests;
    int polls = 0;
    int closedUnanswered = 0;

private:
    class Session : public FileDialogSession {
    public:
        explicit Session(LaterDialog& dialog) : dialog(dialog) {}
        ~Session() override { dialog.closedUnanswered += taken ? 0 : 1; }
        bool poll(FileDialogResult& result) override {
            ++dialog.polls;
            if (!dialog.answered) return false;
            result.outcome = dialog.outcome;
            result.path = dialog.path;
            taken = true;
            return true;
        }

    private:
        LaterDialog& dialog;
        bool taken = false;
    };
};

}  // namespace test_dialogs
