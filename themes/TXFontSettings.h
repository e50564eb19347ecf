// A font adjustment that a themed item applies on top of its view's font: styles switched on or
// off, a size in per cent of the view's font, a colour and a face. Default values leave the font
// as it is. The owner hears of every change (items re-measure).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "classlib/Graphics.h"
#include "classlib/Persistent.h"
#include "toolbars/TBSettings.h"

namespace mosaro {

// tsDefault leaves a style alone, tsTrue adds it, tsFalse removes it.
enum TTriState : uint8_t { tsDefault, tsTrue, tsFalse };
// A size in per cent of the view's font size, and a font's face name.
using TFontSize = uint16_t;
using TFontName = std::string;

// The font an item is drawn with: the framework's font and a colour (clNone: the theme's).
struct TTXFont {
    TTBFontSpec Spec;
    TColor Color = clNone;
};

// The fields of a logical font that an adjustment changes (the Windows side copies them to and
// from a LOGFONT). Heights are in the logical font's sense: negative a character height.
struct TTXLogFontFields {
    int Height = 0;
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::string FaceName;  // at most 31 characters
};

class TFontSettings : public TPersistent {
public:
    TFontSettings() = default;
    std::string ClassName() const override { return "TFontSettings"; }

    TTriState Bold() const { return bold_; }
    void SetBold(TTriState v) { Set(bold_, v); }
    TTriState Italic() const { return italic_; }
    void SetItalic(TTriState v) { Set(italic_, v); }
    TTriState Underline() const { return underline_; }
    void SetUnderline(TTriState v) { Set(underline_, v); }
    TTriState StrikeOut() const { return strikeOut_; }
    void SetStrikeOut(TTriState v) { Set(strikeOut_, v); }
    // Per cent of the view's font size; 100 leaves it alone.
    TFontSize Size() const { return size_; }
    void SetSize(TFontSize v) { Set(size_, v); }
    // clNone leaves the colour alone.
    TColor Color() const { return color_; }
    void SetColor(TColor v) { Set(color_, v); }
    // Empty leaves the face alone.
    const TFontName& Name() const { return name_; }
    void SetName(const TFontName& v) { Set(name_, v); }

    // Called after every change of a value (the owner re-measures).
    std::function<void()> OnChange;

    // From another TFontSettings: copies all seven values and notifies once, only when one differs.
    void Assign(const TPersistent& source) override;

    // Adjusts Font: the size in points (at 96 pixels per inch) becomes (points x Size + 50) div 100,
    // the colour and face are replaced when set, and each style is added or removed.
    void Apply(TTXFont& font) const;
    // Adjusts the fields of a logical font: the height scaled as above, the face copied (up to 31
    // characters), Bold giving weight 700 or 400, the other styles set or cleared. Returns the
    // colour to use, clNone when the settings leave it alone.
    TColor Apply(TTXLogFontFields& font) const;

private:
    template <typename T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    void Changed() {
        if (OnChange) OnChange();
    }

    TTriState bold_ = tsDefault;
    TTriState italic_ = tsDefault;
    TTriState underline_ = tsDefault;
    TTriState strikeOut_ = tsDefault;
    TFontSize size_ = 100;
    TColor color_ = clNone;
    TFontName name_;
};

}  // namespace mosaro
