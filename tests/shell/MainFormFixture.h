// The main window's test fixture: a program file in a scratch folder, projects written there, the
// window made on them with its dialogs answered by a recording fake, and timers on a manual
// clock. Its set-up and tear-down need no real window, so the same fixture serves the portable
// tests and the window tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Streams.h"
#include "classlib/Timer.h"
#include "data/Project.h"
#include "shell/MainForm.h"
#include "tests/shell/FormTest.h"
#include "tests/support/JpegMaker.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/ScratchFolder.h"

namespace mosaro::testing::main_window {

namespace fs = std::filesystem;

// Counts what the game showed; messages are answered with `reply`.
class FakeDialogs : public RecordingDialogs {
public:
    FakeDialogs() {
        answer = [this](const std::string&) {
            Showing();
            return reply;
        };
    }
    void ShowSplash(const TMosaroProject2&) override {
        ++splashes;
        splashShowing = true;
    }
    void HideSplash() override { splashShowing = false; }
    void BeginProgress() override {
        Showing();
        ++progressShown;
    }
    std::string EnterName() override {
        ++names;
        return name;
    }
    void ShowWin(const TWinDialogText& text) override {
        Showing();
        wins.push_back(text);
    }
    void ShowHighScores(const std::vector<THighScoreRow>& rows) override {
        Showing();
        tables.push_back(rows);
    }
    int ChoosePicture(const TMosaroProject2&) override {
        ++chooser;
        return chosenPicture;
    }
    int NextPicture() override { return 1; }
    int PlayAgain() override { return 1; }
    // Records the range shown; accepts difficultyAnswer when set, else cancels.
    bool ChooseDifficulty(int& minPieces, int& maxPieces) override {
        Showing();
        ++difficulty;
        difficultyShown.emplace_back(minPieces, maxPieces);
        if (!difficultyAnswer) return false;
        minPieces = difficultyAnswer->first;
        maxPieces = difficultyAnswer->second;
        return true;
    }
    void ShowAbout(const TMosaroProject2*, const std::optional<TRect>& skinArea) override {
        Showing();
        ++abouts;
        aboutAreas.push_back(skinArea);
    }
    // Counts the skin chooser; cancels it.
    bool ChooseSkin(const TMosaroProject2&, int&) override {
        Showing();
        ++skinChooser;
        return false;
    }
    // Runs as each modal dialog comes up (messages, progress, win and loss, high scores,
    // difficulty, about, skins), before it is counted.
    std::function<void()> onShow;

    int reply = mrNo;
    std::vector<TWinDialogText> wins;
    std::vector<std::vector<THighScoreRow>> tables;
    bool splashShowing = false;
    int splashes = 0, progressShown = 0, names = 0, difficulty = 0, abouts = 0, chooser = 0, skinChooser = 0;
    std::vector<std::optional<TRect>> aboutAreas;
    std::vector<std::pair<int, int>> difficultyShown;
    std::optional<std::pair<int, int>> difficultyAnswer;
    int chosenPicture = 0;

private:
    void Showing() {
        if (onShow) onShow();
    }
};

inline std::vector<uint8_t> TestJpeg(int w, int h) {
    return JpegOf(w, h, [](int x, int y) { return 0x406080u + static_cast<uint32_t>((x * 3) ^ (y * 5)); });
}

class MainFormTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        InstallActionDispatcher();
        Application().SetTitle("Vandrelok Mosaro");
        program = dir / "mosaro.exe";
        std::ofstream(program, std::ios::binary) << "MZ not a real program";
    }
    void FreeWindows() override { form.reset(); }

    fs::path WriteProject(int32_t minPieces, int32_t maxPieces, int pictures = 1,
                          const std::function<void(TMosaroProject2&)>& change = {}) {
        TMosaroProject2 p;
        p.Title = "Test Puzzle";
        for (int i = 0; i < pictures; ++i) p.AddPicture(0).Stream = TestJpeg(320, 240);
        p.MinPieces = minPieces;
        p.MaxPieces = maxPieces;
        p.PictureSettings.clear();
        p.PictureMode = pictures > 1 ? 1 : 0;
        p.SoundOn = 0;
        if (change) change(p);
        const fs::path file = dir / "game.prj";
        TFileStream out(file, fmCreate);
        p.SaveToStream(out);
        return file;
    }

    void Create(std::vector<std::string> args) {
        form = std::make_unique<TfrmMain>(program, std::move(args), dialogs);
        form->OnTerminate = [this] { ++terminates; };
        form->OnClosed = [this] { ++closes; };
        form->FormCreate();
    }

    // Runs the clock until the board is won, then the posted win road.
    void SolveToWin() {
        TPlayBoard& b = form->Game.Board->Board();
        b.SolveAll(0);
        for (int i = 0; i < 100000 && !b.Won(); ++i) clock.Advance(20);
        ASSERT_TRUE(b.Won());
        Application().ProcessMessages();
    }

    TManualTimerClock clock;
    ScopedTimerBackend timers{clock};
    FakeDialogs dialogs;
    ScratchFolder dir{"mosaro-shell-"};
    fs::path program;
    std::unique_ptr<TfrmMain> form;
    int terminates = 0, closes = 0;
};

}  // namespace mosaro::testing::main_window
