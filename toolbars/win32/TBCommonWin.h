// The Windows-only common services of the toolbar framework: window printing emulation, paint
// and message-queue helpers, drag outlines, pattern brushes, mouse-leave tracking and text
// measuring on a DC.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "toolbars/TBContextPopup.h"
#include "toolbars/win32/TBGdi.h"

namespace mosaro {

class TWinControl;

// The private messages of the framework's windows.
inline constexpr UINT WM_TB_CLICKITEM = 0x0500;
inline constexpr UINT WM_TB_ANIMATIONSTEP = 0x0955;
inline constexpr UINT WM_TB_ANIMATIONFINISHED = 0x0956;
inline constexpr UINT WM_TB_POPUPSHOWING = 0x062A;
// The flag that hides accelerator underlines in DrawText.
inline constexpr UINT kDTHidePrefix = 0x00100000;

// Emulates WM_PRINT for Wnd (Message's wParam is the DC, lParam the PRF_ flags): the frame through
// NCPaint, the client area through WM_ERASEBKGND and WM_PRINTCLIENT, children and owned windows
// through WM_PRINT. Returns 1.
LRESULT HandleWMPrint(HWND wnd, WPARAM dc, LPARAM flags, const std::function<void(HWND, HDC)>& ncPaint);

// WM_PRINTCLIENT of a control that paints itself: its painting, into DC instead of its window.
void PrintControlClient(TWinControl& control, HDC dc);

// WM_CONTEXTMENU of a dock or dockable window (Wnd, for Sender): OnContextPopup, then Menu at the
// point the message gives (below the window's client origin when the keyboard asked). True when
// taken; otherwise the request goes on to the parent window.
bool HandleContextMenu(TObject* sender, HWND wnd, LPARAM lParam, TTBPopupMenu* menu, const TTBContextPopupEvent& handler);

// Dispatches the waiting WM_PAINT messages; a WM_QUIT met on the way is posted again.
void ProcessPaintMessages();
// Removes the waiting messages Min..Max; a removed WM_QUIT is posted again.
void RemoveMessages(UINT min, UINT max);

// When Rgn (a WM_NCPAINT update region) is a real region, selects it as the clip region of the
// window DC (the window rectangle when that fails), in window coordinates.
void SelectNCUpdateRgn(HWND wnd, HDC dc, HRGN rgn);
TGdiRegion CreateNullRegion();

// Inverts the frame between a rectangle and the rectangle deflated by Size: erases the old frame
// and draws the new one (in one pass when both use the same brush). Nil rectangles are skipped.
void DrawInvertRect(HDC dc, const RECT* newRect, const RECT* oldRect, SIZE newSize, SIZE oldSize, HBRUSH newBrush,
                    HBRUSH oldBrush);
// The same with the 8 x 8 halftone brush.
void DrawHalftoneInvertRect(HDC dc, const RECT* newRect, const RECT* oldRect, SIZE newSize, SIZE oldSize);
// The 8 x 8 halftone pattern brush (rows 0x5555 / 0xAAAA).
TGdiBrush CreateHalftoneBrush();
// The checked-button dither: alternating pixels of the button face and highlight colours (used
// under a ScopedPatternOrigin, so that its phase follows the window).
TGdiBrush CreateDitherBrush();

// Asks for WM_MOUSELEAVE / WM_NCMOUSELEAVE (Flags are TME_ flags) with a request of the real
// structure size; false when the system refuses or has no tracking function.
bool CallTrackMouseEvent(HWND wnd, DWORD flags);

// A copy of the DC's current font turned to run top to bottom (TrueType only; the bitmap sans-serif
// faces become Arial; the vertical "@" variant of a face is used when it exists).
HFONT CreateRotatedFont(HDC dc);
// Draws Text top to bottom in R: centred across R's width; "&" prefixes removed and the accelerator
// underlined (unless DT_NOPREFIX, or the hide-prefix flag hides the line); shortened with "..." to
// R's height with DT_END_ELLIPSIS; centred along the height with DT_CENTER; clipped unless DT_NOCLIP.
void DrawRotatedText(HDC dc, const std::string& text, const RECT& r, UINT format);

// Width of S in the DC's font, accelerator prefixes removed first when Prefix; the font's height.
int GetTextWidth(HDC dc, const std::string& s, bool prefix);
int GetTextHeight(HDC dc);

}  // namespace mosaro
