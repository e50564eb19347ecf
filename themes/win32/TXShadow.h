// Popup drop shadows: borderless tool windows along a popup's right and bottom edges (and its
// parent item's), shown plain, layered with per-pixel alpha, or blended over the screen captured
// beneath them, whichever the system offers (see TXShadowModel.h for the geometry).
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/Types.h"
#include "classlib/win32/DibSection.h"
#include "themes/TXShadowModel.h"

namespace mosaro {

class TShadow {
public:
    // A hidden shadow window over R owned by Owner, in the button-shadow colour; Opacity is the
    // blend's constant alpha. Vertical and Corners shape its alpha (see ShadowAlpha).
    TShadow(HWND owner, const TRect& r, int opacity, bool plainOnly, bool vertical, int corners);
    virtual ~TShadow();
    TShadow(const TShadow&) = delete;
    TShadow& operator=(const TShadow&) = delete;

    HWND Handle() const { return wnd_; }
    TShadowMode Mode() const { return mode_; }
    const TRect& BoundsRect() const { return rect_; }
    // Makes the window anew with or without saved bits behind it (kept hidden or shown as it was).
    void SetSaveBits(bool saveBits);
    // Shows the window without activating it (capturing the screen beneath first when blending).
    void Show();
    // Places the window directly behind Wnd (no move, size or activation).
    void PlaceBehind(HWND wnd);

private:
    static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Create();
    void Paint(HDC dc);
    bool BuildAlphaImage();

    HWND owner_;
    TRect rect_;
    int opacity_;
    bool vertical_;
    int corners_;
    bool saveBits_ = false;
    TShadowMode mode_;
    HWND wnd_ = nullptr;
    TDibSection image_;   // premultiplied shadow colour with the strip's alpha
    TDibSection screen_;  // what lay beneath (blended mode)
};

class THorzShadow : public TShadow {
public:
    THorzShadow(HWND owner, const TRect& r, int opacity, bool plainOnly, int corners)
        : TShadow(owner, r, opacity, plainOnly, false, corners) {}
};

class TVertShadow : public TShadow {
public:
    TVertShadow(HWND owner, const TRect& r, int opacity, bool plainOnly, int corners)
        : TShadow(owner, r, opacity, plainOnly, true, corners) {}
};

// The strips of one popup (and its parent item, when ParentRect is not empty).
class TShadows {
public:
    TShadows(HWND owner, const TRect& popupRect, const TRect& parentRect, int size, int opacity, bool plainOnly);

    void SetSaveBits(bool saveBits);
    void Show();
    void PlaceBehind(HWND wnd);
    const std::vector<std::unique_ptr<TShadow>>& Strips() const { return strips_; }

private:
    std::vector<std::unique_ptr<TShadow>> strips_;
};

}  // namespace mosaro
