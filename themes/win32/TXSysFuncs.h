// The optional system functions the themes draw with, bound at run time: AlphaBlend and
// GradientFill from "msimg32.dll" (loaded from the system directory only, never from the
// program's folder) and UpdateLayeredWindow from the loaded "user32.dll". Each is nil when the
// system lacks it; callers then draw the plain way.
#pragma once

#include <windows.h>

namespace mosaro {

using TAlphaBlendFunc = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
using TGradientFillFunc = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
using TUpdateLayeredWindowFunc = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                               DWORD);

struct TTXSysFuncs {
    TAlphaBlendFunc AlphaBlend = nullptr;
    TGradientFillFunc GradientFill = nullptr;
    TUpdateLayeredWindowFunc UpdateLayeredWindow = nullptr;
};

// The bound functions (bound on first use). Tests may clear a pointer to take the plain path
// and must put it back.
TTXSysFuncs& TXSysFuncs();
// Frees "msimg32.dll" and clears every pointer; the next TXSysFuncs binds afresh.
void FreeTXSysFuncs();

}  // namespace mosaro
