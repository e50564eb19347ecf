/*
 * Tests the themed item viewers against a recording theme whose metric set can be switched.
 * Covered are the sizes of buttons, split buttons, menu items and separators; the item-info
 * records the viewers build; caption formats; button parts and accessibility roles; running a
 * command on mouse release; and where popups open. Each test builds a TTBRootItem with AddThemed,
 * wraps it in a toolbar or popup, and then measures or queries the viewer that view made for an
 * item. RecordingTheme::Set picks the metrics, so it is assigned before the views are built. The
 * sizes rest on the fixture's fake text measurer, where "Open" is 28 pixels wide and 13 high.
 */
#include "themes/TXItemViewer.h"

#include <gtest/gtest.h>

#include "tests/themes/TXItemFixtures.h"
#include "themes/TXExtItems.h"
#include "toolbars/TBLoop.h"

namespace mosaro {
namespace {

using testing::AddItems;
using testing::AddThemed;
using testing::MetricSet;
using testing::RecordingTheme;

// The empty subclass only gives these tests their own suite name on top of
// testing::ThemedItemTest.
class TXItemViewers : public testing::ThemedItemTest {};

// The caption of the item selected in the popup a view has open ("-" for none).
std::string popupSelected(TTBView& view) {
    // There is no popup view while nothing is open, and an open popup may have no selection; both
    // cases give "-".
    TTBView* popup = view.OpenViewerView();
    return popup && popup->Selected() ? popup->Selected()->Item().Caption() : "-";
}

// --- Sizes -----------------------------------------------------------------------------------------

// A 28-pixel caption ("Open") in each theme's metrics: toolbar buttons are 6 + text + 4 wide and
// 6 + 13 high; menu items add the menu margins, metrics 32 to 34, the image column and their height.
TEST_F(TXItemViewers, SizesFollowEachThemesMetrics) {
    // Each row holds one metric set's expected sizes. The plain button and the toolbar separator
    // are the same in every set, while the split button, menu item and menu separator differ, for
    // example a 69-pixel menu item in Default against 81 in OfficeXP.
    const struct {
        MetricSet set;
        TSize button, split, menu, menuSeparator, toolbarSeparator;
    } cases[] = {
        {MetricSet::Default, {38, 19}, {49, 19}, {69, 20}, {0, 9}, {6, 6}},
        {MetricSet::OfficeXP, {38, 19}, {50, 19}, {81, 22}, {3, 3}, {6, 6}},
        {MetricSet::Stripes, {38, 19}, {50, 19}, {69, 20}, {0, 9}, {6, 6}},
    };
    // SCOPED_TRACE puts the metric set's name on any failure inside the pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::MetricSetName(c.set));
        // The set is chosen before the root and its views are built, so every size in this pass
        // comes from it.
        RecordingTheme::Set = c.set;
        // Each pass has a fresh root and fresh views, so no size measured under the previous set
        // carries over.
        TTBRootItem root;
        auto* item = AddThemed(root, "Open");
        auto* split = AddThemed<TTXSubmenuItem>(root, "Open");
        // Turning on the dropdown combo makes this submenu a split button; plainSubmenu stays an
        // ordinary submenu for the width comparison below.
        split->SetDropdownCombo(true);
        auto* plainSubmenu = AddThemed<TTXSubmenuItem>(root, "Open");
        auto* separator = AddThemed<TTXSeparatorItem>(root, "");
        auto bar = Toolbar(root);
        // 6 + 28 + 4 = 38 wide and 6 + 13 = 19 high in every set.
        EXPECT_EQ(Measure(*bar, *item), c.button);
        EXPECT_EQ(Measure(*bar, *split), c.split);
        // a split item is metric 10 wider than the same item without it
        EXPECT_EQ(Measure(*bar, *split).cx - Measure(*bar, *plainSubmenu).cx,
                  CurrentTheme().GetIntegerMetrics(tmSplitDropDownWidth));
        // A toolbar separator is 6 x 6 in all three sets.
        EXPECT_EQ(Measure(*bar, *separator), c.toolbarSeparator);
        auto popup = Popup(root);
        // The same item is measured in the popup's view, where menu metrics apply rather than
        // toolbar ones.
        EXPECT_EQ(Measure(popup->View(), *item), c.menu);
        EXPECT_EQ(Measure(popup->View(), *separator), c.menuSeparator);
    }
}

// A list whose images are 0 pixels wide (the framework's own lists are at least 1 x 1).
class ZeroWidthList final : public ITBImageList {
public:
    // A zero width with ten images lets ToolbarButtonSizes check that such a list counts as
    // showing no image.
    int Width() const override { return 0; }
    int Height() const override { return 16; }
    int Count() const override { return 10; }
};

// Before the themes start there is no theme to ask: the framework's own sizes serve.
TEST_F(TXItemViewers, WithoutACurrentThemeTheFrameworkMeasures) {
    TTBRootItem root;
    auto* item = AddThemed(root, "Open");
    auto* split = AddThemed<TTXSubmenuItem>(root, "Open");
    split->SetDropdownCombo(true);
    auto* separator = AddThemed<TTXSeparatorItem>(root, "");
    AddThemed(root, "B");
    // The items are added while the themes run; stopping them here leaves no current theme when
    // the views below are built.
    StopNexus();
    auto bar = Toolbar(root);
    // Without a theme a button is 40 wide, against 38 under a theme.
    EXPECT_EQ(Measure(*bar, *item), (TSize{40, 19}));  // 6 + 28 + 6
    EXPECT_EQ(Measure(*bar, *separator), (TSize{6, 6}));
    bar->ValidatePositions();
    TTBItemViewer* splitViewer = bar->Find(split);
    // With no theme the drop-down part is the last 11 pixels: x = width - 12 is still the button,
    // and width - 11 is not.
    EXPECT_TRUE(splitViewer->IsPtInButtonPart(splitViewer->BoundsRect.Width() - 12, 0));
    EXPECT_FALSE(splitViewer->IsPtInButtonPart(splitViewer->BoundsRect.Width() - 11, 0));
    auto popup = Popup(root);
    // The framework's menu item is 68 x 17, against 69 x 20 from the Default theme.
    EXPECT_EQ(Measure(popup->View(), *item), (TSize{68, 17}));
    EXPECT_EQ(Measure(popup->View(), *separator), (TSize{0, 9}));
    // A margin of 16 is the framework's own image column width.
    EXPECT_EQ(static_cast<TTXItemViewer*>(popup->View().Find(item))->ItemInfo(false, false).PopupMargin, 16);
}

TEST_F(TXItemViewers, ToolbarButtonSizes) {
    // A 16 x 16 list is used by the cases that show an image.
    testing::FakeImageList images(16, 16);
    ZeroWidthList zeroWidth;
    // Each row sets the caption, image index, display mode, options, layout, image list,
    // orientation and whether the item is a submenu, then gives the expected size. In "default
    // item is bold", 42 = 6 + 4 * 8 + 4 with the bold font. In "arrow", 46 is 8 more than the
    // plain 38. In the vertical cases the sizes turn: 38 x 19 becomes 19 x 38.
    const struct {
        const char* name;
        const char* caption;
        int imageIndex;
        TTBItemDisplayMode mode;
        TTBItemOptions options;
        TTXItemLayout layout;
        ITBImageList* images;
        TTBViewOrientation orientation;
        bool submenu;
        TSize size;
    } cases[] = {
        {"text", "Open", -1, nbdmDefault, 0, txlAuto, nullptr, voHorizontal, false, {38, 19}},
        {"image only", "Open", 0, nbdmDefault, 0, txlAuto, &images, voHorizontal, false, {23, 22}},
        {"image left", "Open", 0, nbdmImageAndText, 0, txlAuto, &images, voHorizontal, false, {55, 22}},
        {"image above", "Open", 0, nbdmDefault, tboImageAboveCaption, txlAuto, &images, voHorizontal, false, {38, 35}},
        {"glyph top", "Open", 0, nbdmImageAndText, 0, txlGlyphTop, &images, voHorizontal, false, {38, 35}},
        {"0 x 16 image is none", "Open", 0, nbdmImageAndText, 0, txlAuto, &zeroWidth, voHorizontal, false, {38, 19}},
        {"rotated", "Open", -1, nbdmDefault, 0, txlAuto, nullptr, voVertical, false, {19, 38}},
        {"no rotation", "Open", -1, nbdmDefault, tboNoRotation, txlAuto, nullptr, voVertical, false, {38, 19}},
        {"fixed layout is not rotated", "Open", -1, nbdmDefault, 0, txlGlyphLeft, nullptr, voVertical, false, {38, 19}},
        {"default item is bold", "Open", -1, nbdmDefault, tboDefault, txlAuto, nullptr, voHorizontal, false, {42, 19}},
        {"arrow", "Open", -1, nbdmDefault, tboDropdownArrow, txlAuto, nullptr, voHorizontal, true, {46, 19}},
        {"arrow below", "Open", -1, nbdmDefault, tboDropdownArrow, txlAuto, nullptr, voVertical, true, {19, 46}},
        {"arrow beside the image", "A", 0, nbdmDefault, tboDropdownArrow | tboImageAboveCaption, txlAuto, &images,
         voHorizontal, true, {33, 35}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTBRootItem root;
        // Only the arrow cases need a submenu. The cast gives both branches the same type.
        TTXCustomItem* item = c.submenu ? static_cast<TTXCustomItem*>(AddThemed<TTXSubmenuItem>(root, c.caption))
                                        : AddThemed(root, c.caption);
        // Every setter runs in every case; -1, nbdmDefault, 0, txlAuto and nullptr act as the
        // defaults.
        item->SetImageIndex(c.imageIndex);
        item->SetDisplayMode(c.mode);
        item->SetOptions(c.options);
        item->SetLayout(c.layout);
        item->SetImages(c.images);
        // false gives an ordinary toolbar; true gives a menu bar, as in
        // ItemRecordsFollowTheItemAndTheView.
        auto bar = Toolbar(root, false, c.orientation);
        EXPECT_EQ(Measure(*bar, *item), c.size);
    }
}

// A rotated caption is as long as the turned font draws it (9 pixels a character here), not as the
// plain font would.
TEST_F(TXItemViewers, RotatedCaptionsAreMeasuredWithTheTurnedFont) {
    // Only the turned font measures 9 pixels a character; the plain font keeps the fake's usual
    // width.
    fakes.measure.rotatedCharWidth = 9;
    TTBRootItem root;
    auto* item = AddThemed(root, "Open");
    auto vertical = Toolbar(root, false, voVertical);
    // The thickness stays 19. The length is the rotated caption plus the same 6 + 4 padding as a
    // plain button.
    EXPECT_EQ(Measure(*vertical, *item), (TSize{19, 4 * 9 + 10}));  // 38 with the plain font
    auto bar = Toolbar(root);
    // The same item in a horizontal toolbar still uses the plain font.
    EXPECT_EQ(Measure(*bar, *item), (TSize{38, 19}));
}

TEST_F(TXItemViewers, MinimumSizesAndFontSettings) {
    TTBRootItem root;
    auto* item = AddThemed(root, "Open");
    auto bar = Toolbar(root);
    // Minimums larger than the natural 38 x 19 win in both directions.
    item->SetMinWidth(100);
    item->SetMinHeight(30);
    EXPECT_EQ(Measure(*bar, *item), (TSize{100, 30}));
    // A minimum of zero sets no limit, so the natural size applies again.
    item->SetMinWidth(0);
    item->SetMinHeight(0);
    // With a bold font, 6 + 4 * 8 + 4 = 42.
    item->FontSettings().SetBold(tsTrue);  // 8 pixels a character
    EXPECT_EQ(Measure(*bar, *item), (TSize{42, 19}));
    // the item's own font event has the last word, and hears the item's state
    uint32_t heard = 99;
    // The item is made disabled and checked so the flags handed to the event can be checked.
    item->SetEnabled(false);
    item->SetChecked(true);
    // The event clears the bold that FontSettings asked for, so the size goes back to 38 x 19.
    item->OnAdjustFont = [&](TTXCustomItem*, TTXItemViewer*, TTXFont& font, uint32_t flags) {
        font.Spec.Bold = false;
        heard = flags;
    };
    EXPECT_EQ(Measure(*bar, *item), (TSize{38, 19}));
    // The event sees the disabled and checked bits together.
    EXPECT_EQ(heard, isfDisabled | isfChecked);
}

// An edit item in a vertical view shows as a button, and its caption wears the item's own font
// settings: bold makes "Find" 8 pixels a character (6 + 32 across, 6 + 13 + 4 down, rotated).
TEST_F(TXItemViewers, AnEditItemShownAsAButtonWearsItsFontSettings) {
    TTBRootItem root;
    auto* edit = AddThemed<TTXEditItem>(root, "Find");
    auto bar = Toolbar(root, false, voVertical);
    // The edit item must get a button viewer in a vertical toolbar; the test stops here if it does
    // not.
    ASSERT_NE(dynamic_cast<TTXItemViewer*>(bar->Find(edit)), nullptr);
    const TSize plain = Measure(*bar, *edit);
    edit->FontSettings().SetBold(tsTrue);
    const TSize bold = Measure(*bar, *edit);
    // The caption runs down the rotated button, so bold adds to cy and leaves cx alone.
    EXPECT_EQ(bold.cy, plain.cy + 4);  // four characters, each a pixel wider
    EXPECT_EQ(bold.cx, plain.cx);
    auto* viewer = static_cast<TTXItemViewer*>(bar->Find(edit));
    // ItemFont, given the bar's font and flags of 0, reports the item's bold setting.
    EXPECT_TRUE(viewer->ItemFont(bar->GetFont(), 0).Spec.Bold);
}

TEST_F(TXItemViewers, MenuItemSizes) {
    TTBRootItem root;
    // The tab splits the caption from its shortcut; the fake measures "Ctrl+O" as 42 pixels.
    auto* item = AddThemed(root, "Open\tCtrl+O");  // 28 + a 42-pixel shortcut
    {
        // The braces end the popup before the caption and measurer change, so the next popup
        // measures afresh.
        auto popup = Popup(root);
        // 69 as without a shortcut, + 42 + (20 - 6)
        EXPECT_EQ(Measure(popup->View(), *item), (TSize{125, 20}));
    }
    item->SetCaption("Open");
    fakes.measure.height = 20;  // a font taller than the 16-pixel image column
    {
        auto popup = Popup(root);
        // 20 + 4 high; the column grows to 16 x 20 / 16 = 20: 28 + 5 + 20 + 24
        EXPECT_EQ(Measure(popup->View(), *item), (TSize{77, 24}));
        // The popup margin follows the widened image column.
        EXPECT_EQ(GetPopupMargin(*popup->View().Find(item)), 20);
    }
    // The font goes back to 13 pixels with 2 of leading; after this the image list decides the
    // height.
    fakes.measure.height = 13;
    fakes.measure.leading = 2;
    testing::FakeImageList images(16, 20);
    // The root's submenu image list is what the popup items use for their image column.
    root.SetSubMenuImages(&images);
    auto popup = Popup(root);
    // the image is the taller: 20 + 4; the column 16 x 20 / 20 = 16: 28 + 5 + 16 + 24
    EXPECT_EQ(Measure(popup->View(), *item), (TSize{73, 24}));
    // This is cleared while images is still alive; images was declared after root and is destroyed
    // before it.
    root.SetSubMenuImages(nullptr);
}

TEST_F(TXItemViewers, SeparatorSizes) {
    // Size -1 asks the theme and takes the framework's size when the theme answers -1. A size of 4
    // sets the thickness, and a menu separator stays 0 wide. A size of 0 gives 0 x 0 on an
    // OfficeXP toolbar.
    const struct {
        MetricSet set;
        int size;
        bool toolbar;
        TSize measured;
    } cases[] = {
        {MetricSet::Default, -1, false, {0, 9}},  // the theme answers -1: the framework's size
        {MetricSet::OfficeXP, -1, false, {3, 3}},
        {MetricSet::Default, -1, true, {6, 6}},
        {MetricSet::Default, 4, false, {0, 4}},
        {MetricSet::Default, 4, true, {4, 4}},
        {MetricSet::OfficeXP, 0, true, {0, 0}},
    };
    for (const auto& c : cases) {
        RecordingTheme::Set = c.set;
        TTBRootItem root;
        AddThemed(root, "A");
        auto* separator = AddThemed<TTXSeparatorItem>(root, "");
        // The requested size is set before any view exists, so the first measurement already uses
        // it.
        separator->SetSize(c.size);
        AddThemed(root, "B");
        if (c.toolbar) {
            auto bar = Toolbar(root);
            // Streaming c.size labels which case failed.
            EXPECT_EQ(Measure(*bar, *separator), c.measured) << c.size;
        } else {
            auto popup = Popup(root);
            EXPECT_EQ(Measure(popup->View(), *separator), c.measured) << c.size;
        }
    }
}

// --- Item records ------------------------------------------------------------------------------------

TEST_F(TXItemViewers, ItemRecordsFollowTheItemAndTheView) {
    // OfficeXP is used because its menu margins widen the popup margin to 18 further down.
    RecordingTheme::Set = MetricSet::OfficeXP;
    TTBRootItem root;
    auto* file = AddThemed<TTXSubmenuItem>(root, "File");
    AddThemed(*file, "New");
    auto* save = AddThemed(root, "Save");
    save->SetChecked(true);
    auto* off = AddThemed(root, "Off");
    off->SetEnabled(false);
    // true builds a menu bar, so the record's view type is vtMenuBar.
    auto bar = Toolbar(root, true);
    // The layout is run so that BoundsRect is valid for the hover points and the popup below.
    bar->ValidatePositions();
    auto* fileViewer = static_cast<TTXItemViewer*>(bar->Find(file));

    TTXItemInfo info = fileViewer->ItemInfo(false, false);
    EXPECT_EQ(info.ViewType, vtMenuBar);
    // The options combine toolbar style from the menu bar, the submenu flag from File's child, and
    // the active flag from the fake window settings.
    EXPECT_EQ(info.ItemOptions, ioToolbarStyle | ioSubmenuItems | ioAppActive);
    EXPECT_TRUE(info.Enabled);
    EXPECT_EQ(info.HoverKind, hkNone);
    EXPECT_EQ(info.PopupMargin, 0);
    EXPECT_FALSE(info.IsPopupParent);
    // With no active window reported, ioAppActive drops out. The fake stays inactive for the rest
    // of the test.
    fakes.settings.activeWindow = false;
    EXPECT_EQ(fileViewer->ItemInfo(false, false).ItemOptions & ioAppActive, 0u);

    // hover kinds: selected and enabled is hot; a disabled item selected by keyboard (the mouse
    // not over it) is a keyboard hover; a disabled item under the mouse is not hot
    const struct {
        TTBCustomItem* item;
        bool mouseOver;
        uint8_t hover;
    } hovers[] = {{file, true, hkMouse}, {file, false, hkMouse}, {off, false, hkKeyboard}, {off, true, hkNone}};
    for (const auto& h : hovers) {
        TTBItemViewer* v = bar->Find(h.item);
        // The selection is cleared first so every case starts from the same state before
        // SetSelected.
        bar->SetSelected(nullptr);
        // The fake pointer is either one pixel inside the item or far off the host, which is what
        // MouseOverSelected reports on.
        fakes.input.pos = h.mouseOver ? host.ClientToScreen({v->BoundsRect.Left + 1, v->BoundsRect.Top + 1})
                                      : TPoint{-100, -100};
        bar->SetSelected(v);
        EXPECT_EQ(bar->MouseOverSelected(), h.mouseOver);
        EXPECT_EQ(static_cast<TTXItemViewer*>(v)->ItemInfo(true, false).HoverKind, h.hover) << h.item->Caption();
    }
    // A checked item's record, with the second flag set, reports both Checked and Pushed.
    EXPECT_TRUE(static_cast<TTXItemViewer*>(bar->Find(save))->ItemInfo(false, true).Checked);
    EXPECT_TRUE(static_cast<TTXItemViewer*>(bar->Find(save))->ItemInfo(false, true).Pushed);

    // the open submenu's item is its popup's parent
    bar->SetSelected(fileViewer);
    // The test stops here if the submenu fails to open, because everything that follows reads the
    // open popup.
    ASSERT_TRUE(bar->OpenChildPopup(false));
    EXPECT_TRUE(fileViewer->ItemInfo(true, true).IsPopupParent);
    TTBView& popupView = *bar->OpenViewerView();
    // Viewers(0) is the popup's first item, "New".
    const TTXItemInfo menuInfo = static_cast<TTXItemViewer*>(popupView.Viewers(0))->ItemInfo(false, false);
    EXPECT_EQ(menuInfo.ViewType, vtPopupMenu);
    EXPECT_EQ(menuInfo.ItemOptions & ioToolbarStyle, 0u);
    EXPECT_EQ(menuInfo.PopupMargin, 18);  // OfficeXP's menu margins widen the 16-pixel column
    // The popup is closed before another toolbar is built over the same root.
    bar->CloseChildPopups();

    // An ordinary vertical toolbar marks its items vertical and keeps the vtToolbar view type.
    auto vertical = Toolbar(root, false, voVertical);
    EXPECT_TRUE(static_cast<TTXItemViewer*>(vertical->Find(save))->ItemInfo(false, false).IsVertical);
    EXPECT_EQ(static_cast<TTXItemViewer*>(vertical->Find(save))->ItemInfo(false, false).ViewType, vtToolbar);
}

TEST_F(TXItemViewers, ImagesShownByDisplayMode) {
    testing::FakeImageList images(16, 16);
    // Each row gives whether the image shows in the toolbar and in the menu for a display mode and
    // image index. An index of -1 shows nothing in any mode.
    const struct {
        TTBItemDisplayMode mode;
        int index;
        bool toolbar, menu;
    } cases[] = {
        {nbdmDefault, 0, true, true},          {nbdmImageAndText, 0, true, true},
        {nbdmTextOnlyInMenus, 0, true, false}, {nbdmTextOnly, 0, false, false},
        {nbdmDefault, -1, false, false},
    };
    for (const auto& c : cases) {
        TTBRootItem root;
        auto* item = AddThemed(root, "Open");
        item->SetImages(&images);
        item->SetImageIndex(c.index);
        item->SetDisplayMode(c.mode);
        auto bar = Toolbar(root);
        auto popup = Popup(root);
        auto* inBar = static_cast<TTXItemViewer*>(bar->Find(item));
        auto* inMenu = static_cast<TTXItemViewer*>(popup->View().Find(item));
        EXPECT_EQ(inBar->IsImageShown(), c.toolbar) << c.mode;
        EXPECT_EQ(inMenu->IsImageShown(), c.menu) << c.mode;
        // The record agrees with IsImageShown, and its ImageWidth is the list's 16 only when the
        // image is shown.
        EXPECT_EQ(inBar->ItemInfo(false, false).ImageShown, c.toolbar);
        EXPECT_EQ(inBar->ItemInfo(false, false).ImageWidth, c.toolbar ? 16 : 0);
    }
}

TEST_F(TXItemViewers, HiddenAcceleratorsNeedTheCuesOffAndTheViewNotShowingThem) {
    TTBRootItem root;
    // The ampersand marks the accelerator character, which is what the hide-prefix flag acts on.
    auto* item = AddThemed(root, "&Open");
    auto popup = Popup(root);
    auto* viewer = static_cast<TTXItemViewer*>(popup->View().Find(item));
    const struct {
        bool cues, showAccels;
        uint32_t hidden;
    } cases[] = {{true, false, 0}, {false, false, kTXFormatHidePrefix}, {false, true, 0}, {true, true, 0}};
    for (const auto& c : cases) {
        fakes.settings.keyboardCues = c.cues;
        popup->View().SetShowAccelerators(c.showAccels);
        EXPECT_EQ(viewer->CaptionFormat(kTXFormatSingleLine), kTXFormatSingleLine | c.hidden);
    }
    // captions measured on one line in menus, rotated, or centred in toolbars
    EXPECT_EQ(viewer->MeasureCaption(popup->View().GetFont()).Format, kTXFormatSingleLine | kTXFormatVCenter);
    auto bar = Toolbar(root);
    auto* inBar = static_cast<TTXItemViewer*>(bar->Find(item));
    // A toolbar caption is centred, with no single-line flag, so it can wrap at line feeds.
    EXPECT_EQ(inBar->MeasureCaption(bar->GetFont()).Format, kTXFormatCenter);
    // a toolbar caption breaks at its line feeds
    item->SetCaption("Two\r\nLines");
    // The width is the wider line, "Lines" at 5 * 7 = 35, and the height is two lines of 13 = 26.
    EXPECT_EQ(inBar->MeasureCaption(bar->GetFont()).Size, (TSize{35, 26}));
}

TEST_F(TXItemViewers, SeparatorRecordsAndDirections) {
    TTBRootItem root;
    AddThemed(root, "A");
    auto* separator = AddThemed<TTXSeparatorItem>(root, "");
    AddThemed(root, "B");
    auto popup = Popup(root);
    // Separators get their own viewer class, whose ItemInfo takes one flag.
    auto* inMenu = static_cast<TTXSeparatorItemViewer*>(popup->View().Find(separator));
    EXPECT_TRUE(inMenu->IsHorizontal());
    EXPECT_TRUE(inMenu->IsIndented());
    // The menu separator's record is enabled and pushed, carries the 16-pixel image margin, and
    // has no options.
    TTXItemInfo info = inMenu->ItemInfo(true);
    EXPECT_TRUE(info.Enabled);
    EXPECT_TRUE(info.Pushed);
    EXPECT_EQ(info.PopupMargin, 16);
    EXPECT_EQ(info.ItemOptions, 0u);
    // A blank separator reports disabled.
    separator->SetBlank(true);
    EXPECT_FALSE(inMenu->ItemInfo(false).Enabled);

    auto bar = Toolbar(root);
    auto* inBar = static_cast<TTXSeparatorItemViewer*>(bar->Find(separator));
    EXPECT_FALSE(inBar->IsHorizontal());
    // A toolbar separator is toolbar-style and has no popup margin.
    EXPECT_EQ(inBar->ItemInfo(false).ItemOptions, ioToolbarStyle);
    EXPECT_EQ(inBar->ItemInfo(false).PopupMargin, 0);
    // IsLineSeparator is a public field, set directly with no relayout.
    inBar->IsLineSeparator = true;  // a wrapped line's separator runs across the line
    EXPECT_TRUE(inBar->IsHorizontal());
    auto vertical = Toolbar(root, false, voVertical);
    // In a vertical toolbar the separator lies across the bar, so it is horizontal.
    EXPECT_TRUE(static_cast<TTXSeparatorItemViewer*>(vertical->Find(separator))->IsHorizontal());
    // in a chevron popup a line separator is not shortened
    popup->View().SetChevronParentView(bar.get());
    popup->View().SetIsToolbar(true);
    inMenu->IsLineSeparator = true;
    EXPECT_FALSE(inMenu->IsIndented());
    // The chevron parent is cleared because bar is destroyed before popup when the test ends.
    popup->View().SetChevronParentView(nullptr);
}

// Items in a tool-box popup are laid out and painted like toolbar buttons.
TEST_F(TXItemViewers, ToolBoxPopupsHaveToolbarStyleItems) {
    TTBRootItem root;
    auto* tools = AddThemed<TTXSubmenuItem>(root, "Tools");
    auto* pen = AddThemed(*tools, "Pen");
    auto* separator = AddThemed<TTXSeparatorItem>(*tools, "");
    AddThemed(*tools, "Brush");
    auto bar = Toolbar(root);
    bar->ValidatePositions();
    // The same submenu is opened once as a menu and once as a tool box. It is closed after each
    // pass so the next open picks up the new setting.
    for (bool toolBox : {false, true}) {
        tools->SetToolBoxPopup(toolBox);
        bar->SetSelected(bar->Find(tools));
        ASSERT_TRUE(bar->OpenChildPopup(false));
        TTBView& popup = *bar->OpenViewerView();
        auto* viewer = static_cast<TTXItemViewer*>(popup.Find(pen));
        EXPECT_EQ(ItemViewType(popup), toolBox ? vtToolboxPopup : vtPopupMenu);
        EXPECT_EQ(viewer->IsToolbarStyle(), toolBox);
        EXPECT_EQ(viewer->IsToolbarSize(), toolBox);
        EXPECT_EQ(popup.Find(separator)->IsToolbarStyle(), toolBox);
        EXPECT_EQ(viewer->ItemInfo(false, false).ItemOptions & ioToolbarStyle, toolBox ? ioToolbarStyle : 0u);
        EXPECT_EQ(viewer->GetItemType(), toolBox ? midToolbarButton : midMenuItem);
        // As a tool-box button, "Pen" is 6 + 21 + 4 = 31 x 19; as a menu item it is 62 x 20.
        EXPECT_EQ(Measure(popup, *pen), (toolBox ? TSize{31, 19} : TSize{62, 20}));
        bar->CloseChildPopups();
    }
}

// --- Buttons, roles and the mouse ------------------------------------------------------------------------

TEST_F(TXItemViewers, ButtonPartsAndRoles) {
    TTBRootItem root;
    auto* split = AddThemed<TTXSubmenuItem>(root, "Open");
    split->SetDropdownCombo(true);
    auto* submenu = AddThemed<TTXSubmenuItem>(root, "Sub");
    auto* plain = AddThemed(root, "Go");
    auto bar = Toolbar(root);
    bar->ValidatePositions();
    TTBItemViewer* splitViewer = bar->Find(split);
    // The width is checked first because the point coordinates below depend on it.
    ASSERT_EQ(splitViewer->BoundsRect.Width(), 49);
    // The split's drop-down part begins at x = 38, so the button part ends at 37.
    EXPECT_TRUE(splitViewer->IsPtInButtonPart(37, 5));  // 49 - 11
    EXPECT_FALSE(splitViewer->IsPtInButtonPart(38, 5));
    // A plain submenu has no button part at x 0, while an ordinary item's whole area is its button
    // part.
    EXPECT_FALSE(bar->Find(submenu)->IsPtInButtonPart(0, 0));
    EXPECT_TRUE(bar->Find(plain)->IsPtInButtonPart(0, 0));
    auto popup = Popup(root);
    TTBItemViewer* inMenu = popup->View().Find(split);
    popup->View().ValidatePositions();
    const int w = inMenu->BoundsRect.Width();
    // In a menu the split boundary lies 13 pixels from the right edge.
    EXPECT_TRUE(inMenu->IsPtInButtonPart(w - 14, 5));  // the menu tick is 13 wide
    EXPECT_FALSE(inMenu->IsPtInButtonPart(w - 13, 5));

    // The roles are checked as plain numbers. A submenu's role changes when its popup becomes a
    // tool box; an item with no submenu keeps the framework's role either way.
    EXPECT_EQ(bar->Find(submenu)->GetAccRole(), 57);
    EXPECT_EQ(bar->Find(plain)->GetAccRole(), 43);
    submenu->SetToolBoxPopup(true);
    EXPECT_EQ(bar->Find(submenu)->GetAccRole(), 58);
    plain->SetToolBoxPopup(true);  // no submenu: the framework's role
    EXPECT_EQ(bar->Find(plain)->GetAccRole(), 43);
}

// An item whose viewers count how often they are executed.
class CountingItem : public TTXItem {
public:
    // One counter is shared by every CountingItem viewer. Each test resets it just before the
    // action it counts.
    inline static int executed = 0;
    // Returning Class makes every view build the counting Viewer for this item.
    const TTBItemViewerClass& GetItemViewerClass(TTBView&) override { return Class; }

private:
    class Viewer : public TTXItemViewer {
    public:
        using TTXItemViewer::TTXItemViewer;
        // The counter is bumped first, then the base class runs the command as usual.
        bool DoExecute() override {
            ++executed;
            return TTXItemViewer::DoExecute();
        }
    };
    // This factory is stored in Class and is called with the view, the item and the level.
    static std::unique_ptr<TTBItemViewer> Make(TTBView& v, TTBCustomItem& i, int level) {
        return std::make_unique<Viewer>(v, i, level);
    }
    // The viewer class pairs a name with the factory above.
    inline static const TTBItemViewerClass Class{"CountingViewer", &Make};
};

TEST_F(TXItemViewers, OneReleaseRunsTheCommandOnce) {
    TTBRootItem root;
    auto* item = AddThemed<CountingItem>(root, "Go");
    auto* off = AddThemed<CountingItem>(root, "Off");
    off->SetEnabled(false);
    // in a popup: the release over the item
    {
        // The popup is created directly at screen point (100, 100), with no toolbar.
        auto popup = CreateItemPopup(root, nullptr, nullptr, {100, 100}, tbpaLeft, false, false);
        TTBView& v = popup->View();
        v.ValidatePositions();
        // The tracker takes loop events by hand, so the test drives the popup without a message
        // loop.
        TTBMenuTracker tracker(v, false);
        TTBLoopEvent e;
        const TRect& r = v.Find(item)->BoundsRect;
        // The event position is given in screen coordinates, two pixels inside the item.
        e.Pos = v.Window()->ClientToScreen({r.Left + 2, r.Top + 2});
        // The fake pointer is set to the event's position so the two agree.
        fakes.input.pos = e.Pos;
        // The move first selects the item under the pointer, so the release lands on a selected
        // item.
        e.Kind = TTBLoopEventKind::MouseMove;
        tracker.Handle(e);
        // The counter is reset after the move, so only the release is counted.
        CountingItem::executed = 0;
        e.Kind = TTBLoopEventKind::LButtonUp;
        tracker.Handle(e);
        // The release ends the modal state as a click on the item.
        EXPECT_EQ(v.EndModalState(), emsClick);
        EXPECT_EQ(v.EndModalItem(), item);
        EXPECT_EQ(CountingItem::executed, 1);
    }
    // on a toolbar: pressed and released on the button, or only released over it
    auto bar = Toolbar(root);
    bar->ValidatePositions();
    TTBItemViewer* viewer = bar->Find(item);
    for (bool pressed : {true, false}) {
        SCOPED_TRACE(pressed ? "pressed" : "released only");
        // Each pass ends the bar's modal state, so it is set back to running before the next one.
        bar->SetEndModalState(emsRunning);
        fakes.input.pos = host.ClientToScreen({viewer->BoundsRect.Left + 2, viewer->BoundsRect.Top + 2});
        bar->SetSelectedEx(viewer, true);
        ASSERT_TRUE(bar->MouseOverSelected());
        CountingItem::executed = 0;
        bool downOnMenu = false;
        // The "pressed" pass goes through MouseDown first; the other pass only releases.
        if (pressed) viewer->MouseDown(0, 2, 2, downOnMenu);
        viewer->MouseUp(2, 2, false);
        EXPECT_EQ(CountingItem::executed, 1);
        EXPECT_EQ(bar->EndModalItem(), item);
    }
    // a disabled item runs nothing
    TTBItemViewer* offViewer = bar->Find(off);
    bar->SetEndModalState(emsRunning);
    fakes.input.pos = host.ClientToScreen({offViewer->BoundsRect.Left + 2, offViewer->BoundsRect.Top + 2});
    bar->SetSelectedEx(offViewer, true);
    CountingItem::executed = 0;
    // The release over the disabled item still happens, but no command runs.
    offViewer->MouseUp(2, 2, false);
    EXPECT_EQ(CountingItem::executed, 0);
}

// --- Popups ------------------------------------------------------------------------------------------------

TEST_F(TXItemViewers, PopupsTouchTheirTitleWhenTheThemeSaysSo) {
    for (MetricSet set : {MetricSet::Default, MetricSet::OfficeXP}) {
        SCOPED_TRACE(testing::MetricSetName(set));
        RecordingTheme::Set = set;
        TTBRootItem root;
        auto* file = AddThemed<TTXSubmenuItem>(root, "File");
        AddItems(*file, {"New", "Open"});
        auto bar = Toolbar(root, true);
        bar->ValidatePositions();
        TTBItemViewer* title = bar->Find(file);
        bar->SetSelected(title);
        ASSERT_TRUE(bar->OpenChildPopup(false));
        // The headless popup window exposes its Bounds in screen coordinates.
        auto& window = static_cast<TTBHeadlessPopupWindow&>(*bar->OpenViewerWindow());
        const TPoint titleBottom = host.ClientToScreen({title->BoundsRect.Left, title->BoundsRect.Bottom});
        EXPECT_EQ(window.Bounds.Left, titleBottom.X);
        // Under OfficeXP the popup overlaps the title's bottom edge by one pixel; under Default it
        // starts right below it.
        EXPECT_EQ(window.Bounds.Top, set == MetricSet::OfficeXP ? titleBottom.Y - 1 : titleBottom.Y);
        // By default, opening the popup selects nothing.
        EXPECT_EQ(popupSelected(*bar), "-");
        bar->CloseChildPopups();
        // AlwaysSelectFirst selects the first item however the popup opens
        file->SetAlwaysSelectFirst(true);
        bar->SetSelected(title);
        ASSERT_TRUE(bar->OpenChildPopup(false));
        EXPECT_EQ(popupSelected(*bar), "New");
        bar->CloseChildPopups();
    }
}

}  // namespace
}  // namespace mosaro
