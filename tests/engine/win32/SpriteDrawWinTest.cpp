// The play area on a real host window: posted mouse messages drag a piece into place, the solver
// runs on window timers to the win, and the frame shown on the window is the composed frame.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Timer.h"
#include "classlib/win32/WindowHandle.h"
#include "engine/SpriteDraw.h"
#include "tests/support/TestPuzzle.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/WindowTest.h"

using namespace mosaro;

namespace {

using mosaro::testing::PumpUntil;

// The host image is a child of a real form window. The play area is built on it and draws its
// first frame before any message is posted.
class SpriteDrawWinTest : public mosaro::testing::HostWindowTest {
protected:
    void SetUp() override {
        // The base class creates the form first; everything below is parented to it.
        HostWindowTest::SetUp();
        form->SetBounds(40, 40, 440, 360);
        // The form owns and frees this image, so the fixture keeps only a raw pointer to it.
        host = new TImage32(form.get());
        host->SetParent(form.get());
        host->SetBounds(0, 0, 400, 300);
        ShowHost();

        mosaro::testing::TestPuzzle puzzle;
        puzzle.Seed = 5;
        puzzle.Pixel = [](int x, int y) { return 0x405060u + static_cast<uint32_t>(x + y * 256); };
        play = std::make_unique<TSpriteDraw>(*host, *mosaro::testing::CutTestPuzzle(puzzle), TSpriteDrawParam{});
        mosaro::testing::LayOutApart(play->Board());
        // Set after the play area is built, so a press on the window reaches PiecesMouseDown
        // through this handler.
        host->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y,
                                   TCustomLayer*) {
            int col, row;
            play->PiecesMouseDown(sender, shift, x, y, button, col, row);
        };
        // The frame is composed once up front so the window already shows the board before the
        // first posted message is handled.
        play->Redraw(true);
    }
    void FreeWindows() override {
        // The play area holds the host by reference and gives back its handlers when freed, so it
        // goes before the base class frees the form that owns the host.
        play.reset();
        HostWindowTest::FreeWindows();
    }

    TImage32* host = nullptr;  // owned by the form
    std::unique_ptr<TSpriteDraw> play;
};

TEST_F(SpriteDrawWinTest, PostedDragSnapsAPieceToItsNeighbour) {
    TPlayBoard& board = play->Board();
    // Piece (0,0) is moved to (300,200). The piece dropped next gets its target from its own
    // rotated rectangle corner plus the placement offset of (0,0).
    board.Piece(0, 0).X = 300;
    board.Piece(0, 0).Y = 200;
    const TPoint corner = board.RotatedPieceRect(0, 1);
    const TPoint off = board.PlacementOffset(0, 0);
    const TPieceSprite& p = board.Piece(0, 1);
    std::vector<int> placed;
    play->OnPiecesInRightPlace = [&](TObject*, int c, int r) { placed.push_back(c * 10 + r); };
    // The piece is grabbed at its centre and dropped 2 px right of and 3 px above its exact spot,
    // an error that snapping must remove.
    const int gx = p.Width / 2, gy = p.Height / 2;
    const int tx = corner.X + off.X + 2, ty = corner.Y + off.Y - 3;
    HWND wnd = ControlHandle(*host);
    // The messages are posted, not sent, so they pass through the window's queue in order;
    // PumpUntil dispatches them until the placed callback fires.
    PostMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X + gx, p.Y + gy));
    PostMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(tx + gx, ty + gy));
    PostMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(tx + gx, ty + gy));
    ASSERT_TRUE(PumpUntil([&] { return !placed.empty(); }));
    // Under the c*10+r encoding, 10 means the callback reported column 1, row 0.
    EXPECT_EQ(placed, (std::vector<int>{10}));
    // Snapping put the piece exactly on its spot, removing the +2, −3 error.
    EXPECT_EQ(p.X, corner.X + off.X);
    EXPECT_EQ(p.Y, corner.Y + off.Y);
    EXPECT_EQ(board.PiecesLeft(), 7);
    // After the drag the bitmap on the window matches the board's composed frame.
    EXPECT_TRUE(TBitmap32::Equal(&host->Bitmap(), &board.Display()));
}

TEST_F(SpriteDrawWinTest, SolveAllReachesTheWinOnWindowTimers) {
    int wins = 0;
    play->OnWin = [&](TObject*) { ++wins; };
    play->SetOnTicks([](TObject*, int&) {});
    // The tick handler does nothing, and no dialog handler is installed for this call; the test
    // waits only for the win on real window timers.
    play->SolveAll(0);
    ASSERT_TRUE(PumpUntil([&] { return wins > 0; }));
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(play->Board().GameOver());
    // What the window shows is the composed frame.
    HDC dc = GetDC(ControlHandle(*host));
    // The pixel read is the centre of piece (1,1), which after the solve lies on the composed
    // board.
    const TPieceSprite& p = play->Board().Piece(1, 1);
    const int x = p.X + p.Width / 2, y = p.Y + p.Height / 2;
    // GetPixel returns a COLORREF with red in the low byte, so each channel is read with its own
    // macro.
    const COLORREF shown = GetPixel(dc, x, y);
    ReleaseDC(ControlHandle(*host), dc);
    const TColor32 frame = play->Board().Display().GetPixel(x, y);
    // The frame colour keeps red in bits 16–23, green in bits 8–15 and blue in bits 0–7; each is
    // compared with the matching window channel.
    EXPECT_EQ(GetRValue(shown), (frame >> 16) & 0xFF);
    EXPECT_EQ(GetGValue(shown), (frame >> 8) & 0xFF);
    EXPECT_EQ(GetBValue(shown), frame & 0xFF);
}

}  // namespace
