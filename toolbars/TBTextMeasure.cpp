#include "toolbars/TBTextMeasure.h"

#include <utility>

namespace mosaro {

namespace {

ITBTextMeasure* installed = nullptr;

// Without fonts: every character 7 pixels wide, 13-pixel lines (bold text one pixel wider).
class FixedTextMeasure final : public ITBTextMeasure {
public:
    int TextWidth(const TTBFontSpec& font, const std::string& text) override {
        return static_cast<int>(text.size()) * (font.Bold ? 8 : 7);
    }
    TTBTextMetrics Metrics(const TTBFontSpec&) override { return {}; }
};

}  // namespace

ITBTextMeasure& HeadlessTBTextMeasure() {
    static FixedTextMeasure measure;
    return measure;
}

ITBTextMeasure& TBTextMeasure() { return installed ? *installed : HeadlessTBTextMeasure(); }
ITBTextMeasure* SetTBTextMeasure(ITBTextMeasure* measure) { return std::exchange(installed, measure); }

}  // namespace mosaro
