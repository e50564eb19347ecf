// The standard controls on Windows: each is the platform's own control (static text, button,
// edit, list box, combo box) mirroring the portable state; panels, shapes and images are drawn.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "classlib/StdCtrls.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"

namespace mosaro {

// A GDI font for a font spec (the caller owns it).
HFONT CreateFontFromSpec(const TFontSpec& font) {
    return CreateFontA(-MulDiv(font.Size, 96, 72), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str());
}

namespace {

std::string WindowText(HWND wnd) {
    const int length = GetWindowTextLengthA(wnd);
    std::string text(static_cast<std::size_t>(std::max(0, length)) + 1, '\0');
    const int got = GetWindowTextA(wnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, got)));
    return text;
}

void ReplaceFont(HWND wnd, const TFontSpec& spec, void*& handle) {
    HFONT font = CreateFontFromSpec(spec);
    SendMessageW(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (handle) DeleteObject(static_cast<HFONT>(handle));
    handle = font;
}

}  // namespace

// --- TLabel --------------------------------------------------------------------------------------

TLabel::~TLabel() {
    DestroyHandle();
    if (fontHandle_) DeleteObject(static_cast<HFONT>(fontHandle_));
}

void TLabel::CreateParams(TCreateParams& Params) const {
    Params.WinClassName = "STATIC";
    Params.Style = SS_NOPREFIX | (alignment_ == taCenter ? SS_CENTER : alignment_ == taRightJustify ? SS_RIGHT : SS_LEFT);
}

void TLabel::CreateWnd() { SyncWindow(); }

void TLabel::SyncWindow() {
    if (!HandleAllocated()) return;
    ReplaceFont(ControlHandle(*this), font_, fontHandle_);
    Invalidate();
}

bool TLabel::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    static_cast<void>(LParam);
    if (Msg != kReflectBase + WM_CTLCOLORSTATIC) return false;
    // The parent asks for the colours of the text.
    HDC dc = reinterpret_cast<HDC>(WParam);
    const COLORREF ground = ColorToRGB(Parent() ? Parent()->Color() : Color());
    SetTextColor(dc, ColorToRGB(font_.Color));
    SetBkColor(dc, ground);
    // The device context's own brush, in the parent's colour (nothing to free).
    SetDCBrushColor(dc, ground);
    Result = reinterpret_cast<intptr_t>(GetStockObject(DC_BRUSH));
    return true;
}

// --- TButton -------------------------------------------------------------------------------------

void TButton::CreateParams(TCreateParams& Params) const {
    Params.WinClassName = "BUTTON";
    Params.Style = WS_TABSTOP | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

bool TButton::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    static_cast<void>(LParam);
    if (Msg == kReflectBase + WM_COMMAND && HIWORD(WParam) == BN_CLICKED) {
        Click();
        Result = 0;
        return true;
    }
    return false;
}

// --- TEdit ---------------------------------------------------------------------------------------

void TEdit::CreateParams(TCreateParams& Params) const {
    Params.WinClassName = "EDIT";
    Params.Style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
}

void TEdit::CreateWnd() { SyncWindow(); }

void TEdit::SyncWindow() {
    if (!HandleAllocated() || syncing_) return;
    syncing_ = true;
    HWND wnd = ControlHandle(*this);
    SendMessageW(wnd, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
    if (WindowText(wnd) != text_) SetWindowTextA(wnd, text_.c_str());
    syncing_ = false;
}

bool TEdit::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    static_cast<void>(LParam);
    if (Msg == kReflectBase + WM_COMMAND && HIWORD(WParam) == EN_CHANGE) {
        if (!syncing_) {
            syncing_ = true;
            const std::string typed = WindowText(ControlHandle(*this));
            syncing_ = false;
            if (typed != text_) {
                text_ = typed;
                if (OnChange) OnChange(this);
            }
        }
        Result = 0;
        return true;
    }
    return false;
}

// --- TListBox and TComboBox ----------------------------------------------------------------------

namespace {

// The messages and the notification of each kind of platform list.
struct TListMessages {
    UINT GetCount, GetTextLen, GetText, ResetContent, AddString, SetCurSel, GetCurSel;
    WORD SelChange;
};
constexpr TListMessages kListBoxMessages{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT,  LB_RESETCONTENT,
                                         LB_ADDSTRING, LB_SETCURSEL, LB_GETCURSEL, LBN_SELCHANGE};
constexpr TListMessages kComboBoxMessages{CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT,  CB_RESETCONTENT,
                                          CB_ADDSTRING, CB_SETCURSEL,   CB_GETCURSEL,  CBN_SELCHANGE};

// The platform's combo box takes the height of its dropped-down list from a window height above
// its closed one (and then shrinks itself); later moves to the closed height keep the list's.
constexpr int kDropDownExtra = 160;

}  // namespace

void TCustomListControl::CreateWnd() { SyncWindow(); }

void TCustomListControl::SyncWindow() {
    if (!HandleAllocated()) return;
    const TListMessages& m = kind_ == lkComboBox ? kComboBoxMessages : kListBoxMessages;
    HWND wnd = ControlHandle(*this);
    // The platform's lines are kept (with their scroll position) when they are the same.
    const int count = static_cast<int>(SendMessageW(wnd, m.GetCount, 0, 0));
    bool same = count == items_.Count();
    std::vector<char> buffer;
    for (int i = 0; same && i < count; ++i) {
        const LRESULT length = SendMessageA(wnd, m.GetTextLen, static_cast<WPARAM>(i), 0);
        buffer.assign(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
        SendMessageA(wnd, m.GetText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
        same = items_[i] == buffer.data();
    }
    if (!same) {
        SendMessageW(wnd, m.ResetContent, 0, 0);
        for (const std::string& line : items_.Lines())
            SendMessageA(wnd, m.AddString, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    SendMessageW(wnd, m.SetCurSel, static_cast<WPARAM>(itemIndex_), 0);
}

bool TCustomListControl::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    static_cast<void>(LParam);
    const TListMessages& m = kind_ == lkComboBox ? kComboBoxMessages : kListBoxMessages;
    if (Msg == kReflectBase + WM_COMMAND && HIWORD(WParam) == m.SelChange) {
        ChooseItem(static_cast<int>(SendMessageW(ControlHandle(*this), m.GetCurSel, 0, 0)));
        Result = 0;
        return true;
    }
    return false;
}

void TListBox::CreateParams(TCreateParams& Params) const {
    Params.WinClassName = "LISTBOX";
    Params.Style = WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
}

void TComboBox::CreateParams(TCreateParams& Params) const {
    Params.WinClassName = "COMBOBOX";
    Params.Style = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
}

void TComboBox::CreateWnd() {
    HWND wnd = ControlHandle(*this);
    SendMessageW(wnd, CB_SETMINVISIBLE, 8, 0);
    SetWindowPos(wnd, nullptr, 0, 0, Width(), Height() + kDropDownExtra, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    TCustomListControl::CreateWnd();
}

// --- TPanel --------------------------------------------------------------------------------------

TPanel::~TPanel() {
    DestroyHandle();
    if (fontHandle_) DeleteObject(static_cast<HFONT>(fontHandle_));
}

void TPanel::SetFont(const TFontSpec& value) {
    if (value == font_) return;
    font_ = value;
    if (fontHandle_) DeleteObject(static_cast<HFONT>(fontHandle_));
    fontHandle_ = nullptr;
    Invalidate();
}

void TPanel::Paint() {
    TCanvas* canvas = Canvas();
    if (!canvas || !canvas->Handle()) return;
    HDC dc = canvas->Handle();
    RECT r{0, 0, Width(), Height()};
    if (bevelOuter_ != bvNone) DrawEdge(dc, &r, bevelOuter_ == bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    if (Caption().empty()) return;
    if (!fontHandle_) fontHandle_ = CreateFontFromSpec(font_);
    const ScopedSelect selectFont(dc, static_cast<HFONT>(fontHandle_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(font_.Color));
    DrawTextA(dc, Caption().c_str(), static_cast<int>(Caption().size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// --- TShape --------------------------------------------------------------------------------------

void TShape::Paint() {
    TCanvas* canvas = Canvas();
    if (!canvas || !canvas->Handle()) return;
    HDC dc = canvas->Handle();
    // Stock objects for no pen or no brush (not owned).
    const TGdiPen pen(penWidth_ > 0 ? CreatePen(PS_INSIDEFRAME, penWidth_, ColorToRGB(penColor_)) : nullptr);
    const TGdiBrush brush(brushClear_ ? nullptr : CreateSolidBrush(ColorToRGB(brushColor_)));
    const ScopedSelect selectPen(dc, pen ? pen.Get() : GetStockObject(NULL_PEN));
    const ScopedSelect selectBrush(dc, brush ? brush.Get() : GetStockObject(NULL_BRUSH));
    if (shape_ == stEllipse) Ellipse(dc, 0, 0, Width(), Height());
    else Rectangle(dc, 0, 0, Width(), Height());
}

// --- TImage --------------------------------------------------------------------------------------

void TImage::Paint() {
    TCanvas* canvas = Canvas();
    const TGraphic* graphic = picture_.Graphic();
    if (!canvas || !graphic || graphic->Empty()) return;
    if (stretch_) {
        canvas->StretchDraw({0, 0, Width(), Height()}, *graphic);
    } else if (center_) {
        canvas->Draw((Width() - graphic->Width()) / 2, (Height() - graphic->Height()) / 2, *graphic);
    } else {
        canvas->Draw(0, 0, *graphic);
    }
}

}  // namespace mosaro
