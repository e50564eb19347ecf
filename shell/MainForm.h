// TfrmMain: the main window of the game. It finds and loads the project, starts games on its
// play-area host Image321, answers the play area's win, loss and clock events, runs the project's
// scripts through the action dispatcher, and saves the high-score table when it is destroyed.
//
// The window keeps the game flow. The dialogs come through IShellDialogs; the menus (TGameMenus),
// the sounds (TGameSounds), the banners (TGameBanners) and the skin (TSkinLook) are small objects
// the window owns and talks to, each made with the window and given the parts of it that it works
// on. Its state is kept in a few objects, each changed by one side of the window: the running
// game (Game: the play area, the picture, level, scale and clock it plays with), the look (Look:
// the skin, the pieces' outline and bevels, the wallpaper), the flags of the window's life (Life)
// and the file commands' dialogs (Files).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Lifetime.h"
#include "data/HighScore.h"
#include "data/Project.h"
#include "engine/SpriteDraw.h"
#include "imaging/Image32.h"
#include "shell/GameBanners.h"
#include "shell/GameFileDialogs.h"
#include "shell/GameLook.h"
#include "shell/GameMenus.h"
#include "shell/GameSounds.h"
#include "shell/GameStart.h"
#include "shell/RunningGame.h"
#include "shell/ShellDialogs.h"
#include "shell/WindowLife.h"

namespace mosaro {

class TMosaroSpriteCreator;
class TfrmHTML;
class TfrmSolution;

class TfrmMain : public TForm {
public:
    // ProgramFile: the program's own file (its folder holds the high-score file). Args: the
    // command-line arguments after the program name.
    TfrmMain(std::filesystem::path ProgramFile, std::vector<std::string> Args, IShellDialogs& Dialogs);
    // Runs FormDestroy.
    ~TfrmMain() override;
    std::string ClassName() const override { return "TfrmMain"; }

    // The window's life.
    void FormCreate();
    bool FormCloseQuery();
    void FormDestroy();
    // Runs when the window has agreed to close (as the application's main form it then ends the
    // message loop).
    std::function<void()> OnClosed;
    // "Ask the application to terminate": OnTerminate when set, else the application's Terminate.
    std::function<void()> OnTerminate;
    bool TerminateRequested() const { return Life.TerminateRequested; }
    bool Closed() const { return Life.Closed; }

    void LoadStartProject();
    void ShowSplash();

    // Games. Every command that starts one goes through PlayGame: it stops the running game,
    // hides the window while the new one is set up (StartGame, AfterStart), closes the page shown
    // (a modal one once the command that started the game has returned), and shows the window
    // again.
    void NewGame();
    void PlayGame(TGameStart Start);
    void StopGame();
    int PickPicture();
    void StartGame(TGameStart& Start);
    void AfterStart();

    // Win, loss and the clock.
    void WinEvent(TObject* Sender);
    void HandleWin();
    void HandleLose(TObject* Sender);
    void HandleTicks(TObject* Sender, int& Ticks);
    void CheckHighScore();
    void EnterHighScore();
    void ShowWinDialog(uint8_t ALevel);
    void ShowHighScoreTable(uint8_t ALevel);
    void AskPlayAgain(const std::string& Question);
    void ClearPlayArea();

    // Commands, keys and mouse.
    void ExecuteAction(TScriptSender* Sender, int32_t Code, const TScriptParameter& Parameters);
    void FormKeyDown(uint16_t& Key, TShiftState Shift);
    void Image321MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void RunScript(const TActionItem& Script);

    // File commands: saved games, the picture, a stand-alone game.
    void txSaveClick();
    void txOpenFromProjectClick();
    bool LoadSavedGame(const std::filesystem::path& FileName);
    void ResaveSavedGame(const std::filesystem::path& FileName);
    void SavePicture();
    void BuildExecutable();

    // Parts and state, as the game and its tests see them.
    TImage32* Image321 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TComponentPtr<TMosaroProject2> Project;
    THighScore HighScores;
    std::filesystem::path ProgramDir;
    bool Embedded = false;  // the project was appended to the program
    // The finished picture, made hidden with the window and shown or hidden by the solution
    // command while a game runs.
    TComponentPtr<TfrmSolution> Solution;
    TWindowLife Life;
    TGameFileDialogs Files{*this};

    // The menus, the sounds and the banners: small objects the window owns and talks to (made
    // with the window, the menus first). They keep what the project shows and plays; the look
    // keeps the skin, and the running game the play area.
    std::unique_ptr<TGameMenus> Menus;
    std::unique_ptr<TGameSounds> Sounds;
    std::unique_ptr<TGameBanners> Banners;
    TGameLook Look;
    TRunningGame Game;
    // The current skin's picture where the window shows it (screen coordinates), when a skin is
    // in use: the about form is centred over it.
    std::optional<TRect> SkinArea() const;
    // The play area's piece events: click, turn, in place.
    void PiecesClick(TObject* Sender, int X, int Y);
    void PiecesRotate(TObject* Sender, int X, int Y);
    void PiecesInRightPlace(TObject* Sender, int X, int Y);
    // The skin chooser; a new skin redraws the game's background on the play area.
    void SelectSkin();

    // HTML pages (shell/HtmlPages.cpp): the page window (owned by this window, made on the first
    // page) and the folder the project's pages lie in.
    TfrmHTML* HtmlPage = nullptr;
    std::filesystem::path PageFolder() const;
    // The project's high-score entry page, shown modally; the name entered, or nothing when the
    // page was not confirmed. EntryPage: that page while it is shown.
    std::optional<std::string> EnterNameOnPage();
    TfrmHTML* EntryPage = nullptr;

    const std::vector<std::string>& Args() const { return args_; }
    std::filesystem::path HighScoreFile() const { return ProgramDir / "highscorefile.dat"; }

private:
    // Reads the high-score file beside the program into HighScores, when there is one.
    void LoadHighScores();
    void LoadProject(TStream& stream, TMemoryStream* extra);
    void ReportError(const std::string& text);
    void SetStatus(int Panel, const std::string& Text) { StatusBar1->SetPanelText(Panel, Text); }
    // The play area's count of pieces not in place and of all pieces, in the status bar.
    void ShowPieceCount();
    // The time the game has taken: its clock, or in a time trial the limit less the time left.
    int32_t TimeTaken() const;
    void RequestTerminate();
    // The background and the picture's ID and full size (read from its header).
    uint32_t PreparePicture(int APictureIndex, TSpriteDrawParam& Param, std::vector<uint8_t>& Background,
                            int32_t& Width, int32_t& Height);
    // Game.CurrentPicture := the picture decoded as large as Creator's grid (PrepareGrid) needs;
    // Creator cuts it. Runs on the cut's thread: reads the project only.
    void DecodePicture(int APictureIndex, const TMosaroSpriteCreator& Creator);
    // The background of the game: its picture's JPEG bytes (none for no picture) and style.
    void PrepareBackground(TSpriteDrawParam& Param, std::vector<uint8_t>& Background);
    // The stored setting of the picture being played, or nil.
    TPictureSetting* CurrentPictureSetting() const;
    void SetupPieces(TMosaroSpriteCreator& Creator, const TGameStart& Start, float SavedScale);
    // After a start that failed: no game, the play area cleared.
    void LeaveNoGame();
    void CreateBoard(TMosaroSpriteCreator&& Creator, const TSpriteDrawParam& Param, const TGameStart& Start,
                     std::unique_ptr<TBoardLayers> Layers);
    void PlayPicture(int Position);
    void ChooseDifficulty();
    void ShowHighScoreCommand();
    void AttachWindow();

    // The page command: hides the page shown, then shows the page its one string parameter
    // names ("file[,width,height]"); with other parameters nothing more.
    void ShowHtmlPage(const TScriptParameter& Parameters);  // shell/HtmlPages.cpp
    void HideHtmlPage();
    // The about dialog; a page whose link opened it stays up afterwards.
    void ShowAbout() {
        dialogs_.ShowAbout(Project.get(), SkinArea());
        Life.CloseHtmlAfterAction = false;
    }
    void ShowHelpContents();
    // The check marks of the menus' switches from the game's state.
    void ShowMenuSwitches();
    void HideSolutionWindow();
    void ToggleSolutionWindow();

    std::filesystem::path programFile_;
    std::vector<std::string> args_;
    std::filesystem::path deleteAtClose_;
    // The high-score file is there but could not be read: it is not overwritten at close.
    bool keepHighScoreFile_ = false;
    IShellDialogs& dialogs_;
    // Calls posted by this window run only while it lives; it ends when the window's clean-up
    // (FormDestroy) begins.
    TLifetime lifetime_;
};

// The running main window, or nil: the action dispatcher does nothing without one.
TfrmMain* MainWindow();
// Makes the project's scripts run their commands on the main window.
void InstallActionDispatcher();

}  // namespace mosaro
