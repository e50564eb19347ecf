// A small cut puzzle on a board driven by explicit calls, with a fake platform port whose timers
// tick only when a test fires them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Numbers.h"
#include "classlib/Random.h"
#include "engine/PieceDraw.h"
#include "engine/PlayBoard.h"
#include "engine/SpriteCreator.h"
#include "tests/support/TestPuzzle.h"

namespace mosaro::playtest {

class FakeTimer : public TPlayTimer {
public:
    FakeTimer(uint32_t interval, std::function<void()> tick) : interval(interval), tick_(std::move(tick)) {}
    void SetEnabled(bool value) override { enabled = value; }
    bool Enabled() const override { return enabled; }
    // Runs the tick as the message loop would: only while enabled. The handler is copied first,
    // so the timer may be freed during it.
    void Fire() {
        if (!enabled) return;
        auto tick = tick_;
        tick();
    }
    bool enabled = false;
    uint32_t interval;

private:
    std::function<void()> tick_;
};

class FakePort : public TPlayPort {
public:
    std::unique_ptr<TPlayTimer> MakeTimer(uint32_t interval, std::function<void()> tick) override {
        auto t = std::make_unique<FakeTimer>(interval, std::move(tick));
        made.push_back(t.get());
        return t;
    }
    void ReleaseLater(std::unique_ptr<TPlayTimer> timer) override { released.push_back(std::move(timer)); }
    void SetIdle(bool installed) override { idle = installed; }
    void Present(const TBitmap32&) override { ++presents; }
    void UpdateHostImage(const TBitmap32& frame) override {
        ++updates;
        host.Assign(frame);
    }
    TColor32 WorkspaceColor() override { return 0xFF808080; }
    bool Confirm(const std::string& text) override {
        questions.push_back(text);
        if (duringQuestion) duringQuestion();
        return answer;
    }
    void ChainMouseMove() override { calls.push_back("move"); }
    void ChainMouseUp() override { calls.push_back("up"); }

    std::vector<FakeTimer*> made;
    std::vector<std::unique_ptr<TPlayTimer>> released;
    bool idle = false;
    int presents = 0;
    int updates = 0;
    TBitmap32 host;
    bool answer = true;
    std::function<void()> duringQuestion;
    std::vector<std::string> questions;
    std::vector<std::string> calls;
};

// Pixel (x, y) of the picture that is cut: distinct colours, none near black.
inline uint32_t PictureColor(int x, int y) {
    return (static_cast<uint32_t>(64 + (x & 127)) << 16) | (static_cast<uint32_t>(64 + (y & 127)) << 8) | 0x60;
}

inline bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    return std::equal(a.Bits(), a.Bits() + static_cast<std::size_t>(a.Width()) * a.Height(), b.Bits());
}

// A 3 x 3 puzzle cut at scale 2 (cell 30, knob 8) on a 400 x 300 board, every piece upright and
// laid out apart from the others, with the assembled place (the picture centred) free of them.
struct PlayFixture : ::testing::Test {
    static constexpr int kCols = 3, kRows = 3, kBoardW = 400, kBoardH = 300;

    void SetUp() override { Make(); }

    void Make(bool noRotation = false) {
        testing::TestPuzzle puzzle;
        puzzle.Cols = kCols;
        puzzle.Rows = kRows;
        puzzle.BoardWidth = kBoardW;
        puzzle.BoardHeight = kBoardH;
        puzzle.NoRotation = noRotation;
        puzzle.Seed = 7;
        puzzle.Pixel = PictureColor;
        const auto creator = testing::CutTestPuzzle(puzzle);
        board.reset();
        board = std::make_unique<TPlayBoard>(port, *creator, TSpriteDrawParam{}, kBoardW, kBoardH);
        testing::LayOutApart(*board);
        board->SetPiecesVisible(true);
    }

    TPieceSprite& P(int row, int col) { return board->Piece(row, col); }

    // The position of (Row, Col) that fits its already placed neighbour (NRow, NCol).
    TPoint FitTo(int row, int col, int nrow, int ncol) {
        const TPoint corner = board->RotatedPieceRect(row, col);
        const TPoint off = board->PlacementOffset(nrow, ncol);
        return {corner.X + off.X, corner.Y + off.Y};
    }

    // Presses the centre of the piece's box, drags it so that its corner lands on (X, Y), releases.
    void Drop(int row, int col, int x, int y) {
        TPieceSprite& p = P(row, col);
        const int gx = p.BoxWidth(p.Rotation) / 2, gy = p.BoxHeight(p.Rotation) / 2;
        int hc = -1, hr = -1;
        board->PiecesMouseDown(nullptr, false, p.X + gx, p.Y + gy, TPlayButton::Left, hc, hr);
        ASSERT_EQ(hc, col);
        ASSERT_EQ(hr, row);
        board->PiecesMouseMove(nullptr, false, x + gx, y + gy);
        board->PiecesMouseUp(nullptr, TPlayButton::Left, false, x + gx, y + gy);
    }

    // (0, 0) moved to (300, 200) and (0, 1) dropped where it fits it: a group of two.
    void JoinFirstTwo() {
        P(0, 0).X = 300;
        P(0, 0).Y = 200;
        const TPoint fit = FitTo(0, 1, 0, 0);
        Drop(0, 1, fit.X, fit.Y);
    }

    FakeTimer& Clock() { return *static_cast<FakeTimer*>(board->GameClock()); }
    FakeTimer* Anim() { return static_cast<FakeTimer*>(board->AnimTimer()); }

    // The frame as it should be: the background, then every piece from the bottom of the
    // z-order up, the last touched one last.
    bool IsReference(const TBitmap32& frame) {
        TBitmap32 ref, scratch;
        ref.Assign(board->Background());
        scratch.SetDrawMode(dmBlend);
        const auto& z = board->ZPos();
        for (auto it = z.rbegin(); it != z.rend(); ++it) {
            if (it->Col == board->LastCol() && it->Row == board->LastRow()) continue;
            DrawPieceSprite(ref, scratch, P(it->Row, it->Col), false, it->Col, it->Row, nullptr);
        }
        DrawPieceSprite(ref, scratch, P(board->LastRow(), board->LastCol()), false, board->LastCol(),
                        board->LastRow(), nullptr);
        return SamePixels(frame, ref);
    }

    FakePort port;
    std::unique_ptr<TPlayBoard> board;
};

}  // namespace mosaro::playtest
