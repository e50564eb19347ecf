/*
 * Draws through a mask in two stretched passes, with black text and white background so the mask's
 * 1 bits keep the target and its 0 bits clear it.
 */
#include "classlib/win32/MaskedBlit.h"

namespace mosaro {

void StretchMaskedBlt(HDC dc, const TRect& dest, HDC src, HDC mask, int width, int height) {
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), mask, 0, 0, width, height, SRCAND);
    StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), src, 0, 0, width, height, SRCPAINT);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
}

}  // namespace mosaro
