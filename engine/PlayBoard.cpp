// The board's set-up, backgrounds and the composition of the frame.
#include "engine/PlayBoard.h"

#include <algorithm>
#include <cstddef>

#include "classlib/Jpeg.h"
#include "classlib/Numbers.h"
#include "engine/Background.h"
#include "engine/PieceDraw.h"
#include "engine/Rle.h"
#include "engine/SpriteCreator.h"

namespace mosaro {

namespace {

constexpr TColor32 kOpaqueBlack = 0xFF000000;
constexpr TColor32 kBandColor = 0xFF0000FF;
// Selected pieces are blended at 127 of 255 over the display, and the sprite's master alpha is set
// back to 255 after them.
constexpr uint32_t kSelectedAlpha = 127;
constexpr uint32_t kShadowAlpha = 220;

// Dst is resized to Src first, so copying Width x Height pixels never runs past Dst's buffer.
void CopyPixels(TBitmap32& dst, const TBitmap32& src) {
    dst.SetSize(src.Width(), src.Height());
    std::copy_n(src.Bits(), static_cast<std::size_t>(src.Width()) * static_cast<std::size_t>(src.Height()),
                dst.Bits());
}

// Antialiased bevel lines may touch one pixel past the piece box on every side; two are kept.
constexpr int32_t kBevelReach = 2;

// Pins a 64-bit coordinate to the int32 range, so a box near INT32_MAX plus its reach is held at
// the limit instead of wrapping to a negative edge.
int32_t Clamped(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// An empty rectangle (width or height zero or less) never widens the union: Union({}, r) is r, so
// a union can start from an empty rectangle.
TRect Union(const TRect& a, const TRect& b) {
    if (a.Width() <= 0 || a.Height() <= 0) return b;
    if (b.Width() <= 0 || b.Height() <= 0) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// Copies Area (clipped to both bitmaps, which have the same size) from Src to Dst.
void CopyArea(TBitmap32& dst, const TBitmap32& src, const TRect& area) {
    // Right and Bottom count as exclusive here: an area of {0, 0, 10, 5} copies 10 pixels on each
    // of rows 0 to 4.
    const int32_t w = std::min(dst.Width(), src.Width()), h = std::min(dst.Height(), src.Height());
    const int32_t left = std::max(area.Left, 0), right = std::min(area.Right, w);
    const int32_t top = std::max(area.Top, 0), bottom = std::min(area.Bottom, h);
    // Nothing is copied when the area is empty after clipping, for example an area that lies
    // wholly left of the bitmap.
    if (left >= right || top >= bottom) return;
    const auto n = static_cast<std::size_t>(right - left);
    for (int32_t y = top; y < bottom; ++y) std::copy_n(src.GetScanLine(y) + left, n, dst.GetScanLine(y) + left);
}

// Workspace, under the picture of Param's JPEG stream placed by Param's style (when there is one).
void DrawBoardBackground(TBitmap32& background, const TSpriteDrawParam& param, TColor32 workspace) {
    background.Clear(workspace);
    if (param.BackgroundStream == nullptr) return;
    // The stream is rewound so that it is decoded from its start even when an earlier load left it
    // at its end.
    param.BackgroundStream->Seek(0, TSeekOrigin::soBeginning);
    TJPEGImage jpeg;
    jpeg.LoadFromStream(*param.BackgroundStream);
    TBitmap32 picture;
    picture.Assign(jpeg);
    const int32_t w = background.Width(), h = background.Height();
    // A board with no area keeps only the workspace colour; the picture has already been decoded
    // by this point.
    if (w <= 0 || h <= 0) return;
    // A picture covering the board is shown from its top-left corner whatever the style. Only
    // that board-sized part is ever visible, so only that part is kept.
    if (picture.Width() >= w && picture.Height() >= h) {
        picture.SetDrawMode(dmOpaque);
        background.Draw(0, 0, picture);
        return;
    }
    // Styles 1 to 3 centre, tile or stretch a picture smaller than the board. Any other value
    // draws it at the top-left corner over the workspace colour.
    switch (param.BackgroundStyle) {
        case 1: DrawCentered(background, picture); break;
        case 2: DrawTiled(background, picture); break;
        case 3: DrawStretched(background, picture); break;
        default: background.Draw(0, 0, picture); break;
    }
}

// Layers for a board of Width x Height: the given ones when they have its size, else new ones.
std::unique_ptr<TBoardLayers> LayersFor(std::unique_ptr<TBoardLayers> given, TPlayPort& port,
                                        const TSpriteDrawParam& param, int32_t width, int32_t height) {
    // Negative sizes count as zero, so given 0 x 0 layers still match a board of negative size.
    width = std::max(width, 0);
    height = std::max(height, 0);
    const auto fits = [&](const TBitmap32& b) { return b.Width() == width && b.Height() == height; };
    // All three layers must have the board's size. If even one differs, a whole new set is made
    // and the given layers are dropped.
    if (given && fits(given->Background) && fits(given->Work) && fits(given->Display)) return given;
    return PrepareBoardLayers(param, width, height, port.WorkspaceColor());
}

}  // namespace

// Builds three board-sized layers: Display cleared to zero, Work filled with the workspace colour,
// and Background drawn from the parameters.
std::unique_ptr<TBoardLayers> PrepareBoardLayers(const TSpriteDrawParam& param, int32_t width, int32_t height,
                                                 TColor32 workspace) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    auto layers = std::make_unique<TBoardLayers>();
    // Each layer is written once here, so that the first frame finds its memory ready.
    layers->Display.SetSize(width, height);
    layers->Display.Clear(0);
    layers->Work.SetSize(width, height);
    layers->Work.Clear(workspace);
    layers->Background.SetSize(width, height);
    // Without a file name, the background comes from the JPEG stream and style. With one, the
    // file's picture is drawn at the top-left corner and no style is applied.
    if (param.BackgroundName.empty()) {
        DrawBoardBackground(layers->Background, param, workspace);
    } else {
        // The picture goes onto the board-sized background: the layers keep the board's size.
        TBitmap32 picture;
        picture.LoadFromFile(param.BackgroundName);
        if (width > 0 && height > 0) layers->Background.Draw(0, 0, picture);
    }
    return layers;
}

// The creator's pieces are moved in, and its work picture is swapped into the solution, so the
// creator gives up both instead of having them copied.
TPlayBoard::TPlayBoard(TPlayPort& port, TMosaroSpriteCreator&& creator, const TSpriteDrawParam& param,
                       int32_t boardWidth, int32_t boardHeight, std::unique_ptr<TBoardLayers> layers)
    : TPlayBoard(port, creator, std::move(creator.Pieces), &creator.WorkPicture, param, boardWidth, boardHeight,
                 std::move(layers)) {}

// Copies the creator's pieces and assigns its work picture, leaving the creator unchanged. New
// layers are always made, since none are given.
TPlayBoard::TPlayBoard(TPlayPort& port, const TMosaroSpriteCreator& creator, const TSpriteDrawParam& param,
                       int32_t boardWidth, int32_t boardHeight)
    : TPlayBoard(port, creator, TPieces(creator.Pieces), nullptr, param, boardWidth, boardHeight, nullptr) {}

// display_, background_ and work_ are references to the bitmaps in layers_, so layers_ must be
// initialised before them. LayersFor clamps the raw board size itself.
TPlayBoard::TPlayBoard(TPlayPort& port, const TMosaroSpriteCreator& creator, TPieces pieces, TBitmap* solution,
                       const TSpriteDrawParam& param, int32_t boardWidth, int32_t boardHeight,
                       std::unique_ptr<TBoardLayers> layers)
    : port_(port),
      layers_(LayersFor(std::move(layers), port, param, boardWidth, boardHeight)),
      display_(layers_->Display),
      background_(layers_->Background),
      work_(layers_->Work) {
    FillDiv25Table(div25_);
    look_.NoRotation = creator.NoPieceRotation;
    look_.NoShadow = creator.NoPieceShadow;
    look_.Flat = creator.FlatPiece;
    look_.BevelPoly = creator.BevelPoly;
    // The timer is created disabled, so GameTimerTick does not run until something enables it.
    clock_.Timer = port_.MakeTimer(1000, [this] { GameTimerTick(); });
    clock_.Timer->SetEnabled(false);

    // A negative grid size counts as zero, which gives an empty piece array.
    piecesX_ = std::max(creator.PiecesX, 0);
    piecesY_ = std::max(creator.PiecesY, 0);
    // The pieces of the grid, buffers included (only rotation 0 without turning).
    SetPiecesSize(pieces_, piecesY_, piecesX_);
    for (int32_t r = 0; r < piecesY_; ++r)
        for (int32_t c = 0; c < piecesX_; ++c) {
            // When the piece array is smaller than the grid, the missing cells stay fresh default
            // records instead of being read past the array's end.
            if (static_cast<std::size_t>(r) >= pieces.size() || static_cast<std::size_t>(c) >= pieces[r].size())
                continue;
            TPieceSprite& p = pieces_[r][c];
            p = std::move(pieces[r][c]);
            // Rotation is masked to 0..3, so a stored 5 becomes 1.
            p.Rotation &= 3;
            // With rotation off, the buffers for rotations 1 to 3 are freed and only those of
            // rotation 0 are kept.
            if (look_.NoRotation)
                for (int rot = 1; rot < kRotationCount; ++rot) {
                    p.RLEData[rot].clear();
                    p.Shadow[rot].clear();
                }
        }
    piecesLeft_ = CountPiecesLeft();
    cellSize_ = creator.CellSize;
    knobSize_ = creator.KnobSize;
    scale_ = creator.Scale;
    // Columns are the outer loop and rows the inner one. The drawing loops walk zpos_ backwards,
    // so the entry at its front is drawn last and ends on top.
    for (int32_t c = 0; c < piecesX_; ++c)
        for (int32_t r = 0; r < piecesY_; ++r)
            zpos_.push_back({static_cast<uint16_t>(c), static_cast<uint16_t>(r)});
    if (solution)
        solution_.Swap(*solution);
    else
        solution_.Assign(creator.WorkPicture);

    boardW_ = std::max(boardWidth, 0);
    boardH_ = std::max(boardHeight, 0);
    // The solution picture is centred: a 1000-wide board and an 800-wide picture give offsetX_ =
    // 100. A picture wider than the board gives a negative offset.
    offsetX_ = (boardW_ - solution_.Width()) / 2;
    offsetY_ = (boardH_ - solution_.Height()) / 2;
    // The whole board is marked changed, so the first RestoreDisplay copies the full work buffer.
    DisplayReplaced();
    pieceSprite_.SetDrawMode(dmBlend);
    shadowSprite_.SetDrawMode(dmBlend);
    shadowSprite_.SetMasterAlpha(kShadowAlpha);
    // When the background came from a file, backgroundStyle_ keeps its default value.
    if (param.BackgroundName.empty()) backgroundStyle_ = param.BackgroundStyle;
}

TPlayBoard::~TPlayBoard() {
    // The port's idle handling is switched off only if this board switched it on.
    if (draw_.IdleInstalled) port_.SetIdle(false);
}

void TPlayBoard::SetIdle(bool installed) {
    draw_.IdleInstalled = installed;
    port_.SetIdle(installed);
}

void TPlayBoard::SetIndexX(int32_t value) {
    // An index out of range is ignored and the old value is kept.
    if (value >= 0 && value < piecesX_) indexX_ = value;
}

void TPlayBoard::SetIndexY(int32_t value) {
    if (value >= 0 && value < piecesY_) indexY_ = value;
}

void TPlayBoard::SetOnPiecesDraw(TPiecesDrawEvent handler) {
    onPiecesDraw_ = std::move(handler);
    // Setting a handler also switches on idle processing on the port.
    SetIdle(true);
}

// --- Backgrounds ------------------------------------------------------------------------------

void TPlayBoard::ApplyBackground(const TSpriteDrawParam& param, int32_t width, int32_t height) {
    // Resizing the layers invalidates the display, so the whole board is marked changed. The
    // background is redrawn, but the work buffer is not rebuilt here.
    boardW_ = std::max(width, 0);
    boardH_ = std::max(height, 0);
    background_.SetSize(boardW_, boardH_);
    work_.SetSize(boardW_, boardH_);
    display_.SetSize(boardW_, boardH_);
    DisplayReplaced();
    backgroundStyle_ = param.BackgroundStyle;
    DrawBoardBackground(background_, param, port_.WorkspaceColor());
}

void TPlayBoard::SetBackgroundName(const std::string& fileName) {
    // Work is cleared along with the background, so the Redraw(true) below must rebuild it from
    // the new background, resting pieces included.
    background_.Clear(kOpaqueBlack);
    work_.Clear(kOpaqueBlack);
    DisplayReplaced();
    TBitmap32 picture;
    picture.LoadFromFile(fileName);
    if (HasArea()) background_.Draw(0, 0, picture);
    // The resting pieces were cleared with the work buffer: they are drawn again.
    Redraw(true);
}

void TPlayBoard::SetBackgroundStream(TStream& stream) {
    // Unlike SetBackgroundName, this draws the JPEG opaque and rebuilds the work buffer here, so
    // the Redraw(false) below does not need a full rebuild.
    background_.Clear(kOpaqueBlack);
    work_.Clear(kOpaqueBlack);
    DisplayReplaced();
    TJPEGImage jpeg;
    jpeg.LoadFromStream(stream);
    TBitmap32 picture;
    picture.Assign(jpeg);
    picture.SetDrawMode(dmOpaque);
    if (HasArea()) background_.Draw(0, 0, picture);
    RebuildWork();
    Redraw(false);
}

// --- Composition ------------------------------------------------------------------------------

bool TPlayBoard::IsMoving(int32_t row, int32_t col) const {
    // During a group move only the group's members count as moving; otherwise only the last piece
    // at (lastRow_, lastCol_) does.
    if (!group_.empty())
        return std::any_of(group_.begin(), group_.end(),
                           [&](const TSelectedPieceRec& m) { return m.Row == row && m.Col == col; });
    return row == lastRow_ && col == lastCol_;
}

// Pieces are blended from the back of zpos_ forward, so earlier entries land on top. Selected and
// moving pieces are left out because they are drawn onto the display each frame.
void TPlayBoard::RebuildWork() {
    DisplayReplaced();
    if (!HasArea()) return;
    CopyPixels(work_, background_);
    if (!look_.PiecesVisible) return;
    for (auto it = zpos_.rbegin(); it != zpos_.rend(); ++it) {
        const TPieceSprite& p = pieces_[it->Row][it->Col];
        if (p.Selected || IsMoving(it->Row, it->Col)) continue;
        BlendPieceSprite(work_, pieceSprite_, p, look_.Flat, it->Col, it->Row, look_.BevelPoly);
    }
}

// NoteDrawn records the piece's box first, so the next RestoreDisplay erases it. The shadowed
// blend is used only while a piece is dragged or has moved and shadows are on.
void TPlayBoard::DrawPiece(int32_t row, int32_t col) {
    if (!Inside(row, col) || !HasArea()) return;
    const TPieceSprite& p = pieces_[row][col];
    if (p.Selected) return;
    NoteDrawn(p);
    if ((drag_.Piece || drag_.PieceMoved) && !look_.NoShadow)
        BlendPieceWithShadow(display_, pieceSprite_, shadowSprite_, p, look_.Flat, col, row, look_.BevelPoly);
    else
        BlendPieceSprite(display_, pieceSprite_, p, look_.Flat, col, row, look_.BevelPoly);
}

void TPlayBoard::DisplayReplaced() {
    // With DisplayFromWork cleared, the next RestoreDisplay copies all of work instead of only the
    // areas that were drawn.
    draw_.DisplayFromWork = false;
    draw_.Changed = {0, 0, boardW_, boardH_};
}

// The box grows by kBevelReach on the left and top, and by kShadowOffset + kBevelReach on the
// right and bottom. A 40 x 30 box at (100, 50) at rotation 0 gives {98, 48, 142 + kShadowOffset,
// 82 + kShadowOffset}.
void TPlayBoard::NoteDrawn(const TPieceSprite& piece) {
    const int64_t x = piece.X, y = piece.Y;
    const int64_t right = x + piece.BoxWidth(piece.Rotation) + kShadowOffset + kBevelReach;
    const int64_t bottom = y + piece.BoxHeight(piece.Rotation) + kShadowOffset + kBevelReach;
    draw_.Drawn.push_back({Clamped(x - kBevelReach), Clamped(y - kBevelReach), Clamped(right), Clamped(bottom)});
}

void TPlayBoard::RestoreDisplay() {
    const bool sameSize = display_.Width() == work_.Width() && display_.Height() == work_.Height();
    // Copying only the drawn areas is valid only when the display holds work plus the last drawn
    // pieces and both bitmaps have the same size. Otherwise the whole display is copied and the
    // whole board is marked changed.
    if (draw_.DisplayFromWork && sameSize) {
        // The areas one by one, or their bounding box at once where that copies less (the areas
        // of a joined group overlap).
        draw_.Changed = {};
        int64_t sum = 0;
        for (const TRect& r : draw_.Drawn) {
            draw_.Changed = Union(draw_.Changed, r);
            sum += int64_t{r.Width()} * r.Height();
        }
        // Two 50 x 50 areas offset by 10 give a 60 x 60 bounding box: 3600 is at most their 5000,
        // so the box is copied once.
        if (int64_t{draw_.Changed.Width()} * draw_.Changed.Height() <= sum)
            CopyArea(display_, work_, draw_.Changed);
        else
            for (const TRect& r : draw_.Drawn) CopyArea(display_, work_, r);
    } else {
        CopyPixels(display_, work_);
        draw_.Changed = {0, 0, work_.Width(), work_.Height()};
    }
    // Changed keeps the restored area, and IncrementalDraw later adds the newly drawn areas to it.
    draw_.Drawn.clear();
    draw_.DisplayFromWork = true;
}

// Builds one frame: the display is restored from work, selected pieces are blended at reduced
// alpha, and the moving group or single piece goes on top. Changed ends as the touched area
// clipped to the display, or {} when that is empty.
void TPlayBoard::IncrementalDraw() {
    if (!HasArea()) {
        draw_.Drawn.clear();
        draw_.Changed = {};
        return;
    }
    // With every piece selected, no piece is resting, so work becomes the bare background and the
    // whole display is replaced.
    if (draw_.AllSelected) {
        CopyPixels(work_, background_);
        DisplayReplaced();
    }
    RestoreDisplay();
    if (look_.PiecesVisible) {
        pieceSprite_.SetMasterAlpha(kSelectedAlpha);
        for (int32_t r = 0; r < piecesY_; ++r)
            for (int32_t c = 0; c < piecesX_; ++c)
                if (pieces_[r][c].Selected) {
                    NoteDrawn(pieces_[r][c]);
                    BlendPieceSprite(display_, pieceSprite_, pieces_[r][c], look_.Flat, c, r, look_.BevelPoly);
                }
        pieceSprite_.SetMasterAlpha(255);
        if (!group_.empty()) {
            // The cached group sprite is tried first. When it is refused or fails, the members are
            // blended one by one.
            if (!DrawDraggedGroup()) DrawGroupMembers();
        } else {
            DrawPiece(lastRow_, lastCol_);
        }
    }
    for (const TRect& r : draw_.Drawn) draw_.Changed = Union(draw_.Changed, r);
    const TRect board{0, 0, display_.Width(), display_.Height()};
    draw_.Changed = {std::max(draw_.Changed.Left, board.Left), std::max(draw_.Changed.Top, board.Top),
                     std::min(draw_.Changed.Right, board.Right), std::min(draw_.Changed.Bottom, board.Bottom)};
    if (draw_.Changed.Width() <= 0 || draw_.Changed.Height() <= 0) draw_.Changed = {};
}

void TPlayBoard::DrawGroupMembers() {
    // All shadows are blended before any member, so no shadow is drawn over a member of the same
    // group.
    if (!look_.NoShadow && drag_.Group)
        for (const TSelectedPieceRec& m : group_)
            if (m.DrawShadow != 0) BlendPieceShadow(display_, shadowSprite_, pieces_[m.Row][m.Col]);
    // Drawn from the bottom of the z-order up, so the group's top-left member ends on top.
    for (auto it = zpos_.rbegin(); it != zpos_.rend(); ++it)
        if (IsMoving(it->Row, it->Col)) {
            NoteDrawn(pieces_[it->Row][it->Col]);
            BlendPieceSprite(display_, pieceSprite_, pieces_[it->Row][it->Col], look_.Flat, it->Col, it->Row,
                             look_.BevelPoly);
        }
}

bool TPlayBoard::DrawDraggedGroup() {
    // A group held by the pointer is drawn frame after frame, unchanged but for its place.
    if (!drag_.Group) return false;
    TGroupSprite::TDrawing drawing;
    drawing.Flat = look_.Flat;
    drawing.BevelPoly = look_.BevelPoly;
    drawing.Combine = display_.CombineMode();
    for (auto it = zpos_.rbegin(); it != zpos_.rend(); ++it)
        if (IsMoving(it->Row, it->Col)) drawing.BottomUp.push_back({it->Row, it->Col});
    if (drawing.BottomUp.empty()) return false;
    const TPieceSprite& first = pieces_[drawing.BottomUp.front().Row][drawing.BottomUp.front().Col];
    // Each member's place is taken relative to the bottom-most member, so moving the whole group
    // leaves every offset unchanged.
    auto place = [&](TGroupSprite::TMember& m) {
        const TPieceSprite& p = pieces_[m.Row][m.Col];
        m.Rotation = p.Rotation;
        m.DX = p.X - first.X;
        m.DY = p.Y - first.Y;
    };
    for (TGroupSprite::TMember& m : drawing.BottomUp) place(m);
    if (!look_.NoShadow)
        for (const TSelectedPieceRec& g : group_)
            if (g.DrawShadow != 0) {
                drawing.ShadowOrder.push_back({g.Row, g.Col, true});
                place(drawing.ShadowOrder.back());
            }
    if (groupSprite_.Refused(drawing)) return false;
    if (!groupSprite_.Matches(drawing) && !groupSprite_.Build(pieces_, drawing, pieceSprite_)) return false;
    if (!groupSprite_.Draw(display_, pieces_, shadowSprite_)) return false;
    for (const TGroupSprite::TMember& m : drawing.BottomUp) NoteDrawn(pieces_[m.Row][m.Col]);
    return true;
}

void TPlayBoard::Present() {
    if (!HasArea()) return;
    // When a handler is set, it gets the raw display pixels instead of the port. Since it may draw
    // anywhere, the next restore copies the whole work buffer.
    if (onPiecesDraw_) {
        onPiecesDraw_(self_, display_.Bits());
        // The handler may have drawn anywhere on the display.
        DisplayReplaced();
    } else {
        port_.Present(display_);
    }
}

void TPlayBoard::UpdateHostImage() { port_.UpdateHostImage(display_); }

void TPlayBoard::Redraw(bool full) {
    // A full redraw always rebuilds work. Otherwise work is rebuilt only for a pending first
    // frame, and nothing is drawn while a band is active, though the display is still presented.
    if (full) {
        // The work buffer is built: a first frame has nothing left to build.
        RebuildWork();
        draw_.First = false;
        IncrementalDraw();
    } else if (!band_.Active) {
        if (draw_.First) {
            RebuildWork();
            draw_.First = false;
        }
        IncrementalDraw();
    }
    Present();
    UpdateHostImage();
}

void TPlayBoard::DrawBackgroundOnly() {
    // The display is marked replaced because it now holds the bare background instead of work.
    DisplayReplaced();
    if (!HasArea()) return;
    CopyPixels(display_, background_);
    UpdateHostImage();
}

void TPlayBoard::TakeBandBase() {
    // The current display, pieces included, becomes the band's base in work, and each band frame
    // copies it back before drawing the frame.
    work_.Assign(display_);
    DisplayReplaced();
}

void TPlayBoard::DrawBandFrame() {
    DisplayReplaced();
    if (!HasArea()) return;
    CopyPixels(display_, work_);
    // The corners are ordered with min and max, so a band dragged up or to the left draws the same
    // frame.
    display_.FrameRectS(std::min(band_.X1, band_.X2), std::min(band_.Y1, band_.Y2), std::max(band_.X1, band_.X2),
                        std::max(band_.Y1, band_.Y2), kBandColor);
}

void TPlayBoard::SelectAll() {
    for (TPieceRow& row : pieces_)
        for (TPieceSprite& p : row) p.Selected = true;
    // AllSelected makes the next IncrementalDraw reset work to the bare background.
    draw_.AllSelected = true;
}

void TPlayBoard::SelectNone() {
    for (TPieceRow& row : pieces_)
        for (TPieceSprite& p : row) p.Selected = false;
    draw_.AllSelected = false;
    // First makes the next idle or partial redraw rebuild work, which puts the deselected pieces
    // back into it.
    draw_.First = true;
}

void TPlayBoard::AppIdle(bool& done) {
    // Runs only for a pending first frame or while Continue is set. The first frame is drawn once
    // and then idle processing is switched off; done is cleared whenever a frame is drawn.
    if (!draw_.Continue && !draw_.First) return;
    if (draw_.First) {
        done = false;
        Redraw(false);
        draw_.First = false;
        SetIdle(false);
        return;
    }
    // Nothing moved since the last frame (a piece held still): the loop waits for input.
    if (!draw_.Moved) return;
    draw_.Moved = false;
    done = false;
    if (band_.Active && band_.Moved)
        DrawBandFrame();
    else
        IncrementalDraw();
    Present();
}

void TPlayBoard::BuildShadow(TPieceSprite& piece, int rotation) {
    // A shadow is built only where it is missing and the rotation has pixels. After a failed
    // decode the shadow stays empty, so a later call tries again.
    rotation &= 3;
    if (!piece.Shadow[rotation].empty() || piece.RLEData[rotation].empty()) return;
    const int32_t w = piece.BoxWidth(static_cast<TPieceRotation>(rotation));
    const int32_t h = piece.BoxHeight(static_cast<TPieceRotation>(rotation));
    if (w <= 0 || h <= 0) return;
    // w x h is the same at every rotation, because turning only swaps width and height, so
    // ShadowSize serves every rotation.
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<TColor32> pixels(n, 0);
    std::size_t written = 0;
    // The pixels are decoded straight into the 32-bit buffer, viewed as n x 4 bytes.
    if (!RLEDecode(piece.RLEData[rotation], {reinterpret_cast<uint8_t*>(pixels.data()), n * sizeof(TColor32)},
                   written))
        return;
    piece.ShadowSize = static_cast<uint32_t>(n);
    piece.Shadow[rotation].resize(n);
    // Blurred from the decoded piece into the shadow buffer, never in place.
    MakeShadow(pixels.data(), piece.Shadow[rotation].data(), w, h, kShadowRed, kShadowGreen, kShadowBlue, div25_);
}

}  // namespace mosaro
