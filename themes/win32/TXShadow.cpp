/*
 * Each TShadow is a borderless popup tool window over one strip of a popup's shadow, drawn in the
 * button-shadow colour. Its mode (plain, layered or blended) is chosen from which of
 * UpdateLayeredWindow and AlphaBlend TXSysFuncs provides. The constructor registers both window
 * classes once and builds a premultiplied image from ShadowAlpha, falling back to plain when that
 * fails. It then creates the hidden window, whose user data points back at the object so the
 * shared WndProc can paint it. TShadows turns ShadowStrips' geometry into vertical and horizontal
 * strips and forwards SetSaveBits, Show and PlaceBehind to each.
 */
#include "themes/win32/TXShadow.h"

#include "themes/win32/TXSysFuncs.h"

namespace mosaro {

namespace {

constexpr char kShadowClass[] = "TXShadow";
constexpr char kShadowClassSaveBits[] = "TXShadowSaveBits";

void RegisterShadowClasses(WNDPROC proc) {
    // The static local runs the registration on the first call only; later calls register nothing.
    // Both classes, with and without CS_SAVEBITS, share the same proc.
    static const bool done = [proc] {
        for (bool saveBits : {false, true}) {
            WNDCLASSA wc{};
            wc.style = saveBits ? CS_SAVEBITS : 0;
            wc.lpfnWndProc = proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
            wc.lpszClassName = saveBits ? kShadowClassSaveBits : kShadowClass;
            RegisterClassA(&wc);
        }
        return true;
    }();
    (void)done;
}

TShadowMode ModeOfSystem(bool plainOnly) {
    const TTXSysFuncs& f = TXSysFuncs();
    // ChooseShadowMode gets whether plain mode is forced and which of the two system functions
    // exist.
    return ChooseShadowMode(plainOnly, f.UpdateLayeredWindow != nullptr, f.AlphaBlend != nullptr);
}

}  // namespace

TShadow::TShadow(HWND owner, const TRect& r, int opacity, bool plainOnly, bool vertical, int corners)
    : owner_(owner), rect_(r), opacity_(opacity), vertical_(vertical), corners_(corners),
      mode_(ModeOfSystem(plainOnly)) {
    RegisterShadowClasses(&WndProc);
    // An empty strip or a DIB that cannot be made leaves no alpha image, so such a shadow draws
    // plain.
    if (mode_ != TShadowMode::Plain && !BuildAlphaImage()) mode_ = TShadowMode::Plain;
    Create();
}

TShadow::~TShadow() {
    if (wnd_) DestroyWindow(wnd_);
}

void TShadow::Create() {
    DWORD exStyle = WS_EX_TOOLWINDOW;
    if (mode_ == TShadowMode::Layered) exStyle |= WS_EX_LAYERED;
    wnd_ = CreateWindowExA(exStyle, saveBits_ ? kShadowClassSaveBits : kShadowClass, "", WS_POPUP, rect_.Left,
                           rect_.Top, rect_.Width(), rect_.Height(), owner_, nullptr, GetModuleHandleA(nullptr), nullptr);
    // WndProc finds the object through this pointer. Messages that arrive before it is set find no
    // object, and then nothing is painted.
    if (wnd_) SetWindowLongPtrA(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

bool TShadow::BuildAlphaImage() {
    const int w = rect_.Width(), h = rect_.Height();
    if (w <= 0 || h <= 0 || image_.Create(w, h) != TDibSection::Made) return false;
    const std::vector<uint8_t> alpha = ShadowAlpha(w, h, vertical_, corners_);
    const COLORREF c = GetSysColor(COLOR_BTNSHADOW);
    const uint32_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    // Colour channels are scaled by each pixel's alpha. For example, a red of 128 with alpha 51
    // stores 128 * 51 / 255 = 25 in the red byte and 51 in the top byte.
    for (size_t i = 0; i < alpha.size(); ++i) {
        const uint32_t a = alpha[i];  // premultiplied, as the blends want
        image_.Bits()[i] = a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 | (b * a / 255);
    }
    return true;
}

void TShadow::SetSaveBits(bool saveBits) {
    // A class's style is fixed when the window is made, so switching CS_SAVEBITS means destroying
    // the window and making it again. Visibility is read before the window is destroyed so it can
    // be restored.
    if (saveBits == saveBits_) return;
    const bool visible = wnd_ && IsWindowVisible(wnd_);
    if (wnd_) DestroyWindow(wnd_);
    wnd_ = nullptr;
    saveBits_ = saveBits;
    Create();
    if (visible) Show();
}

void TShadow::Show() {
    if (!wnd_) return;
    const int w = rect_.Width(), h = rect_.Height();
    // Blended mode copies what the screen shows under the strip before the window appears, because
    // Paint blends over this copy. If the capture DIB cannot be made, Paint falls back to a flat
    // fill.
    if (mode_ == TShadowMode::Blended && screen_.Create(w, h) == TDibSection::Made) {
        TWindowDC screen(nullptr, GetDC(nullptr));
        BitBlt(screen_.DC(), 0, 0, w, h, screen.Get(), rect_.Left, rect_.Top, SRCCOPY);
    }
    if (mode_ == TShadowMode::Layered) {
        TUpdateLayeredWindowFunc update = TXSysFuncs().UpdateLayeredWindow;
        TWindowDC screen(nullptr, GetDC(nullptr));
        POINT pos{rect_.Left, rect_.Top}, origin{0, 0};
        SIZE size{w, h};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(opacity_), AC_SRC_ALPHA};
        // A window given its content by UpdateLayeredWindow is drawn by the system from image_, so
        // Paint is not used for it.
        if (update) update(wnd_, screen.Get(), &pos, &size, image_.DC(), &origin, 0, &blend, ULW_ALPHA);
    }
    ShowWindow(wnd_, SW_SHOWNOACTIVATE);
}

void TShadow::PlaceBehind(HWND wnd) {
    if (wnd_) SetWindowPos(wnd_, wnd, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void TShadow::Paint(HDC dc) {
    const int w = rect_.Width(), h = rect_.Height();
    TAlphaBlendFunc alphaBlend = TXSysFuncs().AlphaBlend;
    // Blended mode redraws the captured background and then blends the premultiplied image over
    // it. Every other case fills the strip with the button-shadow colour.
    if (mode_ == TShadowMode::Blended && screen_ && alphaBlend) {
        BitBlt(dc, 0, 0, w, h, screen_.DC(), 0, 0, SRCCOPY);
        BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(opacity_), AC_SRC_ALPHA};
        alphaBlend(dc, 0, 0, w, h, image_.DC(), 0, 0, w, h, blend);
        return;
    }
    RECT r{0, 0, w, h};
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
}

LRESULT CALLBACK TShadow::WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TShadow*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(wnd, &ps);
            if (self && dc) self->Paint(dc);
            EndPaint(wnd, &ps);
            return 0;
        }
        // Erasing is skipped because Paint covers the whole strip.
        case WM_ERASEBKGND:
            return 1;
        // HTTRANSPARENT passes mouse input on to the window beneath, and MA_NOACTIVATE keeps a
        // click from activating the shadow.
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        default:
            return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

TShadows::TShadows(HWND owner, const TRect& popupRect, const TRect& parentRect, int size, int opacity,
                   bool plainOnly) {
    // The strip layout depends on whether shadows will blend. This uses the same rule as each
    // TShadow's mode, so both agree.
    const bool blend = ModeOfSystem(plainOnly) != TShadowMode::Plain;
    for (const TShadowStrip& s : ShadowStrips(popupRect, parentRect, size, blend)) {
        if (s.Vertical)
            strips_.push_back(std::make_unique<TVertShadow>(owner, s.Rect, opacity, plainOnly, s.Corners));
        else
            strips_.push_back(std::make_unique<THorzShadow>(owner, s.Rect, opacity, plainOnly, s.Corners));
    }
}

void TShadows::SetSaveBits(bool saveBits) {
    for (auto& s : strips_) s->SetSaveBits(saveBits);
}

void TShadows::Show() {
    for (auto& s : strips_) s->Show();
}

void TShadows::PlaceBehind(HWND wnd) {
    for (auto& s : strips_) s->PlaceBehind(wnd);
}

}  // namespace mosaro
