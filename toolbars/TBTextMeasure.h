// The platform's text measuring for toolbars and menus: a system interface installed at start-up
// (a screen DC on Windows, fixed metrics headless), and measuring with one font.
#pragma once

#include <string>
#include <utility>

#include "toolbars/TBSettings.h"

namespace mosaro {

struct TTBTextMetrics {
    int Height = 13;
    int ExternalLeading = 0;
    int Descent = 3;
};

class ITBTextMeasure {
public:
    virtual ~ITBTextMeasure() = default;
    virtual int TextWidth(const TTBFontSpec& font, const std::string& text) = 0;
    virtual TTBTextMetrics Metrics(const TTBFontSpec& font) = 0;
    // The length of Text drawn top to bottom with the font turned for vertical captions (which may
    // be another face than Font); the plain width where no other font is made for it.
    virtual int RotatedTextWidth(const TTBFontSpec& font, const std::string& text) { return TextWidth(font, text); }
};

// The measure in use: the one installed last, else the headless one.
ITBTextMeasure& TBTextMeasure();
// Installs Measure (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITBTextMeasure* SetTBTextMeasure(ITBTextMeasure* measure);
// Without fonts: every character 7 pixels wide (8 in bold), 13-pixel lines.
ITBTextMeasure& HeadlessTBTextMeasure();

// Measuring with one font; the viewers' CalcSize gets one.
class TTBMeasure {
public:
    explicit TTBMeasure(TTBFontSpec font) : font_(std::move(font)) {}
    const TTBFontSpec& Font() const { return font_; }
    void SetBold(bool bold) { font_.Bold = bold; }
    int TextWidth(const std::string& text) const { return TBTextMeasure().TextWidth(font_, text); }
    int RotatedTextWidth(const std::string& text) const { return TBTextMeasure().RotatedTextWidth(font_, text); }
    TTBTextMetrics Metrics() const { return TBTextMeasure().Metrics(font_); }

private:
    TTBFontSpec font_;
};

}  // namespace mosaro
