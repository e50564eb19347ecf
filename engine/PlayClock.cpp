// The game clock, pause and the two solvers that animate pieces into place.
#include "engine/PlayBoard.h"

#include <algorithm>
#include <cstdlib>

namespace mosaro {

namespace {

constexpr uint32_t kSolveAllInterval = 20;
constexpr uint32_t kSolveOneInterval = 10;
constexpr int32_t kStep = 15;

// One animation step on an axis: at most Limit pixels toward Target.
int32_t StepToward(int32_t from, int32_t target, int32_t limit) {
    const int32_t d = target - from;
    return from + std::clamp(d, -limit, limit);
}

}  // namespace

void TPlayBoard::StopClock() {
    clockBeforePause_ = false;
    if (clock_) clock_->SetEnabled(false);
}

void TPlayBoard::SetOnTicks(TTicksEvent handler) {
    onTicks_ = std::move(handler);
    won_ = CheckWin();
    const bool run = !won_ && enabledTimer_;
    if (paused_)
        clockBeforePause_ = run;
    else
        clock_->SetEnabled(run);
}

void TPlayBoard::SetTicks(int32_t value) {
    ticks_ = value;
    counter_ = value;
}

void TPlayBoard::SetEnabledTimer(bool value) {
    enabledTimer_ = value;
    if (paused_)
        clockBeforePause_ = value;
    else
        clock_->SetEnabled(value);
}

void TPlayBoard::GameTimerTick() {
    TSender sender = clock_->Sender();
    bool lose = false;
    won_ = false;
    if (timeTrial_) {
        if (!dragMoved_ && !groupMoved_) won_ = CheckWin();
        if (counter_ >= 1) {
            if (won_)
                StopClock();
            else
                --counter_;
        } else {
            // A countdown at or below 0 (a negative start included) ends the game.
            counter_ = 0;
            lastCol_ = lastRow_ = 0;
            StopClock();
            if (!won_) lose = true;
        }
    } else {
        ++counter_;
    }
    ticks_ = counter_;
    if (won_) {
        if (const TNotifyEvent onWin = OnWin) onWin(sender);
        return;
    }
    const TNotifyEvent onLose = lose ? onLose_ : nullptr;
    if (onTicks_) onTicks_(sender, counter_);
    if (onLose) onLose(sender);
}

void TPlayBoard::TogglePause() {
    paused_ = !paused_;
    if (paused_) {
        clockBeforePause_ = clock_->Enabled();
        clock_->SetEnabled(false);
        if (anim_) anim_->SetEnabled(false);
        DrawBackgroundOnly();
    } else {
        // The clock goes on only when it ran before the pause; the animation only while a
        // solver runs.
        clock_->SetEnabled(clockBeforePause_);
        if (anim_) anim_->SetEnabled(solvingAll_ || solvingOne_);
        Redraw(true);
    }
}

void TPlayBoard::EnsureAnimTimer(uint32_t interval) {
    if (!anim_) anim_ = port_.MakeTimer(interval, [this] { AnimTimerTick(); });
}

void TPlayBoard::ReleaseAnimTimer() {
    if (!anim_) return;
    anim_->SetEnabled(false);
    port_.ReleaseLater(std::move(anim_));
}

void TPlayBoard::SolveAll(uint8_t ask) {
    // A finished game stays as it is: the solver's step only ends on a win, which a finished
    // game never reports again.
    if (paused_ || gameOver_ || won_ || ask > 1 || solvingAll_ || solvingOne_) return;
    if (ask == 1) {
        // The clock holds still while the question is open: a countdown must not run out (and
        // end the game) underneath it.
        const bool clockWasOn = clock_->Enabled();
        clock_->SetEnabled(false);
        const bool yes = port_.Confirm("Solve all pieces?");
        clock_->SetEnabled(clockWasOn);
        if (!yes || paused_ || gameOver_ || won_ || solvingAll_ || solvingOne_) return;
    }
    SetIdle(false);
    drawContinue_ = false;
    solvingAll_ = true;
    EnsureAnimTimer(kSolveAllInterval);
    stepX_ = stepY_ = kStep;
    bandActive_ = bandMoved_ = false;
    for (TPieceRow& row : pieces_)
        for (TPieceSprite& p : row) p.Joined = 0;
    anim_->SetEnabled(true);
}

void TPlayBoard::SolveAllStep() {
    SetIdle(false);
    drawContinue_ = false;
    won_ = CheckWin();
    if (!won_) {
        for (TPieceRow& row : pieces_)
            for (TPieceSprite& p : row) {
                p.Rotation = 0;
                const int32_t tx = p.HomeX + offsetX_, ty = p.HomeY + offsetY_;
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
        return;
    }
    solvingAll_ = false;
    ReleaseAnimTimer();
    StopClock();
    onTicks_ = nullptr;
    gameOver_ = true;
}

void TPlayBoard::OnePieceSolve() {
    if (paused_ || gameOver_ || solvingAll_ || solvingOne_ || !HasPieces() || !Inside(lastRow_, lastCol_)) return;
    SetIdle(false);
    drawContinue_ = false;
    RebuildWork();
    TPieceSprite& p = pieces_[lastRow_][lastCol_];
    // A joined piece has nothing to do; no timer is made for it.
    if (p.Joined != 0) return;
    EnsureAnimTimer(kSolveOneInterval);
    stepX_ = stepY_ = kStep;
    solveCol_ = lastCol_;
    solveRow_ = lastRow_;
    bool found = false;
    for (int32_t r = 0; r < piecesY_ && !found; ++r)
        for (int32_t c = 0; c < piecesX_ && !found; ++c)
            if (IsNeighbour(solveRow_, solveCol_, c, r)) {
                neighbourCol_ = c;
                neighbourRow_ = r;
                found = true;
            }
    if (!found) return;
    solvingOne_ = true;
    p.Rotation = pieces_[neighbourRow_][neighbourCol_].Rotation;
    const TPoint corner = RotatedPieceRect(solveRow_, solveCol_);
    const TPoint off = PlacementOffset(neighbourRow_, neighbourCol_);
    solveTarget_ = {corner.X + off.X, corner.Y + off.Y};
    anim_->SetEnabled(true);
}

bool TPlayBoard::OnePieceStep() {
    TPieceSprite& p = pieces_[solveRow_][solveCol_];
    if (std::abs(p.X - solveTarget_.X) <= magnet_ && std::abs(p.Y - solveTarget_.Y) <= magnet_) {
        ReleaseAnimTimer();
        TPieceSprite& n = pieces_[neighbourRow_][neighbourCol_];
        n.Joined = 1;
        p.Joined = 1;
        BuildShadow(n, n.Rotation);
        BuildShadow(p, p.Rotation);
        p.X = solveTarget_.X;
        p.Y = solveTarget_.Y;
        lastCol_ = solveCol_;
        lastRow_ = solveRow_;
        group_ = {{solveRow_, solveCol_, 0, 0, 0}};
        CollectJoinedGroup(solveCol_, solveRow_, group_);
        BringGroupToTop(group_);
        dragging_ = dragMoved_ = groupDragging_ = groupMoved_ = false;
        group_.clear();
        RebuildWork();
        IncrementalDraw();
        Present();
        drawContinue_ = false;
        solvingOne_ = false;
        rotatedByClick_ = false;
        bandActive_ = bandMoved_ = false;
        piecesLeft_ = CountPiecesLeft();
        won_ = CheckWin();
        if (won_) {
            StopClock();
            onTicks_ = nullptr;
            gameOver_ = true;
        }
        return true;
    }
    // On an axis whose remaining distance is below its limit the limit drops to that distance,
    // so the piece arrives exactly even with no tolerance.
    const int32_t dx = std::abs(solveTarget_.X - p.X), dy = std::abs(solveTarget_.Y - p.Y);
    if (dx < stepX_) stepX_ = dx;
    if (dy < stepY_) stepY_ = dy;
    p.X = StepToward(p.X, solveTarget_.X, stepX_);
    p.Y = StepToward(p.Y, solveTarget_.Y, stepY_);
    IncrementalDraw();
    return false;
}

void TPlayBoard::AnimTimerTick() {
    bool placed = false;
    const bool solving = solvingAll_ || solvingOne_;
    const int32_t col = solveCol_, row = solveRow_;
    if (solvingAll_) {
        SolveAllStep();
        RebuildWork();
        IncrementalDraw();
    } else if (solvingOne_) {
        placed = OnePieceStep();
    }
    UpdateHostImage();
    const TPiecesEvent onPlaced = placed ? OnPiecesInRightPlace : nullptr;
    const TNotifyEvent onWin = solving && won_ ? OnWin : nullptr;
    TSender self = self_;
    if (onPlaced) onPlaced(self, col, row);
    if (onWin) onWin(self);
}

}  // namespace mosaro
