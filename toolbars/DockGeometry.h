// The geometry of dockable windows, free of windows: drag-handle and non-client sizes, the docked
// close button, non-client hit testing, the drag loop's choice of dock, row and rectangle,
// keeping a floating frame on the screen, and resizing the frame by its edges.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/Types.h"

namespace mosaro {

enum TTBDragHandleStyle : uint8_t { dhDouble, dhNone, dhSingle };
enum TTBShrinkMode : uint8_t { tbsmNone, tbsmWrap, tbsmChevron };
// What a dockable window is laid out for: not docked, floating, a top or bottom dock, a left or
// right dock.
enum TTBDockType : uint8_t { dtNotDocked = 0, dtFloating = 1, dtTopBottom = 2, dtLeftRight = 3 };

// The docked border: 2 pixels on each side.
inline constexpr int kDockedBorder = 2;
// The drag handle's width for a style, with or without a docked close button.
int DragHandleSizeFor(TTBDragHandleStyle style, bool closeButtonWhenDocked);
// The docked non-client size: (4, 4) plus the handle along the row when the dock allows dragging.
TSize DockedNCSize(bool vertical, bool allowDrag, int handleSize);
// The client area's offset inside the docked window.
TPoint DockedClientOrigin(bool vertical, bool allowDrag, int handleSize);
// The docked close button's square in window coordinates.
TRect DockedCloseButtonRect(bool vertical, int handleSize, int clientWidth);

enum TTBDockedHit : uint8_t { dhtClient, dhtDragHandle, dhtCloseButton };
// Classifies a point in window coordinates of a docked window of the given size.
TTBDockedHit DockedHitTest(TPoint p, TSize windowSize, bool vertical, bool allowDrag, int handleSize,
                           bool closeButtonWhenDocked);
// Whether the four-way move cursor shows at P (over the handle, near the leading edge).
bool OverDragHandle(TPoint p, bool vertical, int handleSize, TTBDragHandleStyle style);

// The 8 by 8 glyph of the close button, one byte per row (bit 7 the leftmost pixel).
inline constexpr uint8_t kCloseGlyph[8] = {0x00, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x00, 0x00};

// --- The drag loop ------------------------------------------------------------------------------
// Where the window was grabbed: the pointer's offset in a window of Size.
struct TGrab {
    TPoint Offset;
    TSize Size;
};
// The rectangle a window of TargetSize takes with the pointer at Cursor, keeping the grab point at
// the same relative place in it.
TRect DragRect(TPoint cursor, const TGrab& grab, TSize targetSize);

// Whether the pointer is in a dock's zone: the drag rectangle meets the dock inflated by 3 pixels,
// and the pointer lies along the dock and within 25 pixels of it across, split before and after
// in proportion to where the window was grabbed.
bool InDockZone(const TRect& dockScreen, bool vertical, const TRect& dragRect, TPoint cursor, const TGrab& grab);

struct TRowExtent {
    int Thickness;
    bool FullSize;
};
struct TRowChoice {
    int Row;
    bool NewRow;  // a new row is made at Row, before what is there now
};
// The row at Pos across a dock whose rows are Rows: the first quarter of a row (the first half for
// full-size rows or windows) asks for a new row before it, the last quarter one after it (the
// next row's place), otherwise the row itself; before the first row a new row 0, past the last a
// new last row.
TRowChoice ChooseDockRow(const std::vector<TRowExtent>& rows, int pos, bool fullSizeWindow);

// Moves Rect inside Area as far as it can: left when past the right edge, up when past the
// bottom, then right when past the left edge and down when past the top. With OnlyWhenOff a rect
// that meets Area stays.
TRect KeepRectOnScreen(const TRect& rect, const TRect& area, bool onlyWhenOff);
// Holds a floating frame's rectangle inside the work area with its caption (of Caption height at
// the top) reachable.
TRect ClampFloatingRect(const TRect& rect, const TRect& area, int caption);
TPoint ClampPoint(TPoint p, const TRect& area);

// --- Resizing the floating frame ----------------------------------------------------------------
enum TTBSizeEdge : uint8_t { seLeft = 0x01, seTop = 0x02, seRight = 0x04, seBottom = 0x08 };
// The frame's hit test: the edges of a sizing border at P (window coordinates) of a frame of Size
// with borders Border wide; corners reach Corner pixels along the edges. 0 inside.
uint8_t SizingEdgesAt(TPoint p, TSize size, TSize border, int corner);
// The frame rectangle after moving the pointer by Delta with Edges dragged, held between the
// smallest and largest frame sizes (a largest of 0 does not limit).
TRect ResizedRect(const TRect& original, uint8_t edges, TPoint delta, TSize minSize, TSize maxSize);

// The wrap size a floating toolbar takes while its frame is resized: Dims are the dragged
// dimension of each size it can wrap into, ascending; Start the index of the size it had when the
// resize began; Want the dimension the pointer asks for. Around the starting size lies a dead zone
// of 12 pixels (less where the neighbouring sizes are closer); elsewhere the nearest size wins.
int ChooseWrapSize(const std::vector<int>& dims, int start, int want);

// The floating caption is drawn active while the application is active and, unless the window
// floats on top of all forms, the frame's owner is the active window or one of its ancestors.
inline bool FloatingCaptionActive(bool applicationActive, bool onTopOfAllForms, bool ownerActive) {
    return applicationActive && (onTopOfAllForms || ownerActive);
}

// --- Floating visibility ------------------------------------------------------------------------
struct TFloatingShowState {
    bool Visible;             // the window's own Visible
    bool OnTopOfAllForms;     // floating mode
    bool ParentFormShowing;   // the parent form is visible and not minimized
    bool HideWhenInactive;
    bool ApplicationActive;
};
bool FloatingShouldShow(const TFloatingShowState& s);

}  // namespace mosaro
