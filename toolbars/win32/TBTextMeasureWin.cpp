// Fonts and text measuring on a screen DC.
#include <windows.h>

#include <map>
#include <mutex>
#include <tuple>

#include "toolbars/TBTextMeasure.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"
#include "toolbars/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

struct FontKey {
    std::string Name;
    int Height;
    bool Bold, Italic, Underline, StrikeOut;
    explicit FontKey(const TTBFontSpec& f)
        : Name(f.Name), Height(f.Height), Bold(f.Bold), Italic(f.Italic), Underline(f.Underline), StrikeOut(f.StrikeOut) {}
    bool operator<(const FontKey& o) const {
        return std::tie(Name, Height, Bold, Italic, Underline, StrikeOut) <
               std::tie(o.Name, o.Height, o.Bold, o.Italic, o.Underline, o.StrikeOut);
    }
};

// Measures on a memory DC of the screen's kind, one per thread, keeping the last font selected
// and each font's metrics.
class Win32TextMeasure final : public ITBTextMeasure {
public:
    // Returns the pixel width of the text's bytes, read as ANSI characters, on the thread's
    // measuring DC with the font selected. If GetTextExtentPoint32A fails, the zeroed size gives
    // 0.
    int TextWidth(const TTBFontSpec& font, const std::string& text) override {
        HDC dc = Select(font);
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    TTBTextMetrics Metrics(const TTBFontSpec& font) override {
        // Each thread has its own copy, so no lock is needed. Entries are never removed.
        thread_local std::map<FontKey, TTBTextMetrics> metrics;
        const FontKey key(font);
        auto it = metrics.find(key);
        if (it != metrics.end()) return it->second;
        TEXTMETRICA tm{};
        // The font is selected only on a miss; a hit leaves the DC's selection as it was.
        GetTextMetricsA(Select(font), &tm);
        // Only the height, external leading and descent are kept from the system's metrics.
        const TTBTextMetrics m{tm.tmHeight, tm.tmExternalLeading, tm.tmDescent};
        metrics.emplace(key, m);
        return m;
    }

    int RotatedTextWidth(const TTBFontSpec& font, const std::string& text) override {
        // Selecting the spec first puts its plain font on the DC, which RotatedFont builds from.
        HDC dc = Select(font);
        // The turned font is made from the plain one in use on the DC.
        const ScopedSelect turned(dc, RotatedFont(dc, font));
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

private:
    // One turned font per spec, shared by all threads under the mutex and kept in the map for the
    // life of the process. It is created from the DC of whichever thread asks for that spec first.
    static HFONT RotatedFont(HDC dc, const TTBFontSpec& font) {
        static std::mutex lock;
        static std::map<FontKey, TGdiFont> fonts;
        std::lock_guard<std::mutex> guard(lock);
        const FontKey key(font);
        auto it = fonts.find(key);
        if (it == fonts.end()) it = fonts.emplace(key, TGdiFont(CreateRotatedFont(dc))).first;
        return it->second.Get();
    }
    // Each thread gets one memory DC on its first call. The handle last selected is remembered, so
    // repeated calls with the same spec skip SelectObject.
    static HDC Select(const TTBFontSpec& font) {
        struct Measurer {
            TMemoryDC dc{nullptr};
            ScopedSelect selectFont{dc.Get()};  // ends before the DC
            HFONT selected = nullptr;
        };
        thread_local Measurer m;
        // Equal specs always yield the same cached handle, so comparing handles shows whether the
        // font changed.
        const HFONT h = TBFontHandle(font);
        if (h != m.selected) {
            m.selectFont.Select(h);
            m.selected = h;
        }
        return m.dc.Get();
    }
};

}  // namespace

// Creates one HFONT per distinct spec and keeps it for the process, shared across threads under
// the mutex; handle comparison in Select relies on this. Height goes to lfHeight unchanged, so by
// the LOGFONT rule a negative value asks for a character height and a positive one for a cell
// height. A failed CreateFontIndirectA is cached too, so later calls for that spec return null
// without retrying.
HFONT TBFontHandle(const TTBFontSpec& font) {
    static std::mutex lock;
    static std::map<FontKey, TGdiFont> fonts;
    std::lock_guard<std::mutex> guard(lock);
    const FontKey key(font);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second.Get();
    LOGFONTA lf{};
    lf.lfHeight = font.Height;
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.Italic ? 1 : 0;
    lf.lfUnderline = font.Underline ? 1 : 0;
    lf.lfStrikeOut = font.StrikeOut ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    // lstrcpynA truncates a long face name to LF_FACESIZE - 1 characters and always terminates it.
    lstrcpynA(lf.lfFaceName, font.Name.c_str(), LF_FACESIZE);
    HFONT h = CreateFontIndirectA(&lf);
    fonts.emplace(key, TGdiFont(h));
    return h;
}

// The single measurer, built on the first call.
ITBTextMeasure& WindowsTBTextMeasure() {
    static Win32TextMeasure measure;
    return measure;
}

}  // namespace mosaro
