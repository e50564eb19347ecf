// The shell's dialogs answered without a window, recording what they were asked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/ShellDialogs.h"

namespace mosaro::testing {

// Records every message as "caption: text" and answers it with Answer (No when unset); the other
// dialogs give their plainest answer. Tests derive to watch or steer more.
class RecordingDialogs : public IShellDialogs {
public:
    int Message(const std::string& text, const std::string& caption, TMsgDlgType, TMsgDlgButtons) override {
        messages.push_back(caption + ": " + text);
        return answer ? answer(text) : mrNo;
    }
    void ShowSplash(const TMosaroProject2&) override {}
    void HideSplash() override {}
    void BeginProgress() override {}
    void Progress(int, int) override {}
    void EndProgress() override {}
    int ChoosePicture(const TMosaroProject2&) override { return 0; }
    std::string EnterName() override { return name; }
    void ShowWin(const TWinDialogText&) override {}
    void ShowHighScores(const std::vector<THighScoreRow>&) override {}
    int NextPicture() override { return 2; }
    int PlayAgain() override { return 2; }
    bool ChooseDifficulty(int&, int&) override { return false; }
    void ShowAbout(const TMosaroProject2*, const std::optional<TRect>&) override {}

    std::function<int(const std::string&)> answer;
    std::vector<std::string> messages;
    std::string name = "Ann";
};

}  // namespace mosaro::testing
