// Small cut puzzles for the play area's tests: cut as the picture preparation leaves a creator,
// and laid out with every piece apart from the others. Used only by programs that link the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "classlib/Bitmap.h"
#include "classlib/Numbers.h"
#include "classlib/Random.h"
#include "engine/PlayBoard.h"
#include "engine/SpriteCreator.h"

namespace mosaro::testing {

struct TestPuzzle {
    int Cols = 3;
    int Rows = 3;
    float Scale = 2.0f;  // cell Round(15 x Scale), knob Round(4 x Scale)
    int BoardWidth = 400;
    int BoardHeight = 300;
    bool NoRotation = false;
    uint32_t Seed = 0;  // the random generator's seed while cutting
    std::function<uint32_t(int, int)> Pixel;  // the picture's colour at (x, y), 0x00RRGGBB
    TBevelPoly* Bevel = nullptr;               // the bevels' store while cutting, when there are bevels
};

// A creator that has cut Puzzle from a picture exactly the size of its grid, taken 1:1.
inline std::unique_ptr<TMosaroSpriteCreator> CutTestPuzzle(const TestPuzzle& puzzle) {
    const int c = RoundInt(15.0 * puzzle.Scale), k = RoundInt(4.0 * puzzle.Scale);
    TBitmap pic;
    pic.SetPixelFormat(pf24bit);
    pic.SetSize(puzzle.Cols * c - 2 * k, puzzle.Rows * c - 2 * k);
    for (int y = 0; y < pic.Height(); ++y)
        for (int x = 0; x < pic.Width(); ++x) pic.ScanLine(y)[x] = puzzle.Pixel(x, y);
    auto creator = std::make_unique<TMosaroSpriteCreator>(pic);
    creator->Scale = puzzle.Scale;
    creator->CellSize = c;
    creator->KnobSize = k;
    creator->PiecesX = puzzle.Cols;
    creator->PiecesY = puzzle.Rows;
    creator->PiecesCount = puzzle.Cols * puzzle.Rows;
    creator->PictureRect = {0, 0, pic.Width(), pic.Height()};
    creator->WorkPicture.Assign(pic);
    creator->BoardRect = {0, 0, puzzle.BoardWidth, puzzle.BoardHeight};
    creator->NoPieceRotation = puzzle.NoRotation;
    creator->BevelPoly = puzzle.Bevel;
    ScopedRandSeed seed(puzzle.Seed);
    creator->CutPieces();
    return creator;
}

// Puts every piece upright and unjoined at its own place: column c, row r at
// (10 + 70 c, 10 + 65 r).
inline void LayOutApart(TPlayBoard& board) {
    for (int r = 0; r < board.PiecesY(); ++r)
        for (int c = 0; c < board.PiecesX(); ++c) {
            TPieceSprite& p = board.Piece(r, c);
            p.Rotation = 0;
            p.Joined = 0;
            p.X = 10 + c * 70;
            p.Y = 10 + r * 65;
        }
}

}  // namespace mosaro::testing
