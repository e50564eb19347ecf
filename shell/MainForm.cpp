// The main window's life: creation, the start project, the close question and destruction.
#include "shell/MainForm.h"

#include <system_error>

#include "classlib/Application.h"
#include "classlib/Exceptions.h"
#include "classlib/Random.h"
#include "classlib/ScopeExit.h"
#include "classlib/Streams.h"
#include "classlib/SystemColors.h"
#include "imaging/ColorConvert.h"
#include "data/AppendedData.h"
#include "data/ExtImages.h"
#include "shell/DialogSolution.h"
#include "shell/FormHtml.h"
#include "shell/GameRules.h"
#include "shell/ShellPlatform.h"

namespace mosaro {
namespace {

TfrmMain* mainWindow = nullptr;

}  // namespace

TfrmMain* MainWindow() { return mainWindow; }

TfrmMain::TfrmMain(std::filesystem::path ProgramFile, std::vector<std::string> Args, IShellDialogs& Dialogs)
    : TForm(nullptr), programFile_(std::move(ProgramFile)), args_(std::move(Args)), dialogs_(Dialogs) {
    // The docks and menus come before every other part of the window.
    Menus = std::make_unique<TGameMenus>(Project, *this);
    SetCaption(Application().Title());
    // Like every form, the window starts hidden; the first game shows it.
    Hide();
    SetBounds(0, 0, 800, 600);
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetParent(this);
    for (const int width : {50, 50, 100, 50}) StatusBar1->AddPanel(width);
    Image321 = new TImage32(this);
    Image321->SetParent(this);
    Image321->SetAlign(alClient);
    Image321->SetColor(clAppWorkSpace);
    Image321->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y,
                                   TCustomLayer*) { Image321MouseDown(sender, button, shift, x, y); };
    // Every key reaches the window first.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) { FormKeyDown(key, shift); };
    OnCloseQuery = [this](TObject*, bool& canClose) { canClose = FormCloseQuery(); };
    OnClose = [this](TObject*, TCloseAction&) {
        Life.Closed = true;
        if (OnClosed) OnClosed();
    };
    // The file "-T" deletes is fixed now, before any dialog can change the current folder.
    if (DeleteProjectAtClose(args_)) {
        std::error_code ec;
        deleteAtClose_ = std::filesystem::absolute(args_[0], ec);
    }
    Solution = MakeComponent<TfrmSolution>();
    Sounds = std::make_unique<TGameSounds>(Project, *this);
    Banners = std::make_unique<TGameBanners>(Project, *this);
    Look.Skin = std::make_unique<TSkinLook>(
        Project, TSkinLook::TParts{*this, *StatusBar1, *Image321, *Banners,
                                   [](TScriptItem& command) { command.Execute(); },
                                   [this] { Menus->HideMenuBar(); }});
    mainWindow = this;
}

TfrmMain::~TfrmMain() {
    FormDestroy();
    if (mainWindow == this) mainWindow = nullptr;
}

void TfrmMain::AttachWindow() {
    HandleNeeded();
    // The form starts maximised: it covers the work area of the screen.
    const TRect area = ShellPlatform().WorkArea();
    SetBounds(area.Left, area.Top, area.Width(), area.Height());
    SetWindowState(wsMaximized);
}

void TfrmMain::ReportError(const std::string& text) {
    std::string message = text;
    if (message.empty() || message.back() != '.') message += '.';
    dialogs_.Message(message, Application().Title(), mtError, mbOK);
}

void TfrmMain::RequestTerminate() {
    Life.TerminateRequested = true;
    if (OnTerminate)
        OnTerminate();
    else
        Application().Terminate();
}

void TfrmMain::FormCreate() {
    AttachWindow();
    Life.StartingUp = true;
    Randomize();
    ProgramDir = programFile_.parent_path();
    LoadHighScores();
    Game.CheatCount = 0;
    Life.NoConfirmQuit = Life.ExitRequested = false;
    Image321->Bitmap().SetSize(Image321->Width(), Image321->Height());
    Image321->Bitmap().Clear(Color32(clAppWorkSpace));
    Game.Board.reset();
    Game.Scale = 3.0f;
    Game.TimeTrial = false;
    Game.StartTicks = 0;
    Look.OutlineColour = 0xFFFFFF;
    Sounds->SoundOn = true;
    Game.SequencePos = 0;
    try {
        LoadStartProject();
        if (Life.TerminateRequested) return;
        // The splash goes however the first start ends: after the cut it covered, or with a start
        // that never reached one (no picture to play, one that does not read, none picked).
        const ScopeExit hideSplash([this] { dialogs_.HideSplash(); });
        ShowSplash();
        NewGame();
    } catch (const std::exception& e) {
        // The window opens without a game; the error is shown as the application shows any.
        ReportError(e.what());
        Show();
    }
    Life.StartingUp = false;
    // A start that ended the program (a project without a picture to play) runs no script.
    if (!Project || Life.TerminateRequested) return;
    if (Project->StartScript.ScriptCount() > 0) Hide();
    Life.RunningStartScript = true;
    try {
        RunScript(Project->StartScript);
    } catch (...) {
        // A command that fails ends the script and is reported as any command's failure is; the
        // window then shows below as after any script.
        Application().HandleException(this);
    }
    if (Life.ExitRequested) RequestTerminate();
    Life.RunningStartScript = false;
    // A script that leaves no window of the game showing (its page closed without starting a
    // game, or none of its commands showed one) would leave the player an invisible program: the
    // window shows as it is, to be played or closed.
    const bool pageShows = HtmlPage && HtmlPage->Visible();
    if (!Visible() && !pageShows && !Life.ExitRequested && !Life.TerminateRequested && !Life.Closed) Show();
}

void TfrmMain::LoadHighScores() {
    if (!std::filesystem::exists(HighScoreFile())) return;
    try {
        TFileStream file(HighScoreFile(), fmOpenRead);
        HighScores.Image().Clear();
        HighScores.Image().CopyAllFrom(file);
    } catch (const std::exception&) {
        // A file that is there but cannot be read may still hold the player's scores: the table
        // starts empty and the file is left as it is at close.
        keepHighScoreFile_ = true;
        return;
    }
    try {
        HighScores.ReadScores();
    } catch (const std::exception&) {
        // A file cut short keeps every whole entry before the cut; they are written back at close.
    }
}

void TfrmMain::LoadProject(TStream& stream, TMemoryStream* extra) {
    StopGame();
    if (!Project) {
        auto project = MakeComponent<TMosaroProject2>();
        project->LoadFromStream(stream);
        Project = std::move(project);
    }
    // The extra pictures of a built program replace its puzzle pictures.
    if (extra && extra->Size() > 0) {
        extra->SetPosition(0);
        TExtMosaroImages images;
        images.LoadFromStream(*extra);
        images.AddToProject(Project.get());
    }
    // The project's chosen skin is the one its games start with.
    Look.Skin->SkinIndex = Project->SkinIndex;
    Game.PlayList.clear();
    for (const TBMPData& pic : Project->Pictures)
        if ((pic.ID >> 16) == 0) Game.PlayList.push_back(pic.ID);
}

void TfrmMain::LoadStartProject() {
    TMemoryStream project, extra;
    std::filesystem::path source = programFile_;  // the file the project is read from
    try {
        if (ReadAppendedData(programFile_, project, extra)) {
            project.SetPosition(0);
            LoadProject(project, &extra);
            Embedded = true;
        } else if (!args_.empty()) {
            source = args_[0];
            TFileStream file(source, fmOpenRead);
            LoadProject(file, nullptr);
            Embedded = false;
        } else {
            RequestTerminate();
        }
    } catch (const EFOpenError&) {
        // Its message names the file that cannot be opened.
        throw;
    } catch (const std::exception&) {
        // Whatever the reader found wrong (a damaged block, data that does not unpack), the player
        // learns which file is not a project; nothing of it is played.
        Project.reset();
        Game.PlayList.clear();
        throw EReadError(source.string() + "\r\n\r\nProject doesn't contain valid data.");
    }
}

void TfrmMain::ShowSplash() {
    if (Project && !Project->Splash.Empty()) dialogs_.ShowSplash(*Project);
}

bool TfrmMain::FormCloseQuery() {
    // With a game, its music pauses with it and comes back with it, unless the player had paused it.
    TGamePause pause(Game.Board, TGamePause::psSilent, Game.Board ? Sounds.get() : nullptr);
    Sounds->PlayEventSound(ssQuit);
    Life.CloseHtmlAfterAction = true;
    bool canClose = true;
    if (!Life.NoConfirmQuit)
        canClose = dialogs_.Message("Quit " + Application().Title() + "?", Application().Title(), mtConfirmation,
                                    mbYesNo) == mrYes;
    if (canClose) {
        pause.StayPaused();
    } else {
        // The exit the player refused is forgotten with or without a game: a start script's exit
        // command then does not end the program after all.
        Life.ExitRequested = false;
        Life.CloseHtmlAfterAction = false;
    }
    return canClose;
}

void TfrmMain::FormDestroy() {
    if (!lifetime_.End()) return;
    if (Project) {
        try {
            RunScript(Project->ExitScript);
        } catch (...) {
            // The window is going; nothing is left to report to.
        }
    }
    // The solution window shows the play area's picture: it goes first.
    HideSolutionWindow();
    Game.Board.reset();
    Banners->Hide();
    Game.PlayList.clear();
    Project.reset();
    Application().OnIdle = nullptr;
    // "-T" deletes the file the first argument names, whether or not its project loaded, unless
    // the project was appended to the program (the argument then named no project of this game).
    // Only a file goes: a folder of that name stays.
    if (!deleteAtClose_.empty() && !Embedded) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(deleteAtClose_, ec))
            std::filesystem::remove(deleteAtClose_, ec);
    }
    if (keepHighScoreFile_) return;
    try {
        HighScores.SaveToFile(HighScoreFile());
    } catch (...) {
        // A folder that cannot be written loses the table of this run only.
    }
}

void TfrmMain::RunScript(const TActionItem& Script) {
    for (int i = 0; i < Script.ScriptCount(); ++i) Script.GetScript(i)->Execute();
}

}  // namespace mosaro
