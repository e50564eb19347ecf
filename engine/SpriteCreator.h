// The sprite creator: decides the grid of a puzzle, lays its pieces out (side codes, scattered
// start positions, rotations) or restores them from a saved game, and cuts the picture into the
// pieces' images.
//
// A creator lives for one set-up: it is created (from a picture, or from a saved game), given the
// board size, scale and options, then lays out (LayoutPieces) or cuts the pieces; the play area
// takes Pieces over (or copies them) and the creator is freed.
//
// Cutting (CutPieces) places the pieces (PlacePieces: BeginLayout(true) once, then for every
// piece in row-major order FillPiece(row, col, true), the piece box (HomeX/HomeY, Width/Height)
// and AdjustRestoredPosition with the box at the piece's rotation); then it makes the pixels of
// the pieces on the machine's cores (CutPlacedPieces), counting CurrentPiece and reporting
// OnProgress in row-major order on the calling thread. A caller that cuts on a worker thread
// places the pieces first on its own thread (the random generator is that thread's), then hands
// ResizeWorkPicture and CutPlacedPieces to the worker.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Types.h"
#include "classlib/Exceptions.h"
#include "engine/Bevel.h"
#include "engine/Grid.h"
#include "engine/PieceMask.h"
#include "engine/PieceOutline.h"
#include "engine/PieceRecord.h"
#include "engine/PieceSprite.h"
#include "engine/Rle.h"
#include "engine/Shadow.h"

namespace mosaro {

// Raised by a creator given a saved layout that cannot be restored.
MOSARO_EXCEPTION(ESavedLayoutError, Exception);

class TMosaroSpriteCreator {
public:
    using TProgressEvent = std::function<void(TMosaroSpriteCreator& sender, int current, int total)>;

    // From the picture's size: seeds the random generator from the clock and works
    // on that size. Without a Picture it lays pieces out only; a Picture given before the cut (for
    // instance one decoded smaller, see PrepareGrid) is resized to the puzzle from whatever its
    // own size is.
    TMosaroSpriteCreator(int pictureWidth, int pictureHeight);
    // From a saved layout: the grid, side codes, positions, rotations and joined flags
    // come from the saved layout, which the creator keeps a copy of. The picture is the one the
    // caller gives the saved game. Raises ESavedLayoutError "Error" when the layout cannot be
    // restored (see RestorableLayout).
    TMosaroSpriteCreator(TSavedLayout savedLayout, int pictureWidth, int pictureHeight);
    // From the picture that is cut: seeds the random generator from the clock;
    // Picture is a copy of the argument.
    explicit TMosaroSpriteCreator(const TBitmap& picture);
    // From a saved layout with the saved game's picture, decoded by the caller.
    TMosaroSpriteCreator(TSavedLayout savedLayout, const TBitmap& picture);

    TMosaroSpriteCreator(const TMosaroSpriteCreator&) = delete;
    TMosaroSpriteCreator& operator=(const TMosaroSpriteCreator&) = delete;

    // Ignored unless the value is a finite number greater than 0.
    void SetScale(float value);
    void SetBoardWidth(int value) { BoardWidth = value; }
    void SetBoardHeight(int value) { BoardHeight = value; }
    void SetOnProgress(TProgressEvent handler) { OnProgress = std::move(handler); }

    // Derives the cell and knob sizes from Scale, the grid (from the saved game, or from the
    // picture and the board), PiecesCount and PictureRect, then resizes the picture to PictureRect.
    // Nothing happens before a constructor has run to its end.
    void PreparePicture();
    // The first half of PreparePicture: the grid, PiecesCount and PictureRect, without touching the
    // pixels. A caller that decodes the picture itself can then decode it just large enough for
    // PictureRect.
    void PrepareGrid();
    // The grid and a fresh layout without pixels: side codes, positions drawn within BoardWidth x
    // BoardHeight, rotations. Home positions and sizes stay 0. From a saved game the records are
    // taken as stored.
    void LayoutPieces();
    // PreparePicture, then CutPieces.
    void CreatePieces();
    // Cuts WorkPicture into the piece images of every piece, in row-major order: the box of each
    // piece, its outline and the area it encloses, the picture inside it (the rest transparent),
    // and per rotation (only rotation 0 with NoPieceRotation) the bevel outline, the compressed
    // pixels and, for the current rotation (every rotation of a joined piece), the shadow.
    // OnProgress reports each piece cut. PlacePieces, then CutPlacedPieces.
    void CutPieces();
    // The records of the cut (side codes, positions, rotations, boxes, or the restored ones) and
    // the bevel store's grid, after the grid is known (PrepareGrid); nothing of the picture.
    // It draws from the random generator, so it runs on the thread that owns the generator.
    void PlacePieces();
    // The pixels of the placed pieces, from WorkPicture; OnProgress reports each piece on the
    // calling thread. Touches no shared state but the bevel store's slots of the pieces, so it
    // may run on a worker thread while the creator is left alone.
    void CutPlacedPieces();
    // WorkPicture := Source resized to PictureRect (nearest neighbour), black lifted off the key,
    // on CutThreads threads; nothing when Source is empty. After PrepareGrid. PreparePicture
    // resizes Picture; a caller that decodes the picture itself may give its own.
    void ResizeWorkPicture(const TBitmap& source);
    // Lifts every pixel of WorkPicture whose red, green and blue are all below 30 to 0x101010, so
    // that black is left free as the transparency key of the cut pieces.
    void AvoidBlack();
    // The outline of piece (Row, Col) drawn into Mask, which has the size of the piece's box.
    void DrawPieceOutline(TPieceMask& mask, int row, int col) const;
    // The knob Table drawn with its start at (X, Y).
    void DrawKnobCurve(TPieceMask& mask, int x, int y, const TKnobTable& table);
    // The sizes the pieces are cut with.
    TPieceGeometry Geometry() const { return {CellSize, KnobSize, Scale}; }

    // The steps that cutting shares with LayoutPieces.
    // Sizes Pieces to the grid and resets CurrentPiece.
    void BeginLayout(bool cutting);
    // Fills the record of one piece: from the saved game, or side codes, start position and
    // rotation by the layout rules. Pieces must be filled in row-major order.
    void FillPiece(int row, int col, bool cutting);
    // Moves a restored piece as its file version asks: joined pieces scaled by Scale / stored scale
    // and aligned to joined neighbours above and to the left; loose pieces kept on the board.
    // BoxWidth/BoxHeight are the piece box at the piece's rotation.
    void AdjustRestoredPosition(int row, int col, int boxWidth, int boxHeight);

    // Fields, as the set-up code fills and reads them.
    TRLE RLE;
    TBitmap Picture;      // the picture to cut
    TBitmap WorkPicture;  // the picture resized to PictureRect, black lifted off the key
    std::array<TPoint, 10> KnobPoints{};  // the last knob drawn
    bool Ready = false;
    bool FromSavedGame = false;
    int PictureWidth = 0;
    int PictureHeight = 0;
    int PiecesX = 0;
    int PiecesY = 0;
    int PiecesCount = 0;
    int CellSize = 0;
    int KnobSize = 0;
    int CurrentPiece = 0;
    int PiecesTotal = 0;
    TRect PictureRect;
    TRect BoardRect;  // (0, 0, play-area client width, height), set by the caller
    TPieces Pieces;
    float Scale = 1.0f;
    int BoardHeight = 0;
    int BoardWidth = 0;
    bool Outline = false;
    uint32_t OutlineColor = 0x808080;
    TProgressEvent OnProgress;
    // Fixed side codes from the project, one entry per piece in row-major order, each the four
    // codes (left, top, right, bottom) as the bytes of one u32, left in the lowest byte.
    std::vector<uint32_t> PieceShapes;
    TBevelPoly* BevelPoly = nullptr;  // bevel store, not owned; none when null
    bool NoPieceRotation = false;
    bool NoPieceShadow = false;
    bool FlatPiece = false;
    // How many threads cut the pieces' pixels; 0 takes the machine's cores (the program's shared
    // pool, TThreadPool::Shared). The pieces come out the same whatever the number.
    unsigned CutThreads = 0;
    uint16_t OldSavedGame = 0;  // 1 when the restored saved game is older than version 5

private:
    void Init();
    // What one thread of the cut works in, kept between its pieces.
    struct TCutScratch {
        TPieceMask Mask;
        TBitmap32 Piece;
        TBitmap32 Turned;
    };
    // The box of a piece whose record is filled, and its restored position.
    void PlacePiece(int row, int col);
    // Makes the images of one placed piece; touches nothing of any other piece.
    void CutPiece(int row, int col, TCutScratch& scratch);
    bool PieceShapesUsable() const;

    TSavedLayout saved_;
    bool useShapes_ = false;
    double ratio_ = 1.0;
    // Scratch of the cut, kept between pieces.
    TDiv25Table div25_{};
    std::vector<std::unique_ptr<TCutScratch>> scratch_;  // one per thread of the cut
};

// The layout rules of a fresh piece at (Row, Col) of a Cols x Rows grid whose earlier pieces (in
// row-major order) are already in Pieces.
// Side codes: left and top continue the neighbours' seams (0 on the border); bottom, then right,
// are new codes Random(2) + 1, or 0 on the border.
void DrawSideCodes(TPieces& pieces, int row, int col, int cols, int rows);
// Start position and rotation: X := Random(W - M), Y := Random(H - M) with M the larger of 50 and
// half of pieceSide (the side of a piece's box), so that at least half of every piece starts on
// the board; the start position the same, home position 0, rotation 0 with NoRotation else
// Random(4), not joined.
void ScatterPiece(TPieceSprite& piece, int boardWidth, int boardHeight, bool noRotation, int pieceSide = 0);
// Both, in that order.
void LayoutFreshPiece(TPieces& pieces, int row, int col, int cols, int rows, int boardWidth, int boardHeight,
                      bool noRotation);
// Lifts every pixel of a row whose red, green and blue are all below 30 to 0x101010 (AvoidBlack).
void AvoidBlackRow(uint32_t* row, int32_t width);

}  // namespace mosaro
