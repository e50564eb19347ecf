#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "classlib/Numbers.h"
#include "classlib/Random.h"
#include "engine/Bevel.h"
#include "engine/Rotate.h"
#include "engine/Shadow.h"
#include "engine/SpriteCreator.h"

namespace mosaro {
namespace {

// Pixel (x, y) of the coordinate-coded picture: unique for x, y < 1024, no channel below 30.
uint32_t CodeOf(int x, int y) {
    const uint32_t r = 32 + (x & 127), g = 32 + (y & 127), b = 32 + ((x >> 7) | ((y >> 7) << 3));
    return (r << 16) | (g << 8) | b;
}

void CodePicture(TBitmap& pic, int w, int h) {
    pic.SetPixelFormat(pf24bit);
    pic.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pic.ScanLine(y)[x] = CodeOf(x, y);
}

// A creator whose grid is set as the picture preparation leaves it, cutting Picture 1:1.
std::unique_ptr<TMosaroSpriteCreator> PreparedCreator(float scale, int cols, int rows) {
    const int c = RoundInt(15.0 * scale), k = RoundInt(4.0 * scale);
    TBitmap pic;
    CodePicture(pic, cols * c - 2 * k, rows * c - 2 * k);
    auto creator = std::make_unique<TMosaroSpriteCreator>(pic);
    creator->Scale = scale;
    creator->CellSize = c;
    creator->KnobSize = k;
    creator->PiecesX = cols;
    creator->PiecesY = rows;
    creator->PiecesCount = cols * rows;
    creator->PictureRect = {0, 0, pic.Width(), pic.Height()};
    creator->WorkPicture.Assign(pic);
    creator->BoardRect = {0, 0, 800, 600};
    return creator;
}

// The pixels of one rotation of a piece, decoded.
std::vector<TColor32> Decoded(const TPieceSprite& p, int rotation) {
    const std::size_t n = static_cast<std::size_t>(p.Width) * static_cast<std::size_t>(p.Height);
    std::vector<TColor32> out(n, 0xDEADBEEF);
    std::size_t written = 0;
    EXPECT_TRUE(RLEDecode(p.RLEData[rotation], {reinterpret_cast<uint8_t*>(out.data()), n * 4}, written));
    EXPECT_EQ(written, n * 4);
    return out;
}

void ToBitmap(const std::vector<TColor32>& px, int w, int h, TBitmap32& b) {
    b.SetSize(w, h);
    std::copy(px.begin(), px.end(), b.Bits());
}

std::vector<TColor32> FromBitmap(const TBitmap32& b) {
    return {b.Bits(), b.Bits() + static_cast<std::size_t>(b.Width()) * b.Height()};
}

struct Grid {
    int cols, rows;
};

TEST(CutPieces, PiecesCarryTheirPicturePixelsAndCoverThePicture) {
    for (const float scale : {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f})
        for (const Grid grid : {Grid{3, 3}, Grid{5, 4}, Grid{4, 6}}) {
            auto creator = PreparedCreator(scale, grid.cols, grid.rows);
            ScopedRandSeed seed(static_cast<uint32_t>(scale * 100) + grid.cols);
            creator->CutPieces();
            const int pw = creator->PictureRect.Width(), ph = creator->PictureRect.Height();
            const std::string where = "scale " + std::to_string(scale) + " grid " + std::to_string(grid.cols) + "x" +
                                      std::to_string(grid.rows);
            std::vector<int> count(static_cast<std::size_t>(pw) * ph, 0);
            for (const TPieceRow& row : creator->Pieces)
                for (const TPieceSprite& p : row) {
                    const std::vector<TColor32> px = Decoded(p, 0);
                    for (int y = 0; y < p.Height; ++y)
                        for (int x = 0; x < p.Width; ++x) {
                            const TColor32 v = px[y * p.Width + x];
                            if (v == 0) continue;
                            const int gx = p.HomeX + x, gy = p.HomeY + y;
                            ASSERT_TRUE(gx >= 0 && gy >= 0 && gx < pw && gy < ph) << where;
                            ASSERT_EQ(v, 0xFF000000 | CodeOf(gx, gy)) << where;
                            ++count[gy * pw + gx];
                        }
                }
            for (int y = 0; y < ph; ++y)
                for (int x = 0; x < pw; ++x) ASSERT_GE(count[y * pw + x], 1) << where << " gap at " << x << "," << y;
            // Pieces meet along their shared outlines only: wherever two pieces carry the same
            // picture pixel, each of them has its edge within three pixels (a piece with a socket on
            // top sits a pixel above its row, so its side knobs and sockets are a pixel off their
            // neighbours'). Below a scale of 0.75 a
            // knob's neck is narrower than two pixels and its loop closes on itself: the head
            // then stays with the piece that owns the knob and is not cut out of its neighbour.
            if (scale < 0.75f) continue;
            for (const TPieceRow& row : creator->Pieces)
                for (const TPieceSprite& p : row) {
                    const std::vector<TColor32> px = Decoded(p, 0);
                    auto transparent = [&](int x, int y) {
                        return x < 0 || y < 0 || x >= p.Width || y >= p.Height || px[y * p.Width + x] == 0;
                    };
                    for (int y = 0; y < p.Height; ++y)
                        for (int x = 0; x < p.Width; ++x) {
                            if (px[y * p.Width + x] == 0 || count[(p.HomeY + y) * pw + p.HomeX + x] < 2) continue;
                            bool nearEdge = false;
                            for (int dy = -3; dy <= 3 && !nearEdge; ++dy)
                                for (int dx = -3; dx <= 3 && !nearEdge; ++dx) nearEdge = transparent(x + dx, y + dy);
                            ASSERT_TRUE(nearEdge) << where << " overlap inside a piece at " << p.HomeX + x << ","
                                                  << p.HomeY + y;
                        }
                }
        }
}

// Every picture pixel is carried by some piece, each exactly as in the picture.
void ExpectCoveredAndFaithful(const TMosaroSpriteCreator& creator, const std::string& where) {
    const int pw = creator.PictureRect.Width(), ph = creator.PictureRect.Height();
    std::vector<uint8_t> covered(static_cast<std::size_t>(pw) * ph, 0);
    for (const TPieceRow& row : creator.Pieces)
        for (const TPieceSprite& p : row) {
            const std::vector<TColor32> px = Decoded(p, 0);
            for (int y = 0; y < p.Height; ++y)
                for (int x = 0; x < p.Width; ++x) {
                    const TColor32 v = px[static_cast<std::size_t>(y) * p.Width + x];
                    if (v == 0) continue;
                    const int gx = p.HomeX + x, gy = p.HomeY + y;
                    ASSERT_TRUE(gx >= 0 && gy >= 0 && gx < pw && gy < ph) << where;
                    ASSERT_EQ(v, 0xFF000000 | CodeOf(gx, gy)) << where;
                    covered[static_cast<std::size_t>(gy) * pw + gx] = 1;
                }
        }
    const auto gap = std::find(covered.begin(), covered.end(), 0);
    ASSERT_EQ(gap, covered.end()) << where << " gap at " << (gap - covered.begin()) % pw << ","
                                  << (gap - covered.begin()) / pw;
}

// A 3 x 3 cut at Scale whose middle piece carries a knob on every side, its neighbours the
// sockets; the other seams alternate. Every piece is whole and shows its picture's pixels.
void ExpectWholeLargePieces(float scale) {
    auto code = [](uint32_t l, uint32_t t, uint32_t r, uint32_t b) { return l | t << 8 | r << 16 | b << 24; };
    auto creator = PreparedCreator(scale, 3, 3);
    creator->PieceShapes = {code(0, 0, 1, 2), code(1, 0, 2, 1), code(2, 0, 0, 1),
                            code(0, 2, 2, 1), code(2, 1, 1, 2), code(1, 1, 0, 2),
                            code(0, 1, 2, 0), code(2, 2, 1, 0), code(1, 2, 0, 0)};
    creator->NoPieceRotation = true;  // the upright images are the ones checked
    creator->CutPieces();
    ASSERT_EQ(creator->Pieces[1][1].Sides, (std::array<uint8_t, 4>{2, 1, 1, 2}));
    ExpectCoveredAndFaithful(*creator, "scale " + std::to_string(scale));
}

TEST(CutPieces, LargePiecesAreWholeUpToTheLargestScaleOfTheGridSearch) {
    // From where the knob curves outgrow K + 2 up to the scales of large boards.
    for (const float scale : {17.5f, 19.0f, 20.5f, 24.75f, 29.0f, 44.25f, 64.25f}) ExpectWholeLargePieces(scale);
}

TEST(CutPieces, PiecesAreWholeAtTheLargestScaleOfTheGridSearch) {
    // The largest scale the grid search gives, on a 3840 x 2160 board with the smallest ranges
    // (113.75: knobs of 455 and cells of 1706 pixels). Its 9 pieces of 2600 x 2600 pixels take
    // long in a build without optimisation (and under the sanitizers): the optimised builds check it.
#ifndef __OPTIMIZE__
    GTEST_SKIP() << "checked by the optimised builds";
#endif
    ExpectWholeLargePieces(113.75f);
}

// Where the picture pixel (PX, PY) of a restored piece lies on the board.
TPoint BoardPositionOf(const TPieceSprite& p, int px, int py) {
    const std::vector<TColor32> image = Decoded(p, p.Rotation);
    const auto at = std::find(image.begin(), image.end(), 0xFF000000 | CodeOf(px, py));
    if (at == image.end()) return {-1, -1};
    const int i = static_cast<int>(at - image.begin()), w = p.BoxWidth(p.Rotation);
    return {p.X + i % w, p.Y + i / w};
}

TEST(CutPieces, GamesSavedWithTheShortKnobBoxRestoreTheirPiecesWhereTheyWere) {
    // At scale 20.5 a knob reaches past K + 2, so knob sides cut wider than earlier versions did.
    // A saved game (or stored cut) of an earlier version holds the short box and positions for it:
    // every picture pixel must come back to the board position it was saved at, at every turn.
    // A game saved with the wider box is taken as it is.
    const float scale = 20.5f;
    const int c = RoundInt(15.0 * scale), k = RoundInt(4.0 * scale);
    auto code = [](uint8_t l, uint8_t t, uint8_t r, uint8_t b) { return std::array<uint8_t, 4>{l, t, r, b}; };
    const std::array<uint8_t, 4> sides[9] = {code(0, 0, 1, 2), code(1, 0, 2, 1), code(2, 0, 0, 1),
                                             code(0, 2, 2, 1), code(2, 1, 1, 2), code(1, 1, 0, 2),
                                             code(0, 1, 2, 0), code(2, 2, 1, 0), code(1, 2, 0, 0)};
    const TPieceGeometry g{c, k, scale};
    TBitmap pic;
    CodePicture(pic, 3 * c - 2 * k, 3 * c - 2 * k);
    for (const bool shortBox : {true, false}) {
        TSavedLayout saved;
        saved.Version = 6;
        saved.PiecesX = 3;
        saved.PiecesY = 3;
        saved.Scale = scale;
        for (int i = 0; i < 9; ++i) {
            const int row = i / 3, col = i % 3;
            const TRect box = shortBox ? ShortKnobPieceRect(g, row, col, sides[i]) : PieceRect(g, row, col, sides[i]);
            TPieceRecord rec;
            rec.Sides = sides[i];
            rec.HomeX = box.Left;
            rec.HomeY = box.Top;
            rec.Width = box.Right - box.Left + 1;
            rec.Height = box.Bottom - box.Top + 1;
            rec.X = 100 + 37 * i;
            rec.Y = 200 + 11 * i;
            rec.Rotation = static_cast<uint8_t>(i % 4);
            rec.InitialRotation = rec.Rotation;
            saved.Records.push_back(rec);
        }
        TMosaroSpriteCreator creator(saved, pic);
        creator.SetBoardWidth(3000);
        creator.SetBoardHeight(3000);
        creator.BoardRect = {0, 0, 3000, 3000};
        creator.SetScale(scale);
        creator.CreatePieces();
        int moved = 0;
        for (int i = 0; i < 9; ++i) {
            const int row = i / 3, col = i % 3;
            const TPieceRecord& rec = saved.Records[static_cast<std::size_t>(i)];
            const TPieceSprite& p = creator.Pieces[row][col];
            moved += p.X != rec.X || p.Y != rec.Y;
            // The middle of the cell, where it was saved: its place in the saved box, turned.
            const int px = col * c - k + c / 2, py = row * c - k + c / 2;
            const int bx = px - rec.HomeX, by = py - rec.HomeY, w = rec.Width, h = rec.Height;
            const TPoint inBox[4] = {{bx, by}, {h - 1 - by, bx}, {w - 1 - bx, h - 1 - by}, {by, w - 1 - bx}};
            const TPoint expected{rec.X + inBox[rec.Rotation].X, rec.Y + inBox[rec.Rotation].Y};
            EXPECT_EQ(BoardPositionOf(p, px, py), expected) << (shortBox ? "short " : "wide ") << row << "," << col;
        }
        if (shortBox)
            EXPECT_GT(moved, 0);
        else
            EXPECT_EQ(moved, 0);
    }
}

TEST(CutPieces, EveryRotationIsTheTurnedUprightImageWithItsShadow) {
    auto creator = PreparedCreator(2.0f, 4, 3);
    TBevelPoly bevel;
    creator->BevelPoly = &bevel;
    ScopedRandSeed seed(11);
    creator->CutPieces();
    TDiv25Table table;
    FillDiv25Table(table);
    int uprightPieces = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const TPieceSprite& p = creator->Pieces[r][c];
            uprightPieces += p.Rotation == 0;
            TBitmap32 upright, turned;
            ToBitmap(Decoded(p, 0), p.Width, p.Height, upright);
            for (int rot = 0; rot < 4; ++rot) {
                RotateQuarters(upright, turned, rot);
                const std::vector<TColor32> expected = FromBitmap(turned);
                EXPECT_EQ(Decoded(p, rot), expected) << r << "," << c << " rotation " << rot;
                if (rot == p.Rotation) {
                    // The shadow built at cutting equals one built later in the piece's own buffer.
                    std::vector<TColor32> onDemand = expected;
                    MakeShadow(onDemand.data(), onDemand.data(), turned.Width(), turned.Height(), 30, 30, 30, table);
                    EXPECT_EQ(p.Shadow[rot], onDemand);
                    EXPECT_EQ(p.ShadowSize, static_cast<uint32_t>(p.Width * p.Height));
                } else {
                    EXPECT_TRUE(p.Shadow[rot].empty());
                }
                const TPolygon32* polygon = bevel.Polygon(c, r, static_cast<uint8_t>(rot));
                ASSERT_NE(polygon, nullptr);
                EXPECT_GT(polygon->Points().at(0).size(), 8u);
            }
        }
    EXPECT_GT(uprightPieces, 0);  // the shadow of rotation 0 came before the other turns
}

TEST(CutPieces, WithoutRotationOnlyTheUprightImageIsMade) {
    auto creator = PreparedCreator(1.0f, 3, 3);
    creator->NoPieceRotation = true;
    creator->CutPieces();
    for (const TPieceRow& row : creator->Pieces)
        for (const TPieceSprite& p : row) {
            EXPECT_EQ(p.Rotation, 0);
            EXPECT_FALSE(p.RLEData[0].empty());
            for (int r = 1; r < 4; ++r) {
                EXPECT_TRUE(p.RLEData[r].empty());
                EXPECT_TRUE(p.Shadow[r].empty());
            }
            EXPECT_FALSE(p.Shadow[0].empty());
        }
}

TEST(CutPieces, ReportsProgressAfterEveryPieceInRowMajorOrder) {
    auto creator = PreparedCreator(1.0f, 5, 4);
    // On one thread each piece is reported before the next is cut.
    creator->CutThreads = 1;
    std::vector<std::pair<int, int>> events;
    std::vector<std::pair<int, int>> homes;
    creator->SetOnProgress([&](TMosaroSpriteCreator& sender, int current, int total) {
        events.emplace_back(current, total);
        const TPieceSprite& p = sender.Pieces[(current - 1) / 5][(current - 1) % 5];
        EXPECT_FALSE(p.RLEData[0].empty()) << current;  // that piece is cut
        if (current < total) {
            EXPECT_TRUE(sender.Pieces[current / 5][current % 5].RLEData[0].empty());
        }
    });
    creator->CutPieces();
    ASSERT_EQ(events.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(events[i], std::make_pair(i + 1, 20));
}

// Everything a cut makes: the records with their pixels and shadows, and the bevel outlines.
struct CutResult {
    std::vector<TPieceSprite> pieces;
    std::vector<TArrayOfArrayOfFixedPoint> outlines;
    std::vector<TBevelShades> shades;
    std::vector<int> progress;
};

CutResult CutWith(unsigned threads, float scale, const Grid& grid, uint32_t seed, bool outline, bool noRotation) {
    auto creator = PreparedCreator(scale, grid.cols, grid.rows);
    TBevelPoly bevel;
    creator->BevelPoly = &bevel;
    creator->Outline = outline;
    creator->NoPieceRotation = noRotation;
    creator->CutThreads = threads;
    CutResult out;
    creator->SetOnProgress([&](TMosaroSpriteCreator& sender, int current, int total) {
        out.progress.push_back(current);
        EXPECT_EQ(total, grid.cols * grid.rows);
        // The piece reported is finished.
        const TPieceSprite& p = sender.Pieces[(current - 1) / grid.cols][(current - 1) % grid.cols];
        EXPECT_FALSE(p.RLEData[0].empty()) << current;
    });
    ScopedRandSeed rand(seed);
    creator->CutPieces();
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c) {
            out.pieces.push_back(creator->Pieces[r][c]);
            for (uint8_t rot = 0; rot < 4; ++rot) {
                out.outlines.push_back(bevel.Polygon(c, r, rot)->Points());
                out.shades.push_back(*bevel.Shades(c, r, rot));
            }
        }
    return out;
}

void ExpectSameCut(const CutResult& a, const CutResult& b, const std::string& where) {
    ASSERT_EQ(a.pieces.size(), b.pieces.size()) << where;
    for (std::size_t i = 0; i < a.pieces.size(); ++i) {
        const TPieceSprite &p = a.pieces[i], &q = b.pieces[i];
        EXPECT_EQ(p.Sides, q.Sides) << where << " piece " << i;
        EXPECT_EQ(std::tie(p.X, p.Y, p.HomeX, p.HomeY, p.StartX, p.StartY, p.Width, p.Height, p.Rotation, p.Joined,
                           p.ShadowSize),
                  std::tie(q.X, q.Y, q.HomeX, q.HomeY, q.StartX, q.StartY, q.Width, q.Height, q.Rotation, q.Joined,
                           q.ShadowSize))
            << where << " piece " << i;
        EXPECT_TRUE(p.RLEData == q.RLEData) << where << " piece " << i;
        EXPECT_TRUE(p.Shadow == q.Shadow) << where << " piece " << i;
    }
    ASSERT_EQ(a.outlines.size(), b.outlines.size()) << where;
    for (std::size_t i = 0; i < a.outlines.size(); ++i) {
        ASSERT_EQ(a.outlines[i].size(), b.outlines[i].size()) << where << " outline " << i;
        for (std::size_t l = 0; l < a.outlines[i].size(); ++l) {
            ASSERT_EQ(a.outlines[i][l].size(), b.outlines[i][l].size()) << where << " outline " << i;
            for (std::size_t v = 0; v < a.outlines[i][l].size(); ++v)
                EXPECT_TRUE(a.outlines[i][l][v].X == b.outlines[i][l][v].X &&
                            a.outlines[i][l][v].Y == b.outlines[i][l][v].Y)
                    << where << " outline " << i;
        }
    }
    EXPECT_TRUE(a.shades == b.shades) << where;
}

// Several threads cut exactly what one thread cuts, and report every piece once, in order.
TEST(CutPieces, CuttingOnSeveralThreadsGivesTheOneThreadResult) {
    struct Case {
        float scale;
        Grid grid;
        uint32_t seed;
        bool outline, noRotation;
    };
    const Case cases[] = {
        {0.5f, {7, 5}, 1, false, false}, {1.0f, {6, 6}, 2, true, false}, {1.75f, {5, 4}, 3, false, false},
        {2.5f, {4, 3}, 4, false, true},  {3.0f, {3, 5}, 5, true, false}, {1.25f, {9, 2}, 6, false, false},
    };
    for (const Case& k : cases) {
        const std::string where = "scale " + std::to_string(k.scale) + " seed " + std::to_string(k.seed);
        const CutResult one = CutWith(1, k.scale, k.grid, k.seed, k.outline, k.noRotation);
        std::vector<int> order(static_cast<std::size_t>(k.grid.cols * k.grid.rows));
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i) + 1;
        EXPECT_EQ(one.progress, order) << where;
        for (unsigned threads : {2u, 3u, 8u}) {
            const CutResult many = CutWith(threads, k.scale, k.grid, k.seed, k.outline, k.noRotation);
            ExpectSameCut(one, many, where + " threads " + std::to_string(threads));
            EXPECT_EQ(many.progress, order) << where;
        }
    }
}

// Placing the pieces on one thread and cutting their pixels on another (the game's start) cuts
// what CutPieces cuts: the pixels' half draws nothing from the random generator and reports
// every piece, in order, on the thread that cuts.
TEST(CutPieces, PiecesPlacedHereAndCutOnAnotherThreadAreTheSameCut) {
    const Grid grid{6, 4};
    const CutResult whole = CutWith(3, 1.5f, grid, 11, false, false);
    auto creator = PreparedCreator(1.5f, grid.cols, grid.rows);
    TBevelPoly bevel;
    creator->BevelPoly = &bevel;
    creator->CutThreads = 3;
    {
        ScopedRandSeed rand(11);
        creator->PlacePieces();
    }
    std::vector<int> progress;
    bool reportedOnCutter = true;
    std::thread cutter([&] {
        const std::thread::id self = std::this_thread::get_id();
        creator->SetOnProgress([&](TMosaroSpriteCreator&, int current, int) {
            progress.push_back(current);
            reportedOnCutter = reportedOnCutter && std::this_thread::get_id() == self;
        });
        ScopedRandSeed other(99);
        creator->CutPlacedPieces();
    });
    cutter.join();
    CutResult split;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c) {
            split.pieces.push_back(creator->Pieces[r][c]);
            for (uint8_t rot = 0; rot < 4; ++rot) {
                split.outlines.push_back(bevel.Polygon(c, r, rot)->Points());
                split.shades.push_back(*bevel.Shades(c, r, rot));
            }
        }
    ExpectSameCut(whole, split, "placed, then cut on another thread");
    EXPECT_EQ(progress, whole.progress);
    EXPECT_TRUE(reportedOnCutter);
}

// The game's start: the grid, the pieces placed, then the caller's picture resized and cut (on a
// worker) gives what CreatePieces gives, which resizes its own picture before it places.
TEST(CutPieces, ResizingAfterPlacingCutsWhatCreatePiecesCuts) {
    TBitmap pic;
    CodePicture(pic, 300, 200);
    const auto cut = [&](bool split) {
        int cell = 0, knob = 0, cols = 0, rows = 0;
        float scale = 0;
        ComputeGrid(25, 50, pic.Width(), pic.Height(), cell, knob, cols, rows, scale, 640, 480);
        // Split, the creator is made from the picture's size and resizes the caller's picture.
        auto creator = split ? std::make_unique<TMosaroSpriteCreator>(pic.Width(), pic.Height())
                             : std::make_unique<TMosaroSpriteCreator>(pic);
        creator->SetBoardWidth(640);
        creator->SetBoardHeight(480);
        creator->BoardRect = {0, 0, 640, 480};
        creator->SetScale(scale);
        ScopedRandSeed rand(5);
        if (split) {
            creator->PrepareGrid();
            creator->PlacePieces();
            creator->ResizeWorkPicture(pic);
            creator->CutPlacedPieces();
        } else {
            creator->CreatePieces();
        }
        return creator;
    };
    const auto whole = cut(false), split = cut(true);
    ASSERT_GE(whole->PiecesTotal, 25);
    ASSERT_EQ(split->PiecesTotal, whole->PiecesTotal);
    EXPECT_EQ(split->WorkPicture.Width(), whole->WorkPicture.Width());
    for (int r = 0; r < whole->PiecesY; ++r)
        for (int c = 0; c < whole->PiecesX; ++c) {
            const TPieceSprite &p = whole->Pieces[r][c], &q = split->Pieces[r][c];
            EXPECT_EQ(std::tie(p.Sides, p.X, p.Y, p.HomeX, p.HomeY, p.Rotation),
                      std::tie(q.Sides, q.X, q.Y, q.HomeX, q.HomeY, q.Rotation))
                << r << "," << c;
            EXPECT_TRUE(p.RLEData == q.RLEData) << r << "," << c;
            EXPECT_TRUE(p.Shadow == q.Shadow) << r << "," << c;
        }
}

TEST(CutPieces, RestoredGameKeepsItsRecordsAndShadowsEveryTurnOfAJoinedPiece) {
    TSavedLayout saved;
    saved.Version = 6;
    saved.PiecesX = 3;
    saved.PiecesY = 3;
    saved.Scale = 1.0f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            TPieceRecord rec;
            rec.Sides = {uint8_t(c > 0 ? 1 : 0), uint8_t(r > 0 ? 2 : 0), uint8_t(c < 2 ? 1 : 0), uint8_t(r < 2 ? 2 : 0)};
            rec.X = 100 + 40 * c;
            rec.Y = 50 + 40 * r;
            rec.Rotation = static_cast<uint8_t>((r + c) % 4);
            rec.InitialRotation = rec.Rotation;
            rec.Joined = r == 1 && c == 1;
            saved.Records.push_back(rec);
        }
    TBitmap pic;
    CodePicture(pic, 37, 37);
    TMosaroSpriteCreator creator(saved, pic);
    creator.SetBoardWidth(800);
    creator.SetBoardHeight(600);
    creator.BoardRect = {0, 0, 800, 600};
    creator.SetScale(1.0f);
    creator.CreatePieces();
    ASSERT_EQ(creator.PiecesX, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const TPieceSprite& p = creator.Pieces[r][c];
            EXPECT_EQ(p.X, 100 + 40 * c);
            EXPECT_EQ(p.Y, 50 + 40 * r);
            const TRect box = PieceRect(creator.Geometry(), r, c, p.Sides);
            EXPECT_EQ(p.HomeX, box.Left);
            EXPECT_EQ(p.HomeY, box.Top);
            EXPECT_EQ(p.Width, box.Right - box.Left + 1);
            for (int rot = 0; rot < 4; ++rot)
                EXPECT_EQ(p.Shadow[rot].empty(), !(p.Joined || rot == p.Rotation)) << r << "," << c << " " << rot;
        }
}

TEST(CutPieces, TinyPictureGivesPiecesThatAllShowSomething) {
    TBitmap pic;
    CodePicture(pic, 20, 20);
    int cell = 0, knob = 0, cols = 0, rows = 0;
    float scale = 0;
    ComputeGrid(25, 50, 20, 20, cell, knob, cols, rows, scale, 800, 600);
    TMosaroSpriteCreator creator(pic);
    creator.SetBoardWidth(800);
    creator.SetBoardHeight(600);
    creator.BoardRect = {0, 0, 800, 600};
    creator.SetScale(scale);
    creator.CreatePieces();
    ASSERT_GE(creator.PiecesTotal, 9);
    for (const TPieceRow& row : creator.Pieces)
        for (const TPieceSprite& p : row) {
            const std::vector<TColor32> px = Decoded(p, 0);
            EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](TColor32 v) { return v != 0; }));
        }
}

TEST(AvoidBlack, LiftsNearBlackOffTheKey) {
    struct Case {
        uint32_t in, out;
    };
    const Case cases[] = {
        {0x14191D, 0x101010},  // (20, 25, 29)
        {0x000000, 0x101010},
        {0x1D1D1D, 0x101010},
        {0x1E0000, 0x1E0000},  // (30, 0, 0) stays
        {0x001E00, 0x001E00},
        {0x00001E, 0x00001E},
        {0xFFFFFF, 0xFFFFFF},
    };
    TBitmap pic;
    TMosaroSpriteCreator creator(pic);
    creator.WorkPicture.SetSize(static_cast<int>(std::size(cases)), 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) creator.WorkPicture.ScanLine(0)[i] = cases[i].in;
    creator.AvoidBlack();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(creator.WorkPicture.ScanLine(0)[i] & 0xFFFFFF, cases[i].out) << i;
}

TEST(AvoidBlack, NearBlackPicturePixelsStayOpaqueInTheirPiece) {
    auto creator = PreparedCreator(1.0f, 3, 3);
    // The middle of the centre piece and a band of black across the picture.
    const int cx = creator->PictureRect.Width() / 2, cy = creator->PictureRect.Height() / 2;
    creator->WorkPicture.ScanLine(cy)[cx] = 0x14191D;
    for (int x = 0; x < creator->PictureRect.Width(); ++x) creator->WorkPicture.ScanLine(3)[x] = 0;
    creator->AvoidBlack();
    creator->CutPieces();
    const TPieceSprite& p = creator->Pieces[1][1];
    EXPECT_EQ(Decoded(p, 0)[(cy - p.HomeY) * p.Width + (cx - p.HomeX)], 0xFF101010u);
    const TPieceSprite& corner = creator->Pieces[0][0];
    EXPECT_EQ(Decoded(corner, 0)[3 * corner.Width + 3], 0xFF101010u);
}

TEST(CutPieces, OutlinePenColoursTheOutline) {
    auto creator = PreparedCreator(1.0f, 3, 3);
    creator->Outline = true;
    creator->OutlineColor = 0x0000FF;  // red, as a class-library colour
    creator->CutPieces();
    const TPieceSprite& p = creator->Pieces[1][1];
    const std::vector<TColor32> px = Decoded(p, 0);
    std::size_t red = 0;
    for (TColor32 v : px) red += v == 0xFFFF0000;
    EXPECT_GT(red, static_cast<std::size_t>(4 * 15 - 8));
    // The first opaque pixel of every row is on the outline.
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x)
            if (px[y * p.Width + x] != 0) {
                EXPECT_EQ(px[y * p.Width + x], 0xFFFF0000u) << y;
                break;
            }
}

}  // namespace
}  // namespace mosaro
