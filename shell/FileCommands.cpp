// The file commands of the game: saving and loading a game (".msr"), saving the play area's picture
// as BMP or JPEG, and building a stand-alone game from the program itself.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Exceptions.h"
#include "classlib/FileDialogs.h"
#include "classlib/Jpeg.h"
#include "classlib/ScopeExit.h"
#include "classlib/Streams.h"
#include "data/ExeBuilder.h"
#include "data/MosaroFile.h"
#include "engine/Grid.h"
#include "shell/GamePause.h"
#include "shell/MainForm.h"
#include "shell/ShellPlatform.h"

namespace mosaro {
namespace {

constexpr const char* kSavedGameFilter = "Mosaro Saved Data (*.msr)|*.msr";

// Paints at once what waits to be painted of Control's window and of its child windows.
void PaintNow(TWinControl& Control) {
    Control.Update();
    for (int i = 0; i < Control.ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(Control.Controls(i)); child && child->Visible()) PaintNow(*child);
}

// Runs Save. A file that cannot be made, opened or written is reported in an error box (Failure,
// or WriteFailure for a short write) and false returned; anything else passes on.
bool SavedOrReported(IShellDialogs& Dialogs, const std::function<void()>& Save, const std::string& Failure,
                     const std::string& WriteFailure) {
    const auto report = [&](const std::string& text) {
        Dialogs.Message(text, "Error", mtError, mbOK);
        return false;
    };
    try {
        Save();
    } catch (const EWriteError&) {
        return report(WriteFailure);
    } catch (const EFCreateError&) {
        return report(Failure);
    } catch (const EFOpenError&) {
        return report(Failure);
    } catch (const EInOutError&) {
        return report(Failure);
    }
    return true;
}

}  // namespace

void TfrmMain::txSaveClick() {
    Sounds->PauseMusic();
    if (!Game.Board) return;
    // The clock as it stands, also when it is switched off.
    const int32_t ticks = Game.Board->Board().Ticks();
    TGamePause pause(Game.Board, *Sounds);
    TSaveDialog& dialog = Files.SaveDialog1(TFileUse::SaveGame);
    dialog.Title = "Save Mosaro Data";
    dialog.Filter = kSavedGameFilter;
    if (dialog.Execute()) {
        const TPlayBoard& b = Game.Board->Board();
        // The board's pieces as records, row by row.
        TPieces pieces(static_cast<std::size_t>(b.PiecesY()));
        for (int32_t row = 0; row < b.PiecesY(); ++row) {
            pieces[static_cast<std::size_t>(row)].reserve(static_cast<std::size_t>(b.PiecesX()));
            for (int32_t col = 0; col < b.PiecesX(); ++col) pieces[static_cast<std::size_t>(row)].push_back(b.Piece(row, col));
        }
        TMosaroFile game;
        game.PiecesX = static_cast<uint32_t>(b.PiecesX());
        game.PiecesY = static_cast<uint32_t>(b.PiecesY());
        // The scale the pieces were cut with: the restore cuts them again at it.
        game.Scale = Game.CutScale > 0.0f ? Game.CutScale : Game.Scale;
        game.Ticks = static_cast<uint32_t>(ticks < 0 ? 0 : ticks);
        game.Name = programFile_.string();
        game.PictureID = Game.PictureID;
        game.SetSprites(&pieces);
        game.Level = Game.Level;
        const std::string name = dialog.FileName;
        // A save that fails is reported; the game and the music then go on as before.
        if (!SavedOrReported(dialogs_, [&] { game.SaveToFile(name); }, "Unable to save game", "Write Stream Error"))
            return;
        dialogs_.Message("Game is successfully saved into file " + name, "Information", mtInformation, mbOK);
    }
}

void TfrmMain::txOpenFromProjectClick() {
    TGamePause pause(Game.Board, *Sounds);
    TOpenDialog& dialog = Files.OpenDialog1(TFileUse::OpenGame);
    dialog.Title = "Open Mosaro Saved Data";
    dialog.Filter = kSavedGameFilter;
    bool loaded = false;
    if (!dialog.Execute()) {
        Life.CloseHtmlAfterAction = false;
    } else {
        const std::string name = dialog.FileName;
        std::error_code ec;
        if (!std::filesystem::exists(name, ec)) {
            dialogs_.Message("File " + name + " not found.", "Error", mtError, mbOK);
        } else if (dialog.FilterIndex == 1) {
            Life.CloseHtmlAfterAction = true;
            try {
                loaded = LoadSavedGame(name);
            } catch (const std::exception&) {
                // The file was read; a game that fails to start from it ends the command silently,
                // and the game that was running goes on.
                return;
            }
            // Only a file that was actually restored is offered for re-saving.
            if (loaded && Game.OldFormatFile == 1 &&
                dialogs_.Message("File " + name + " is old MSR file format.\r\n"
                                 "We recommend you to re-save this file because it will not reconstruct saved game\r\n"
                                 "correctly when current dimension of playing area is not same as\r\n"
                                 "dimension of playing area when this file was created.\r\n"
                                 "Re-save?",
                                 "Warning", mtWarning, mbYesNo) == mrYes) {
                try {
                    ResaveSavedGame(name);
                } catch (const std::exception&) {
                    // The game is restored all the same; only its file keeps the old format.
                }
            }
        }
    }
    // The music comes back; the old game only when no saved game replaced it.
    if (loaded) {
        pause.StayPaused();
        Sounds->ResumeMusic();
    }
}

bool TfrmMain::LoadSavedGame(const std::filesystem::path& FileName) {
    TMosaroFile game;
    // The file is read and checked as a whole before the running game is touched; a damaged or
    // cut-short file is reported and the running game goes on.
    bool readable = true;
    try {
        game.LoadFromFile(FileName);
        // The picture its pieces are cut into must fit a bitmap: otherwise the restore would fail
        // only after the running game had been stopped. Without a scale the board's is taken.
        readable = !(game.Scale > 0.0f) || CutPictureFits(game.Scale, game.PiecesX, game.PiecesY);
    } catch (const std::exception&) {
        readable = false;
    }
    if (!readable) {
        dialogs_.Message("Unable to load MSR file. " + FileName.string() + " is damaged or is not a saved game.",
                         "Error", mtError, mbOK);
        Life.CloseHtmlAfterAction = false;
        return false;
    }
    const int index = Project ? Project->IndexOfPicture(game.PictureID) : -1;
    if (index == -1) {
        dialogs_.Message("Unable to load MSR file. " + FileName.string() +
                             " was not generated by this application or" +
                             " image used for mosaro pieces and/or total pieces have changed. This may lead to "
                             "incorrect result.",
                         "Error", mtError, mbOK);
        Life.CloseHtmlAfterAction = false;
        HideHtmlPage();
        return false;
    }
    TGameStart start = TGameStart::OfPicture(index);
    start.Saved = TGameStart::TSavedState{game.Ticks, game.Level};
    start.Layout = game.TakeLayout();
    PlayGame(std::move(start));
    return true;
}

void TfrmMain::ResaveSavedGame(const std::filesystem::path& FileName) {
    TMosaroFile game;
    game.ConvertFile(FileName);
}

void TfrmMain::SavePicture() {
    Sounds->PauseMusic();
    if (!Game.Board) return;
    // The play area as shown, taken before the pause hides its pieces.
    TBitmap copy;
    copy.Assign(Image321->Bitmap());
    TGamePause pause(Game.Board, *Sounds);
    TSaveDialog& dialog = Files.SaveDialog1(TFileUse::SavePicture);
    dialog.Title = "Save Picture";
    dialog.Filter = "Windows Bitmap (*.bmp)|*.bmp|JPEG Image (*.jpg)|*.jpg|";
    if (dialog.Execute()) {
        const std::string name = dialog.FileName;
        // A save that fails is reported; the game and the music then go on as before.
        const auto save = [&] {
            copy.SetPixelFormat(pf24bit);
            if (dialog.FilterIndex == 1) {
                copy.SaveToFile(name);
            } else if (dialog.FilterIndex == 2) {
                TJPEGImage jpeg;
                jpeg.Assign(copy);
                jpeg.SaveToFile(name);
            }
        };
        if (!SavedOrReported(dialogs_, save, "Unable to save picture", "Unable to save picture")) return;
        dialogs_.Message("Picture successfully saved into file " + name, "Information", mtInformation, mbOK);
    }
}

void TfrmMain::BuildExecutable() {
    if (!Project) return;
    TOpenDialog& open = Files.OpenDialog1(TFileUse::BuildPicture);
    open.Title = "Open Image";
    open.Filter = "Windows Bitmap (*.bmp)|*.bmp|JPEG Image (*.jpg)|*.jpg|GIF Image (*.gif)|*.gif";
    if (!open.Execute()) return;
    const std::vector<std::filesystem::path> pictures{open.FileName};
    TSaveDialog& save = Files.SaveDialog1(TFileUse::BuildExecutable);
    save.Title = "Save Executable Output As";
    save.Filter = "Windows Executable (*.exe)|*.exe";
    if (!save.Execute()) return;
    const std::string output = save.FileName;
    {
        // Writing the game takes a while and handles no messages: the window shows the game again
        // (not what the dialogs left on it) and the pointer shows the wait meanwhile.
        PaintNow(*this);
        ShellPlatform().SetBusyPointer(true);
        const ScopeExit idle([] { ShellPlatform().SetBusyPointer(false); });
        TMemoryStream project;
        Project->SaveToStream(project);
        // The program itself is the template; the project's icon goes into the built game.
        BuildStandaloneExe(project, *Project, pictures, output, programFile_);
    }
    dialogs_.Message(output + " is created successfuly.", "Information", mtInformation, mbOK);
}

}  // namespace mosaro
