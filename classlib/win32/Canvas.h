// The Windows drawing side of the class library: TFont, TBrush and TCanvas over GDI.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "classlib/Graphics.h"
#include "classlib/win32/GdiHandle.h"

namespace mosaro {

// A TColor as a COLORREF, system colours resolved.
COLORREF ColorToRGB(TColor color);

// A logical font. Its GDI handle is made on first use; any change first runs OnChange (so that
// holders can deselect the handle) and then deletes the handle.
class TFont : public TPersistent {
public:
    TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;
    std::string ClassName() const override { return "TFont"; }

    HFONT Handle();

    const std::string& Name() const { return name_; }
    void SetName(const std::string& value);
    // Character height in pixels when negative (the usual form), cell height when positive.
    int Height() const { return height_; }
    void SetHeight(int value);
    // Size in points at 96 pixels per inch.
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles value);

    void Assign(const TPersistent& source) override;

    std::function<void(TFont&)> OnChange;

private:
    void Changed();

    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    TColor color_ = 0;  // clWindowText is resolved by ColorToRGB; black by default
    TFontStyles style_ = 0;
    TGdiFont handle_;
};

enum TBrushStyle : uint8_t { bsSolid, bsClear };

class TBrush {
public:
    TBrush() = default;
    TBrush(const TBrush&) = delete;
    TBrush& operator=(const TBrush&) = delete;

    HBRUSH Handle();
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle value);

    std::function<void(TBrush&)> OnChange;

private:
    void Changed();
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    TGdiBrush handle_;  // the stock null brush for bsClear (deleting it does nothing)
};

// Drawing on a device context the canvas does not own. The font is selected into the DC while
// the canvas draws text and deselected when the handle changes or the font changes.
class TCanvas {
public:
    TCanvas();
    explicit TCanvas(HDC dc);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    HDC Handle() const { return dc_; }
    // Points the canvas at another DC (nullptr detaches); the old DC gets its objects back.
    void SetHandle(HDC dc);

    TFont& Font() { return font_; }
    TBrush& Brush() { return brush_; }
    // The raster operation of Draw and StretchDraw for bitmaps (SRCCOPY by default).
    DWORD CopyMode() const { return copyMode_; }
    void SetCopyMode(DWORD value) { copyMode_ = value; }

    // Serialises use of a canvas shared between threads.
    void Lock();
    void Unlock();

    void FillRect(const TRect& rect);
    void TextOut(int x, int y, const std::string& text);
    TSize TextExtent(const std::string& text);
    int TextWidth(const std::string& text) { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) { return TextExtent(text).cy; }
    void Draw(int x, int y, const TGraphic& graphic);
    void StretchDraw(const TRect& rect, const TGraphic& graphic);

    std::function<void(TCanvas&)> OnChange;

    void Changed();

private:
    void SelectFont();
    void DeselectFont();

    HDC dc_ = nullptr;
    TFont font_;
    TBrush brush_;
    DWORD copyMode_ = SRCCOPY;
    std::optional<ScopedSelect> selectFont_;  // the font's selection into dc_, while there is one
    std::recursive_mutex lock_;
};

}  // namespace mosaro
