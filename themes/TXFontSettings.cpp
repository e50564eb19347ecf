/*
 * Carries a font adjustment onto a framework font or onto logical-font fields, and merges another
 * settings object in with at most one change notice.
 */
#include "themes/TXFontSettings.h"

#include "imaging/LowLevel.h"

namespace mosaro {

namespace {

constexpr int kPixelsPerInch = 96;
constexpr std::size_t kMaxFaceName = 31;

// Rounds half up for positive values: 12 points at 150 per cent is (1800 + 50) / 100 = 18.
int ScalePercent(int value, int percent) { return (value * percent + 50) / 100; }

// tsDefault matches neither test, so the style keeps the font's own value.
void ApplyStyle(TTriState state, bool& style) {
    if (state == tsTrue) style = true;
    if (state == tsFalse) style = false;
}

}  // namespace

void TFontSettings::Assign(const TPersistent& source) {
    const auto copy = [this](const TFontSettings& other) {
        // All seven values are compared first, so assigning equal settings fires no OnChange and
        // causes no re-measure.
        if (bold_ == other.bold_ && italic_ == other.italic_ && underline_ == other.underline_ &&
            strikeOut_ == other.strikeOut_ && size_ == other.size_ && color_ == other.color_ && name_ == other.name_)
            return;
        bold_ = other.bold_;
        italic_ = other.italic_;
        underline_ = other.underline_;
        strikeOut_ = other.strikeOut_;
        size_ = other.size_;
        color_ = other.color_;
        name_ = other.name_;
        Changed();
    };
    // When AssignAs does not apply the copy, the base Assign deals with the source.
    if (!AssignAs<TFontSettings>(source, copy)) TPersistent::Assign(source);
}

void TFontSettings::Apply(TTXFont& font) const {
    TTBFontSpec& spec = font.Spec;
    if (size_ != 100) {
        // Height is negative for a character height, so the negated MulDiv gives points: -16
        // pixels at 96 per inch is 12 points.
        const int points = -MulDiv(spec.Height, 72, kPixelsPerInch);
        spec.Height = -MulDiv(ScalePercent(points, size_), kPixelsPerInch, 72);
    }
    if (color_ != clNone) font.Color = color_;
    if (!name_.empty()) spec.Name = name_;
    ApplyStyle(bold_, spec.Bold);
    ApplyStyle(italic_, spec.Italic);
    ApplyStyle(underline_, spec.Underline);
    ApplyStyle(strikeOut_, spec.StrikeOut);
}

TColor TFontSettings::Apply(TTXLogFontFields& font) const {
    if (size_ != 100) font.Height = ScalePercent(font.Height, size_);
    // Longer face names are cut to the 31-character limit of the field.
    if (!name_.empty()) font.FaceName = name_.substr(0, kMaxFaceName);
    if (bold_ != tsDefault) font.Weight = bold_ == tsTrue ? 700 : 400;
    ApplyStyle(italic_, font.Italic);
    ApplyStyle(underline_, font.Underline);
    ApplyStyle(strikeOut_, font.StrikeOut);
    return color_;
}

}  // namespace mosaro
