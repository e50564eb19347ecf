/*
 * Lays out the pieces of a puzzle, fresh or from a saved layout, on the grid that PrepareGrid
 * derives from the scale and the picture size. A layout runs PreparePicture (grid, then the
 * resized work picture), BeginLayout to size Pieces and fix the state of this layout (use of fixed
 * shapes, scale ratio, old-file flag), then FillPiece for each cell in row-major order with
 * CurrentPiece counting along. Fresh pieces get side codes that continue the seams of neighbours
 * already filled, and start positions and rotations from the generator that Init seeds.
 */
#include "engine/SpriteCreator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "classlib/Numbers.h"
#include "classlib/Random.h"
#include "engine/Resize.h"

namespace mosaro {

namespace {

// Clamps to the int32_t range, so a product or difference computed in 64 bits does not wrap when
// narrowed.
int32_t SaturateInt(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The + 1 keeps a drawn code apart from 0, which marks a border side.
uint8_t NewSideCode() { return static_cast<uint8_t>(Random(2) + 1); }

}  // namespace

void DrawSideCodes(TPieces& pieces, int row, int col, int cols, int rows) {
    TPieceSprite& p = pieces[row][col];
    // Left and top copy the right and bottom codes of the neighbours, so those must already be
    // filled: callers go in row-major order.
    p.Sides[psLeft] = col == 0 ? 0 : pieces[row][col - 1].Sides[psRight];
    p.Sides[psTop] = row == 0 ? 0 : pieces[row - 1][col].Sides[psBottom];
    // Bottom is drawn before right; swapping them changes which random number each side gets for a
    // given seed.
    p.Sides[psBottom] = row == rows - 1 ? 0 : NewSideCode();
    p.Sides[psRight] = col == cols - 1 ? 0 : NewSideCode();
}

void ScatterPiece(TPieceSprite& p, int boardWidth, int boardHeight, bool noRotation, int pieceSide) {
    // At least 50 pixels, and at least half of a larger piece, start on the board.
    const int64_t margin = std::max<int64_t>(50, (int64_t{pieceSide} + 1) / 2);
    p.X = Random(SaturateInt(int64_t{boardWidth} - margin));
    p.Y = Random(SaturateInt(int64_t{boardHeight} - margin));
    p.StartX = p.X;
    p.StartY = p.Y;
    p.HomeX = 0;
    p.HomeY = 0;
    p.Rotation = noRotation ? 0 : static_cast<TPieceRotation>(Random(4));
    p.InitialRotation = p.Rotation;
    p.Joined = 0;
}

void LayoutFreshPiece(TPieces& pieces, int row, int col, int cols, int rows, int boardWidth, int boardHeight,
                      bool noRotation) {
    DrawSideCodes(pieces, row, col, cols, rows);
    // pieceSide stays at its default 0 here, so the margin is 50.
    ScatterPiece(pieces[row][col], boardWidth, boardHeight, noRotation);
}

TMosaroSpriteCreator::TMosaroSpriteCreator(int pictureWidth, int pictureHeight) {
    Init();
    PictureWidth = pictureWidth;
    PictureHeight = pictureHeight;
    // Set last; PreparePicture and PrepareGrid do nothing while it is false.
    Ready = true;
}

TMosaroSpriteCreator::TMosaroSpriteCreator(TSavedLayout savedLayout, int pictureWidth, int pictureHeight) {
    // Grid, scale and records reach array sizes, table indices and a division below: a layout
    // that fails these checks is refused like a file that cannot be loaded.
    if (!savedLayout.Restorable()) throw ESavedLayoutError("Error");
    // The check has already run, so a refused layout never seeds the generator.
    Init();
    PictureWidth = pictureWidth;
    PictureHeight = pictureHeight;
    saved_ = std::move(savedLayout);
    FromSavedGame = true;
    Ready = true;
}

TMosaroSpriteCreator::TMosaroSpriteCreator(const TBitmap& picture)
    : TMosaroSpriteCreator(picture.Width(), picture.Height()) {
    // The delegated constructor took the size from picture; its pixels are copied afterwards.
    Picture.Assign(picture);
}

TMosaroSpriteCreator::TMosaroSpriteCreator(TSavedLayout savedLayout, const TBitmap& picture)
    : TMosaroSpriteCreator(std::move(savedLayout), picture.Width(), picture.Height()) {
    Picture.Assign(picture);
}

void TMosaroSpriteCreator::Init() {
    Randomize();
    Scale = 1.0f;
    Outline = false;
    OutlineColor = 0x808080;
}

void TMosaroSpriteCreator::SetScale(float value) {
    // NaN, infinities, zero and negative values leave the previous Scale.
    if (std::isfinite(value) && value > 0.0f) Scale = value;
}

void TMosaroSpriteCreator::PreparePicture() {
    if (!Ready) return;
    // The grid comes first because ResizeWorkPicture sizes WorkPicture to PictureRect.
    PrepareGrid();
    ResizeWorkPicture(Picture);
}

void TMosaroSpriteCreator::PrepareGrid() {
    if (!Ready) return;
    // Cell and knob sizes always follow Scale, even for a saved game; only the piece counts come
    // from the file.
    const TGridSize grid = GridFromScale(Scale, PictureWidth, PictureHeight, BoardWidth, BoardHeight);
    CellSize = grid.CellSize;
    KnobSize = grid.KnobSize;
    if (FromSavedGame) {
        PiecesX = static_cast<int>(saved_.PiecesX);
        PiecesY = static_cast<int>(saved_.PiecesY);
    } else {
        PiecesX = grid.Cols;
        PiecesY = grid.Rows;
    }
    PiecesCount = SaturateInt(int64_t{PiecesX} * PiecesY);
    PictureRect = {0, 0, SaturateInt(CutPictureSide(PiecesX, CellSize, KnobSize)),
                   SaturateInt(CutPictureSide(PiecesY, CellSize, KnobSize))};
}

void TMosaroSpriteCreator::ResizeWorkPicture(const TBitmap& source) {
    // A creator made from a picture size lays pieces out only.
    if (source.Empty()) return;
    // A transparent source takes the general resize, then AvoidBlack over the whole WorkPicture;
    // the opaque path lifts black row by row inside the resize.
    if (source.Transparent()) {
        ResizeBitmap(source, WorkPicture, PictureRect.Width(), PictureRect.Height(), 0);
        AvoidBlack();
        return;
    }
    // The usual opaque picture: resized and lifted off the key in bands, on the cut's threads.
    ResizeOpaqueNearest(source, WorkPicture, PictureRect.Width(), PictureRect.Height(), CutThreads, AvoidBlackRow);
}

bool TMosaroSpriteCreator::PieceShapesUsable() const {
    // PiecesTotal must be set before this runs, as BeginLayout does. Byte i holds side i:
    // 0x00020100 reads left 0, top 1, right 2, bottom 0.
    if (PieceShapes.size() != static_cast<std::size_t>(PiecesTotal)) return false;
    // The codes index the cutter's tables: a list with any code outside 0..2 is not used.
    for (uint32_t shape : PieceShapes)
        for (int i = 0; i < 4; ++i)
            if (((shape >> (8 * i)) & 0xFF) > 2) return false;
    return true;
}

void TMosaroSpriteCreator::BeginLayout(bool cutting) {
    SetPiecesSize(Pieces, PiecesY, PiecesX);
    PiecesTotal = PiecesCount;
    CurrentPiece = 0;
    // Fixed shapes apply only when cutting and when the list fits the grid; LayoutPieces passes
    // false and so always draws codes.
    useShapes_ = cutting && PieceShapesUsable();
    ratio_ = 1.0;
    if (FromSavedGame) {
        OldSavedGame = 0;
        // Older files keep ratio 1 and are flagged, which makes AdjustRestoredPosition leave their
        // pieces where they are.
        if (saved_.Version < TSavedLayout::kScaledVersion) {
            OldSavedGame = 1;
        } else {
            // Example: cutting at Scale 1.5 a game saved at 1.0 gives ratio 1.5, so a joined piece
            // at X 200 moves to 300.
            ratio_ = static_cast<double>(Scale) / static_cast<double>(saved_.Scale);
        }
    }
}

void TMosaroSpriteCreator::FillPiece(int row, int col, bool cutting) {
    TPieceSprite& p = Pieces[row][col];
    if (FromSavedGame) {
        const TPieceRecord& r = saved_.Records[static_cast<std::size_t>(row) * PiecesX + col];
        p.Sides = r.Sides;
        p.X = r.X;
        p.Y = r.Y;
        p.HomeX = r.HomeX;
        p.HomeY = r.HomeY;
        p.StartX = r.StartX;
        p.StartY = r.StartY;
        p.Width = r.Width;
        p.Height = r.Height;
        p.Rotation = r.Rotation;
        p.InitialRotation = r.InitialRotation;
        p.Joined = r.Joined;
        // Without piece rotation only the upright image is made: a turned piece could not be drawn.
        if (NoPieceRotation) {
            p.Rotation = 0;
            p.InitialRotation = 0;
        }
        return;
    }
    if (useShapes_) {
        // Indexed by CurrentPiece, which the caller advances after each piece; in row-major order
        // it equals row * PiecesX + col.
        const uint32_t shape = PieceShapes[static_cast<std::size_t>(CurrentPiece)];
        for (int i = 0; i < 4; ++i) p.Sides[i] = static_cast<uint8_t>((shape >> (8 * i)) & 0xFF);
    } else {
        DrawSideCodes(Pieces, row, col, PiecesX, PiecesY);
    }
    // Cutting scatters within the play area's BoardRect, layout within BoardWidth x BoardHeight;
    // the margin is half of the largest piece box.
    ScatterPiece(p, cutting ? BoardRect.Width() : BoardWidth, cutting ? BoardRect.Height() : BoardHeight,
                 NoPieceRotation, LargestPieceSide(Geometry()));
}

void TMosaroSpriteCreator::AdjustRestoredPosition(int row, int col, int boxWidth, int boxHeight) {
    // Fresh layouts and files flagged old are not moved.
    if (!FromSavedGame || OldSavedGame != 0) return;
    TPieceSprite& p = Pieces[row][col];
    if (p.Joined != 0) {
        p.X = RoundInt(static_cast<double>(p.X) * ratio_);
        p.Y = RoundInt(static_cast<double>(p.Y) * ratio_);
        if (row > 0) {
            const TPieceSprite& above = Pieces[row - 1][col];
            // A joined piece within 1 pixel of its joined neighbour after rounding is snapped to
            // it, X 301 under a piece at 300 becoming 300; the difference is taken in 64 bits.
            if (above.Joined != 0 && std::llabs(int64_t{p.X} - above.X) < 2) p.X = above.X;
        }
        if (col > 0) {
            const TPieceSprite& left = Pieces[row][col - 1];
            if (left.Joined != 0 && std::llabs(int64_t{p.Y} - left.Y) < 2) p.Y = left.Y;
        }
        return;
    }
    const int w = BoardRect.Width();
    const int h = BoardRect.Height();
    // A box wholly left of or above the board goes to 0; a piece starting past the right or bottom
    // edge goes 30 pixels inside, e.g. w 800 and X 850 give 770.
    if (int64_t{p.X} + boxWidth < 0) p.X = 0;
    if (int64_t{p.Y} + boxHeight < 0) p.Y = 0;
    if (p.X > w) p.X = SaturateInt(int64_t{w} - 30);
    if (p.Y > h) p.Y = SaturateInt(int64_t{h} - 30);
}

void TMosaroSpriteCreator::LayoutPieces() {
    // Without a Picture ResizeWorkPicture returns at once, so this only derives the grid.
    PreparePicture();
    BeginLayout(false);
    for (int row = 0; row < PiecesY; ++row)
        for (int col = 0; col < PiecesX; ++col) {
            FillPiece(row, col, false);
            // FillPiece relies on CurrentPiece as the running row-major index.
            ++CurrentPiece;
        }
}

}  // namespace mosaro
