// The game clock, pause and the two solvers that animate pieces into place.
#include "engine/PlayBoard.h"

#include <algorithm>
#include <cstdlib>

namespace mosaro {

namespace {

// Animation intervals in ms for the two solvers. EnsureAnimTimer keeps an existing timer, so the
// interval applies only when a new timer is made.
constexpr uint32_t kSolveAllInterval = 20;
constexpr uint32_t kSolveOneInterval = 10;
constexpr int32_t kStep = 15;

// One animation step on an axis: at most Limit pixels toward Target.
int32_t StepToward(int32_t from, int32_t target, int32_t limit) {
    // Example: from 100 toward 140 with limit 15, d is 40 and is clamped to 15, giving 115. From
    // 100 toward 90, d is -10, so the step lands on 90.
    const int32_t d = target - from;
    return from + std::clamp(d, -limit, limit);
}

}  // namespace

void TPlayBoard::StopClock() {
    // Cleared so that ending a pause cannot restart a clock that was stopped during it.
    clock_.RunBeforePause = false;
    if (clock_.Timer) clock_.Timer->SetEnabled(false);
}

void TPlayBoard::SetOnTicks(TTicksEvent handler) {
    onTicks_ = std::move(handler);
    // The clock runs only when the game is not won and the clock is enabled. While paused, that
    // decision is stored for TogglePause to apply on resume.
    won_ = CheckWin();
    const bool run = !won_ && clock_.Enabled;
    if (clock_.Paused)
        clock_.RunBeforePause = run;
    else
        clock_.Timer->SetEnabled(run);
}

void TPlayBoard::SetTicks(int32_t value) {
    clock_.Ticks = value;
    clock_.Counter = value;
}

void TPlayBoard::SetEnabledTimer(bool value) {
    clock_.Enabled = value;
    // While paused the timer stays off; the value is applied when the pause ends.
    if (clock_.Paused)
        clock_.RunBeforePause = value;
    else
        clock_.Timer->SetEnabled(value);
}

void TPlayBoard::GameTimerTick() {
    TSender sender = clock_.Timer->Sender();
    bool lose = false;
    won_ = false;
    if (clock_.TimeTrial) {
        // Only the time trial tests for a win on a tick, and not while a piece or group moves. In
        // count-up mode won_ stays false, so the tick never reports a win.
        if (!drag_.PieceMoved && !drag_.GroupMoved) won_ = CheckWin();
        // Example: with Counter at 1 and no win, this tick makes it 0. The next tick takes the
        // else branch and the game is lost.
        if (clock_.Counter >= 1) {
            if (won_)
                StopClock();
            else
                --clock_.Counter;
        } else {
            // A countdown at or below 0 (a negative start included) ends the game.
            clock_.Counter = 0;
            lastCol_ = lastRow_ = 0;
            StopClock();
            // A win found on the tick the count runs out takes precedence: no loss is raised.
            if (!won_) lose = true;
        }
    } else {
        ++clock_.Counter;
    }
    clock_.Ticks = clock_.Counter;
    if (won_) {
        // The handler is copied so it stays alive even if it reassigns OnWin. A win raises neither
        // OnTicks nor OnLose.
        if (const TNotifyEvent onWin = OnWin) onWin(sender);
        return;
    }
    // The lose handler is taken before onTicks runs, so that handler cannot change this tick's
    // loss. The loss is raised last.
    const TNotifyEvent onLose = lose ? onLose_ : nullptr;
    if (onTicks_) onTicks_(sender, clock_.Counter);
    if (onLose) onLose(sender);
}

void TPlayBoard::TogglePause() {
    clock_.Paused = !clock_.Paused;
    if (clock_.Paused) {
        // Records whether the clock ran, so resuming restores exactly that state.
        clock_.RunBeforePause = clock_.Timer->Enabled();
        clock_.Timer->SetEnabled(false);
        if (solver_.Timer) solver_.Timer->SetEnabled(false);
        // Only the background is shown while paused.
        DrawBackgroundOnly();
    } else {
        // The clock goes on only when it ran before the pause; the animation only while a
        // solver runs.
        clock_.Timer->SetEnabled(clock_.RunBeforePause);
        if (solver_.Timer) solver_.Timer->SetEnabled(solver_.All || solver_.One);
        Redraw(true);
    }
}

void TPlayBoard::EnsureAnimTimer(uint32_t interval) {
    // A new timer starts disabled; each caller enables it after setting up the solver state.
    if (!solver_.Timer) solver_.Timer = port_.MakeTimer(interval, [this] { AnimTimerTick(); });
}

void TPlayBoard::ReleaseAnimTimer() {
    if (!solver_.Timer) return;
    solver_.Timer->SetEnabled(false);
    // Deferred release, because this runs from inside the animation timer's own tick.
    port_.ReleaseLater(std::move(solver_.Timer));
}

void TPlayBoard::SolveAll(uint8_t ask) {
    // A finished game stays as it is: the solver's step only ends on a win, which a finished
    // game never reports again.
    if (clock_.Paused || gameOver_ || won_ || ask > 1 || solver_.All || solver_.One) return;
    if (ask == 1) {
        // The clock holds still while the question is open: a countdown must not run out (and
        // end the game) underneath it.
        const bool clockWasOn = clock_.Timer->Enabled();
        clock_.Timer->SetEnabled(false);
        const bool yes = port_.Confirm("Solve all pieces?");
        clock_.Timer->SetEnabled(clockWasOn);
        // Everything is tested again, because the state may have changed while the question was
        // open.
        if (!yes || clock_.Paused || gameOver_ || won_ || solver_.All || solver_.One) return;
    }
    SetIdle(false);
    draw_.Continue = false;
    solver_.All = true;
    EnsureAnimTimer(kSolveAllInterval);
    solver_.StepX = solver_.StepY = kStep;
    band_.Active = band_.Moved = false;
    // Every join is cleared, so each piece is moved home again and the count of pieces left starts
    // fresh.
    for (TPieceRow& row : pieces_)
        for (TPieceSprite& p : row) p.Joined = 0;
    piecesLeft_ = CountPiecesLeft();
    solver_.Timer->SetEnabled(true);
}

void TPlayBoard::SolveAllStep() {
    SetIdle(false);
    draw_.Continue = false;
    // The win is tested before moving. The tick that puts the last pieces home leaves the win for
    // the next tick to find.
    won_ = CheckWin();
    if (!won_) {
        for (TPieceRow& row : pieces_)
            for (TPieceSprite& p : row) {
                p.Rotation = 0;
                const int32_t tx = p.HomeX + offsetX_, ty = p.HomeY + offsetY_;
                // Example: with magnet 5, a piece at X=300 whose home plus offset is 100 moves 15
                // px per tick: 285, 270, and so on. It snaps once it is within 5 on both axes.
                if (std::abs(p.X - tx) <= magnet_ && std::abs(p.Y - ty) <= magnet_) {
                    p.Joined = 1;
                    p.X = tx;
                    p.Y = ty;
                    BuildShadow(p, 0);
                } else {
                    p.X = StepToward(p.X, tx, kStep);
                    p.Y = StepToward(p.Y, ty, kStep);
                }
            }
        piecesLeft_ = CountPiecesLeft();
        return;
    }
    piecesLeft_ = CountPiecesLeft();
    solver_.All = false;
    ReleaseAnimTimer();
    StopClock();
    onTicks_ = nullptr;
    gameOver_ = true;
}

void TPlayBoard::OnePieceSolve() {
    // Works on the last touched piece, which must lie on the grid.
    if (clock_.Paused || gameOver_ || solver_.All || solver_.One || !HasPieces() || !Inside(lastRow_, lastCol_)) return;
    SetIdle(false);
    draw_.Continue = false;
    RebuildWork();
    TPieceSprite& p = pieces_[lastRow_][lastCol_];
    // A joined piece has nothing to do; no timer is made for it.
    if (p.Joined != 0) return;
    EnsureAnimTimer(kSolveOneInterval);
    solver_.StepX = solver_.StepY = kStep;
    solver_.Col = lastCol_;
    solver_.Row = lastRow_;
    bool found = false;
    // Takes the first grid neighbour in row-major order as the piece to fit against.
    for (int32_t r = 0; r < piecesY_ && !found; ++r)
        for (int32_t c = 0; c < piecesX_ && !found; ++c)
            if (IsNeighbour(solver_.Row, solver_.Col, c, r)) {
                solver_.NeighbourCol = c;
                solver_.NeighbourRow = r;
                found = true;
            }
    // With no neighbour the new timer stays disabled and One stays false.
    if (!found) return;
    solver_.One = true;
    // The piece takes its neighbour's rotation. The target adds the neighbour's placement offset
    // to the piece's rotated corner, so their offsets become equal and the two fit.
    p.Rotation = pieces_[solver_.NeighbourRow][solver_.NeighbourCol].Rotation;
    const TPoint corner = RotatedPieceRect(solver_.Row, solver_.Col);
    const TPoint off = PlacementOffset(solver_.NeighbourRow, solver_.NeighbourCol);
    solver_.Target = {corner.X + off.X, corner.Y + off.Y};
    solver_.Timer->SetEnabled(true);
}

void TPlayBoard::OnePieceStep() {
    TPieceSprite& p = pieces_[solver_.Row][solver_.Col];
    if (std::abs(p.X - solver_.Target.X) <= magnet_ && std::abs(p.Y - solver_.Target.Y) <= magnet_) {
        ReleaseAnimTimer();
        TPieceSprite& n = pieces_[solver_.NeighbourRow][solver_.NeighbourCol];
        n.Joined = 1;
        p.Joined = 1;
        BuildShadow(n, n.Rotation);
        BuildShadow(p, p.Rotation);
        p.X = solver_.Target.X;
        p.Y = solver_.Target.Y;
        lastCol_ = solver_.Col;
        lastRow_ = solver_.Row;
        // The piece and its joined group are raised to the top together; the temporary group is
        // then emptied.
        group_ = {{solver_.Row, solver_.Col, 0, 0, 0}};
        CollectJoinedGroup(solver_.Col, solver_.Row, group_);
        BringGroupToTop(group_);
        drag_.Piece = drag_.PieceMoved = drag_.Group = drag_.GroupMoved = false;
        group_.clear();
        RebuildWork();
        IncrementalDraw();
        Present();
        draw_.Continue = false;
        solver_.One = false;
        band_.Active = band_.Moved = false;
        piecesLeft_ = CountPiecesLeft();
        // Raised once the board is consistent and before the win test.
        if (const TPiecesEvent placed = OnPiecesInRightPlace) placed(self_, solver_.Col, solver_.Row);
        won_ = CheckWin();
        if (won_) {
            StopClock();
            onTicks_ = nullptr;
            gameOver_ = true;
        }
        return;
    }
    // On an axis whose remaining distance is below its limit the limit drops to that distance,
    // so the piece arrives exactly even with no tolerance.
    const int32_t dx = std::abs(solver_.Target.X - p.X), dy = std::abs(solver_.Target.Y - p.Y);
    // Example: with StepX at 15 and dx at 7, StepX becomes 7 and the next step lands exactly. The
    // limit does not grow again until the next solve resets it to 15.
    if (dx < solver_.StepX) solver_.StepX = dx;
    if (dy < solver_.StepY) solver_.StepY = dy;
    p.X = StepToward(p.X, solver_.Target.X, solver_.StepX);
    p.Y = StepToward(p.Y, solver_.Target.Y, solver_.StepY);
    IncrementalDraw();
}

void TPlayBoard::AnimTimerTick() {
    // Read before the steps, because a finishing step clears All or One. This lets the tick that
    // finishes report OnWin.
    const bool solving = solver_.All || solver_.One;
    if (solver_.All) {
        SolveAllStep();
        RebuildWork();
        IncrementalDraw();
    } else if (solver_.One) {
        OnePieceStep();
    }
    UpdateHostImage();
    // OnWin is raised last, after the host image is updated.
    if (const TNotifyEvent onWin = solving && won_ ? OnWin : nullptr) onWin(self_);
}

}  // namespace mosaro
