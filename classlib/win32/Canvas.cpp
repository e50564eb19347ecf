/*
 * Fonts, brushes and a canvas over GDI. TFont and TBrush build their GDI handle on the first
 * Handle call and drop it on any property change, after running OnChange. TCanvas hooks its font's
 * OnChange so the font leaves the DC before its handle is deleted. Drawing does nothing while no
 * DC is attached, selects the font only for text, and raises the canvas's OnChange afterwards.
 */
#include "classlib/win32/Canvas.h"

#include <algorithm>
#include <cstring>

namespace mosaro {

COLORREF ColorToRGB(TColor color) {
    // Negative colours carry a system colour index in their low byte, which goes to GetSysColor;
    // other colours keep only their low 24 bits.
    if (color < 0) return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color) & 0x00FFFFFF;
}

// ---- TFont ----

TFont::TFont() = default;

HFONT TFont::Handle() {
    if (!handle_) {
        LOGFONTA lf{};
        lf.lfHeight = height_;
        lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (style_ & fsItalic) ? 1 : 0;
        lf.lfUnderline = (style_ & fsUnderline) ? 1 : 0;
        lf.lfStrikeOut = (style_ & fsStrikeOut) ? 1 : 0;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        lf.lfPitchAndFamily = DEFAULT_PITCH;
        // The zero-initialised LOGFONTA keeps its last face byte as the terminator, so a name
        // longer than LF_FACESIZE - 1 is cut short.
        std::strncpy(lf.lfFaceName, name_.c_str(), LF_FACESIZE - 1);
        handle_.Reset(CreateFontIndirectA(&lf));
    }
    return handle_.Get();
}

void TFont::Changed() {
    // Holders deselect the old handle before it is deleted.
    if (OnChange) OnChange(*this);
    // With the handle gone, the next Handle call rebuilds the font from the new properties.
    handle_.Reset();
}

void TFont::SetName(const std::string& value) {
    if (value == name_) return;
    name_ = value;
    Changed();
}

void TFont::SetHeight(int value) {
    if (value == height_) return;
    height_ = value;
    Changed();
}

// Size is in points at 96 pixels per inch, rounded by MulDiv. The default -11 gives -MulDiv(-11,
// 72, 96) = 8, because -8.25 rounds to -8.
int TFont::Size() const { return -MulDiv(height_, 72, 96); }

// SetSize(8) gives -MulDiv(8, 96, 72) = -11, because 10.67 rounds to 11, so the default size
// survives a round trip.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, 96, 72)); }

void TFont::SetColor(TColor value) {
    if (value == color_) return;
    color_ = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value) {
    if (value == style_) return;
    style_ = value;
    Changed();
}

void TFont::Assign(const TPersistent& source) {
    // Copies all four properties and raises a single change; assigning a font to itself changes
    // nothing.
    const auto copy = [this](const TFont& other) {
        if (&other == this) return;
        name_ = other.name_;
        height_ = other.height_;
        color_ = other.color_;
        style_ = other.style_;
        Changed();
    };
    // When AssignAs does not take the source as a TFont, the base Assign handles it.
    if (!AssignAs<TFont>(source, copy)) TPersistent::Assign(source);
}

// ---- TBrush ----

HBRUSH TBrush::Handle() {
    if (!handle_) {
        // A clear brush uses the stock null brush, so fills paint nothing; every other style gets
        // a solid brush in the resolved colour.
        handle_.Reset(style_ == bsClear ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                                        : CreateSolidBrush(ColorToRGB(color_)));
    }
    return handle_.Get();
}

void TBrush::Changed() {
    if (OnChange) OnChange(*this);
    handle_.Reset();  // stock objects ignore deletion
}

void TBrush::SetColor(TColor value) {
    // Setting a colour also makes the brush solid. A clear brush that is given its current colour
    // still changes style and raises a change.
    if (value == color_ && style_ == bsSolid) return;
    color_ = value;
    style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
    if (value == style_) return;
    style_ = value;
    Changed();
}

// ---- TCanvas ----

TCanvas::TCanvas() {
    // The font's change hook drops the canvas's selection first, so a font handle is never deleted
    // while it is selected into the DC.
    font_.OnChange = [this](TFont&) { DeselectFont(); };
}

TCanvas::TCanvas(HDC dc) : TCanvas() { dc_ = dc; }

// Detaching releases any font selection, so the DC gets its previous font back.
TCanvas::~TCanvas() { SetHandle(nullptr); }

void TCanvas::SetHandle(HDC dc) {
    if (dc == dc_) return;
    // The font leaves the old DC before the switch; the next text call selects it into the new DC.
    DeselectFont();
    dc_ = dc;
}

void TCanvas::SelectFont() {
    if (!dc_) return;
    // One selection object is kept for the current DC and reused. Select is called each time with
    // the font's current handle, which may have been rebuilt since the last change.
    if (!selectFont_) selectFont_.emplace(dc_);
    selectFont_->Select(font_.Handle());
}

void TCanvas::DeselectFont() { selectFont_.reset(); }

void TCanvas::Lock() { lock_.lock(); }
void TCanvas::Unlock() { lock_.unlock(); }

void TCanvas::Changed() {
    if (OnChange) OnChange(*this);
}

void TCanvas::FillRect(const TRect& rect) {
    // A clear brush fills nothing, so there is no GDI call and no change notice.
    if (!dc_ || brush_.Style() == bsClear) return;
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    ::FillRect(dc_, &r, brush_.Handle());
    Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (!dc_) return;
    SelectFont();
    SetTextColor(dc_, ColorToRGB(font_.Color()));
    // A clear brush draws text without a background; otherwise the cells behind the text take the
    // brush colour.
    if (brush_.Style() == bsClear) {
        SetBkMode(dc_, TRANSPARENT);
    } else {
        SetBkMode(dc_, OPAQUE);
        SetBkColor(dc_, ColorToRGB(brush_.Color()));
    }
    ExtTextOutA(dc_, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
    Changed();
}

TSize TCanvas::TextExtent(const std::string& text) {
    SIZE size{0, 0};
    if (dc_) {
        SelectFont();
        GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
    }
    // Without a DC the extent is 0 x 0.
    return {size.cx, size.cy};
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    if (graphic.Empty()) return;
    // Draw is StretchDraw at the graphic's own size: a 16 x 16 graphic at (4, 4) goes into Rect(4,
    // 4, 20, 20).
    StretchDraw(Rect(x, y, x + graphic.Width(), y + graphic.Height()), graphic);
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
    if (!dc_ || graphic.Empty()) return;
    // The graphic draws itself through this canvas; the change notice follows only after something
    // was drawn.
    graphic.Draw(*this, rect);
    Changed();
}

}  // namespace mosaro
