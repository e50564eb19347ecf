// The main window's side of its look and sounds: the sounds of the play area's piece events, the
// skin chooser, and the skin buttons' commands.
#include "classlib/Streams.h"
#include "shell/MainForm.h"
#include "shell/SkinLayout.h"

namespace mosaro {

// Each piece event of the play area only plays its sound. The event's sender and two ints are not
// used.
void TfrmMain::PiecesClick(TObject*, int, int) { Sounds->PlayEventSound(ssClicked); }

void TfrmMain::PiecesRotate(TObject*, int, int) { Sounds->PlayEventSound(ssTurned); }

// Placing a piece also refreshes the status bar, since the count of pieces left has just changed.
void TfrmMain::PiecesInRightPlace(TObject*, int, int) {
    Sounds->PlayEventSound(ssInPlace);
    ShowPieceCount();
}

// Status panel 0 shows the pieces left and panel 1 the total. With no board the panels keep what
// they showed.
void TfrmMain::ShowPieceCount() {
    if (!Game.Board) return;
    SetStatus(0, std::to_string(Game.Board->Board().PiecesLeft()));
    SetStatus(1, std::to_string(Game.Board->Board().PiecesTotal()));
}

// The rectangle is in screen coordinates: the window's top-left corner plus the skin picture's
// size. There is none unless the skinned look is in use and its background picture is non-empty.
std::optional<TRect> TfrmMain::SkinArea() const {
    if (!Project || Project->SkinLook != kSkinnedLook || !Look.Skin || !Look.Skin->ImageBack) return std::nullopt;
    const TBitmap32& picture = Look.Skin->ImageBack->Bitmap();
    if (picture.Empty()) return std::nullopt;
    return TRect{Left(), Top(), Left() + picture.Width(), Top() + picture.Height()};
}

void TfrmMain::SelectSkin() {
    if (!Project) return;
    // Whether the game was paused is read before the skin changes, so a paused game stays hidden
    // behind its background afterwards.
    const bool paused = Game.Board && Game.Board->Board().GamePaused();
    int chosen = Project->SkinIndex;
    // A cancelled chooser, or the skin already shown, changes nothing.
    if (!dialogs_.ChooseSkin(*Project, chosen) || chosen == Look.Skin->SkinIndex) return;
    Look.Skin->SkinIndex = chosen;
    Project->SkinIndex = chosen;
    Look.Skin->ApplySkin(chosen);
    // Without a board or a picture in play there is no background to rebuild.
    if (!Game.Board || Game.PictureIndex < 0) return;
    TSpriteDrawParam param;
    std::vector<uint8_t> background;
    PrepareBackground(param, background);
    // The stream lives until ApplyBackground returns, because param only points at it. An empty
    // background leaves BackgroundStream unset.
    TMemoryStream backgroundStream(std::move(background));
    if (backgroundStream.Size() > 0) param.BackgroundStream = &backgroundStream;
    Game.Board->Board().ApplyBackground(param, Image321->Width(), Image321->Height());
    if (paused)
        Game.Board->Board().DrawBackgroundOnly();
    else
        Game.Board->Board().Redraw(true);
}

}  // namespace mosaro
