// Starting a game: the picture, the difficulty, the cut and the play area.
#include <algorithm>
#include <exception>

#include "classlib/Application.h"
#include "classlib/ByteReader.h"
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
namespace {

// The project's stored game as a saved game: its grid, the piece scale and the piece records of
// its stored-game stream. A stream shorter than the records is a read error.
std::unique_ptr<TMosaroFile> StoredGame(const TMosaroProject2& p) {
    auto game = std::make_unique<TMosaroFile>();
    game->PiecesX = p.LayoutPiecesX;
    game->PiecesY = p.LayoutPiecesY;
    game->Scale = static_cast<float>(p.PieceScale);
    game->Version = TMosaroFile::kWriteVersion;
    const uint64_t count = uint64_t{p.LayoutPiecesX} * p.LayoutPiecesY;
    if (count > TMosaroFile::kMaxPieces || count * TPieceRecord::kSize > p.LayoutData.size())
        throw EReadError("Stream read error");
    ByteReader in(std::span<const uint8_t>(p.LayoutData));
    game->Records.reserve(static_cast<std::size_t>(count));
    for (uint64_t i = 0; i < count; ++i) game->Records.push_back(ReadPieceRecord(in));
    return game;
}

int IndexOfPicture(const TMosaroProject2& project, uint32_t id) {
    for (std::size_t i = 0; i < project.Pictures.size(); ++i)
        if (project.Pictures[i].ID == id) return static_cast<int>(i);
    return -1;
}

}  // namespace

void TfrmMain::HideSolutionWindow() {
    Solution->Hide();
    Solution->SolutionBitmap = nullptr;
}

void TfrmMain::ToggleSolutionWindow() {
    if (Solution->Visible()) {
        HideSolutionWindow();
        return;
    }
    Solution->SolutionBitmap = Board ? &Board->Board().SolutionBitmap() : nullptr;
    // The finished picture stays above the game, and the game keeps the keyboard: its menu keys
    // and shortcuts go on working.
    ShellPlatform().KeepAbove(*Solution, *this);
    Solution->Show();
    if (Image321->CanFocus()) Image321->SetFocus();
}

void TfrmMain::StopGame() {
    HideSolutionWindow();
    Application().OnIdle = nullptr;
    Sounds->PauseMusic();
    if (Board && !Board->Board().GamePaused()) Board->TogglePause();
}

int TfrmMain::PickPicture() {
    if (!Project || PlayList.empty()) return -1;
    int position = -1;
    switch (Project->PictureMode) {
        case 0: position = PlayList.size() == 1 ? 0 : dialogs_.ChoosePicture(*Project); break;
        case 1:
            if (SequencePos < 0 || SequencePos >= static_cast<int>(PlayList.size())) SequencePos = 0;
            position = SequencePos;
            break;
        case 2: position = Random(static_cast<int>(PlayList.size())); break;
        default: return -1;
    }
    if (position < 0 || position >= static_cast<int>(PlayList.size())) return -1;
    return IndexOfPicture(*Project, PlayList[static_cast<std::size_t>(position)]);
}

void TfrmMain::NewGame() {
    StopGame();
    PictureIndex = PickPicture();
    {
        // The window shows again however the set-up ends.
        const ScopeExit showAgain([this] { Show(); });
        Hide();
        if (PictureIndex != -1) {
            StartGame(PictureIndex);
            AfterStart();
        }
        if (!RunningStartScript) HideHtmlPage();
    }
    if (Visible()) BringToFront();
    if (Board && Image321->CanFocus()) Image321->SetFocus();
}

uint32_t TfrmMain::PreparePicture(int APictureIndex, TSpriteDrawParam& Param, std::vector<uint8_t>& Background) {
    TMosaroProject2& p = *Project;
    WallpaperIndex = p.WallpaperIndex;
    Param.BackgroundStream = nullptr;
    Param.BackgroundStyle = static_cast<int32_t>(p.BackgroundStyle);
    if (p.Pictures.size() > 1) {
        Param.BackgroundStyle = 0;
        // A background index outside the picture list means no background.
        if (WallpaperIndex >= 0 && WallpaperIndex < static_cast<int>(p.Pictures.size())) {
            const TBMPData& wall = p.Pictures[static_cast<std::size_t>(WallpaperIndex)];
            if ((wall.ID & 0xFFFF) == 0) {
                Background = wall.Stream;
                for (const TWallpaperSetting& s : p.WallpaperSettings)
                    if (s.PictureID == wall.ID) Param.BackgroundStyle = static_cast<int32_t>(s.BackgroundStyle);
            }
        }
    }
    const TBMPData& pic = p.Pictures.at(static_cast<std::size_t>(APictureIndex));
    DecodeJpeg(pic.Stream.data(), pic.Stream.size(), CurrentPicture);
    return pic.ID;
}

TPictureSetting* TfrmMain::CurrentPictureSetting() const {
    if (!Project || PictureIndex < 0 || PictureIndex >= static_cast<int>(Project->Pictures.size())) return nullptr;
    return Project->FindPictureSetting(Project->Pictures[static_cast<std::size_t>(PictureIndex)].ID);
}

void TfrmMain::SetupPieces(TMosaroSpriteCreator& Creator, const TMosaroFile* SavedGame) {
    TMosaroProject2& p = *Project;
    const auto runGrid = [&](int32_t lo, int32_t hi) {
        int cell = 0, knob = 0, cols = 0, rows = 0;
        float scale = 0.0f;
        ComputeGrid(lo, hi, CurrentPicture.Width(), CurrentPicture.Height(), cell, knob, cols, rows, scale,
                    Creator.BoardWidth, Creator.BoardHeight);
        Creator.SetScale(scale);
    };
    if (SavedGame) {
        // A restored game plays at its saved level: the project's range and the picture's own
        // setting become that level's standard range. Scale stays as it is.
        Level = SavedGame->Level;
        int32_t lo = 0, hi = 0;
        StandardRange(Level, lo, hi);
        p.MinPieces = lo;
        p.MaxPieces = hi;
        if (TPictureSetting* s = p.FindPictureSetting(PictureID)) {
            s->MinPieces = lo;
            s->MaxPieces = hi;
        }
        if (lo >= 0 && hi >= 2) runGrid(lo, hi);
        return;
    }
    if (!p.PictureSettings.empty()) {
        const TPictureSetting* s = p.FindPictureSetting(PictureID);
        if (!s) return;
        const TRangeScale r = ClassifyPlayRange(s->MinPieces, s->MaxPieces, static_cast<float>(p.PieceScale), true);
        Scale = r.Scale;
        if (r.Level) Level = *r.Level;
        if (s->MinPieces >= 0 && s->MaxPieces >= 2)
            runGrid(s->MinPieces, s->MaxPieces);
        else
            Creator.SetScale(Scale);
        Scale = Creator.Scale;
        return;
    }
    const TRangeScale r = ClassifyPlayRange(p.MinPieces, p.MaxPieces, static_cast<float>(p.PieceScale), false);
    Scale = r.Scale;
    if (r.Level) Level = *r.Level;
    if (p.MinPieces >= 0 && p.MaxPieces >= 2)
        runGrid(p.MinPieces, p.MaxPieces);
    else
        Creator.SetScale(Scale);
}

void TfrmMain::StartGame(int APictureIndex, const TMosaroFile* SavedGame) {
    SettingUp = true;
    const ScopeExit endSetUp([this] { SettingUp = false; });
    try {
        TMosaroProject2& p = *Project;
        PopupEnabled = Menus->BuildPopupMenu();
        Application().SetTitle(p.Title);
        SetCaption(p.Title);
        if (p.FormPosition <= poOwnerFormCenter) SetPosition(static_cast<TPosition>(p.FormPosition));
        Sounds->SoundOn = p.SoundOn != 0;
        if (!p.Icon.Empty()) SetIcon(p.Icon);
        if (p.Pictures.empty()) {
            dialogs_.Message("Project doesn't contain any bitmap.", "Error", mtError, mbOK);
            RequestTerminate();
            return;
        }
        Sounds->Load();
        Skin->ApplyLook();
        Menus->ApplyLook();
        Skin->ApplyLayout();
        if (p.SkinLook == kFullScreenLook) Menus->ShowClockItem();

        TSpriteDrawParam param;
        std::vector<uint8_t> background;
        PictureID = PreparePicture(APictureIndex, param, background);
        TMemoryStream backgroundStream(std::move(background));
        if (backgroundStream.Size() > 0) param.BackgroundStream = &backgroundStream;

        // The stored game is the layout of the first puzzle picture; it is offered for that one only.
        std::unique_ptr<TMosaroFile> stored;
        if (!SavedGame && (p.LayoutPiecesX != 0 || p.LayoutPiecesY != 0) && !PlayList.empty() && PictureID == PlayList.front() &&
            dialogs_.Message("Project contains saved game data. Play saved game?", "Information", mtInformation,
                             mbYesNo) == mrYes)
            stored = StoredGame(p);
        const TMosaroFile* restore = SavedGame ? SavedGame : stored.get();
        auto made = restore ? std::make_unique<TMosaroSpriteCreator>(restore->Layout(), CurrentPicture)
                            : std::make_unique<TMosaroSpriteCreator>(CurrentPicture);
        TMosaroSpriteCreator& creator = *made;
        creator.SetBoardWidth(Image321->ClientWidth());
        creator.SetBoardHeight(Image321->ClientHeight());
        creator.BoardRect = {0, 0, Image321->ClientWidth(), Image321->ClientHeight()};
        SetupPieces(creator, SavedGame);
        // A restored game is cut at the scale it was saved with.
        if (SavedGame) creator.SetScale(SavedGame->Scale);
        if (p.UseFixedShapes == 1)
            if (const std::vector<uint32_t>* shapes = p.FindPieceShapes(PictureID)) creator.PieceShapes = *shapes;
        creator.BevelPoly = &BevelPoly;
        creator.NoPieceRotation = p.NoPieceRotation != 0;
        creator.NoPieceShadow = p.NoPieceShadow != 0;
        creator.FlatPiece = p.FlatPiece != 0;
        OutlineColour = p.OutlineColor;
        Magnet = p.Magnet;
        creator.OutlineColor = OutlineColour;

        const bool withSplash = !p.Splash.Empty() && StartingUp;
        if (!withSplash) dialogs_.BeginProgress();
        creator.SetOnProgress([this](TMosaroSpriteCreator&, int position, int count) {
            dialogs_.Progress(position, count);
            Application().ProcessMessages();
        });
        {
            // The splash or the progress goes however the cut ends.
            const ScopeExit endProgress([&] {
                if (withSplash)
                    dialogs_.HideSplash();
                else
                    dialogs_.EndProgress();
            });
            creator.CreatePieces();
        }
        CreateBoard(creator, param, SavedGame);
        OldFormatFile = creator.OldSavedGame;
        CutScale = creator.Scale;
        ShowMenuSwitches();
    } catch (const EStreamError&) {
        Image321->Bitmap().Clear(Color32(clAppWorkSpace));
        dialogs_.Message("Project doesn't contain valid data.", "Error", mtError, mbOK);
        RequestTerminate();
    } catch (const std::exception& e) {
        // Any other failure (a picture that does not decode, a cut that fails) is reported and
        // leaves the window without a game instead of ending the set-up half done.
        Image321->Bitmap().Clear(Color32(clAppWorkSpace));
        ReportError(e.what());
    }
}

void TfrmMain::CreateBoard(TMosaroSpriteCreator& Creator, const TSpriteDrawParam& Param,
                           const TMosaroFile* SavedGame) {
    Board.reset();
    Board = std::make_unique<TSpriteDraw>(*Image321, Creator, Param);
    WinHandled = false;
    TPlayBoard& b = Board->Board();
    b.SetBevelPoly(&BevelPoly);
    b.SetDrawContinue(false);
    b.SetMosaroMagnet(Magnet);
    Board->OnWin = [this](TObject* sender) { WinEvent(sender); };
    Board->OnPiecesClick = [this](TObject* sender, int x, int y) { PiecesClick(sender, x, y); };
    Board->OnPiecesRotate = [this](TObject* sender, int x, int y) { PiecesRotate(sender, x, y); };
    Board->OnPiecesInRightPlace = [this](TObject* sender, int x, int y) { PiecesInRightPlace(sender, x, y); };
    b.SetNoPieceRotation(Project->NoPieceRotation != 0);
    b.SetNoPieceShadow(Project->NoPieceShadow != 0);
    b.SetFlatPiece(Project->FlatPiece != 0);
    Board->SetOnLose([this](TObject* sender) { HandleLose(sender); });
    TimeTrial = Project->TimeTrialMode != 0;
    b.SetTimeTrialMode(TimeTrial);
    if (SavedGame)
        StartTicks = static_cast<int32_t>(std::min<uint32_t>(SavedGame->Ticks, INT32_MAX));
    else
        StartTicks = TimeTrial ? static_cast<int32_t>(Project->TimeLimit) : 0;
    b.SetTicks(StartTicks);
    Sounds->HasSounds = !Project->Sounds.empty();
    Sounds->ResumeMusic();
    Board->SetOnTicks([this](TObject* sender, int& ticks) { HandleTicks(sender, ticks); });
    ShowPieceCount();
}

void TfrmMain::AfterStart() {
    if (Board) Board->Redraw(false);
}

}  // namespace mosaro
