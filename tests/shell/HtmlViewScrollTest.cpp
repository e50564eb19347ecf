// Scrolling pages: which bars a page needs in a view and the width it is then laid out in, the
// positions the bars allow, the steps of arrows, page areas, thumbs and the wheel, positions kept
// in range when the page or the view changes size; and the page view on them natively: what is
// under the pointer and the inputs' edit boxes follow the page, and the page window hands it the
// wheel turned while the window itself has the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "shell/FormHtml.h"
#include "shell/HtmlView.h"
#include "shell/HtmlViewScroll.h"
#include "shell/ShellPlatform.h"

namespace mosaro {
namespace {

constexpr TSize kBars{16, 16};

// A page of a fixed extent, or of text that reflows: Area pixels laid out in the width given.
struct FakePage {
    int Width = 0;
    int Height = 0;
    int Area = 0;
    TSize operator()(int width) const {
        if (Area > 0) return {std::min(Width, width), (Area + width - 1) / width};
        return {Width, Height};
    }
};

struct FitCase {
    const char* name;
    FakePage page;
    TSize view;
    bool horizontal, vertical;
    std::vector<int> widths;  // the widths laid out in, the last the one kept
    int horizontalPage, verticalPage;
};

TEST(FitPage, GivesABarWhereThePageDoesNotFitAndLaysItOutInTheWidthLeft) {
    const FitCase cases[] = {
        {"fits", {300, 200}, {400, 300}, false, false, {400}, 400, 300},
        {"fits exactly", {400, 300}, {400, 300}, false, false, {400}, 400, 300},
        {"tall", {300, 1000}, {400, 300}, false, true, {400, 384}, 384, 300},
        {"wide", {600, 100}, {400, 300}, true, false, {400}, 400, 284},
        {"wide, and then too tall for the height left", {600, 290}, {400, 300}, true, true, {400, 384}, 384, 284},
        {"tall, and then too wide for the width left", {390, 1000}, {400, 300}, true, true, {400, 384}, 384, 284},
        {"text taller in the narrower width", {1000, 0, 400 * 310}, {400, 300}, false, true, {400, 384}, 384, 300},
        {"no view", {10, 10}, {0, 0}, true, true, {0, 0}, 0, 0},
    };
    for (const FitCase& c : cases) {
        std::vector<int> widths;
        const TPageFit fit = FitPage(c.view, kBars, [&](int width) {
            widths.push_back(width);
            return c.page(width);
        });
        EXPECT_EQ(fit.Horizontal.Visible, c.horizontal) << c.name;
        EXPECT_EQ(fit.Vertical.Visible, c.vertical) << c.name;
        EXPECT_EQ(widths, c.widths) << c.name;
        EXPECT_EQ(fit.LayoutWidth, c.widths.back()) << c.name;
        EXPECT_EQ(fit.Horizontal.Page, c.horizontalPage) << c.name;
        EXPECT_EQ(fit.Vertical.Page, c.verticalPage) << c.name;
        const TSize content = c.page(fit.LayoutWidth);
        EXPECT_EQ(fit.Horizontal.Content, content.cx) << c.name;
        EXPECT_EQ(fit.Vertical.Content, content.cy) << c.name;
        EXPECT_EQ(fit.Horizontal.Position, 0) << c.name;
        EXPECT_EQ(fit.Vertical.Position, 0) << c.name;
    }
}

TPageFit Fit(TSize content, TSize page) {
    TPageFit fit;
    fit.Horizontal = {content.cx > page.cx, content.cx, page.cx, 0};
    fit.Vertical = {content.cy > page.cy, content.cy, page.cy, 0};
    return fit;
}

TScrollRequest Request(TScrollCode code, int value = 0, TScrollAxis axis = TScrollAxis::Vertical) {
    return {axis, code, value};
}

TEST(PageScroller, ArrowsPagesThumbAndEndsStayInTheRange) {
    TPageScroller scroller;
    scroller.SetFit(Fit({500, 1000}, {400, 300}));
    EXPECT_EQ(scroller.Bar(TScrollAxis::Vertical).MaxPosition(), 700);
    EXPECT_EQ(scroller.Bar(TScrollAxis::Horizontal).MaxPosition(), 100);
    struct Step {
        TScrollRequest request;
        bool moves;
        int position;
    };
    const Step steps[] = {
        {Request(TScrollCode::LineBack), false, 0},
        {Request(TScrollCode::LineForward), true, 16},
        {Request(TScrollCode::PageForward), true, 16 + 284},  // a page less a line
        {Request(TScrollCode::PageBack), true, 16},
        {Request(TScrollCode::PageBack), true, 0},
        {Request(TScrollCode::End), true, 700},
        {Request(TScrollCode::LineForward), false, 700},
        {Request(TScrollCode::Thumb, 250), true, 250},
        {Request(TScrollCode::Thumb, 5000), true, 700},
        {Request(TScrollCode::Thumb, -3), true, 0},
        {Request(TScrollCode::Start), false, 0},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(scroller.Apply(step.request, 16, 3), step.moves) << static_cast<int>(step.request.Code);
        EXPECT_EQ(scroller.Position().Y, step.position) << static_cast<int>(step.request.Code);
        EXPECT_EQ(scroller.Position().X, 0);
    }
    EXPECT_TRUE(scroller.Apply(Request(TScrollCode::PageForward, 0, TScrollAxis::Horizontal), 16, 3));
    EXPECT_EQ(scroller.Position(), (TPoint{100, 0}));

    // A view lower than two lines pages by its whole height.
    scroller.SetFit(Fit({500, 1000}, {400, 20}));
    EXPECT_TRUE(scroller.Apply(Request(TScrollCode::PageForward), 16, 3));
    EXPECT_EQ(scroller.Position().Y, 20);
}

TEST(PageScroller, TheWheelScrollsItsLinesANotchAndAddsUpPartsOfNotches) {
    TPageScroller scroller;
    scroller.SetFit(Fit({400, 1000}, {400, 300}));
    EXPECT_TRUE(scroller.Apply(Request(TScrollCode::Wheel, kWheelDelta), 16, 3));
    EXPECT_EQ(scroller.Position().Y, 48);
    EXPECT_TRUE(scroller.Apply(Request(TScrollCode::Wheel, 2 * kWheelDelta), 16, 3));
    EXPECT_EQ(scroller.Position().Y, 144);
    EXPECT_TRUE(scroller.Apply(Request(TScrollCode::Wheel, -kWheelDelta), 16, 3));
    EXPECT_EQ(scroller.Position().Y, 96);

    // Three thirds of a notch of one line make the line.
    scroller.Reset();
    for (int i = 0; i < 3; ++i) scroller.Apply(Request(TScrollCode::Wheel, kWheelDelta / 3), 16, 1);
    EXPECT_EQ(scroller.Position().Y, 16);
    // A part turned the other way starts afresh instead of paying back the rest first.
    scroller.Reset();
    scroller.Apply(Request(TScrollCode::Wheel, 160), 16, 1);  // 21 1/3 pixels
    EXPECT_EQ(scroller.Position().Y, 21);
    scroller.Apply(Request(TScrollCode::Wheel, -60), 16, 1);
    EXPECT_EQ(scroller.Position().Y, 13);

    // A page a notch; no lines, no scrolling; a huge turn stops at the end.
    scroller.Reset();
    EXPECT_TRUE(scroller.Apply(Request(TScrollCode::Wheel, kWheelDelta), 16, kWheelPageScroll));
    EXPECT_EQ(scroller.Position().Y, 284);
    EXPECT_FALSE(scroller.Apply(Request(TScrollCode::Wheel, kWheelDelta), 16, 0));
    EXPECT_TRUE(scroller.Apply(Request(TScrollCode::Wheel, 1 << 30), 1 << 20, 1 << 20));
    EXPECT_EQ(scroller.Position().Y, 700);
    EXPECT_TRUE(scroller.Apply(Request(TScrollCode::Wheel, -(1 << 30)), 1 << 20, 1 << 20));
    EXPECT_EQ(scroller.Position().Y, 0);

    // The horizontal wheel moves the other direction only, when there is room.
    EXPECT_FALSE(scroller.Apply(Request(TScrollCode::Wheel, kWheelDelta, TScrollAxis::Horizontal), 16, 3));
}

TEST(PageScroller, PositionsAreKeptInTheRangeOfANewFit) {
    TPageScroller scroller;
    scroller.SetFit(Fit({900, 1000}, {400, 300}));
    scroller.Apply(Request(TScrollCode::End), 16, 3);
    scroller.Apply(Request(TScrollCode::Thumb, 200, TScrollAxis::Horizontal), 16, 3);
    EXPECT_EQ(scroller.Position(), (TPoint{200, 700}));
    // A taller view: the page's end comes up to the view's end.
    scroller.SetFit(Fit({900, 1000}, {400, 500}));
    EXPECT_EQ(scroller.Position(), (TPoint{200, 500}));
    // A longer page keeps the place.
    scroller.SetFit(Fit({900, 2000}, {400, 500}));
    EXPECT_EQ(scroller.Position(), (TPoint{200, 500}));
    // A page that fits goes back to its start.
    scroller.SetFit(Fit({300, 2000}, {400, 500}));
    EXPECT_EQ(scroller.Position(), (TPoint{0, 500}));
    EXPECT_FALSE(scroller.Bar(TScrollAxis::Horizontal).Visible);
    scroller.Reset();
    EXPECT_EQ(scroller.Position(), (TPoint{0, 0}));
}

// The headless platform, with its scroll bars recorded and message 0x7001 standing for a turn of
// the wheel by WParam.
class ScrollingPlatform final : public IShellPlatform {
public:
    ScrollingPlatform() : previous_(SetShellPlatform(this)) {}
    ~ScrollingPlatform() override { SetShellPlatform(previous_); }
    static constexpr uint32_t kWheel = 0x7001;

    void OpenDocument(TWinControl* Owner, const std::string& Text) override { base().OpenDocument(Owner, Text); }
    bool RunsAsProgram(const std::filesystem::path& File) override { return base().RunsAsProgram(File); }
    TRect WorkArea() override { return base().WorkArea(); }
    TRect ScreenOf(TWinControl& Window) override { return base().ScreenOf(Window); }
    TPoint CursorPos() override { return base().CursorPos(); }
    TPoint ClientToScreen(TWinControl& Control, TPoint Client) override { return base().ClientToScreen(Control, Client); }
    void SendToBack(TWinControl& Control) override { base().SendToBack(Control); }
    void StopSimpleSound() override {}
    void KeepAbove(TForm&, TForm&) override {}
    void SetBusyPointer(bool) override {}
    void SetClockFont(TBitmap32&, const TClockFont&) override {}
    void DrawClockText(TBitmap32&, TBitmap32&, TPoint, const std::string&, const std::string&) override {}
    void PaintPicture(TCustomControl&, const TGraphic&) override {}
    TSize TextExtent(const std::string& Font, int Size, uint8_t Style, const std::string& Text) override {
        return base().TextExtent(Font, Size, Style, Text);
    }
    void PaintPage(THtmlView&) override {}
    TSize ScrollBarSize() override { return kBars; }
    int WheelScrollLines() override { return 3; }
    void SetScrollBars(TWinControl& View, const TScrollBarState& Horizontal, const TScrollBarState& Vertical) override {
        bars = &View;
        horizontal = Horizontal;
        vertical = Vertical;
    }
    bool ScrollRequestOf(TWinControl&, uint32_t Msg, uintptr_t WParam, intptr_t, TScrollRequest& Request) override {
        if (Msg != kWheel) return false;
        Request = {TScrollAxis::Vertical, TScrollCode::Wheel, static_cast<int>(static_cast<intptr_t>(WParam))};
        return true;
    }

    TWinControl* bars = nullptr;
    TScrollBarState horizontal, vertical;

private:
    static IShellPlatform& base() { return HeadlessShellPlatform(); }
    IShellPlatform* previous_;
};

// Numbered lines, then a text input.
std::string TallPage(int lines = 40) {
    std::string text = "<html><body>";
    for (int i = 0; i < lines; ++i) text += "<p id=p" + std::to_string(i) + ">Line " + std::to_string(i) + "</p>";
    return text + "<p><input id=name value=Ann></p></body></html>";
}

class HtmlViewScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        document.LoadFromString(TallPage());
        view.SetBounds(0, 0, 200, 120);
        view.SetDocument(&document, {});
    }
    void TearDown() override {
        while (Application().PostedCallCount() > 0) Application().RunPostedCall();
    }
    THtmlElement& Element(const char* id) { return *document.GetElementById(id); }

    ScrollingPlatform platform;
    THtmlDocument document;
    THtmlView view;
};

TEST_F(HtmlViewScrollTest, ATallPageGetsAVerticalBarAndIsLaidOutBesideIt) {
    ASSERT_TRUE(view.VertScrollBar().Visible);
    EXPECT_FALSE(view.HorzScrollBar().Visible);
    EXPECT_EQ(view.VertScrollBar().Content, view.ScrollHeight());
    EXPECT_EQ(view.VertScrollBar().Page, 120);
    EXPECT_EQ(view.HorzScrollBar().Page, 200 - kBars.cx);
    EXPECT_GT(view.ScrollHeight(), 40 * 13);
    for (const THtmlView::TBox& box : view.Boxes()) EXPECT_LE(box.Rect.Right, 200 - kBars.cx);
    // The platform shows the same bars.
    EXPECT_EQ(platform.bars, &view);
    EXPECT_EQ(platform.vertical, view.VertScrollBar());
    EXPECT_EQ(platform.horizontal, view.HorzScrollBar());
}

TEST_F(HtmlViewScrollTest, WhatIsUnderThePointerAndTheEditBoxesMoveWithThePage) {
    const TRect before = view.ElementRect(Element("p5"));
    ASSERT_GT(before.Height(), 0);
    TEdit* edit = view.InputEdit(Element("name"));
    ASSERT_NE(edit, nullptr);
    const int editTop = edit->Top();

    // One notch: three lines of the page's text (16 pixels natively: a 16-pixel font by default).
    intptr_t result = -1;
    ASSERT_TRUE(view.WndProc(ScrollingPlatform::kWheel, static_cast<uintptr_t>(kWheelDelta), 0, result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(view.ScrollPosition(), (TPoint{0, 48}));
    EXPECT_EQ(platform.vertical.Position, 48);
    const TRect after = view.ElementRect(Element("p5"));
    EXPECT_EQ(after.Top, before.Top - 48);
    EXPECT_EQ(after.Left, before.Left);
    EXPECT_EQ(view.ElementAt(after.Left + 1, after.Top + 1), &Element("p5"));
    EXPECT_NE(view.ElementAt(before.Left + 1, before.Top + 1), &Element("p5"));
    EXPECT_EQ(edit->Top(), editTop - 48);

    // To the end: the input's box is at the view's bottom.
    view.Scroll({TScrollAxis::Vertical, TScrollCode::End, 0});
    EXPECT_EQ(view.ScrollPosition().Y, view.ScrollHeight() - 120);
    EXPECT_EQ(edit->Top(), editTop - view.ScrollPosition().Y);
    EXPECT_LE(edit->Top() + edit->Height(), 120);
    const TRect input = view.ElementRect(Element("name"));
    EXPECT_EQ(view.ElementAt(input.Left + 2, input.Top + 2), &Element("name"));
}

TEST_F(HtmlViewScrollTest, AResizeKeepsThePositionInRangeAndANewPageStartsAtTheTop) {
    view.ScrollTo({0, 100000});
    const int end = view.ScrollPosition().Y;
    ASSERT_GT(end, 0);
    // Taller: the page's end stays at the view's end.
    view.SetBounds(0, 0, 200, 220);
    EXPECT_EQ(view.ScrollPosition().Y, view.ScrollHeight() - 220);
    // Tall enough for the whole page: no bar, back at the top, laid out in the whole width.
    view.SetBounds(0, 0, 200, 2000);
    EXPECT_FALSE(view.VertScrollBar().Visible);
    EXPECT_FALSE(platform.vertical.Visible);
    EXPECT_EQ(view.ScrollPosition().Y, 0);
    EXPECT_EQ(view.HorzScrollBar().Page, 200);

    view.SetBounds(0, 0, 200, 120);
    view.ScrollTo({0, 60});
    EXPECT_EQ(view.ScrollPosition().Y, 60);
    THtmlDocument other;
    other.LoadFromString(TallPage());
    view.SetDocument(&other, {});
    EXPECT_EQ(view.ScrollPosition().Y, 0);
    view.SetDocument(nullptr, {});
}

TEST_F(HtmlViewScrollTest, AWideImageGetsAHorizontalBar) {
    THtmlDocument wide;
    wide.LoadFromString("<body><img id=pic width=500 height=40></body>");
    view.SetDocument(&wide, {});
    EXPECT_TRUE(view.HorzScrollBar().Visible);
    EXPECT_FALSE(view.VertScrollBar().Visible);
    EXPECT_EQ(view.VertScrollBar().Page, 120 - kBars.cy);
    view.Scroll({TScrollAxis::Horizontal, TScrollCode::End, 0});
    EXPECT_EQ(view.ScrollPosition().X, view.ScrollWidth() - 200);
    EXPECT_EQ(view.ElementRect(*wide.GetElementById("pic")).Right, 500 + 8 - view.ScrollPosition().X);
    view.SetDocument(nullptr, {});
}

TEST(HtmlPageWindowScrollTest, TheWheelTurnedOverTheWindowScrollsThePage) {
    ScrollingPlatform platform;
    TfrmHTML page;
    page.SetBounds(0, 0, 300, 200);
    page.LoadDocument(TallPage(200), {});
    THtmlView& view = *page.WebBrowser1;
    ASSERT_TRUE(view.VertScrollBar().Visible);
    intptr_t result = -1;
    EXPECT_TRUE(page.WndProc(ScrollingPlatform::kWheel, static_cast<uintptr_t>(2 * kWheelDelta), 0, result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(view.ScrollPosition().Y, 96);
    // Other messages go on to the form.
    EXPECT_FALSE(page.WndProc(0x7002, 0, 0, result));
    while (Application().PostedCallCount() > 0) Application().RunPostedCall();
}

TEST(HtmlPageWindowScrollTest, AWidePageWidensTheWindowWithRoomForTheBarItScrollsBy) {
    ScrollingPlatform platform;
    const std::string wide = "<img width=700 height=40>";
    for (const bool tall : {false, true}) {
        TfrmHTML page;
        page.SetBounds(0, 0, 600, 400);
        const int frame = page.Width() - page.ClientWidth();
        page.LoadDocument("<body>" + wide + (tall ? "<br><img width=10 height=2000>" : "") + "</body>", {});
        const THtmlView& view = *page.WebBrowser1;
        EXPECT_EQ(view.ScrollWidth(), 716) << tall;
        EXPECT_EQ(page.Width(), 716 + frame + (tall ? kBars.cx : 0)) << tall;
        EXPECT_EQ(view.VertScrollBar().Visible, tall);
        EXPECT_FALSE(view.HorzScrollBar().Visible) << tall;
    }
    // A page wider than the screen takes the screen's width and scrolls across.
    TfrmHTML page;
    page.LoadDocument("<img width=5000 height=40>", {});
    EXPECT_EQ(page.Width(), ScreenSize().X);
    EXPECT_TRUE(page.WebBrowser1->HorzScrollBar().Visible);
    while (Application().PostedCallCount() > 0) Application().RunPostedCall();
}

}  // namespace
}  // namespace mosaro
