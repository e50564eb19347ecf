// Starting a game: the picture, the difficulty, the cut and the play area.
#include <algorithm>
#include <cmath>
#include <exception>

#include "classlib/Application.h"
#include "classlib/BackgroundWork.h"
#include "classlib/Exceptions.h"
#include "classlib/Jpeg.h"
#include "classlib/Random.h"
#include "classlib/ScopeExit.h"
#include "classlib/Streams.h"
#include "classlib/SystemColors.h"
#include "data/MosaroFile.h"
#include "engine/Grid.h"
#include "engine/SpriteCreator.h"
#include "imaging/ColorConvert.h"
#include "shell/DialogSolution.h"
#include "shell/GameRules.h"
#include "shell/MainForm.h"
#include "shell/ShellPlatform.h"
#include "shell/SkinLayout.h"

namespace mosaro {
void TfrmMain::HideSolutionWindow() {
    Solution->Hide();
    Solution->SolutionBitmap = nullptr;
}

void TfrmMain::ToggleSolutionWindow() {
    if (Solution->Visible()) {
        HideSolutionWindow();
        return;
    }
    Solution->SolutionBitmap = Game.Board ? &Game.Board->Board().SolutionBitmap() : nullptr;
    // The finished picture stays above the game, and the game keeps the keyboard: its menu keys
    // and shortcuts go on working.
    Solution->Show();
    if (Image321->CanFocus()) Image321->SetFocus();
    ShellPlatform().KeepAbove(*Solution, *this);
}

void TfrmMain::StopGame() {
    HideSolutionWindow();
    Application().OnIdle = nullptr;
    Sounds->PauseMusic();
    if (Game.Board && !Game.Board->Board().GamePaused()) Game.Board->Board().TogglePause();
}

int TfrmMain::PickPicture() {
    if (!Project || Game.PlayList.empty()) return -1;
    int position = -1;
    switch (Project->PictureMode) {
        case 0: position = Game.PlayList.size() == 1 ? 0 : dialogs_.ChoosePicture(*Project); break;
        case 1:
            if (Game.SequencePos < 0 || Game.SequencePos >= static_cast<int>(Game.PlayList.size()))
                Game.SequencePos = 0;
            position = Game.SequencePos;
            break;
        case 2: position = Random(static_cast<int>(Game.PlayList.size())); break;
        default: return -1;
    }
    if (position < 0 || position >= static_cast<int>(Game.PlayList.size())) return -1;
    return Project->IndexOfPicture(Game.PlayList[static_cast<std::size_t>(position)]);
}

void TfrmMain::NewGame() { PlayGame({}); }

void TfrmMain::PlayGame(TGameStart Start) {
    StopGame();
    Game.PictureIndex = Start.PictureIndex ? *Start.PictureIndex : PickPicture();
    Start.PictureIndex = Game.PictureIndex;
    {
        // The window shows again however the set-up ends, in the state it is in now: the board is
        // made as large as the play area is then. A minimised window comes back first, so that
        // the board is not made for the size of an icon.
        if (WindowState() == wsMinimized) SetWindowState(wsNormal);
        const ScopeExit showAgain([this] { Show(); });
        Hide();
        // A project without a picture to play is reported by the start itself.
        if (Game.PictureIndex != -1 || (Project && Game.PlayList.empty())) {
            StartGame(Start);
            AfterStart();
        }
        // The page of the last game goes, also a start page whose link started this game: its
        // modal loop ends once the link's command has returned, whatever that command's own
        // closing rule (a page kept up by its about link would stay behind the whole game).
        HideHtmlPage();
    }
    if (Visible()) BringToFront();
    if (Game.Board && Image321->CanFocus()) Image321->SetFocus();
}

void TfrmMain::PrepareBackground(TSpriteDrawParam& Param, std::vector<uint8_t>& Background) {
    TMosaroProject2& p = *Project;
    Look.WallpaperIndex = p.WallpaperIndex;
    Param.BackgroundStream = nullptr;
    Param.BackgroundStyle = static_cast<int32_t>(p.BackgroundStyle);
    if (p.Pictures.size() <= 1) return;
    Param.BackgroundStyle = 0;
    // A background index outside the picture list means no background.
    if (Look.WallpaperIndex < 0 || Look.WallpaperIndex >= static_cast<int>(p.Pictures.size())) return;
    const TBMPData& wall = p.Pictures[static_cast<std::size_t>(Look.WallpaperIndex)];
    if ((wall.ID & 0xFFFF) != 0) return;
    Background = wall.Stream;
    for (const TWallpaperSetting& s : p.WallpaperSettings)
        if (s.PictureID == wall.ID) Param.BackgroundStyle = static_cast<int32_t>(s.BackgroundStyle);
}

uint32_t TfrmMain::PreparePicture(int APictureIndex, TSpriteDrawParam& Param, std::vector<uint8_t>& Background,
                                  int32_t& Width, int32_t& Height) {
    PrepareBackground(Param, Background);
    const TBMPData& pic = Project->Pictures.at(static_cast<std::size_t>(APictureIndex));
    ReadJpegSize(pic.Stream.data(), pic.Stream.size(), Width, Height);
    return pic.ID;
}

void TfrmMain::DecodePicture(int APictureIndex, const TMosaroSpriteCreator& Creator) {
    // The cut shrinks the picture to its grid: it is decoded only as large as that needs, which
    // the library does for a fraction of the full decode.
    const TBMPData& pic = Project->Pictures.at(static_cast<std::size_t>(APictureIndex));
    const int reduction = JpegReductionFor(Creator.PictureWidth, Creator.PictureHeight,
                                           Creator.PictureRect.Width(), Creator.PictureRect.Height());
    DecodeJpeg(pic.Stream.data(), pic.Stream.size(), Game.CurrentPicture, reduction);
}

TPictureSetting* TfrmMain::CurrentPictureSetting() const {
    if (!Project || Game.PictureIndex < 0 || Game.PictureIndex >= static_cast<int>(Project->Pictures.size()))
        return nullptr;
    return Project->FindPictureSetting(Project->Pictures[static_cast<std::size_t>(Game.PictureIndex)].ID);
}

void TfrmMain::SetupPieces(TMosaroSpriteCreator& Creator, const TGameStart& Start, float SavedScale) {
    TMosaroProject2& p = *Project;
    const auto runGrid = [&](int32_t lo, int32_t hi) {
        int cell = 0, knob = 0, cols = 0, rows = 0;
        float scale = 0.0f;
        ComputeGrid(lo, hi, Creator.PictureWidth, Creator.PictureHeight, cell, knob, cols, rows, scale,
                    Creator.BoardWidth, Creator.BoardHeight);
        Creator.SetScale(scale);
    };
    if (Start.Saved) {
        // A restored game plays at its saved level: the project's range and the picture's own
        // setting become that level's standard range. Scale stays as it is.
        Game.Level = Start.Saved->Level;
        int32_t lo = 0, hi = 0;
        StandardRange(Game.Level, lo, hi);
        p.MinPieces = lo;
        p.MaxPieces = hi;
        if (TPictureSetting* s = p.FindPictureSetting(Game.PictureID)) {
            s->MinPieces = lo;
            s->MaxPieces = hi;
        }
        // The pieces are cut at the scale they were saved with; the level's grid gives the scale
        // only to a file whose scale cannot be used.
        if (std::isfinite(SavedScale) && SavedScale > 0.0f)
            Creator.SetScale(SavedScale);
        else if (lo >= 0 && hi >= 2)
            runGrid(lo, hi);
        return;
    }
    if (!p.PictureSettings.empty()) {
        const TPictureSetting* s = p.FindPictureSetting(Game.PictureID);
        if (!s) return;
        const TRangeScale r = ClassifyPlayRange(s->MinPieces, s->MaxPieces, static_cast<float>(p.PieceScale), true);
        Game.Scale = r.Scale;
        if (r.Level) Game.Level = *r.Level;
        if (s->MinPieces >= 0 && s->MaxPieces >= 2)
            runGrid(s->MinPieces, s->MaxPieces);
        else
            Creator.SetScale(Game.Scale);
        Game.Scale = Creator.Scale;
        return;
    }
    const TRangeScale r = ClassifyPlayRange(p.MinPieces, p.MaxPieces, static_cast<float>(p.PieceScale), false);
    Game.Scale = r.Scale;
    if (r.Level) Game.Level = *r.Level;
    if (p.MinPieces >= 0 && p.MaxPieces >= 2)
        runGrid(p.MinPieces, p.MaxPieces);
    else
        Creator.SetScale(Game.Scale);
}

void TfrmMain::StartGame(TGameStart& Start) {
    Life.SettingUp = true;
    const ScopeExit endSetUp([this] { Life.SettingUp = false; });
    try {
        TMosaroProject2& p = *Project;
        Menus->BuildPopupMenu();
        Application().SetTitle(p.Title);
        SetCaption(p.Title);
        if (p.FormPosition <= poOwnerFormCenter) SetPosition(static_cast<TPosition>(p.FormPosition));
        Sounds->SoundOn = p.SoundOn != 0;
        if (!p.Icon.Empty()) SetIcon(p.Icon);
        // Nothing to play: no picture at all, or backgrounds only.
        if (Game.PlayList.empty()) {
            dialogs_.Message("Project doesn't contain any bitmap.", "Error", mtError, mbOK);
            RequestTerminate();
            return;
        }
        Look.Skin->ApplyLook();
        Menus->ApplyLook();
        Look.Skin->ApplyLayout();
        if (p.SkinLook == kFullScreenLook) Menus->ShowClockItem();

        TSpriteDrawParam param;
        std::vector<uint8_t> background;
        const int index = Start.PictureIndex.value_or(-1);
        int32_t width = 0, height = 0;
        Game.PictureID = PreparePicture(index, param, background, width, height);
        TMemoryStream backgroundStream(std::move(background));
        if (backgroundStream.Size() > 0) param.BackgroundStream = &backgroundStream;

        // The stored game is the layout of the first puzzle picture; it is offered for that one only.
        if (!Start.Layout && (p.LayoutPiecesX != 0 || p.LayoutPiecesY != 0) && !Game.PlayList.empty() &&
            Game.PictureID == Game.PlayList.front() &&
            dialogs_.Message("Project contains saved game data. Play saved game?", "Information", mtInformation,
                             mbYesNo) == mrYes)
            Start.Layout = StoredGameLayout(p);
        const float savedScale = Start.Layout ? Start.Layout->Scale : 0.0f;
        auto made = Start.Layout ? std::make_unique<TMosaroSpriteCreator>(std::move(*Start.Layout), width, height)
                                 : std::make_unique<TMosaroSpriteCreator>(width, height);
        Start.Layout.reset();
        TMosaroSpriteCreator& creator = *made;
        creator.SetBoardWidth(Image321->ClientWidth());
        creator.SetBoardHeight(Image321->ClientHeight());
        creator.BoardRect = {0, 0, Image321->ClientWidth(), Image321->ClientHeight()};
        SetupPieces(creator, Start, savedScale);
        if (p.UseFixedShapes == 1)
            if (const std::vector<uint32_t>* shapes = p.FindPieceShapes(Game.PictureID)) creator.PieceShapes = *shapes;
        creator.BevelPoly = &Look.BevelPoly;
        creator.NoPieceRotation = p.NoPieceRotation != 0;
        creator.NoPieceShadow = p.NoPieceShadow != 0;
        creator.FlatPiece = p.FlatPiece != 0;
        Look.OutlineColour = p.OutlineColor;
        Game.Magnet = p.Magnet;
        creator.OutlineColor = Look.OutlineColour;

        // The grid and the pieces' places here (they draw from the random generator); the
        // picture's decoding and its cut on a thread of their own, while this one loads the
        // sounds, shows the progress and handles the messages.
        creator.PrepareGrid();
        // The last game's board goes first: it draws with the bevel store the cut now fills, so a
        // start that fails from here on leaves the window without a game.
        Game.Board.reset();
        creator.PlacePieces();
        TBackgroundWork cut(
            [this, index, &creator](const TReportProgress& report) {
                DecodePicture(index, creator);
                creator.SetOnProgress([&report](TMosaroSpriteCreator&, int position, int count) {
                    report(position, count);
                });
                creator.ResizeWorkPicture(Game.CurrentPicture);
                creator.CutPlacedPieces();
                creator.SetOnProgress({});  // the report ends with this work
            },
            [this](int position, int count) { dialogs_.Progress(position, count); });
        // The play area's layers (its background decoded and drawn) meanwhile, too.
        std::unique_ptr<TBoardLayers> layers;
        TBackgroundWork layering(
            [&layers, &param, width = Image321->ClientWidth(), height = Image321->ClientHeight(),
             workspace = Color32(clAppWorkSpace)](const TReportProgress&) {
                layers = PrepareBoardLayers(param, width, height, workspace);
            },
            {});
        Sounds->Load();
        const bool withSplash = !p.Splash.Empty() && Life.StartingUp;
        if (!withSplash) dialogs_.BeginProgress();
        {
            // The splash or the progress goes however the cut ends.
            const ScopeExit endProgress([&] {
                if (withSplash)
                    dialogs_.HideSplash();
                else
                    dialogs_.EndProgress();
            });
            cut.Wait();
        }
        Game.OldFormatFile = creator.OldSavedGame;
        Game.CutScale = creator.Scale;
        layering.Wait();
        CreateBoard(std::move(creator), param, Start, std::move(layers));
        ShowMenuSwitches();
    } catch (const EStreamError&) {
        LeaveNoGame();
        dialogs_.Message("Project doesn't contain valid data.", "Error", mtError, mbOK);
        RequestTerminate();
    } catch (const std::exception& e) {
        // Any other failure (a picture that does not decode, a cut that fails) is reported and
        // leaves the window without a game instead of ending the set-up half done.
        LeaveNoGame();
        ReportError(e.what());
    }
}

void TfrmMain::LeaveNoGame() {
    // The game the start was to replace ends too, wherever the start failed: no paused game is
    // left behind the cleared play area.
    Game.Board.reset();
    Image321->Bitmap().Clear(Color32(clAppWorkSpace));
}

void TfrmMain::CreateBoard(TMosaroSpriteCreator&& Creator, const TSpriteDrawParam& Param, const TGameStart& Start,
                           std::unique_ptr<TBoardLayers> Layers) {
    Game.Board.reset();
    // The board takes the creator's pieces, picture and look (bevels, no turning, no shadows,
    // flat pieces), on the layers made during the cut.
    Game.Board = MakeComponent<TSpriteDraw>(*Image321, std::move(Creator), Param, std::move(Layers));
    Game.WinHandled = false;
    TPlayBoard& b = Game.Board->Board();
    b.SetDrawContinue(false);
    b.SetMosaroMagnet(Game.Magnet);
    Game.Board->OnWin = [this](TObject* sender) { WinEvent(sender); };
    Game.Board->OnPiecesClick = [this](TObject* sender, int x, int y) { PiecesClick(sender, x, y); };
    Game.Board->OnPiecesRotate = [this](TObject* sender, int x, int y) { PiecesRotate(sender, x, y); };
    Game.Board->OnPiecesInRightPlace = [this](TObject* sender, int x, int y) { PiecesInRightPlace(sender, x, y); };
    Game.Board->SetOnLose([this](TObject* sender) { HandleLose(sender); });
    Game.TimeTrial = Project->TimeTrialMode != 0;
    b.SetTimeTrialMode(Game.TimeTrial);
    if (Start.Saved)
        Game.StartTicks = static_cast<int32_t>(std::min<uint32_t>(Start.Saved->Ticks, INT32_MAX));
    else
        Game.StartTicks = Game.TimeTrial ? static_cast<int32_t>(Project->TimeLimit) : 0;
    b.SetTicks(Game.StartTicks);
    Sounds->HasSounds = !Project->Sounds.empty();
    Sounds->ResumeMusic();
    Game.Board->SetOnTicks([this](TObject* sender, int& ticks) { HandleTicks(sender, ticks); });
    ShowPieceCount();
}

void TfrmMain::AfterStart() {
    if (Game.Board) Game.Board->Board().Redraw(false);
}

}  // namespace mosaro
