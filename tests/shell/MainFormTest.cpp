// The main window end to end without a real window (the form library's headless side natively):
// start-up without a project, a bad project, a game on a project file, the commands of the
// dispatcher, the win road to a high score written at close, and "-T". The dialogs are answered by
// a recording fake; timers run on a manual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/ByteReader.h"
#include "classlib/FileAccess.h"
#include "classlib/FileDialogs.h"
#include "classlib/Jpeg.h"
#include "classlib/ScopeExit.h"
#include "classlib/Streams.h"
#include "classlib/WindowSystem.h"
#include "data/ActionCodes.h"
#include "data/ExeBuilder.h"
#include "data/HighScore.h"
#include "data/Project.h"
#include "engine/Grid.h"
#include "engine/PieceRecord.h"
#include "shell/DialogSolution.h"
#include "shell/FormHtml.h"
#include "shell/GameRules.h"
#include "shell/MainForm.h"
#include "shell/ShellPlatform.h"
#include "tests/shell/MainFormFixture.h"
#include "tests/shell/RecordingShellPlatform.h"
#include "tests/support/ForwardingWindowSystem.h"
#include "tests/support/ScopedInstall.h"

namespace fs = std::filesystem;
using namespace mosaro;
using mosaro::testing::main_window::MainFormTest;
using mosaro::testing::main_window::TestJpeg;

namespace {

TEST_F(MainFormTest, WithoutAProjectTheProgramEndsWithoutAGame) {
    Create({});
    EXPECT_EQ(terminates, 1);
    EXPECT_FALSE(form->Project);
    EXPECT_FALSE(form->Game.Board);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainFormTest, ABadProjectIsReportedInThePlayersWordsAndTheWindowOpensWithoutAGame) {
    const std::vector<uint8_t> good = ReadFileBytes(WriteProject(0, 24));
    std::vector<uint8_t> damaged = good;
    for (std::size_t i = good.size() / 2; i < good.size() / 2 + 64; ++i) damaged[i] ^= 0x5A;
    const std::string text = "this is not a project at all";
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"not a project", std::vector<uint8_t>(text.begin(), text.end())},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"damaged inside", damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        dialogs.messages.clear();
        const fs::path bad = dir / "bad.prj";
        std::ofstream(bad, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        Create({bad.string()});
        // The file is named, under the application's title; the reader's own words are not shown.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0],
                  "Vandrelok Mosaro: " + bad.string() + "\r\n\r\nProject doesn't contain valid data.");
        EXPECT_FALSE(form->Project);
        EXPECT_FALSE(form->Game.Board);
        EXPECT_TRUE(form->Visible());
        EXPECT_EQ(terminates, 0);
    }
}

TEST_F(MainFormTest, AMissingProjectFileIsReportedToo) {
    const fs::path missing = dir / "nowhere.prj";
    Create({missing.string()});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Vandrelok Mosaro: Cannot open file \"" + missing.string() + "\".");
    EXPECT_FALSE(form->Game.Board);
}

TEST_F(MainFormTest, AProjectFileStartsAGameWithTheGridOfItsDifficulty) {
    struct Case {
        int32_t lo, hi;
        uint8_t level;
    };
    for (const Case c : {Case{25, 50, 0}, Case{0, 24, 3}, Case{51, 100, 1}}) {
        SCOPED_TRACE(c.lo);
        Create({WriteProject(c.lo, c.hi).string()});
        ASSERT_TRUE(form->Game.Board);
        EXPECT_EQ(form->Game.Level, c.level);
        EXPECT_EQ(form->Caption(), "Test Puzzle");
        EXPECT_TRUE(form->Visible());
        int cell = 0, knob = 0, cols = 0, rows = 0;
        float scale = 0;
        ComputeGrid(c.lo, c.hi, 320, 240, cell, knob, cols, rows, scale, form->Image321->ClientWidth(),
                    form->Image321->ClientHeight());
        EXPECT_EQ(form->Game.Board->Board().PiecesX(), cols);
        EXPECT_EQ(form->Game.Board->Board().PiecesY(), rows);
        EXPECT_EQ(form->StatusBar1->Panel(1).Text, std::to_string(cols * rows));
        EXPECT_EQ(dialogs.progressShown, 1);
        form.reset();
        dialogs.progressShown = 0;
    }
}

TEST_F(MainFormTest, TheDispatcherRunsEachCommand) {
    Create({WriteProject(0, 24, 2).string()});
    ASSERT_TRUE(form->Game.Board);
    TScriptParameter none;
    const auto run = [&](int32_t code, const TScriptParameter& p) { ScriptHandler(nullptr, code, p); };
    TPlayBoard* b = &form->Game.Board->Board();

    run(24, none);
    EXPECT_TRUE(b->GamePaused());
    run(24, none);
    EXPECT_FALSE(b->GamePaused());
    run(25, none);
    EXPECT_TRUE(b->Piece(0, 0).Selected);
    EXPECT_TRUE(b->Piece(b->PiecesY() - 1, b->PiecesX() - 1).Selected);
    run(26, none);
    EXPECT_FALSE(b->Piece(0, 0).Selected);
    const bool timer = b->EnabledTimer();
    run(20, none);
    EXPECT_NE(b->EnabledTimer(), timer);
    const bool sound = form->Sounds->SoundOn;
    run(8, none);
    EXPECT_NE(form->Sounds->SoundOn, sound);
    run(12, none);
    EXPECT_EQ(dialogs.tables.size(), 1u);
    run(23, none);
    EXPECT_EQ(dialogs.difficulty, 1);
    run(5, none);
    EXPECT_EQ(dialogs.abouts, 1);
    EXPECT_EQ(dialogs.aboutAreas.back(), std::nullopt) << "no skin: centred on the screen";
    run(10, none);
    EXPECT_EQ(form->Game.CheatCount, 1);

    // Documents need exactly one text parameter; anything else opens nothing.
    TScriptParameter number;
    const int32_t one = 1, two = 2;
    number.Add(1, 4, &one);
    const std::string document = (dir / "readme.txt").string();
    std::ofstream(document) << "hello";
    TScriptParameter oneText, twoTexts;
    oneText.Add(2, static_cast<uint32_t>(document.size()), document.data());
    twoTexts.Add(2, static_cast<uint32_t>(document.size()), document.data());
    twoTexts.Add(2, static_cast<uint32_t>(document.size()), document.data());
    {
        mosaro::testing::RecordingShellPlatform shell;
        mosaro::testing::ScopedInstall<IShellPlatform> installed{&SetShellPlatform, shell};
        for (const int32_t code : {11, 17}) {
            for (const TScriptParameter* p : {&none, &number, &twoTexts}) run(code, *p);
            EXPECT_TRUE(shell.opened.empty()) << code;
        }
        // One text: the document opens.
        run(17, oneText);
        EXPECT_EQ(shell.opened, std::vector<std::string>{document});
    }

    // Play picture n: the last position is valid, the count is not, and a bad n changes nothing.
    TScriptParameter second;
    second.Add(1, 4, &one);
    run(14, second);
    EXPECT_EQ(form->Game.SequencePos, 1);
    TScriptParameter outside;
    outside.Add(1, 4, &two);
    run(14, outside);
    EXPECT_EQ(dialogs.messages.back(), "Error: Invalid picture index.");
    EXPECT_EQ(form->Game.SequencePos, 1);
    const std::string text = "1";
    TScriptParameter word;
    word.Add(2, 1, text.data());
    const std::size_t before = dialogs.messages.size();
    run(14, word);
    EXPECT_EQ(dialogs.messages.size(), before);

    // A new game replaces the paused one with a running one.
    run(24, none);
    run(15, none);
    ASSERT_TRUE(form->Game.Board);
    EXPECT_FALSE(form->Game.Board->Board().GamePaused());
    b = &form->Game.Board->Board();
    run(19, none);
    EXPECT_EQ(form->Game.CheatCount, b->PiecesTotal());

    // Exit asks the quit question; No keeps the window, exit without asking closes it.
    dialogs.reply = mrNo;
    run(3, none);
    EXPECT_EQ(dialogs.messages.back(), "Test Puzzle: Quit Test Puzzle?");
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(form->Life.ExitRequested);
    const std::size_t asked = dialogs.messages.size();
    run(16, none);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(dialogs.messages.size(), asked);
}

TEST_F(MainFormTest, TheDifficultyCommandRestartsThePictureAtTheChosenRangeOrResumesTheGame) {
    Create({WriteProject(0, 24, 2).string()});
    ASSERT_TRUE(form->Game.Board);
    const TScriptParameter none;
    const auto boardPaused = [&] { return form->Game.Board && form->Game.Board->Board().GamePaused(); };
    bool pausedWhileAsked = false;
    dialogs.onShow = [&] { pausedWhileAsked = boardPaused(); };
    const auto pieces = [&] { return form->Game.Board->Board().PiecesTotal(); };
    // The count of pieces a range gives the test's pictures.
    const auto piecesOf = [&](int lo, int hi) {
        int cell = 0, knob = 0, cols = 0, rows = 0;
        float scale = 0;
        ComputeGrid(lo, hi, 320, 240, cell, knob, cols, rows, scale, form->Image321->ClientWidth(),
                    form->Image321->ClientHeight());
        return cols * rows;
    };
    ASSERT_NE(piecesOf(0, 24), piecesOf(51, 100));

    // Cancelled: the running game goes on, a paused one stays paused, the range is untouched.
    const TSpriteDraw* board = form->Game.Board.get();
    ScriptHandler(nullptr, acDifficulty, none);
    EXPECT_TRUE(pausedWhileAsked);
    EXPECT_EQ(dialogs.difficultyShown.back(), std::make_pair(0, 24)) << "the project's range";
    EXPECT_EQ(form->Game.Board.get(), board);
    EXPECT_FALSE(boardPaused());
    form->Game.Board->Board().TogglePause();
    ScriptHandler(nullptr, acDifficulty, none);
    EXPECT_TRUE(boardPaused());
    form->Game.Board->Board().TogglePause();
    EXPECT_EQ(form->Project->MinPieces, 0);

    // Accepted: the project's range changes and the same picture starts again at it.
    TScriptParameter second;
    const int32_t one = 1;
    second.Add(1, 4, &one);
    ScriptHandler(nullptr, acPlayPicture, second);
    ASSERT_TRUE(form->Game.Board);
    board = form->Game.Board.get();
    dialogs.difficultyAnswer = std::make_pair(51, 100);
    ScriptHandler(nullptr, acDifficulty, none);
    EXPECT_EQ(form->Project->MinPieces, 51);
    EXPECT_EQ(form->Project->MaxPieces, 100);
    EXPECT_EQ(form->Game.PictureIndex, 1);
    ASSERT_TRUE(form->Game.Board);
    EXPECT_NE(form->Game.Board.get(), board);
    EXPECT_FALSE(boardPaused());
    EXPECT_EQ(pieces(), piecesOf(51, 100));
    form.reset();

    // A picture with a range of its own shows that one, and it changes with the project's.
    Create({WriteProject(0, 24, 1, [](TMosaroProject2& p) {
                p.PictureSettings = {{p.Pictures[0].ID, 25, 50, 0, 0}};
            }).string()});
    ASSERT_TRUE(form->Game.Board);
    ScriptHandler(nullptr, acDifficulty, none);
    EXPECT_EQ(dialogs.difficultyShown.back(), std::make_pair(25, 50)) << "the picture's own range";
    const TPictureSetting* setting = form->Project->FindPictureSetting(form->Project->Pictures[0].ID);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(std::make_pair(setting->MinPieces, setting->MaxPieces), std::make_pair(51, 100));
    EXPECT_EQ(std::make_pair(form->Project->MinPieces, form->Project->MaxPieces), std::make_pair(51, 100));
    ASSERT_TRUE(form->Game.Board);
    EXPECT_EQ(pieces(), piecesOf(51, 100));
}

TEST_F(MainFormTest, CodeSixShowsAndHidesTheSolutionWindow) {
    TScriptParameter none;
    Create({WriteProject(0, 24).string()});
    ASSERT_TRUE(form->Game.Board);
    ASSERT_TRUE(form->Solution);
    EXPECT_FALSE(form->Solution->Visible());
    ScriptHandler(nullptr, 6, none);
    EXPECT_TRUE(form->Solution->Visible());
    // The finished picture at the window's height in its proportions.
    const TBitmap& picture = form->Game.Board->Board().SolutionBitmap();
    const TBitmap& shown = form->Solution->Image1->Picture().Bitmap();
    EXPECT_EQ(form->Solution->SolutionBitmap, &picture);
    EXPECT_EQ(shown.Height(), form->Solution->Height());
    EXPECT_NEAR(shown.Width(), double(picture.Width()) * form->Solution->Height() / picture.Height(), 1.0);
    ScriptHandler(nullptr, 6, none);
    EXPECT_FALSE(form->Solution->Visible());
    // A new game hides it and lets go of the old game's picture.
    ScriptHandler(nullptr, 6, none);
    ScriptHandler(nullptr, 15, none);
    EXPECT_FALSE(form->Solution->Visible());
    EXPECT_EQ(form->Solution->SolutionBitmap, nullptr);
    // Without a game the command does nothing.
    form->Game.Board.reset();
    ScriptHandler(nullptr, 6, none);
    EXPECT_FALSE(form->Solution->Visible());
}

TEST_F(MainFormTest, RefusingToQuitResumesARunningGameAndLeavesAPausedOnePaused) {
    Create({WriteProject(0, 24).string()});
    ASSERT_TRUE(form->Game.Board);
    TPlayBoard& b = form->Game.Board->Board();
    dialogs.reply = mrNo;
    // The refused quit also forgets the exit that asked it and the page closing it armed.
    form->Life.ExitRequested = true;
    form->Close();
    EXPECT_FALSE(b.GamePaused());
    EXPECT_FALSE(form->Life.ExitRequested);
    EXPECT_FALSE(form->Life.CloseHtmlAfterAction);
    b.TogglePause();
    form->Close();
    EXPECT_TRUE(b.GamePaused());
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(form->Closed());
}

// A start script's exit command that the player refuses leaves the program running, with or
// without a game (here a first picture that does not read).
TEST_F(MainFormTest, AnExitRefusedInTheStartScriptLeavesTheProgramRunning) {
    for (const bool game : {true, false}) {
        SCOPED_TRACE(game ? "with a game" : "without a game");
        form.reset();
        terminates = 0;
        dialogs.reply = mrNo;
        Create({WriteProject(0, 24, 1, [&](TMosaroProject2& p) {
                    if (!game) p.Pictures[0].Stream.assign(400, 0x5A);
                    p.StartScript.AddScript()->SetID(acExit);
                }).string()});
        EXPECT_EQ(form->Game.Board != nullptr, game);
        EXPECT_EQ(dialogs.messages.back(), Application().Title() + ": Quit " + Application().Title() + "?");
        EXPECT_EQ(terminates, 0);
        EXPECT_EQ(closes, 0);
        EXPECT_FALSE(form->Life.ExitRequested);
        EXPECT_TRUE(form->Visible());
    }
}

TEST_F(MainFormTest, AWinRecordsAHighScoreThatIsWrittenAtClose) {
    Create({WriteProject(25, 50).string()});
    ASSERT_TRUE(form->Game.Board);
    SolveToWin();
    EXPECT_EQ(dialogs.names, 1);
    ASSERT_EQ(dialogs.wins.size(), 1u);
    EXPECT_EQ(dialogs.wins[0].Headline, "You Win!");
    EXPECT_EQ(dialogs.wins[0].FontSize, 36);
    ASSERT_EQ(dialogs.tables.size(), 1u);
    ASSERT_EQ(dialogs.tables[0].size(), 1u);
    EXPECT_EQ(dialogs.tables[0][0].Name, "Ann");
    EXPECT_FALSE(fs::exists(dir / "highscorefile.dat"));
    form.reset();
    ASSERT_TRUE(fs::exists(dir / "highscorefile.dat"));
    THighScore saved;
    saved.LoadFromFile(dir / "highscorefile.dat");
    EXPECT_EQ(saved.GetScore(0, 0).Name, "Ann");
}

// A file access that cannot open one path; every other file opens as before.
class UnopenableFile final : public IFileAccess {
public:
    explicit UnopenableFile(fs::path path) : path_(std::move(path)) {}
    std::FILE* Open(const fs::path& path, const char* mode) override {
        return path.lexically_normal() == path_.lexically_normal() ? nullptr : inner_->Open(path, mode);
    }
    bool Seek(std::FILE* file, int64_t offset, int whence) override { return inner_->Seek(file, offset, whence); }
    int64_t Tell(std::FILE* file) override { return inner_->Tell(file); }
    bool Resize(std::FILE* file, const fs::path& path, int64_t size) override {
        return inner_->Resize(file, path, size);
    }

private:
    fs::path path_;
    IFileAccess* inner_ = &FileAccess();
};

// The scores of earlier games survive a high-score file that does not read whole: the entries
// before a cut are played with and written back, and a file that cannot be opened is left as it
// is. Neither is a message to the player.
TEST_F(MainFormTest, AHighScoreFileThatDoesNotReadWholeKeepsTheScoresItHolds) {
    using Scores = std::vector<std::pair<int, THighScoreData>>;  // (level, entry)
    const Scores all = {{0, {"Ann", 100, 0}}, {0, {"Bob", 200, 0}}, {1, {"Cid", 150, 1}}, {1, {"Dee", 300, 1}}};
    THighScore earlier;
    for (const auto& [level, entry] : all) earlier.AddScore(entry);
    earlier.WriteScores();
    const std::vector<uint8_t> whole(earlier.Image().Bytes().begin(), earlier.Image().Bytes().end());
    // Cut inside Dee's time, the last entry before the end tag: {u32 3, "Dee", i32 time, u8 level}.
    const std::vector<uint8_t> cut(whole.begin(), whole.end() - 2 - 4);
    const Scores beforeCut(all.begin(), all.end() - 1);
    const struct {
        const char* name;
        const std::vector<uint8_t>& file;
        bool opens;
        Scores played;     // the table during the game
        Scores afterwards; // what the file holds after the close
    } cases[] = {
        {"a whole file", whole, true, all, all},
        {"a file cut short", cut, true, beforeCut, beforeCut},
        {"a file that cannot be opened", whole, false, {}, all},
    };
    const fs::path file = dir / "highscorefile.dat";
    const fs::path project = WriteProject(0, 24);
    // The entries as "level name time", to compare and to print.
    const auto text = [](int level, const THighScoreData& e) {
        return std::to_string(level) + " " + e.Name + " " + std::to_string(e.Time) + " " + std::to_string(e.Level);
    };
    const auto holds = [&](const THighScore& table, const Scores& expected) {
        std::vector<std::string> found, wanted;
        for (int level = 0; level < THighScore::kLevelCount; ++level)
            for (int i = 0; i < table.Count(level); ++i) found.push_back(text(level, table.GetScore(level, i)));
        for (const auto& [level, entry] : expected) wanted.push_back(text(level, entry));
        EXPECT_EQ(found, wanted);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        {
            TFileStream out(file, fmCreate);
            out.WriteBuffer(c.file);
        }
        {
            UnopenableFile unopenable(file);
            std::optional<mosaro::testing::ScopedInstall<IFileAccess>> installed;
            if (!c.opens) installed.emplace(&SetFileAccess, unopenable);
            Create({project.string()});
        }
        ASSERT_TRUE(form->Game.Board);
        EXPECT_TRUE(dialogs.messages.empty());
        holds(form->HighScores, c.played);
        form.reset();
        THighScore saved;
        saved.LoadFromFile(file);
        holds(saved, c.afterwards);
    }
}

TEST_F(MainFormTest, AWinAfterSolvingAllRecordsNoHighScoreAndCountsEveryPieceInPlace) {
    Create({WriteProject(25, 50).string()});
    ASSERT_TRUE(form->Game.Board);
    const std::string total = std::to_string(form->Game.Board->Board().PiecesTotal());
    EXPECT_EQ(form->StatusBar1->Panel(0).Text, total);
    // The status bar as the win dialog shows: no piece left of all of them.
    std::vector<std::string> shown;
    dialogs.onShow = [&] { shown = {form->StatusBar1->Panel(0).Text, form->StatusBar1->Panel(1).Text}; };
    ScriptHandler(nullptr, 19, TScriptParameter{});
    for (int i = 0; i < 100000 && !form->Game.Board->Board().Won(); ++i) clock.Advance(20);
    Application().ProcessMessages();
    EXPECT_EQ(dialogs.names, 0);
    ASSERT_EQ(dialogs.wins.size(), 1u);
    EXPECT_EQ(dialogs.wins[0].Headline, "Auto solve complete");
    EXPECT_EQ(shown, (std::vector<std::string>{"0", total}));
}

// The one-piece solver works on the last piece touched: once it is joined, asking again places
// nothing and is not counted.
TEST_F(MainFormTest, AWinAfterOnePieceSolvesIsAWinWithCheat) {
    Create({WriteProject(25, 50).string()});
    ASSERT_TRUE(form->Game.Board);
    for (int i = 0; i < 3; ++i) {
        ScriptHandler(nullptr, 10, TScriptParameter{});
        for (int t = 0; t < 1000 && form->Game.Board->Board().SolvingOne(); ++t) clock.Advance(20);
    }
    EXPECT_EQ(form->Game.CheatCount, 1);
    SolveToWin();
    EXPECT_EQ(dialogs.names, 0);
    ASSERT_EQ(dialogs.wins.size(), 1u);
    EXPECT_EQ(dialogs.wins[0].Caption, "Win with cheat");
    EXPECT_EQ(dialogs.wins[0].Headline, "You win but you cheat 1X");
    EXPECT_EQ(form->Game.CheatCount, 0);
}

TEST_F(MainFormTest, AWinScriptOfPlayAgainShowsTheWinAndAsks) {
    Create({WriteProject(20, 30, 1, [](TMosaroProject2& p) { p.WinScript.AddScript()->SetID(18); }).string()});
    ASSERT_TRUE(form->Game.Board);
    dialogs.reply = mrNo;
    SolveToWin();
    EXPECT_EQ(dialogs.names, 0);  // (20, 30) is filed under no level
    EXPECT_EQ(dialogs.wins.size(), 1u);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(), "Confirm: Play again?");
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(form->Life.NoConfirmQuit);
}

TEST_F(MainFormTest, SequentialWinGoesOnToTheNextPicture) {
    Create({WriteProject(0, 24, 2).string()});
    ASSERT_TRUE(form->Game.Board);
    SolveToWin();
    EXPECT_EQ(form->Game.SequencePos, 1);
    EXPECT_EQ(form->Game.PictureIndex, 1);
    ASSERT_TRUE(form->Game.Board);
    EXPECT_FALSE(form->Game.Board->Board().Won());
}

// The exit script runs as the window goes: its commands run, but none starts a game on the closing
// window (no dialog, no cut, no window shown again).
TEST_F(MainFormTest, TheExitScriptStartsNoGameOnTheClosingWindow) {
    const std::string address = "http://www.example.com/";
    Create({WriteProject(0, 24, 2, [&](TMosaroProject2& p) {
                p.PictureMode = 0;
                for (const int32_t code : {acNewGame, acPlayPicture, acDifficulty, acSelectSkin, acOpenSavedGame})
                    p.ExitScript.AddScript()->SetID(code);
                const int32_t second = 1;
                p.ExitScript.GetScript(1)->Parameter().Add(1, 4, &second);
                p.ExitScript.AddScript()->SetID(acOpenDocumentHidden);
                p.ExitScript.GetScript(5)->AddStringParam(address);
            }).string()});
    ASSERT_TRUE(form->Game.Board);
    mosaro::testing::RecordingShellPlatform shell;
    const mosaro::testing::ScopedInstall<IShellPlatform> installed{&SetShellPlatform, shell};
    // Each guarded command would show its own dialog first: the chooser (new game), the progress
    // (a picture by number), the difficulty, the skin chooser, the saved game's file dialog.
    std::vector<std::string> fileDialogs;
    const ScopedFileDialogHandler files([&](TOpenDialog& d) {
        fileDialogs.push_back(d.Title);
        return false;
    });
    const int progress = dialogs.progressShown, chooser = dialogs.chooser;
    bool shown = false;
    form->OnShow = [&](TObject*) { shown = true; };
    form.reset();
    EXPECT_EQ(shell.opened, std::vector<std::string>{address}) << "the script ran";
    EXPECT_EQ(dialogs.progressShown, progress);
    EXPECT_EQ(dialogs.chooser, chooser);
    EXPECT_EQ(dialogs.difficulty, 0);
    EXPECT_EQ(dialogs.skinChooser, 0);
    EXPECT_EQ(fileDialogs, std::vector<std::string>{});
    EXPECT_FALSE(shown);
}

TEST_F(MainFormTest, DashTDeletesTheNamedProjectAtClose) {
    const fs::path file = WriteProject(0, 24);
    Create({file.string(), "-T"});
    form.reset();
    EXPECT_FALSE(fs::exists(file));
}

// "-T" deletes the file its name meant at start, though the current folder has changed since.
TEST_F(MainFormTest, DashTDeletesTheFileARelativeNameMeantAtStart) {
    const fs::path file = WriteProject(0, 24);
    mosaro::testing::ScratchFolder elsewhere{"mosaro-elsewhere-"};
    fs::copy_file(file, elsewhere / "game.prj");
    const fs::path before = fs::current_path();
    const ScopeExit restore([&] { fs::current_path(before); });
    fs::current_path(dir);
    Create({"game.prj", "-T"});
    ASSERT_TRUE(form->Game.Board);
    fs::current_path(elsewhere);
    form.reset();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(elsewhere / "game.prj"));
}

// "-T" deletes a file only: a folder that has taken the file's name by the close stays, even an
// empty one.
TEST_F(MainFormTest, DashTLeavesAFolderOfThatName) {
    const fs::path file = WriteProject(0, 24);
    Create({file.string(), "-T"});
    ASSERT_TRUE(form->Game.Board);
    fs::remove(file);
    fs::create_directory(file);
    form.reset();
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(MainFormTest, OnlyAnExactDashTDeletes) {
    const fs::path file = WriteProject(0, 24);
    for (const char* second : {"-t", "-T ", "x"}) {
        Create({file.string(), second});
        form.reset();
        EXPECT_TRUE(fs::exists(file)) << second;
    }
    Create({file.string(), "-T", "x"});
    form.reset();
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(MainFormTest, AProjectAppendedToTheProgramIsPlayedBeforeTheArgument) {
    const std::vector<uint8_t> project = ReadFileBytes(WriteProject(25, 50));
    {
        std::ofstream out(program, std::ios::binary | std::ios::app);
        const uint32_t start = static_cast<uint32_t>(fs::file_size(program));
        out.write(reinterpret_cast<const char*>(project.data()), static_cast<std::streamsize>(project.size()));
        const uint32_t trailer[3] = {static_cast<uint32_t>(project.size()), start, 250577};
        out.write(reinterpret_cast<const char*>(trailer), sizeof trailer);
    }
    // "-T" names a file the game did not load its project from: it stays.
    const fs::path other = dir / "other.txt";
    std::ofstream(other) << "keep";
    Create({other.string(), "-T"});
    ASSERT_TRUE(form->Game.Board);
    EXPECT_TRUE(form->Embedded);
    EXPECT_EQ(form->Game.Level, 0);
    EXPECT_TRUE(dialogs.messages.empty());
    form.reset();
    EXPECT_TRUE(fs::exists(other));
}

// A built game whose tail keeps its magic numbers but whose lengths do not fit the file (a copy
// cut short, a bad patch) is reported as a project that does not read, also when a project file
// is named: the window opens without a game.
TEST_F(MainFormTest, ABuiltGameWithADamagedTailIsReportedAndTheWindowOpensWithoutAGame) {
    const fs::path projectFile = WriteProject(25, 50);
    TMosaroProject2 project;
    project.LoadFromFile(projectFile);
    const fs::path built = dir / "built.exe";
    {
        TFileStream stream(projectFile, fmOpenRead);
        ASSERT_TRUE(BuildStandaloneExe(stream, project, {}, built, program));
    }
    // The tail: the project's trailer {L, S, 250577}, then an extra block of 8 bytes and its
    // trailer {8, 100100}.
    const std::vector<uint8_t> good = ReadFileBytes(built);
    const std::size_t projectLength = good.size() - 28, extraLength = good.size() - 8;
    const auto patched = [&good](std::size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        return bytes;
    };
    const uint32_t length = static_cast<uint32_t>(good[projectLength]) | static_cast<uint32_t>(good[projectLength + 1]) << 8 |
                            static_cast<uint32_t>(good[projectLength + 2]) << 16 |
                            static_cast<uint32_t>(good[projectLength + 3]) << 24;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<std::string> args;
    } cases[] = {
        {"project length one more", patched(projectLength, length + 1), {}},
        {"project length past the end", patched(projectLength, 0x7FFFFFF0), {}},
        {"extra length past the start", patched(extraLength, 0xFFFFFF00), {}},
        {"extra length two more", patched(extraLength, 10), {}},
        {"project length one less, a project file named", patched(projectLength, length - 1), {projectFile.string()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        dialogs.messages.clear();
        terminates = 0;
        program = dir / "damaged.exe";
        std::ofstream(program, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        Create(c.args);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0],
                  "Vandrelok Mosaro: " + program.string() + "\r\n\r\nProject doesn't contain valid data.");
        EXPECT_FALSE(form->Project);
        EXPECT_FALSE(form->Game.Board);
        EXPECT_TRUE(form->Visible());
        EXPECT_EQ(terminates, 0);
    }
}

TEST_F(MainFormTest, ABuiltGamePlaysItsExtraPicturesInsteadOfItsOwn) {
    const fs::path projectFile = WriteProject(0, 24, 1);
    TMosaroProject2 project;
    project.LoadFromFile(projectFile);
    std::vector<fs::path> pictures;
    for (int i = 0; i < 3; ++i) {
        pictures.push_back(dir / ("extra" + std::to_string(i) + ".jpg"));
        const std::vector<uint8_t> bytes = TestJpeg(200 + 20 * i, 150);
        std::ofstream(pictures.back(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    TFileStream stream(projectFile, fmOpenRead);
    const fs::path built = dir / "built.exe";
    ASSERT_TRUE(BuildStandaloneExe(stream, project, pictures, built, program));
    program = built;
    Create({});
    ASSERT_TRUE(form->Game.Board);
    EXPECT_TRUE(form->Embedded);
    ASSERT_EQ(form->Game.PlayList.size(), 3u);
    EXPECT_EQ(form->Project->Pictures[static_cast<std::size_t>(form->Game.PictureIndex)].Name, "Image#0");
    EXPECT_EQ(form->Game.CurrentPicture.Width(), 200);
}

// Where the board's pieces lie: its grid, then each piece's place and turn, row by row.
std::vector<std::tuple<int32_t, int32_t, int>> PiecesOfTheBoard(const TfrmMain& form) {
    const TPlayBoard& board = form.Game.Board->Board();
    std::vector<std::tuple<int32_t, int32_t, int>> pieces{{board.PiecesX(), board.PiecesY(), -1}};
    for (int32_t r = 0; r < board.PiecesY(); ++r)
        for (int32_t c = 0; c < board.PiecesX(); ++c)
            pieces.emplace_back(board.Piece(r, c).X, board.Piece(r, c).Y, board.Piece(r, c).Rotation);
    return pieces;
}

// The project File with a stored game: the real cut of its first picture that saving it with
// StoreLayout stored, each piece then moved and turned to a place of its own, where no fresh cut
// puts it. Returns where the stored game's pieces lie, as PiecesOfTheBoard gives it.
std::vector<std::tuple<int32_t, int32_t, int>> StoreMovedLayout(const fs::path& file) {
    TMosaroProject2 p;
    p.LoadFromFile(file);
    ByteReader reader{std::span<const uint8_t>(p.LayoutData)};
    std::vector<TPieceRecord> records = ReadPieceRecords(reader, p.LayoutPiecesX, p.LayoutPiecesY);
    std::vector<std::tuple<int32_t, int32_t, int>> pieces{
        {static_cast<int32_t>(p.LayoutPiecesX), static_cast<int32_t>(p.LayoutPiecesY), -1}};
    ByteWriter out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        TPieceRecord& r = records[i];
        r.X = 7 + 13 * static_cast<int32_t>(i);
        r.Y = 300 - 9 * static_cast<int32_t>(i);
        r.Rotation = static_cast<uint8_t>(i % 4);
        r.Joined = 0;
        WritePieceRecord(out, r);
        pieces.emplace_back(r.X, r.Y, r.Rotation);
    }
    p.LayoutData = out.Take();
    p.StoreLayout = 0;
    TFileStream stream(file, fmCreate);
    p.SaveToStream(stream);
    return pieces;
}

TEST_F(MainFormTest, TheStoredGameIsOfferedAndDecliningCutsAfresh) {
    const auto stored = StoreMovedLayout(WriteProject(0, 24, 2, [](TMosaroProject2& p) { p.StoreLayout = 1; }));
    Create({(dir / "game.prj").string()});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Information: Project contains saved game data. Play saved game?");
    ASSERT_TRUE(form->Game.Board);
    // Declined, the game is cut as without a stored game: the range's grid for this board (not
    // the stored game's 3 x 3), its pieces laid out at random, anew for every game.
    const auto declined = PiecesOfTheBoard(*form);
    ASSERT_EQ(stored[0], std::make_tuple(3, 3, -1));
    EXPECT_NE(declined[0], stored[0]);
    form->Game.SequencePos = 0;
    form->NewGame();
    EXPECT_EQ(dialogs.messages.size(), 2u) << "asked again";
    const auto again = PiecesOfTheBoard(*form);
    EXPECT_EQ(again[0], declined[0]);
    EXPECT_NE(again, declined);
    const std::vector<uint8_t> layout = form->Project->LayoutData;
    form->Project->LayoutPiecesX = form->Project->LayoutPiecesY = 0;
    form->Game.SequencePos = 0;
    form->NewGame();
    EXPECT_EQ(dialogs.messages.size(), 2u) << "nothing to offer";
    EXPECT_EQ(PiecesOfTheBoard(*form)[0], declined[0]);

    // Accepted, a stored game one byte short of its records is a read error.
    form->Project->LayoutPiecesX = form->Project->LayoutPiecesY = 3;
    form->Project->LayoutData.assign(layout.begin(), layout.end() - 1);
    dialogs.reply = mrYes;
    form->Game.SequencePos = 0;
    form->NewGame();
    EXPECT_EQ(dialogs.messages.back(), "Error: Project doesn't contain valid data.");
    EXPECT_EQ(terminates, 1);
    EXPECT_TRUE(form->Visible());
}

// A project with nothing to play (no picture at all, or backgrounds only) is reported and ends the
// program before its start script runs.
TEST_F(MainFormTest, AProjectWithoutAPictureToPlayIsReportedAndEndsTheProgram) {
    for (const bool backgroundOnly : {false, true}) {
        SCOPED_TRACE(backgroundOnly ? "a background only" : "no picture");
        form.reset();
        dialogs.messages.clear();
        terminates = 0;
        Create({WriteProject(0, 24, 0, [&](TMosaroProject2& p) {
                    if (backgroundOnly) p.AddPicture(1).Stream = TestJpeg(64, 48);
                    p.StartScript.AddScript()->SetID(acAbout);
                }).string()});
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Error: Project doesn't contain any bitmap."});
        EXPECT_EQ(terminates, 1);
        EXPECT_FALSE(form->Game.Board);
        EXPECT_EQ(dialogs.abouts, 0) << "the start script runs no more";
    }
}

// A start-script command that fails (here the about box, as with a damaged about picture) is
// reported as any command's failure is, and the window shows all the same.
TEST_F(MainFormTest, AStartScriptCommandThatFailsIsReportedAndTheWindowShows) {
    std::vector<std::string> reported;
    const ScopedMessageDlgHandler handler([&](const std::string& text, const std::string& caption, TMsgDlgType,
                                              TMsgDlgButtons) {
        reported.push_back(caption + ": " + text);
        return mrOk;
    });
    // The failing command is the first of three: the rest of the script is skipped.
    int started = 0;
    dialogs.onShow = [&] {
        if (!form->Life.RunningStartScript) return;
        ++started;
        throw std::runtime_error("The about picture is damaged");
    };
    Create({WriteProject(0, 24, 1, [](TMosaroProject2& p) {
                for (const int32_t code : {acAbout, acHighScoreTable, acAbout}) p.StartScript.AddScript()->SetID(code);
            }).string()});
    dialogs.onShow = nullptr;
    EXPECT_EQ(started, 1);
    EXPECT_EQ(reported, std::vector<std::string>{"Test Puzzle: The about picture is damaged."});
    EXPECT_TRUE(form->Game.Board);
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(form->Life.RunningStartScript);
    EXPECT_EQ(terminates, 0);
}

TEST_F(MainFormTest, AnAcceptedStoredGamePutsEveryPieceWhereItWasStored) {
    const auto stored = StoreMovedLayout(WriteProject(0, 24, 2, [](TMosaroProject2& p) {
        p.StoreLayout = 1;
    }));
    dialogs.reply = mrYes;
    Create({(dir / "game.prj").string()});
    ASSERT_EQ(dialogs.messages.size(), 1u) << "the question only";
    ASSERT_TRUE(form->Game.Board);
    EXPECT_EQ(PiecesOfTheBoard(*form), stored);
    EXPECT_EQ(terminates, 0);
}

// On real windows the start page's modal loop waits for the player: MainFormWinTest closes it.
#ifndef _WIN32
TEST_F(MainFormTest, AStartScriptKeepsTheWindowHiddenAndItsExitEndsTheProgram) {
    // Hidden while the script runs; a script that leaves no window showing (here its page, closed
    // at once, and the about box) shows the window once it is over: with its game, or after a
    // start that failed (a picture that does not decode) without one.
    std::ofstream(dir / "start.htm") << "<html><body>Welcome</body></html>";
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "a start that failed" : "a game");
        form.reset();
        dialogs.messages.clear();
        dialogs.abouts = 0;
        std::vector<bool> visibleAtDialogs;
        dialogs.onShow = [&] { visibleAtDialogs.push_back(form->Visible()); };
        Create({WriteProject(0, 24, 1, [&](TMosaroProject2& p) {
                    if (failed) p.Pictures[0].Stream.assign(400, 0x5A);
                    p.StartScript.AddScript()->SetID(13);
                    p.StartScript.GetScript(0)->AddStringParam("start.htm,300,200");
                    p.StartScript.AddScript()->SetID(5);
                }).string()});
        dialogs.onShow = nullptr;
        EXPECT_EQ(form->Game.Board != nullptr, !failed);
        EXPECT_EQ(dialogs.messages.size(), failed ? 1u : 0u);
        ASSERT_TRUE(form->HtmlPage);
        EXPECT_FALSE(form->HtmlPage->Visible());
        EXPECT_EQ(dialogs.abouts, 1);
        ASSERT_FALSE(visibleAtDialogs.empty());
        EXPECT_FALSE(visibleAtDialogs.back()) << "the about box of the script";
        EXPECT_TRUE(form->Visible());
        EXPECT_EQ(terminates, 0);
    }
    form.reset();
    Create({WriteProject(0, 24, 1, [](TMosaroProject2& p) { p.StartScript.AddScript()->SetID(16); }).string()});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(terminates, 1);
}
#endif

// The window system in use, with a look at every form that goes modal; installed while it lives.
class ModalWatch final : public mosaro::testing::ForwardingWindowSystem {
public:
    explicit ModalWatch(std::function<void(TForm&)> onModal)
        : onModal_(std::move(onModal)), previous_(SetWindowSystem(this)) {}
    ~ModalWatch() override { SetWindowSystem(previous_); }
    std::vector<void*> DisableOtherWindows(TForm& form) override {
        onModal_(form);
        return Inner().DisableOtherWindows(form);
    }

private:
    std::function<void(TForm&)> onModal_;
    IWindowSystem* previous_;
};

// The start page pauses the game under it; a link that closes the page without starting a game
// (a web address, "ACT_NONE") leaves that game running again, and one that starts a game leaves
// the new game running.
TEST_F(MainFormTest, TheGameTheStartPagePausedRunsAgainWhateverLinkClosedThePage) {
    std::ofstream(dir / "start.htm") << "<html><body>"
                                        "<a id=web href=\"http://www.example.com/\">web</a>"
                                        "<a id=none href=\"ACT_NONE\">none</a>"
                                        "<a id=new href=\"ACT_NEW_GAME\">new</a>"
                                        "</body></html>";
    mosaro::testing::RecordingShellPlatform shell;
    const mosaro::testing::ScopedInstall<IShellPlatform> installed{&SetShellPlatform, shell};
    for (const char* link : {"web", "none", "new"}) {
        SCOPED_TRACE(link);
        form.reset();
        int clicks = 0;
        const ModalWatch watch([&](TForm& modal) {
            if (!form || &modal != form->HtmlPage) return;
            // The player clicks the link once the page waits.
            Application().PostCall([&, link] {
                THtmlElement* e = form->HtmlPage->Document.GetElementById(link);
                ASSERT_NE(e, nullptr);
                ++clicks;
                form->HtmlPage->ElementClick(*e);
            });
        });
        Create({WriteProject(0, 24, 1, [](TMosaroProject2& p) {
                    p.StartScript.AddScript()->SetID(acHtmlPage);
                    p.StartScript.GetScript(0)->AddStringParam("start.htm,300,200");
                }).string()});
        EXPECT_EQ(clicks, 1);
        ASSERT_TRUE(form->HtmlPage);
        EXPECT_FALSE(form->HtmlPage->Visible());
        ASSERT_TRUE(form->Game.Board);
        EXPECT_FALSE(form->Game.Board->Board().GamePaused());
        EXPECT_FALSE(form->Game.Board->Board().SilentPause());
        EXPECT_TRUE(form->Visible());
    }
    EXPECT_EQ(shell.opened, std::vector<std::string>{"http://www.example.com/"});
}

// Every page the start script shows waits centred on the screen, also one after another of
// another size.
TEST_F(MainFormTest, EachPageOfTheStartScriptIsCentred) {
    for (const char* name : {"one.htm", "two.htm"})
        std::ofstream(dir / name) << "<html><body><a id=close href=ACT_CLOSE>close</a></body></html>";
    std::vector<TRect> shown;
    const ModalWatch watch([&](TForm& modal) {
        if (!form || &modal != form->HtmlPage) return;
        shown.push_back(modal.BoundsRect());
        Application().PostCall(
            [this] { form->HtmlPage->ElementClick(*form->HtmlPage->Document.GetElementById("close")); });
    });
    Create({WriteProject(0, 24, 1, [](TMosaroProject2& p) {
                p.StartScript.AddScript()->SetID(acHtmlPage);
                p.StartScript.GetScript(0)->AddStringParam("one.htm,300,200");
                p.StartScript.AddScript()->SetID(acHtmlPage);
                p.StartScript.GetScript(1)->AddStringParam("two.htm,500,360");
            }).string()});
    const TPoint screen = ScreenSize();
    const TSize sizes[] = {{300, 200}, {500, 360}};
    ASSERT_EQ(shown.size(), 2u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].Width(), sizes[i].cx);
        EXPECT_EQ(shown[i].Height(), sizes[i].cy);
        EXPECT_EQ(shown[i].Left, (screen.X - sizes[i].cx) / 2);
        EXPECT_EQ(shown[i].Top, (screen.Y - sizes[i].cy) / 2);
    }
}

// A start page kept up by its about link, whose other link then starts a game, closes with that
// game (it is not left behind the whole game, its loop running); and the page command shows its
// page at once, also while a modal page's loop is still ending.
TEST_F(MainFormTest, AStartPageLeftByAGameStartClosesAndThePageCommandShowsItsPageAtOnce) {
    std::ofstream(dir / "start.htm") << "<html><head><title>Start</title></head><body>"
                                        "<a id=about href=\"ACT_ABOUT_DLG\">about</a>"
                                        "<a id=new href=\"ACT_NEW_GAME\">new</a></body></html>";
    std::ofstream(dir / "other.htm") << "<html><head><title>Other</title></head><body>other</body></html>";
    std::vector<std::string> reported;
    const ScopedMessageDlgHandler handler([&](const std::string& text, const std::string& caption, TMsgDlgType,
                                              TMsgDlgButtons) {
        reported.push_back(caption + ": " + text);
        return mrOk;
    });
    bool clicked = false;
    const ModalWatch watch([&](TForm& modal) {
        if (!form || &modal != form->HtmlPage || clicked) return;
        clicked = true;
        Application().PostCall([&] {
            TfrmHTML& page = *form->HtmlPage;
            page.ElementClick(*page.Document.GetElementById("about"));
            ASSERT_EQ(dialogs.abouts, 1);
            ASSERT_TRUE(page.Visible()) << "the about link keeps its page";
            ASSERT_EQ(page.ModalResult(), mrNone);
            const int cuts = dialogs.progressShown;
            page.ElementClick(*page.Document.GetElementById("new"));
            ASSERT_EQ(dialogs.progressShown, cuts + 1) << "a new game";
            EXPECT_EQ(page.ModalResult(), mrOk) << "the game closes the page its link came from";
            // The page command (from the game's menu) before the page's loop has ended.
            TScriptItem command;
            command.SetID(acHtmlPage);
            command.AddStringParam("other.htm,300,200");
            command.Execute();
            EXPECT_TRUE(page.Visible());
            EXPECT_EQ(page.Caption(), "Other");
            EXPECT_EQ(page.ModalResult(), mrNone);
            // The player closes it.
            Application().PostCall([&] { form->HtmlPage->SetModalResult(mrCancel); });
        });
    });
    Create({WriteProject(0, 24, 1, [](TMosaroProject2& p) {
                p.StartScript.AddScript()->SetID(acHtmlPage);
                p.StartScript.GetScript(0)->AddStringParam("start.htm,300,200");
            }).string()});
    EXPECT_TRUE(clicked);
    EXPECT_EQ(reported, std::vector<std::string>{});
    EXPECT_FALSE(form->Life.RunningStartScript);
    ASSERT_TRUE(form->Game.Board);
    EXPECT_TRUE(form->Visible());
}

TEST_F(MainFormTest, ALostTimeTrialShowsTheLossAndPlaysAgain) {
    Create({WriteProject(0, 24, 1, [](TMosaroProject2& p) {
                p.TimeTrialMode = 1;
                p.TimeLimit = 2;
            }).string()});
    ASSERT_TRUE(form->Game.Board);
    EXPECT_EQ(form->Game.Board->Board().Ticks(), 2);
    for (int i = 0; i < 10 && dialogs.wins.empty(); ++i) {
        clock.Advance(1000);
        Application().ProcessMessages();
    }
    ASSERT_EQ(dialogs.wins.size(), 1u);
    EXPECT_EQ(dialogs.wins[0].Caption, "Lose");
    EXPECT_EQ(dialogs.wins[0].Headline, "You Lose!");
    EXPECT_EQ(dialogs.wins[0].TimeText, "00:00:02");
    ASSERT_TRUE(form->Game.Board);
    EXPECT_EQ(form->Game.Board->Board().Ticks(), 2);
    EXPECT_FALSE(form->Game.Board->Board().GameOver());
}

// A time trial's clock counts down: the win shows, and the table records and ranks, the time the
// game took (the limit less the time left), by the name dialog and by the entry page alike.
TEST_F(MainFormTest, ATimeTrialWinRecordsAndRanksTheTimeTaken) {
    std::ofstream(dir / "entry.html") << "<html><body><input id=HIGHSCORE_ENTRY_NAME value=Zed>"
                                         "<input type=button id=ACT_NEW_HIGHSCORE_ENTRY value=OK></body></html>";
    // The player confirms the entry page as soon as it waits.
    const ModalWatch watch([&](TForm& modal) {
        if (!form || &modal != form->EntryPage) return;
        Application().PostCall([this] {
            ASSERT_NE(form->EntryPage, nullptr);
            form->EntryPage->ElementClick(*form->EntryPage->Document.GetElementById("ACT_NEW_HIGHSCORE_ENTRY"));
        });
    });
    constexpr int32_t limit = 600;
    for (const bool onPage : {false, true}) {
        SCOPED_TRACE(onPage ? "entry page" : "name dialog");
        form.reset();
        dialogs.wins.clear();
        fs::remove(dir / "highscorefile.dat");
        Create({WriteProject(25, 50, 1, [onPage](TMosaroProject2& p) {
                    p.TimeTrialMode = 1;
                    p.TimeLimit = limit;
                    p.HighscoreEntry.UseHtmlEntry = onPage ? 1 : 0;
                    p.HighscoreEntry.PageName = "entry.html";
                }).string()});
        // A quick game, then a slow one: the quick one ranks first.
        std::vector<int32_t> taken;
        for (const int seconds : {5, 40}) {
            ASSERT_TRUE(form->Game.Board);
            for (int i = 0; i < seconds; ++i) {
                clock.Advance(1000);
                Application().ProcessMessages();
            }
            SolveToWin();
            const int32_t left = form->Game.Board->Board().Ticks();
            ASSERT_LT(left, limit - seconds + 1);
            taken.push_back(limit - left);
            ASSERT_EQ(dialogs.wins.size(), taken.size());
            EXPECT_EQ(dialogs.wins.back().TimeLabel, "Time to complete puzzle: ");
            EXPECT_EQ(dialogs.wins.back().TimeText, FormatTicks(taken.back()));
            ScriptHandler(nullptr, acNewGame, TScriptParameter{});
        }
        ASSERT_EQ(form->HighScores.Count(0), 2);
        EXPECT_EQ(form->HighScores.GetScore(0, 0).Time, taken[0]);
        EXPECT_EQ(form->HighScores.GetScore(0, 1).Time, taken[1]);
        EXPECT_EQ(form->HighScores.GetScore(0, 0).Name, onPage ? "Zed" : "Ann");
    }
}

}  // namespace
