// The standard controls' bindings on Windows: each is the platform's own control (static text,
// button, edit, list box, combo box) mirroring the portable state; panels, shapes and images are
// drawn.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "classlib/ScopeExit.h"
#include "classlib/StdCtrls.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

// A GDI font for a font spec.
TGdiFont CreateFontFromSpec(const TFontSpec& font) {
    // Pixels wins when positive; otherwise Size is taken as points at 96 dpi (9 gives 12). The
    // negative height asks for character height without internal leading.
    const int height = font.Pixels > 0 ? font.Pixels : MulDiv(font.Size, 96, 72);
    return TGdiFont(CreateFontA(-height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str()));
}

std::string WindowText(HWND wnd) {
    const int length = GetWindowTextLengthA(wnd);
    // One extra byte for the terminator; the string is cut back to the count actually copied.
    std::string text(static_cast<std::size_t>(std::max(0, length)) + 1, '\0');
    const int got = GetWindowTextA(wnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, got)));
    return text;
}

// Gives the window a font made from Spec; the font it had before (held by Handle) is freed after.
void ReplaceFont(HWND wnd, const TFontSpec& spec, TGdiFont& handle) {
    // The window gets the new font before the old one is released by the move into Handle, so it
    // never holds a deleted font.
    TGdiFont font = CreateFontFromSpec(spec);
    SendMessageW(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    handle = std::move(font);
}

// --- TLabel --------------------------------------------------------------------------------------

class TLabelBinding final : public TControlBinding {
public:
    explicit TLabelBinding(TLabel& label) : label_(label) {}

    void CreateParams(TWinControl::TCreateParams& params) const override {
        const TAlignment alignment = label_.Alignment();
        params.WinClassName = "STATIC";
        // Alignment is fixed in the window style when the window is created.
        params.Style = SS_NOPREFIX | (alignment == taCenter         ? SS_CENTER
                                      : alignment == taRightJustify ? SS_RIGHT
                                                                    : SS_LEFT);
    }

    // A new window starts with the system font, so the label's font is applied again.
    void CreateWnd() override { Sync(); }

    void Sync() override {
        if (!label_.HandleAllocated()) return;
        ReplaceFont(ControlHandle(label_), label_.Font(), font_);
        label_.Invalidate();
    }

    bool WndProc(uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) override {
        static_cast<void>(lParam);
        // The parent reflects WM_CTLCOLORSTATIC to the control; other messages go to default
        // handling.
        if (msg != kReflectBase + WM_CTLCOLORSTATIC) return false;
        // The parent asks for the colours of the text.
        HDC dc = reinterpret_cast<HDC>(wParam);
        // The parent's colour makes the label's background match what surrounds it; a label
        // without a parent uses its own colour.
        const COLORREF ground = ColorToRGB(label_.Parent() ? label_.Parent()->Color() : label_.Color());
        SetTextColor(dc, ColorToRGB(label_.Font().Color));
        SetBkColor(dc, ground);
        // The device context's own brush, in the parent's colour (nothing to free).
        SetDCBrushColor(dc, ground);
        // DC_BRUSH paints with the colour just set by SetDCBrushColor.
        result = reinterpret_cast<intptr_t>(GetStockObject(DC_BRUSH));
        return true;
    }

private:
    TLabel& label_;
    TGdiFont font_;  // the window's font; the label frees its window first
};

// --- TButton -------------------------------------------------------------------------------------

class TButtonBinding final : public TControlBinding {
public:
    explicit TButtonBinding(TButton& button) : button_(button) {}

    void CreateParams(TWinControl::TCreateParams& params) const override {
        params.WinClassName = "BUTTON";
        // Default is read only when the window is created.
        params.Style = WS_TABSTOP | (button_.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    }

    bool WndProc(uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) override {
        static_cast<void>(lParam);
        // The notification code sits in the high word of WM_COMMAND's wParam.
        if (msg == kReflectBase + WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            button_.Click();
            result = 0;
            return true;
        }
        return false;
    }

private:
    TButton& button_;
};

// --- TEdit ---------------------------------------------------------------------------------------

class TEditBinding final : public TControlBinding {
public:
    explicit TEditBinding(TEdit& edit) : edit_(edit) {}

    void CreateParams(TWinControl::TCreateParams& params) const override {
        params.WinClassName = "EDIT";
        params.Style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    }

    // Clearing font_ makes Sync apply a given font to the new window even when it equals
    // shownFont_.
    void CreateWnd() override {
        font_.Reset();  // a new window has the system's font
        Sync();
    }

    void Sync() override {
        // syncing_ makes a Sync reached while another one runs return at once, and marks the edits
        // this code makes itself.
        if (!edit_.HandleAllocated() || syncing_) return;
        syncing_ = true;
        // The flag is cleared even when a call below throws.
        const ScopeExit done([&] { syncing_ = false; });
        HWND wnd = ControlHandle(edit_);
        SendMessageW(wnd, EM_LIMITTEXT, static_cast<WPARAM>(edit_.MaxLength()), 0);
        // A font given replaces the system's; the control takes its margins from it.
        if (const TFontSpec* font = edit_.Font(); font && (!font_ || *font != shownFont_)) {
            ReplaceFont(wnd, *font, font_);
            shownFont_ = *font;
        }
        // The text is written only when it differs, so an equal text leaves the caret and
        // selection alone and raises no change notice.
        if (WindowText(wnd) != edit_.Text()) SetWindowTextA(wnd, edit_.Text().c_str());
    }

    bool WndProc(uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) override {
        static_cast<void>(lParam);
        if (msg == kReflectBase + WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
            // The change the edit's own text caused while syncing is not the user's.
            if (!syncing_) edit_.TextTyped(WindowText(ControlHandle(edit_)));
            result = 0;
            return true;
        }
        return false;
    }

private:
    TEdit& edit_;
    bool syncing_ = false;
    TGdiFont font_;
    TFontSpec shownFont_;
};

// --- TListBox and TComboBox ----------------------------------------------------------------------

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

class TListBinding final : public TControlBinding {
public:
    // messages_ refers to one of the constants above, which live for the whole program.
    TListBinding(TCustomListControl& list, bool comboBox)
        : list_(list), comboBox_(comboBox), messages_(comboBox ? kComboBoxMessages : kListBoxMessages) {}

    void CreateParams(TWinControl::TCreateParams& params) const override {
        if (comboBox_) {
            params.WinClassName = "COMBOBOX";
            // CBS_DROPDOWNLIST gives a list that cannot be typed into.
            params.Style = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
        } else {
            params.WinClassName = "LISTBOX";
            // LBS_NOTIFY is needed for LBN_SELCHANGE to be sent; LBS_NOINTEGRALHEIGHT keeps the
            // exact height given.
            params.Style = WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
        }
    }

    void CreateWnd() override {
        if (comboBox_) {
            HWND wnd = ControlHandle(list_);
            // The dropped list shows at least eight rows.
            SendMessageW(wnd, CB_SETMINVISIBLE, 8, 0);
            SetWindowPos(wnd, nullptr, 0, 0, list_.Width(), list_.Height() + kDropDownExtra,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        Sync();
    }

    // Compares the platform's lines with Items one by one and stops at the first difference; any
    // difference rebuilds the whole list. Platform {"a","c"} against Items {"a","b"} differs at 1,
    // so both lines are added again.
    void Sync() override {
        if (!list_.HandleAllocated()) return;
        const TListMessages& m = messages_;
        const TStrings& items = list_.Items();
        HWND wnd = ControlHandle(list_);
        // The platform's lines are kept (with their scroll position) when they are the same.
        const int count = static_cast<int>(SendMessageW(wnd, m.GetCount, 0, 0));
        bool same = count == items.Count();
        std::vector<char> buffer;
        for (int i = 0; same && i < count; ++i) {
            const LRESULT length = SendMessageA(wnd, m.GetTextLen, static_cast<WPARAM>(i), 0);
            // One byte for the terminator; a negative length (an error) becomes 0.
            buffer.assign(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
            SendMessageA(wnd, m.GetText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
            same = items[i] == buffer.data();
        }
        if (!same) {
            SendMessageW(wnd, m.ResetContent, 0, 0);
            // No sort style is set, so lines keep Items' order and indices match ItemIndex.
            for (const std::string& line : items.Lines())
                SendMessageA(wnd, m.AddString, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
        // An ItemIndex of -1 leaves nothing selected.
        SendMessageW(wnd, m.SetCurSel, static_cast<WPARAM>(list_.ItemIndex()), 0);
    }

    bool WndProc(uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) override {
        static_cast<void>(lParam);
        if (msg == kReflectBase + WM_COMMAND && HIWORD(wParam) == messages_.SelChange) {
            // The portable list takes the platform's current selection, which may be -1.
            list_.ChooseItem(static_cast<int>(SendMessageW(ControlHandle(list_), messages_.GetCurSel, 0, 0)));
            result = 0;
            return true;
        }
        return false;
    }

private:
    TCustomListControl& list_;
    bool comboBox_;
    const TListMessages& messages_;
};

// --- TPanel --------------------------------------------------------------------------------------

class TPanelBinding final : public TControlBinding {
public:
    explicit TPanelBinding(TPanel& panel) : panel_(panel) {}

    // The font changed: it is made again at the next paint.
    void Sync() override {
        font_.Reset();
        panel_.Invalidate();
    }

    void Paint() override {
        TCanvas* canvas = panel_.Canvas();
        // Nothing is drawn without a canvas that has a DC.
        if (!canvas || !canvas->Handle()) return;
        HDC dc = canvas->Handle();
        RECT r{0, 0, panel_.Width(), panel_.Height()};
        // bvNone draws no edge. DrawEdge without BF_ADJUST leaves r as it was, so the caption is
        // centred in the whole panel.
        if (panel_.BevelOuter() != bvNone)
            DrawEdge(dc, &r, panel_.BevelOuter() == bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
        const std::string& caption = panel_.Caption();
        if (caption.empty()) return;
        if (!font_) font_ = CreateFontFromSpec(panel_.Font());
        const ScopedSelect selectFont(dc, font_.Get());
        // A transparent background keeps the bevel and the panel's background visible behind the
        // text.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(panel_.Font().Color));
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

private:
    TPanel& panel_;
    TGdiFont font_;  // the caption's font, made on the first paint that needs it
};

// --- TShape --------------------------------------------------------------------------------------

class TShapeBinding final : public TControlBinding {
public:
    explicit TShapeBinding(TShape& shape) : shape_(shape) {}

    void Paint() override {
        TCanvas* canvas = shape_.Canvas();
        if (!canvas || !canvas->Handle()) return;
        HDC dc = canvas->Handle();
        const int penWidth = shape_.PenWidth();
        // Stock objects for no pen or no brush (not owned).
        const TGdiPen pen(penWidth > 0 ? CreatePen(PS_INSIDEFRAME, penWidth, ColorToRGB(shape_.PenColor())) : nullptr);
        const TGdiBrush brush(shape_.BrushClear() ? nullptr : CreateSolidBrush(ColorToRGB(shape_.BrushColor())));
        // NULL_PEN draws no outline when the width is 0; NULL_BRUSH leaves the inside unpainted
        // when the brush is clear.
        const ScopedSelect selectPen(dc, pen ? pen.Get() : GetStockObject(NULL_PEN));
        const ScopedSelect selectBrush(dc, brush ? brush.Get() : GetStockObject(NULL_BRUSH));
        if (shape_.Shape() == stEllipse) Ellipse(dc, 0, 0, shape_.Width(), shape_.Height());
        else Rectangle(dc, 0, 0, shape_.Width(), shape_.Height());
    }

private:
    TShape& shape_;
};

// --- TImage --------------------------------------------------------------------------------------

class TImageBinding final : public TControlBinding {
public:
    explicit TImageBinding(TImage& image) : image_(image) {}

    // Stretch wins over Center. An image 100 x 80 with a centred 40 x 30 graphic draws it at (30,
    // 25); a larger graphic gets negative offsets and is clipped.
    void Paint() override {
        TCanvas* canvas = image_.Canvas();
        const TGraphic* graphic = image_.Picture().Graphic();
        if (!canvas || !graphic || graphic->Empty()) return;
        const int width = image_.Width(), height = image_.Height();
        if (image_.Stretch()) {
            canvas->StretchDraw({0, 0, width, height}, *graphic);
        } else if (image_.Center()) {
            canvas->Draw((width - graphic->Width()) / 2, (height - graphic->Height()) / 2, *graphic);
        } else {
            canvas->Draw(0, 0, *graphic);
        }
    }

private:
    TImage& image_;
};

}  // namespace

// Each binding keeps a reference to the control passed in, so the control must outlive its
// binding.
std::unique_ptr<TControlBinding> TWindowsControlBindings::BindLabel(TLabel& label) {
    return std::make_unique<TLabelBinding>(label);
}
std::unique_ptr<TControlBinding> TWindowsControlBindings::BindButton(TButton& button) {
    return std::make_unique<TButtonBinding>(button);
}
std::unique_ptr<TControlBinding> TWindowsControlBindings::BindEdit(TEdit& edit) {
    return std::make_unique<TEditBinding>(edit);
}
std::unique_ptr<TControlBinding> TWindowsControlBindings::BindList(TCustomListControl& list, bool comboBox) {
    return std::make_unique<TListBinding>(list, comboBox);
}
std::unique_ptr<TControlBinding> TWindowsControlBindings::BindPanel(TPanel& panel) {
    return std::make_unique<TPanelBinding>(panel);
}
std::unique_ptr<TControlBinding> TWindowsControlBindings::BindShape(TShape& shape) {
    return std::make_unique<TShapeBinding>(shape);
}
std::unique_ptr<TControlBinding> TWindowsControlBindings::BindImage(TImage& image) {
    return std::make_unique<TImageBinding>(image);
}

}  // namespace mosaro
