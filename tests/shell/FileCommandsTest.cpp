// The file commands on the main window: a game saved and loaded back, damaged and foreign saved
// games, the old-format question, and the picture as BMP and JPEG. File and message dialogs are
// answered by fakes; files live in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"
#include "data/MosaroFile.h"
#include "data/Project.h"
#include "shell/MainForm.h"
#include "tests/shell/FileCommandsFixture.h"

namespace fs = std::filesystem;
using namespace mosaro;
using namespace mosaro::testing;
using namespace mosaro::testing::file_commands;

namespace {

TEST_F(FileCommandsTest, ASavedGameLoadsBackWithItsPiecesAndClock) {
    Create();
    clock.Advance(3000);
    Run(10);  // one piece placed and joined
    for (int t = 0; t < 1000 && Board().SolvingOne(); ++t) clock.Advance(20);
    const std::vector<PieceState> before = StateOf(Board());
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const PieceState& p) { return p.Joined != 0; }));
    const int32_t ticks = Board().Ticks();
    ASSERT_GE(ticks, 3);
    Run(20);  // the clock switched off is still saved
    const fs::path file = dir / "game.msr";
    SaveGame(file);
    EXPECT_EQ(asked.back(), "Save Mosaro Data | Mosaro Saved Data (*.msr)|*.msr");
    EXPECT_TRUE(pausedWhileAsked.back());
    EXPECT_EQ(dialogs.messages.back(), "Information: Game is successfully saved into file " + file.string());
    EXPECT_FALSE(Board().GamePaused());
    EXPECT_EQ(form->Files.SaveDialog1().DefaultExt, "msr");

    TMosaroFile saved;
    saved.LoadFromFile(file);
    EXPECT_EQ(saved.Version, 6u);
    EXPECT_EQ(saved.Ticks, static_cast<uint32_t>(ticks));
    EXPECT_EQ(saved.Level, 0);
    EXPECT_EQ(saved.PictureID, form->Game.PictureID);

    Run(15);  // a fresh game in between
    ASSERT_NE(StateOf(Board()), before);
    const std::size_t messages = dialogs.messages.size();
    AnswerFiles({{file.string()}});
    Run(1);
    EXPECT_EQ(asked.back(), "Open Mosaro Saved Data | Mosaro Saved Data (*.msr)|*.msr");
    EXPECT_EQ(dialogs.messages.size(), messages);  // a current file asks nothing
    ASSERT_TRUE(form->Game.Board);
    EXPECT_EQ(StateOf(Board()), before);
    EXPECT_EQ(Board().Ticks(), ticks);
    EXPECT_EQ(form->Game.Level, 0);
    EXPECT_EQ(form->Game.OldFormatFile, 0);
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(Board().GamePaused());
}

TEST_F(FileCommandsTest, ASavedGameThatDoesNotLoadIsReportedAndTheRunningGameGoesOn) {
    Create();
    const fs::path good = dir / "good.msr";
    SaveGame(good);
    const std::vector<uint8_t> bytes = ReadFileBytes(good);
    std::vector<uint8_t> badLevel = bytes;
    // The level byte follows the header's name and picture ID.
    TMosaroFile game;
    game.LoadFromFile(good);
    badLevel[4 * 6 + 4 + game.Name.size() + 4] = 9;
    // A grid and scale the file allows, but whose cut picture is beyond any bitmap.
    TMosaroFile huge;
    huge.PiecesX = huge.PiecesY = 40;
    huge.Scale = 60.0f;
    huge.PictureID = game.PictureID;
    huge.Level = 0;
    huge.Records.assign(1600, TPieceRecord{});
    const std::vector<uint8_t> hugeScale = AsVersion(huge, 6);
    std::vector<uint8_t> withBadPicture = bytes;
    withBadPicture.insert(withBadPicture.end(), {'B', 'M', 0x36, 0, 0, 0});
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 'g', 'a', 'm', 'e'}},
        {"cut short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 7)},
        {"level 9", badLevel},
        {"huge scale", hugeScale},
        {"damaged picture after the records", withBadPicture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "bad.msr";
        WriteBytes(file, c.bytes);
        TSpriteDraw* board = form->Game.Board.get();
        const std::size_t messages = dialogs.messages.size();
        AnswerFiles({{file.string()}});
        Run(1);
        ASSERT_EQ(dialogs.messages.size(), messages + 1);
        EXPECT_EQ(dialogs.messages.back(),
                  "Error: Unable to load MSR file. " + file.string() + " is damaged or is not a saved game.");
        EXPECT_EQ(form->Game.Board.get(), board);
        EXPECT_FALSE(Board().GamePaused());  // the game goes on as it was
        EXPECT_TRUE(form->Visible());
    }
    // A game paused by the player stays paused.
    Run(24);
    ASSERT_TRUE(Board().GamePaused());
    WriteBytes(dir / "bad.msr", {'x'});
    AnswerFiles({{(dir / "bad.msr").string()}});
    Run(1);
    EXPECT_TRUE(Board().GamePaused());
}

TEST_F(FileCommandsTest, AnOldSavedGameAsksBeforeItIsResaved) {
    Create();
    const fs::path file = dir / "game.msr";
    SaveGame(file);
    TMosaroFile game;
    game.LoadFromFile(file);
    std::string question;
    dialogs.answer = [&](const std::string& text) {
        question = text;
        return mrNo;
    };
    // Version 4: the warning after the restore; No leaves the file as it was.
    const std::vector<uint8_t> old = AsVersion(game, 4);
    WriteBytes(file, old);
    AnswerFiles({{file.string()}});
    Run(1);
    EXPECT_EQ(question, "File " + file.string() +
                            " is old MSR file format.\r\nWe recommend you to re-save this file because it will not "
                            "reconstruct saved game\r\ncorrectly when current dimension of playing area is not "
                            "same as\r\ndimension of playing area when this file was created.\r\nRe-save?");
    EXPECT_EQ(dialogs.messages.back().rfind("Warning: ", 0), 0u);
    EXPECT_EQ(form->Game.OldFormatFile, 1);
    EXPECT_EQ(ReadFileBytes(file), old);
    // Yes rewrites it as a current file.
    dialogs.answer = [](const std::string&) { return mrYes; };
    AnswerFiles({{file.string()}});
    Run(1);
    TMosaroFile resaved;
    resaved.LoadFromFile(file);
    EXPECT_EQ(resaved.Version, 6u);
    EXPECT_EQ(resaved.Records, game.Records);
    // Version 5 asks nothing.
    question.clear();
    WriteBytes(file, AsVersion(game, 5));
    AnswerFiles({{file.string()}});
    Run(1);
    EXPECT_TRUE(question.empty());
    EXPECT_EQ(form->Game.OldFormatFile, 0);
}

TEST_F(FileCommandsTest, AForeignOrMissingSavedGameKeepsTheRunningGame) {
    Create();
    const fs::path file = dir / "game.msr";
    SaveGame(file);
    TMosaroFile game;
    game.LoadFromFile(file);
    // An old-format load earlier in the session must not make a refused file look old.
    WriteBytes(file, AsVersion(game, 4));
    AnswerFiles({{file.string()}});
    Run(1);
    ASSERT_EQ(form->Game.OldFormatFile, 1);
    dialogs.answer = [](const std::string&) { return mrYes; };

    game.PictureID ^= 0x1234;
    const fs::path foreign = dir / "foreign.msr";
    WriteBytes(foreign, AsVersion(game, 4));
    TSpriteDraw* board = form->Game.Board.get();
    AnswerFiles({{foreign.string()}});
    Run(1);
    EXPECT_EQ(dialogs.messages.back(),
              "Error: Unable to load MSR file. " + foreign.string() +
                  " was not generated by this application or image used for mosaro pieces and/or total pieces "
                  "have changed. This may lead to incorrect result.");
    EXPECT_EQ(form->Game.Board.get(), board);
    EXPECT_FALSE(Board().GamePaused());
    EXPECT_EQ(ReadFileBytes(foreign), AsVersion(game, 4));

    const fs::path missing = dir / "missing.msr";
    AnswerFiles({{missing.string()}});
    Run(1);
    EXPECT_EQ(dialogs.messages.back(), "Error: File " + missing.string() + " not found.");
    EXPECT_FALSE(Board().GamePaused());

    // Cancelled: nothing changes and the game runs on.
    AnswerFiles({{}});
    Run(1);
    EXPECT_FALSE(form->Life.CloseHtmlAfterAction);
    EXPECT_FALSE(Board().GamePaused());
}

// The pixels the play area shows.
std::vector<TColor32> Shown(const TfrmMain& form) {
    const TBitmap32& b = form.Image321->Bitmap();
    return std::vector<TColor32>(b.Bits(), b.Bits() + std::size_t(b.Width()) * std::size_t(b.Height()));
}

TEST_F(FileCommandsTest, ASaveThatCannotBeWrittenLeavesTheGameAsItWas) {
    Create();
    const std::vector<TColor32> before = Shown(*form);
    const fs::path unwritable = dir / "no such folder";
    const struct {
        int32_t code;
        std::string file, message;
    } cases[] = {
        {2, (unwritable / "game.msr").string(), "Error: Unable to save game"},
        {21, (unwritable / "p.bmp").string(), "Error: Unable to save picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        AnswerFiles({{c.file, 1}});
        Run(c.code);
        EXPECT_EQ(dialogs.messages.back(), c.message);
        // The game runs on: its pieces are shown and its clock goes on.
        EXPECT_FALSE(Board().GamePaused());
        EXPECT_FALSE(Board().SilentPause());
        EXPECT_TRUE(Shown(*form) == before);
        const int32_t ticks = Board().Ticks();
        clock.Advance(2000);
        EXPECT_GT(Board().Ticks(), ticks);
    }
    // A game the player had paused stays paused.
    Run(24);
    AnswerFiles({{(unwritable / "game.msr").string()}});
    Run(2);
    EXPECT_TRUE(Board().GamePaused());
}

TEST_F(FileCommandsTest, ThePictureIsSavedAsBmpOrJpegOfThePlayAreaSize) {
    Create();
    const int w = form->Image321->Bitmap().Width();
    const int h = form->Image321->Bitmap().Height();
    ASSERT_GT(w, 0);
    const fs::path bmp = dir / "picture.bmp";
    const fs::path jpg = dir / "picture.jpg";
    AnswerFiles({{bmp.string(), 1}});
    Run(21);
    EXPECT_EQ(asked.back(), "Save Picture | Windows Bitmap (*.bmp)|*.bmp|JPEG Image (*.jpg)|*.jpg|");
    EXPECT_EQ(dialogs.messages.back(), "Information: Picture successfully saved into file " + bmp.string());
    EXPECT_FALSE(Board().GamePaused());
    AnswerFiles({{jpg.string(), 2}});
    Run(21);
    EXPECT_EQ(dialogs.messages.back(), "Information: Picture successfully saved into file " + jpg.string());

    const std::vector<uint8_t> bytes = ReadFileBytes(bmp);
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(bytes[28], 24);  // bits per pixel
    TBitmap readBack;
    readBack.LoadFromFile(bmp);
    EXPECT_EQ(readBack.Width(), w);
    EXPECT_EQ(readBack.Height(), h);
    TJPEGImage jpeg;
    jpeg.LoadFromFile(jpg);
    EXPECT_EQ(jpeg.Width(), w);
    EXPECT_EQ(jpeg.Height(), h);

}

// The commands share two dialogs, yet each opens with the name and filter last chosen in it: the
// build command's picture dialog never offers a saved game's name under its picture filter.
TEST_F(FileCommandsTest, EachFileDialogOpensWithItsOwnLastNameAndFilter) {
    Create();
    const std::string game = (dir / "op1.msr").string(), picture = (dir / "shot.jpg").string(),
                      image = (dir / "image.gif").string();
    struct Step {
        const char* name;
        int32_t code;
        std::vector<FileAnswer> answers;  // each dialog's answer; an empty name cancels
        std::vector<FileAnswer> shown;    // what each dialog opened with
    };
    const Step steps[] = {
        {"save the game", 2, {{game, 1}}, {{"", 1}}},
        {"open a game", 1, {{game, 1}}, {{"", 1}}},
        {"build a game", 22, {{image, 3}, {"", 1}}, {{"", 1}, {"", 1}}},
        {"save the picture", 21, {{picture, 2}}, {{"", 1}}},
        {"save the game again", 2, {{""}}, {{game, 1}}},
        {"open a game again", 1, {{""}}, {{game, 1}}},
        {"build a game again", 22, {{""}}, {{image, 3}}},
        {"save the picture again", 21, {{""}}, {{picture, 2}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        shown.clear();
        AnswerFiles(step.answers);
        Run(step.code);
        ASSERT_EQ(shown.size(), step.shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].FileName, step.shown[i].FileName) << i;
            EXPECT_EQ(shown[i].FilterIndex, step.shown[i].FilterIndex) << i;
        }
    }
}

}  // namespace
