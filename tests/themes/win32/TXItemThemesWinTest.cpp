// The themed viewers painting a menu bar and its open popup through each of the three real themes
// (classic look, menus never flat, the system colours of the fixture), and a toolbar with an image
// button, a hot split button, a drop-down button, a separator and a checked button, probed at
// known points: the open, hot and checked items, split parts, arrows, separators and their insets,
// and captions whose text-coloured pixels lie inside the rectangle the theme was given. With
// MOSARO_SHOTS set, each theme's picture is written there (themes-items-*.bmp).
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>

#include "ThemeCanvasFixture.h"
#include "classlib/SystemColors.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "themes/TXItem.h"
#include "themes/TXItemViewer.h"
#include "themes/TXNexus.h"
#include "themes/TXOfficeXPRules.h"
#include "themes/TXPopup.h"
#include "themes/TXThemeRegistry.h"
#include "themes/win32/TXDefaultTheme.h"
#include "themes/win32/TXOfficeXPTheme.h"
#include "themes/win32/TXStripesTheme.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/TBImageList.h"

namespace mosaro {
namespace {

using testing::Px;

// One caption a theme was asked to paint: where, for which item, in which colour.
struct PaintedCaption {
    TRect Rect;
    TTXItemInfo Info;
    uint32_t TextColor = 0;
};

// A real theme that also notes every caption it paints.
template <class Base>
class CaptionSpy : public Base {
public:
    explicit CaptionSpy(std::string name) : Base(std::move(name)) {}
    static inline std::vector<PaintedCaption>* Captions = nullptr;
    void PaintCaption(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info, const std::string& caption,
                      uint32_t format, bool rotated) override {
        if (Captions) {
            const COLORREF c = GetTextColor(canvas.DC());
            Captions->push_back({rect, info, static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c))});
        }
        Base::PaintCaption(canvas, rect, info, caption, format, rotated);
    }
};

constexpr int kWidth = 300, kHeight = 190;
constexpr int kToolbarTop = 160;  // where the toolbar row is painted

// A 16 x 16 image: a blue square with a white diagonal.
std::vector<uint32_t> SquareImage() {
    std::vector<uint32_t> pixels(16 * 16, 0);
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x) pixels[static_cast<size_t>(y * 16 + x)] = x == y ? 0xFFFFFFFF : 0xFF2040C0;
    return pixels;
}

class TXItemThemes : public testing::ThemeCanvasTest {
protected:
    testing::ScopedTBFakes fakes;
    testing::HeadlessPopupFactory popups;
    testing::FakeHost host;
    TTBRootItem root;
    TTXSubmenuItem* file = nullptr;
    TTXSubmenuItem* open = nullptr;
    TTXSeparatorItem* separator = nullptr;
    TTXItem* pause = nullptr;
    TTXItem* help = nullptr;
    std::unique_ptr<TTBView> bar;
    // the toolbar row
    testing::FakeHost toolHost;
    TTBImageList images{16, 16};
    TTBRootItem tools;
    TTXSubmenuItem* split = nullptr;
    TTXSubmenuItem* zoom = nullptr;
    TTXSeparatorItem* toolSeparator = nullptr;
    TTXItem* grid = nullptr;
    std::unique_ptr<TTBView> toolbar;
    std::vector<PaintedCaption> toolCaptions;
    TTBView* popup = nullptr;
    TRect popupClient;  // in picture coordinates
    std::vector<PaintedCaption> barCaptions, popupCaptions;
    ITXPopupFactory* savedPopups_ = nullptr;
    ITBPopupFactory* savedTBPopups_ = nullptr;

    void SetUp() override {
        ThemeCanvasTest::SetUp();
        savedTBPopups_ = SetTBPopupFactory(&popups);
        savedPopups_ = SetTXPopupFactory(&HeadlessTXPopupFactory());
        ResetTBMenuFont();
        RegisterTheme("Default", ThemeFactory<CaptionSpy<TTXDefaultTheme>>());
        RegisterTheme("OfficeXP", ThemeFactory<CaptionSpy<TTXOfficeXPTheme>>());
        RegisterTheme("Stripes", ThemeFactory<CaptionSpy<TTXStripesTheme>>());
        host.origin = {0, 0};
        host.client = {kWidth, 22};
        // a menu bar: File (open), Game, Pause (checked), Help
        file = Add<TTXSubmenuItem>(root, "&File");
        Add<TTXSubmenuItem>(root, "&Game");
        pause = Add<TTXItem>(root, "&Pause");
        pause->SetChecked(true);
        help = Add<TTXItem>(root, "&Help");
        // File's popup: a shortcut, a hot submenu item, a checked and a radio item, a separator
        // and a disabled item
        Add<TTXItem>(*file, "&New\tF2");
        open = Add<TTXSubmenuItem>(*file, "&Open");
        Add<TTXItem>(*open, "Recent");
        Add<TTXItem>(*file, "&Sound")->SetChecked(true);
        separator = Add<TTXSeparatorItem>(*file, "");
        auto* radio = Add<TTXItem>(*file, "&Mode");
        radio->SetChecked(true);
        radio->SetRadioItem(true);
        Add<TTXItem>(*file, "E&xit")->SetEnabled(false);
        // the toolbar: an image with its caption, a split button, a drop-down button, a separator
        // and a checked image button
        images.Add(SquareImage());
        tools.SetSubMenuImages(&images);
        auto* go = Add<TTXItem>(tools, "Go");
        go->SetImageIndex(0);
        go->SetDisplayMode(nbdmImageAndText);
        split = Add<TTXSubmenuItem>(tools, "Open");
        split->SetDropdownCombo(true);
        Add<TTXItem>(*split, "Recent");
        zoom = Add<TTXSubmenuItem>(tools, "Zoom");
        zoom->SetOptions(tboDropdownArrow);
        Add<TTXItem>(*zoom, "100%");
        toolSeparator = Add<TTXSeparatorItem>(tools, "");
        grid = Add<TTXItem>(tools, "Grid");
        grid->SetImageIndex(0);
        grid->SetChecked(true);
        toolHost.client = {kWidth, 28};
    }
    void TearDown() override {
        CaptionSpy<TTXDefaultTheme>::Captions = nullptr;
        CaptionSpy<TTXOfficeXPTheme>::Captions = nullptr;
        CaptionSpy<TTXStripesTheme>::Captions = nullptr;
        bar.reset();
        toolbar.reset();
        tools.SetSubMenuImages(nullptr);
        StopNexus();
        ClearThemeRegistry();
        SetTXPopupFactory(savedPopups_);
        SetTBPopupFactory(savedTBPopups_);
        ResetTBMenuFont();
        ThemeCanvasTest::TearDown();
    }

    template <typename T>
    static T* Add(TTBCustomItem& parent, const std::string& caption) {
        auto* item = new T();
        item->SetCaption(caption);
        parent.Add(item);
        return item;
    }
    void SpyOn(std::vector<PaintedCaption>* captions) {
        CaptionSpy<TTXDefaultTheme>::Captions = captions;
        CaptionSpy<TTXOfficeXPTheme>::Captions = captions;
        CaptionSpy<TTXStripesTheme>::Captions = captions;
    }

    // The menu bar with File open and Open hot in its popup, painted through Theme into the picture.
    void PaintScene(const std::string& themeName) {
        StartNexus(themeName);
        TTXTheme& theme = CurrentTheme();
        Fresh(kWidth, kHeight);
        bar = std::make_unique<TTBView>(nullptr, nullptr, &root, &host, true, false, false);
        bar->Style |= vsMenuBar;
        bar->ValidatePositions();
        bar->SetSelected(bar->Find(file));
        ASSERT_TRUE(bar->OpenChildPopup(false));
        popup = bar->OpenViewerView();
        popup->ValidatePositions();
        popup->SetSelected(popup->Find(open));

        const TRect barRect{0, 0, kWidth, bar->Find(file)->BoundsRect.Bottom + 2};
        theme.PaintBackgnd(Canvas(), {}, barRect, barRect, theme.GetViewColor(vtMenuBar), false, vtMenuBar);
        SpyOn(&barCaptions);
        bar->DrawSubitems(Canvas());

        // the popup: its client where the framework placed it, the theme's frame around it
        auto& window = static_cast<TTBHeadlessPopupWindow&>(*bar->OpenViewerWindow());
        const TSize nc = window.NCSize();
        popupClient = {window.Bounds.Left + nc.cx, window.Bounds.Top + nc.cy, window.Bounds.Right - nc.cx,
                       window.Bounds.Bottom - nc.cy};
        TTXPopupInfo info{};
        info.ViewType = vtPopupMenu;
        theme.GetViewBorder(vtPopupMenu, info.BorderSize);
        const TRect frame{popupClient.Left - info.BorderSize.X, popupClient.Top - info.BorderSize.Y,
                          popupClient.Right + info.BorderSize.X, popupClient.Bottom + info.BorderSize.Y};
        const TRect title = bar->Find(file)->BoundsRect;
        info.ParentRect = {title.Left - frame.Left, title.Top - frame.Top, title.Right - frame.Left,
                           title.Bottom - frame.Top};
        theme.PaintPopupNCArea(Canvas(), frame, info);
        theme.PaintBackgnd(Canvas(), {}, popupClient, popupClient, theme.GetViewColor(vtPopupMenu), false,
                           vtPopupMenu);
        SpyOn(&popupCaptions);
        {
            TTBCanvas inPopup(DC());
            SetViewportOrgEx(DC(), popupClient.Left, popupClient.Top, nullptr);
            popup->DrawSubitems(inPopup);
        }
        // the toolbar row, Open hot
        toolbar = std::make_unique<TTBView>(nullptr, nullptr, &tools, &toolHost, true, false, false);
        toolbar->ValidatePositions();
        toolbar->SetSelected(toolbar->Find(split));
        const TRect row{0, kToolbarTop, kWidth, kHeight};
        theme.PaintBackgnd(Canvas(), {}, row, row, theme.GetViewColor(vtToolbar), false, vtToolbar);
        SpyOn(&toolCaptions);
        {
            TTBCanvas inToolbar(DC());
            SetViewportOrgEx(DC(), 0, kToolbarTop, nullptr);
            toolbar->DrawSubitems(inToolbar);
        }
        SpyOn(nullptr);
        WriteShot(("themes-items-" + themeName + ".bmp").c_str());
    }
    TRect InToolbar(TTBCustomItem* item) {
        const TRect r = toolbar->Find(item)->BoundsRect;
        return {r.Left, r.Top + kToolbarTop, r.Right, r.Bottom + kToolbarTop};
    }

    static TTXTheme& theme() { return CurrentTheme(); }
    // An item's rectangle in the picture.
    TRect InBar(TTBCustomItem* item) { return bar->Find(item)->BoundsRect; }
    TRect InPopup(TTBCustomItem* item) {
        const TRect r = popup->Find(item)->BoundsRect;
        return {r.Left + popupClient.Left, r.Top + popupClient.Top, r.Right + popupClient.Left,
                r.Bottom + popupClient.Top};
    }

    // Every enabled caption shows some pixels of its colour inside its rectangle (one pixel more
    // to the right and below, where a pushed caption moves); inside the items of Plain, no pixel
    // of that colour lies outside the item's caption rectangles.
    void CheckCaptions(const std::vector<PaintedCaption>& captions, TPoint origin,
                       const std::vector<TRect>& plainItems) {
        ASSERT_FALSE(captions.empty());
        for (const PaintedCaption& c : captions) {
            if (!c.Info.Enabled) continue;
            const RECT r{c.Rect.Left + origin.X, c.Rect.Top + origin.Y, c.Rect.Right + origin.X + 1,
                         c.Rect.Bottom + origin.Y + 1};
            EXPECT_GT(Count(r, c.TextColor), 0) << r.left << "," << r.top;
        }
        for (const TRect& item : plainItems) {
            const RECT inner{item.Left + 2, item.Top + 2, item.Right - 2, item.Bottom - 2};
            for (const PaintedCaption& c : captions) {
                int outside = 0;
                for (int y = inner.top; y < inner.bottom; ++y)
                    for (int x = inner.left; x < inner.right; ++x) {
                        const bool inCaption = x >= c.Rect.Left + origin.X && x <= c.Rect.Right + origin.X &&
                                               y >= c.Rect.Top + origin.Y && y <= c.Rect.Bottom + origin.Y;
                        const bool inItem = c.Rect.Left + origin.X >= item.Left && c.Rect.Right + origin.X <= item.Right &&
                                            c.Rect.Top + origin.Y >= item.Top && c.Rect.Bottom + origin.Y <= item.Bottom;
                        if (inItem && !inCaption && At(x, y) == c.TextColor) ++outside;
                    }
                EXPECT_EQ(outside, 0) << "item at " << item.Left << "," << item.Top;
            }
        }
    }
};

TEST_F(TXItemThemes, DefaultClassic) {
    PaintScene("Default");
    const TRect title = InBar(file);
    EXPECT_EQ(At(title.Left + 5, title.Top), Px(clBtnShadow));  // the open title is sunken
    EXPECT_EQ(At(title.Left, title.Top + 5), Px(clBtnShadow));
    // the checked title, not hot: a checkerboard of the face and the highlight inside its edge
    const TRect checked = InBar(pause);
    const uint32_t a = At(checked.Left + 1, checked.Top + 1), b = At(checked.Left + 2, checked.Top + 1);
    EXPECT_TRUE((a == Px(clBtnFace) && b == Px(clBtnHighlight)) || (b == Px(clBtnFace) && a == Px(clBtnHighlight)));
    // the hot item is filled with the highlight
    const TRect hot = InPopup(open);
    EXPECT_EQ(At(hot.Left + 1, hot.Top), Px(clHighlight));
    EXPECT_EQ(At(hot.Right - 1, hot.Bottom - 1), Px(clHighlight));
    // the separator: an etched line inset 12 pixels at both ends
    const TRect sep = InPopup(separator);
    const int y = (sep.Top + sep.Bottom) / 2 - 1;
    EXPECT_EQ(At(sep.Left + 12, y), Px(clBtnShadow));
    EXPECT_EQ(At(sep.Right - 13, y), Px(clBtnShadow));
    EXPECT_EQ(At(sep.Left + 20, y + 1), Px(clBtnHighlight));
    EXPECT_NE(At(sep.Left + 11, y), Px(clBtnShadow));
    EXPECT_NE(At(sep.Right - 12, y), Px(clBtnShadow));
    CheckCaptions(barCaptions, {0, 0}, {InBar(help)});
    CheckCaptions(popupCaptions, {popupClient.Left, popupClient.Top}, {});
    CheckCaptions(toolCaptions, {0, kToolbarTop}, {});
    // the hot split button: both parts raised, the arrow part's arrow in the menu text colour
    const TRect whole = InToolbar(split);
    const int arrowLeft = whole.Right - theme().GetIntegerMetrics(tmSplitDropDownWidth);
    EXPECT_EQ(At(whole.Left + 5, whole.Top), Px(clBtnHighlight));
    EXPECT_EQ(At(arrowLeft - 1, whole.Top + 5), Px(clBtnShadow));  // the button part's right edge
    EXPECT_EQ(At(arrowLeft + 2, whole.Top), Px(clBtnHighlight));
    EXPECT_GT(Count({arrowLeft, whole.Top, whole.Right, whole.Bottom}, Px(clMenuText)), 0);
    // the drop-down button's arrow lies in its strip
    const TRect z = InToolbar(zoom);
    EXPECT_GT(Count({z.Right - 11, z.Top, z.Right - 3, z.Bottom}, Px(clMenuText)), 0);
    EXPECT_EQ(Count({z.Left, z.Top, z.Right - 11, z.Bottom}, Px(clMenuText)), 0);
    // the toolbar separator: a vertical etched line, inset 4 at both ends
    const TRect ts = InToolbar(toolSeparator);
    const int x = (ts.Left + ts.Right) / 2 - 1;
    EXPECT_EQ(At(x, ts.Top + 4), Px(clBtnShadow));
    EXPECT_EQ(At(x, ts.Bottom - 5), Px(clBtnShadow));
    EXPECT_EQ(At(x + 1, (ts.Top + ts.Bottom) / 2), Px(clBtnHighlight));
    EXPECT_NE(At(x, ts.Top + 3), Px(clBtnShadow));
    // the checked image button, not hot: sunken
    const TRect g = InToolbar(grid);
    EXPECT_EQ(At(g.Left + 5, g.Top), Px(clBtnShadow));
    EXPECT_EQ(At(g.Right - 1, g.Top + 5), Px(clBtnHighlight));
}

TEST_F(TXItemThemes, OfficeXP) {
    PaintScene("OfficeXP");
    auto& theme = static_cast<TTXOfficeXPTheme&>(CurrentTheme());
    // the popup shares the open title's bottom row
    EXPECT_EQ(popupClient.Top - 3, InBar(file).Bottom - 1);
    // the hot item's frame, one pixel in from the image column's edge
    const TRect hot = InPopup(open);
    const TTXItemInfo hotInfo = static_cast<TTXItemViewer*>(popup->Find(open))->ItemInfo(true, false);
    EXPECT_EQ(At(hot.Left + 1, (hot.Top + hot.Bottom) / 2), Px(XPItemStates(theme.Colors(), hotInfo).Frame));
    // the separator: the image column runs on through it, the line starts 9 pixels after it
    const TRect sep = InPopup(separator);
    const int margin = GetPopupMargin(*popup->Find(separator));
    const int y = (sep.Top + sep.Bottom) / 2;
    EXPECT_EQ(At(sep.Left + 2, y), Px(theme.Colors().ToolbarColor));
    EXPECT_EQ(At(sep.Left + margin + 9, y), Px(theme.Colors().MenuSeparatorColor));
    EXPECT_EQ(At(sep.Right - 1, y), Px(theme.Colors().MenuSeparatorColor));
    EXPECT_NE(At(sep.Left + margin + 8, y), Px(theme.Colors().MenuSeparatorColor));
    CheckCaptions(barCaptions, {0, 0}, {InBar(help)});
    CheckCaptions(popupCaptions, {popupClient.Left, popupClient.Top}, {});
    CheckCaptions(toolCaptions, {0, kToolbarTop}, {});
    // the hot split button: the two parts share one frame line where they meet
    const TRect whole = InToolbar(split);
    const TTXItemInfo hotSplit = static_cast<TTXItemViewer*>(toolbar->Find(split))->ItemInfo(true, false);
    const uint32_t frame = Px(XPToolbarStates(theme.Colors(), hotSplit).Frame);
    EXPECT_EQ(At(whole.Left, whole.Top + 5), frame);
    EXPECT_EQ(At(whole.Right - 1, whole.Top + 5), frame);
    EXPECT_EQ(At(whole.Right - 12 - 1, whole.Top + 5), frame);  // metric 10 is 12
    EXPECT_NE(At(whole.Right - 12, whole.Top + 5), frame);
}

TEST_F(TXItemThemes, Stripes) {
    PaintScene("Stripes");
    auto& theme = static_cast<TTXStripesTheme&>(CurrentTheme());
    // the separator: a line in the theme's grey one pixel in from both ends
    const TRect sep = InPopup(separator);
    const int y = (sep.Top + sep.Bottom) / 2;
    EXPECT_EQ(At(sep.Left + 1, y), Px(theme.GrayColor()));
    EXPECT_EQ(At(sep.Right - 2, y), Px(theme.GrayColor()));
    EXPECT_NE(At(sep.Left, y), Px(theme.GrayColor()));
    CheckCaptions(barCaptions, {0, 0}, {InBar(help)});
    CheckCaptions(popupCaptions, {popupClient.Left, popupClient.Top}, {});
    CheckCaptions(toolCaptions, {0, kToolbarTop}, {});
}

}  // namespace
}  // namespace mosaro
