// The action dispatcher (every command of the game by its number), keys and mouse.
#include <windows.h>
#include <shellapi.h>

#include "classlib/Application.h"
#include "shell/MainForm.h"

namespace mosaro {

void InstallActionDispatcher() {
    ScriptHandler = [](TScriptSender* sender, int32_t code, const TScriptParameter& parameters) {
        if (TfrmMain* form = MainWindow()) form->ExecuteAction(sender, code, parameters);
    };
}

void TfrmMain::PlayPicture(int Position) {
    // The position is checked before anything changes.
    if (Position < 0 || Position >= static_cast<int>(PlayList.size())) {
        dialogs_.Message("Invalid picture index.", "Error", mtError, mbOK);
        return;
    }
    SequencePos = Position;
    StopGame();
    Hide();
    int index = -1;
    for (std::size_t i = 0; i < Project->Pictures.size(); ++i)
        if (Project->Pictures[i].ID == PlayList[static_cast<std::size_t>(Position)]) index = static_cast<int>(i);
    PictureIndex = index;
    if (index != -1) {
        StartGame(index);
        AfterStart();
    }
    if (!RunningStartScript) HideHtmlPage();
    CloseHtmlAfterAction = true;
    Show();
}

void TfrmMain::ShowHighScoreCommand() {
    const bool running = Board && !Board->Board().GamePaused();
    if (running) {
        Board->Board().SetSilentPause(true);
        Board->TogglePause();
    }
    ShowHighScoreTable(Level);
    if (running && Board) {
        Board->TogglePause();
        Board->Board().SetSilentPause(false);
    }
}

void TfrmMain::ChooseDifficulty() {
    const bool running = Board && !Board->Board().GamePaused();
    if (running) Board->TogglePause();
    if (!Project) return;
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
        StopGame();
        if (PictureIndex != -1) {
            Hide();
            StartGame(PictureIndex);
            AfterStart();
            Show();
        }
    } else if (running && Board) {
        Board->TogglePause();
    }
}

void TfrmMain::ExecuteAction(TScriptSender*, int32_t Code, const TScriptParameter& Parameters) {
    // A command that arrives while a game is being set up (from a window that still takes input
    // during the cut) would start another game over the one being made.
    if (SettingUp) return;
    const auto openDocument = [&](int show) {
        if (Parameters.Count() != 1) return;
        if (const std::optional<std::string> text = Parameters.StringAt(0))
            ShellExecuteA(HandleAllocated() ? static_cast<HWND>(Handle()) : nullptr, "open", text->c_str(), nullptr,
                          nullptr, show);
    };
    switch (Code) {
        case 1: txOpenFromProjectClick(); break;
        case 2: txSaveClick(); break;
        case 3:
            NoConfirmQuit = false;
            ExitRequested = true;
            Close();
            break;
        case 4: {
            const std::filesystem::path help = ProgramDir / "mosarohelp.hlp";
            if (std::filesystem::exists(help))
                WinHelpA(HandleAllocated() ? static_cast<HWND>(Handle()) : nullptr, help.string().c_str(),
                         HELP_FINDER, 0);
            break;
        }
        case 5: ShowAbout(); break;
        case 6:
            if (Board) ToggleSolutionWindow();
            break;
        case 7:
        case 19:
            if (Board) {
                TPlayBoard& b = Board->Board();
                b.SolveAll(Code == 7 ? 1 : 0);
                // Only a solve that actually started counts against the player.
                if (b.SolvingAll() || b.Won()) CheatCount = b.PiecesTotal();
            }
            break;
        case 8:
            SoundOn = !SoundOn;
            if (!SoundOn) {
                PauseMusic();
                StopSimpleSound();
            } else {
                ResumeMusic();
            }
            break;
        case 9: SelectSkin(); break;
        case 10:
            if (Board) {
                TPlayBoard& b = Board->Board();
                const int before = b.PiecesLeft();
                b.OnePieceSolve();
                if (b.SolvingOne() || b.PiecesLeft() != before) ++CheatCount;
            }
            break;
        case 11: openDocument(SW_HIDE); break;
        case 12: ShowHighScoreCommand(); break;
        case 13:
            if (Parameters.Count() == 1)
                if (const std::optional<std::string> page = Parameters.StringAt(0)) ShowHtmlPage(*page);
            break;
        case 14:
            if (const std::optional<int32_t> n = Parameters.IntegerAt(0)) PlayPicture(*n);
            break;
        case 15: NewGame(); break;
        case 16:
            NoConfirmQuit = true;
            ExitRequested = true;
            Close();
            break;
        case 17: openDocument(SW_SHOWNORMAL); break;
        case 20:
            if (Board) Board->Board().SetEnabledTimer(!Board->Board().EnabledTimer());
            break;
        case 21: SavePicture(); break;
        case 22: BuildExecutable(); break;
        case 23: ChooseDifficulty(); break;
        case 24:
            if (Board) Board->TogglePause();
            break;
        case 25:
        case 26:
            if (Board) {
                if (Code == 25)
                    Board->SelectAll();
                else
                    Board->SelectNone();
                Board->Redraw(true);
            }
            break;
        default:
            // 0, 18 and others do nothing.
            break;
    }
    // A page's command closes the page it came from; the page command keeps the page it showed.
    if (CloseHtmlAfterAction && Code != 13) HideHtmlPage();
}

void TfrmMain::FormKeyDown(uint16_t& Key, TShiftState Shift) {
    if (Board) Board->KeyNudge(Key);
    const bool ctrl = (Shift & ssCtrl) != 0;
    switch (Key) {
        case VK_ESCAPE:
            // Handled here once: the key goes no further, so the question is asked once.
            Key = 0;
            Close();
            break;
        case 'A':
        case VK_NUMPAD1:
            if (ctrl && Board) {
                Board->SelectAll();
                Board->Redraw(true);
            }
            break;
        case 'D':
        case VK_NUMPAD4:
            if (ctrl && Board) {
                Board->SelectNone();
                Board->Redraw(true);
            }
            break;
        case VK_F11: ToggleMenuBar(); break;
        default: break;
    }
}

void TfrmMain::Image321MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!Board) return;
    Image321->SetFocus();
    int col = -1, row = -1;
    Board->PiecesMouseDown(Sender, Shift, X, Y, Button, col, row);
    if (Button == mbRight && col == -1 && row == -1 && PopupEnabled) {
        POINT p{X, Y};
        if (Image321->HandleAllocated()) ClientToScreen(static_cast<HWND>(Image321->Handle()), &p);
        ShowPopupMenu(p.x, p.y);
    }
}

}  // namespace mosaro
