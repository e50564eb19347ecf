// The board's pointer and key input: hit test, picking up, dragging, turning, the rubber band and
// the arrow keys.
#include "engine/PlayBoard.h"

#include <algorithm>

namespace mosaro {

namespace {

constexpr int32_t kEdgeMargin = 5;
constexpr int32_t kNudgeStep = 4;
constexpr int32_t kNudgePointer = 100;

bool Contains(const TSelectedPieces& list, int32_t row, int32_t col) {
    return std::any_of(list.begin(), list.end(),
                       [&](const TSelectedPieceRec& m) { return m.Row == row && m.Col == col; });
}

}  // namespace

bool TPlayBoard::HitTest(int32_t x, int32_t y) {
    if (clock_.Paused || !HasPieces() || !look_.PiecesVisible || solver_.All || solver_.One) return false;
    for (const TZPosEntry& z : zpos_) {
        const TPieceSprite& p = pieces_[z.Row][z.Col];
        if (x >= p.X && y >= p.Y && x < p.X + p.BoxWidth(p.Rotation) && y < p.Y + p.BoxHeight(p.Rotation)) {
            lastCol_ = z.Col;
            lastRow_ = z.Row;
            return true;
        }
    }
    return false;
}

void TPlayBoard::BringToTop(int32_t row, int32_t col) {
    const TZPosEntry entry{static_cast<uint16_t>(col), static_cast<uint16_t>(row)};
    auto it = std::find(zpos_.begin(), zpos_.end(), entry);
    if (it == zpos_.end()) return;
    std::rotate(zpos_.begin(), it, it + 1);
}

void TPlayBoard::BringGroupToTop(const TSelectedPieces& group) {
    TSelectedPieces order = group;
    std::sort(order.begin(), order.end(), [](const TSelectedPieceRec& a, const TSelectedPieceRec& b) {
        return a.Row != b.Row ? a.Row > b.Row : a.Col > b.Col;
    });
    for (const TSelectedPieceRec& m : order) BringToTop(m.Row, m.Col);
}

void TPlayBoard::SetDrawShadowFlags(TSelectedPieces& group) const {
    for (TSelectedPieceRec& m : group) {
        const int rot = pieces_[m.Row][m.Col].Rotation & 3;
        // The member's row and column in the grid turned by the group's rotation.
        int32_t turnedRow = m.Row, turnedCol = m.Col, turnedRows = piecesY_, turnedCols = piecesX_;
        switch (rot) {
            case 1: turnedRow = m.Col, turnedCol = piecesY_ - 1 - m.Row, turnedRows = piecesX_, turnedCols = piecesY_; break;
            case 2: turnedRow = piecesY_ - 1 - m.Row, turnedCol = piecesX_ - 1 - m.Col; break;
            case 3: turnedRow = piecesX_ - 1 - m.Col, turnedCol = m.Row, turnedRows = piecesX_, turnedCols = piecesY_; break;
            default: break;
        }
        if (turnedRow == turnedRows - 1 || turnedCol == turnedCols - 1) {
            m.DrawShadow = 1;
            continue;
        }
        // The four grid neighbours are the same in the turned grid.
        bool enclosed = true;
        const int32_t dr[] = {0, 0, -1, 1}, dc[] = {-1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const int32_t r = m.Row + dr[i], c = m.Col + dc[i];
            if (Inside(r, c) && !Contains(group, r, c)) enclosed = false;
        }
        m.DrawShadow = enclosed ? 0 : 1;
    }
}

TSelectedPieces TPlayBoard::CollectSelection(int32_t x, int32_t y) {
    TSelectedPieces selection;
    for (int32_t r = 0; r < piecesY_; ++r)
        for (int32_t c = 0; c < piecesX_; ++c) {
            TPieceSprite& p = pieces_[r][c];
            if (!p.Selected || Contains(selection, r, c)) continue;
            selection.push_back({r, c, x - p.X, y - p.Y, 0});
            if (p.Joined == 0) continue;
            TSelectedPieces members{{r, c, 0, 0, 0}};
            CollectJoinedGroup(c, r, members);
            for (const TSelectedPieceRec& m : members) {
                TPieceSprite& q = pieces_[m.Row][m.Col];
                q.Selected = true;
                if (!Contains(selection, m.Row, m.Col)) selection.push_back({m.Row, m.Col, x - q.X, y - q.Y, 0});
            }
        }
    return selection;
}

TSelectedPieces TPlayBoard::FirstJoinedGroup(int32_t x, int32_t y) const {
    for (int32_t r = 0; r < piecesY_; ++r)
        for (int32_t c = 0; c < piecesX_; ++c) {
            if (pieces_[r][c].Joined == 0) continue;
            TSelectedPieces group{{r, c, 0, 0, 0}};
            CollectJoinedGroup(c, r, group);
            for (TSelectedPieceRec& m : group) {
                m.GrabX = x - pieces_[m.Row][m.Col].X;
                m.GrabY = y - pieces_[m.Row][m.Col].Y;
            }
            return group;
        }
    return {};
}

bool TPlayBoard::IsHeld(int32_t row, int32_t col) const {
    if (drag_.Group) return Contains(group_, row, col);
    if (!drag_.Piece) return false;
    return (row == lastRow_ && col == lastCol_) || Contains(selection_, row, col);
}

void TPlayBoard::PiecesMouseDown(TSender sender, bool ctrl, int32_t x, int32_t y, TPlayButton button, int32_t& col,
                                 int32_t& row) {
    col = -1;
    row = -1;
    // One gesture at a time: while a button holds pieces or draws a band, a press of another (or a
    // press whose release the board never got) begins nothing; the gesture ends at its own
    // button's release.
    if (Holding()) return;
    if (!HitTest(x, y)) {
        // A band does not start while paused or while a solver runs: its move and release would be
        // ignored and it would follow the pointer after the game goes on. A right press on nothing
        // begins nothing (the game opens its menu there, whose loop takes the release).
        if (clock_.Paused || solver_.All || solver_.One || button == TPlayButton::Right) return;
        band_.Active = true;
        band_.Moved = false;
        band_.X1 = band_.X2 = x;
        band_.Y1 = band_.Y2 = y;
        drag_.Button = button;
        TakeBandBase();
        return;
    }
    col = lastCol_;
    row = lastRow_;
    TPieceSprite& p = pieces_[row][col];
    if (ctrl) {
        if (button == TPlayButton::Left) {
            p.Selected = !p.Selected;
            if (!p.Selected) draw_.AllSelected = false;
        }
    } else if (button == TPlayButton::Left) {
        if (p.Selected) {
            drag_.Piece = true;
            drag_.Button = button;
            selection_ = CollectSelection(x, y);
        } else {
            if (p.Joined != 0) {
                drag_.Group = true;
                group_ = {{row, col, x - p.X, y - p.Y, 0}};
                CollectJoinedGroup(col, row, group_);
                for (TSelectedPieceRec& m : group_) {
                    m.GrabX = x - pieces_[m.Row][m.Col].X;
                    m.GrabY = y - pieces_[m.Row][m.Col].Y;
                }
                SetDrawShadowFlags(group_);
                BringGroupToTop(group_);
            } else {
                drag_.Piece = true;
                drag_.GrabX = x - p.X;
                drag_.GrabY = y - p.Y;
                BringToTop(row, col);
            }
            drag_.Button = button;
            draw_.Continue = true;
            draw_.Moved = true;
            SetIdle(true);
            SelectNone();
        }
        if (const TPiecesEvent click = OnPiecesClick) click(sender, col, row);
    } else if (button == TPlayButton::Right && !look_.NoRotation) {
        if (p.Selected) {
            p.Selected = false;
            draw_.AllSelected = false;
        } else if (p.Joined != 0) {
            GroupTurn(row, col);
            if (OnPiecesRotate) OnPiecesRotate(sender, col, row);
            return;
        } else {
            BringToTop(row, col);
            p.Rotation = static_cast<TPieceRotation>((p.Rotation + 1) & 3);
            BuildShadow(p, p.Rotation);
            // A loose piece's turn is announced before the press's frame, as a click is.
            if (const TPiecesEvent rotate = OnPiecesRotate) rotate(sender, col, row);
        }
    }
    RebuildWork();
    Redraw(false);
}

void TPlayBoard::GroupTurn(int32_t row, int32_t col) {
    group_ = {{row, col, 0, 0, 0}};
    CollectJoinedGroup(col, row, group_);
    BringGroupToTop(group_);
    TPieceSprite& p = pieces_[row][col];
    p.Rotation = static_cast<TPieceRotation>((p.Rotation + 1) & 3);
    BuildShadow(p, p.Rotation);
    const TPoint corner = RotatedPieceRect(row, col);
    const int32_t dx = p.X - corner.X, dy = p.Y - corner.Y;
    for (const TSelectedPieceRec& m : group_) {
        TPieceSprite& q = pieces_[m.Row][m.Col];
        q.Rotation = p.Rotation;
        BuildShadow(q, q.Rotation);
        const TPoint at = RotatedPieceRect(m.Row, m.Col);
        q.X = at.X + dx;
        q.Y = at.Y + dy;
    }
    drag_.WinCheckPending = true;
    group_.clear();
    // The turned group rests: its members go into the work buffer, and the frame shows the board
    // as any later one does, the pressed piece drawn last.
    RebuildWork();
    Redraw(false);
}

void TPlayBoard::PiecesMouseMove(TSender sender, bool /*ctrl*/, int32_t x, int32_t y) {
    if (clock_.Paused) return;
    const int32_t px = std::clamp(x, kEdgeMargin, std::max(kEdgeMargin, boardW_ - kEdgeMargin));
    const int32_t py = std::clamp(y, kEdgeMargin, std::max(kEdgeMargin, boardH_ - kEdgeMargin));
    if (drag_.Piece && Inside(lastRow_, lastCol_)) {
        drag_.PieceMoved = true;
        TPieceSprite& g = pieces_[lastRow_][lastCol_];
        if (g.Selected) {
            for (const TSelectedPieceRec& m : selection_) {
                pieces_[m.Row][m.Col].X = px - m.GrabX;
                pieces_[m.Row][m.Col].Y = py - m.GrabY;
            }
        } else {
            g.X = px - drag_.GrabX;
            g.Y = py - drag_.GrabY;
        }
        if (const TPiecesDraggedEvent dragged = OnPiecesDrag) dragged(sender, lastCol_, lastRow_, g.X, g.Y);
        draw_.Continue = true;
        draw_.Moved = true;
        SetIdle(true);
    }
    if (drag_.Group) {
        drag_.GroupMoved = true;
        for (const TSelectedPieceRec& m : group_) {
            pieces_[m.Row][m.Col].X = px - m.GrabX;
            pieces_[m.Row][m.Col].Y = py - m.GrabY;
        }
        draw_.Moved = true;
    }
    if (band_.Active) {
        band_.X2 = px;
        band_.Y2 = py;
        SetIdle(true);
        band_.Moved = true;
        draw_.Continue = true;
        draw_.Moved = true;
    }
    port_.ChainMouseMove();
}

void TPlayBoard::PiecesMouseUp(TSender sender, TPlayButton button, bool /*ctrl*/, int32_t /*x*/, int32_t /*y*/) {
    if (clock_.Paused || !HasPieces()) return;
    // The release of another button than the gesture's ends nothing (the host's own handler still
    // hears of it).
    if (Holding() && button != drag_.Button) {
        port_.ChainMouseUp();
        return;
    }
    TWinReport report;
    bool snapped = false;
    if (drag_.Piece) {
        int32_t tx = 0, ty = 0;
        if (drag_.PieceMoved && !won_ && Inside(lastRow_, lastCol_) && TrySnapPiece(tx, ty)) {
            pieces_[lastRow_][lastCol_].X = tx;
            pieces_[lastRow_][lastCol_].Y = ty;
            piecesLeft_ = CountPiecesLeft();
            snapped = true;
            if (const TPiecesEvent placed = OnPiecesInRightPlace) placed(sender, lastCol_, lastRow_);
        }
        selection_.clear();
        draw_.Continue = false;
        drag_.Piece = false;
        drag_.PieceMoved = false;
        SetIdle(false);
        Redraw(false);
    } else if (band_.Active) {
        if (band_.Moved)
            for (int32_t r = 0; r < piecesY_; ++r)
                for (int32_t c = 0; c < piecesX_; ++c) {
                    TPieceSprite& p = pieces_[r][c];
                    if (p.Joined == 0 && p.X >= band_.X1 && p.X < band_.X2 && p.Y >= band_.Y1 && p.Y < band_.Y2)
                        p.Selected = true;
                }
        // Also after a band that never moved: the work buffer still holds the snapshot of the
        // display taken at the press, selected pieces included.
        band_.Active = false;
        band_.Moved = false;
        SetIdle(false);
        RebuildWork();
        Redraw(false);
    } else if (drag_.Group) {
        int32_t tx = 0, ty = 0;
        if (drag_.GroupMoved && Inside(lastRow_, lastCol_) && TrySnapGroup(tx, ty)) {
            const TPieceSprite& g = pieces_[lastRow_][lastCol_];
            const int32_t dx = tx - g.X, dy = ty - g.Y;
            for (const TSelectedPieceRec& m : group_) {
                pieces_[m.Row][m.Col].X += dx;
                pieces_[m.Row][m.Col].Y += dy;
            }
            piecesLeft_ = CountPiecesLeft();
            snapped = true;
            if (const TPiecesEvent placed = OnPiecesInRightPlace) placed(sender, lastCol_, lastRow_);
        }
        drag_.Group = false;
        drag_.GroupMoved = false;
        // The group goes back into the work buffer whether it moved or not.
        group_.clear();
        RebuildWork();
        Redraw(false);
        SetIdle(false);
    }
    drag_.Piece = drag_.PieceMoved = false;
    band_.Active = band_.Moved = false;
    drag_.Group = drag_.GroupMoved = false;
    draw_.Continue = false;
    SetIdle(false);
    port_.ChainMouseUp();
    if (snapped || drag_.WinCheckPending) {
        drag_.WinCheckPending = false;
        RunWinTest(sender, report);
    }
    if (const TNotifyEvent onWin = report.win ? OnWin : nullptr) onWin(report.winSender);
}

void TPlayBoard::KeyNudge(uint16_t key) {
    if (clock_.Paused || key < kKeyLeft || key > kKeyDown || !HasPieces()) return;
    int32_t px = kNudgePointer, py = kNudgePointer;
    switch (key) {
        case kKeyLeft: px -= kNudgeStep; break;
        case kKeyRight: px += kNudgeStep; break;
        case kKeyUp: py -= kNudgeStep; break;
        default: py += kNudgeStep; break;
    }
    // The pieces are found afresh, held by a pretend pointer: the selection, else the first joined
    // group. A drag in progress keeps its own lists, and what the pointer holds stays under it.
    TSelectedPieces moving = CollectSelection(kNudgePointer, kNudgePointer);
    if (moving.empty()) moving = FirstJoinedGroup(kNudgePointer, kNudgePointer);
    std::erase_if(moving, [&](const TSelectedPieceRec& m) { return IsHeld(m.Row, m.Col); });
    for (const TSelectedPieceRec& m : moving) {
        pieces_[m.Row][m.Col].X = px - m.GrabX;
        pieces_[m.Row][m.Col].Y = py - m.GrabY;
    }
    // The moved pieces rest in the work buffer: it is rebuilt, not only composed over.
    RebuildWork();
    draw_.First = false;
    IncrementalDraw();
    if (band_.Active) {
        // A band's frames are the board under the band, copied from the work buffer: it holds the
        // whole composed board again, with the moved pieces where they are now.
        TakeBandBase();
        if (band_.Moved) DrawBandFrame();
    }
    Present();
    UpdateHostImage();
}

}  // namespace mosaro
