// Long random games played through the board's pointer events as the host image hands them on: a
// press, moves and a release per button, buttons held together, pieces and groups dragged inside,
// across and beyond the board's edges, turns, drops that snap, bands, and releases the board never
// gets because the play area's menu, opened by a right press on nothing, took the mouse. After
// every event the window (the changed area of each presented frame drawn onto it, and each frame
// given to the host image shown whole) must show the board's state as a fresh full drawing does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "classlib/Random.h"
#include "engine/Bevel.h"
#include "engine/PieceDraw.h"
#include "engine/PlayBoard.h"
#include "tests/engine/PlayBoardFixture.h"
#include "tests/support/TestPuzzle.h"

namespace mosaro::playtest {
namespace {

constexpr int kCols = 4, kRows = 3, kBoardW = 200, kBoardH = 150;
constexpr TColor32 kBandColor = 0xFF0000FF;

// The window the board is shown in.
class ScreenPort : public FakePort {
public:
    void Present(const TBitmap32& frame) override {
        FakePort::Present(frame);
        const TRect a = board->ChangedArea();
        const int w = std::min(frame.Width(), screen.Width()), h = std::min(frame.Height(), screen.Height());
        const int left = std::max(a.Left, 0), right = std::min(a.Right, w);
        if (left >= right) return;
        for (int y = std::max(a.Top, 0); y < std::min(a.Bottom, h); ++y) {
            const TColor32* from = frame.Bits() + static_cast<std::size_t>(y) * frame.Width();
            std::copy(from + left, from + right, screen.GetScanLine(y) + left);
        }
    }
    // The host image repaints its window from the whole frame.
    void UpdateHostImage(const TBitmap32& frame) override {
        FakePort::UpdateHostImage(frame);
        screen.Assign(frame);
    }
    const TPlayBoard* board = nullptr;
    TBitmap32 screen;
};

struct Cell {
    int Row = -1;
    int Col = -1;
};

class RandomGame {
public:
    explicit RandomGame(uint32_t seed) : seed_(seed) {}

    // Plays Events pointer and key events; false after the first frame that differs.
    bool Play(int events) {
        ScopedRandSeed rand(seed_);
        NewGame();
        while (events_ < events && ok_) Action();
        return ok_;
    }
    int Wins() const { return wins_; }

private:
    void NewGame() {
        testing::TestPuzzle puzzle;
        puzzle.Cols = kCols;
        puzzle.Rows = kRows;
        puzzle.Scale = 1.0f;  // small pieces: cell 15, knob 4
        puzzle.BoardWidth = kBoardW;
        puzzle.BoardHeight = kBoardH;
        puzzle.Seed = seed_ + static_cast<uint32_t>(wins_);
        puzzle.Pixel = PictureColor;
        puzzle.Bevel = &bevel_;
        std::unique_ptr<TMosaroSpriteCreator> creator;
        {
            // The creator seeds the generator from the clock: the game's sequence is kept aside.
            const ScopedRandSeed keep(RandSeed());
            creator = testing::CutTestPuzzle(puzzle);
        }
        board_.reset();
        port_ = std::make_unique<ScreenPort>();
        board_ = std::make_unique<TPlayBoard>(*port_, *creator, TSpriteDrawParam{}, kBoardW, kBoardH);
        port_->board = board_.get();
        board_->SetBevelPoly(&bevel_);
        board_->SetNoPieceShadow(Random(5) == 0);
        board_->OnWin = [this](void*) { won_ = true; };
        // Apart and upright, as a fresh cut lays them out.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                TPieceSprite& p = board_->Piece(r, c);
                p.Rotation = 0;
                p.Joined = 0;
                p.X = 6 + c * 48 + Random(6);
                p.Y = 6 + r * 48 + Random(6);
            }
        left_ = right_ = false;
        band_.reset();
        board_->Redraw(false);
        Idle();
        Check("new game");
    }

    // --- The host's events -------------------------------------------------------------------

    Cell Down(TPlayButton button, int x, int y, bool ctrl = false) {
        Cell hit;
        x_ = x;
        y_ = y;
        // While the left button holds pieces or draws a band, a press belongs to that gesture.
        const bool gesture = Holding();
        if (!gesture) band_.reset();
        board_->PiecesMouseDown(nullptr, ctrl, x, y, button, hit.Col, hit.Row);
        if (button == TPlayButton::Left) left_ = true;
        if (button == TPlayButton::Right) right_ = true;
        if (!gesture && button == TPlayButton::Left && hit.Row < 0 && board_->BandActive()) {
            band_.emplace();
            band_->X1 = band_->X2 = x;
            band_->Y1 = band_->Y2 = y;
            Expected(band_->Base);
        }
        Idle();
        Check(Describe(button == TPlayButton::Left ? "left press" : "right press", x, y));
        // The game opens its menu on a right press on nothing outside a gesture; the menu's loop
        // then takes the mouse, and the release goes to it.
        if (!gesture && button == TPlayButton::Right && hit.Row < 0) {
            Note("(the menu took the release)");
            right_ = false;
        }
        return hit;
    }

    bool Holding() const { return board_->Dragging() || board_->GroupDragging() || board_->BandActive(); }

    void Move(int x, int y) {
        x_ = x;
        y_ = y;
        board_->PiecesMouseMove(nullptr, false, x, y);
        if (band_ && board_->BandActive()) {
            band_->X2 = std::clamp(x, 5, kBoardW - 5);
            band_->Y2 = std::clamp(y, 5, kBoardH - 5);
            band_->Moved = true;
        }
        Idle();
        Check(Describe("move", x, y));
    }

    void Up(TPlayButton button) {
        const bool held = button == TPlayButton::Left ? left_ : right_;
        if (!held) return;
        (button == TPlayButton::Left ? left_ : right_) = false;
        if (button == TPlayButton::Left && Random(25) == 0) {
            // Now and then a window that took the mouse (a dialog) gets the release instead.
            Note("(a release lost)");
            return;
        }
        const Cell last{board_->LastRow(), board_->LastCol()};
        won_ = false;
        board_->PiecesMouseUp(nullptr, button, false, x_, y_);
        if (button == TPlayButton::Left) band_.reset();
        Idle();
        if (won_) {
            // The win leaves the frame of the drop: the piece dropped drawn last.
            Check(Describe("release (won)", x_, y_), last);
            ++wins_;
            NewGame();
            return;
        }
        Check(Describe(button == TPlayButton::Left ? "left release" : "right release", x_, y_));
    }

    void Key(uint16_t key) {
        board_->KeyNudge(key);
        Idle();
        Check("arrow key " + std::to_string(key));
    }

    // The message loop calls the idle handler while it asks to go on.
    void Idle() {
        for (int i = 0; i < 4 && port_->idle; ++i) {
            bool done = true;
            board_->AppIdle(done);
            if (done) break;
        }
    }

    // --- Actions --------------------------------------------------------------------------------

    void Action() {
        switch (Random(14)) {
            case 0:
            case 1:
            case 2: Drag(); break;
            case 3:
            case 4: Turn(RandomCell()); break;
            case 5:
            case 6:
            case 7:
            case 8: SnapDrop(); break;
            case 9: BandDrag(); break;
            case 10: RightOnNothing(); break;
            case 11: {
                const Cell c = RandomCell();
                if (const auto at = HitPoint(c)) {
                    Down(TPlayButton::Left, at->X, at->Y, true);
                    Up(TPlayButton::Left);
                }
                break;
            }
            case 12: Key(static_cast<uint16_t>(kKeyLeft + Random(4))); break;
            default:
                if (left_ || right_) break;
                // The game's select-none command (and rarely pause and resume).
                board_->SelectNone();
                board_->Redraw(true);
                if (Random(3) == 0) {
                    board_->TogglePause();
                    board_->TogglePause();
                }
                Idle();
                Check("select none");
                break;
        }
        // A button the action left down is let go (when its release still comes to the board).
        if (right_ && Random(2) == 0) Up(TPlayButton::Right);
        if (left_) Up(TPlayButton::Left);
        if (right_) Up(TPlayButton::Right);
    }

    // Presses a piece with the left button and drags it (or its group or the selection) about,
    // now and then pressing the right button too.
    void Drag() {
        const Cell c = RandomCell();
        const auto at = HitPoint(c);
        if (!at) return;
        Down(TPlayButton::Left, at->X, at->Y);
        int x = at->X, y = at->Y;
        for (int n = 1 + Random(6); n > 0 && left_; --n) {
            if (Random(3) == 0) {
                // Across or beyond an edge.
                x = Random(kBoardW + 100) - 50;
                y = Random(kBoardH + 100) - 50;
            } else {
                x += Random(41) - 20;
                y += Random(41) - 20;
            }
            Move(x, y);
            if (Random(6) == 0) Chord();
        }
    }

    // The right button pressed while the left one holds: at the pointer, or on some piece.
    void Chord() {
        if (right_) return;
        const Cell c = RandomCell();
        const auto at = Random(2) == 0 ? std::optional<TPoint>{TPoint{x_, y_}} : HitPoint(c);
        if (!at) return;
        Down(TPlayButton::Right, at->X, at->Y);
        if (Random(2) == 0) Up(TPlayButton::Right);
        if (left_ && Random(2) == 0) Move(x_ + Random(21) - 10, y_ + Random(21) - 10);
    }

    void Turn(const Cell& c) {
        const auto at = HitPoint(c);
        if (!at) return;
        Down(TPlayButton::Right, at->X, at->Y);
        Up(TPlayButton::Right);
    }

    // Turns a piece and a grid neighbour upright and drops the piece (with its group) where it fits
    // the neighbour, within the magnet distance.
    void SnapDrop() {
        const Cell p = RandomCell();
        TSelectedPieces group{{p.Row, p.Col, 0, 0, 0}};
        if (board_->Piece(p.Row, p.Col).Joined != 0) board_->CollectJoinedGroup(p.Col, p.Row, group);
        std::vector<Cell> around;
        for (const auto& [dr, dc] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}}) {
            const Cell n{p.Row + dr, p.Col + dc};
            if (n.Row < 0 || n.Row >= kRows || n.Col < 0 || n.Col >= kCols) continue;
            if (std::any_of(group.begin(), group.end(),
                            [&](const TSelectedPieceRec& m) { return m.Row == n.Row && m.Col == n.Col; }))
                continue;
            around.push_back(n);
        }
        if (around.empty()) return;
        const Cell n = around[static_cast<std::size_t>(Random(static_cast<int>(around.size())))];
        for (int i = 0; i < 4 && board_->Piece(n.Row, n.Col).Rotation != 0; ++i) Turn(n);
        for (int i = 0; i < 4 && board_->Piece(p.Row, p.Col).Rotation != board_->Piece(n.Row, n.Col).Rotation; ++i)
            Turn(p);
        if (left_ || right_) return;
        const auto at = HitPoint(p);
        if (!at) return;
        const TPieceSprite& piece = board_->Piece(p.Row, p.Col);
        const int grabX = at->X - piece.X, grabY = at->Y - piece.Y;
        const TPoint corner = board_->RotatedPieceRect(p.Row, p.Col);
        const TPoint off = board_->PlacementOffset(n.Row, n.Col);
        Down(TPlayButton::Left, at->X, at->Y);
        for (int i = Random(3); i > 0 && left_; --i) Move(x_ + Random(41) - 20, y_ + Random(41) - 20);
        if (!left_) return;
        Move(corner.X + off.X + grabX + Random(7) - 3, corner.Y + off.Y + grabY + Random(7) - 3);
        if (Random(8) == 0) Chord();
    }

    void BandDrag() {
        const auto at = EmptyPoint();
        if (!at) return;
        Down(TPlayButton::Left, at->X, at->Y);
        for (int n = 1 + Random(3); n > 0 && left_; --n) {
            Move(Random(kBoardW + 40) - 20, Random(kBoardH + 40) - 20);
            if (Random(5) == 0) Chord();
        }
    }

    void RightOnNothing() {
        const auto at = EmptyPoint();
        if (!at) return;
        Down(TPlayButton::Right, at->X, at->Y);
    }

    // --- Where to press ----------------------------------------------------------------------------

    Cell RandomCell() { return {Random(kRows), Random(kCols)}; }

    // The topmost piece whose box holds (X, Y), as the board's hit test finds it.
    Cell TopAt(int x, int y) const {
        for (const TZPosEntry& z : board_->ZPos()) {
            const TPieceSprite& p = board_->Piece(z.Row, z.Col);
            if (x >= p.X && y >= p.Y && x < p.X + p.BoxWidth(p.Rotation) && y < p.Y + p.BoxHeight(p.Rotation))
                return {z.Row, z.Col};
        }
        return {};
    }

    // A point on the board where a press hits piece C, when there is one.
    std::optional<TPoint> HitPoint(const Cell& c) {
        const TPieceSprite& p = board_->Piece(c.Row, c.Col);
        for (int i = 0; i < 12; ++i) {
            const int x = p.X + Random(std::max(p.BoxWidth(p.Rotation), 1));
            const int y = p.Y + Random(std::max(p.BoxHeight(p.Rotation), 1));
            if (x < 0 || y < 0 || x >= kBoardW || y >= kBoardH) continue;
            const Cell top = TopAt(x, y);
            if (top.Row == c.Row && top.Col == c.Col) return TPoint{x, y};
        }
        return std::nullopt;
    }

    std::optional<TPoint> EmptyPoint() {
        for (int i = 0; i < 12; ++i) {
            const int x = Random(kBoardW), y = Random(kBoardH);
            if (TopAt(x, y).Row < 0) return TPoint{x, y};
        }
        return std::nullopt;
    }

    // --- The frame expected ---------------------------------------------------------------------

    // The board's state drawn afresh: the background, the resting pieces from the bottom of the
    // z-order up, the selected ones half transparent, then what the pointer holds (a group with the
    // shadows of its open sides, or the last touched piece, with its shadow while dragged). A band
    // being drawn shows over the board as it was when the band began.
    void Expected(TBitmap32& ref, std::optional<Cell> lastTouched = std::nullopt) const {
        if (band_ && band_->Moved && board_->BandActive()) {
            ref.Assign(band_->Base);
            ref.FrameRectS(std::min(band_->X1, band_->X2), std::min(band_->Y1, band_->Y2),
                           std::max(band_->X1, band_->X2), std::max(band_->Y1, band_->Y2), kBandColor);
            return;
        }
        const Cell last = lastTouched.value_or(Cell{board_->LastRow(), board_->LastCol()});
        const bool shadows = !board_->NoPieceShadow();
        const TSelectedPieces* group = board_->GroupDragging() ? &board_->Group() : nullptr;
        const auto moving = [&](int r, int c) {
            if (group)
                return std::any_of(group->begin(), group->end(),
                                   [&](const TSelectedPieceRec& m) { return m.Row == r && m.Col == c; });
            return r == last.Row && c == last.Col;
        };
        TBitmap32& scratch = scratch_;
        TBitmap32& shadowScratch = shadowScratch_;
        scratch.SetDrawMode(dmBlend);
        shadowScratch.SetDrawMode(dmBlend);
        shadowScratch.SetMasterAlpha(220);
        const TBitmap32& background = board_->Background();
        ref.SetSize(background.Width(), background.Height());
        std::copy_n(background.Bits(), static_cast<std::size_t>(background.Width()) * background.Height(),
                    ref.Bits());
        const TZPos& z = board_->ZPos();
        for (auto it = z.rbegin(); it != z.rend(); ++it) {
            const TPieceSprite& p = board_->Piece(it->Row, it->Col);
            if (!p.Selected && !moving(it->Row, it->Col))
                DrawPieceSprite(ref, scratch, p, false, it->Col, it->Row, &bevel_);
        }
        scratch.SetMasterAlpha(127);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                if (board_->Piece(r, c).Selected)
                    DrawPieceSprite(ref, scratch, board_->Piece(r, c), false, c, r, &bevel_);
        scratch.SetMasterAlpha(255);
        if (group) {
            if (shadows)
                for (const TSelectedPieceRec& m : *group)
                    if (m.DrawShadow != 0) DrawPieceShadow(ref, shadowScratch, board_->Piece(m.Row, m.Col));
            for (auto it = z.rbegin(); it != z.rend(); ++it)
                if (moving(it->Row, it->Col))
                    DrawPieceSprite(ref, scratch, board_->Piece(it->Row, it->Col), false, it->Col, it->Row, &bevel_);
        } else if (last.Row >= 0 && !board_->Piece(last.Row, last.Col).Selected) {
            const TPieceSprite& p = board_->Piece(last.Row, last.Col);
            if (board_->Dragging() && shadows)
                DrawPieceWithShadow(ref, scratch, shadowScratch, p, false, last.Col, last.Row, &bevel_);
            else
                DrawPieceSprite(ref, scratch, p, false, last.Col, last.Row, &bevel_);
        }
    }

    void Check(const std::string& what, std::optional<Cell> lastTouched = std::nullopt) {
        if (!ok_) return;
        ++events_;
        Note(std::to_string(events_) + ": " + what);
        TBitmap32& want = want_;
        Expected(want, lastTouched);
        const TBitmap32& shown = port_->screen;
        if (SamePixels(shown, want)) return;
        ok_ = false;
        std::ostringstream where;
        if (shown.Width() != want.Width() || shown.Height() != want.Height()) {
            where << "shown " << shown.Width() << " x " << shown.Height() << ", expected " << want.Width() << " x "
                  << want.Height();
        } else {
            for (int y = 0; y < want.Height() && where.str().empty(); ++y)
                for (int x = 0; x < want.Width(); ++x)
                    if (shown.GetPixel(x, y) != want.GetPixel(x, y)) {
                        where << "first differing pixel (" << x << ", " << y << "): shown " << std::hex
                              << shown.GetPixel(x, y) << ", expected " << want.GetPixel(x, y) << std::dec;
                        break;
                    }
        }
        ADD_FAILURE() << "seed " << seed_ << ", event " << events_ << " (" << what << "): " << where.str()
                      << "; the board's display " << (SamePixels(board_->Display(), want) ? "is" : "is not")
                      << " the full drawing\nlast events:\n"
                      << Tail();
    }

    std::string Describe(const char* what, int x, int y) const {
        std::ostringstream s;
        s << what << " at (" << x << ", " << y << ")";
        return s.str();
    }

    // The last events, oldest first.
    std::string Tail() const {
        std::string out;
        for (const std::string& line : recent_) out += "  " + line + '\n';
        return out;
    }

    void Note(const std::string& line) {
        if (recent_.size() == 16) recent_.erase(recent_.begin());
        recent_.push_back(line);
    }

    // The band the left button draws: its corners, whether it moved, and the board under it.
    struct Band {
        int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
        bool Moved = false;
        TBitmap32 Base;
    };

    uint32_t seed_;
    TBevelPoly bevel_;
    std::unique_ptr<ScreenPort> port_;
    std::unique_ptr<TPlayBoard> board_;
    std::optional<Band> band_;
    TBitmap32 want_;
    mutable TBitmap32 scratch_;
    mutable TBitmap32 shadowScratch_;
    std::vector<std::string> recent_;
    bool left_ = false;
    bool right_ = false;
    bool won_ = false;
    bool ok_ = true;
    int x_ = 0;
    int y_ = 0;
    int events_ = 0;
    int wins_ = 0;
};

TEST(ShownFrame, RandomGamesShowEveryEventAsAFullDrawing) {
    int wins = 0;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        RandomGame game(seed);
        if (!game.Play(400)) return;
        wins += game.Wins();
    }
    // The games got as far as winning.
    EXPECT_GE(wins, 4);
}

}  // namespace
}  // namespace mosaro::playtest
