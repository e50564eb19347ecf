// The "Default" theme painting into a 32-bit DIB section, probed at known points with the system
// colours the fixture sets: the classic look (flat menus off and on) and the visual styles.
// With MOSARO_SHOTS set, a menu bar with a hot item and an open popup with a submenu, a checked,
// a separator and a disabled item are written there (themes-default-*.bmp).
#include <gtest/gtest.h>
#include <windows.h>

#include "FakeVisualStyles.h"
#include "ThemeCanvasFixture.h"
#include "ThemeMenuPicture.h"
#include "classlib/SystemColors.h"
#include "tests/themes/TXRulesItems.h"
#include "themes/TXItemRules.h"
#include "themes/TXPlatform.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/TXDefaultTheme.h"
#include "themes/win32/TXThemeDrawing.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

constexpr uint32_t kMenuBarItem = ioToolbarStyle | ioAppActive;

class TXDefaultThemeTest : public ThemedCanvasTest<TTXDefaultTheme> {
protected:
    TXDefaultThemeTest() : ThemedCanvasTest("Default") {}
    // Switches visual styles on; false when the system has none to give.
    bool StylesOn() {
        SetThemeSysParam(tspXPStyles, 0);
        return ThemeSysParams().VisualStylesActive && ThemeSysParams().ThemeHandle(tcToolbar);
    }
    // Paints a caption as the themed viewers do: in the theme's caption colour.
    void Caption(const TRect& r, const TTXItemInfo& info, const char* text, uint32_t format = DT_SINGLELINE | DT_VCENTER) {
        Canvas().SetTextColor(TXColorRef(Theme().GetItemTextColor(info)));
        Theme().PaintCaption(Canvas(), r, info, text, format, false);
    }
};

TEST_F(TXDefaultThemeTest, HotPopupItemIsHighlightedAfterItsImageColumn) {
    TTXItemInfo hot = Item(vtPopupMenu, ioAppActive, true, hkMouse);
    Theme().PaintMenuItem(Canvas(), {10, 10, 150, 28}, hot);
    EXPECT_EQ(At(10, 10), Px(clHighlight));
    EXPECT_EQ(At(149, 27), Px(clHighlight));
    EXPECT_EQ(ChangedOutside({10, 10, 150, 28}), 0);
    EXPECT_EQ(Theme().GetItemTextColor(hot), clHighlightText);
    Caption({35, 10, 150, 28}, hot, "Open");
    EXPECT_GT(Count({35, 10, 150, 28}, Px(clHighlightText)), 0);

    Fresh();
    hot.Checked = true;
    hot.PopupMargin = 20;
    Theme().PaintMenuItem(Canvas(), {10, 10, 150, 28}, hot);
    EXPECT_EQ(At(31, 15), Px(clHighlight));  // Left + metric 32 + PopupMargin
    EXPECT_NE(At(30, 15), Px(clHighlight));
    // the checked image column is a pushed button: sunken
    EXPECT_EQ(At(15, 10), Px(clBtnShadow));
    EXPECT_EQ(At(10, 15), Px(clBtnShadow));
    EXPECT_EQ(At(29, 15), Px(clBtnHighlight));
    EXPECT_EQ(At(15, 27), Px(clBtnHighlight));
}

TEST_F(TXDefaultThemeTest, IdleAndDisabledPopupItemsAreNotHighlighted) {
    Theme().PaintMenuItem(Canvas(), {0, 0, 100, 18}, Item(vtPopupMenu, ioAppActive, true));
    Theme().PaintMenuItem(Canvas(), {0, 20, 100, 38}, Item(vtPopupMenu, ioAppActive, false, hkMouse));
    EXPECT_EQ(ChangedOutside({0, 0, 0, 0}), 0);
    // a disabled item selected by keyboard is hot
    Theme().PaintMenuItemFrame(Canvas(), {0, 40, 100, 58}, Item(vtPopupMenu, ioAppActive, false, hkKeyboard));
    EXPECT_EQ(At(50, 50), Px(clHighlight));
}

TEST_F(TXDefaultThemeTest, ToolbarButtonsPushedCheckedAndHot) {
    const TRect r{10, 10, 40, 32};
    TTXItemInfo item = Item(vtToolbar, kMenuBarItem, true, hkMouse);
    item.Pushed = true;
    Theme().PaintButton(Canvas(), r, item);
    EXPECT_EQ(At(20, 10), Px(clBtnShadow));  // sunken: top and left in the shadow colour
    EXPECT_EQ(At(10, 20), Px(clBtnShadow));
    EXPECT_EQ(At(39, 20), Px(clBtnHighlight));
    EXPECT_EQ(At(20, 31), Px(clBtnHighlight));
    EXPECT_EQ(At(20, 20), kBackground);

    Fresh();
    item.Pushed = false;
    Theme().PaintButton(Canvas(), r, item);
    EXPECT_EQ(At(20, 10), Px(clBtnHighlight));  // hot: raised
    EXPECT_EQ(At(39, 20), Px(clBtnShadow));
    EXPECT_EQ(At(20, 20), kBackground);

    Fresh();
    item.HoverKind = hkNone;
    item.Checked = true;
    Theme().PaintButton(Canvas(), r, item);
    EXPECT_EQ(At(20, 10), Px(clBtnShadow));
    // checked and not hovered: a checkerboard of the toolbar colour and the highlight inside
    const uint32_t a = At(11, 11), b = At(12, 11);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == Px(clBtnFace) && b == Px(clBtnHighlight)) || (b == Px(clBtnFace) && a == Px(clBtnHighlight)));
    EXPECT_EQ(At(12, 12), a);

    Fresh();
    Theme().PaintButton(Canvas(), r, Item(vtToolbar, kMenuBarItem, true));  // idle: nothing
    EXPECT_EQ(ChangedOutside({0, 0, 0, 0}), 0);
}

TEST_F(TXDefaultThemeTest, DropDownArrowsPlainAndEmbossed) {
    Theme().PaintDropDownArrow(Canvas(), {0, 0, 20, 20}, Item(vtToolbar, kMenuBarItem, true));
    // centred at (10, 9): rows of 5, 3 and 1 pixels in the menu text colour
    EXPECT_EQ(Count({0, 9, 20, 10}, Px(clMenuText)), 5);
    EXPECT_EQ(Count({0, 10, 20, 11}, Px(clMenuText)), 3);
    EXPECT_EQ(Count({0, 11, 20, 12}, Px(clMenuText)), 1);
    EXPECT_EQ(At(10, 11), Px(clMenuText));

    Fresh();
    Theme().PaintDropDownArrow(Canvas(), {0, 0, 20, 20}, Item(vtToolbar, kMenuBarItem, false));
    EXPECT_EQ(At(10, 11), Px(clBtnShadow));
    EXPECT_EQ(At(11, 12), Px(clBtnHighlight));  // the highlight one pixel down-right
    EXPECT_EQ(Count({0, 0, 20, 20}, Px(clMenuText)), 0);

    Fresh();
    TTXItemInfo pushed = Item(vtToolbar, kMenuBarItem, true);
    pushed.Pushed = true;
    pushed.IsVertical = true;
    Theme().PaintDropDownArrow(Canvas(), {0, 0, 20, 20}, pushed);
    // left-pointing and moved by (1, 1): its tip at (9, 10), its back column at x 11
    EXPECT_EQ(At(9, 10), Px(clMenuText));
    EXPECT_EQ(Count({11, 0, 12, 20}, Px(clMenuText)), 5);
}

TEST_F(TXDefaultThemeTest, TickAndRadioDot) {
    Theme().PaintCheckGlyph(Canvas(), {0, 0, 16, 16}, Item(vtPopupMenu, 0, true));
    // the tick around (7, 8) and its highlight line beside it
    for (POINT p : {POINT{5, 7}, POINT{6, 8}, POINT{7, 9}, POINT{11, 5}, POINT{11, 6}, POINT{7, 10}, POINT{5, 8}})
        EXPECT_EQ(At(p.x, p.y), Px(clBtnText)) << p.x << "," << p.y;
    for (POINT p : {POINT{4, 7}, POINT{4, 8}, POINT{7, 11}, POINT{12, 6}, POINT{12, 5}})
        EXPECT_EQ(At(p.x, p.y), Px(clBtnHighlight)) << p.x << "," << p.y;

    Fresh();
    Theme().PaintCheckGlyph(Canvas(), {0, 0, 16, 16}, Item(vtPopupMenu, 0, false));
    EXPECT_EQ(At(7, 9), Px(clGrayText));
    EXPECT_EQ(Count({0, 0, 16, 16}, Px(clBtnHighlight)), 0);

    Fresh();
    Theme().PaintCheckGlyph(Canvas(), {0, 0, 16, 16}, Item(vtPopupMenu, ioRadioItem, true));
    EXPECT_EQ(At(7, 8), Px(clBtnText));  // the dot's middle
    EXPECT_GT(Count({4, 4, 12, 12}, Px(clBtnHighlight)), 0);  // its ring
    EXPECT_EQ(ChangedOutside({4, 4, 12, 12}), 0);
}

TEST_F(TXDefaultThemeTest, SeparatorsAndTheirInsets) {
    EXPECT_EQ(Theme().GetIntegerMetrics(tmMenuSeparatorSize), -1);  // the framework's own height
    Theme().PaintSeparator(Canvas(), {0, 0, 100, 9}, Item(vtPopupMenu, 0, true), true, false);
    // a menu separator: inset 12, the etched line from the middle - 1
    EXPECT_EQ(At(12, 3), Px(clBtnShadow));
    EXPECT_EQ(At(87, 3), Px(clBtnShadow));
    EXPECT_EQ(At(50, 4), Px(clBtnHighlight));
    EXPECT_EQ(At(11, 3), kBackground);
    EXPECT_EQ(At(88, 3), kBackground);
    EXPECT_EQ(ChangedOutside({12, 3, 88, 5}), 0);

    Fresh();
    Theme().PaintSeparator(Canvas(), {0, 0, 100, 9}, Item(vtPopupMenu, 0, false), true, false);  // blank
    EXPECT_EQ(ChangedOutside({0, 0, 0, 0}), 0);

    // a toolbar's vertical line with indent: inset 4, from the middle - 1
    Theme().PaintSeparator(Canvas(), {0, 0, 6, 30}, Item(vtToolbar, ioToolbarStyle, true), false, true);
    EXPECT_EQ(At(2, 4), Px(clBtnShadow));
    EXPECT_EQ(At(2, 25), Px(clBtnShadow));
    EXPECT_EQ(At(3, 15), Px(clBtnHighlight));
    EXPECT_EQ(ChangedOutside({2, 4, 4, 26}), 0);

    Fresh();
    Theme().PaintSeparator(Canvas(), {0, 0, 6, 30}, Item(vtToolbar | vtFloating, ioToolbarStyle, true), false, true);
    EXPECT_EQ(ChangedOutside({2, 1, 4, 29}), 0);  // floating: inset 1
    EXPECT_EQ(At(2, 1), Px(clBtnShadow));
}

TEST_F(TXDefaultThemeTest, PopupFramesOfEachKind) {
    TTXPopupInfo info{};
    info.ViewType = vtListPopup;
    Theme().PaintPopupNCArea(Canvas(), {0, 0, 60, 40}, info);
    EXPECT_EQ(At(0, 10), Px(clBtnShadow));
    EXPECT_EQ(At(1, 10), Px(clWindow));
    EXPECT_EQ(At(2, 10), Px(clWindow));
    EXPECT_EQ(At(3, 10), kBackground);

    Fresh();
    info.ViewType = vtPopupMenu;
    Theme().PaintPopupNCArea(Canvas(), {0, 0, 60, 40}, info);
    EXPECT_EQ(At(0, 10), Px(cl3DLight));  // raised: outer then inner edge, then the menu colour
    EXPECT_EQ(At(1, 10), Px(clBtnHighlight));
    EXPECT_EQ(At(59, 10), Px(cl3DDkShadow));
    EXPECT_EQ(At(58, 10), Px(clBtnShadow));
    EXPECT_EQ(At(2, 10), Px(clMenu));
    EXPECT_EQ(At(3, 10), kBackground);

    Fresh();
    info.ViewType = vtToolboxPopup;
    Theme().PaintPopupNCArea(Canvas(), {0, 0, 60, 40}, info);
    EXPECT_EQ(At(2, 10), Px(clBtnFace));

    Fresh();
    SetThemeSysParam(tspFlatMenuStyle, fmsAlwaysFlat);
    info.ViewType = vtPopupMenu;
    Theme().PaintPopupNCArea(Canvas(), {0, 0, 60, 40}, info);
    EXPECT_EQ(At(0, 10), Px(clBtnShadow));
    EXPECT_EQ(At(1, 10), Px(ThemeSysParams().MenuColor));
    EXPECT_EQ(At(2, 10), Px(ThemeSysParams().MenuColor));
    EXPECT_EQ(At(3, 10), kBackground);
}

TEST_F(TXDefaultThemeTest, FlatMenuBarItemsAreFilledWithTheHighlightWhenHot) {
    SetThemeSysParam(tspFlatMenuStyle, fmsAlwaysFlat);
    ASSERT_TRUE(ThemeSysParams().FlatMenus);
    Theme().PaintButton(Canvas(), {0, 0, 40, 20}, Item(vtMenuBar, kMenuBarItem, true, hkMouse));
    EXPECT_EQ(Count({0, 0, 40, 20}, Px(clHighlight)), 40 * 20);
    EXPECT_EQ(Theme().GetItemTextColor(Item(vtMenuBar, kMenuBarItem, true, hkMouse)), clHighlightText);
    Fresh();
    Theme().PaintButton(Canvas(), {0, 0, 40, 20}, Item(vtMenuBar, kMenuBarItem, true));
    EXPECT_EQ(ChangedOutside({0, 0, 0, 0}), 0);
    // a classic menu bar's items grey out while the application is inactive
    SetThemeSysParam(tspFlatMenuStyle, fmsNeverFlat);
    EXPECT_EQ(Theme().GetItemTextColor(Item(vtMenuBar, ioToolbarStyle, true)), clGrayText);
    EXPECT_EQ(Theme().GetItemTextColor(Item(vtMenuBar, kMenuBarItem, true)), clBtnText);
}

TEST_F(TXDefaultThemeTest, ChevronGlyphBits) {
    Theme().PaintChevron(Canvas(), {0, 0, 13, 20}, Item(vtToolbar, ioToolbarStyle, true));
    const TPoint o = GlyphOrigin({0, 4, 13, 9}, kChevronHorzGlyph);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(At(o.X + x, o.Y + y), GlyphBit(kChevronHorzGlyph, x, y) ? Px(clBtnText) : kBackground)
                << x << "," << y;
    EXPECT_EQ(ChangedOutside({o.X, o.Y, o.X + 8, o.Y + 5}), 0);

    Fresh();
    TTXItemInfo vertical = Item(vtToolbar, ioToolbarStyle, false);
    vertical.IsVertical = true;
    Theme().PaintChevron(Canvas(), {0, 0, 20, 13}, vertical);
    const TPoint v = GlyphOrigin({11, 0, 16, 13}, kChevronVertGlyph);
    EXPECT_EQ(At(v.X, v.Y), Px(clBtnShadow));  // disabled: embossed
    EXPECT_EQ(At(v.X + 1, v.Y + 1), Px(clBtnShadow));
    EXPECT_EQ(At(v.X + 2, v.Y + 3), Px(clBtnShadow));
    EXPECT_EQ(At(v.X + 3, v.Y + 4), Px(clBtnHighlight));
}

TEST_F(TXDefaultThemeTest, ToolbarDragHandleAndCloseButton) {
    TTXToolbarInfo info = DraggableToolbar(dhDouble, 22);
    Canvas().SetBrushColor(TXColorRef(clBtnFace));
    Theme().PaintToolbarNCArea(Canvas(), {0, 0, 100, 26}, info);
    EXPECT_EQ(At(50, 1), Px(clBtnFace));  // filled with the brush
    // two raised bars, three pixels across, at 2 and 5 into the handle
    EXPECT_EQ(At(4, 10), Px(clBtnHighlight));
    EXPECT_EQ(At(5, 10), Px(clBtnFace));
    EXPECT_EQ(At(6, 10), Px(clBtnShadow));
    EXPECT_EQ(At(7, 10), Px(clBtnHighlight));
    EXPECT_EQ(At(9, 10), Px(clBtnShadow));
    EXPECT_EQ(At(10, 10), Px(clBtnFace));
    EXPECT_EQ(At(4, 22), Px(clBtnHighlight));  // the highlight pixel at the bar's end
    EXPECT_EQ(At(4, 2), Px(clBtnFace));

    Fresh();
    info.DragHandleStyle = dhSingle;
    info.CloseButtonState = cbsVisible | cbsPushed;
    Canvas().SetBrushColor(TXColorRef(clBtnFace));
    Theme().PaintToolbarNCArea(Canvas(), {0, 0, 100, 36}, info);
    // the close button: a 13-pixel square at the border, sunken, its cross moved by one
    EXPECT_EQ(At(8, 2), Px(clBtnShadow));
    EXPECT_EQ(At(14, 8), Px(clBtnHighlight));
    const TPoint o = GlyphOrigin({2, 2, 15, 15}, kToolbarCloseGlyph);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(At(o.X + 1 + x, o.Y + 1 + y), GlyphBit(kToolbarCloseGlyph, x, y) ? Px(clBtnText) : Px(clBtnFace))
                << x << "," << y;
    // the single bar below it, five pixels into the handle
    EXPECT_EQ(At(7, 25), Px(clBtnHighlight));
    EXPECT_EQ(At(9, 25), Px(clBtnShadow));
    EXPECT_EQ(At(7, 16), Px(clBtnFace));
}

TEST_F(TXDefaultThemeTest, DisabledCaptionsAreEmbossedOnlyInTheClassicLook) {
    const TRect r{10, 10, 80, 30};
    const TTXItemInfo disabled = Item(vtPopupMenu, ioAppActive, false);
    EXPECT_EQ(Theme().GetItemTextColor(disabled), clGrayText);
    Caption(r, disabled, "Mg");
    EXPECT_GT(Count({10, 10, 81, 31}, Px(clBtnHighlight)), 0);
    EXPECT_GT(Count({10, 10, 81, 31}, Px(clBtnShadow)), 0);
    EXPECT_EQ(ChangedOutside({10, 10, 81, 31}), 0);

    if (!StylesOn()) GTEST_SKIP() << "no visual styles here";
    Fresh();
    Caption(r, disabled, "Mg");
    EXPECT_EQ(Count({0, 0, 160, 100}, Px(clBtnHighlight)), 0);
    EXPECT_GT(Count({10, 10, 80, 30}, Px(clGrayText)), 0);
}

TEST_F(TXDefaultThemeTest, VisualStylesDrawTheirPartsAndAnswerTheirMetrics) {
    // classic first: no dock painting, the classic margins and split width
    Theme().PaintDock(Canvas(), {0, 0, 100, 30}, {0, 0, 100, 30}, dkTop);
    EXPECT_EQ(ChangedOutside({0, 0, 0, 0}), 0);
    EXPECT_FALSE(Theme().GetBooleanMetrics(bmDockThemedBackground));
    EXPECT_EQ(Theme().GetIntegerMetrics(tmSplitDropDownWidth), 11);
    TTXMargins m{};
    Theme().GetMargins(midToolbarButton, m);
    EXPECT_EQ(m, (TTXMargins{2, 2, 2, 2}));

    if (!StylesOn()) GTEST_SKIP() << "no visual styles here";
    EXPECT_TRUE(Theme().GetBooleanMetrics(bmDockThemedBackground));
    Theme().PaintDock(Canvas(), {0, 0, 100, 30}, {0, 0, 100, 30}, dkTop);
    EXPECT_GT(100 * 30 - Count({0, 0, 100, 30}, kBackground), 0);
    // the split part's width from the style (Wine: 5 + 2)
    EXPECT_GT(Theme().GetIntegerMetrics(tmSplitDropDownWidth), 2);
    Fresh();
    TTXItemInfo hot = Item(vtToolbar, kMenuBarItem, true, hkMouse);
    Theme().PaintButton(Canvas(), {0, 0, 30, 22}, hot);
    EXPECT_GT(30 * 22 - Count({0, 0, 30, 22}, kBackground), 0);
    EXPECT_EQ(ChangedOutside({0, 0, 30, 22}), 0);
}

// With visual styles the margins come from the style (a library of the test's own answers): a
// toolbar button's are its content margins (property 3602 of the button part in its hot state),
// a status-bar pane's the inset of its content rectangle in a 100 x 100 one; a style without
// them leaves the classic margins. Menu items keep theirs either way.
TEST_F(TXDefaultThemeTest, WithVisualStylesTheMarginsAreTheStyles) {
    FakeVisualStyles styles;
    ASSERT_TRUE(ThemeSysParams().VisualStylesActive);
    TTXMargins m{};
    const struct {
        int Id;
        TTXMargins Styled, Classic;
    } cases[] = {
        {midToolbarButton, {3, 4, 5, 6}, {2, 2, 2, 2}},
        {midStatusPane, {4, 7, 2, 1}, {1, 3, 1, 1}},
        {midMenuItem, {0, 0, 2, 2}, {0, 0, 2, 2}},
    };
    FakeVisualStyles::Margins[{1, 3603}] = MARGINS{9, 9, 9, 9};  // not the content margins
    for (const auto& c : cases) {
        Theme().GetMargins(c.Id, m);
        EXPECT_EQ(m, c.Classic) << c.Id << " without the style's answers";
    }
    FakeVisualStyles::Margins[{1, 3602}] = MARGINS{3, 4, 5, 6};
    FakeVisualStyles::ContentInsets[1] = RECT{4, 2, 7, 1};
    for (const auto& c : cases) {
        Theme().GetMargins(c.Id, m);
        EXPECT_EQ(m, c.Styled) << c.Id;
    }
}

TEST_F(TXDefaultThemeTest, ColoursFollowASystemColourChange) {
    EXPECT_EQ(Theme().GetViewColor(vtToolbar), clBtnFace);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const int index = COLOR_BTNFACE;
    const COLORREF other = RGB(0xB0, 0xC0, 0xD0);
    SetSysColors(1, &index, &other);
    ThemeManager()->NotifyAll();
    const TColor panel = Theme().GetViewColor(vtPanelClass);
    EXPECT_EQ(panel, NearestBlend(clBtnFace, clWindow, 64));
    EXPECT_EQ(ResolveColor(panel) & 0xFF, static_cast<TColor>((0xB0 * 64 + 0xFF * 191) >> 8));
    SetSysColors(1, &index, &face);
}

}  // namespace

TEST(TXNearestColor, ATrueColourDisplayShowsEveryColourAsItIs) {
    // the blended colours of the themes' colour caches go through the display's nearest colour
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    if (bits < 24) GTEST_SKIP() << "a display of " << bits << " bits";
    for (uint32_t c : {0x123456u, 0x7F7F7Fu, 0xFEDCBAu, 0x010203u}) EXPECT_EQ(TXPlatform().NearestColor(c), c);
    EXPECT_EQ(NearestBlend(clWhite, clBlack, 128), 0x7F7F7F);
}

TEST_F(TXDefaultThemeTest, MenuPicturesOfEachLook) {
    Fresh(kMenuPictureWidth, kMenuPictureHeight);
    PaintMenuPicture(Theme(), Canvas());
    WriteShot("themes-default-classic.bmp");
    EXPECT_EQ(At(20, 2), Px(clBtnShadow));    // the open menu-bar item, pushed
    EXPECT_EQ(At(80, 44), Px(clHighlight));   // the hot item with the open submenu
    EXPECT_EQ(At(4, 30), Px(cl3DLight));      // the popup's raised frame
    EXPECT_EQ(At(240, 45), Px(clHighlight));  // the submenu's item selected by keyboard

    Fresh(kMenuPictureWidth, kMenuPictureHeight);
    SetThemeSysParam(tspFlatMenuStyle, fmsAlwaysFlat);
    PaintMenuPicture(Theme(), Canvas());
    WriteShot("themes-default-flat.bmp");
    EXPECT_EQ(At(20, 2), Px(clHighlight));  // the open menu-bar item, filled
    EXPECT_EQ(At(4, 30), Px(clBtnShadow));  // the popup's flat frame

    if (!StylesOn()) GTEST_SKIP() << "no visual styles here";
    Fresh(kMenuPictureWidth, kMenuPictureHeight);
    PaintMenuPicture(Theme(), Canvas());
    WriteShot("themes-default-xp.bmp");
    EXPECT_EQ(At(80, 44), Px(clHighlight));
}
