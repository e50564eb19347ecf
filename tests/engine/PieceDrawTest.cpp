/*
 * Checks the piece drawing routines against each other on a small cut puzzle; each test draws
 * pieces onto an 80 x 80 square of kBoard and compares pixels. Decoding a piece into a scratch
 * bitmap must leave the box's zero pixels showing the board, a shadow may only darken pixels right
 * of and below the piece, and blending straight from the runs must match decoding then drawing
 * pixel for pixel. The background helpers are checked for centring, tiling and stretching a 5 x 3
 * source.
 */
#include "engine/PieceDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "classlib/Random.h"
#include "engine/Background.h"
#include "engine/SpriteCreator.h"

namespace mosaro {
namespace {

// Opaque board colour; its low byte is the channel the shadow test expects to fall.
constexpr TColor32 kBoard = 0xFF2040A0;

// A cut 3 x 3 puzzle of a plain grey picture with bevels.
struct CutPuzzle {
    std::unique_ptr<TMosaroSpriteCreator> creator;
    // Kept beside the creator because the creator and the draw calls are given its address.
    TBevelPoly bevel;

    CutPuzzle() {
        TBitmap pic;
        pic.SetSize(37, 37);  // 3 x 15 - 2 x 4
        for (int y = 0; y < 37; ++y)
            for (int x = 0; x < 37; ++x) pic.ScanLine(y)[x] = 0x808080 + static_cast<uint32_t>(x + y);
        creator = std::make_unique<TMosaroSpriteCreator>(pic);
        creator->SetBoardWidth(400);
        creator->SetBoardHeight(300);
        creator->BoardRect = {0, 0, 400, 300};
        creator->SetScale(1.0f);
        creator->BevelPoly = &bevel;
        // A fixed seed makes the cut, and so every count checked below, repeat from run to run.
        ScopedRandSeed seed(3);
        creator->CreatePieces();
    }
};

// Each target starts fresh, so any pixel differing from kBoard came from the draw under test.
void Board(TBitmap32& b) {
    b.SetSize(80, 80);
    b.Clear(kBoard);
}

TEST(PieceDraw, PieceLandsAtItsPositionOverTheBoard) {
    CutPuzzle puzzle;
    // A copy of the middle piece, which has neighbours on all four sides; moving it leaves the
    // creator's piece alone.
    TPieceSprite piece = puzzle.creator->Pieces[1][1];
    piece.X = 10;
    piece.Y = 12;
    for (TPieceRotation r = 0; r < 4; ++r) {
        piece.Rotation = r;
        TBitmap32 dst, scratch;
        Board(dst);
        scratch.SetDrawMode(dmBlend);
        DrawPieceSprite(dst, scratch, piece, true, 1, 1, &puzzle.bevel);
        // Scratch is left holding the decoded piece, sized to the box of the current rotation, so
        // it can serve as the expected image.
        ASSERT_EQ(scratch.Width(), piece.BoxWidth(r));
        ASSERT_EQ(scratch.Height(), piece.BoxHeight(r));
        for (int y = 0; y < scratch.Height(); ++y)
            for (int x = 0; x < scratch.Width(); ++x) {
                const TColor32 s = scratch.GetPixel(x, y);
                // Zero scratch pixels are transparent and must leave the board; every other pixel
                // is copied unchanged.
                EXPECT_EQ(dst.GetPixel(10 + x, 12 + y), s == 0 ? kBoard : s) << int(r) << " " << x << "," << y;
            }
        // The bevel changes the rim only.
        TBitmap32 bevelled;
        Board(bevelled);
        DrawPieceSprite(bevelled, scratch, piece, false, 1, 1, &puzzle.bevel);
        // Drawing with the flag false instead of true must change more than 20 pixels yet fewer
        // than half the box.
        int changed = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) changed += bevelled.GetPixel(x, y) != dst.GetPixel(x, y);
        EXPECT_GT(changed, 20);
        EXPECT_LT(changed, scratch.Width() * scratch.Height() / 2);
    }
}

TEST(PieceDraw, ShadowFallsRightAndBelowUnderThePiece) {
    CutPuzzle puzzle;
    TPieceSprite piece = puzzle.creator->Pieces[1][1];
    piece.X = 10;
    piece.Y = 12;
    ASSERT_FALSE(piece.Shadow[piece.Rotation].empty());
    TBitmap32 plain, shadowed, scratch, shadowScratch;
    scratch.SetDrawMode(dmBlend);
    shadowScratch.SetDrawMode(dmBlend);
    // Shadows are blended at master alpha 220, as in the other shadow calls of this file.
    shadowScratch.SetMasterAlpha(220);
    Board(plain);
    Board(shadowed);
    DrawPieceSprite(plain, scratch, piece, true, 1, 1, nullptr);
    DrawPieceWithShadow(shadowed, scratch, shadowScratch, piece, true, 1, 1, nullptr);
    const int w = piece.BoxWidth(piece.Rotation), h = piece.BoxHeight(piece.Rotation);
    int darker = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            // A pixel belongs to the piece only where the decoded box is non-zero, so the
            // transparent corners of the box may take shadow.
            const bool inPiece = x >= 10 && y >= 12 && x < 10 + w && y < 12 + h && scratch.GetPixel(x - 10, y - 12) != 0;
            if (inPiece) {
                EXPECT_EQ(shadowed.GetPixel(x, y), plain.GetPixel(x, y));
            } else if (shadowed.GetPixel(x, y) != plain.GetPixel(x, y)) {
                ++darker;
                EXPECT_GE(x, 10 + 4 - 2);  // the blur reaches two pixels past the shifted piece
                EXPECT_GE(y, 12 + 4 - 2);
                // The shadow may only darken: the low byte must drop below the board's.
                EXPECT_LT((shadowed.GetPixel(x, y) & 0xFF), (kBoard & 0xFF));
            }
        }
    // More darkened pixels than the box's perimeter, so the shadow is an area and not a thin line.
    EXPECT_GT(darker, 2 * (w + h));
    // The shadow alone is what DrawPieceWithShadow put under the piece.
    TBitmap32 shadowOnly;
    Board(shadowOnly);
    DrawPieceShadow(shadowOnly, shadowScratch, piece);
    // Shadow first and the piece over it must equal the combined call, pixel for pixel.
    DrawPieceSprite(shadowOnly, scratch, piece, true, 1, 1, nullptr);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(shadowOnly.GetPixel(x, y), shadowed.GetPixel(x, y));
}

// Blending straight from the runs gives the pixels of decoding and drawing: every piece and
// rotation, inside, across and beyond the edges and the clip, opaque and half transparent, with
// and without its shadow, and for runs that do not fill the box.
TEST(PieceDraw, BlendingFromTheRunsMatchesDecodingAndDrawing) {
    CutPuzzle puzzle;
    TPieceSprite broken = puzzle.creator->Pieces[0][0];
    // Dropping the last four entries of rotation 0's runs gives a piece whose runs end before the
    // box is filled.
    broken.RLEData[0].resize(broken.RLEData[0].size() - 4);
    std::vector<TPieceSprite> pieces{broken};
    for (const auto& row : puzzle.creator->Pieces)
        for (const TPieceSprite& p : row) pieces.push_back(p);
    // Places inside the board, past its left and top, past its right and bottom, far off the
    // top-left, and across the clip rectangle.
    const TPoint places[] = {{10, 12}, {-7, 3}, {70, 66}, {-30, -30}, {79, -5}, {25, 40}};
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (TPieceRotation r = 0; r < 4; ++r)
            for (const TPoint at : places)
                for (const uint32_t alpha : {255u, 127u})
                    for (const bool shadow : {false, true})
                        for (const bool clipped : {false, true}) {
                            TPieceSprite piece = pieces[i];
                            piece.Rotation = r;
                            piece.X = at.X;
                            piece.Y = at.Y;
                            TBitmap32 expected, actual, scratch, shadowScratch;
                            Board(expected);
                            Board(actual);
                            if (clipped) {
                                expected.SetClipRect({15, 20, 60, 50});
                                actual.SetClipRect({15, 20, 60, 50});
                            }
                            scratch.SetDrawMode(dmBlend);
                            scratch.SetMasterAlpha(alpha);
                            shadowScratch.SetDrawMode(dmBlend);
                            shadowScratch.SetMasterAlpha(220);
                            // Index 0 is the shortened copy of piece (0, 0); the rest follow row
                            // by row, so i = 5 gives column 1, row 1.
                            const int col = i == 0 ? 0 : static_cast<int>((i - 1) % 3);
                            const int row = i == 0 ? 0 : static_cast<int>((i - 1) / 3);
                            if (shadow) {
                                DrawPieceWithShadow(expected, scratch, shadowScratch, piece, false, col, row,
                                                    &puzzle.bevel);
                                BlendPieceWithShadow(actual, scratch, shadowScratch, piece, false, col, row,
                                                     &puzzle.bevel);
                            } else {
                                DrawPieceSprite(expected, scratch, piece, false, col, row, &puzzle.bevel);
                                BlendPieceSprite(actual, scratch, piece, false, col, row, &puzzle.bevel);
                            }
                            // All 6400 pixels must match, including those outside the clip.
                            ASSERT_TRUE(std::equal(expected.Bits(), expected.Bits() + 80 * 80, actual.Bits()))
                                << "piece " << i << " rotation " << int(r) << " at " << at.X << "," << at.Y
                                << " alpha " << alpha << " shadow " << shadow << " clipped " << clipped;
                        }
}

TEST(PieceDraw, RotationWithoutImageDrawsNothing) {
    CutPuzzle puzzle;
    TPieceSprite piece = puzzle.creator->Pieces[0][0];
    // Clearing rotation 2's runs and shadow gives a rotation with no image; drawing it must leave
    // every pixel at the board colour.
    piece.RLEData[2].clear();
    piece.Shadow[2].clear();
    piece.Rotation = 2;
    TBitmap32 dst, scratch, shadowScratch;
    Board(dst);
    DrawPieceWithShadow(dst, scratch, shadowScratch, piece, false, 0, 0, &puzzle.bevel);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(dst.GetPixel(x, y), kBoard);
}

TEST(Background, CentredTiledAndStretched) {
    TBitmap32 src;
    src.SetSize(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) src.SetPixel(x, y, 0xFF000000 | static_cast<TColor32>(y * 16 + x));
    TBitmap32 small;
    small.SetSize(3, 1);
    DrawCentered(small, src);  // lands at (-1, -1)
    // So the one row shows the middle source row, starting at its second column.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(small.GetPixel(x, 0), src.GetPixel(x + 1, 1));
    TBitmap32 big;
    big.SetSize(9, 8);
    DrawCentered(big, src);  // at (2, 2)
    EXPECT_EQ(big.GetPixel(2, 2), src.GetPixel(0, 0));
    // Pixels outside the centred copy are left as they were.
    EXPECT_EQ(big.GetPixel(1, 2), 0u);
    TBitmap32 tiled;
    tiled.SetSize(23, 10);
    DrawTiled(tiled, src);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 23; ++x) ASSERT_EQ(tiled.GetPixel(x, y), src.GetPixel(x % 5, y % 3));
    TBitmap32 empty;
    // An empty source must not fault; the tiled result is not checked afterwards.
    DrawTiled(tiled, empty);  // nothing to repeat
    TBitmap32 stretched;
    stretched.SetSize(10, 6);
    DrawStretched(stretched, src);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(stretched.GetPixel(x, y), src.GetPixel(x / 2, y / 2));
}

}  // namespace
}  // namespace mosaro
