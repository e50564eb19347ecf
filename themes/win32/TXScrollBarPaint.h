// A list's window-less scroll bar painted on Windows: with visual styles the scroll-bar class's
// arrow buttons, track parts and thumb (its gripper when the thumb has room for it), else classic
// scroll buttons, dithered page areas and a raised thumb.
#pragma once

#include <windows.h>

namespace mosaro {

class TTXScrollBar;

// Bar's parts moved by (DX, DY) into DC.
void TXPaintScrollBar(HDC dc, const TTXScrollBar& bar, int dx, int dy);

// Whether a thumb Length pixels long (along the bar) has room for the style's gripper: longer
// than the gripper plus the thumb's content margins along the bar. False without a style's
// answer for the gripper's size.
bool TXThumbHasGripperRoom(HDC dc, bool vertical, int thumbState, int length);

}  // namespace mosaro
