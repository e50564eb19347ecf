// The Windows shell platform: the system shell, the screen and the pointer (and
// its busy shape), window stacking, the simple-sound player, GDI drawing (the skin clocks' text,
// the picture buttons' faces and the page view) and the page view's scroll bars and wheel.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/Forms.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "data/ProjectData.h"
#include "shell/HtmlView.h"
#include "shell/HtmlViewScroll.h"
#include "imaging/Bitmap32.h"
#include "shell/ShellPlatform.h"
#include "shell/win32/PagePaint.h"
#include "shell/win32/PageText.h"
#include "shell/win32/WindowsPlatform.h"

namespace mosaro {
namespace {

HWND WindowOf(TWinControl* control) {
    return control && control->HandleAllocated() ? static_cast<HWND>(control->Handle()) : nullptr;
}

class TWindowsShellPlatform final : public IShellPlatform {
public:
    void OpenDocument(TWinControl* Owner, const std::string& Text) override {
        ShellExecuteA(WindowOf(Owner), "open", Text.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    bool RunsAsProgram(const std::filesystem::path& File) override {
        const std::string ext = File.extension().string();
        if (ext.empty()) return true;
        // Types the command interpreter runs by name.
        char pathExt[2048] = {};
        const DWORD n = GetEnvironmentVariableA("PATHEXT", pathExt, sizeof(pathExt));
        if (n > 0 && n < sizeof(pathExt)) {
            const std::string list = std::string(";") + pathExt + ";";
            if (StrStrIA(list.c_str(), (";" + ext + ";").c_str())) return true;
        }
        // Types whose "open" command is the file itself, or that have no command to open them with.
        char command[1024] = {};
        DWORD size = sizeof(command);
        if (FAILED(AssocQueryStringA(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, ext.c_str(), "open", command, &size)))
            return false;
        std::string text(command);
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos) return true;
        text.erase(0, start);
        return text.rfind("%1", 0) == 0 || text.rfind("\"%1\"", 0) == 0 || text.rfind("%L", 0) == 0 ||
               text.rfind("\"%L\"", 0) == 0;
    }
    TRect WorkArea() override {
        RECT area{0, 0, 800, 600};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        return {area.left, area.top, area.right, area.bottom};
    }
    TRect ScreenOf(TWinControl& Window) override {
        RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (Window.HandleAllocated() &&
            GetMonitorInfoW(MonitorFromWindow(ControlHandle(Window), MONITOR_DEFAULTTONEAREST), &info))
            screen = info.rcMonitor;
        return {screen.left, screen.top, screen.right, screen.bottom};
    }
    TPoint CursorPos() override {
        POINT p{};
        GetCursorPos(&p);
        return {p.x, p.y};
    }
    TPoint ClientToScreen(TWinControl& Control, TPoint Client) override {
        POINT p{Client.X, Client.Y};
        if (Control.HandleAllocated()) ::ClientToScreen(ControlHandle(Control), &p);
        return {p.x, p.y};
    }
    void SendToBack(TWinControl& Control) override {
        Control.HandleNeeded();
        SetWindowPos(ControlHandle(Control), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    void StopSimpleSound() override { PlaySoundA(nullptr, nullptr, SND_ASYNC); }
    // Raises a window to the top of the ordinary windows without activating it: through the top of
    // the topmost ones, as a plain raise may be refused as no change.
    static void Raise(HWND wnd) {
        constexpr UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, flags);
        SetWindowPos(wnd, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    }
    static constexpr UINT_PTR kRaiseAgainTimer = 0x4B41;  // and the next two ids
    static void CALLBACK RaiseAgain(HWND wnd, UINT, UINT_PTR id, DWORD) {
        KillTimer(wnd, id);
        if (IsWindowVisible(wnd)) Raise(wnd);
    }
    void KeepAbove(TForm& Window, TForm& Owner) override {
        const HWND wnd = ControlHandle(Window);
        SetWindowLongPtrW(wnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ControlHandle(Owner)));
        // A window given an owner after it was made keeps its place in the window order: it is
        // raised now. A display server may still lift the owner once the activation it just took
        // reaches it (Wine's unmanaged windows do, some milliseconds later), so the window is
        // raised again a little later, a few times; once above, its owner keeps it there.
        Raise(wnd);
        const UINT delays[] = {100, 300, 1000};
        for (UINT_PTR i = 0; i < std::size(delays); ++i) SetTimer(wnd, kRaiseAgainTimer + i, delays[i], RaiseAgain);
    }
    // No message is handled meanwhile, so no window sets its own pointer until the work is done.
    void SetBusyPointer(bool Busy) override {
        if (Busy) {
            replaced_ = ::SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
            return;
        }
        ::SetCursor(replaced_ ? replaced_ : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
        replaced_ = nullptr;
    }
    void SetClockFont(TBitmap32& Clock, const TClockFont& Stored) override {
        TFont& font = Clock.Font();
        font.SetName(Stored.Name);
        // The stored height and size are both kept; the size decides.
        if (Stored.Size != 0)
            font.SetSize(Stored.Size);
        else
            font.SetHeight(Stored.Height);
        font.SetColor(static_cast<TColor>(Stored.Color));
        font.SetStyle(static_cast<TFontStyles>(Stored.Style & (fsBold | fsItalic | fsUnderline | fsStrikeOut)));
    }
    void DrawClockText(TBitmap32& Back, TBitmap32& Clock, TPoint At, const std::string& Text,
                       const std::string& Sample) override {
        Back.Font().Assign(Clock.Font());
        const TSize size = Back.TextExtent(Sample);
        Back.Textout(At.X + (Clock.Width() - size.cx) / 2, At.Y + (Clock.Height() - size.cy) / 2, Text);
    }
    void PaintPicture(TCustomControl& Control, const TGraphic& Graphic) override {
        if (TCanvas* canvas = Control.Canvas()) canvas->Draw(0, 0, Graphic);
    }
    // Measured on the screen, the device the page view and the controls draw on: a memory DC
    // of its own (a one-pixel monochrome bitmap) renders without smoothing, and the system
    // gives text drawn that way other widths than text drawn on the screen.
    TSize TextExtent(const std::string& FontName, int Size, uint8_t Style, const std::string& Text) override {
        const TWindowDC dc(nullptr, GetDC(nullptr));
        if (!dc) return {};
        TCanvas canvas(dc.Get());
        canvas.Font().SetName(FontName);
        canvas.Font().SetSize(Size);
        canvas.Font().SetStyle(Style);
        return canvas.TextExtent(Text);
    }
    TSize PageTextExtent(const std::string& FontName, int Pixels, uint8_t Style, const std::string& Text) override {
        const TWindowDC dc(nullptr, GetDC(nullptr));
        if (!dc) return {};
        TCanvas canvas(dc.Get());
        return mosaro::PageTextExtent(canvas, FontName, Pixels, Style, Text);
    }
    // As a browser reads a font: a TrueType font that asks for its typographic measures has them
    // (ascent, descent and line gap); any other has the system's (the ascent and descent of its
    // cells, and the external leading as its gap).
    TPageFontMetrics PageFontMetrics(const std::string& FontName, int Pixels, uint8_t Style) override {
        constexpr UINT kUseTypoMetrics = 1u << 7;
        const TWindowDC dc(nullptr, GetDC(nullptr));
        if (!dc) return PlainFontMetrics(Pixels);
        TCanvas canvas(dc.Get());
        SetPageFont(canvas, FontName, Pixels, Style);
        canvas.TextExtent("X");  // selects the canvas's font
        TEXTMETRICA text{};
        if (!GetTextMetricsA(dc.Get(), &text)) return PlainFontMetrics(Pixels);
        TPageFontMetrics m{text.tmAscent, text.tmDescent, text.tmExternalLeading, text.tmAscent};
        OUTLINETEXTMETRICA outline{};
        outline.otmSize = sizeof outline;
        if (GetOutlineTextMetricsA(dc.Get(), sizeof outline, &outline) && (outline.otmfsSelection & kUseTypoMetrics) &&
            outline.otmAscent > 0) {
            m.Ascent = outline.otmAscent;
            m.Descent = -outline.otmDescent;
            m.LineGap = static_cast<int>(outline.otmLineGap);
        }
        return m;
    }
    bool HasFontFace(const std::string& Face) override { return !Face.empty() && FontFaces().count(Lower(Face)) > 0; }
    std::string GenericFontFace(const std::string& Generic) override {
        // The faces that stand for the family on most systems, then any face of its kind.
        static const std::map<std::string, std::pair<std::vector<std::string>, BYTE>> kinds = {
            {"serif", {{"Times New Roman", "Georgia", "Palatino Linotype", "Book Antiqua"}, FF_ROMAN}},
            {"sans-serif", {{"Arial", "Helvetica", "Verdana", "Microsoft Sans Serif"}, FF_SWISS}},
            {"monospace", {{"Courier New", "Consolas", "Lucida Console"}, FF_MODERN}},
            {"cursive", {{"Comic Sans MS"}, FF_SCRIPT}},
            {"fantasy", {{"Impact"}, FF_DECORATIVE}},
        };
        const auto kind = kinds.find(Generic);
        if (kind == kinds.end()) return {};
        for (const std::string& face : kind->second.first)
            if (HasFontFace(face)) return face;
        for (const auto& [lower, face] : FontFaces())
            if (face.Kind == kind->second.second && face.Plain) return face.Name;
        return {};
    }
    void PaintPage(THtmlView& View) override {
        if (TCanvas* canvas = View.Canvas()) PaintPageView(*canvas, View);
    }
    TSize ScrollBarSize() override { return {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)}; }
    int WheelScrollLines() override {
        UINT lines = 3;
        if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) return 3;
        if (lines == WHEEL_PAGESCROLL) return kWheelPageScroll;
        return static_cast<int>(std::min<UINT>(lines, 10000));
    }
    void SetScrollBars(TWinControl& View, const TScrollBarState& Horizontal, const TScrollBarState& Vertical) override {
        if (!View.HandleAllocated()) return;
        const HWND wnd = ControlHandle(View);
        for (const auto& [bar, state] : {std::pair{SB_HORZ, &Horizontal}, std::pair{SB_VERT, &Vertical}}) {
            if (!state->Visible) {
                ShowScrollBar(wnd, bar, FALSE);
                continue;
            }
            // A bar shown with nothing to scroll stays, disabled.
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
            info.nMax = std::max(0, state->Content - 1);
            info.nPage = static_cast<UINT>(std::max(0, state->Page));
            info.nPos = state->Position;
            ShowScrollBar(wnd, bar, TRUE);
            SetScrollInfo(wnd, bar, &info, TRUE);
        }
    }
    bool ScrollRequestOf(TWinControl& View, uint32_t Msg, uintptr_t WParam, intptr_t LParam,
                         TScrollRequest& Request) override {
        switch (Msg) {
            case WM_MOUSEWHEEL:
                // A turn away from the user goes back up the page.
                Request = {TScrollAxis::Vertical, TScrollCode::Wheel, -GET_WHEEL_DELTA_WPARAM(WParam)};
                return true;
            case WM_MOUSEHWHEEL:
                Request = {TScrollAxis::Horizontal, TScrollCode::Wheel, GET_WHEEL_DELTA_WPARAM(WParam)};
                return true;
            case WM_HSCROLL:
            case WM_VSCROLL: break;
            default: return false;
        }
        // Only the window's own bars; a scroll-bar control names itself in LParam.
        if (LParam != 0) return false;
        const int bar = Msg == WM_HSCROLL ? SB_HORZ : SB_VERT;
        Request.Axis = Msg == WM_HSCROLL ? TScrollAxis::Horizontal : TScrollAxis::Vertical;
        Request.Value = 0;
        switch (LOWORD(WParam)) {
            case SB_LINEUP: Request.Code = TScrollCode::LineBack; return true;
            case SB_LINEDOWN: Request.Code = TScrollCode::LineForward; return true;
            case SB_PAGEUP: Request.Code = TScrollCode::PageBack; return true;
            case SB_PAGEDOWN: Request.Code = TScrollCode::PageForward; return true;
            case SB_TOP: Request.Code = TScrollCode::Start; return true;
            case SB_BOTTOM: Request.Code = TScrollCode::End; return true;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: {
                // The message carries 16 bits of the position; the bar holds all of it.
                SCROLLINFO info{};
                info.cbSize = sizeof(info);
                info.fMask = SIF_TRACKPOS;
                if (!View.HandleAllocated() || !GetScrollInfo(ControlHandle(View), bar, &info)) return false;
                Request.Code = TScrollCode::Thumb;
                Request.Value = info.nTrackPos;
                return true;
            }
            default: return false;
        }
    }

private:
    struct TFace {
        std::string Name;
        BYTE Kind = FF_DONTCARE;  // its family's kind (FF_ROMAN, FF_SWISS ...)
        bool Plain = false;       // an outline face for text, of no special width or weight
    };
    static std::string Lower(std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    }
    static int CALLBACK AddFace(const LOGFONTA* Font, const TEXTMETRICA*, DWORD Type, LPARAM Faces) {
        auto& faces = *reinterpret_cast<std::map<std::string, TFace>*>(Faces);
        const std::string name = Font->lfFaceName;
        if (name.empty() || name[0] == '@') return 1;  // vertical forms of a face
        TFace face{name, static_cast<BYTE>(Font->lfPitchAndFamily & 0xF0), false};
        static constexpr const char* kVariants[] = {" Condensed", " Narrow", " Light", " Black", " Bold", " Semibold"};
        face.Plain = (Type & TRUETYPE_FONTTYPE) && Font->lfCharSet != SYMBOL_CHARSET &&
                     std::none_of(std::begin(kVariants), std::end(kVariants),
                                  [&](const char* v) { return name.find(v) != std::string::npos; });
        faces.emplace(Lower(name), std::move(face));
        return 1;
    }
    // The system's font faces by their names in lower case, read once.
    const std::map<std::string, TFace>& FontFaces() {
        if (!facesRead_) {
            facesRead_ = true;
            const TWindowDC dc(nullptr, GetDC(nullptr));
            LOGFONTA all{};
            all.lfCharSet = DEFAULT_CHARSET;
            if (dc) EnumFontFamiliesExA(dc.Get(), &all, AddFace, reinterpret_cast<LPARAM>(&faces_), 0);
        }
        return faces_;
    }

    HCURSOR replaced_ = nullptr;  // the pointer the busy one replaced
    std::map<std::string, TFace> faces_;
    bool facesRead_ = false;
};

}  // namespace

IShellPlatform& WindowsShellPlatform() {
    static TWindowsShellPlatform platform;
    return platform;
}

void InstallShellWindowsPlatform() { SetShellPlatform(&WindowsShellPlatform()); }

}  // namespace mosaro
