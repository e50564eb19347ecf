// The file commands on a real main window: a game saved and loaded back, damaged and foreign saved
// games, the old-format question, the picture as BMP and JPEG, and a game built from this test
// program. File and message dialogs are answered by fakes; files live in a temporary folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/ByteReader.h"
#include "classlib/FileDialogs.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"
#include "classlib/Timer.h"
#include "data/AppendedData.h"
#include "data/ExeIcon.h"
#include "data/ExtImages.h"
#include "data/MosaroFile.h"
#include "data/Project.h"
#include "shell/MainForm.h"
#include "tests/support/JpegMaker.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/WindowTest.h"

namespace fs = std::filesystem;
using namespace mosaro;

namespace {

using AnsweringDialogs = mosaro::testing::RecordingDialogs;

// What the next file dialog answers; an empty name cancels it.
struct FileAnswer {
    // Index of the chosen filter, counted from 1; the picture tests pass 1 for the BMP entry and 2
    // for the JPEG entry of the save-picture filter list.
    std::string FileName;
    int FilterIndex = 1;
};

// Builds a w by h JPEG whose colour is a base value plus (x*7 XOR y*3), so neighbouring pixels
// differ and the picture is not one flat colour.
std::vector<uint8_t> TestJpeg(int w, int h) {
    return mosaro::testing::JpegOf(w, h, [](int x, int y) { return 0x305070u + static_cast<uint32_t>((x * 7) ^ (y * 3)); });
}

// Creates or truncates the file in binary mode; the stream is a temporary, so it is flushed and
// closed at the end of the statement, before any later read of the file.
void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

fs::path ThisProgram() {
    wchar_t path[MAX_PATH * 2];
    // GetModuleFileNameW returns the number of characters copied without the terminator, so the
    // string is built from n rather than from a terminating zero.
    const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    return fs::path(std::wstring(path, n));
}

// A saved game rewritten in an older version's layout (versions 4 and 5 have no level byte).
std::vector<uint8_t> AsVersion(const TMosaroFile& game, uint32_t version) {
    // Writes the header fields in the order the loader reads them: six 4-byte values (magic,
    // version, grid, scale, ticks), the name, then the picture ID.
    ByteWriter w;
    w.U32(TMosaroFile::kMagic);
    w.U32(version);
    w.U32(game.PiecesX);
    w.U32(game.PiecesY);
    w.F32(game.Scale);
    w.U32(game.Ticks);
    w.String(game.Name);
    w.U32(game.PictureID);
    // Only version 6 and later get the level byte, so a version 4 or 5 image is one byte shorter
    // than the same game saved now.
    if (version >= 6) w.U8(game.Level);
    for (const TPieceRecord& r : game.Records) WritePieceRecord(w, r);
    return w.Take();
}

// One piece's position, size, rotation and joined flag; the defaulted == compares every field, so
// two snapshot vectors can be compared whole.
struct PieceState {
    int32_t X, Y, Width, Height;
    uint8_t Rotation, Joined;
    bool operator==(const PieceState&) const = default;
};

// Collects pieces row by row, columns inside, so two snapshots line up piece for piece only when
// both boards have the same grid.
std::vector<PieceState> StateOf(const TPlayBoard& b) {
    std::vector<PieceState> out;
    for (int32_t row = 0; row < b.PiecesY(); ++row)
        for (int32_t col = 0; col < b.PiecesX(); ++col) {
            const TPieceSprite& p = b.Piece(row, col);
            out.push_back({p.X, p.Y, p.Width, p.Height, p.Rotation, p.Joined});
        }
    return out;
}

class FileCommandsTest : public mosaro::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The dispatcher is installed after the base setup, so that Run can route command codes to
        // the window.
        InstallActionDispatcher();
        Application().SetTitle("Vandrelok Mosaro");
    }
    // Dropping the form here destroys the main window whenever the base class frees its windows.
    void FreeWindows() override { form.reset(); }

    // A project of one picture played at (25, 50): the window's scale (4.0) is not the scale the
    // pieces are cut with.
    fs::path WriteProject(const std::function<void(TMosaroProject2&)>& change = {}) {
        TMosaroProject2 p;
        p.Title = "Saved Puzzle";
        p.AddPicture(0).Stream = TestJpeg(320, 240);
        p.MinPieces = 25;
        p.MaxPieces = 50;
        p.PictureSettings.clear();
        p.PictureMode = 0;
        // Sound is switched off for the tests.
        p.SoundOn = 0;
        if (change) change(p);
        // Always the same name in the scratch folder, so each call overwrites the previous
        // project.
        const fs::path file = dir / "game.prj";
        TFileStream out(file, fmCreate);
        p.SaveToStream(out);
        return file;
    }

    void Create(const fs::path& program = {}) {
        // Without a program path, a short file beginning with MZ is written as mosaro.exe in the
        // scratch folder and used as the program path.
        const fs::path exe = program.empty() ? dir / "mosaro.exe" : program;
        if (program.empty()) std::ofstream(exe, std::ios::binary) << "MZ not a real program";
        // The project file is passed as the only command-line argument.
        form = std::make_unique<TfrmMain>(exe, std::vector<std::string>{WriteProject().string()}, dialogs);
        // An empty handler, so a termination request from the form has no effect here.
        form->OnTerminate = [] {};
        form->FormCreate();
        // An ASSERT here only returns from Create; gtest still records the failure for the calling
        // test.
        ASSERT_TRUE(form->Board);
    }

    // Sends one command code with empty parameters; the tests use 1 to open a saved game, 2 to
    // save, 21 to save the picture and 22 to build a game.
    void Run(int32_t code) { ScriptHandler(nullptr, code, TScriptParameter{}); }
    TPlayBoard& Board() { return form->Board->Board(); }

    // Answers the coming file dialogs in order, recording their titles and filters.
    void AnswerFiles(std::vector<FileAnswer> answers) {
        // Replaces any answers left unused by an earlier call.
        files.assign(answers.begin(), answers.end());
        fileHandler.reset();  // the previous handler goes first, giving back the default
        fileHandler = std::make_unique<ScopedFileDialogHandler>([this](TOpenDialog& d) {
            // Every dialog shown is recorded, including ones the handler then cancels.
            asked.push_back(d.Title + " | " + d.Filter);
            // Records false when no board exists yet.
            pausedWhileAsked.push_back(form->Board && form->Board->Board().GamePaused());
            // Returning false cancels the dialog, both when answers run out and when the answer's
            // name is empty.
            if (files.empty()) return false;
            const FileAnswer a = files.front();
            files.pop_front();
            if (a.FileName.empty()) return false;
            d.FileName = a.FileName;
            d.FilterIndex = a.FilterIndex;
            return true;
        });
    }

    // Saves the running game to File through the save command.
    void SaveGame(const fs::path& file) {
        AnswerFiles({{file.string()}});
        Run(2);
    }

    // Time moves only when the test calls Advance, so tick counts and animation steps are
    // repeatable.
    TManualTimerClock clock;
    ScopedTimerBackend timers{clock};
    AnsweringDialogs dialogs;
    mosaro::testing::ScratchFolder dir{"mosaro-files-"};
    // Members are destroyed in reverse order, so the form goes before the scratch folder, the
    // dialogs and the timer backend it may still use.
    std::unique_ptr<TfrmMain> form;
    std::deque<FileAnswer> files;
    std::vector<std::string> asked;
    std::vector<bool> pausedWhileAsked;
    // Declared last, so it is destroyed first, removing the callback that reads form before form
    // itself is destroyed.
    std::unique_ptr<ScopedFileDialogHandler> fileHandler;
};

TEST_F(FileCommandsTest, ASavedGameLoadsBackWithItsPiecesAndClock) {
    Create();
    // 3000 ms on the manual clock; the game must count at least 3 ticks from this (checked below).
    clock.Advance(3000);
    Run(10);  // one piece placed and joined
    // Advances in 20 ms steps while the solving animation runs, with at most 1000 steps (20 s of
    // clock time), so a stuck animation cannot hang the test.
    for (int t = 0; t < 1000 && Board().SolvingOne(); ++t) clock.Advance(20);
    const std::vector<PieceState> before = StateOf(Board());
    // At least one joined piece makes the reload check cover the joined flags too.
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const PieceState& p) { return p.Joined != 0; }));
    const int32_t ticks = Board().Ticks();
    ASSERT_GE(ticks, 3);
    Run(20);  // the clock switched off is still saved
    const fs::path file = dir / "game.msr";
    SaveGame(file);
    EXPECT_EQ(asked.back(), "Save Mosaro Data | Mosaro Saved Data (*.msr)|*.msr");
    // The game was paused while the save dialog was open and is running again once the save
    // succeeded.
    EXPECT_TRUE(pausedWhileAsked.back());
    EXPECT_EQ(dialogs.messages.back(), "Information: Game is successfully saved into file " + file.string());
    EXPECT_FALSE(Board().GamePaused());
    EXPECT_EQ(form->SaveDialog1().DefaultExt, "msr");

    TMosaroFile saved;
    saved.LoadFromFile(file);
    EXPECT_EQ(saved.Version, 6u);
    EXPECT_EQ(saved.Ticks, static_cast<uint32_t>(ticks));
    EXPECT_EQ(saved.Level, 0);
    EXPECT_EQ(saved.PictureID, form->PictureID);

    // The fresh game must change the board, otherwise matching states after the load would prove
    // nothing.
    Run(15);  // a fresh game in between
    ASSERT_NE(StateOf(Board()), before);
    const std::size_t messages = dialogs.messages.size();
    AnswerFiles({{file.string()}});
    Run(1);
    EXPECT_EQ(asked.back(), "Open Mosaro Saved Data | Mosaro Saved Data (*.msr)|*.msr");
    // A version 6 file loads without any question or message.
    EXPECT_EQ(dialogs.messages.size(), messages);  // a current file asks nothing
    ASSERT_TRUE(form->Board);
    EXPECT_EQ(StateOf(Board()), before);
    EXPECT_EQ(Board().Ticks(), ticks);
    EXPECT_EQ(form->Level, 0);
    EXPECT_EQ(form->OldFormatFile, 0);
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(Board().GamePaused());
}

TEST_F(FileCommandsTest, ASavedGameThatDoesNotLoadEndsTheCommandSilently) {
    Create();
    const fs::path good = dir / "good.msr";
    SaveGame(good);
    const std::vector<uint8_t> bytes = ReadFileBytes(good);
    std::vector<uint8_t> badLevel = bytes;
    // The level byte follows the header's name and picture ID.
    TMosaroFile game;
    game.LoadFromFile(good);
    // The header is six 4-byte fields (24), the name's 4-byte length and bytes, then the 4-byte
    // picture ID; with a 12-byte name the level byte is at 24+4+12+4 = 44. The loader must refuse
    // level 9.
    badLevel[4 * 6 + 4 + game.Name.size() + 4] = 9;
    // A grid and scale the file allows, but whose cut picture is beyond any bitmap.
    TMosaroFile huge;
    // 40 by 40 pieces with one record each (1600) keeps the grid and record count consistent, so
    // only the picture size, driven by scale 60, makes the load fail.
    huge.PiecesX = huge.PiecesY = 40;
    huge.Scale = 60.0f;
    huge.PictureID = game.PictureID;
    huge.Level = 0;
    huge.Records.assign(1600, TPieceRecord{});
    // Written as version 6 so the level byte is present and the header is complete.
    const std::vector<uint8_t> hugeScale = AsVersion(huge, 6);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 'g', 'a', 'm', 'e'}},
        {"cut short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 7)},
        {"level 9", badLevel},
        {"huge scale", hugeScale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses one file name, overwriting the previous case's bytes.
        const fs::path file = dir / "bad.msr";
        WriteBytes(file, c.bytes);
        // The same board pointer afterwards shows the failed load did not replace the board.
        TSpriteDraw* board = form->Board.get();
        const std::size_t messages = dialogs.messages.size();
        AnswerFiles({{file.string()}});
        Run(1);
        // No message at all: a failed load ends the command without telling the user.
        EXPECT_EQ(dialogs.messages.size(), messages);
        EXPECT_EQ(form->Board.get(), board);
        EXPECT_TRUE(Board().GamePaused());  // the game stays paused
        EXPECT_TRUE(form->Visible());
        Run(24);
    }
}

TEST_F(FileCommandsTest, AnOldSavedGameAsksBeforeItIsResaved) {
    Create();
    const fs::path file = dir / "game.msr";
    SaveGame(file);
    TMosaroFile game;
    game.LoadFromFile(file);
    std::string question;
    // Records the question text and refuses the resave.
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
    // rfind with position 0 matches only at the start, so this checks that the last message begins
    // with "Warning: ".
    EXPECT_EQ(dialogs.messages.back().rfind("Warning: ", 0), 0u);
    EXPECT_EQ(form->OldFormatFile, 1);
    // Answering No leaves every byte of the old file as it was.
    EXPECT_EQ(ReadFileBytes(file), old);
    // Yes rewrites it as a current file.
    dialogs.answer = [](const std::string&) { return mrYes; };
    AnswerFiles({{file.string()}});
    Run(1);
    TMosaroFile resaved;
    resaved.LoadFromFile(file);
    EXPECT_EQ(resaved.Version, 6u);
    // The resave changes the header layout only; the piece records come back unchanged.
    EXPECT_EQ(resaved.Records, game.Records);
    // Version 5 asks nothing.
    question.clear();
    WriteBytes(file, AsVersion(game, 5));
    AnswerFiles({{file.string()}});
    Run(1);
    EXPECT_TRUE(question.empty());
    // A version 5 load clears the old-format flag set by the earlier version 4 load.
    EXPECT_EQ(form->OldFormatFile, 0);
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
    ASSERT_EQ(form->OldFormatFile, 1);
    // Yes is armed so that a wrongly asked resave question would rewrite the foreign file, which
    // the byte check below would catch.
    dialogs.answer = [](const std::string&) { return mrYes; };

    // XOR with a nonzero mask always changes the ID, so it no longer matches the running
    // picture's.
    game.PictureID ^= 0x1234;
    const fs::path foreign = dir / "foreign.msr";
    WriteBytes(foreign, AsVersion(game, 4));
    TSpriteDraw* board = form->Board.get();
    AnswerFiles({{foreign.string()}});
    Run(1);
    EXPECT_EQ(dialogs.messages.back(),
              "Error: Unable to load MSR file. " + foreign.string() +
                  " was not generated by this application or image used for mosaro pieces and/or total pieces "
                  "have changed. This may lead to incorrect result.");
    // A refused file keeps the running board and leaves the game unpaused.
    EXPECT_EQ(form->Board.get(), board);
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
    EXPECT_FALSE(form->CloseHtmlAfterAction);
    EXPECT_FALSE(Board().GamePaused());
}

TEST_F(FileCommandsTest, ASaveThatCannotBeWrittenLeavesTheGamePaused) {
    Create();
    // The folder does not exist, so the file cannot be created.
    AnswerFiles({{(dir / "no such folder" / "game.msr").string()}});
    Run(2);
    EXPECT_EQ(dialogs.messages.back(), "Error: Unable to save game");
    // Unlike a successful save, a failed one leaves the game paused.
    EXPECT_TRUE(Board().GamePaused());
}

TEST_F(FileCommandsTest, ThePictureIsSavedAsBmpOrJpegOfThePlayAreaSize) {
    Create();
    // The bitmap's size is the play area size that both saved pictures must have.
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
    // In a BMP file, byte 28 is the bit count: the 14-byte file header plus 14 bytes into the info
    // header (size, width, height, planes).
    EXPECT_EQ(bytes[28], 24);  // bits per pixel
    TBitmap readBack;
    readBack.LoadFromFile(bmp);
    EXPECT_EQ(readBack.Width(), w);
    EXPECT_EQ(readBack.Height(), h);
    TJPEGImage jpeg;
    jpeg.LoadFromFile(jpg);
    EXPECT_EQ(jpeg.Width(), w);
    EXPECT_EQ(jpeg.Height(), h);

    AnswerFiles({{(dir / "no such folder" / "p.bmp").string(), 1}});
    Run(21);
    EXPECT_EQ(dialogs.messages.back(), "Error: Unable to save picture");
    // As with the game save, a failed picture save leaves the game paused.
    EXPECT_TRUE(Board().GamePaused());
}

TEST_F(FileCommandsTest, AGameIsBuiltFromTheProgramWithTheProjectAndItsIcon) {
    // This test program carries the game's icon and serves as the template.
    const fs::path program = ThisProgram();
    Create(program);
    // The fixture icon becomes the project's icon, which the built game must carry.
    TFileStream icon(fs::path(MOSARO_FIXTURES_DIR) / "data" / "red32.ico", fmOpenRead);
    form->Project->Icon.LoadFromStream(icon);
    const fs::path picture = dir / "extra.jpg";
    WriteBytes(picture, TestJpeg(200, 150));
    const fs::path built = dir / "built.exe";
    // Two dialogs in order: the picture to add, then where the built game is written.
    AnswerFiles({{picture.string()}, {built.string()}});
    Run(22);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Open Image | Windows Bitmap (*.bmp)|*.bmp|JPEG Image (*.jpg)|*.jpg|GIF Image (*.gif)|*.gif");
    EXPECT_EQ(asked[1], "Save Executable Output As | Windows Executable (*.exe)|*.exe");
    EXPECT_FALSE(pausedWhileAsked[0]);  // building does not pause the game
    EXPECT_EQ(dialogs.messages.back(), "Information: " + built.string() + " is created successfuly.");
    EXPECT_FALSE(Board().GamePaused());

    TMemoryStream projectStream, extraStream;
    // Splits the data appended to the built file into the project and the extra pictures.
    ASSERT_TRUE(ReadAppendedData(built, projectStream, extraStream));
    TMosaroProject2 project;
    project.LoadFromStream(projectStream);
    EXPECT_EQ(project.Title, "Saved Puzzle");
    TExtMosaroImages extra;
    extraStream.SetPosition(0);
    extra.LoadFromStream(extraStream);
    // One extra picture, the one added through the first dialog.
    EXPECT_EQ(extra.Count(), 1);

    // Icon 1 of the built game is the project's icon image.
    const std::vector<uint8_t> file = ReadFileBytes(built);
    const TResTree tree = ReadResourceTree(file, built.string());
    // The icon image resource with ID 1 inside the built file.
    const TResData* leaf = FindIconLeaf(tree, 1);
    ASSERT_NE(leaf, nullptr);
    const std::vector<uint8_t>& ico = form->Project->Icon.Bytes();
    uint32_t imageOffset = 0;
    // Finds where in the .ico file an image of exactly the leaf's size starts.
    ASSERT_TRUE(FindIconImage(ico, leaf->Size, imageOffset));
    // Turns the leaf's virtual address into a file offset: e.g. OffsetToData 0x5100, section
    // address 0x5000, raw offset 0x2400 gives 0x2500. The sum is done in 64 bits so it cannot
    // wrap.
    const uint64_t at = uint64_t{leaf->OffsetToData} - tree.Section.VirtualAddress + tree.Section.PointerToRawData;
    // The range must lie inside the file before the bytes are compared.
    ASSERT_LE(at + leaf->Size, file.size());
    EXPECT_TRUE(std::equal(ico.begin() + imageOffset, ico.begin() + imageOffset + leaf->Size,
                           file.begin() + static_cast<std::ptrdiff_t>(at)));

    // The program itself is never the output.
    const auto size = fs::file_size(program);
    AnswerFiles({{picture.string()}, {program.string()}});
    // Choosing the running program as the output throws EFCreateError and leaves the program's
    // size unchanged.
    EXPECT_THROW(Run(22), EFCreateError);
    EXPECT_EQ(fs::file_size(program), size);
}

}  // namespace
