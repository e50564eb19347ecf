// The file commands' test fixture: a main window on a project of one picture, the file dialogs
// answered from a queue of answers (what each was asked, and whether the game was paused then),
// the message dialogs by a recording fake, files in a scratch folder.
#pragma once

#include <gtest/gtest.h>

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
#include "tests/shell/FormTest.h"
#include "tests/support/JpegMaker.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/ScratchFolder.h"

namespace mosaro::testing::file_commands {

namespace fs = std::filesystem;

using AnsweringDialogs = RecordingDialogs;

// What the next file dialog answers; an empty name cancels it.
struct FileAnswer {
    std::string FileName;
    int FilterIndex = 1;
};

inline std::vector<uint8_t> TestJpeg(int w, int h) {
    return JpegOf(w, h, [](int x, int y) { return 0x305070u + static_cast<uint32_t>((x * 7) ^ (y * 3)); });
}

inline void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A saved game rewritten in an older version's layout (versions 4 and 5 have no level byte).
inline std::vector<uint8_t> AsVersion(const TMosaroFile& game, uint32_t version) {
    ByteWriter w;
    w.U32(TMosaroFile::kMagic);
    w.U32(version);
    w.U32(game.PiecesX);
    w.U32(game.PiecesY);
    w.F32(game.Scale);
    w.U32(game.Ticks);
    w.String(game.Name);
    w.U32(game.PictureID);
    if (version >= 6) w.U8(game.Level);
    for (const TPieceRecord& r : game.Records) WritePieceRecord(w, r);
    return w.Take();
}

struct PieceState {
    int32_t X, Y, Width, Height;
    uint8_t Rotation, Joined;
    bool operator==(const PieceState&) const = default;
};

inline std::vector<PieceState> StateOf(const TPlayBoard& b) {
    std::vector<PieceState> out;
    for (int32_t row = 0; row < b.PiecesY(); ++row)
        for (int32_t col = 0; col < b.PiecesX(); ++col) {
            const TPieceSprite& p = b.Piece(row, col);
            out.push_back({p.X, p.Y, p.Width, p.Height, p.Rotation, p.Joined});
        }
    return out;
}

class FileCommandsTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        InstallActionDispatcher();
        Application().SetTitle("Vandrelok Mosaro");
    }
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
        p.SoundOn = 0;
        if (change) change(p);
        const fs::path file = dir / "game.prj";
        TFileStream out(file, fmCreate);
        p.SaveToStream(out);
        return file;
    }

    void Create(const fs::path& program = {}) {
        const fs::path exe = program.empty() ? dir / "mosaro.exe" : program;
        if (program.empty()) std::ofstream(exe, std::ios::binary) << "MZ not a real program";
        form = std::make_unique<TfrmMain>(exe, std::vector<std::string>{WriteProject().string()}, dialogs);
        form->OnTerminate = [] {};
        form->FormCreate();
        ASSERT_TRUE(form->Game.Board);
    }

    void Run(int32_t code) { ScriptHandler(nullptr, code, TScriptParameter{}); }
    TPlayBoard& Board() { return form->Game.Board->Board(); }

    // Answers the coming file dialogs in order, recording their titles and filters.
    void AnswerFiles(std::vector<FileAnswer> answers) {
        files.assign(answers.begin(), answers.end());
        fileHandler.reset();  // the previous handler goes first, giving back the default
        fileHandler = std::make_unique<ScopedFileDialogHandler>([this](TOpenDialog& d) {
            asked.push_back(d.Title + " | " + d.Filter);
            shown.push_back({d.FileName, d.FilterIndex});
            pausedWhileAsked.push_back(form->Game.Board && form->Game.Board->Board().GamePaused());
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

    TManualTimerClock clock;
    ScopedTimerBackend timers{clock};
    AnsweringDialogs dialogs;
    ScratchFolder dir{"mosaro-files-"};
    std::unique_ptr<TfrmMain> form;
    std::deque<FileAnswer> files;
    std::vector<std::string> asked;
    std::vector<FileAnswer> shown;  // the name and filter each dialog opened with
    std::vector<bool> pausedWhileAsked;
    std::unique_ptr<ScopedFileDialogHandler> fileHandler;
};

}  // namespace mosaro::testing::file_commands
