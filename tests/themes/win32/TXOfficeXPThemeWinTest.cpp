// The "OfficeXP" theme painting into 32-bit DIB sections, probed at known points, with system
// colours the test sets: buttons in their states, menu items with their image column, separators
// and their insets, ticks, the popup border and the line joining it to its open parent item,
// toolbar corners and grips, floating frames, glyph bits, controls, images, and the colour set
// following the system. Text pixels are never asserted on. With MOSARO_SHOTS set, the pictures
// are written there ("themes-officexp-*.bmp").
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Exceptions.h"
#include "classlib/Forms.h"
#include "classlib/SystemColors.h"
#include "ThemeCanvasFixture.h"
#include "classlib/win32/DibSection.h"
#include "themes/TXColors.h"
#include "themes/TXImageEffects.h"
#include "themes/TXItemRules.h"
#include "themes/TXOfficeXPGeometry.h"
#include "themes/TXOfficeXPGlyphs.h"
#include "themes/TXPlatform.h"
#include "themes/TXThemeGeometry.h"
#include "themes/TXThemeManager.h"
#include "themes/TXThemeRegistry.h"
#include "themes/TXThemeSystem.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/TXOfficeXPDraw.h"
#include "themes/win32/TXOfficeXPTheme.h"
#include "tests/themes/TXRulesItems.h"
#include "toolbars/TBImageList.h"
#include "toolbars/win32/TBCanvas.h"

using namespace mosaro;

namespace {

constexpr uint32_t kBackground = mosaro::testing::TThemePicture::kBackground;

using mosaro::testing::ChangedWhenTheOriginMoves;
using mosaro::testing::Px;
using mosaro::testing::TThemePicture;
using mosaro::testing::WriteDibShot;
using mosaro::testing::XPItem;

// The system colours the theme is computed from, set for each test and put back afterwards.
const int kIndexes[] = {COLOR_MENU,          COLOR_WINDOW,  COLOR_MENUTEXT,   COLOR_WINDOWTEXT,
                        COLOR_HIGHLIGHT,     COLOR_HIGHLIGHTTEXT, COLOR_BTNFACE, COLOR_BTNSHADOW,
                        COLOR_GRAYTEXT,      COLOR_BTNTEXT, COLOR_BTNHIGHLIGHT};
const COLORREF kScheme[] = {0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000, 0xC56A31, 0xFFFFFF,
                            0xD8E9EC, 0x99A8AC, 0xACA899, 0x000000, 0xFFFFFF};

class TSysColorScope {
public:
    explicit TSysColorScope(const COLORREF (&colors)[std::size(kIndexes)]) {
        for (size_t i = 0; i < std::size(kIndexes); ++i) saved_[i] = GetSysColor(kIndexes[i]);
        SetSysColors(static_cast<int>(std::size(kIndexes)), kIndexes, colors);
    }
    ~TSysColorScope() { SetSysColors(static_cast<int>(std::size(kIndexes)), kIndexes, saved_); }
    TSysColorScope(const TSysColorScope&) = delete;
    TSysColorScope& operator=(const TSysColorScope&) = delete;

private:
    COLORREF saved_[std::size(kIndexes)];
};

class TXOfficeXPPaint : public ::testing::Test {
protected:
    void SetUp() override {
        theme_ = std::make_unique<TTXOfficeXPTheme>("OfficeXP");
        Fresh();
    }
    void Fresh(int w = 160, int h = 100) { ASSERT_TRUE(picture_.Fresh(w, h)); }
    uint32_t At(int x, int y) { return picture_.At(x, y); }
    // The pixels of R that are not the background.
    int Painted(const TRect& r) {
        GdiFlush();
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += At(x, y) != kBackground;
        return n;
    }
    // Every pixel of R is Color.
    void ExpectFilled(const TRect& r, TColor color, const char* what) {
        int wrong = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) wrong += At(x, y) != Px(color);
        EXPECT_EQ(wrong, 0) << what;
    }
    // A one-pixel frame of Color on R with Inside at its inner corners.
    void ExpectFramed(const TRect& r, TColor frame, uint32_t inside, const char* what, bool clearBeside = true) {
        for (TPoint p : {Point(r.Left, r.Top), Point(r.Right - 1, r.Top), Point(r.Left, r.Bottom - 1),
                         Point(r.Right - 1, r.Bottom - 1), Point((r.Left + r.Right) / 2, r.Top)})
            EXPECT_EQ(At(p.X, p.Y), Px(frame)) << what << " frame at " << p.X << "," << p.Y;
        for (TPoint p : {Point(r.Left + 1, r.Top + 1), Point(r.Right - 2, r.Bottom - 2)})
            EXPECT_EQ(At(p.X, p.Y), inside) << what << " inside at " << p.X << "," << p.Y;
        if (clearBeside) {
            EXPECT_EQ(At(r.Right, r.Top), kBackground) << what << ": nothing right of the frame";
        }
    }
    TTBCanvas& Canvas() { return picture_.Canvas(); }
    HDC DC() { return picture_.DC(); }
    const TTXOfficeXPColors& Colors() { return theme_->Colors(); }

    TSysColorScope colors_{kScheme};
    std::unique_ptr<TTXOfficeXPTheme> theme_;
    TThemePicture picture_;
};

TEST_F(TXOfficeXPPaint, ButtonsAreFramedAndFilledInTheirStatesColours) {
    struct Case {
        const char* Name;
        TTXItemInfo Info;
        int State;
    };
    TTXItemInfo open = XPItem(vtMenuBar, true, hkMouse, true);
    open.IsPopupParent = true;
    const Case cases[] = {
        {"hot", XPItem(vtToolbar, true, hkMouse), tsxHot},
        {"pushed", XPItem(vtToolbar, true, hkMouse, true), tsxPushed},
        {"checked", XPItem(vtToolbar, true, hkNone, false, true), tsxChecked},
        {"checked and hot", XPItem(vtToolbar, true, hkMouse, false, true), tsxCheckedHot},
        {"submenu open", open, tsxSubmenuOpen},
        {"disabled, keyboard-selected", XPItem(vtToolbar, false, hkKeyboard), tsxDisabledSelected},
    };
    for (const Case& c : cases) {
        Fresh();
        const TRect r = Rect(10, 10, 40, 32);
        theme_->PaintButton(Canvas(), r, c.Info);
        const TTXStateColors& s = Colors().Toolbar[static_cast<size_t>(c.State)];
        ExpectFramed(r, s.Frame, Px(s.Fill), c.Name);
        ExpectFilled(Rect(11, 11, 39, 31), s.Fill, c.Name);
    }
    // a normal or disabled button on a plain toolbar paints nothing; with opaque items it gets
    // the toolbar colour in a shadow frame
    Fresh();
    theme_->PaintButton(Canvas(), Rect(10, 10, 40, 32), XPItem(vtToolbar));
    theme_->PaintButton(Canvas(), Rect(50, 10, 80, 32), XPItem(vtToolbar, false));
    EXPECT_EQ(Painted(Rect(0, 0, 160, 100)), 0);
    theme_->PaintButton(Canvas(), Rect(10, 40, 40, 62), XPItem(vtToolbar | vtItemsOpaque));
    ExpectFramed(Rect(10, 40, 40, 62), clBtnShadow, Px(Colors().ToolbarColor), "opaque");
    // a designed item: a frame only
    TTXItemInfo designed = XPItem(vtToolbar);
    designed.ItemOptions |= ioDesigning;
    theme_->PaintButton(Canvas(), Rect(50, 40, 80, 62), designed);
    ExpectFramed(Rect(50, 40, 80, 62), NearestBlend(clBtnShadow, clBtnFace, 100), kBackground, "designed");
}

TEST_F(TXOfficeXPPaint, SplitPartsShareOneFrameLineAndTheArrowPartDrawsItsArrow) {
    TTXItemInfo button = XPItem(vtToolbar, true, hkMouse);
    button.ItemOptions |= ioSubmenuItems | ioCombo;
    button.ComboPart = 2;
    TTXItemInfo arrow = button;
    arrow.ComboPart = 3;
    theme_->PaintButton(Canvas(), Rect(10, 10, 40, 32), button);
    theme_->PaintButton(Canvas(), Rect(40, 10, 52, 32), arrow);
    const TTXStateColors& hot = Colors().Toolbar[tsxHot];
    for (int y : {10, 20, 31}) EXPECT_EQ(At(39, y), Px(hot.Frame)) << y;  // the shared line
    EXPECT_EQ(At(40, 20), Px(hot.Fill));  // not a second line beside it
    EXPECT_EQ(At(51, 20), Px(hot.Frame));
    // the arrow, pointing down around (46, 21): 5, 3 and 1 pixels in the text colour
    int rows[3] = {};
    for (int y = 0; y < 3; ++y)
        for (int x = 41; x < 51; ++x) rows[y] += At(x, 20 + y) == Px(hot.Text);
    EXPECT_EQ(rows[0], 5);
    EXPECT_EQ(rows[1], 3);
    EXPECT_EQ(rows[2], 1);
    // while the submenu is open the button part reaches one pixel further
    Fresh();
    button.IsPopupParent = arrow.IsPopupParent = true;
    arrow.Pushed = true;
    theme_->PaintButton(Canvas(), Rect(10, 10, 40, 32), button);
    EXPECT_EQ(At(40, 20), Px(Colors().Toolbar[tsxSubmenuOpen].Frame));
}

TEST_F(TXOfficeXPPaint, MenuItemsKeepTheImageColumnAndHighlightInside) {
    const int margin = 22;
    TTXItemInfo info = XPItem(vtPopupMenu);
    info.PopupMargin = margin;
    const TRect row = Rect(0, 20, 150, 40);
    theme_->PaintMenuItem(Canvas(), row, info);
    ExpectFilled(Rect(0, 20, margin + 2, 40), Colors().ToolbarColor, "image column");
    EXPECT_EQ(Painted(Rect(margin + 2, 20, 150, 40)), 0);

    // hot: the highlight one pixel in from both sides, over the column
    info.HoverKind = hkMouse;
    theme_->PaintMenuItem(Canvas(), row, info);
    const TTXStateColors& hot = Colors().Menu[msxHot];
    EXPECT_EQ(At(0, 30), Px(Colors().ToolbarColor));
    ExpectFramed(Rect(1, 20, 149, 40), hot.Frame, Px(hot.Fill), "hot item");
    EXPECT_EQ(At(149, 30), kBackground);

    // disabled and selected by keyboard: the popup colour in a highlight frame
    Fresh();
    TTXItemInfo disabled = XPItem(vtPopupMenu, false, hkKeyboard);
    disabled.PopupMargin = margin;
    theme_->PaintMenuItem(Canvas(), row, disabled);
    ExpectFramed(Rect(1, 20, 149, 40), clHighlight, Px(Colors().PopupColor), "disabled selected");
}

TEST_F(TXOfficeXPPaint, MenuItemsDrawTheirSubmenuArrowAndCheckedBox) {
    const int margin = 22;
    TTXItemInfo info = XPItem(vtPopupMenu);
    info.PopupMargin = margin;
    info.ItemOptions |= ioSubmenuItems;
    info.Checked = true;
    const TRect row = Rect(0, 40, 150, 60);
    theme_->PaintMenuItem(Canvas(), row, info);
    // the arrow in the item's own middle: a right-pointing triangle, 7 pixels tall at its base
    const TTXTriangle arrow = XPSubmenuArrow(row, GetSystemMetrics(SM_CXMENUCHECK));
    const uint32_t text = Px(Colors().Menu[msxNormal].Text);
    EXPECT_EQ(arrow[0].Y, 47);
    for (int y = 47; y <= 53; ++y) EXPECT_EQ(At(arrow[0].X, y), text) << y;
    EXPECT_EQ(At(arrow[2].X, 50), text);
    EXPECT_EQ(At(arrow[0].X - 1, 50), kBackground);
    // the checked box over the image column
    const TTXStateColors& checked = Colors().Toolbar[tsxChecked];
    ExpectFramed(Rect(2, 41, margin, 59), checked.Frame, Px(checked.Fill), "checked box", false);
    // a split item's divider in the separator colour
    Fresh();
    info.Checked = false;
    info.ItemOptions = ioSubmenuItems | ioCombo;
    theme_->PaintMenuItem(Canvas(), row, info);
    const int x = 150 - GetSystemMetrics(SM_CXMENUCHECK) - 1;
    EXPECT_EQ(At(x, 40), kBackground);
    EXPECT_EQ(At(x, 41), Px(Colors().MenuSeparatorColor));
    EXPECT_EQ(At(x, 58), Px(Colors().MenuSeparatorColor));
    EXPECT_EQ(At(x, 59), kBackground);
}

TEST_F(TXOfficeXPPaint, SeparatorsStartPastTheImageColumnInMenusAndSpanToolbars) {
    const int margin = 22;
    TTXItemInfo info = XPItem(vtPopupMenu);
    info.PopupMargin = margin;
    theme_->PaintSeparator(Canvas(), Rect(0, 10, 150, 17), info, true, true);
    ExpectFilled(Rect(0, 10, margin + 2, 17), Colors().ToolbarColor, "column");
    EXPECT_EQ(At(margin + 8, 13), kBackground);
    ExpectFilled(Rect(margin + 9, 13, 150, 14), Colors().MenuSeparatorColor, "menu line");
    EXPECT_EQ(Painted(Rect(margin + 2, 10, 150, 13)) + Painted(Rect(margin + 2, 14, 150, 17)), 0);
    // a disabled (blank) separator keeps the column but draws no line
    info.Enabled = false;
    theme_->PaintSeparator(Canvas(), Rect(0, 30, 150, 37), info, true, true);
    ExpectFilled(Rect(0, 30, margin + 2, 37), Colors().ToolbarColor, "blank column");
    EXPECT_EQ(Painted(Rect(margin + 2, 30, 150, 37)), 0);
    // a toolbar's separator: a line down the middle; across a vertical toolbar: the full width
    theme_->PaintSeparator(Canvas(), Rect(10, 50, 16, 80), XPItem(vtToolbar), false, true);
    ExpectFilled(Rect(13, 50, 14, 80), Colors().ToolbarSeparatorColor, "vertical line");
    EXPECT_EQ(Painted(Rect(10, 50, 16, 80)), 30);
    theme_->PaintSeparator(Canvas(), Rect(30, 50, 60, 56), XPItem(vtToolbar), true, true);
    ExpectFilled(Rect(30, 53, 60, 54), Colors().ToolbarSeparatorColor, "horizontal line");
}

TEST_F(TXOfficeXPPaint, CheckGlyphsAreATwoPixelTickOrARoundDot) {
    const TRect r = Rect(0, 0, 16, 16);
    theme_->PaintCheckGlyph(Canvas(), r, XPItem(vtPopupMenu, true, hkNone, false, true));
    const uint32_t text = Px(Colors().Toolbar[tsxChecked].Text);
    // X = 7, Y = 8: the tick runs from (5, 7) down to (7, 9) and up to (11, 5), two pixels thick
    for (TPoint p : {Point(5, 7), Point(5, 8), Point(6, 8), Point(7, 9), Point(7, 10), Point(9, 7), Point(11, 5),
                     Point(11, 6)})
        EXPECT_EQ(At(p.X, p.Y), text) << p.X << "," << p.Y;
    EXPECT_EQ(At(7, 8), kBackground);  // inside the line
    EXPECT_EQ(At(5, 9), kBackground);
    EXPECT_EQ(Painted(Rect(0, 0, 16, 4)) + Painted(Rect(0, 12, 16, 16)), 0);

    Fresh();
    TTXItemInfo radio = XPItem(vtPopupMenu, true, hkNone, false, true);
    radio.ItemOptions |= ioRadioItem;
    theme_->PaintCheckGlyph(Canvas(), r, radio);
    EXPECT_EQ(At(7, 8), text);  // the middle of the dot (5, 5)-(11, 11)
    EXPECT_NE(At(5, 5), text);  // its rounded corner
    EXPECT_EQ(Painted(Rect(0, 0, 16, 5)) + Painted(Rect(11, 0, 16, 16)), 0);
}

TEST_F(TXOfficeXPPaint, ThePopupBorderOpensWhereTheParentItemJoinsIt) {
    const TRect popup = Rect(0, 0, 120, 80);
    TTXPopupInfo info{};
    info.ViewType = vtPopupMenu;
    theme_->GetViewBorder(info.ViewType, info.BorderSize);
    ASSERT_EQ(info.BorderSize, Point(1, 2));
    info.ParentRect = Rect(10, -18, 50, 1);  // a menu-bar item sharing the popup's top line
    theme_->PaintPopupNCArea(Canvas(), popup, info);
    const uint32_t frame = Px(Colors().PopupFrameColor);
    for (TPoint p : {Point(0, 0), Point(5, 0), Point(10, 0), Point(49, 0), Point(60, 0), Point(119, 0), Point(0, 40),
                     Point(119, 79), Point(60, 79)})
        EXPECT_EQ(At(p.X, p.Y), frame) << p.X << "," << p.Y;
    ExpectFilled(Rect(11, 0, 49, 1), Colors().ToolbarColor, "the joining line");
    // the rest of the border (one more row at the top and bottom) in the popup colour
    ExpectFilled(Rect(1, 1, 119, 2), Colors().PopupColor, "top border");
    ExpectFilled(Rect(1, 78, 119, 79), Colors().PopupColor, "bottom border");
    EXPECT_EQ(At(1, 40), kBackground);  // one pixel wide at the sides: the frame only
    EXPECT_EQ(At(60, 40), kBackground);

    // without a parent item the frame is closed
    Fresh();
    info.ParentRect = TRect{};
    theme_->PaintPopupNCArea(Canvas(), popup, info);
    ExpectFilled(Rect(0, 0, 120, 1), Colors().PopupFrameColor, "closed top");
}

TEST_F(TXOfficeXPPaint, ToolbarBordersCutTheirCornersAndGripsRunEveryTwoPixels) {
    FillRectColor(DC(), RECT{0, 0, 160, 100}, 0x00C000);  // the dock's colour, filled by the caller
    TTXToolbarInfo info{};
    info.ViewType = vtToolbar;
    info.BorderStyle = bsSingle;
    info.BorderSize = Point(2, 2);
    info.ClientWidth = 96;
    info.ClientHeight = 22;
    info.AllowDrag = true;
    info.DragHandleStyle = dhSingle;
    info.EffectiveColor = Colors().ToolbarColor;
    const TRect rect = Rect(0, 0, 100, 26);
    theme_->PaintToolbarNCArea(Canvas(), rect, info);
    const uint32_t dock = 0x00C000, fill = Px(Colors().ToolbarColor), grip = Px(Colors().GripColor);
    for (TPoint p : {Point(0, 0), Point(50, 0), Point(0, 13), Point(99, 25), Point(1, 1), Point(98, 1), Point(1, 24),
                     Point(98, 24)})
        EXPECT_EQ(At(p.X, p.Y), dock) << p.X << "," << p.Y;
    for (TPoint p : {Point(2, 1), Point(1, 2), Point(97, 1), Point(98, 2), Point(50, 1), Point(98, 23)})
        EXPECT_EQ(At(p.X, p.Y), fill) << p.X << "," << p.Y;
    // the single grip: a strip 3 wide at x 3..5, lines at y 5, 7, ... up to 3 from the end
    for (int y = 5; y < 21; y += 2) ExpectFilled(Rect(3, y, 6, y + 1), Colors().GripColor, "grip line");
    for (int y = 6; y < 21; y += 2) EXPECT_EQ(At(4, y), fill) << y;
    EXPECT_EQ(At(4, 21), fill);
    EXPECT_EQ(At(6, 5), fill);
    EXPECT_NE(At(4, 4), grip);

    // a vertical toolbar with a close button: the grip runs across, ending before the button
    Fresh();
    info.IsVertical = true;
    info.ClientWidth = 22;
    info.CloseButtonState = cbsVisible | cbsHot;
    theme_->PaintToolbarNCArea(Canvas(), Rect(0, 0, 26, 100), info);
    const TRect close = GetToolbarCloseButtonRect(info);
    EXPECT_EQ(close, Rect(11, 2, 24, 15));
    ExpectFramed(close, Colors().Toolbar[tsxHot].Frame, Px(Colors().Toolbar[tsxHot].Fill), "close button", false);
    // the cross, 8 by 7, centred: (13, 5)
    const TPoint at = GlyphOrigin(close, kXPCloseCross);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(At(at.X + x, at.Y + y) == Px(Colors().Toolbar[tsxHot].Text), GlyphBit(kXPCloseCross, x, y))
                << x << "," << y;
    // the grip strip: y 7..9 (offset 5 with a close button), lines at x 5, 7, 9 (before 11 - 3)
    for (int x : {5, 7}) ExpectFilled(Rect(x, 7, x + 1, 10), Colors().GripColor, "vertical grip");
    EXPECT_NE(At(9, 8), grip);
    EXPECT_NE(At(6, 8), grip);

    // a menu bar with a plain border on a display where the button face is white: still rounded
    Fresh();
    const COLORREF white[std::size(kIndexes)] = {0xFFFFFF, 0xFFFFFF, 0, 0, 0xC56A31, 0xFFFFFF, 0xFFFFFF, 0x99A8AC,
                                                 0xACA899, 0,        0xFFFFFF};
    TSysColorScope whiteFace(white);
    theme_->SetupColorCache();
    info = TTXToolbarInfo{};
    info.ViewType = vtToolbar;
    info.BorderStyle = bsSingle;
    info.EffectiveColor = Colors().ToolbarColor;
    theme_->PaintToolbarNCArea(Canvas(), Rect(0, 0, 40, 20), info);
    // the face's brightness is 255: a dithered one-pixel border instead of the cut corners
    EXPECT_NE(At(0, 0), kBackground);
    EXPECT_NE(At(0, 0), At(1, 0));
    EXPECT_EQ(At(1, 1), Px(Colors().ToolbarColor));
    Fresh();
    info.ViewType = vtMenuBar;
    theme_->PaintToolbarNCArea(Canvas(), Rect(0, 0, 40, 20), info);
    EXPECT_EQ(At(1, 1), kBackground);
    EXPECT_EQ(At(2, 1), Px(Colors().ToolbarColor));
}

TEST_F(TXOfficeXPPaint, FloatingFramesCutTheirCornersAndDrawTheCaptionAndItsCloseGlyph) {
    TTXWindowInfo info{};
    info.ViewType = vtToolbar | vtFloating;
    info.ClientWidth = 120;
    info.ClientHeight = 60;
    info.ShowCaption = 1;
    info.FloatingBorderSize = Point(3, 3);
    info.CloseButtonState = cbsVisible;
    info.RedrawPart = rpBorder | rpCaption | rpCloseButton;
    info.Caption = "Tools";
    info.Active = true;
    const TRect rect = Rect(0, 0, 126, 66);
    Fresh(130, 70);
    theme_->PaintFloatingBorder(Canvas(), rect, info);
    const TTXFloatingColors& set = Colors().Floating[fsxToolbarActive];
    EXPECT_EQ(At(0, 0), kBackground);
    EXPECT_EQ(At(125, 65), kBackground);
    for (TPoint p : {Point(1, 0), Point(0, 1), Point(2, 30), Point(124, 65), Point(125, 30), Point(60, 63)})
        EXPECT_EQ(At(p.X, p.Y), Px(set.Border)) << p.X << "," << p.Y;
    const TRect caption = GetFloatingCaptionRect(info, true, false);
    EXPECT_EQ(At(caption.Left, caption.Top), Px(set.CaptionFill));
    for (int x : {caption.Left, 60, caption.Right - 1}) EXPECT_EQ(At(x, caption.Bottom), Px(set.Border)) << x;
    EXPECT_EQ(At(caption.Left, caption.Bottom + 1), kBackground);  // the client area is not touched
    // the close button: the strip's close glyph in the normal state's text colour, its other
    // pixels the caption's fill
    const TRect button = GetFloatingCloseButtonRect(info, true);
    const TPoint at = GlyphOrigin(button, TTXGlyph{16, 16});
    const TTXGlyphBox& box = TXStripGlyphBox(sgClose);
    for (int y = button.Top; y < button.Bottom; ++y)
        for (int x = button.Left; x < button.Right; ++x) {
            const bool set_ = GlyphBit(box.Glyph, x - at.X - box.Origin.X, y - at.Y - box.Origin.Y);
            EXPECT_EQ(At(x, y), set_ ? Px(Colors().Toolbar[tsxNormal].Text) : Px(set.CaptionFill)) << x << "," << y;
        }
    WriteDibShot(picture_.Dib(), 130, 70, "themes-officexp-floating.bmp");

    // redrawing the border alone leaves the caption as it is
    Fresh(130, 70);
    info.RedrawPart = rpBorder;
    theme_->PaintFloatingBorder(Canvas(), rect, info);
    EXPECT_EQ(At(caption.Left, caption.Top), kBackground);
    // an inactive panel frame takes its own set; an inactive close button the disabled state
    Fresh(130, 70);
    info.ViewType = vtPanelClass | vtFloating;
    info.Active = false;
    info.RedrawPart = rpBorder | rpCaption | rpCloseButton;
    theme_->PaintFloatingBorder(Canvas(), rect, info);
    EXPECT_EQ(At(1, 0), Px(Colors().Floating[fsxPanelInactive].Border));
    EXPECT_EQ(At(at.X + box.Origin.X, at.Y + box.Origin.Y), Px(Colors().Toolbar[tsxDisabled].Text));
}

TEST_F(TXOfficeXPPaint, ChevronsAndCaptionButtonsPaintTheirGlyphBits) {
    const TRect r = Rect(10, 10, 26, 40);
    theme_->PaintChevron(Canvas(), r, XPItem(vtToolbar));
    const uint32_t text = Px(Colors().Toolbar[tsxNormal].Text);
    // horizontal toolbars: the 8 by 5 glyph in a band 5 high, 4 below the top
    const TPoint at = GlyphOrigin(Rect(10, 14, 26, 19), kChevronHorzGlyph);
    EXPECT_EQ(at, Point(14, 14));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(At(at.X + x, at.Y + y) == text, GlyphBit(kChevronHorzGlyph, x, y)) << x << "," << y;
    int chevronBits = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) chevronBits += GlyphBit(kChevronHorzGlyph, x, y);
    EXPECT_EQ(Painted(r), chevronBits);  // the glyph's bits alone: a normal chevron has no frame

    // each strip glyph lands in its cell exactly as its bit table says
    for (int kind : {cbkClose, cbkMinimize, cbkRestore}) {
        Fresh();
        const TRect cell = Rect(20, 20, 36, 37);  // 16 x 16 once shortened at the bottom
        theme_->PaintCaptionButton(Canvas(), cell, XPItem(vtToolbar), kind);
        const TTXGlyphBox& box = TXStripGlyphBox(kind == cbkClose ? sgClose : kind == cbkMinimize ? sgMinimize : sgRestore);
        int bits = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool set = GlyphBit(box.Glyph, x - box.Origin.X, y - box.Origin.Y);
                bits += set;
                EXPECT_EQ(At(20 + x, 20 + y), set ? text : kBackground) << kind << " at " << x << "," << y;
            }
        EXPECT_EQ(Painted(Rect(0, 0, 160, 100)), bits) << kind;
    }
    // maximize: the button without a glyph
    Fresh();
    theme_->PaintCaptionButton(Canvas(), Rect(20, 20, 36, 37), XPItem(vtToolbar, true, hkMouse), cbkMaximize);
    ExpectFilled(Rect(21, 21, 35, 36), Colors().HotFill, "maximize");
}

TEST_F(TXOfficeXPPaint, CaptionedFramesDrawTheirStripEvenWithoutACaption) {
    TTXCaptionedFrameInfo info{};
    info.HorizontalCaption = true;
    info.BorderSize = Point(2, 2);
    info.ShowCaption = false;
    info.Color = 0x804000;
    theme_->PaintCaptionedFrame(Canvas(), Rect(0, 0, 120, 80), info);
    const int cs = GetSystemMetrics(SM_CYSMCAPTION);
    EXPECT_EQ(At(0, 0), Px(clBtnFace));  // the outer frame (the face's brightness lies in 64..250)
    EXPECT_EQ(At(1, 1), Px(clBtnFace));  // the inner frame's corners are the face
    EXPECT_EQ(At(118, 1), Px(clBtnFace));
    EXPECT_EQ(At(2, 1), Px(0x804000));
    EXPECT_EQ(At(1, 78), Px(0x804000));
    ExpectFilled(Rect(2, 2 + cs - 1, 118, 2 + cs), 0x804000, "the strip's line");
    EXPECT_EQ(At(3, 3), Px(clBtnFace));
    EXPECT_EQ(At(3, 2 + cs), kBackground);
}

TEST_F(TXOfficeXPPaint, OnlyTheHeldSpinHalfIsPushedAndTheCallersRecordStaysAsItWas) {
    const TTXItemInfo info = XPItem(vtToolbar);
    TTXEditButtonInfo button{ebtSpin, ebsUpPushed};
    const TRect r = Rect(20, 20, 34, 40);
    theme_->PaintEditButton(Canvas(), r, info, button);
    EXPECT_FALSE(info.Pushed);
    const TTXStateColors& pushed = Colors().Toolbar[tsxPushed];
    // the upper half of (20, 19, 35, 41) ends at 30: pushed
    ExpectFramed(Rect(20, 19, 35, 30), pushed.Frame, Px(pushed.Fill), "upper half");
    // the lower half lies flat: a window-coloured frame on its stretch of the field
    EXPECT_EQ(At(20, 35), Px(clWindow));
    EXPECT_EQ(At(19, 35), Px(clWindow));
    EXPECT_EQ(At(22, 35), kBackground);
    // both arrows, the upper in the pushed text colour
    const TTXTriangle up = XPSpinArrow(Rect(20, 19, 35, 30), true);
    EXPECT_EQ(At(up[2].X, up[2].Y), Px(pushed.Text));
    const TTXTriangle down = XPSpinArrow(Rect(20, 30, 35, 41), false);
    EXPECT_EQ(At(down[2].X, down[2].Y), Px(Colors().Toolbar[tsxNormal].Text));
}

TEST_F(TXOfficeXPPaint, EditFramesAndPageScrollButtons) {
    TTXItemInfo info = XPItem(vtToolbar);
    TTXEditInfo edit{};
    edit.RightBtnWidth = 14;
    edit.RightBtnInfo = {ebtDropDown, 0};
    theme_->PaintEditFrame(Canvas(), Rect(10, 10, 90, 30), info, edit);
    // frame metric 1: the field inside, window-coloured, up to the button
    ExpectFilled(Rect(12, 12, 76, 28), clWindow, "field");
    EXPECT_EQ(At(11, 11), Px(clWindow));
    // a disabled field outside opaque views gets the disabled text colour's frame
    Fresh();
    info.Enabled = false;
    theme_->PaintEditFrame(Canvas(), Rect(10, 10, 90, 30), info, TTXEditInfo{});
    EXPECT_EQ(At(11, 20), Px(Colors().Toolbar[tsxDisabled].Text));
    EXPECT_EQ(At(12, 20), kBackground);

    Fresh();
    theme_->PaintPageScrollButton(Canvas(), Rect(10, 10, 30, 26), psbDown, true);
    ExpectFramed(Rect(10, 10, 30, 26), Colors().Toolbar[tsxHot].Frame, Px(Colors().HotFill), "hot scroll button");
    TTXTriangle t{};
    ASSERT_TRUE(XPPageScrollTriangle(Rect(11, 11, 29, 25), psbDown, t));
    EXPECT_EQ(At(t[1].X, t[1].Y), Px(Colors().Toolbar[tsxHot].Text));
    theme_->PaintPageScrollButton(Canvas(), Rect(40, 10, 60, 26), psbUp, false);
    ExpectFramed(Rect(40, 10, 60, 26), clBtnShadow, Px(clBtnFace), "plain scroll button");
    theme_->PaintPageScrollButton(Canvas(), Rect(70, 10, 90, 26), 7, false);
    ExpectFilled(Rect(71, 11, 89, 25), clBtnFace, "no triangle for another type");
}

TEST_F(TXOfficeXPPaint, FrameControlsAndStatusBars) {
    theme_->PaintFrameControl(Canvas(), Rect(10, 10, 23, 23), fckCheckBox, fcsChecked | fcsHot, nullptr);
    ExpectFramed(Rect(11, 11, 22, 22), Colors().Toolbar[tsxHot].Frame, Px(Colors().Toolbar[tsxHot].Fill), "hot box");
    EXPECT_EQ(At(16, 16), Px(Colors().Toolbar[tsxHot].Text));  // on the tick (X 16, Y 16: (X - 1, Y + 1) ...)
    EXPECT_EQ(At(10, 10), kBackground);
    theme_->PaintFrameControl(Canvas(), Rect(30, 10, 43, 23), fckCheckBox, fcsMixed, nullptr);
    EXPECT_NE(At(32, 13), At(33, 13));  // the dithered fill
    theme_->PaintFrameControl(Canvas(), Rect(50, 10, 63, 23), 3, fcsChecked, nullptr);
    EXPECT_EQ(Painted(Rect(50, 10, 63, 23)), 0);
    theme_->PaintFrameControl(Canvas(), Rect(70, 10, 83, 23), fckRadioButton, fcsChecked, nullptr);
    EXPECT_EQ(At(76, 16), Px(Colors().Toolbar[tsxNormal].Text));
    EXPECT_EQ(At(70, 10), kBackground);

    Fresh();
    theme_->PaintStatusBar(Canvas(), Rect(0, 0, 160, 20), sbpBackground);
    ExpectFilled(Rect(0, 0, 160, 20), clBtnFace, "status background");
    theme_->PaintStatusBar(Canvas(), Rect(10, 2, 60, 18), sbpPane);
    EXPECT_EQ(At(57, 10), Px(Colors().StatusBarColor));
    EXPECT_EQ(At(59, 10), Px(clBtnFace));
    Fresh();
    theme_->PaintStatusBar(Canvas(), Rect(100, 0, 116, 16), sbpSizeGrip);
    for (const TTXGripStroke& line : XPSizeGripLines(Rect(100, 0, 116, 16)))
        for (int k = 0; k < line.To.X - line.From.X; ++k) {
            const int x = line.From.X + k, y = line.From.Y - k;
            if (y >= 0) {
                EXPECT_EQ(At(x, y), Px(line.Color)) << x << "," << y;
            }
        }
    EXPECT_EQ(At(100, 0), kBackground);
}

// The dithered fills of mixed check boxes and radio buttons keep their phase with the window
// when the DC's origin moves by an odd offset.
TEST_F(TXOfficeXPPaint, MixedFrameControlsKeepTheirDitherWhenTheOriginMoves) {
    for (const int kind : {fckCheckBox, fckRadioButton}) {
        const int changed = ChangedWhenTheOriginMoves(40, 40, POINT{-3, 0}, [&](TThemePicture& p) {
            theme_->PaintFrameControl(p.Canvas(), Rect(10, 10, 29, 29), kind, fcsMixed, nullptr);
        });
        EXPECT_EQ(changed, 0) << kind;
    }
}

TEST_F(TXOfficeXPPaint, BackgroundsFillOnlyTheClippedPartUnlessTransparent) {
    theme_->PaintBackgnd(Canvas(), TRect{}, Rect(0, 0, 100, 50), Rect(20, 10, 200, 30), 0x123456, false, vtToolbar);
    EXPECT_EQ(Painted(Rect(0, 0, 160, 100)), 80 * 20);
    ExpectFilled(Rect(20, 10, 100, 30), 0x123456, "clipped fill");
    Fresh();
    theme_->PaintBackgnd(Canvas(), TRect{}, Rect(0, 0, 100, 50), Rect(0, 0, 100, 50), 0x123456, true, vtToolbar);
    theme_->PaintDock(Canvas(), Rect(0, 0, 100, 50), Rect(0, 0, 100, 50), dkTop);
    EXPECT_EQ(Painted(Rect(0, 0, 160, 100)), 0);
}

// A 4 x 4 image, opaque red with a transparent corner.
std::unique_ptr<TTBImageList> RedImage() {
    auto list = std::make_unique<TTBImageList>(4, 4);
    std::vector<uint32_t> pixels(16, 0xFFFF0000u);
    pixels[0] = 0;
    list->Add(pixels);
    return list;
}

TEST_F(TXOfficeXPPaint, ImagesAreFadedWhenIdleAndLiftedWhenHot) {
    const auto list = RedImage();
    FillRectColor(DC(), RECT{0, 0, 160, 100}, clWhite);
    theme_->PaintImage(Canvas(), Rect(10, 10, 14, 14), XPItem(vtToolbar), list.get(), 0);
    // idle: tinted toward the window colour at 178 of 255
    EXPECT_EQ(At(11, 11), TintedPixel(0xFF0000, 0xFFFFFF, 178));
    EXPECT_EQ(At(10, 10), 0xFFFFFFu);  // transparent stays
    // hot: the image one pixel up-left, its shadow at the rectangle and one pixel down-right
    theme_->PaintImage(Canvas(), Rect(30, 10, 34, 14), XPItem(vtToolbar, true, hkMouse), list.get(), 0);
    EXPECT_EQ(At(29, 9 + 1), 0xFF0000u);
    EXPECT_EQ(At(32, 12), 0xFF0000u);
    EXPECT_EQ(At(33, 13), Px(Colors().HotImageShadowColor));
    EXPECT_EQ(At(34, 14), Px(Colors().HotImageShadowColor));
    // checked: plain in place
    theme_->PaintImage(Canvas(), Rect(50, 10, 54, 14), XPItem(vtToolbar, true, hkNone, false, true), list.get(), 0);
    EXPECT_EQ(At(51, 11), 0xFF0000u);
    EXPECT_EQ(At(54, 14), 0xFFFFFFu);
    // an index outside the list draws nothing
    theme_->PaintImage(Canvas(), Rect(90, 10, 94, 14), XPItem(vtToolbar), list.get(), 1);
    EXPECT_EQ(At(91, 11), 0xFFFFFFu);
}

// A disabled image is a shadow of itself on this theme's own light toolbars and menus: its black
// and its red pixels darken the background (the inverting disabled look would turn the black
// white and lose it there), and its transparent corner leaves the background alone.
TEST_F(TXOfficeXPPaint, DisabledImagesAreShadowsOnTheThemesLightColours) {
    auto list = std::make_unique<TTBImageList>(4, 4);
    std::vector<uint32_t> pixels(16, 0xFF000000u);  // black
    pixels[0] = 0;                                  // transparent
    for (int i = 8; i < 16; ++i) pixels[static_cast<size_t>(i)] = 0xFFFF0000u;  // red lower half
    list->Add(pixels);
    const struct {
        const char* What;
        TTXViewType View;
        TColor Background;
    } cases[] = {
        {"toolbar", vtToolbar, Colors().ToolbarColor},
        {"popup menu", vtPopupMenu, Colors().PopupColor},
    };
    int x = 10;
    for (const auto& c : cases) {
        const uint32_t back = Px(c.Background);
        ASSERT_GE(ColorLuma(c.Background), 200) << c.What;  // a light colour
        FillRectColor(DC(), RECT{x - 2, 8, x + 6, 16}, c.Background);
        theme_->PaintImage(Canvas(), Rect(x, 10, x + 4, 14), XPItem(c.View, false), list.get(), 0);
        EXPECT_EQ(At(x, 10), back) << c.What;
        EXPECT_EQ(At(x + 1, 10), ShadedPixel(0x000000, back, 0)) << c.What;
        EXPECT_EQ(At(x + 1, 13), ShadedPixel(0xFF0000, back, 0)) << c.What;
        for (int dx : {1, 2, 3}) {
            EXPECT_LT(EffectLuma(At(x + dx, 11)), EffectLuma(back)) << c.What << " black pixel " << dx;
            EXPECT_LT(EffectLuma(At(x + dx, 12)), EffectLuma(back)) << c.What << " red pixel " << dx;
        }
        x += 20;
    }
    picture_.WriteShot("themes-officexp-disabled-images.bmp");
}

// A screen of 8 bits per pixel, for the low-colour set.
class TLowColorSystem final : public ITXThemeSystem {
public:
    int ScreenColorBits() override { return 8; }
    bool SystemFlatMenus() override { return false; }
    bool HasHotLightColor() override { return true; }
    int SmallCaptionHeight() override { return 16; }
    void RefreshDrawingCaches() override {}
    void OpenWindow(ITXSysChangeSink&) override {}
    void CloseWindow() override {}
    void* WindowHandle() override { return nullptr; }
    void* OpenThemeData(const char*) override { return nullptr; }
    void CloseThemeData(void*) override {}
    bool GetThemeColor(void*, int, int, int, TColor&) override { return false; }
};

TEST_F(TXOfficeXPPaint, OnALowColourDisplayColoursArePlainAndIdleImagesAreNotFaded) {
    TLowColorSystem lowColor;
    ITXThemeSystem* previous = SetTXThemeSystem(&lowColor);
    StartThemeManager();
    ASSERT_TRUE(ThemeSysParams().LowColor);
    {
        TTXOfficeXPTheme theme("OfficeXP");
        EXPECT_EQ(theme.GetViewColor(vtToolbar), ResolveColor(clBtnFace));
        EXPECT_EQ(theme.GetViewColor(vtPopupMenu), ResolveColor(clWindow));
        EXPECT_EQ(theme.GetItemTextColor(XPItem(vtPopupMenu, false)), ResolveColor(clGrayText));
        const auto list = RedImage();
        FillRectColor(DC(), RECT{0, 0, 160, 100}, clWhite);
        theme.PaintImage(Canvas(), Rect(10, 10, 14, 14), XPItem(vtToolbar), list.get(), 0);
        EXPECT_EQ(At(11, 11), 0xFF0000u);
        // toolbars get the dithered border, menu bars keep their cut corners
        TTXToolbarInfo bar{};
        bar.ViewType = vtToolbar;
        bar.BorderStyle = bsSingle;
        bar.EffectiveColor = theme.GetViewColor(vtToolbar);
        theme.PaintToolbarNCArea(Canvas(), Rect(40, 40, 80, 60), bar);
        EXPECT_NE(At(40, 40), 0xFFFFFFu);
        EXPECT_NE(At(40, 40), At(41, 40));
        bar.ViewType = vtMenuBar;
        theme.PaintToolbarNCArea(Canvas(), Rect(90, 40, 130, 60), bar);
        EXPECT_EQ(At(90, 40), 0xFFFFFFu);
        EXPECT_EQ(At(91, 41), 0xFFFFFFu);
        EXPECT_EQ(At(92, 41), Px(clBtnFace));
    }
    StopThemeManager();
    SetTXThemeSystem(previous);
    // the parameters outlive the manager: read them once more from the real system
    StartThemeManager();
    StopThemeManager();
    EXPECT_FALSE(ThemeSysParams().LowColor);
}

TEST_F(TXOfficeXPPaint, TheColourSetIsWorkedOutAgainWhenTheSystemParametersChange) {
    const TColor before = theme_->GetViewColor(vtToolbar);
    COLORREF changed[std::size(kIndexes)];
    std::copy(std::begin(kScheme), std::end(kScheme), changed);
    changed[6] = 0x808080;  // a darker button face
    TSysColorScope scope(changed);
    EXPECT_EQ(theme_->GetViewColor(vtToolbar), before);  // nothing until told
    TTXMessage other{kTXSysChangeMessage, tscBegin, 0, 0};
    theme_->Dispatch(other);
    EXPECT_EQ(theme_->GetViewColor(vtToolbar), before);
    TTXMessage message{kTXSysChangeMessage, tscSysParams, 0, 0};
    theme_->Dispatch(message);
    EXPECT_EQ(theme_->GetViewColor(vtToolbar), MixByPercent(clWindow, 0x808080, 165));
    EXPECT_EQ(theme_->GetViewColor(vtMenuBar), 0x808080);
}

TEST(TXOfficeXPTheme, TheGlyphStripLivesFromTheFirstInstanceToTheLast) {
    ASSERT_EQ(XPGlyphStrip().Bitmap, nullptr);
    auto first = std::make_unique<TTXOfficeXPTheme>("OfficeXP");
    const HBITMAP strip = XPGlyphStrip().Bitmap;
    ASSERT_NE(strip, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObjectW(strip, sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 64);
    EXPECT_EQ(info.bmHeight, 16);
    EXPECT_EQ(info.bmBitsPixel, 1);
    {
        TTXOfficeXPTheme second("OfficeXP");
        EXPECT_EQ(XPGlyphStrip().Bitmap, strip);
    }
    EXPECT_EQ(XPGlyphStrip().Bitmap, strip);
    first.reset();
    EXPECT_EQ(XPGlyphStrip().Bitmap, nullptr);
}

TEST(TXOfficeXPTheme, IsRegisteredAsOfficeXPAndAnswersItsTables) {
    StartThemeManager();
    RegisterOfficeXPTheme();
    EXPECT_THROW(RegisterOfficeXPTheme(), Exception);  // once only
    TTXTheme* theme = &AcquireTheme("OFFICEXP");
    EXPECT_EQ(theme->Name(), "OfficeXP");
    ASSERT_NE(dynamic_cast<TTXOfficeXPTheme*>(theme), nullptr);
    EXPECT_EQ(ThemeManager()->ListenerCount(), 1u);
    EXPECT_EQ(theme->GetPopupShadowType(), pstDrawnExcludeParent);
    EXPECT_EQ(theme->GetIntegerMetrics(tmMenuImageTextSpace), 5);
    EXPECT_TRUE(theme->GetBooleanMetrics(bmPopupParentFrame));
    EXPECT_FALSE(theme->GetBooleanMetrics(bmToolbarNCOwnColor));
    TPoint border;
    theme->GetViewBorder(vtToolbar | vtFloating, border);
    EXPECT_EQ(border, Point(GetSystemMetrics(SM_CXDLGFRAME) - 1, GetSystemMetrics(SM_CYDLGFRAME) - 1));
    TTXMargins margins{1, 1, 1, 1};
    theme->GetViewMargins(vtPopupMenu, margins);
    EXPECT_EQ(margins, TTXMargins{});
    // a popup list's background is the window colour
    EXPECT_EQ(theme->GetViewColor(vtListPopup), clWindow);
    ReleaseTheme(theme);
    EXPECT_EQ(theme, nullptr);
    StopThemeManager();
}

}  // namespace

namespace {

TEST(TXPlatformWin, TheNearestColourOfATrueColourScreenIsTheColourItself) {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    ASSERT_GE(bits, 24);
    EXPECT_EQ(TXPlatform().NearestColor(0x123456), 0x123456u);
    EXPECT_EQ(NearestBlend(clWhite, clBlack, 128), 0x7F7F7F);
}

}  // namespace

namespace {

// Pictures of the theme at work, painted by its operations as the themed views will call them:
// a menu bar with a hot item, and the bar with an open popup (checked, radio, separator,
// disabled and submenu items) and its submenu.
class TXOfficeXPShot : public ::testing::Test {
protected:
    static constexpr int kW = 380, kH = 200;
    void SetUp() override {
        ASSERT_EQ(dib_.Create(kW, kH), TDibSection::Made);
        canvas_ = std::make_unique<TTBCanvas>(dib_.DC());
        SelectObject(dib_.DC(), GetStockObject(DEFAULT_GUI_FONT));
        FillRectColor(dib_.DC(), RECT{0, 0, kW, kH}, clAppWorkSpace);
    }
    void Caption(const TRect& r, const TTXItemInfo& info, const char* text, UINT format) {
        SetTextColor(dib_.DC(), static_cast<COLORREF>(ResolveColor(theme_.GetItemTextColor(info))));
        theme_.PaintCaption(*canvas_, r, info, text, format, false);
    }
    // The menu bar across the top: its items at 2..24, the second (Options) at X 44..100.
    void MenuBar(int hot, bool open) {
        FillRectColor(dib_.DC(), RECT{0, 0, kW, 28}, clBtnFace);  // the dock
        TTXToolbarInfo bar{};
        bar.ViewType = vtMenuBar;
        bar.BorderStyle = bsSingle;
        theme_.GetViewBorder(vtMenuBar, bar.BorderSize);
        bar.AllowDrag = true;
        bar.DragHandleStyle = dhSingle;
        bar.EffectiveColor = theme_.GetViewColor(vtMenuBar);
        theme_.PaintToolbarNCArea(*canvas_, Rect(0, 0, kW, 28), bar);
        const char* names[] = {"Game", "Options", "Help"};
        int x = 8;
        for (int i = 0; i < 3; ++i) {
            const int w = i == 1 ? 56 : 44;
            TTXItemInfo info = XPItem(vtMenuBar, true, i == hot ? hkMouse : hkNone, open && i == hot);
            info.IsPopupParent = open && i == hot;
            const TRect r = Rect(x, 3, x + w, 25);
            theme_.PaintButton(*canvas_, r, info);
            Caption(r, info, names[i], DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            x += w;
        }
    }
    // A popup menu at R whose rows are painted by Row(index, rowRect, info); Parent as given.
    void Popup(const TRect& r, const TRect& parent, const std::vector<std::pair<const char*, TTXItemInfo>>& rows) {
        TTXPopupInfo info{};
        info.ViewType = vtPopupMenu;
        info.ParentRect = parent;
        theme_.GetViewBorder(vtPopupMenu, info.BorderSize);
        const TRect inner = Rect(r.Left + info.BorderSize.X, r.Top + info.BorderSize.Y, r.Right - info.BorderSize.X,
                                 r.Bottom - info.BorderSize.Y);
        theme_.PaintBackgnd(*canvas_, TRect{}, inner, inner, theme_.GetViewColor(vtPopupMenu), false, vtPopupMenu);
        theme_.PaintPopupNCArea(*canvas_, r, info);
        int y = inner.Top;
        for (const auto& [text, item] : rows) {
            if (!text) {
                theme_.PaintSeparator(*canvas_, Rect(inner.Left, y, inner.Right, y + 7), item, true, true);
                y += 7;
                continue;
            }
            const TRect row = Rect(inner.Left, y, inner.Right, y + 21);
            theme_.PaintMenuItem(*canvas_, row, item);
            const TRect image = Rect(row.Left + 1, row.Top, row.Left + 1 + item.PopupMargin, row.Bottom);
            if (item.Checked) theme_.PaintCheckGlyph(*canvas_, image, item);
            const int left = row.Left + theme_.GetIntegerMetrics(tmMenuImageTextSpace) + item.PopupMargin +
                             theme_.GetIntegerMetrics(tmMenuLeftCaptionMargin);
            Caption(Rect(left, row.Top, row.Right - 20, row.Bottom), item, text, DT_SINGLELINE | DT_VCENTER);
            y += 21;
        }
    }
    static TTXItemInfo MenuItem(bool enabled, uint8_t hover = hkNone, bool checked = false, uint32_t options = 0) {
        TTXItemInfo info = XPItem(vtPopupMenu, enabled, hover, false, checked);
        info.ItemOptions = options;
        info.PopupMargin = 20;
        return info;
    }

    TSysColorScope colors_{kScheme};
    TTXOfficeXPTheme theme_{"OfficeXP"};
    TDibSection dib_;
    std::unique_ptr<TTBCanvas> canvas_;
};

TEST_F(TXOfficeXPShot, MenuBarWithAHotItem) {
    MenuBar(0, false);
    const TTXStateColors& hot = theme_.Colors().Toolbar[tsxHot];
    EXPECT_EQ(dib_.Bits()[3 * kW + 8] & 0xFFFFFF, Px(hot.Frame));
    EXPECT_EQ(dib_.Bits()[4 * kW + 9] & 0xFFFFFF, Px(hot.Fill));
    WriteDibShot(dib_, kW, 40, "themes-officexp-bar-hot.bmp");
}

TEST_F(TXOfficeXPShot, OpenPopupWithASubmenu) {
    MenuBar(1, true);
    // the popup shares the open item's bottom line (the item at X 52..108)
    const TRect popup = Rect(52, 24, 212, 24 + 2 * 2 + 5 * 21 + 7);
    const TRect parent = Rect(52, 3, 108, 25);
    Popup(popup, parent,
          {{"New game", MenuItem(true)},
           {"Sound", MenuItem(true, hkNone, true)},
           {"Pictures", MenuItem(true, hkMouse, false, ioSubmenuItems)},
           {nullptr, MenuItem(true)},
           {"Save game", MenuItem(false)},
           {"Time trial", MenuItem(true, hkNone, true)}});
    TTXItemInfo radio = MenuItem(true, hkNone, true, ioRadioItem);
    Popup(Rect(211, 24 + 2 + 2 * 21 - 2, 341, 24 + 2 + 2 * 21 - 2 + 2 * 2 + 3 * 21), TRect{},
          {{"Classic", radio}, {"Animals", MenuItem(true, hkMouse)}, {"Cities", MenuItem(true)}});
    GdiFlush();
    // the open item's frame runs on into the popup's: its inside joins the popup
    const uint32_t* px = dib_.Bits();
    EXPECT_EQ(px[24 * kW + 80] & 0xFFFFFF, Px(theme_.Colors().ToolbarColor));
    EXPECT_EQ(px[24 * kW + 52] & 0xFFFFFF, Px(theme_.Colors().PopupFrameColor));
    EXPECT_EQ(px[24 * kW + 150] & 0xFFFFFF, Px(theme_.Colors().PopupFrameColor));
    WriteDibShot(dib_, kW, kH, "themes-officexp-popup.bmp");
}

}  // namespace
