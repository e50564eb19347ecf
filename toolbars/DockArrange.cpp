// The dock's row layout.
#include <algorithm>
#include <vector>

#include "toolbars/Dock.h"
#include "toolbars/DockableWindow.h"

namespace mosaro {

namespace {

// One window's part in one layout.
struct TPosRec {
    TTBCustomDockableWindow* W;
    int Row;      // effective row, -1 when not shown on the dock
    int ReqRow;   // requested row
    int Gap = 0;  // space before the window
    int Size = 0; // full length, non-client part included
    // Capped at Size when filled in; the length a shrinking window may go down to.
    int MinSize = 0;
    // The length given along the row: it starts as Size, shrinks only while the row is overfull,
    // and grows for stretch and full-size windows in the final pass.
    int Len = 0;
    // How far this window's wished start lies before the end of the previous window's wish; the
    // overfull pass adds it up as the amount earlier chevron windows give up.
    int Overlap = 0;
    // Holds the requested position at first, then the wish, then the final position in the row.
    int Pos = 0;
    TTBShrinkMode ShrinkMode = tbsmNone;
    // Set when OrderControls laid the window out for a new size, so Arrange runs after its bounds
    // are set.
    bool SizeChanged = false;
};

// Moves every record from Index on whose row is at or beyond Row one row further.
void PushRows(std::vector<TPosRec>& recs, std::size_t from, int row, std::size_t except = SIZE_MAX) {
    // The except index keeps its rows, so a window claiming a row stays while the others move.
    // Hidden records have Row -1, which no row number reaches, so only their ReqRow moves.
    for (std::size_t j = from; j < recs.size(); ++j) {
        if (j == except) continue;
        if (recs[j].ReqRow >= row) ++recs[j].ReqRow;
        if (recs[j].Row >= row) ++recs[j].Row;
    }
}

}  // namespace

void TTBDock::ArrangeToolbars() {
    // A call made while locked or already arranging only records that an arrangement is still
    // owed; nothing is laid out.
    if (updateLock_ > 0 || arranging_) {
        arrangeNeeded_ = true;
        return;
    }
    ++updateLock_;
    arranging_ = true;
    // Restores the lock and flags on every exit, exceptions included; clearing commitNewPositions_
    // makes a commit apply to one arrangement only.
    struct TUnlock {
        TTBDock& d;
        ~TUnlock() {
            --d.updateLock_;
            d.arranging_ = false;
            d.arrangeNeeded_ = false;
            d.commitNewPositions_ = false;
        }
    } unlock{*this};

    const bool vertical = Vertical();
    int thickness = 0;
    // Windows being freed leave the lists first.
    std::erase_if(dockList_, [](TTBCustomDockableWindow* w) { return w->destroying_; });
    std::erase_if(visibleList_, [](TTBCustomDockableWindow* w) { return w->destroying_; });

    if (visibleList_.empty()) {
        // Nothing is shown, so the dock keeps only its non-client thickness plus a fixed extra in
        // the designer or with fixAlign_. The effective places simply copy the requested ones.
        thickness = (vertical ? ncWidth_ : ncHeight_) + (Designing() ? 9 : (fixAlign_ ? 1 : 0));
        for (TTBCustomDockableWindow* w : dockList_) {
            w->effectiveDockRow_ = w->dockRow_;
            w->effectiveDockPos_ = w->dockPos_;
        }
        SetThickness(thickness);
        return;
    }

    // Clamped at 0, so a dock smaller than its non-client part gives an empty row rather than a
    // negative length.
    const int rowLen = std::max((vertical ? Height() : Width()) - (vertical ? ncHeight_ : ncWidth_), 0);
    if (limitToOneRow_)
        for (TTBCustomDockableWindow* w : dockList_) w->dockRow_ = 0;

    // The work list in row and position order; a window dragged along its row keeps its place.
    std::vector<TTBCustomDockableWindow*> list = dockList_;
    auto byRowPos = [](TTBCustomDockableWindow* a, TTBCustomDockableWindow* b) {
        return a->dockRow_ != b->dockRow_ ? a->dockRow_ < b->dockRow_ : a->dockPos_ < b->dockPos_;
    };
    // The sort is stable, so windows with equal row and position keep their dockList_ order.
    std::stable_sort(list.begin(), list.end(), byRowPos);
    for (std::size_t i = 0; i < dockList_.size(); ++i) {
        TTBCustomDockableWindow* w = dockList_[i];
        if (w->dragging_ && w->keepListPosition_) {
            std::erase(list, w);
            // Puts the window back at its dockList_ index, clamped to the list end. Example:
            // dockList_ A,B,C with B dragged sorts to A,C,B, and reinsertion at 1 restores A,B,C.
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(i, list.size())), w);
        }
    }
    std::stable_sort(visibleList_.begin(), visibleList_.end(), byRowPos);

    std::vector<TPosRec> recs;
    int maxRow = 0;
    for (TTBCustomDockableWindow* w : list) {
        // Hidden windows get Row -1 and take no space, but they keep their ReqRow so their
        // requested row survives the renumbering.
        TPosRec r{w, VisibleOnDock(w) ? w->dockRow_ : -1, w->dockRow_};
        r.Pos = w->dockPos_;
        recs.push_back(r);
        maxRow = std::max(maxRow, w->dockRow_);
    }

    // Windows that ask for a row of their own: a new row for a drag, then full-size windows.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && limitToOneRow_) continue;
        for (int r = 0; r <= maxRow; ++r) {
            for (std::size_t i = 0; i < recs.size(); ++i) {
                TPosRec& rec = recs[i];
                if (rec.Row != r) continue;
                // Pass 0 handles a drag that asked for a new row, and pass 1 handles full-size
                // windows. A claimant that shares its row keeps it while every other record at or
                // beyond that row moves one row on; only one claimant per row is handled per pass.
                const bool claims = pass == 0 ? (rec.W->dragging_ && rec.W->newRowForDrag_) : rec.W->FullSize();
                if (!claims) continue;
                const bool shared = std::any_of(recs.begin(), recs.end(), [&](const TPosRec& o) {
                    return &o != &rec && o.ReqRow == r;
                });
                if (!shared) continue;
                PushRows(recs, 0, r, i);
                ++maxRow;
                break;
            }
        }
    }

    // Rows nobody asks for go.
    for (int r = 0; r <= maxRow;) {
        // Only requested rows count. Example: rows 0 and 2 requested, so row 1 goes, row 2 becomes
        // 1 and maxRow drops from 2 to 1; r does not advance after a removal.
        const bool used = std::any_of(recs.begin(), recs.end(), [r](const TPosRec& o) { return o.ReqRow == r; });
        if (used) {
            ++r;
            continue;
        }
        for (TPosRec& o : recs) {
            if (o.ReqRow > r) --o.ReqRow;
            if (o.Row > r) --o.Row;
        }
        --maxRow;
    }

    for (int r = 0; r <= maxRow; ++r) {
        // Fill: the windows that fit; the rest wrap into a new row after this one.
        std::vector<std::size_t> row;
        int needed = 0, total = 0;
        for (std::size_t i = 0; i < recs.size(); ++i) {
            TPosRec& rec = recs[i];
            if (rec.Row != r) continue;
            TSize base{}, nc{};
            rec.W->GetBaseSize(base);
            rec.W->GetDockedNCArea(nc);
            rec.Size = vertical ? base.cy + nc.cy : base.cx + nc.cx;
            rec.Len = rec.Size;
            rec.ShrinkMode = rec.W->GetShrinkMode();
            int minSize = 0;
            rec.W->GetMinShrinkSize(minSize);
            rec.MinSize = std::min(minSize, rec.Size);
            // A chevron window only needs its minimum to fit. Example: rowLen 100 with sizes 60
            // and 50 gives needed 110, so the second window and all later ones move to the next
            // row. The first window always stays, even when it alone is too long.
            needed += rec.ShrinkMode == tbsmChevron ? rec.MinSize : rec.Size;
            if (!row.empty() && needed > rowLen && !limitToOneRow_) {
                PushRows(recs, i, r);
                ++maxRow;
                break;
            }
            row.push_back(i);
            total += rec.Size;
        }
        if (row.empty()) continue;
        // Negative when the row has room to spare, positive when it is overfull even after
        // wrapping.
        int excess = total - rowLen;

        // Where each window wishes to be.
        int running = 0, minBefore = 0, prevWishEnd = 0;
        for (std::size_t k = 0; k < row.size(); ++k) {
            TPosRec& rec = recs[row[k]];
            int wish = rec.Pos;
            if (k == 0 && (rec.W->FullSize() || rec.W->Stretch())) wish = 0;
            // The wish is at least the sum of the earlier windows' minimums, so those windows can
            // still shrink in front of it.
            wish = std::max(wish, minBefore);
            // Gaps are only opened when the row is not overfull. Example: running 40, wish 70 and
            // excess 0 give Gap 30 and running 70.
            if (running >= wish) {
                if (k > 0 && prevWishEnd - wish > 0) rec.Overlap = prevWishEnd - wish;
            } else if (excess < 1) {
                rec.Gap = wish - running;
                running = wish;
            }
            running += rec.Len;
            prevWishEnd = wish + rec.Len;
            minBefore += rec.MinSize;
            rec.Pos = wish;  // the wish, until the final positions
        }

        // The dragged window is pulled back towards its wish when the row has room to spare.
        if (excess < 0) {
            for (std::size_t k = 0; k < row.size(); ++k) {
                TPosRec& d = recs[row[k]];
                if (!d.W->dragging_) continue;
                int at = 0;
                for (std::size_t j = 0; j < k; ++j) at += recs[row[j]].Gap + recs[row[j]].Len;
                at += d.Gap;
                // How far the dragged window sits past its wish. Example: placed at 50 with wish
                // 40 and an earlier gap of 20 takes 10, leaving gap 10.
                int push = at - d.Pos;
                int taken = 0;
                for (std::size_t j = k; j-- > 0 && push > 0;) {
                    const int t = std::min(recs[row[j]].Gap, push);
                    recs[row[j]].Gap -= t;
                    push -= t;
                    taken += t;
                }
                // What was taken goes to the next window's gap, so the windows after the dragged
                // one keep their places.
                if (k + 1 < row.size()) recs[row[k + 1]].Gap += taken;
                break;
            }
        }

        // Gaps give way from the last window backwards until the row fits.
        int used = 0;
        for (std::size_t k : row) used += recs[k].Gap + recs[k].Len;
        // Only gaps give way here; lengths are untouched and the row may still be too long.
        for (std::size_t k = row.size(); k-- > 0 && used > rowLen;) {
            const int t = std::min(recs[row[k]].Gap, used - rowLen);
            recs[row[k]].Gap -= t;
            used -= t;
        }

        // Too long: chevron windows before an overlapping window shrink, then any that can.
        if (excess > 0) {
            // A window dragged into a row that is too long learns so, whatever gives way.
            for (std::size_t k : row)
                if (recs[k].W->dragging_ && row.size() > 1) recs[k].W->dragRowOverfull_ = true;
            int amount = 0;
            for (std::size_t k = 0; k < row.size() && excess > 0; ++k) {
                TPosRec& rec = recs[row[k]];
                // Overlap accumulates from window to window, capped at the remaining excess, and
                // earlier chevron windows down to the nearest dragged one give it up.
                amount = std::min(amount + rec.Overlap, excess);
                for (std::size_t j = k; j-- > 0 && amount > 0;) {
                    TPosRec& before = recs[row[j]];
                    if (before.W->dragging_) break;
                    if (before.ShrinkMode != tbsmChevron) continue;
                    const int t = std::min(amount, before.Len - before.MinSize);
                    if (t <= 0) continue;
                    before.Len -= t;
                    amount -= t;
                    excess -= t;
                }
            }
            for (std::size_t k = row.size(); k-- > 0 && excess > 0;) {
                TPosRec& rec = recs[row[k]];
                // Any shrinkable window may give way, last first, but a wrap window does so only
                // when it is alone in its row.
                if (rec.ShrinkMode == tbsmNone || (rec.ShrinkMode == tbsmWrap && row.size() > 1)) continue;
                const int t = std::min(rec.Len - rec.MinSize, excess);
                if (t <= 0) continue;
                rec.Len -= t;
                excess -= t;
            }
        }

        // Final positions.
        running = 0;
        for (std::size_t k = 0; k < row.size(); ++k) {
            TPosRec& rec = recs[row[k]];
            const bool full = rec.W->FullSize(), stretch = rec.W->Stretch();
            if (full || stretch) {
                // Full-size and stretch windows absorb their own gap into their length.
                rec.Len += rec.Gap;
                rec.Gap = 0;
            }
            rec.Pos = running + rec.Gap;
            if (stretch && !full) {
                if (k + 1 < row.size()) {
                    rec.Len += recs[row[k + 1]].Gap;
                    recs[row[k + 1]].Gap = 0;
                } else {
                    // A stretch window absorbs the next window's gap, or, when last, reaches the
                    // row end. Example: Pos 30, rowLen 200 and Len 100 give Len 170.
                    rec.Len = std::max(rec.Len, rowLen - rec.Pos);
                }
            }
            if (full) rec.Len = std::max(rec.Len, rowLen);
            running = rec.Pos + rec.Len;
        }
    }

    // Results go back to the windows.
    for (TPosRec& rec : recs) {
        // The effective row is the requested row even for hidden windows; only shown windows take
        // the computed position.
        rec.W->effectiveDockRow_ = rec.ReqRow;
        rec.W->effectiveDockPos_ = rec.Row >= 0 ? rec.Pos : rec.W->dockPos_;
        if (commitNewPositions_) {
            rec.W->dockRow_ = rec.W->effectiveDockRow_;
            rec.W->dockPos_ = rec.W->effectiveDockPos_;
        }
    }
    // The dock's list takes the work order, the dragged window's kept place included.
    if (commitNewPositions_) dockList_ = list;

    const TTBDockType dockType = vertical ? dtLeftRight : dtTopBottom;
    int offset = 0;
    for (int r = 0; r <= maxRow; ++r) {
        int rowThickness = 0;
        std::vector<TPosRec*> row;
        for (TPosRec& rec : recs)
            if (rec.Row == r) row.push_back(&rec);
        for (TPosRec* rec : row) {
            TTBCustomDockableWindow& w = *rec->W;
            // 0 means the window got its full size and is not shrunk.
            const int newSize = rec->Len >= rec->Size ? 0 : rec->Len;
            TSize client{};
            if (rec->ShrinkMode != tbsmNone && newSize != w.currentSize_) {
                w.currentSize_ = newSize;
                ++w.arrangeInProgress_;
                try {
                    // arrangeInProgress_ is raised around the call and lowered again before
                    // rethrowing, so an exception leaves the counter balanced.
                    w.OrderControls(false, dockType, this, client);
                } catch (...) {
                    --w.arrangeInProgress_;
                    throw;
                }
                --w.arrangeInProgress_;
                rec->SizeChanged = true;
            } else if (rec->ShrinkMode == tbsmWrap && w.currentSize_ != 0) {
                // A wrap window already at a custom size keeps its current client size.
                client = {w.ClientWidth(), w.ClientHeight()};
            } else {
                w.currentSize_ = newSize;
                w.GetBaseSize(client);
            }
            w.rowThickness_ = vertical ? client.cx : client.cy;
            rowThickness = std::max(rowThickness, w.rowThickness_);
        }
        // A row of only hidden windows adds no thickness; a row with windows adds the border on
        // both sides.
        if (!row.empty()) rowThickness += 2 * kDockedBorder;
        for (TPosRec* rec : row) {
            TTBCustomDockableWindow& w = *rec->W;
            ++w.arrangeInProgress_;
            try {
                if (vertical) w.SetBounds(offset, rec->Pos, rowThickness, rec->Len);
                else w.SetBounds(rec->Pos, offset, rec->Len, rowThickness);
            } catch (...) {
                --w.arrangeInProgress_;
                throw;
            }
            --w.arrangeInProgress_;
            if (rec->SizeChanged) w.Arrange();
        }
        offset += rowThickness;
    }
    // The dock's thickness is its non-client part plus the rows stacked by offset.
    thickness = (vertical ? ncWidth_ : ncHeight_) + offset;
    SetThickness(thickness);
}

}  // namespace mosaro
