/*
 * Tests TMosaroSpriteCreator across four areas: random layout of a fresh puzzle, grid sizing
 * against ComputeGrid, explicit piece shapes, and restoring a saved layout. Each test builds a
 * creator and sets board size, scale or flags before calling LayoutPieces or PreparePicture. Where
 * randomness matters, a ScopedRandSeed is held across the layout so each seed is repeatable.
 * LayoutAsCutting and Restore drive the step-by-step path the cutting loop takes: PreparePicture,
 * then BeginLayout(true), then FillPiece for each cell in row-major order. ExpectSeamsAgree holds
 * the shared rule on side codes that the layout tests check.
 */
#include "engine/SpriteCreator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "classlib/Random.h"

namespace mosaro {
namespace {

// Seams carry the same code on both sides, border sides are 0, inner sides 1 or 2.
void ExpectSeamsAgree(const TPieces& pieces) {
    // ASSERT_GT returns from this helper before pieces[0] is read, so an empty grid fails cleanly
    // instead of indexing past the end.
    const int rows = static_cast<int>(pieces.size());
    ASSERT_GT(rows, 0);
    const int cols = static_cast<int>(pieces[0].size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const TPieceSprite& p = pieces[r][c];
            // The four border checks each apply independently, so a corner piece must have code 0
            // on two sides.
            if (c == 0) {
                EXPECT_EQ(p.Sides[psLeft], 0) << r << "," << c;
            }
            if (r == 0) {
                EXPECT_EQ(p.Sides[psTop], 0) << r << "," << c;
            }
            if (c == cols - 1) {
                EXPECT_EQ(p.Sides[psRight], 0) << r << "," << c;
            }
            if (r == rows - 1) {
                EXPECT_EQ(p.Sides[psBottom], 0) << r << "," << c;
            }
            // An inner seam is checked once, from the right or lower piece. Which of codes 1 and 2
            // is the tab is not assumed here, only that both sides carry the same code.
            if (c > 0) {
                EXPECT_EQ(p.Sides[psLeft], pieces[r][c - 1].Sides[psRight]) << r << "," << c;
                EXPECT_TRUE(p.Sides[psLeft] == 1 || p.Sides[psLeft] == 2);
            }
            if (r > 0) {
                EXPECT_EQ(p.Sides[psTop], pieces[r - 1][c].Sides[psBottom]) << r << "," << c;
                EXPECT_TRUE(p.Sides[psTop] == 1 || p.Sides[psTop] == 2);
            }
        }
    }
}

TEST(SpriteCreatorLayout, LargePiecesStartAtLeastHalfOnTheBoard) {
    // Scale 20: cells of 300 and knobs of 80 pixels, boxes of 460; half of that must be on the board.
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        TMosaroSpriteCreator creator(1600, 1000);
        ScopedRandSeed rand(seed);
        creator.SetBoardWidth(1024);
        creator.SetBoardHeight(768);
        creator.SetScale(20.0f);
        creator.LayoutPieces();
        const int side = creator.CellSize + 2 * creator.KnobSize;
        ASSERT_EQ(side, 460);
        for (const TPieceRow& row : creator.Pieces)
            for (const TPieceSprite& p : row) {
                EXPECT_GE(p.X, 0);
                // With a 460 box, only X + 230 <= 1024 is required, so X may run up to 794 and a
                // piece may hang up to half off the right edge.
                EXPECT_LE(p.X + side / 2, 1024);
                EXPECT_GE(p.Y, 0);
                EXPECT_LE(p.Y + side / 2, 768);
            }
    }
}

TEST(SpriteCreatorLayout, SeamsAgreeAndPiecesLandOnTheBoard) {
    // These flags are collected across all seeds to show that every rotation 0..3 and every side
    // code 0..2 appears somewhere.
    bool sawRotation[4] = {};
    bool sawCode[3] = {};
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        TMosaroSpriteCreator creator(800, 600);
        ScopedRandSeed rand(seed);
        creator.SetBoardWidth(1024);
        creator.SetBoardHeight(768);
        creator.SetScale(4.0f);
        creator.LayoutPieces();
        ASSERT_EQ(creator.PiecesX, 15);  // Round(800) div 60 + 2
        ASSERT_EQ(creator.PiecesY, 12);  // Round(600) div 60 + 2
        // 15 columns times 12 rows.
        ASSERT_EQ(creator.PiecesCount, 180);
        ASSERT_EQ(creator.Pieces.size(), 12u);
        ASSERT_EQ(creator.Pieces[0].size(), 15u);
        ExpectSeamsAgree(creator.Pieces);
        for (const TPieceRow& row : creator.Pieces) {
            for (const TPieceSprite& p : row) {
                EXPECT_GE(p.X, 0);
                // Top-left corners stay below 974 and 718, leaving at least 50 pixels of board
                // past each piece's corner.
                EXPECT_LT(p.X, 1024 - 50);
                EXPECT_GE(p.Y, 0);
                EXPECT_LT(p.Y, 768 - 50);
                // In a fresh layout the start position equals the current one, home position and
                // width are still 0, and nothing is joined.
                EXPECT_EQ(p.StartX, p.X);
                EXPECT_EQ(p.StartY, p.Y);
                EXPECT_EQ(p.HomeX, 0);
                EXPECT_EQ(p.Width, 0);
                EXPECT_LE(p.Rotation, 3);
                EXPECT_EQ(p.InitialRotation, p.Rotation);
                EXPECT_EQ(p.Joined, 0);
                sawRotation[p.Rotation] = true;
                for (uint8_t s : p.Sides) sawCode[s] = true;
            }
        }
    }
    for (bool seen : sawRotation) EXPECT_TRUE(seen);
    for (bool seen : sawCode) EXPECT_TRUE(seen);
}

TEST(SpriteCreatorLayout, SameSeedSameLayout) {
    // The lambda returns Pieces by value, so both layouts survive after their creators are
    // destroyed.
    auto layout = [](uint32_t seed) {
        TMosaroSpriteCreator creator(640, 480);
        ScopedRandSeed rand(seed);
        creator.SetBoardWidth(800);
        creator.SetBoardHeight(600);
        creator.SetScale(3.0f);
        creator.LayoutPieces();
        return creator.Pieces;
    };
    const TPieces a = layout(7), b = layout(7);
    for (std::size_t r = 0; r < a.size(); ++r)
        for (std::size_t c = 0; c < a[r].size(); ++c) {
            // Sides is compared as a whole std::array, so all four codes must match.
            EXPECT_EQ(a[r][c].Sides, b[r][c].Sides);
            EXPECT_EQ(a[r][c].X, b[r][c].X);
            EXPECT_EQ(a[r][c].Rotation, b[r][c].Rotation);
        }
}

TEST(SpriteCreatorLayout, NoPieceRotationKeepsEveryPieceUpright) {
    // No SetScale call here, so the default scale of 1.0 is used.
    TMosaroSpriteCreator creator(800, 600);
    ScopedRandSeed rand(3);
    creator.SetBoardWidth(800);
    creator.SetBoardHeight(600);
    creator.NoPieceRotation = true;
    creator.LayoutPieces();
    for (const TPieceRow& row : creator.Pieces)
        for (const TPieceSprite& p : row) {
            EXPECT_EQ(p.Rotation, 0);
            EXPECT_EQ(p.InitialRotation, 0);
        }
}

TEST(SpriteCreatorLayout, BoardsOfFiftyPixelsOrLessPlaceAtZero) {
    // No seed is set, because with a 50 x 10 board there is no room left for random placement and
    // every position must come out as 0.
    TMosaroSpriteCreator creator(100, 100);
    creator.SetBoardWidth(50);
    creator.SetBoardHeight(10);
    creator.LayoutPieces();
    for (const TPieceRow& row : creator.Pieces)
        for (const TPieceSprite& p : row) {
            EXPECT_EQ(p.X, 0);
            EXPECT_EQ(p.Y, 0);
        }
}

TEST(SpriteCreator, PreparedGridMatchesTheGridSearch) {
    // The cases cover landscape, portrait, wide-screen, square and extreme-wide pictures, each
    // tried with four piece-count ranges.
    const int cases[][4] = {{800, 600, 1024, 768}, {600, 800, 1024, 768}, {1920, 1080, 1280, 1024},
                            {333, 333, 800, 600}, {4000, 300, 1600, 900}};
    for (const auto& c : cases) {
        for (auto [min, max] : {std::pair{0, 24}, {25, 50}, {51, 100}, {101, 150}}) {
            int cell, knob, cols, rows;
            float scale;
            // ComputeGrid chooses the scale. Feeding that scale back through SetScale and
            // PreparePicture must reproduce the same cells, knobs and counts.
            ComputeGrid(min, max, c[0], c[1], cell, knob, cols, rows, scale, c[2], c[3]);
            TMosaroSpriteCreator creator(c[0], c[1]);
            creator.SetBoardWidth(c[2]);
            creator.SetBoardHeight(c[3]);
            creator.SetScale(scale);
            creator.PreparePicture();
            EXPECT_EQ(creator.PiecesX, cols);
            EXPECT_EQ(creator.PiecesY, rows);
            EXPECT_EQ(creator.CellSize, cell);
            EXPECT_EQ(creator.KnobSize, knob);
            // The picture spans all cells less one knob on each side. For example, 4 columns of
            // 300 with knobs of 80 give 1040.
            EXPECT_EQ(creator.PictureRect.Right, cols * cell - 2 * knob);
            EXPECT_EQ(creator.PictureRect.Bottom, rows * cell - 2 * knob);
        }
    }
}

TEST(SpriteCreator, SetScaleTakesOnlyFinitePositiveValues) {
    TMosaroSpriteCreator creator(10, 10);
    // 1.0 is the default before any call.
    EXPECT_EQ(creator.Scale, 1.0f);
    creator.SetScale(2.5f);
    // Zero, a negative value, NaN and infinity are each ignored, leaving the earlier 2.5 in place.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        creator.SetScale(bad);
    EXPECT_EQ(creator.Scale, 2.5f);
}

uint32_t Shape(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
    // Left goes in the low byte and bottom in the high byte, so Shape(1, 1, 2, 0) is 0x00020101.
    // Bottom is widened first because a byte shifted by 24 in a promoted int could pass the sign
    // bit.
    return left | (top << 8) | (right << 16) | (uint32_t{bottom} << 24);
}

// Cuts nothing, only lays out the records as the cutting loop does.
void LayoutAsCutting(TMosaroSpriteCreator& creator) {
    creator.PreparePicture();
    // BeginLayout(true) selects the cutting path. CurrentPiece is advanced after each FillPiece,
    // in the same order the cutting loop uses.
    creator.BeginLayout(true);
    for (int r = 0; r < creator.PiecesY; ++r)
        for (int c = 0; c < creator.PiecesX; ++c) {
            creator.FillPiece(r, c, true);
            ++creator.CurrentPiece;
        }
}

TEST(SpriteCreator, PieceShapesOfTheRightCountAreTakenUnchanged) {
    // 30 x 30 picture at scale 1 on a large board: 2 + 2 = 4 columns and rows.
    TMosaroSpriteCreator creator(30, 30);
    creator.SetBoardWidth(1000);
    creator.SetBoardHeight(1000);
    // BoardRect is set directly as well as through the board width and height setters.
    creator.BoardRect = {0, 0, 1000, 1000};
    // These shapes break the seam rule on purpose, with left i % 3 against right 2. Their presence
    // unchanged shows they are copied without repair.
    for (int i = 0; i < 16; ++i) creator.PieceShapes.push_back(Shape(i % 3, 1, 2, (i / 3) % 3));
    LayoutAsCutting(creator);
    ASSERT_EQ(creator.PiecesTotal, 16);
    for (int i = 0; i < 16; ++i) {
        // Shape i goes to row i / 4, column i % 4. For example, shape 5 lands at [1][1] with sides
        // {2, 1, 2, 1}.
        const TPieceSprite& p = creator.Pieces[i / 4][i % 4];
        EXPECT_EQ(p.Sides, (std::array<uint8_t, 4>{uint8_t(i % 3), 1, 2, uint8_t((i / 3) % 3)})) << i;
    }
}

TEST(SpriteCreator, PieceShapesThatDoNotFitAreIgnored) {
    struct Case {
        const char* name;
        std::vector<uint32_t> shapes;
        bool cutting;
    };
    // All-1 shapes put code 1 on border sides. ExpectSeamsAgree passing therefore proves that any
    // rejected list was replaced by generated sides.
    const std::vector<uint32_t> valid(16, Shape(1, 1, 1, 1));
    std::vector<uint32_t> badCode = valid;
    // Code 3 is outside the range 0..2.
    badCode[5] = Shape(1, 3, 1, 1);
    const Case cases[] = {
        {"TooFew", std::vector<uint32_t>(15, Shape(1, 1, 1, 1)), true},
        {"TooMany", std::vector<uint32_t>(17, Shape(1, 1, 1, 1)), true},
        {"CodeOutOfRange", badCode, true},
        {"NotWhenOnlyLayingOut", valid, false},
    };
    for (const Case& c : cases) {
        TMosaroSpriteCreator creator(30, 30);
        creator.SetBoardWidth(1000);
        creator.SetBoardHeight(1000);
        creator.BoardRect = {0, 0, 1000, 1000};
        creator.PieceShapes = c.shapes;
        if (c.cutting) {
            LayoutAsCutting(creator);
        } else {
            // The plain LayoutPieces path does not take PieceShapes, even when the count fits.
            creator.LayoutPieces();
        }
        SCOPED_TRACE(c.name);
        ExpectSeamsAgree(creator.Pieces);
    }
}

// ---- restoring a saved game ----

TPieceRecord Record(int32_t x, int32_t y, uint8_t joined, uint8_t rotation = 0) {
    // Each field gets its own value, from 11 to 30 plus InitialRotation 3, so the restore tests
    // can see every field carried over. The 20 x 30 size is the box used in the loose-piece cases.
    TPieceRecord r;
    r.Sides = {0, 0, 0, 0};
    r.X = x;
    r.Y = y;
    r.HomeX = 11;
    r.HomeY = 12;
    r.StartX = 13;
    r.StartY = 14;
    r.Width = 20;
    r.Height = 30;
    r.Rotation = rotation;
    r.InitialRotation = 3;
    r.Joined = joined;
    return r;
}

// A 3 x 2 saved layout whose records the test fills in.
struct SavedGame {
    TSavedLayout file;
    SavedGame(uint32_t version, float scale) {
        file.Version = version;
        file.PiecesX = 3;
        file.PiecesY = 2;
        file.Scale = scale;
        // Records are in row-major order, so index r * 3 + c.
        file.Records.assign(6, Record(0, 0, 0));
    }
};

// Restores as the cutting loop does, with the box of each record at its rotation.
TPieces Restore(const TSavedLayout& file, float scale, bool noRotation = false, uint16_t* oldSavedGame = nullptr) {
    TMosaroSpriteCreator creator(file, 640, 480);
    creator.SetBoardWidth(1000);
    creator.SetBoardHeight(700);
    creator.BoardRect = {0, 0, 1000, 700};
    creator.SetScale(scale);
    creator.NoPieceRotation = noRotation;
    creator.PreparePicture();
    EXPECT_EQ(creator.PiecesX, 3);
    EXPECT_EQ(creator.PiecesY, 2);
    creator.BeginLayout(true);
    for (int r = 0; r < creator.PiecesY; ++r)
        for (int c = 0; c < creator.PiecesX; ++c) {
            creator.FillPiece(r, c, true);
            const TPieceSprite& p = creator.Pieces[r][c];
            // AdjustRestoredPosition is given the box at the piece's current rotation, which
            // FillPiece has just restored. At rotation 1, a 20 x 30 box becomes 30 x 20.
            creator.AdjustRestoredPosition(r, c, p.BoxWidth(p.Rotation), p.BoxHeight(p.Rotation));
        }
    if (oldSavedGame) *oldSavedGame = creator.OldSavedGame;
    return creator.Pieces;
}

TEST(SpriteCreatorRestore, RecordsAreTakenAsStored) {
    SavedGame saved(6, 3.0f);
    // Record 4 is piece [1][1]. It is joined, but its left neighbour is loose, so there is nothing
    // to align it to. The saved scale equals the restore scale, so -5 and 999 stay.
    saved.file.Records[4] = Record(-5, 999, 1, 2);
    // These sides are taken as stored even though they do not agree with the neighbouring pieces.
    saved.file.Records[4].Sides = {2, 1, 0, 0};
    const TPieces pieces = Restore(saved.file, 3.0f);
    const TPieceSprite& p = pieces[1][1];
    EXPECT_EQ(p.Sides, (std::array<uint8_t, 4>{2, 1, 0, 0}));
    EXPECT_EQ(p.X, -5);
    EXPECT_EQ(p.Y, 999);
    EXPECT_EQ(p.HomeX, 11);
    EXPECT_EQ(p.HomeY, 12);
    EXPECT_EQ(p.StartX, 13);
    EXPECT_EQ(p.StartY, 14);
    EXPECT_EQ(p.Width, 20);
    EXPECT_EQ(p.Height, 30);
    EXPECT_EQ(p.Rotation, 2);
    EXPECT_EQ(p.InitialRotation, 3);
    EXPECT_EQ(p.Joined, 1);
}

TEST(SpriteCreatorRestore, FilesBeforeVersionFiveKeepTheirPositions) {
    for (uint32_t version : {0u, 1u, 4u}) {
        // Saved at scale 2 and restored at 3, yet positions stay unscaled and off-board values
        // stay unclamped. OldSavedGame is set to 1.
        SavedGame saved(version, 2.0f);
        saved.file.Records[0] = Record(101, 103, 1);
        saved.file.Records[1] = Record(5000, -400, 0);
        uint16_t old = 0;
        const TPieces pieces = Restore(saved.file, 3.0f, false, &old);
        EXPECT_EQ(old, 1);
        EXPECT_EQ(pieces[0][0].X, 101);
        EXPECT_EQ(pieces[0][0].Y, 103);
        EXPECT_EQ(pieces[0][1].X, 5000);
        EXPECT_EQ(pieces[0][1].Y, -400);
    }
}

TEST(SpriteCreatorRestore, JoinedPiecesScaleAndAlignToJoinedNeighbours) {
    SavedGame saved(6, 2.0f);  // restored at scale 3: positions times 1.5
    auto& rec = saved.file.Records;
    rec[0] = Record(101, 103, 1);  // 151.5 -> 152, 154.5 -> 154 (ties to even)
    rec[1] = Record(200, 102, 1);  // Y 153 is within 2 of the left piece's 154: aligned
    rec[2] = Record(300, 101, 1);  // Y 151.5 -> 152: 2 away from 154, kept
    rec[3] = Record(102, 300, 1);  // X 153 is within 2 of the upper piece's 152: aligned
    rec[4] = Record(200, 300, 0);  // loose: as stored
    // A difference of 1 aligns the piece and a difference of 2 does not, as in rec[2] against
    // rec[0].
    rec[5] = Record(301, 301, 1);  // upper piece joined but X 451.5 -> 452 vs 450: kept; left loose
    // old starts at 9 so the check shows that the restore writes 0 for version 6.
    uint16_t old = 9;
    const TPieces p = Restore(saved.file, 3.0f, false, &old);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(p[0][0].X, 152);
    EXPECT_EQ(p[0][0].Y, 154);
    EXPECT_EQ(p[0][1].X, 300);
    EXPECT_EQ(p[0][1].Y, 154);
    EXPECT_EQ(p[0][2].X, 450);
    EXPECT_EQ(p[0][2].Y, 152);
    EXPECT_EQ(p[1][0].X, 152);
    EXPECT_EQ(p[1][0].Y, 450);
    EXPECT_EQ(p[1][1].X, 200);
    EXPECT_EQ(p[1][1].Y, 300);
    EXPECT_EQ(p[1][2].X, 452);
    EXPECT_EQ(p[1][2].Y, 452);
}

TEST(SpriteCreatorRestore, LoosePiecesAreKeptOnTheBoard) {
    struct Case {
        int32_t x, y;
        uint8_t rotation;
        int32_t wantX, wantY;
    };
    // Board 1000 x 700; box 20 x 30 upright, 30 x 20 at rotation 1.
    const Case cases[] = {
        {-21, -31, 0, 0, 0},         // wholly off the top-left corner
        {-20, -30, 0, -20, -30},     // touching the board edge: kept
        {-25, -25, 1, -25, 0},       // the turned box is 30 wide and 20 high
        {1001, 701, 0, 970, 670},    // past the right and bottom edges
        {1000, 700, 0, 1000, 700},   // on the edge: kept
        {INT32_MIN, INT32_MAX, 0, 0, 670},
    };
    for (const Case& c : cases) {
        // Version 5 is not one of the older versions, so loose-piece clamping applies. Record 2 is
        // piece [0][2].
        SavedGame saved(5, 3.0f);
        saved.file.Records[2] = Record(c.x, c.y, 0, c.rotation);
        const TPieces p = Restore(saved.file, 3.0f);
        EXPECT_EQ(p[0][2].X, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(p[0][2].Y, c.wantY) << c.x << "," << c.y;
    }
}

TEST(SpriteCreatorRestore, NoPieceRotationRestoresUpright) {
    SavedGame saved(6, 3.0f);
    // Both the stored rotation 3 and the InitialRotation 3 set by Record come back as 0.
    saved.file.Records[3] = Record(1, 1, 0, 3);
    const TPieces p = Restore(saved.file, 3.0f, true);
    EXPECT_EQ(p[1][0].Rotation, 0);
    EXPECT_EQ(p[1][0].InitialRotation, 0);
}

TEST(SpriteCreatorRestore, LayoutPiecesTakesTheSavedRecords) {
    SavedGame saved(6, 3.0f);
    saved.file.Records[5] = Record(77, 88, 1, 1);
    // No board is set. LayoutPieces on a creator built from a saved file copies the records
    // instead of placing pieces at random.
    TMosaroSpriteCreator creator(saved.file, 640, 480);
    creator.SetScale(3.0f);
    creator.LayoutPieces();
    ASSERT_EQ(creator.Pieces.size(), 2u);
    EXPECT_EQ(creator.Pieces[1][2].X, 77);
    EXPECT_EQ(creator.Pieces[1][2].Rotation, 1);
}

TEST(SpriteCreatorRestore, LayoutsThatCannotBeRestoredAreRefused) {
    SavedGame saved(6, 3.0f);
    // Rotation 4 is outside 0..3.
    saved.file.Records[1].Rotation = 4;
    EXPECT_THROW(TMosaroSpriteCreator(saved.file, 640, 480), ESavedLayoutError);
    SavedGame short_(6, 3.0f);
    // Five records for a 3 x 2 grid. Both bad layouts are refused by the constructor itself,
    // before any layout call.
    short_.file.Records.pop_back();
    EXPECT_THROW(TMosaroSpriteCreator(short_.file, 640, 480), ESavedLayoutError);
}

}  // namespace
}  // namespace mosaro
