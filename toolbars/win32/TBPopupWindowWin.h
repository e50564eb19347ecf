// The popup window on Windows: a topmost tool window with a 3-pixel frame that hosts a popup view,
// paints it double-buffered with its scroll arrows, and carries the view's timers. Themed popup
// windows derive from it and replace the frame (NCSize, PaintNCArea) and the background.
#pragma once

#include <windows.h>

#include "toolbars/TBPopup.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro {

class TTBPopupWindowWin : public TTBPopupWindow {
public:
    TTBPopupWindowWin();
    // The window class a popup window is made with: its name and class style.
    struct TClassParams {
        const char* Name;
        UINT Style;
    };
    ~TTBPopupWindowWin() override;

    HWND Wnd() const { return wnd_; }
    // The popup window of a window handle, or nil.
    static TTBPopupWindowWin* FromHandle(HWND wnd);

    void SetBounds(int x, int y, int width, int height) override;
    TRect BoundsRect() override;
    void ShowPopup() override;
    void HidePopup() override;

    bool HandleAllocated() override { return wnd_ != nullptr; }
    bool IsVisible() override;
    TSize ClientSize() override;
    void InvalidateRect(const TRect* r, bool erase) override;
    void Validate() override;
    void Update() override;
    void PaintNow() override;
    TPoint ClientToScreen(TPoint p) override;
    TPoint ScreenToClient(TPoint p) override;
    void StartTimer(int id, int interval) override;
    void StopTimer(int id) override;
    uintptr_t Handle() override { return reinterpret_cast<uintptr_t>(wnd_); }

    // Paints the frame into a window DC (WM_NCPAINT, WM_PRINT).
    virtual void PaintNCArea(HDC dc);
    // Paints the client area (background, items, scroll arrows) into DC.
    virtual void PaintClient(HDC dc);
    virtual void PaintScrollArrows(HDC dc);
    // The window procedure's handling; false sends the message to the default procedure.
    virtual bool WndProc(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    // Makes the window with a class of the caller's (registered on first use).
    explicit TTBPopupWindowWin(const TClassParams& params);

private:
    static LRESULT CALLBACK StaticWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND wnd_ = nullptr;
    bool painting_ = false;
};

// Popup animation: a popup slides or fades in on a worker thread (one per thread at a time).
void StartPopupAnimation(HWND wnd, bool fade, TTBAnimDirections direction);
// Stops the running animation (of Wnd, or any when nil) and shows the popup's final image.
void StopPopupAnimation(HWND wnd);
bool PopupAnimationRunning();
// The popup's step message handler (message 0x0955, lParam the animation's id).
void StepPopupAnimation(LPARAM id);

}  // namespace mosaro
