// The sprite creator: decides the grid of a puzzle and lays its pieces out (side codes, scattered
// start positions, rotations), or restores them from a saved game.
//
// A creator lives for one set-up: it is created (from a picture, or from a saved game), given the
// board size, scale and options, then lays out (LayoutPieces) or cuts the pieces; the play area
// copies Pieces and the creator is freed.
//
// Cutting the piece images builds on this class: for every piece in row-major order it calls
// BeginLayout(true) once, then FillPiece(row, col, true), computes the piece box (HomeX/HomeY,
// Width/Height), calls AdjustRestoredPosition with the box at the piece's rotation when restoring,
// makes the pixels, counts CurrentPiece and reports OnProgress.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "classlib/Types.h"
#include "data/MosaroFile.h"
#include "engine/Grid.h"
#include "engine/PieceSprite.h"
#include "engine/Rle.h"

namespace mosaro {

class TMosaroSpriteCreator {
public:
    using TProgressEvent = std::function<void(TMosaroSpriteCreator& sender, int current, int total)>;

    // Create(Picture): seeds the random generator from the clock. The creator works on the
    // picture's size; the picture itself joins with the image cutting.
    TMosaroSpriteCreator(int pictureWidth, int pictureHeight);
    // CreateFromSavedGame(SavedGame): the grid, side codes, positions, rotations and joined flags
    // come from SavedGame, which must outlive the creator's layout or cut. The picture is the one
    // the caller gives the saved game. Raises EMosaroFileError "Error" when the saved game cannot
    // be restored (see TMosaroFile::Validate).
    TMosaroSpriteCreator(const TMosaroFile& savedGame, int pictureWidth, int pictureHeight);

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
    // The grid and a fresh layout without pixels: side codes, positions drawn within BoardWidth x
    // BoardHeight, rotations. Home positions and sizes stay 0. From a saved game the records are
    // taken as stored.
    void LayoutPieces();

    // The steps that cutting shares with LayoutPieces.
    // Sizes Pieces to the grid, resets CurrentPiece and takes the saved game's records.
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
    bool NoPieceRotation = false;
    bool NoPieceShadow = false;
    bool FlatPiece = false;
    uint16_t OldSavedGame = 0;  // 1 when the restored saved game is older than version 5

private:
    void Init();
    // Where the picture is resized to PictureRect (nearest neighbour) and its near-black pixels are
    // lifted off the transparency key; the picture bitmaps join with the image cutting.
    void ResizeWorkPicture();
    bool PieceShapesUsable() const;

    const TMosaroFile* savedGame_ = nullptr;
    TMosaroArrayData savedRecords_;
    bool useShapes_ = false;
    double ratio_ = 1.0;
};

// The layout rules of a fresh piece at (Row, Col) of a Cols x Rows grid whose earlier pieces (in
// row-major order) are already in Pieces.
// Side codes: left and top continue the neighbours' seams (0 on the border); bottom, then right,
// are new codes Random(2) + 1, or 0 on the border.
void DrawSideCodes(TPieces& pieces, int row, int col, int cols, int rows);
// Start position and rotation: X := Random(W - 50), Y := Random(H - 50), the start position the
// same, home position 0, rotation 0 with NoRotation else Random(4), not joined.
void ScatterPiece(TPieceSprite& piece, int boardWidth, int boardHeight, bool noRotation);
// Both, in that order.
void LayoutFreshPiece(TPieces& pieces, int row, int col, int cols, int rows, int boardWidth, int boardHeight,
                      bool noRotation);

}  // namespace mosaro
