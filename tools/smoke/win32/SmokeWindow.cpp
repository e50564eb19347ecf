/*
 * Draws text into an off-screen DIB section and shows it in a top-level window. DrawSmokeText
 * paints into the section's memory DC. CreateSmokeWindow stores the section's address in the
 * window's user data, and WindowProc copies the section to the client area on each WM_PAINT.
 */
#include "tools/smoke/win32/SmokeWindow.h"

#include <stdexcept>

namespace mosaro::smoke {

DibSection::DibSection(int width, int height) : width_(width), height_(height) {
    if (dib_.Create(width, height) != TDibSection::Made) throw std::runtime_error("CreateDIBSection failed");
}

const uint32_t* DibSection::Pixels() const {
    GdiFlush();
    return dib_.Bits();
}

void DrawSmokeText(DibSection& dib, const std::wstring& text) {
    RECT all{0, 0, dib.Width(), dib.Height()};
    FillRect(dib.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dib.Dc(), TRANSPARENT);
    SetTextColor(dib.Dc(), RGB(0, 0, 0));
    const ScopedSelect font(dib.Dc(), GetStockObject(DEFAULT_GUI_FONT));
    TextOutW(dib.Dc(), 8, 8, text.c_str(), static_cast<int>(text.size()));
}

namespace {

constexpr wchar_t kClassName[] = L"MosaroSmokeWindow";

LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(wnd, &ps);
            // The user data is null until CreateSmokeWindow sets it after CreateWindowW returns,
            // so a paint before then draws nothing.
            auto* dib = reinterpret_cast<const DibSection*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
            if (dib) BitBlt(dc, 0, 0, dib->Width(), dib->Height(), dib->Dc(), 0, 0, SRCCOPY);
            EndPaint(wnd, &ps);
            return 0;
        }
        case WM_DESTROY:
            // Posting WM_QUIT makes GetMessageW return 0, which ends the caller's message loop.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(wnd, msg, wp, lp);
    }
}

}  // namespace

HWND CreateSmokeWindow(HINSTANCE instance, const DibSection& dib, const std::wstring& title) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    RegisterClassW(&wc);  // a second registration fails harmlessly
    RECT r{0, 0, dib.Width(), dib.Height()};
    // The rectangle grows by the frame and caption so that the client area, not the outer window,
    // matches the DIB size.
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    HWND wnd = CreateWindowW(kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, r.right - r.left,
                             r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    // Only the address is kept, so the DibSection must outlive the window.
    if (wnd) SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&dib));
    return wnd;
}

}  // namespace mosaro::smoke
