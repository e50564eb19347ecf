// The end of a game: the win road (high score, win dialog or win script, what comes next), the
// loss, and the clock.
#include <algorithm>
#include <cstdint>

#include "classlib/SystemColors.h"
#include "data/ActionCodes.h"
#include "imaging/ColorConvert.h"
#include "shell/GameRules.h"
#include "shell/MainForm.h"
#include "shell/SkinLayout.h"

namespace mosaro {

void TfrmMain::WinEvent(TObject*) {
    if (Game.WinHandled) return;
    Game.WinHandled = true;
    // However the game was won (the solvers place pieces without a placing event), the count
    // shows every piece in place.
    ShowPieceCount();
    // The win road may start the next game, which frees this play area and builds the menus
    // anew; it runs once the play area's own handling of the release or tick has returned, and
    // after a menu open meanwhile has closed.
    Menus->PostAfterMenus(lifetime_.Guard([this] { HandleWin(); }));
}

void TfrmMain::HandleWin() {
    Sounds->StopSimpleSound();
    Sounds->PauseMusic();
    Sounds->PlayEventSound(ssWin);
    SetStatus(2, {});
    if (Game.CheatCount == 0) CheckHighScore();
    bool scriptRan = false;
    const TActionItem* win = Project ? &Project->WinScript : nullptr;
    const bool hasItems = win && win->ScriptCount() > 0;
    const int32_t firstCode = hasItems ? win->GetScript(0)->ID() : 0;
    if (hasItems && firstCode != acNone && firstCode != acAskPlayAgain) {
        RunScript(*win);
        scriptRan = true;
    } else {
        ShowWinDialog(Game.Level);
    }
    Game.CheatCount = 0;
    if (scriptRan || !Project) return;
    if (Project->PictureMode != 1) {
        if (hasItems && firstCode == acAskPlayAgain) AskPlayAgain("Play again?");
        return;
    }
    if (Game.SequencePos + 1 < static_cast<int>(Game.PlayList.size())) {
        switch (dialogs_.NextPicture()) {
            case mrOk:
                ++Game.SequencePos;
                NewGame();
                break;
            case mrYes: NewGame(); break;
            case mrCancel:
                Game.SequencePos = 0;
                ClearPlayArea();
                Life.NoConfirmQuit = true;
                Close();
                break;
            default: break;
        }
    } else {
        AskPlayAgain("No more image to play. Play again from first image?");
    }
}

void TfrmMain::AskPlayAgain(const std::string& Question) {
    const bool again = dialogs_.Message(Question, "Confirm", mtConfirmation, mbYesNo) == mrYes;
    Game.SequencePos = 0;
    if (again) {
        NewGame();
        return;
    }
    ClearPlayArea();
    Life.NoConfirmQuit = true;
    Close();
}

void TfrmMain::ClearPlayArea() {
    Image321->SetColor(clBtnFace);
    Image321->Bitmap().Clear(Color32(clBtnFace));
    SetStatus(0, {});
    SetStatus(1, {});
    Sounds->PauseMusic();
}

int32_t TfrmMain::TimeTaken() const {
    if (!Game.Board) return 0;
    const int32_t ticks = Game.Board->Board().Ticks();
    if (!Game.TimeTrial || !Project) return ticks;
    // A time trial's clock counts down from the limit: what it shows is the time left.
    const int64_t taken = int64_t{Project->TimeLimit} - ticks;
    return static_cast<int32_t>(std::clamp<int64_t>(taken, 0, INT32_MAX));
}

void TfrmMain::CheckHighScore() {
    if (!Project || !Game.Board) return;
    int32_t lo = Project->MinPieces, hi = Project->MaxPieces;
    if (lo == -1 && hi == -1)
        if (const TPictureSetting* s = CurrentPictureSetting()) {
            lo = s->MinPieces;
            hi = s->MaxPieces;
        }
    const std::optional<uint8_t> found = ClassifyScoreRange(lo, hi);
    Game.Level = found.value_or(0);
    if (!found) return;
    int position = 0;
    if (!HighScores.IsHighScore(TimeTaken(), position, Game.Level)) return;
    EnterHighScore();
    if (Project->HighscoreEntry.ShowTable) ShowHighScoreTable(Game.Level);
}

void TfrmMain::EnterHighScore() {
    const int32_t ticks = TimeTaken();
    if (Project && Project->HighscoreEntry.UseHtmlEntry) {
        if (const std::optional<std::string> name = EnterNameOnPage()) HighScores.AddScore({*name, ticks, Game.Level});
        return;
    }
    const std::string name = dialogs_.EnterName();
    HighScores.AddScore({name, ticks, Game.Level});
}

void TfrmMain::ShowHighScoreTable(uint8_t ALevel) {
    std::vector<THighScoreRow> rows;
    for (int i = 0; i < 10; ++i) {
        const THighScoreData d = HighScores.GetScore(ALevel, i);
        if (d.Time == -1) continue;
        rows.push_back({std::to_string(i + 1), d.Name, FormatTicks(d.Time)});
    }
    dialogs_.ShowHighScores(rows);
}

void TfrmMain::ShowWinDialog(uint8_t ALevel) {
    TWinDialogText text;
    if (Game.Board && Game.Board->Board().EnabledTimer()) text.TimeText = FormatTicks(TimeTaken());
    const int total = Game.Board ? Game.Board->Board().PiecesTotal() : 0;
    if (Game.CheatCount == 0) {
        text.Caption = "Win";
        text.Headline = "You Win!";
        text.FontSize = 36;
    } else if (Game.CheatCount == total) {
        text.Caption = text.Headline = "Auto solve complete";
        text.FontSize = 20;
    } else {
        text.Caption = "Win with cheat";
        text.Headline = "You win but you cheat " + std::to_string(Game.CheatCount) + "X";
        text.FontSize = 16;
    }
    text.TimeLabel = "Time to complete puzzle: ";
    dialogs_.ShowWin(text);
    ShowHighScoreTable(ALevel);
}

void TfrmMain::HandleLose(TObject*) {
    // Like the win road, the answer may start a new game: it runs after the clock's tick, with no
    // menu open.
    Menus->PostAfterMenus(lifetime_.Guard([this] {
        Sounds->PauseMusic();
        Sounds->PlayEventSound(ssLose);
        dialogs_.ShowWin({"Lose", "You Lose!", 0, "Your estimated time to solve:", FormatTicks(Game.StartTicks)});
        Sounds->StopSimpleSound();
        SetStatus(2, {});
        if (dialogs_.PlayAgain() == mrOk) {
            NewGame();
            return;
        }
        ClearPlayArea();
        Life.NoConfirmQuit = true;
        Close();
    }));
}

void TfrmMain::HandleTicks(TObject*, int& Ticks) {
    if (Game.Board && !Game.Board->Board().EnabledTimer()) return;
    const std::string text = FormatTicks(Ticks);
    Look.Skin->DrawClocks(text);
    SetStatus(2, text);
    if (Project && Project->SkinLook == kFullScreenLook) Menus->ShowTime(text);
}

}  // namespace mosaro
