/*
 * Windows drawing and message helpers for the toolbar controls. They print a window, its child
 * windows and its owned windows into a given DC for WM_PRINT, and turn WM_CONTEXTMENU coordinates
 * into a popup request. They also pump or throw away pending messages, draw inverted frames with
 * pattern brushes, start mouse tracking, and draw text at 270 degrees. The only state kept between
 * calls is the TrackMouseEvent pointer, found on first use.
 */
#include "toolbars/win32/TBCommonWin.h"

#include <vector>

#include "classlib/Controls.h"
#include "classlib/ScopeExit.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/SystemLibrary.h"
#include "toolbars/TBText.h"

namespace mosaro {

namespace {

// Prints Wnd into DC at Wnd's position relative to Origin's window rectangle.
void PrintAt(HWND wnd, HDC dc, const RECT& origin, LPARAM flags) {
    // The viewport origin moves by the window's offset from Origin's top-left, so the window
    // paints where it sits inside the printed window; the DC is restored afterwards.
    RECT r;
    GetWindowRect(wnd, &r);
    const int saved = SaveDC(dc);
    POINT old;
    OffsetViewportOrgEx(dc, r.left - origin.left, r.top - origin.top, &old);
    SendMessageA(wnd, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags);
    RestoreDC(dc, saved);
}

BOOL CALLBACK CollectOwned(HWND wnd, LPARAM param) {
    // param is a pair of the owner window and the list to fill. Only visible windows owned by it
    // are collected, and TRUE keeps the enumeration going.
    auto* list = reinterpret_cast<std::pair<HWND, std::vector<HWND>>*>(param);
    if (GetWindow(wnd, GW_OWNER) == list->first && IsWindowVisible(wnd)) list->second.push_back(wnd);
    return TRUE;
}

}  // namespace

void PrintControlClient(TWinControl& control, HDC dc) {
    // Only custom controls have a canvas; any other control prints nothing.
    auto* custom = dynamic_cast<TCustomControl*>(&control);
    TCanvas* canvas = custom ? custom->Canvas() : nullptr;
    if (!canvas || !dc) return;
    const HDC own = canvas->Handle();
    const int saved = SaveDC(dc);
    // The canvas draws on the caller's DC while PaintWindow runs. ScopeExit puts back its own
    // handle and the DC state, even if painting throws.
    canvas->SetHandle(dc);
    const ScopeExit restore([&] {
        canvas->SetHandle(own);
        RestoreDC(dc, saved);
    });
    control.PaintWindow();
}

bool HandleContextMenu(TObject* sender, HWND wnd, LPARAM lParam, TTBPopupMenu* menu, const TTBContextPopupEvent& handler) {
    if (!menu && !handler) return false;
    // Each 16-bit half is sign-extended, so points left of or above the primary monitor come out
    // negative.
    POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    TPoint mouse{-1, -1};
    // a request from the keyboard: both halves -1, however the system widened them
    if (screen.x == -1 && screen.y == -1) {
        // For a keyboard request the menu opens at the client origin, and mouse stays (-1, -1).
        screen = {0, 0};
        ClientToScreen(wnd, &screen);
    } else {
        POINT client = screen;
        ScreenToClient(wnd, &client);
        mouse = {client.x, client.y};
    }
    return RunContextPopup(sender, menu, handler, mouse, {screen.x, screen.y});
}

LRESULT HandleWMPrint(HWND wnd, WPARAM wParam, LPARAM flags, const std::function<void(HWND, HDC)>& ncPaint) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    // Returns 1 even when printing is skipped for an invisible window.
    if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(wnd)) return 1;
    RECT windowRect;
    GetWindowRect(wnd, &windowRect);
    if ((flags & PRF_NONCLIENT) && ncPaint) {
        const int saved = SaveDC(dc);
        ncPaint(wnd, dc);
        RestoreDC(dc, saved);
    }
    if (flags & PRF_CLIENT) {
        RECT client;
        GetClientRect(wnd, &client);
        POINT origin{0, 0};
        // The client origin in screen coordinates, minus the window's top-left, is where the
        // client area sits in the printed window. For example, a window at (100, 100) whose client
        // starts at (102, 122) paints its client area at (2, 22).
        MapWindowPoints(wnd, nullptr, &origin, 1);
        const int saved = SaveDC(dc);
        POINT old;
        OffsetViewportOrgEx(dc, origin.x - windowRect.left, origin.y - windowRect.top, &old);
        // Clipping to the client area keeps WM_ERASEBKGND and WM_PRINTCLIENT from drawing over the
        // frame.
        IntersectClipRect(dc, 0, 0, client.right, client.bottom);
        if (flags & PRF_ERASEBKGND) SendMessageA(wnd, WM_ERASEBKGND, wParam, 0);
        SendMessageA(wnd, WM_PRINTCLIENT, wParam, flags);
        RestoreDC(dc, saved);
    }
    if (flags & PRF_CHILDREN) {
        for (HWND child = GetWindow(wnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            // GW_HWNDNEXT walks the siblings, and the parent check keeps only direct children.
            // Each child is printed whole, its own children included.
            if (GetParent(child) == wnd && IsWindowVisible(child))
                PrintAt(child, dc, windowRect, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        }
    }
    if (flags & PRF_OWNED) {
        std::pair<HWND, std::vector<HWND>> owned{wnd, {}};
        EnumThreadWindows(GetCurrentThreadId(), CollectOwned, reinterpret_cast<LPARAM>(&owned));
        // Owned windows are found among the thread's top-level windows and are printed with the
        // same flags.
        for (HWND w : owned.second) PrintAt(w, dc, windowRect, flags);
    }
    return 1;
}

void ProcessPaintMessages() {
    MSG msg;
    // Peeking without removing ends the loop once no WM_PAINT is pending. A WM_QUIT that comes
    // back is posted again so the main loop still sees it.
    while (PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
        if (!PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) break;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        DispatchMessageA(&msg);
    }
}

void RemoveMessages(UINT min, UINT max) {
    MSG msg;
    // Throws away every queued message in the range. A WM_QUIT is posted again, and the loop stops
    // there.
    while (PeekMessageA(&msg, nullptr, min, max, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
    }
}

void SelectNCUpdateRgn(HWND wnd, HDC dc, HRGN rgn) {
    // Values 0 and 1 are not used as regions; they leave the clip as it is.
    if (reinterpret_cast<uintptr_t>(rgn) <= 1) return;
    RECT r;
    GetWindowRect(wnd, &r);
    TGdiRegion copy(CreateRectRgn(0, 0, 0, 0));
    if (copy && CombineRgn(copy.Get(), rgn, nullptr, RGN_COPY) != ERROR) {
        // The copy is moved by the window's top-left, turning screen coordinates into window-DC
        // coordinates; the caller's region is not changed.
        OffsetRgn(copy.Get(), -r.left, -r.top);
        SelectClipRgn(dc, copy.Get());
    } else {
        // If the copy fails, the whole window becomes the clip instead.
        IntersectClipRect(dc, 0, 0, r.right - r.left, r.bottom - r.top);
    }
}

TGdiRegion CreateNullRegion() { return TGdiRegion(CreateRectRgn(0, 0, 0, 0)); }

namespace {

// The region of the frame between R and R deflated by Size.
TGdiRegion FrameRegion(const RECT& r, SIZE size) {
    // When Size uses up the rectangle, the whole rectangle is the frame. For example, R
    // (0,0,10,10) with Size (2,2) has the inner rectangle (2,2,8,8) cut out.
    TGdiRegion outer(CreateRectRgnIndirect(&r));
    RECT inner = r;
    InflateRect(&inner, -size.cx, -size.cy);
    if (inner.right > inner.left && inner.bottom > inner.top) {
        TGdiRegion in(CreateRectRgnIndirect(&inner));
        CombineRgn(outer.Get(), outer.Get(), in.Get(), RGN_DIFF);
    }
    return outer;
}

void InvertRegion(HDC dc, HRGN rgn, HBRUSH brush) {
    // The clip becomes the region and the brush is PATINVERTed over its bounding box, then the DC
    // is restored. Inverting the same frame twice gives back the original pixels.
    const ScopedSaveDC saved(dc);
    SelectClipRgn(dc, rgn);
    RECT box;
    GetClipBox(dc, &box);
    const ScopedSelect sel(dc, brush);
    PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
}

}  // namespace

void DrawInvertRect(HDC dc, const RECT* newRect, const RECT* oldRect, SIZE newSize, SIZE oldSize, HBRUSH newBrush,
                    HBRUSH oldBrush) {
    // No old brush means the new one is used for both.
    if (!oldBrush) oldBrush = newBrush;
    if (newRect && oldRect && newBrush == oldBrush) {
        // One pass: the frames' symmetric difference changes, the overlap stays.
        TGdiRegion a = FrameRegion(*newRect, newSize);
        TGdiRegion b = FrameRegion(*oldRect, oldSize);
        // The XOR inverts only where exactly one of the two frames lies; where they overlap,
        // inverting twice would change nothing anyway.
        CombineRgn(a.Get(), a.Get(), b.Get(), RGN_XOR);
        InvertRegion(dc, a.Get(), newBrush);
        return;
    }
    // With two different brushes the old frame is inverted first, which erases it, and then the
    // new one is drawn.
    if (oldRect) InvertRegion(dc, FrameRegion(*oldRect, oldSize).Get(), oldBrush);
    if (newRect) InvertRegion(dc, FrameRegion(*newRect, newSize).Get(), newBrush);
}

TGdiBrush CreateHalftoneBrush() {
    WORD bits[8];
    // Rows alternate between 0x5555 and 0xAAAA, giving a checkerboard. Monochrome bitmap rows are
    // WORD-aligned, so each WORD holds one 8-pixel row.
    for (int i = 0; i < 8; ++i) bits[i] = (i & 1) ? 0xAAAA : 0x5555;
    TGdiBitmap pattern(CreateBitmap(8, 8, 1, 1, bits));
    return TGdiBrush(CreatePatternBrush(pattern.Get()));
}

void DrawHalftoneInvertRect(HDC dc, const RECT* newRect, const RECT* oldRect, SIZE newSize, SIZE oldSize) {
    // The same brush is used for both frames, so when both rectangles are given, DrawInvertRect
    // takes the single XOR pass.
    TGdiBrush brush = CreateHalftoneBrush();
    DrawInvertRect(dc, newRect, oldRect, newSize, oldSize, brush.Get(), brush.Get());
}

TGdiBrush CreateDitherBrush() {
    // A two-colour DIB: index 0 is the button face and index 1 the highlight, stored in RGBQUAD's
    // blue-green-red order.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    BITMAPINFO* info = nullptr;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } bmi{};
    info = reinterpret_cast<BITMAPINFO*>(&bmi);
    bmi.header.biSize = sizeof(BITMAPINFOHEADER);
    bmi.header.biWidth = 8;
    bmi.header.biHeight = 8;
    bmi.header.biPlanes = 1;
    bmi.header.biBitCount = 1;
    bmi.colors[0] = {GetBValue(face), GetGValue(face), GetRValue(face), 0};
    bmi.colors[1] = {GetBValue(light), GetGValue(light), GetRValue(light), 0};
    DWORD rows[8];
    // DIB rows are DWORD-aligned, so each DWORD holds one 8-pixel row in its first byte; 0x55 and
    // 0xAA alternate for a checkerboard of the two colours.
    for (int i = 0; i < 8; ++i) rows[i] = (i & 1) ? 0xAA : 0x55;
    TWindowDC screen(nullptr, GetDC(nullptr));
    TGdiBitmap pattern(CreateDIBitmap(screen.Get(), &bmi.header, CBM_INIT, rows, info, DIB_RGB_COLORS));
    return TGdiBrush(CreatePatternBrush(pattern.Get()));
}

bool CallTrackMouseEvent(HWND wnd, DWORD flags) {
    using TrackProc = BOOL(WINAPI*)(LPTRACKMOUSEEVENT);
    // Found once per process: user32's TrackMouseEvent, or else comctl32's _TrackMouseEvent. When
    // neither exists, every call returns false.
    static const TrackProc track = [] {
        if (HMODULE user = GetModuleHandleA("user32.dll")) {
            if (auto p = GetProcAddress(user, "TrackMouseEvent")) return reinterpret_cast<TrackProc>(reinterpret_cast<void*>(p));
        }
        HMODULE comctl = LoadSystemLibrary(L"comctl32.dll");
        if (!comctl) return TrackProc(nullptr);
        return reinterpret_cast<TrackProc>(reinterpret_cast<void*>(GetProcAddress(comctl, "_TrackMouseEvent")));
    }();
    if (!track) return false;
    TRACKMOUSEEVENT request{};
    request.cbSize = sizeof(request);
    request.dwFlags = flags;
    request.hwndTrack = wnd;
    request.dwHoverTime = 0;
    return track(&request) != FALSE;
}

namespace {

int CALLBACK FontExists(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Returning 0 stops the enumeration at the first match; whether the font exists is all that is
    // needed.
    return 0;
}

int TextExtent(HDC dc, const std::string& s) {
    SIZE size{};
    GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &size);
    return size.cx;
}

}  // namespace

HFONT CreateRotatedFont(HDC dc) {
    LOGFONTA lf{};
    // Starts from the font currently selected into the DC.
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof(lf), &lf);
    // 2700 tenths of a degree is 270 degrees, so the text runs downward.
    lf.lfEscapement = lf.lfOrientation = 2700;
    // Only TrueType fonts are chosen, since raster fonts cannot be rotated.
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    const std::string face = lf.lfFaceName;
    if (face == "MS Sans Serif" || face == "Microsoft Sans Serif") {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
        // A positive lfHeight is a cell height, so tmHeight is kept. A negative one is a character
        // height, so the internal leading is taken off.
        lf.lfHeight = lf.lfHeight > 0 ? tm.tmHeight : -(tm.tmHeight - tm.tmInternalLeading);
    }
    const std::string current = lf.lfFaceName;
    // A face of up to 30 characters leaves room for the '@' prefix within LF_FACESIZE. If the '@'
    // form of the face is installed, that vertical form is used instead.
    if (current.size() < 31) {
        LOGFONTA probe{};
        probe.lfCharSet = DEFAULT_CHARSET;
        lstrcpynA(probe.lfFaceName, ("@" + current).c_str(), LF_FACESIZE);
        bool found = false;
        EnumFontFamiliesExA(dc, &probe, FontExists, reinterpret_cast<LPARAM>(&found), 0);
        if (found) lstrcpynA(lf.lfFaceName, probe.lfFaceName, LF_FACESIZE);
    }
    return CreateFontIndirectA(&lf);
}

void DrawRotatedText(HDC dc, const std::string& text, const RECT& r, UINT format) {
    if (text.empty()) return;
    TGdiFont font(CreateRotatedFont(dc));
    const ScopedSelect select(dc, font.Get());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    std::string s = text;
    int accel = -1;
    if (!(format & DT_NOPREFIX)) {
        const int at = FindAccelCharIndex(text);
        // accel is the position of the accelerator in the text once the markers are stripped; for
        // example, an at of 1 gives accel 0.
        if (at > 0) accel = static_cast<int>(StripAccelChars(text.substr(0, static_cast<std::size_t>(at) - 1)).size());
        s = StripAccelChars(text);
    }
    const int height = r.bottom - r.top;
    // The height is the room along the text. Under 3 pixels only the first character is kept;
    // otherwise characters come off the end until the text plus "..." fits.
    if ((format & DT_END_ELLIPSIS) && TextExtent(dc, s) > height) {
        if (height < 3) {
            s = s.substr(0, 1);
        } else {
            while (!s.empty() && TextExtent(dc, s + "...") > height) s.pop_back();
            s += "...";
        }
    }
    const int length = TextExtent(dc, s);
    // x centres the line's height across the rectangle's width. y starts at the top, or with
    // DT_CENTER centres the text's length within the height.
    const int x = r.left + (r.right - r.left - tm.tmHeight) / 2;
    int y = r.top;
    if (format & DT_CENTER) y += (height - length) / 2;
    const UINT oldAlign = SetTextAlign(dc, TA_BOTTOM);
    ExtTextOutA(dc, x, y, (format & DT_NOCLIP) ? 0 : ETO_CLIPPED, &r, s.c_str(), static_cast<UINT>(s.size()), nullptr);
    SetTextAlign(dc, oldAlign);
    // The accelerator's underline, only while it lies in the text that was drawn.
    if (accel >= 0 && static_cast<std::size_t>(accel) < s.size() && !(format & kDTHidePrefix)) {
        // The text runs downward, so the accelerator spans from y plus the extent before it to y
        // plus the extent up to and including it.
        const int from = y + TextExtent(dc, s.substr(0, static_cast<std::size_t>(accel)));
        const int to = y + TextExtent(dc, s.substr(0, static_cast<std::size_t>(accel) + 1));
        // The underline is drawn at x plus the font's descent, less 2 pixels.
        const int lineX = x + tm.tmDescent - 2;
        TGdiPen pen(CreatePen(PS_SOLID, 1, GetTextColor(dc)));
        const ScopedSelect selectPen(dc, pen.Get());
        MoveToEx(dc, lineX, from, nullptr);
        LineTo(dc, lineX, to);
    }
}

int GetTextWidth(HDC dc, const std::string& s, bool prefix) {
    // Prefixed text is measured without its '&' markers.
    const std::string text = prefix ? StripAccelChars(s) : s;
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int GetTextHeight(HDC dc) {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return tm.tmHeight;
}

}  // namespace mosaro
