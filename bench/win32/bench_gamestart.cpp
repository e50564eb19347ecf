// The game's own start through its real road, against the bare creator work of the same start in
// the same process: the main window on a project with one 3840 x 2400 photo at 101 to 150 pieces,
// started by the new-game command (picture, look, menus, the progress dialog and its repaints, the
// cut, the play area and its first frame, the window hidden and shown again) and by a change of
// difficulty through the difficulty command. The bare work is what bench/bench_start.cpp measures
// natively: the photo's size, the grid search, the decode as large as the cut needs, and the cut.
// The road's time is split at the progress dialog: before it (picture and set-up), inside its
// reports (the dialog's repaints and the messages handled meanwhile) and after it (the play area).
//
//     wine64 build/win64/bench/win32/bench_gamestart.exe [samples]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/PhotoPicture.h"
#include "bench/win32/BenchTiming.h"
#include "classlib/Application.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"
#include "data/ActionCodes.h"
#include "data/Project.h"
#include "engine/Bevel.h"
#include "engine/Grid.h"
#include "engine/SpriteCreator.h"
#include "shell/FormShellDialogs.h"
#include "shell/MainForm.h"
#include "shell/win32/WindowsPlatform.h"
#include "themes/win32/ThemesStartup.h"

using namespace mosaro;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPhotoW = 3840, kPhotoH = 2400;
constexpr int kMinPieces = 101, kMaxPieces = 150;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The game's own dialogs, with the difficulty and the questions answered (no modal dialog waits
// for a player) and the progress display timed.
class TimedDialogs : public TFormShellDialogs {
public:
    int Message(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons) override { return mrNo; }
    bool ChooseDifficulty(int& minPieces, int& maxPieces) override {
        minPieces = kMinPieces;
        maxPieces = kMaxPieces;
        return true;
    }
    void BeginProgress() override {
        begun = Clock::now();
        TFormShellDialogs::BeginProgress();
    }
    void Progress(int position, int count) override {
        const auto start = Clock::now();
        TFormShellDialogs::Progress(position, count);
        inProgress += Clock::now() - start;
        ++reports;
    }
    void EndProgress() override {
        TFormShellDialogs::EndProgress();
        ended = Clock::now();
    }
    void Reset() {
        inProgress = {};
        reports = 0;
    }

    Clock::time_point begun, ended;
    Clock::duration inProgress{};
    int reports = 0;
};

// The creator's work alone for the same start.
void BareStart(const std::vector<uint8_t>& jpeg, int boardW, int boardH, TBevelPoly& bevel) {
    int32_t width = 0, height = 0;
    ReadJpegSize(jpeg.data(), jpeg.size(), width, height);
    int cell = 0, knob = 0, cols = 0, rows = 0;
    float scale = 0;
    ComputeGrid(kMinPieces, kMaxPieces, width, height, cell, knob, cols, rows, scale, boardW, boardH);
    TMosaroSpriteCreator creator(width, height);
    creator.SetBoardWidth(boardW);
    creator.SetBoardHeight(boardH);
    creator.BoardRect = {0, 0, boardW, boardH};
    creator.SetScale(scale);
    creator.BevelPoly = &bevel;
    creator.PrepareGrid();
    const int reduction = JpegReductionFor(width, height, creator.PictureRect.Width(), creator.PictureRect.Height());
    DecodeJpeg(jpeg.data(), jpeg.size(), creator.Picture, reduction);
    creator.CreatePieces();
}

struct RoadTimes {
    double total = 0, before = 0, progress = 0, after = 0;
    int reports = 0;
};

// One start through the road: the command, timed whole and split at the progress dialog.
RoadTimes RunRoad(TfrmMain& form, TimedDialogs& dialogs, int32_t code) {
    dialogs.Reset();
    const auto start = Clock::now();
    form.ExecuteAction(nullptr, code, TScriptParameter{});
    const auto end = Clock::now();
    RoadTimes t;
    t.total = Ms(end - start);
    t.before = Ms(dialogs.begun - start);
    t.progress = Ms(dialogs.inProgress);
    t.after = Ms(end - dialogs.ended);
    t.reports = dialogs.reports;
    return t;
}

RoadTimes MedianRoad(std::vector<RoadTimes> runs) {
    std::sort(runs.begin(), runs.end(), [](const RoadTimes& a, const RoadTimes& b) { return a.total < b.total; });
    return runs[runs.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    InstallGameWindowsPlatforms();
    StartThemes();
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    // The project: one photo, the difficulty Hard.
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const fs::path dir = fs::path(temp) / ("mosaro-bench-gamestart-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
    const fs::path program = dir / "mosaro.exe", projectFile = dir / "game.prj";
    std::ofstream(program, std::ios::binary) << "MZ";
    std::vector<uint8_t> jpeg;
    {
        TBitmap photo;
        bench::MakePhotoPicture(photo, kPhotoW, kPhotoH);
        jpeg = EncodeJpeg(photo, 90);
        TMosaroProject2 p;
        p.Title = "Start benchmark";
        p.AddPicture(0).Stream = jpeg;
        p.PictureSettings.clear();
        p.MinPieces = kMinPieces;
        p.MaxPieces = kMaxPieces;
        p.PictureMode = 0;
        p.SoundOn = 0;
        TFileStream out(projectFile, fmCreate);
        p.SaveToStream(out);
    }

    TimedDialogs dialogs;
    double bare = 0;
    RoadTimes newGame, difficulty;
    int boardW = 0, boardH = 0, pieces = 0;
    {
        TfrmMain form(program, {projectFile.string()}, dialogs);
        form.FormCreate();
        form.Show();
        Application().ProcessMessages();
        if (!form.Game.Board) {
            std::fprintf(stderr, "no game started\n");
            return 1;
        }
        boardW = form.Image321->ClientWidth();
        boardH = form.Image321->ClientHeight();
        pieces = form.Game.Board->Board().PiecesTotal();
        TBevelPoly bevel;
        std::vector<RoadTimes> newRuns, difficultyRuns;
        std::vector<double> bareRuns;
        // Interleaved, so that the machine's load weighs on each alike.
        for (int s = 0; s < samples; ++s) {
            const auto start = Clock::now();
            BareStart(jpeg, boardW, boardH, bevel);
            bareRuns.push_back(Ms(Clock::now() - start));
            newRuns.push_back(RunRoad(form, dialogs, acNewGame));
            Application().ProcessMessages();
            difficultyRuns.push_back(RunRoad(form, dialogs, acDifficulty));
            Application().ProcessMessages();
        }
        std::sort(bareRuns.begin(), bareRuns.end());
        bare = bareRuns[bareRuns.size() / 2];
        newGame = MedianRoad(newRuns);
        difficulty = MedianRoad(difficultyRuns);
        form.Life.NoConfirmQuit = true;
    }
    StopThemes();
    std::error_code ec;
    fs::remove_all(dir, ec);

    std::printf("board %d x %d, %d pieces from a %d x %d photo; medians of %d samples\n", boardW, boardH, pieces,
                kPhotoW, kPhotoH, samples);
    std::printf("%-22s %9.1f ms\n", "bare creator work", bare);
    for (const auto& [name, t] : {std::pair<const char*, const RoadTimes&>{"new game", newGame},
                                  std::pair<const char*, const RoadTimes&>{"difficulty change", difficulty}}) {
        std::printf("%-22s %9.1f ms  %.2fx bare  (before progress %.1f ms, %d progress reports %.1f ms, "
                    "after progress %.1f ms)\n",
                    name, t.total, t.total / bare, t.before, t.reports, t.progress, t.after);
    }
    return 0;
}
