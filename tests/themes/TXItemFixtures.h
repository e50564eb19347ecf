// What the themed item tests share: a theme whose metrics, margins and Boolean metrics are those
// of one of the three real themes (without visual styles) and which records every operation the
// viewers call, and a fixture that makes it the current theme with the framework's fakes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/themes/NullTheme.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "themes/TXDefaultRules.h"
#include "themes/TXItem.h"
#include "themes/TXItemViewer.h"
#include "themes/TXNexus.h"
#include "themes/TXOfficeXPRules.h"
#include "themes/TXPopup.h"
#include "themes/TXStripesRules.h"
#include "themes/TXThemeRegistry.h"

namespace mosaro::testing {

// Whose metrics the recording theme answers with.
enum class MetricSet { Default, OfficeXP, Stripes };

inline const char* MetricSetName(MetricSet set) {
    switch (set) {
        case MetricSet::Default:
            return "Default";
        case MetricSet::OfficeXP:
            return "OfficeXP";
        case MetricSet::Stripes:
            return "Stripes";
    }
    return "";
}

// One call of the theme: the operation, its rectangle and item record, and for captions the text
// and format, for separators the two flags.
struct ThemeCall {
    std::string Op;
    TRect Rect;
    TTXItemInfo Info;
    std::string Text;
    uint32_t Format = 0;
    bool Flag1 = false;  // Rotated, or Horizontal for a separator
    bool Flag2 = false;  // Indent of a separator
};

class RecordingTheme : public TNullTheme {
public:
    explicit RecordingTheme(std::string name) : TNullTheme(std::move(name)) {}

    static inline MetricSet Set = MetricSet::Default;
    static inline TColor TextColor = 0x123456;
    std::vector<ThemeCall> Calls;

    int GetIntegerMetrics(int index) override {
        switch (Set) {
            case MetricSet::OfficeXP:
                return XPIntegerMetric(index);
            case MetricSet::Stripes:
                return StripesIntegerMetric(index, false, -1);
            default:
                return DefaultIntegerMetric(index, false, -1);
        }
    }
    bool GetBooleanMetrics(int index) override {
        switch (Set) {
            case MetricSet::OfficeXP:
                return XPBooleanMetric(index);
            case MetricSet::Stripes:
                return StripesBooleanMetric(index);
            default:
                return DefaultBooleanMetric(index, false);
        }
    }
    void GetMargins(int marginId, TTXMargins& margins) override {
        margins = Set == MetricSet::OfficeXP ? XPMargins(marginId) : DefaultMargins(marginId, std::nullopt, std::nullopt);
    }
    TColor GetItemTextColor(const TTXItemInfo&) override { return TextColor; }

    void PaintButton(TTBCanvas&, const TRect& r, const TTXItemInfo& info) override { Add("PaintButton", r, info); }
    void PaintDropDownArrow(TTBCanvas&, const TRect& r, const TTXItemInfo& info) override {
        Add("PaintDropDownArrow", r, info);
    }
    void PaintMenuItem(TTBCanvas&, const TRect& r, const TTXItemInfo& info) override { Add("PaintMenuItem", r, info); }
    void PaintCheckGlyph(TTBCanvas&, const TRect& r, const TTXItemInfo& info) override {
        Add("PaintCheckGlyph", r, info);
    }
    void PaintImage(TTBCanvas&, const TRect& r, const TTXItemInfo& info, const ITBImageList*, int index) override {
        ThemeCall& c = Add("PaintImage", r, info);
        c.Text = std::to_string(index);
    }
    void GetImageOffset(TTBCanvas&, const TTXItemInfo& info, const ITBImageList*, TPoint& offset) override {
        Add("GetImageOffset", {}, info);
        offset = {1, 1};
    }
    void PaintCaption(TTBCanvas&, const TRect& r, const TTXItemInfo& info, const std::string& caption, uint32_t format,
                      bool rotated) override {
        ThemeCall& c = Add("PaintCaption", r, info);
        c.Text = caption;
        c.Format = format;
        c.Flag1 = rotated;
    }
    void PaintSeparator(TTBCanvas&, const TRect& r, const TTXItemInfo& info, bool horizontal, bool indent) override {
        ThemeCall& c = Add("PaintSeparator", r, info);
        c.Flag1 = horizontal;
        c.Flag2 = indent;
    }

    // The operations called, in order ("PaintButton,PaintCaption").
    std::string Ops() const {
        std::string s;
        for (const ThemeCall& c : Calls) s += (s.empty() ? "" : ",") + c.Op;
        return s;
    }
    const ThemeCall& Find(const std::string& op, int nth = 0) const {
        for (const ThemeCall& c : Calls)
            if (c.Op == op && nth-- == 0) return c;
        static const ThemeCall none;
        ADD_FAILURE() << "no call " << op;
        return none;
    }

private:
    ThemeCall& Add(const std::string& op, const TRect& r, const TTXItemInfo& info) {
        ThemeCall& call = Calls.emplace_back();
        call.Op = op;
        call.Rect = r;
        call.Info = info;
        return call;
    }
};

inline constexpr const char* kRecordingThemeName = "ItemRecorder";

// The recording theme current, themed popups without windows, the framework's fakes installed:
// 7 pixels a character (8 bold), 13-pixel lines, menu ticks 13 wide.
class ThemedItemTest : public ::testing::Test {
protected:
    ViewFakes fakes;
    FakeHost host;

    void SetUp() override {
        RecordingTheme::Set = MetricSet::Default;
        RegisterTheme(kRecordingThemeName, ThemeFactory<RecordingTheme>());
        StartNexus(kRecordingThemeName);
        savedPopups_ = SetTXPopupFactory(&HeadlessTXPopupFactory());
    }
    // The registry is left empty, as the tests found it.
    void TearDown() override {
        SetTXPopupFactory(savedPopups_);
        StopNexus();
        ClearThemeRegistry();
    }

    static RecordingTheme& Theme() { return static_cast<RecordingTheme&>(CurrentTheme()); }

    // A toolbar view of Root (a menu bar with MenuBar) and a popup view of Root.
    std::unique_ptr<TTBView> Toolbar(TTBCustomItem& root, bool menuBar = false,
                                     TTBViewOrientation orientation = voHorizontal) {
        auto view = std::make_unique<TTBView>(nullptr, nullptr, &root, &host, true, false, false);
        if (menuBar) view->Style |= vsMenuBar;
        view->SetOrientation(orientation);
        return view;
    }
    static std::unique_ptr<TTBPopupWindow> Popup(TTBCustomItem& root) {
        return MakePopupWindow<TTBHeadlessPopupWindow>(nullptr, root, false);
    }
    // The size a view's viewer of Item measures.
    static TSize Measure(TTBView& view, TTBCustomItem& item) {
        TTBItemViewer* viewer = view.Find(&item);
        if (!viewer) {
            ADD_FAILURE() << "no viewer";
            return {};
        }
        TTBMeasure measure(view.GetFont());
        measure.SetBold((item.EffectiveOptions() & tboDefault) != 0);
        int w = 0, h = 0;
        viewer->CalcSize(measure, w, h);
        return {w, h};
    }

private:
    ITXPopupFactory* savedPopups_ = nullptr;
};

template <typename T = TTXItem>
T* AddThemed(TTBCustomItem& parent, const std::string& caption) {
    auto* item = new T();
    item->SetCaption(caption);
    parent.Add(item);
    return item;
}

}  // namespace mosaro::testing
