// TTBView's layout: which viewers show, their sizes, lines and wrapping, the chevron, and the
// scrolling band of a popup taller than its monitor; and the same layout made only to measure.
#include <algorithm>
#include <memory>
#include <vector>

#include "classlib/ScopeExit.h"

#include "toolbars/TBControlItem.h"
#include "toolbars/TBView.h"

namespace mosaro {

namespace {

// The thickness across the lines of a separator that has become a break between wrapped lines.
constexpr int kLineSeparatorThickness = 6;

// The per-viewer scratch result of one layout pass. Viewers receive these values only when the
// pass commits.
struct Slot {
    TRect R;
    bool Show = false;
    // Clipped means hidden to make room for the chevron. OffEdge means scrolled outside a popup's
    // visible band. LineSep means a separator turned into a line break.
    bool Clipped = false;
    bool OffEdge = false;
    bool LineSep = false;
    bool SameWidth = false;  // widened to the widest of its kind
    int Along = 0;  // measured size along the orientation
    int Cross = 0;  // and across it
    int Line = 0;
};

// A viewer counts as a separator by its item's style flag.
bool IsSeparator(const TTBItemViewer* v) { return (v->Item().ItemStyle() & tbisSeparator) != 0; }

// A separator first, after another shown separator, or last is not shown.
void CollapseSeparators(const std::vector<TTBItemViewer*>& vs, std::vector<Slot>& slots, int chevronIndex) {
    // prevSep starts as true, so a separator before the first shown button is hidden.
    bool prevSep = true;  // at the start
    int lastShown = -1;
    for (std::size_t i = 0; i < vs.size(); ++i) {
        // The chevron and hidden viewers are skipped, so they neither end nor bridge a run of
        // separators.
        if (static_cast<int>(i) == chevronIndex || !slots[i].Show) continue;
        if (IsSeparator(vs[i])) {
            if (prevSep) {
                slots[i].Show = false;
                continue;
            }
            prevSep = true;
        } else {
            prevSep = false;
        }
        lastShown = static_cast<int>(i);
    }
    // Trailing separators are removed by walking back from the last shown viewer. For example, in
    // [A, Sep, B, Sep] with B hidden, the second Sep is hidden as a repeat; lastShown is then the
    // first Sep, which this loop hides before stopping at A.
    while (lastShown >= 0 && IsSeparator(vs[static_cast<std::size_t>(lastShown)])) {
        slots[static_cast<std::size_t>(lastShown)].Show = false;
        int j = lastShown - 1;
        while (j >= 0 && (!slots[static_cast<std::size_t>(j)].Show || j == chevronIndex)) --j;
        lastShown = j;
    }
}

}  // namespace

// Lays out under other limits without committing. The view's own limits come back through
// ScopeExit, even if the layout throws, and the viewers' stored bounds stay untouched.
TTBLayoutSize TTBView::MeasurePositions(const TTBLayoutLimits& limits) {
    // The layout reads the view's limits (viewers ask for the orientation too): they are the
    // measured ones for as long as it runs.
    const TTBLayoutLimits own = Limits();
    const ScopeExit restore([this, own] {
        orientation_ = own.Orientation;
        wrapOffset_ = own.WrapOffset;
        availableLength_ = own.AvailableLength;
        minCrossSize_ = own.MinCrossSize;
    });
    orientation_ = limits.Orientation;
    wrapOffset_ = limits.WrapOffset;
    availableLength_ = limits.AvailableLength;
    minCrossSize_ = limits.MinCrossSize;
    TTBLayoutSize result;
    // A non-committing pass always returns false; only result carries the answer.
    CalculatePositions(result, false);
    return result;
}

// Returns whether any viewer's bounds, visibility or line-separator role changed. Only a
// committing pass writes to viewers, controls and the view's state.
bool TTBView::CalculatePositions(TTBLayoutSize& result, bool commit) {
    const int n = ViewerCount();
    std::vector<TTBItemViewer*> vs(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) vs[static_cast<std::size_t>(i)] = Viewers(i);
    std::vector<Slot> slots(static_cast<std::size_t>(n));
    const bool vertical = orientation_ == voVertical;
    TTBCustomItem* chevronItem = GetChevronItem();
    // The chevron is recognised only when its viewer is the last one.
    const int chevronIndex = (chevronItem && n > 0 && &vs.back()->Item() == chevronItem) ? n - 1 : -1;

    // 1. Which viewers show.
    for (int i = 0; i < n; ++i) {
        TTBItemViewer* v = vs[static_cast<std::size_t>(i)];
        Slot& s = slots[static_cast<std::size_t>(i)];
        if (i == chevronIndex) continue;
        if (auto* ci = dynamic_cast<TTBControlItem*>(&v->Item())) {
            // A hosted control shows where it belongs to this window and is visible.
            TWinControl* parent = window_ ? window_->ParentForControls() : nullptr;
            TControl* c = ci->Control();
            // A hosted control shows only when its parent is the window's control parent.
            s.Show = c && parent && c->Parent() == parent && (c->Visible() || c->Designing());
        } else if (v->Item().ItemStyle() & tbisEmbeddedGroup) {
            // Embedded groups show only while the view is being customized.
            s.Show = customizing_;
        } else {
            s.Show = v->Item().Visible();
        }
        if (s.Show && chevronParentView_) {
            // Only the items clipped in the toolbar (and separators) appear in its chevron popup.
            const int j = i - leadingCount_ + chevronParentView_->LeadingInternalCount();
            const bool clipped = j >= 0 && j < chevronParentView_->ViewerCount() &&
                                 chevronParentView_->Viewers(j)->Clipped;
            // Separators are kept so that groups stay apart; CollapseSeparators then thins out
            // their runs.
            s.Show = clipped || IsSeparator(v);
        }
    }
    CollapseSeparators(vs, slots, chevronIndex);

    // 2. Measure (what was measured with the same font and orientation is kept; a layout made
    // only to measure keeps nothing).
    TTBMeasure measure(GetFont());
    // Cached sizes are valid only for the font, orientation and toolbar mode they were measured
    // with.
    const bool sameMeasure =
        measure.Font() == measuredFont_ && measuredOrientation_ == orientation_ && measuredToolbar_ == isToolbar_;
    // Only a committing pass invalidates the cache and records the new basis. A measuring pass
    // with a different basis just bypasses the cached sizes.
    if (commit && !sameMeasure) {
        for (TTBItemViewer* v : vs) v->SizeValid = false;
        measuredFont_ = measure.Font();
        measuredOrientation_ = orientation_;
        measuredToolbar_ = isToolbar_;
    }
    int sameWidth = 0;
    for (int i = 0; i < n; ++i) {
        Slot& s = slots[static_cast<std::size_t>(i)];
        if (!s.Show) continue;
        TTBItemViewer* v = vs[static_cast<std::size_t>(i)];
        // An item that now wants a viewer of another class gets one before it is measured; a
        // measure uses a temporary one.
        std::unique_ptr<TTBItemViewer> temporary;
        if (v->Item().NeedToRecreateViewer(*v)) {
            if (commit) {
                RecreateViewerAt(i);
                // RecreateViewerAt replaces the viewer at i, so the local copy is read again.
                v = vs[static_cast<std::size_t>(i)] = Viewers(i);
            } else {
                // The temporary viewer is freed at the end of this iteration, and its size is used
                // for this pass only.
                temporary = v->Item().GetItemViewerClass(*this).Create(*this, v->Item(), v->GroupLevel());
                v = temporary.get();
            }
        }
        TSize size;
        if (auto* ci = dynamic_cast<TTBControlItem*>(&v->Item()); ci && ci->Control()) {
            // A control keeps its own size, whatever was measured before.
            size = {ci->Control()->Width(), ci->Control()->Height()};
            if (commit) {
                v->MeasuredSize = size;
                // SizeValid stays false so that a control's current size is read again on every
                // pass.
                v->SizeValid = false;
            }
        } else if (v->SizeValid && sameMeasure && !temporary) {
            size = v->MeasuredSize;
        } else {
            // Default items are measured in bold; bold is switched off again after the loop.
            measure.SetBold((v->Item().EffectiveOptions() & tboDefault) != 0);
            v->CalcSize(measure, size.cx, size.cy);
            if (commit) {
                v->MeasuredSize = size;
                v->SizeValid = true;
            }
        }
        s.R = {0, 0, size.cx, size.cy};
        s.SameWidth = v->UsesSameWidth();
        // Every same-width viewer is widened to the widest of them: widths 40 and 55 both become
        // 55.
        if (s.SameWidth) sameWidth = std::max(sameWidth, size.cx);
    }
    measure.SetBold(false);
    for (int i = 0; i < n; ++i) {
        Slot& s = slots[static_cast<std::size_t>(i)];
        if (s.Show && s.SameWidth) s.R.Right = sameWidth;
        // Along and Cross are read from the rect, so a vertical view swaps width and height.
        s.Along = vertical ? s.R.Bottom : s.R.Right;
        s.Cross = vertical ? s.R.Right : s.R.Bottom;
    }

    // 3. The chevron: hide the lowest-priority items until the rest fits.
    bool anyClipped = false;
    // The chevron only takes part when an available length is set.
    if (chevronIndex >= 0 && availableLength_ > 0) {
        auto total = [&] {
            int sum = 0;
            for (const Slot& s : slots)
                if (s.Show) sum += s.Along;
            return sum;
        };
        int sum = total();
        if (sum > availableLength_) {
            // The chevron's own length is reserved. For example, with 200 available, a chevron of
            // 12 and a total of 230, buttons are hidden until the sum is at most 188.
            const int room = availableLength_ - chevronSize_;
            auto shownButtons = [&] {
                int c = 0;
                for (int i = 0; i < n; ++i)
                    if (slots[static_cast<std::size_t>(i)].Show && !IsSeparator(vs[static_cast<std::size_t>(i)])) ++c;
                return c;
            };
            // At least one button stays shown, so the sum may still exceed the room.
            while (sum > room && shownButtons() >= 2) {
                int victim = -1;
                if (usePriorityList_ && !priorityList_.empty()) {
                    // The entry furthest back in the priority list that is still shown and not a
                    // separator is hidden first.
                    for (auto it = priorityList_.rbegin(); it != priorityList_.rend() && victim < 0; ++it) {
                        const int i = IndexOf(*it);
                        if (i >= 0 && slots[static_cast<std::size_t>(i)].Show && !IsSeparator(*it)) victim = i;
                    }
                }
                if (victim < 0) {
                    // Without a usable priority list, the last shown button is hidden.
                    for (int i = n - 1; i >= 0 && victim < 0; --i)
                        if (slots[static_cast<std::size_t>(i)].Show && !IsSeparator(vs[static_cast<std::size_t>(i)]))
                            victim = i;
                }
                if (victim < 0) break;
                slots[static_cast<std::size_t>(victim)].Show = false;
                slots[static_cast<std::size_t>(victim)].Clipped = true;
                anyClipped = true;
                // Collapsing again hides any separator left dangling, so its length is freed as
                // well.
                CollapseSeparators(vs, slots, chevronIndex);
                sum = total();
            }
        }
    }

    // 4. Lines.
    TTBMargins margins;
    GetMargins(orientation_, margins);
    const int alongStart = vertical ? margins.Top : margins.Left;
    const int crossStart = vertical ? margins.Left : margins.Top;
    int along = alongStart;
    int cross = crossStart;
    int lineCross = 0;
    int lowest = crossStart;  // the cross end of everything placed so far
    int maxAlong = alongStart;
    int lines = 1;
    bool wrapped = false;
    bool prevWrapped = false;
    bool firstInPopup = true;
    bool rowEnded = false;  // a popup's menu row stands alone on its row
    // These totals give the single-line, unwrapped size of all shown viewers, which is reported as
    // baseSize.
    int baseAlong = 0, baseCross = 0;
    std::vector<int> lineOfSlot(static_cast<std::size_t>(n), -1);
    int currentLine = 0;

    // Starts a new line crossAdvance further across and returns along to the start.
    auto newLine = [&](int crossAdvance) {
        cross += crossAdvance;
        along = alongStart;
        lineCross = 0;
        ++currentLine;
    };

    for (int i = 0; i < n; ++i) {
        Slot& s = slots[static_cast<std::size_t>(i)];
        if (!s.Show) continue;
        TTBItemViewer* v = vs[static_cast<std::size_t>(i)];
        const bool sep = IsSeparator(v);
        baseAlong += s.Along;
        baseCross = std::max(baseCross, s.Cross);
        // Toolbar items and items with tboToolbarSize sit side by side; any other popup item takes
        // a row of its own.
        const bool flows = isToolbar_ || (v->Item().EffectiveOptions() & tboToolbarSize);
        if (!flows || rowEnded) {
            // Popup rows: each menu row, and whatever follows one, starts a new row below the
            // lowest item so far.
            if (!firstInPopup) {
                cross = lowest;
                along = alongStart;
                lineCross = 0;
                ++currentLine;
            }
        }
        firstInPopup = false;
        rowEnded = !flows;
        bool thisWrapped = false;
        // Wrapping applies only when a wrap offset is set and the line already holds something.
        if (wrapOffset_ > 0 && along > alongStart) {
            if (sep) {
                // A separator becomes a line break after an item that wrapped, unless it has
                // tbisNoLineBreak. It also becomes one when the group up to the next separator
                // would pass the offset: along 150, separator 6 and buttons of 23 and 23 reach
                // 202, beyond 180.
                bool lineSep = prevWrapped && !(v->Item().ItemStyle() & tbisNoLineBreak);
                if (!lineSep) {
                    int end = along + s.Along;
                    for (int j = i + 1; j < n; ++j) {
                        const Slot& t = slots[static_cast<std::size_t>(j)];
                        if (!t.Show) continue;
                        if (IsSeparator(vs[static_cast<std::size_t>(j)])) break;
                        end += t.Along;
                    }
                    lineSep = end > wrapOffset_;
                }
                if (lineSep) {
                    const int at = cross + lineCross;
                    s.LineSep = true;
                    // A line separator has zero length along the line and its fixed thickness
                    // across it.
                    s.R = vertical ? TRect{at, along, at + kLineSeparatorThickness, along}
                                   : TRect{along, at, along, at + kLineSeparatorThickness};
                    // Line separators belong to no line, so the line pass skips them.
                    lineOfSlot[static_cast<std::size_t>(i)] = -1;
                    lowest = std::max(lowest, at + kLineSeparatorThickness);
                    ++lines;
                    wrapped = true;
                    newLine(lineCross + kLineSeparatorThickness);
                    prevWrapped = false;
                    continue;
                }
            } else if (along + s.Along > wrapOffset_) {
                ++lines;
                wrapped = true;
                thisWrapped = true;
                newLine(lineCross);
            }
        }
        s.R = vertical ? TRect{cross, along, cross + s.Cross, along + s.Along}
                       : TRect{along, cross, along + s.Along, cross + s.Cross};
        lineOfSlot[static_cast<std::size_t>(i)] = currentLine;
        along += s.Along;
        maxAlong = std::max(maxAlong, along);
        lineCross = std::max(lineCross, s.Cross);
        lowest = std::max(lowest, cross + s.Cross);
        prevWrapped = thisWrapped;
    }
    // A wrapped toolbar reports the full wrap width, except inside a chevron popup.
    if (wrapped && !chevronParentView_) maxAlong = std::max(maxAlong, wrapOffset_);

    // The minimum cross size includes the far margin. It is subtracted here because the size step
    // adds that margin back.
    if (isToolbar_ && minCrossSize_ > 0 && maxAlong > alongStart)
        lowest = std::max(lowest, minCrossSize_ - (vertical ? margins.Right : margins.Bottom));

    // 5. Finish the lines: cross alignment, popup widths, right-aligned items.
    const int totalCross = lowest - crossStart;
    for (int line = 0; line <= currentLine; ++line) {
        int lc = 0, lineTop = INT32_MAX, lastEnd = alongStart;
        int firstRight = -1;
        for (int i = 0; i < n; ++i) {
            if (lineOfSlot[static_cast<std::size_t>(i)] != line) continue;
            const Slot& s = slots[static_cast<std::size_t>(i)];
            lc = std::max(lc, s.Cross);
            lineTop = std::min(lineTop, vertical ? s.R.Left : s.R.Top);
            lastEnd = std::max(lastEnd, vertical ? s.R.Bottom : s.R.Right);
            if (firstRight < 0 && (vs[static_cast<std::size_t>(i)]->Item().ItemStyle() & tbisRightAlign)) firstRight = i;
        }
        if (lineTop == INT32_MAX) continue;
        // On a single-line docked toolbar, every line spans the toolbar's full thickness.
        if (isToolbar_ && !wrapped && orientation_ != voFloating) lc = std::max(lc, totalCross);
        for (int i = 0; i < n; ++i) {
            if (lineOfSlot[static_cast<std::size_t>(i)] != line) continue;
            Slot& s = slots[static_cast<std::size_t>(i)];
            TTBItemViewer* v = vs[static_cast<std::size_t>(i)];
            if (isToolbar_) {
                // Separators and stretched items fill the line's thickness; other items are
                // centred in it. For example, a line of 24 and an item of 16 give an offset of 4.
                const bool span = IsSeparator(v) || (v->Item().ItemStyle() & tbisStretch);
                const int size = span ? lc : s.Cross;
                const int offset = span ? 0 : (lc - s.Cross) / 2;
                if (vertical) {
                    s.R.Left = lineTop + offset;
                    s.R.Right = s.R.Left + size;
                } else {
                    s.R.Top = lineTop + offset;
                    s.R.Bottom = s.R.Top + size;
                }
            } else if (!(v->Item().EffectiveOptions() & tboToolbarSize)) {
                if (vertical) {
                    s.R.Bottom = maxAlong;
                } else {
                    s.R.Right = maxAlong;
                }
            }
        }
        // From the first right-aligned item on, the line's items move so that the last one ends at
        // the smaller of the wrap offset and the widest line. For example, a limit of 300 and an
        // end of 260 shift them by 40. With no wrap offset the limit is 0, so nothing moves.
        if (firstRight >= 0) {
            const int limit = std::min(wrapOffset_, maxAlong);
            const int shift = limit - lastEnd;
            if (shift > 0) {
                for (int i = firstRight; i < n; ++i) {
                    if (lineOfSlot[static_cast<std::size_t>(i)] != line) continue;
                    Slot& s = slots[static_cast<std::size_t>(i)];
                    if (vertical) {
                        s.R.Top += shift;
                        s.R.Bottom += shift;
                    } else {
                        s.R.Left += shift;
                        s.R.Right += shift;
                    }
                }
            }
        }
    }

    // 6. Margins; line separators span the toolbar; vertical views run from the right edge.
    TSize size = vertical ? TSize{lowest + margins.Right, maxAlong + margins.Bottom}
                          : TSize{maxAlong + margins.Right, lowest + margins.Bottom};
    // With nothing placed, the size is just the margins.
    if (currentLine < 0 || (lowest == crossStart && maxAlong == alongStart)) {
        size = {margins.Left + margins.Right, margins.Top + margins.Bottom};
    }
    const TSize baseSize = vertical
                               ? TSize{baseCross + margins.Left + margins.Right, baseAlong + margins.Top + margins.Bottom}
                               : TSize{baseAlong + margins.Left + margins.Right, baseCross + margins.Top + margins.Bottom};
    // On toolbars, line separators run the view's full length.
    for (Slot& s : slots) {
        if (!s.LineSep || !isToolbar_) continue;
        if (vertical) {
            s.R.Top = 0;
            s.R.Bottom = size.cy;
        } else {
            s.R.Left = 0;
            s.R.Right = size.cx;
        }
    }
    // Vertical views are mirrored across, x becoming size.cx minus x, so the first line sits at
    // the right edge.
    if (vertical) {
        for (Slot& s : slots) {
            if (!s.Show && !s.LineSep) continue;
            const int l = size.cx - s.R.Right, r = size.cx - s.R.Left;
            s.R.Left = l;
            s.R.Right = r;
        }
    }
    for (Slot& s : slots)
        if (s.LineSep) s.Show = true;

    // 7. A popup taller than its limit scrolls between two arrow bands.
    int scrollOffset = 0;
    bool showUpArrow = false, showDownArrow = false;
    // Example: content 500, maxHeight_ 300 and a stored offset of 250 clamp to 200. The up arrow
    // then shows, but the down arrow does not, since 200 plus 300 reaches 500.
    if (IsPopup() && maxHeight_ >= 1 && size.cy > maxHeight_) {
        const int content = size.cy;
        scrollOffset = std::clamp(scrollOffset_, 0, content - maxHeight_);
        showUpArrow = scrollOffset > 0;
        showDownArrow = scrollOffset + maxHeight_ < content;
        const int top = showUpArrow ? kTBScrollArrowHeight : 0;
        const int bottom = maxHeight_ - (showDownArrow ? kTBScrollArrowHeight : 0);
        for (Slot& s : slots) {
            if (!s.Show) continue;
            s.R.Top -= scrollOffset;
            s.R.Bottom -= scrollOffset;
            // Items only partly inside the band are hidden too, and they are marked OffEdge so
            // that their rect survives the commit.
            if (s.R.Top < top || s.R.Bottom > bottom) {
                s.Show = false;
                s.OffEdge = true;
            }
        }
        size.cy = maxHeight_;
    }

    // 8. The chevron at the far end of the line.
    if (chevronIndex >= 0) {
        Slot& c = slots[static_cast<std::size_t>(chevronIndex)];
        if (anyClipped) {
            c.Show = true;
            // The chevron ends at the available length, or at its own size if that is larger, and
            // spans the view's thickness.
            const int end = std::max(availableLength_, chevronSize_);
            const int lc = vertical ? size.cx : size.cy;
            c.R = vertical ? TRect{0, end - chevronSize_, lc, end} : TRect{end - chevronSize_, 0, end, lc};
            if (vertical) {
                size.cy = std::max(size.cy, end);
            } else {
                size.cx = std::max(size.cx, end);
            }
        }
        // The chevron only serves clipped items it can show (a control stays in its toolbar).
        bool clippedButton = false;
        for (int i = 0; i < n; ++i)
            if (slots[static_cast<std::size_t>(i)].Clipped &&
                !dynamic_cast<TTBControlItem*>(&vs[static_cast<std::size_t>(i)]->Item()))
                clippedButton = true;
        // The chevron is enabled only if a clipped item other than a control exists, and only on
        // commit.
        if (commit) vs[static_cast<std::size_t>(chevronIndex)]->Item().SetEnabled(clippedButton);
    }

    // 9. Results.
    result = {size, baseSize, lines};
    if (!commit) return false;
    baseSize_ = baseSize;
    scrollOffset_ = scrollOffset;
    showUpArrow_ = showUpArrow;
    showDownArrow_ = showDownArrow;
    bool changed = false;
    for (int i = 0; i < n; ++i) {
        TTBItemViewer* v = vs[static_cast<std::size_t>(i)];
        const Slot& s = slots[static_cast<std::size_t>(i)];
        // Hidden viewers get an empty rect, except scrolled-off ones, which keep theirs.
        const TRect r = (s.Show || s.OffEdge) ? s.R : TRect{};
        // Changes to Clipped or OffEdge alone do not count as a change.
        if (v->BoundsRect != r || v->Show != s.Show || v->IsLineSeparator != s.LineSep) changed = true;
        v->BoundsRect = r;
        v->Show = s.Show;
        v->Clipped = s.Clipped;
        v->OffEdge = s.OffEdge;
        v->IsLineSeparator = s.LineSep;
    }
    // Hosted controls take their items' places; those of clipped or scrolled-off items move just
    // outside the window's bottom-right corner, keeping their size.
    const TSize client = window_ ? window_->ClientSize() : TSize{};
    for (int i = 0; i < n; ++i) {
        auto* ci = dynamic_cast<TTBControlItem*>(&vs[static_cast<std::size_t>(i)]->Item());
        if (!ci || !ci->Control()) continue;
        TControl& c = *ci->Control();
        const Slot& s = slots[static_cast<std::size_t>(i)];
        if (s.Show) {
            if (c.BoundsRect() != s.R) c.SetBounds(s.R.Left, s.R.Top, s.R.Width(), s.R.Height());
        } else if (s.Clipped || s.OffEdge) {
            // Only clipped or scrolled-off controls are moved out of sight; controls hidden for
            // other reasons are left where they are.
            c.SetBounds(client.cx, client.cy, c.Width(), c.Height());
        }
    }
    // The line count is stored only when the pass commits.
    lineCount_ = lines;
    return changed;
}

}  // namespace mosaro
