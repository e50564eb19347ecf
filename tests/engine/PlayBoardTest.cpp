#include <gtest/gtest.h>

#include "PlayBoardFixture.h"

#include <map>
#include <thread>

#include "classlib/Jpeg.h"

namespace mosaro::playtest {
namespace {

using PlayBoard = PlayFixture;

// A transparent pixel of the piece's upright image, or (-1, -1).
TPoint TransparentPixel(const TPieceSprite& p) {
    TBitmap32 img;
    img.SetSize(p.Width, p.Height);
    std::size_t written = 0;
    RLEDecode(p.RLEData[0], {reinterpret_cast<uint8_t*>(img.Bits()), static_cast<std::size_t>(p.Width) * p.Height * 4},
              written);
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x)
            if (img.GetPixel(x, y) == 0) return {x, y};
    return {-1, -1};
}

TEST_F(PlayBoard, TakesOverThePiecesInColumnOrder) {
    EXPECT_EQ(board->PiecesTotal(), 9);
    EXPECT_EQ(board->PiecesLeft(), 9);
    ASSERT_EQ(board->ZPos().size(), 9u);
    EXPECT_EQ(board->ZPos()[0], (TZPosEntry{0, 0}));
    EXPECT_EQ(board->ZPos()[1], (TZPosEntry{0, 1}));
    EXPECT_EQ(board->ZPos()[3], (TZPosEntry{1, 0}));
    EXPECT_EQ(board->OffsetX(), (400 - 74) / 2);
    EXPECT_EQ(board->SolutionBitmap().Width(), 74);
    EXPECT_FALSE(Clock().Enabled());
    EXPECT_EQ(Clock().interval, 1000u);
}

TEST_F(PlayBoard, TakesTheCreatorsBuffersAndLookWithoutCopying) {
    testing::TestPuzzle puzzle;
    puzzle.Pixel = PictureColor;
    const auto creator = testing::CutTestPuzzle(puzzle);
    TBevelPoly bevel;
    creator->BevelPoly = &bevel;
    creator->FlatPiece = true;
    const auto* pixels = creator->Pieces[1][2].RLEData[0].data();
    const auto* shadow = creator->Pieces[1][2].Shadow[creator->Pieces[1][2].Rotation].data();
    ASSERT_NE(pixels, nullptr);
    ASSERT_NE(shadow, nullptr);
    TPlayBoard taken(port, std::move(*creator), TSpriteDrawParam{}, kBoardW, kBoardH);
    EXPECT_EQ(taken.Piece(1, 2).RLEData[0].data(), pixels);
    EXPECT_EQ(taken.Piece(1, 2).Shadow[taken.Piece(1, 2).Rotation].data(), shadow);
    EXPECT_TRUE(taken.FlatPiece());
    EXPECT_EQ(taken.BevelPoly(), &bevel);
    EXPECT_EQ(taken.PiecesTotal(), 9);
}

TEST_F(PlayBoard, HitTestWalksTheZOrderAndUsesTheBox) {
    // (1, 1) overlaps (0, 0); (0, 0) is above it in the initial order.
    P(1, 1).X = P(0, 0).X + 3;
    P(1, 1).Y = P(0, 0).Y + 3;
    int col = -1, row = -1;
    board->PiecesMouseDown(nullptr, true, P(0, 0).X + 5, P(0, 0).Y + 5, TPlayButton::Middle, col, row);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 0);
    // A transparent pixel of a piece's box still picks it.
    const TPoint t = TransparentPixel(P(1, 1));
    ASSERT_GE(t.X, 0);
    board->PiecesMouseDown(nullptr, true, P(1, 1).X + t.X, P(1, 1).Y + t.Y, TPlayButton::Middle, col, row);
    if (!(P(1, 1).X + t.X < P(0, 0).X + P(0, 0).Width && P(1, 1).Y + t.Y < P(0, 0).Y + P(0, 0).Height)) {
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 1);
    }
    // Right and bottom edges are outside.
    const TPieceSprite& q = P(2, 2);
    board->PiecesMouseDown(nullptr, true, q.X + q.Width, q.Y, TPlayButton::Middle, col, row);
    EXPECT_EQ(col, -1);
    board->PiecesMouseUp(nullptr, TPlayButton::Middle, false, 0, 0);
    board->PiecesMouseDown(nullptr, true, q.X + q.Width - 1, q.Y + q.Height - 1, TPlayButton::Middle, col, row);
    EXPECT_EQ(col, 2);
    // At a quarter turn the box is Height wide and Width high.
    P(2, 2).Rotation = 1;
    board->PiecesMouseDown(nullptr, true, q.X + q.Height - 1, q.Y + q.Width - 1, TPlayButton::Middle, col, row);
    EXPECT_EQ(col, 2);
    // Nothing is hit while paused or with the pieces hidden.
    board->SetPiecesVisible(false);
    board->PiecesMouseDown(nullptr, true, q.X + 1, q.Y + 1, TPlayButton::Middle, col, row);
    EXPECT_EQ(col, -1);
    board->PiecesMouseUp(nullptr, TPlayButton::Middle, false, 0, 0);
    board->SetPiecesVisible(true);
    board->TogglePause();
    board->PiecesMouseDown(nullptr, false, q.X + 1, q.Y + 1, TPlayButton::Left, col, row);
    EXPECT_EQ(col, -1);
    EXPECT_FALSE(board->BandActive());
}

TEST_F(PlayBoard, DragMovesThePieceAtItsGrabOffsetAndStopsAtTheEdge) {
    std::vector<std::string> events;
    board->OnPiecesClick = [&](void*, int c, int r) { events.push_back("click " + std::to_string(c) + std::to_string(r)); };
    board->OnPiecesDrag = [&](void*, int c, int r, int x, int y) {
        events.push_back("drag " + std::to_string(c) + std::to_string(r) + " " + std::to_string(x) + "," +
                         std::to_string(y));
    };
    const int x0 = P(2, 1).X, y0 = P(2, 1).Y;
    int col, row;
    board->PiecesMouseDown(nullptr, false, x0 + 7, y0 + 9, TPlayButton::Left, col, row);
    EXPECT_EQ(board->ZPos()[0], (TZPosEntry{1, 2}));
    EXPECT_TRUE(port.idle);
    board->PiecesMouseMove(nullptr, false, 200, 250);
    EXPECT_EQ(P(2, 1).X, 193);
    EXPECT_EQ(P(2, 1).Y, 241);
    board->PiecesMouseMove(nullptr, false, -50, 1000);  // clamped to (5, 295)
    EXPECT_EQ(P(2, 1).X, 5 - 7);
    EXPECT_EQ(P(2, 1).Y, 295 - 9);
    board->PiecesMouseUp(nullptr, TPlayButton::Left, false, -50, 1000);
    EXPECT_FALSE(port.idle);
    EXPECT_FALSE(board->Dragging());
    EXPECT_EQ(events, (std::vector<std::string>{"click 12", "drag 12 193,241", "drag 12 -2,286"}));
    EXPECT_EQ(port.calls, (std::vector<std::string>{"move", "move", "up"}));
    // At rest the display is what a full redraw gives.
    TBitmap32 incremental;
    incremental.Assign(board->Display());
    board->Redraw(true);
    EXPECT_TRUE(SamePixels(incremental, board->Display()));
    EXPECT_TRUE(IsReference(board->Display()));
}

TEST_F(PlayBoard, RightPressTurnsALoosePieceAndBuildsItsShadow) {
    int rotations = 0;
    board->OnPiecesRotate = [&](void*, int c, int r) {
        EXPECT_EQ(c, 2);
        EXPECT_EQ(r, 0);
        ++rotations;
    };
    TPieceSprite& p = P(0, 2);
    p.Shadow[1].clear();
    int col, row;
    board->PiecesMouseDown(nullptr, false, p.X + 1, p.Y + 1, TPlayButton::Right, col, row);
    board->PiecesMouseUp(nullptr, TPlayButton::Right, false, p.X + 1, p.Y + 1);
    EXPECT_EQ(p.Rotation, 1);
    EXPECT_EQ(p.Shadow[1].size(), static_cast<std::size_t>(p.Width) * p.Height);
    EXPECT_EQ(rotations, 1);
    // Without turning a right press only redraws.
    Make(true);
    board->OnPiecesRotate = [&](void*, int, int) { ++rotations; };
    board->PiecesMouseDown(nullptr, false, P(0, 2).X + 1, P(0, 2).Y + 1, TPlayButton::Right, col, row);
    EXPECT_EQ(P(0, 2).Rotation, 0);
    EXPECT_EQ(rotations, 1);
}

TEST_F(PlayBoard, SnapsWithinTheMagnetDistanceOnly) {
    struct Case {
        int dx, dy, rotation;
        bool snaps;
    };
    for (const Case k : {Case{0, 0, 0, true}, Case{5, 5, 0, true}, Case{-5, 3, 0, true}, Case{6, 0, 0, false},
                         Case{0, -6, 0, false}, Case{0, 0, 1, false}}) {
        Make();
        P(0, 0).X = 300;
        P(0, 0).Y = 200;
        P(0, 0).Rotation = static_cast<TPieceRotation>(k.rotation);
        const TPoint fit = FitTo(0, 1, 0, 0);
        std::vector<std::pair<int, int>> placed;
        board->OnPiecesInRightPlace = [&](void*, int c, int r) { placed.push_back({c, r}); };
        Drop(0, 1, fit.X + k.dx, fit.Y + k.dy);
        const std::string where = std::to_string(k.dx) + "," + std::to_string(k.dy) + " r" + std::to_string(k.rotation);
        if (k.snaps) {
            EXPECT_EQ(P(0, 1).X, fit.X) << where;
            EXPECT_EQ(P(0, 1).Y, fit.Y) << where;
            EXPECT_EQ(board->PiecesLeft(), 7) << where;
            EXPECT_EQ(placed, (std::vector<std::pair<int, int>>{{1, 0}})) << where;
        } else {
            EXPECT_EQ(P(0, 1).X, fit.X + k.dx) << where;
            EXPECT_EQ(board->PiecesLeft(), 9) << where;
            EXPECT_TRUE(placed.empty()) << where;
        }
    }
}

TEST_F(PlayBoard, AssemblingEveryPieceWinsOnce) {
    P(0, 0).X = 300;
    P(0, 0).Y = 200;
    int wins = 0, placed = 0;
    board->OnWin = [&](void* sender) {
        EXPECT_EQ(sender, board.get());
        ++wins;
    };
    board->OnPiecesInRightPlace = [&](void*, int, int) { ++placed; };
    board->SetOnTicks([](void*, int&) {});
    EXPECT_TRUE(Clock().Enabled());
    const int expectedLeft[] = {9, 7, 6, 5, 4, 3, 2, 1, 0};
    for (int i = 1; i < 9; ++i) {
        const int r = i / 3, c = i % 3;
        const TPoint fit = c > 0 ? FitTo(r, c, r, c - 1) : FitTo(r, c, r - 1, c);
        Drop(r, c, fit.X, fit.Y);
        EXPECT_EQ(board->PiecesLeft(), expectedLeft[i]) << i;
        EXPECT_EQ(wins, i == 8 ? 1 : 0) << i;
    }
    EXPECT_EQ(placed, 8);
    EXPECT_TRUE(board->GameOver());
    EXPECT_FALSE(Clock().Enabled());
    // A win is reported once: a group turn afterwards reports nothing.
    int col, row;
    board->PiecesMouseDown(nullptr, false, P(1, 1).X + 10, P(1, 1).Y + 10, TPlayButton::Right, col, row);
    board->PiecesMouseUp(nullptr, TPlayButton::Right, false, 0, 0);
    EXPECT_EQ(wins, 1);
}

TEST_F(PlayBoard, WinNeedsOneCommonOffsetAndUprightPieces) {
    auto assemble = [&](int shiftRightColumn, int turnedRow) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                P(r, c).X = P(r, c).HomeX + 100 + (c == 2 ? shiftRightColumn : 0);
                P(r, c).Y = P(r, c).HomeY + 100;
                P(r, c).Joined = 1;
                P(r, c).Rotation = r == turnedRow ? 1 : 0;
            }
    };
    assemble(0, -1);
    EXPECT_TRUE(board->CheckWin());
    assemble(5, -1);
    EXPECT_TRUE(board->CheckWin());
    assemble(20, -1);
    EXPECT_FALSE(board->CheckWin());
    assemble(0, 2);
    EXPECT_FALSE(board->CheckWin());
}

TEST_F(PlayBoard, GroupsDragTurnAndSnapTogether) {
    JoinFirstTwo();
    ASSERT_EQ(board->PiecesLeft(), 7);
    // The group follows the pointer; its top-left member ends on top of the z-order.
    int col, row;
    board->PiecesMouseDown(nullptr, false, P(0, 1).X + 15, P(0, 1).Y + 15, TPlayButton::Left, col, row);
    EXPECT_TRUE(board->GroupDragging());
    EXPECT_EQ(board->Group().size(), 2u);
    EXPECT_EQ(board->ZPos()[0], (TZPosEntry{0, 0}));
    EXPECT_EQ(board->ZPos()[1], (TZPosEntry{1, 0}));
    const int dx = P(0, 1).X - P(0, 0).X;
    // Drop the group so that (0, 1) lands 3 pixels off its fit to the loose (1, 1).
    const TPoint toBelow = FitTo(0, 1, 1, 1);
    board->PiecesMouseMove(nullptr, false, toBelow.X + 15 + 3, toBelow.Y + 15);
    board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 0, 0);
    EXPECT_EQ(P(0, 1).X, toBelow.X);
    EXPECT_EQ(P(0, 1).X - P(0, 0).X, dx);
    EXPECT_EQ(board->PiecesLeft(), 6);
    EXPECT_TRUE(board->Group().empty());
    // Four turns of the group bring every member back.
    const TPoint before[] = {{P(0, 0).X, P(0, 0).Y}, {P(0, 1).X, P(0, 1).Y}, {P(1, 1).X, P(1, 1).Y}};
    for (int turn = 1; turn <= 4; ++turn) {
        const TPieceSprite& q = P(0, 1);
        board->PiecesMouseDown(nullptr, false, q.X + q.BoxWidth(q.Rotation) / 2, q.Y + q.BoxHeight(q.Rotation) / 2,
                               TPlayButton::Right, col, row);
        ASSERT_EQ(col, 1);
        board->PiecesMouseUp(nullptr, TPlayButton::Right, false, 0, 0);
        EXPECT_EQ(P(0, 0).Rotation, turn & 3);
        EXPECT_EQ(P(1, 1).Rotation, turn & 3);
        TSelectedPieces group{{0, 1, 0, 0, 0}};
        board->CollectJoinedGroup(1, 0, group);
        EXPECT_EQ(group.size(), 3u) << turn;
    }
    EXPECT_EQ(P(0, 0).X, before[0].X);
    EXPECT_EQ(P(0, 0).Y, before[0].Y);
    EXPECT_EQ(P(1, 1).X, before[2].X);
    EXPECT_EQ(P(1, 1).Y, before[2].Y);
    TBitmap32 incremental;
    incremental.Assign(board->Display());
    board->Redraw(true);
    EXPECT_TRUE(SamePixels(incremental, board->Display()));
}

TEST_F(PlayBoard, BandSelectsLoosePiecesDrawnDownToTheRight) {
    JoinFirstTwo();
    P(2, 2).X = 250;
    P(2, 2).Y = 150;
    int col, row;
    // Up and to the left: nothing.
    board->PiecesMouseDown(nullptr, false, 395, 295, TPlayButton::Left, col, row);
    ASSERT_EQ(col, -1);
    board->PiecesMouseMove(nullptr, false, 240, 140);
    board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 240, 140);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_FALSE(P(r, c).Selected);
    // Down and to the right: the loose piece, never the joined ones.
    board->PiecesMouseDown(nullptr, false, 240, 140, TPlayButton::Left, col, row);
    board->PiecesMouseMove(nullptr, false, 394, 294);
    board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 394, 294);
    EXPECT_TRUE(P(2, 2).Selected);
    EXPECT_FALSE(P(0, 0).Selected);
    EXPECT_FALSE(P(0, 1).Selected);
    // A plain click on empty space leaves no snapshot behind: the next nudge shows the truth.
    board->PiecesMouseDown(nullptr, false, 395, 5, TPlayButton::Left, col, row);
    board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 395, 5);
    board->KeyNudge(kKeyRight);
    EXPECT_EQ(P(2, 2).X, 254);
    TBitmap32 incremental;
    incremental.Assign(board->Display());
    board->Redraw(true);
    EXPECT_TRUE(SamePixels(incremental, board->Display()));
}

// Ctrl and a left press toggle a piece's selection without a click; a left press on a selected
// piece drags the whole selection, a selected joined piece with its group; on release only the
// grabbed piece snaps. A left press on a piece that is not selected clears the selection; a right
// press on a selected piece only unselects it.
TEST_F(PlayBoard, SelectedPiecesAreDraggedTogetherAndOnlyTheGrabbedOneSnaps) {
    JoinFirstTwo();
    ASSERT_EQ(board->PiecesLeft(), 7);
    int clicks = 0, turns = 0;
    board->OnPiecesClick = [&](void*, int, int) { ++clicks; };
    board->OnPiecesRotate = [&](void*, int, int) { ++turns; };
    int col, row;
    auto press = [&](int r, int c, bool ctrl, TPlayButton button) {
        board->PiecesMouseDown(nullptr, ctrl, P(r, c).X + 10, P(r, c).Y + 10, button, col, row);
        ASSERT_EQ(col, c);
        ASSERT_EQ(row, r);
    };
    press(0, 1, true, TPlayButton::Left);
    board->PiecesMouseUp(nullptr, TPlayButton::Left, true, 0, 0);
    press(2, 0, true, TPlayButton::Left);
    board->PiecesMouseUp(nullptr, TPlayButton::Left, true, 0, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(P(0, 0).Selected);

    const TPoint target = FitTo(2, 0, 2, 1);
    const int dx = target.X - P(2, 0).X, dy = target.Y - P(2, 0).Y;
    const TPoint group0{P(0, 0).X, P(0, 0).Y}, group1{P(0, 1).X, P(0, 1).Y};
    press(2, 0, false, TPlayButton::Left);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(board->Dragging());
    EXPECT_EQ(board->Selection().size(), 3u);
    EXPECT_TRUE(P(0, 0).Selected) << "the selected piece's group is selected with it";
    EXPECT_TRUE(P(0, 1).Selected);
    board->PiecesMouseMove(nullptr, false, P(2, 0).X + 10 + dx, P(2, 0).Y + 10 + dy);
    board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 0, 0);
    EXPECT_EQ(P(2, 0).X, target.X);
    EXPECT_EQ(P(2, 0).Y, target.Y);
    EXPECT_EQ(board->PiecesLeft(), 5);
    EXPECT_EQ(P(0, 0).X, group0.X + dx) << "dropped where it was taken, not snapped";
    EXPECT_EQ(P(0, 0).Y, group0.Y + dy);
    EXPECT_EQ(P(0, 1).X, group1.X + dx);
    EXPECT_EQ(P(0, 1).Y, group1.Y + dy);
    EXPECT_TRUE(board->Selection().empty());

    press(1, 2, false, TPlayButton::Left);
    board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 0, 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_FALSE(P(r, c).Selected) << r << c;

    press(1, 2, true, TPlayButton::Left);
    board->PiecesMouseUp(nullptr, TPlayButton::Left, true, 0, 0);
    ASSERT_TRUE(P(1, 2).Selected);
    press(1, 2, false, TPlayButton::Right);
    board->PiecesMouseUp(nullptr, TPlayButton::Right, false, 0, 0);
    EXPECT_FALSE(P(1, 2).Selected);
    EXPECT_EQ(P(1, 2).Rotation, 0);
    EXPECT_EQ(turns, 0);
}

TEST_F(PlayBoard, ArrowKeysMoveTheSelectionOrTheFirstGroup) {
    int col, row;
    board->PiecesMouseDown(nullptr, true, P(1, 2).X + 1, P(1, 2).Y + 1, TPlayButton::Left, col, row);
    ASSERT_TRUE(P(1, 2).Selected);
    const int x = P(1, 2).X, y = P(1, 2).Y;
    board->KeyNudge(kKeyDown);
    board->KeyNudge(kKeyLeft);
    board->KeyNudge(65);
    EXPECT_EQ(P(1, 2).X, x - 4);
    EXPECT_EQ(P(1, 2).Y, y + 4);
    // With nothing selected the first joined group moves.
    board->SelectNone();
    P(0, 0).X = 300;
    P(0, 0).Y = 200;
    const TPoint fit = FitTo(0, 1, 0, 0);
    Drop(0, 1, fit.X, fit.Y);
    board->KeyNudge(kKeyUp);
    EXPECT_EQ(P(0, 0).Y, 196);
    EXPECT_EQ(P(0, 1).Y, fit.Y - 4);
    TBitmap32 incremental;
    incremental.Assign(board->Display());
    board->Redraw(true);
    EXPECT_TRUE(SamePixels(incremental, board->Display()));
}

// While a band is out its frames are the board as it stood plus the band: an arrow key moves the
// pieces in those frames too, and none of them (a selected piece, the last one touched) goes
// missing until the band is let go.
TEST_F(PlayBoard, ArrowKeysWhileABandIsOutMoveThePiecesInItsFrames) {
    struct Case {
        const char* name;
        bool selection;  // a selected piece moves; else the first joined group
    };
    for (const Case& k : {Case{"a selected piece", true}, Case{"a joined group", false}}) {
        SCOPED_TRACE(k.name);
        Make();
        int col, row;
        if (k.selection) {
            board->PiecesMouseDown(nullptr, true, P(1, 2).X + 10, P(1, 2).Y + 10, TPlayButton::Left, col, row);
            board->PiecesMouseUp(nullptr, TPlayButton::Left, true, 0, 0);
            ASSERT_TRUE(P(1, 2).Selected);
        } else {
            JoinFirstTwo();
        }
        board->Redraw(true);
        // A band drawn up and to the left, clear of the pieces: it selects nothing.
        board->PiecesMouseDown(nullptr, false, 395, 295, TPlayButton::Left, col, row);
        ASSERT_EQ(col, -1);
        bool done = true;
        board->PiecesMouseMove(nullptr, false, 370, 270);
        board->AppIdle(done);
        board->KeyNudge(kKeyRight);
        board->PiecesMouseMove(nullptr, false, 361, 261);
        board->AppIdle(done);
        TBitmap32 bandFrame;
        bandFrame.Assign(board->Display());

        board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 361, 261);
        TBitmap32 expected;
        expected.Assign(board->Display());
        board->Redraw(true);
        ASSERT_TRUE(SamePixels(expected, board->Display())) << "the frame after the band is the full composition";
        expected.FrameRectS(361, 261, 395, 295, 0xFF0000FF);  // the band's blue frame
        EXPECT_TRUE(SamePixels(bandFrame, expected));
    }
}

TEST_F(PlayBoard, ComposedFrameIsBackgroundAndPiecesAtTheirPlaces) {
    board->Redraw(false);
    EXPECT_TRUE(IsReference(board->Display()));
    EXPECT_TRUE(SamePixels(port.host, board->Display()));
    EXPECT_EQ(board->Display().GetPixel(399, 299), 0xFF808080u);
    // A picture pixel of piece (0, 0) shows where the piece lies.
    const TPieceSprite& p = P(0, 0);
    const int hx = p.Width / 2, hy = p.Height / 2;
    EXPECT_EQ(board->Display().GetPixel(p.X + hx, p.Y + hy), 0xFF000000u | PictureColor(p.HomeX + hx, p.HomeY + hy));
    // Hidden pieces leave the background alone.
    board->SetPiecesVisible(false);
    board->Redraw(true);
    EXPECT_TRUE(SamePixels(board->Display(), board->Background()));
    // With a draw handler the frame goes to it, not to the host's canvas.
    board->SetPiecesVisible(true);
    int drawn = 0;
    board->SetOnPiecesDraw([&](void*, TColor32* bits) {
        EXPECT_EQ(bits, board->Display().Bits());
        ++drawn;
    });
    EXPECT_TRUE(port.idle);
    const int presents = port.presents;
    board->Redraw(true);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(port.presents, presents);
}

TEST_F(PlayBoard, IdleDrawsTheFirstFrameThenStops) {
    board->SetOnPiecesDraw([](void*, TColor32*) {});
    bool done = true;
    board->AppIdle(done);
    EXPECT_FALSE(done);
    EXPECT_FALSE(port.idle);
    EXPECT_TRUE(IsReference(board->Display()));
    done = true;
    board->AppIdle(done);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace mosaro::playtest

namespace mosaro::playtest {
namespace {

// A JPEG of a W x H picture with a pattern that shows its placement.
void MakeJpeg(int w, int h, TMemoryStream& stream, TBitmap32& decoded) {
    TBitmap pic;
    pic.SetPixelFormat(pf24bit);
    pic.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pic.ScanLine(y)[x] = ((x / 8) & 1) != ((y / 8) & 1) ? 0xE0C020 : 0x2040A0;
    const std::vector<uint8_t> bytes = EncodeJpeg(pic, 95);
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    TBitmap back;
    DecodeJpeg(bytes.data(), bytes.size(), back);
    decoded.Assign(back);
}

TEST_F(PlayBoard, APictureCoveringTheBoardShowsFromItsCornerWhateverTheStyle) {
    TMemoryStream stream;
    TBitmap32 picture;
    MakeJpeg(450, 320, stream, picture);
    for (int style = 0; style < 4; ++style) {
        board->ApplyBackground({"", &stream, style}, 400, 300);
        const TBitmap32& bg = board->Background();
        ASSERT_EQ(bg.Width(), 400);
        ASSERT_EQ(bg.Height(), 300);
        for (int y = 0; y < 300; y += 7)
            for (int x = 0; x < 400; x += 7) ASSERT_EQ(bg.GetPixel(x, y), picture.GetPixel(x, y)) << style;
    }
}

// Layers made ahead, on another thread, for the board's size start a board exactly as the
// layers it makes itself, whatever the background's style; layers of another size are not used.
TEST_F(PlayBoard, LayersMadeAheadStartTheBoardAsItsOwnWould) {
    TMemoryStream stream;
    TBitmap32 picture;
    MakeJpeg(150, 90, stream, picture);
    const auto start = [&](const TSpriteDrawParam& param, std::unique_ptr<TBoardLayers> layers) {
        testing::TestPuzzle puzzle;
        puzzle.Pixel = PictureColor;
        const auto made = testing::CutTestPuzzle(puzzle);
        auto started = std::make_unique<TPlayBoard>(port, std::move(*made), param, kBoardW, kBoardH, std::move(layers));
        started->Redraw(false);
        return started;
    };
    for (int style = 0; style < 4; ++style) {
        const TSpriteDrawParam param{"", &stream, style};
        const auto own = start(param, nullptr);
        std::unique_ptr<TBoardLayers> ahead;
        std::thread([&] { ahead = PrepareBoardLayers(param, kBoardW, kBoardH, 0xFF808080); }).join();
        const TBitmap32* aheadDisplay = &ahead->Display;
        const auto onAhead = start(param, std::move(ahead));
        EXPECT_EQ(&onAhead->Display(), aheadDisplay) << style;
        EXPECT_EQ(onAhead->BackgroundStyle(), style);
        EXPECT_TRUE(SamePixels(onAhead->Background(), own->Background())) << style;
        EXPECT_TRUE(SamePixels(onAhead->WorkBuffer(), own->WorkBuffer())) << style;
        EXPECT_TRUE(SamePixels(onAhead->Display(), own->Display())) << style;
        EXPECT_FALSE(SamePixels(onAhead->Display(), onAhead->Background())) << style;  // the pieces show
    }
    const TSpriteDrawParam plain{};
    auto small = PrepareBoardLayers(plain, kBoardW - 1, kBoardH, 0xFF808080);
    const TBitmap32* smallDisplay = &small->Display;
    const auto refused = start(plain, std::move(small));
    EXPECT_NE(&refused->Display(), smallDisplay);
    EXPECT_EQ(refused->Display().Width(), kBoardW);
    EXPECT_TRUE(SamePixels(refused->Display(), start(plain, nullptr)->Display()));
}

// A board made from a creator it takes over takes its resized picture too; one made from a
// creator that stays keeps a copy.
TEST_F(PlayBoard, TakesTheCreatorsPictureOverOrCopiesIt) {
    testing::TestPuzzle puzzle;
    puzzle.Pixel = PictureColor;
    const auto kept = testing::CutTestPuzzle(puzzle);
    const TPlayBoard copying(port, *kept, TSpriteDrawParam{}, kBoardW, kBoardH);
    ASSERT_FALSE(kept->WorkPicture.Empty());
    EXPECT_NE(copying.SolutionBitmap().Bits(), kept->WorkPicture.Bits());
    EXPECT_EQ(copying.SolutionBitmap().ScanLine(5)[7], kept->WorkPicture.ScanLine(5)[7]);
    const auto given = testing::CutTestPuzzle(puzzle);
    const uint32_t* pixels = given->WorkPicture.Bits();
    const int width = given->WorkPicture.Width();
    const TPlayBoard taking(port, std::move(*given), TSpriteDrawParam{}, kBoardW, kBoardH);
    EXPECT_EQ(taking.SolutionBitmap().Bits(), pixels);
    EXPECT_EQ(taking.SolutionBitmap().Width(), width);
    EXPECT_EQ(taking.OffsetX(), (kBoardW - width) / 2);
    EXPECT_TRUE(given->WorkPicture.Empty());
}

TEST_F(PlayBoard, ASmallTiledPictureCoversTheBoard) {
    TMemoryStream stream;
    TBitmap32 picture;
    MakeJpeg(64, 48, stream, picture);
    board->ApplyBackground({"", &stream, 2}, 400, 300);
    const TBitmap32& bg = board->Background();
    for (int y = 0; y < 300; y += 5)
        for (int x = 0; x < 400; x += 5) ASSERT_EQ(bg.GetPixel(x, y), picture.GetPixel(x % 64, y % 48));
    // At (0, 0) the rest of the board keeps the workspace colour.
    board->ApplyBackground({"", &stream, 0}, 400, 300);
    EXPECT_EQ(board->Background().GetPixel(63, 47), picture.GetPixel(63, 47));
    EXPECT_EQ(board->Background().GetPixel(64, 48), 0xFF808080u);
}

TEST_F(PlayBoard, AWinHandlerMayEndTheBoardFromTheRelease) {
    P(0, 0).X = 300;
    P(0, 0).Y = 200;
    for (int i = 1; i < 8; ++i) {
        const int r = i / 3, c = i % 3;
        const TPoint fit = c > 0 ? FitTo(r, c, r, c - 1) : FitTo(r, c, r - 1, c);
        Drop(r, c, fit.X, fit.Y);
    }
    int placed = 0;
    board->OnPiecesInRightPlace = [&](void*, int, int) { ++placed; };
    board->OnWin = [&](void*) { board.reset(); };
    Drop(2, 2, FitTo(2, 2, 2, 1).X, FitTo(2, 2, 2, 1).Y);
    EXPECT_EQ(board, nullptr);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(port.calls.back(), "up");
}

// Whatever the player did, once every input has stopped the display is what a full redraw gives.
TEST_F(PlayBoard, AtRestTheDisplayMatchesAFullRedraw) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Make();
        board->Redraw(false);
        ScopedRandSeed rand(seed);
        for (int step = 0; step < 12; ++step) {
            const int x = 5 + Random(390), y = 5 + Random(290);
            int col, row;
            switch (Random(7)) {
                case 0:
                case 1: {
                    const TPlayButton button = Random(3) == 0 ? TPlayButton::Right : TPlayButton::Left;
                    board->PiecesMouseDown(nullptr, Random(4) == 0, x, y, button, col, row);
                    board->PiecesMouseMove(nullptr, false, 5 + Random(390), 5 + Random(290));
                    board->PiecesMouseUp(nullptr, button, false, 0, 0);
                    break;
                }
                case 2: {
                    // A drop next to a piece's fit, to make groups.
                    const int r = Random(3), c = Random(3);
                    const int nr = c > 0 ? r : (r > 0 ? r - 1 : r), nc = c > 0 ? c - 1 : (r > 0 ? c : 1);
                    const TPoint fit = FitTo(r, c, nr, nc);
                    const TPieceSprite& p = P(r, c);
                    board->PiecesMouseDown(nullptr, false, p.X + p.BoxWidth(p.Rotation) / 2,
                                           p.Y + p.BoxHeight(p.Rotation) / 2, TPlayButton::Left, col, row);
                    board->PiecesMouseMove(nullptr, false, fit.X + p.BoxWidth(p.Rotation) / 2 + Random(5),
                                           fit.Y + p.BoxHeight(p.Rotation) / 2);
                    board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 0, 0);
                    break;
                }
                case 3: board->KeyNudge(static_cast<uint16_t>(kKeyLeft + Random(4))); break;
                case 4:
                    board->SelectAll();
                    board->Redraw(false);
                    break;
                case 5:
                    board->SelectNone();
                    board->Redraw(false);
                    break;
                default:
                    board->PiecesMouseDown(nullptr, false, x, y, TPlayButton::Left, col, row);
                    board->PiecesMouseUp(nullptr, TPlayButton::Left, false, x, y);
                    break;
            }
        }
        TBitmap32 incremental;
        board->Redraw(false);
        incremental.Assign(board->Display());
        board->Redraw(true);
        ASSERT_TRUE(SamePixels(incremental, board->Display())) << "seed " << seed;
    }
}

}  // namespace
}  // namespace mosaro::playtest

namespace mosaro::playtest {
namespace {

// Each drag frame restores only where the last frame drew; a full recomposition of the same
// moment must show the same pixels after any run of such frames, for a loose piece, a selection
// and a joined group, with and without piece shadows.
TEST_F(PlayBoard, DragFramesMatchAFullRedraw) {
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        Make();
        board->SetNoPieceShadow(seed % 4 == 0);
        ScopedRandSeed rand(seed);
        const TPoint fit = FitTo(0, 1, 0, 0);
        if (seed % 3 == 1) Drop(0, 1, fit.X, fit.Y);
        int col, row;
        if (seed % 3 == 2)
            for (const auto& [r, c] : {std::pair{1, 1}, std::pair{2, 0}}) {
                const TPieceSprite& q = P(r, c);
                board->PiecesMouseDown(nullptr, true, q.X + 10, q.Y + 10, TPlayButton::Left, col, row);
                board->PiecesMouseUp(nullptr, TPlayButton::Left, true, 0, 0);
            }
        board->Redraw(false);
        const int pr = seed % 3 == 2 ? 1 : 0, pc = seed % 3 == 2 ? 1 : static_cast<int>(seed % 2);
        board->PiecesMouseDown(nullptr, false, P(pr, pc).X + 12, P(pr, pc).Y + 12, TPlayButton::Left, col, row);
        ASSERT_TRUE(seed % 3 == 1 ? board->GroupDragging() : board->Dragging()) << "seed " << seed;
        ASSERT_TRUE(seed % 3 == 1 || (row == pr && col == pc)) << "seed " << seed;
        // A group is held by whichever member lies on top there.
        const TPieceSprite& held = P(row, col);
        for (int run = 0; run < 4; ++run) {
            for (int frame = 0; frame < 1 + Random(4); ++frame) {
                // Steps of every size: overlapping the last place, far away, half off the board.
                const int reach = 1 << Random(9);
                const int x = std::clamp(held.X + 12 + Random(2 * reach + 1) - reach, -20, kBoardW + 20);
                const int y = std::clamp(held.Y + 12 + Random(2 * reach + 1) - reach, -20, kBoardH + 20);
                board->PiecesMouseMove(nullptr, false, x, y);
                bool done = true;
                board->AppIdle(done);
                EXPECT_FALSE(done);
            }
            TBitmap32 incremental;
            incremental.Assign(board->Display());
            board->Redraw(true);
            ASSERT_TRUE(SamePixels(incremental, board->Display())) << "seed " << seed << " run " << run;
        }
        board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 0, 0);
    }
}

// While a piece is held without moving, the idle hook draws nothing and lets the loop wait.
TEST_F(PlayBoard, AHeldPieceThatDoesNotMoveDrawsNoFrame) {
    board->Redraw(false);
    const TPieceSprite& p = P(1, 1);
    int col, row;
    board->PiecesMouseDown(nullptr, false, p.X + 10, p.Y + 10, TPlayButton::Left, col, row);
    bool done = true;
    board->AppIdle(done);
    board->AppIdle(done);
    const int presents = port.presents;
    done = true;
    board->AppIdle(done);
    EXPECT_TRUE(done);
    EXPECT_EQ(port.presents, presents);
    board->PiecesMouseMove(nullptr, false, p.X + 30, p.Y + 20);
    board->AppIdle(done);
    EXPECT_FALSE(done);
    EXPECT_EQ(port.presents, presents + 1);
    // Only the area around the old and the new place changed.
    const TRect changed = board->ChangedArea();
    EXPECT_LT(changed.Width(), kBoardW);
    EXPECT_LE(changed.Left, p.X);
    EXPECT_GE(changed.Right, p.X + p.BoxWidth(p.Rotation));
    done = true;
    board->AppIdle(done);
    EXPECT_TRUE(done);
    board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 0, 0);
}

TEST_F(PlayBoard, TimeTrialWinIsReportedByTheReleaseWhileTimeIsLeft) {
    for (const int left : {5, 0}) {
        Make();
        board->SetTimeTrialMode(true);
        board->SetTicks(left);
        board->SetOnTicks([](void*, int&) {});
        std::vector<void*> wins;
        board->OnWin = [&](void* sender) { wins.push_back(sender); };
        P(0, 0).X = 300;
        P(0, 0).Y = 200;
        for (int i = 1; i < 9; ++i) {
            const int r = i / 3, c = i % 3;
            const TPoint fit = c > 0 ? FitTo(r, c, r, c - 1) : FitTo(r, c, r - 1, c);
            Drop(r, c, fit.X, fit.Y);
        }
        if (left > 0) {
            // Raised with the mouse event's sender (here none) and the clock stopped.
            EXPECT_EQ(wins, (std::vector<void*>{nullptr}));
            EXPECT_FALSE(Clock().Enabled());
        } else {
            EXPECT_TRUE(wins.empty());
        }
    }
}

}  // namespace
}  // namespace mosaro::playtest

namespace mosaro::playtest {
namespace {

// A dragged group casts the shadows of its members on its lower and right edges only: those in
// the last row or column of the turned grid, or with a grid neighbour outside the group.
TEST_F(PlayBoard, AGroupCastsShadowsOnlyFromItsOpenSides) {
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            P(r, c).X = P(r, c).HomeX + 200;
            P(r, c).Y = P(r, c).HomeY + 150;
            P(r, c).Joined = 1;
        }
    auto flagsAfterPress = [&] {
        const TPieceSprite& p = P(0, 1);
        int col, row;
        board->PiecesMouseDown(nullptr, false, p.X + p.BoxWidth(p.Rotation) / 2, p.Y + p.BoxHeight(p.Rotation) / 2,
                               TPlayButton::Left, col, row);
        EXPECT_EQ(col, 1);
        std::map<int, int> flags;
        for (const TSelectedPieceRec& m : board->Group()) flags[m.Row * 10 + m.Col] = m.DrawShadow;
        board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 0, 0);
        return flags;
    };
    // Upright: (0, 0) is enclosed by the group; the others touch loose pieces.
    EXPECT_EQ(flagsAfterPress(), (std::map<int, int>{{0, 0}, {1, 1}, {10, 1}, {11, 1}}));
    // A quarter turn puts (0, 0) in the last column of the turned grid.
    int col, row;
    const TPieceSprite& p = P(0, 1);
    board->PiecesMouseDown(nullptr, false, p.X + p.BoxWidth(p.Rotation) / 2, p.Y + p.BoxHeight(p.Rotation) / 2,
                           TPlayButton::Right, col, row);
    board->PiecesMouseUp(nullptr, TPlayButton::Right, false, 0, 0);
    ASSERT_EQ(P(0, 0).Rotation, 1);
    EXPECT_EQ(flagsAfterPress(), (std::map<int, int>{{0, 1}, {1, 1}, {10, 1}, {11, 1}}));
}

}  // namespace
}  // namespace mosaro::playtest

namespace mosaro::playtest {
namespace {

// A board whose window has no area (a minimised or collapsed window) draws nothing and raises
// nothing, whatever redraws it.
TEST(PlayBoardWithoutArea, DrawsNothingAndRaisesNothing) {
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{0, 300}, std::pair{400, 0}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        testing::TestPuzzle puzzle;
        puzzle.Cols = 3;
        puzzle.Rows = 3;
        puzzle.BoardWidth = 400;
        puzzle.BoardHeight = 300;
        puzzle.Seed = 7;
        puzzle.Pixel = PictureColor;
        const auto creator = testing::CutTestPuzzle(puzzle);
        FakePort port;
        TMemoryStream jpeg;
        TBitmap32 decoded;
        MakeJpeg(64, 48, jpeg, decoded);
        TSpriteDrawParam param;
        param.BackgroundStream = &jpeg;
        param.BackgroundStyle = 2;
        std::unique_ptr<TPlayBoard> made;
        ASSERT_NO_THROW(made = std::make_unique<TPlayBoard>(port, *creator, param, w, h));
        TPlayBoard& board = *made;
        board.SetPiecesVisible(true);
        EXPECT_NO_THROW(board.Redraw(true));
        EXPECT_NO_THROW(board.Redraw(false));
        EXPECT_TRUE(board.Display().Empty());
        board.SetOnPiecesDraw([](void*, TColor32*) {});
        bool done = true;
        EXPECT_NO_THROW(board.AppIdle(done));
        // A press, a drag and a release on where a piece would be.
        const TPieceSprite& p = board.Piece(0, 0);
        int hc = -1, hr = -1;
        EXPECT_NO_THROW(board.PiecesMouseDown(nullptr, false, p.X + 5, p.Y + 5, TPlayButton::Left, hc, hr));
        EXPECT_NO_THROW(board.PiecesMouseMove(nullptr, false, p.X + 25, p.Y + 25));
        EXPECT_NO_THROW(board.AppIdle(done));
        EXPECT_NO_THROW(board.PiecesMouseUp(nullptr, TPlayButton::Left, false, p.X + 25, p.Y + 25));
        EXPECT_NO_THROW(board.PiecesMouseDown(nullptr, false, p.X + 5, p.Y + 5, TPlayButton::Right, hc, hr));
        board.SelectAll();
        EXPECT_NO_THROW(board.Redraw(false));
        board.SelectNone();
        jpeg.SetPosition(0);
        EXPECT_NO_THROW(board.SetBackgroundStream(jpeg));
        EXPECT_NO_THROW(board.DrawBackgroundOnly());
        EXPECT_NO_THROW(board.OnePieceSolve());
        while (board.AnimTimer() && static_cast<FakeTimer*>(board.AnimTimer())->enabled)
            EXPECT_NO_THROW(static_cast<FakeTimer*>(board.AnimTimer())->Fire());
        EXPECT_TRUE(board.Display().Empty());
        EXPECT_EQ(port.presents, 0);
    }
}

}  // namespace
}  // namespace mosaro::playtest

namespace mosaro::playtest {
namespace {

// An arrow key while the pointer holds a piece, a selection or a joined group leaves the drag as
// it was: what is held stays under the pointer (its list, grab offsets and shadows kept), follows
// the next move and snaps on the drop; only pieces the pointer does not hold are nudged.
TEST_F(PlayBoard, AnArrowKeyLeavesWhatThePointerHoldsToThePointer) {
    struct Case {
        const char* name;
        bool selection;         // (1, 1) and (2, 0) are selected and (1, 1) is grabbed
        std::pair<int, int> grabbed;
        bool nudgesTheGroup;    // the joined (0, 0) and (0, 1) are not held and move
    };
    const Case cases[] = {
        {"a loose piece", false, {2, 2}, true},
        {"a selection", true, {1, 1}, false},
        {"a joined group", false, {0, 1}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Make();
        JoinFirstTwo();
        ASSERT_EQ(board->PiecesLeft(), 7);
        int col, row;
        if (k.selection)
            for (const auto& [r, c] : {std::pair{1, 1}, std::pair{2, 0}}) {
                board->PiecesMouseDown(nullptr, true, P(r, c).X + 10, P(r, c).Y + 10, TPlayButton::Left, col, row);
                board->PiecesMouseUp(nullptr, TPlayButton::Left, true, 0, 0);
            }
        const auto [gr, gc] = k.grabbed;
        const int grabX = P(gr, gc).BoxWidth(0) / 2, grabY = P(gr, gc).BoxHeight(0) / 2;
        board->PiecesMouseDown(nullptr, false, P(gr, gc).X + grabX, P(gr, gc).Y + grabY, TPlayButton::Left, col, row);
        ASSERT_EQ(row, gr);
        ASSERT_EQ(col, gc);
        board->PiecesMouseMove(nullptr, false, P(gr, gc).X + grabX - 20, P(gr, gc).Y + grabY - 20);
        std::vector<TPoint> before;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) before.push_back({P(r, c).X, P(r, c).Y});
        const std::vector<std::pair<int, int>> group = [&] {
            std::vector<std::pair<int, int>> g;
            for (const TSelectedPieceRec& m : board->Group()) g.push_back({m.Row * 10 + m.Col, m.DrawShadow});
            return g;
        }();
        const std::size_t selected = board->Selection().size();

        board->KeyNudge(kKeyLeft);

        EXPECT_TRUE(board->Dragging() || board->GroupDragging());
        EXPECT_EQ(board->Selection().size(), selected);
        std::vector<std::pair<int, int>> after;
        for (const TSelectedPieceRec& m : board->Group()) after.push_back({m.Row * 10 + m.Col, m.DrawShadow});
        EXPECT_EQ(after, group);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                const bool nudged = k.nudgesTheGroup && r == 0 && c < 2;
                const TPoint was = before[static_cast<std::size_t>(r * kCols + c)];
                EXPECT_EQ(P(r, c).X, was.X - (nudged ? 4 : 0)) << r << c;
                EXPECT_EQ(P(r, c).Y, was.Y) << r << c;
            }
        // Mid-drag, the frame is what a full composition of the moment gives.
        TBitmap32 frame;
        frame.Assign(board->Display());
        board->Redraw(true);
        EXPECT_TRUE(SamePixels(frame, board->Display()));

        // The drag goes on: the held pieces follow the pointer at their grab offsets and snap.
        const TPoint target = k.grabbed == std::pair{0, 1} ? FitTo(0, 1, 1, 1)
                              : k.selection                 ? FitTo(1, 1, 1, 2)
                                                            : FitTo(2, 2, 2, 1);
        const int otherX = P(2, 0).X - P(1, 1).X;
        board->PiecesMouseMove(nullptr, false, target.X + grabX + 3, target.Y + grabY);
        EXPECT_EQ(P(gr, gc).X, target.X + 3);
        if (k.selection) {
            EXPECT_EQ(P(2, 0).X - P(1, 1).X, otherX);
        }
        board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 0, 0);
        EXPECT_EQ(P(gr, gc).X, target.X);
        EXPECT_EQ(P(gr, gc).Y, target.Y);
        EXPECT_LT(board->PiecesLeft(), 7);
    }
}

// The piece events come at their points of the press, the move and the drop: the click before
// the press's frame; a drag before the host's own move handler; a piece in place, with the count
// of pieces left lowered, while it is still held, before the drop's frame and before the host's
// own release handler.
TEST_F(PlayBoard, PieceEventsComeBeforeTheFramesAndTheHostsHandlers) {
    struct Seen {
        std::string event;
        int frames;
        std::size_t hostCalls;
        int left;
        bool held;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    auto note = [&](const char* event) {
        seen.push_back({event, port.updates, port.calls.size(), board->PiecesLeft(),
                        board->Dragging() || board->GroupDragging()});
    };
    board->OnPiecesClick = [&](void*, int, int) { note("click"); };
    board->OnPiecesDrag = [&](void*, int, int, int, int) { note("drag"); };
    board->OnPiecesInRightPlace = [&](void*, int, int) { note("placed"); };
    P(0, 0).X = 300;
    P(0, 0).Y = 200;
    board->Redraw(false);
    // A loose piece dropped at its fit, then the group it made dropped beside a loose piece.
    const TPoint fit = FitTo(0, 1, 0, 0);
    Drop(0, 1, fit.X, fit.Y);
    const int frames = port.updates;
    const TPoint below = FitTo(0, 1, 1, 1);
    int col, row;
    board->PiecesMouseDown(nullptr, false, P(0, 1).X + 15, P(0, 1).Y + 15, TPlayButton::Left, col, row);
    board->PiecesMouseMove(nullptr, false, below.X + 15, below.Y + 15);
    board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 0, 0);
    EXPECT_EQ(seen, (std::vector<Seen>{{"click", 1, 0, 9, true},
                                       {"drag", 2, 0, 9, true},
                                       {"placed", 2, 1, 7, true},
                                       {"click", frames, 2, 7, true},
                                       {"placed", frames + 1, 3, 6, true}}));
    EXPECT_EQ(port.calls, (std::vector<std::string>{"move", "up", "move", "up"}));
    EXPECT_EQ(port.updates, frames + 2);
}

// A loose piece's turn is announced before the press's frame, already turned; a group's turn after
// the frame the turn has drawn.
TEST_F(PlayBoard, TurnEventOfALoosePieceComesBeforeTheFrame) {
    struct Seen {
        int frames;
        int rotation;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    board->OnPiecesRotate = [&](void*, int c, int r) { seen.push_back({port.updates, P(r, c).Rotation}); };
    JoinFirstTwo();
    const int frames = port.updates;
    int col, row;
    board->PiecesMouseDown(nullptr, false, P(2, 2).X + 10, P(2, 2).Y + 10, TPlayButton::Right, col, row);
    board->PiecesMouseUp(nullptr, TPlayButton::Right, false, 0, 0);
    board->PiecesMouseDown(nullptr, false, P(0, 1).X + 10, P(0, 1).Y + 10, TPlayButton::Right, col, row);
    board->PiecesMouseUp(nullptr, TPlayButton::Right, false, 0, 0);
    EXPECT_EQ(seen, (std::vector<Seen>{{frames, 1}, {frames + 2, 1}}));
}

}  // namespace
}  // namespace mosaro::playtest
