#include "toolbars/TBViewHost.h"

namespace mosaro {

namespace {

ITBTextMeasure* installed = nullptr;

#ifndef _WIN32
// Without fonts: every character 7 pixels wide, 13-pixel lines (bold text one pixel wider).
class FixedTextMeasure final : public ITBTextMeasure {
public:
    int TextWidth(const TTBFontSpec& font, const std::string& text) override {
        return static_cast<int>(text.size()) * (font.Bold ? 8 : 7);
    }
    TTBTextMetrics Metrics(const TTBFontSpec&) override { return {}; }
};
#endif

}  // namespace

#ifndef _WIN32
ITBTextMeasure& SystemTBTextMeasure() {
    static FixedTextMeasure measure;
    return measure;
}
#endif

ITBTextMeasure& TBTextMeasure() { return installed ? *installed : SystemTBTextMeasure(); }
void SetTBTextMeasure(ITBTextMeasure* measure) { installed = measure; }

}  // namespace mosaro
