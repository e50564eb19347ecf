// Snapping dropped pieces to their grid neighbours, joined groups and the win test.
#include "engine/PlayBoard.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/PieceOutline.h"

namespace mosaro {

namespace {

bool InList(const TSelectedPieces& list, int32_t row, int32_t col) {
    return std::any_of(list.begin(), list.end(),
                       [&](const TSelectedPieceRec& m) { return m.Row == row && m.Col == col; });
}

}  // namespace

// True when the two cells share an edge: same row and columns one apart, or same column and rows
// one apart. Note the argument order (row, column, then column, row), which the caller in
// TrySnapBeside follows.
bool TPlayBoard::IsNeighbour(int32_t row1, int32_t col1, int32_t col2, int32_t row2) {
    return (row1 == row2 && std::abs(col1 - col2) == 1) || (col1 == col2 && std::abs(row1 - row2) == 1);
}

TRect TPlayBoard::NominalPieceRect(int32_t row, int32_t col) const {
    // The cutter's box, which already takes the rounded scale for the top-side socket.
    return PieceRect({cellSize_, knobSize_, scale_}, row, col, pieces_[row][col].Sides);
}

// Gives the top-left corner the piece would have if the whole assembled layout were turned by the
// piece's rotation. Each turned case measures the piece's distance from the far edge of the
// nominal layout, along the axis that the rotation maps onto x or y. For example, for rotation 2,
// x is the right edge of the last column's piece in this row minus this piece's right edge.
TPoint TPlayBoard::RotatedPieceRect(int32_t row, int32_t col) const {
    const TRect a = NominalPieceRect(row, col);
    const int32_t lastRow = piecesY_ - 1, lastCol = piecesX_ - 1;
    switch (pieces_[row][col].Rotation & 3) {
        case 1: return {NominalPieceRect(lastRow, col).Bottom - a.Bottom, a.Left - NominalPieceRect(row, 0).Left};
        case 2:
            return {NominalPieceRect(row, lastCol).Right - a.Right, NominalPieceRect(lastRow, col).Bottom - a.Bottom};
        case 3: return {a.Top - NominalPieceRect(0, col).Top, NominalPieceRect(row, lastCol).Right - a.Right};
        default: return {a.Left, a.Top};
    }
}

// The sprite's displacement from its place in the turned layout. Two pieces with equal offsets sit
// exactly as they would in the assembled picture, whatever their rotation.
TPoint TPlayBoard::PlacementOffset(int32_t row, int32_t col) const {
    const TPoint corner = RotatedPieceRect(row, col);
    return {pieces_[row][col].X - corner.X, pieces_[row][col].Y - corner.Y};
}

// Looks for a grid neighbour of the held piece that has the same rotation and is not in Skip. The
// target is the held piece's turned corner plus that neighbour's offset, which is where the held
// piece lines up with it. The first neighbour in row-major order that is within magnet_ on both
// axes wins: both pieces are marked joined and the target is returned. For example, with magnet_
// 3, g.X 103 and a target of 100, the piece snaps to 100.
bool TPlayBoard::TrySnapBeside(int32_t& x, int32_t& y, const TSelectedPieces& skip) {
    if (!Inside(lastRow_, lastCol_)) return false;
    TPieceSprite& g = pieces_[lastRow_][lastCol_];
    const TPoint corner = RotatedPieceRect(lastRow_, lastCol_);
    for (int32_t r = 0; r < piecesY_; ++r)
        for (int32_t c = 0; c < piecesX_; ++c) {
            TPieceSprite& n = pieces_[r][c];
            if (n.Rotation != g.Rotation || !IsNeighbour(lastRow_, lastCol_, c, r) || InList(skip, r, c)) continue;
            const TPoint off = PlacementOffset(r, c);
            const int32_t tx = corner.X + off.X, ty = corner.Y + off.Y;
            if (std::abs(g.X - tx) <= magnet_ && std::abs(g.Y - ty) <= magnet_) {
                n.Joined = 1;
                g.Joined = 1;
                x = tx;
                y = ty;
                return true;
            }
        }
    return false;
}

bool TPlayBoard::TrySnapPiece(int32_t& x, int32_t& y) { return TrySnapBeside(x, y, {}); }

// Members of the dragged group are skipped, since they moved with the held piece and would always
// match it.
bool TPlayBoard::TrySnapGroup(int32_t& x, int32_t& y) { return TrySnapBeside(x, y, group_); }

// The start cell is not added here; callers put it in List first, and InList then keeps it and
// every found member from being visited twice.
void TPlayBoard::CollectJoinedGroup(int32_t col, int32_t row, TSelectedPieces& list) const {
    if (!Inside(row, col)) return;
    // Depth first over left, right, upper and lower neighbours, with an explicit stack so that a
    // large grid cannot exhaust the call stack; the list comes out in the recursive order.
    constexpr int32_t dc[] = {-1, 1, 0, 0}, dr[] = {0, 0, -1, 1};
    std::vector<std::pair<TZPosEntry, int>> stack{{{static_cast<uint16_t>(col), static_cast<uint16_t>(row)}, 0}};
    while (!stack.empty()) {
        auto& [at, next] = stack.back();
        if (next == 4) {
            stack.pop_back();
            continue;
        }
        const int i = next++;
        const int32_t r = at.Row + dr[i], c = at.Col + dc[i];
        // Only the neighbour's Joined flag is tested. A joined neighbour whose offset differs by 2
        // or more pixels on either axis is not part of this group.
        if (!Inside(r, c) || pieces_[r][c].Joined == 0 || InList(list, r, c)) continue;
        const TPoint here = PlacementOffset(at.Row, at.Col), there = PlacementOffset(r, c);
        if (std::abs(here.X - there.X) >= 2 || std::abs(here.Y - there.Y) >= 2) continue;
        list.push_back({r, c, 0, 0, 0});
        stack.push_back({{static_cast<uint16_t>(c), static_cast<uint16_t>(r)}, 0});
    }
}

// The last held piece is the reference and must be unrotated. Every piece must be joined and
// unrotated, and displaced from its home by the reference's displacement within magnet_. A
// finished picture may therefore rest shifted anywhere: with the reference at home plus (10, 5)
// and magnet_ 3, a piece at home plus (12, 5) passes.
bool TPlayBoard::CheckWin() const {
    if (gameOver_ || !HasPieces() || !Inside(lastRow_, lastCol_)) return false;
    const TPieceSprite& ref = pieces_[lastRow_][lastCol_];
    if (ref.Rotation != 0) return false;
    const int32_t dx = ref.X - ref.HomeX, dy = ref.Y - ref.HomeY;
    for (const TPieceRow& row : pieces_)
        for (const TPieceSprite& p : row)
            if (p.Joined == 0 || std::abs(p.X - p.HomeX - dx) > magnet_ || std::abs(p.Y - p.HomeY - dy) > magnet_ ||
                p.Rotation != 0)
                return false;
    return true;
}

// Pieces not yet joined to any neighbour.
int32_t TPlayBoard::CountPiecesLeft() const {
    int32_t n = 0;
    for (const TPieceRow& row : pieces_)
        for (const TPieceSprite& p : row)
            if (p.Joined == 0) ++n;
    return n;
}

void TPlayBoard::RunWinTest(TSender mouseSender, TWinReport& report) {
    won_ = CheckWin();
    if (!won_) return;
    if (clock_.TimeTrial) {
        // Once the countdown has reached 0 the clock's tick decides.
        if (clock_.Counter <= 0) return;
        // In a time trial the game is not marked over and the solver timer is left alone. The win
        // is reported with the mouse's sender rather than the board.
        lastCol_ = lastRow_ = 0;
        StopClock();
        onTicks_ = nullptr;
        report.win = true;
        report.winSender = mouseSender;
        return;
    }
    lastCol_ = lastRow_ = 0;
    StopClock();
    if (solver_.Timer) solver_.Timer->SetEnabled(false);
    SetIdle(false);
    onTicks_ = nullptr;
    gameOver_ = true;
    report.win = true;
    report.winSender = self_;
}

}  // namespace mosaro
