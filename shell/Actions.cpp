// The action dispatcher (every command of the game by its number), keys and mouse.
#include "classlib/Application.h"
#include "classlib/ScopeExit.h"
#include "data/ActionCodes.h"
#include "shell/FormHtml.h"
#include "shell/GamePause.h"
#include "shell/MainForm.h"
#include "shell/OpenRequest.h"
#include "shell/ShellPlatform.h"

namespace mosaro {
namespace {

// The keys the main window answers itself.
constexpr uint16_t kKeyEscape = 27;
constexpr uint16_t kKeyNumpad1 = 97;
constexpr uint16_t kKeyNumpad4 = 100;
constexpr uint16_t kKeyF11 = 122;
// The help engine's command that opens a help file on its contents.
constexpr unsigned kHelpFinder = 11;

// The commands that start a game or dress the window anew: nothing the window's clean-up wants.
bool StartsAGame(int32_t code) {
    switch (code) {
        case acOpenSavedGame:
        case acSelectSkin:
        case acPlayPicture:
        case acNewGame:
        case acDifficulty: return true;
        default: return false;
    }
}

}  // namespace

void InstallActionDispatcher() {
    ScriptHandler = [](TScriptSender* sender, int32_t code, const TScriptParameter& parameters) {
        if (TfrmMain* form = MainWindow()) form->ExecuteAction(sender, code, parameters);
    };
}

void TfrmMain::ShowMenuSwitches() {
    const TPlayBoard* b = Game.Board ? &Game.Board->Board() : nullptr;
    Menus->ShowSwitches(!Sounds->SoundOn, b && !b->EnabledTimer(), b && b->GamePaused());
}

void TfrmMain::PlayPicture(int Position) {
    // The position is checked before anything changes.
    if (Position < 0 || Position >= static_cast<int>(Game.PlayList.size())) {
        dialogs_.Message("Invalid picture index.", "Error", mtError, mbOK);
        return;
    }
    Game.SequencePos = Position;
    PlayGame(TGameStart::OfPicture(Project->IndexOfPicture(Game.PlayList[static_cast<std::size_t>(Position)])));
    Life.CloseHtmlAfterAction = true;
}

void TfrmMain::ShowHelpContents() {
    const std::filesystem::path help = ProgramDir / "mosarohelp.hlp";
    std::error_code ec;
    if (!std::filesystem::exists(help, ec)) return;
    // The file becomes the application's help file, and the help engine opens on its contents.
    Application().SetHelpFile(help.string());
    Application().HelpCommand(kHelpFinder, 0);
}

void TfrmMain::ShowHighScoreCommand() {
    TGamePause pause(Game.Board);
    ShowHighScoreTable(Game.Level);
}

void TfrmMain::ChooseDifficulty() {
    TGamePause pause(Game.Board, TGamePause::psShown);
    if (!Project) {
        pause.StayPaused();
        return;
    }
    TPictureSetting* setting = CurrentPictureSetting();
    int lo = setting ? setting->MinPieces : Project->MinPieces;
    int hi = setting ? setting->MaxPieces : Project->MaxPieces;
    if (dialogs_.ChooseDifficulty(lo, hi)) {
        Project->MinPieces = lo;
        Project->MaxPieces = hi;
        if (setting) {
            setting->MinPieces = lo;
            setting->MaxPieces = hi;
        }
        // The picture starts again at the new difficulty; without one the game stays paused.
        pause.StayPaused();
        PlayGame(TGameStart::OfPicture(Game.PictureIndex));
    }
}

void TfrmMain::ExecuteAction(TScriptSender* Sender, int32_t Code, const TScriptParameter& Parameters) {
    // A command that arrives while a game is being set up (from a window that still takes input
    // during the cut) would start another game over the one being made.
    if (Life.SettingUp) return;
    // The exit script runs while the window is being destroyed: a game started then would show
    // the closing window again, with its dialogs, only to be freed.
    if (!lifetime_.Alive() && StartsAGame(Code)) return;
    // Whatever the command did, and however it ended, the switches' check marks show the game's
    // state afterwards.
    const ScopeExit showSwitches([this] { ShowMenuSwitches(); });
    // Both document codes open a web address or an existing document in a normal window; a
    // program (by its type or by what the system would do with it) is never started, and a
    // refused request does nothing.
    const auto openDocument = [&] {
        if (Parameters.Count() != 1) return;
        const std::optional<std::string> text = Parameters.StringAt(0);
        if (!text) return;
        IShellPlatform& shell = ShellPlatform();
        if (const std::optional<std::string> target =
                SafeOpenTarget(*text, [&shell](const std::filesystem::path& file) { return shell.RunsAsProgram(file); }))
            shell.OpenDocument(this, *target);
    };
    // A page's run link starts what its target names in the page's folder, a program too; it
    // never reaches out of that folder.
    const auto runFromPage = [&](const TfrmHTML& page) {
        if (Parameters.Count() != 1) return;
        const std::optional<std::string> text = Parameters.StringAt(0);
        if (!text) return;
        if (const std::optional<std::string> target = PageRunTarget(*text, page.Folder()))
            ShellPlatform().OpenDocument(this, *target);
    };
    switch (Code) {
        case acOpenSavedGame: txOpenFromProjectClick(); break;
        case acSaveGame: txSaveClick(); break;
        case acExit:
            Life.NoConfirmQuit = false;
            Life.ExitRequested = true;
            Close();
            break;
        case acHelp: ShowHelpContents(); break;
        case acAbout: ShowAbout(); break;
        case acSolutionWindow:
            if (Game.Board) ToggleSolutionWindow();
            break;
        case acSolveAllAsking:
        case acSolveAllNotAsking:
            if (Game.Board) {
                TPlayBoard& b = Game.Board->Board();
                b.SolveAll(Code == acSolveAllAsking ? 1 : 0);
                // Only a solve that actually started counts against the player.
                if (b.SolvingAll() || b.Won()) Game.CheatCount = b.PiecesTotal();
            }
            break;
        case acSoundOnOff:
            Sounds->SetSoundOn(!Sounds->SoundOn);
            ShowMenuSwitches();
            break;
        case acSelectSkin: SelectSkin(); break;
        case acSolveOnePiece:
            if (Game.Board) {
                TPlayBoard& b = Game.Board->Board();
                const int before = b.PiecesLeft();
                b.OnePieceSolve();
                if (b.SolvingOne() || b.PiecesLeft() != before) ++Game.CheatCount;
            }
            break;
        case acOpenDocumentHidden: openDocument(); break;
        case acHighScoreTable: ShowHighScoreCommand(); break;
        case acHtmlPage: ShowHtmlPage(Parameters); break;
        case acPlayPicture:
            if (const std::optional<int32_t> n = Parameters.IntegerAt(0)) PlayPicture(*n);
            break;
        case acNewGame: NewGame(); break;
        case acExitNoConfirm:
            Life.NoConfirmQuit = true;
            Life.ExitRequested = true;
            Close();
            break;
        case acOpenDocumentShown:
            if (const auto* page = dynamic_cast<const TfrmHTML*>(Sender))
                runFromPage(*page);
            else
                openDocument();
            break;
        case acTimerOnOff:
            if (Game.Board) {
                Game.Board->Board().SetEnabledTimer(!Game.Board->Board().EnabledTimer());
                ShowMenuSwitches();
            }
            break;
        case acSavePicture: SavePicture(); break;
        case acBuildExecutable: BuildExecutable(); break;
        case acDifficulty: ChooseDifficulty(); break;
        case acPauseOnOff:
            if (Game.Board) {
                TPlayBoard& b = Game.Board->Board();
                b.TogglePause();
                // A paused game is still: its music and banners stop with it and go on when it resumes.
                if (b.GamePaused())
                    Sounds->PauseMusic();
                else
                    Sounds->ResumeMusic();
                Banners->SetPaused(b.GamePaused());
                ShowMenuSwitches();
            }
            break;
        case acSelectAll:
        case acSelectNone:
            if (Game.Board) {
                if (Code == acSelectAll)
                    Game.Board->Board().SelectAll();
                else
                    Game.Board->Board().SelectNone();
                Game.Board->Board().Redraw(true);
            }
            break;
        default:
            // acNone, acAskPlayAgain and unknown codes do nothing.
            break;
    }
    // A page's command closes the page it came from; the page command keeps the page it showed.
    if (Life.CloseHtmlAfterAction && Code != acHtmlPage) HideHtmlPage();
}

void TfrmMain::FormKeyDown(uint16_t& Key, TShiftState Shift) {
    if (Game.Board) Game.Board->Board().KeyNudge(Key);
    const bool ctrl = (Shift & ssCtrl) != 0;
    switch (Key) {
        case kKeyEscape:
            // Handled here once: the key goes no further, so the question is asked once.
            Key = 0;
            Close();
            break;
        case 'A':
        case kKeyNumpad1:
            if (ctrl && Game.Board) {
                Game.Board->Board().SelectAll();
                Game.Board->Board().Redraw(true);
            }
            break;
        case 'D':
        case kKeyNumpad4:
            if (ctrl && Game.Board) {
                Game.Board->Board().SelectNone();
                Game.Board->Board().Redraw(true);
            }
            break;
        case kKeyF11: Menus->ToggleMenuBar(); break;
        default: break;
    }
}

void TfrmMain::Image321MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!Game.Board) return;
    Image321->SetFocus();
    // A press while the play area's gesture runs (the right button pressed during a drag) belongs
    // to that gesture: it opens no menu, whose loop would take the gesture's release.
    const bool gesture = Game.Board->Board().Holding();
    int col = -1, row = -1;
    Game.Board->PiecesMouseDown(Sender, Shift, X, Y, Button, col, row);
    if (Button == mbRight && col == -1 && row == -1 && Menus->PopupEnabled && !gesture) {
        const TPoint p = ShellPlatform().ClientToScreen(*Image321, {X, Y});
        Menus->Popup(p.X, p.Y);
    }
}

}  // namespace mosaro
