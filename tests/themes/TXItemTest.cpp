#include "themes/TXItem.h"

#include <gtest/gtest.h>

#include "classlib/Exceptions.h"
#include "themes/TXFontSettings.h"
#include "themes/TXItemRules.h"
#include "toolbars/TBView.h"

namespace mosaro {
namespace {

// --- Font settings ---------------------------------------------------------------------------------

TEST(TXFontSettings, DefaultsLeaveTheFontAlone) {
    TFontSettings settings;
    TTXFont font;
    font.Spec = {"Tahoma", -11, true, false, true, false};
    const TTXFont before = font;
    settings.Apply(font);
    EXPECT_EQ(font.Spec, before.Spec);
    EXPECT_EQ(font.Color, clNone);
}

TEST(TXFontSettings, ApplyScalesInPointsReplacesAndSwitchesStyles) {
    TFontSettings settings;
    settings.SetSize(150);
    settings.SetColor(clRed);
    settings.SetName("Arial");
    settings.SetBold(tsTrue);
    settings.SetItalic(tsFalse);
    settings.SetUnderline(tsTrue);
    TTXFont font;
    font.Spec = {"Tahoma", -11, false, true, false, true};  // 8 points at 96 pixels per inch
    settings.Apply(font);
    EXPECT_EQ(font.Spec.Height, -16);  // (8 x 150 + 50) div 100 = 12 points
    EXPECT_EQ(font.Spec.Name, "Arial");
    EXPECT_EQ(font.Color, clRed);
    EXPECT_TRUE(font.Spec.Bold);
    EXPECT_FALSE(font.Spec.Italic);
    EXPECT_TRUE(font.Spec.Underline);
    EXPECT_TRUE(font.Spec.StrikeOut);  // tsDefault leaves it
}

TEST(TXFontSettings, ApplyToALogicalFont) {
    TFontSettings settings;
    settings.SetSize(150);
    settings.SetName(std::string(40, 'F'));
    settings.SetStrikeOut(tsTrue);
    struct Case {
        TTriState bold;
        int weight;
    } cases[] = {{tsDefault, 600}, {tsTrue, 700}, {tsFalse, 400}};
    for (const Case& c : cases) {
        settings.SetBold(c.bold);
        TTXLogFontFields font;
        font.Height = -11;
        font.Weight = 600;
        font.FaceName = "Tahoma";
        EXPECT_EQ(settings.Apply(font), clNone);
        EXPECT_EQ(font.Height, -16);  // (-11 x 150 + 50) div 100
        EXPECT_EQ(font.Weight, c.weight);
        EXPECT_EQ(font.FaceName, std::string(31, 'F'));
        EXPECT_TRUE(font.StrikeOut);
        EXPECT_FALSE(font.Italic);
    }
}

TEST(TXFontSettings, SettersAndAssignNotifyOnlyOnAChange) {
    TFontSettings settings;
    int changes = 0;
    settings.OnChange = [&] { ++changes; };
    settings.SetSize(100);
    settings.SetColor(clNone);
    settings.SetName("");
    EXPECT_EQ(changes, 0);
    settings.SetSize(120);
    EXPECT_EQ(changes, 1);

    TFontSettings other;
    other.SetSize(120);
    settings.Assign(other);  // nothing differs
    EXPECT_EQ(changes, 1);
    other.SetBold(tsTrue);
    other.SetItalic(tsTrue);
    other.SetName("Arial");
    settings.Assign(other);  // three differ: one notice
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(settings.Bold(), tsTrue);
    EXPECT_EQ(settings.Italic(), tsTrue);
    EXPECT_EQ(settings.Name(), "Arial");

    TTBRootItem notSettings;
    EXPECT_THROW(settings.Assign(notSettings), EConvertError);
}

// --- Items -----------------------------------------------------------------------------------------

// What the parent hears of a child.
struct Listener {
    std::vector<TTBItemChangeKind> heard;
    void Changed(TTBCustomItem*, bool, TTBItemChangeKind action, int, TTBCustomItem*) { heard.push_back(action); }
};

TEST(TXItems, PropertiesThatChangeTheSizeAskForANewLayout) {
    TTBRootItem root;
    Listener listener;
    root.RegisterNotification(TTBItemChangedProc::Of<&Listener::Changed>(&listener));
    auto* item = new TTXSubmenuItem();
    root.Add(item);
    auto* separator = new TTXSeparatorItem();
    root.Add(separator);
    listener.heard.clear();

    item->FontSettings().SetSize(150);
    item->SetLayout(txlGlyphTop);
    item->SetMinWidth(40);
    item->SetMinHeight(30);
    item->SetStretch(true);
    item->SetDropdownCombo(true);
    separator->SetSize(4);
    EXPECT_EQ(listener.heard, std::vector<TTBItemChangeKind>(7, ickInvalidateAndResize));
    EXPECT_TRUE(item->ItemStyle() & tbisStretch);
    EXPECT_TRUE(item->ItemStyle() & tbisCombo);
    EXPECT_TRUE(item->ItemStyle() & tbisSubmenu);
    // the same values again change nothing
    listener.heard.clear();
    item->SetLayout(txlGlyphTop);
    item->SetStretch(true);
    item->SetDropdownCombo(true);
    separator->SetSize(4);
    EXPECT_TRUE(listener.heard.empty());
    item->SetStretch(false);
    item->SetDropdownCombo(false);
    EXPECT_FALSE(item->ItemStyle() & (tbisStretch | tbisCombo));
    root.UnregisterNotification(TTBItemChangedProc::Of<&Listener::Changed>(&listener));
}

TEST(TXItems, SeparatorSizeBelowMinusOneIsMinusOne) {
    TTXSeparatorItem separator;
    EXPECT_EQ(separator.Size(), -1);
    const struct {
        int set, stored;
    } cases[] = {{5, 5}, {0, 0}, {-7, -1}, {-1, -1}};
    for (const auto& c : cases) {
        separator.SetSize(c.set);
        EXPECT_EQ(separator.Size(), c.stored) << c.set;
    }
}

// --- Rules -------------------------------------------------------------------------------------------

TEST(TXItemRules, StateFlags) {
    const struct {
        bool enabled;
        uint8_t hover;
        bool pushed, checked;
        uint32_t flags;
    } cases[] = {
        {true, hkNone, false, false, 0},
        {false, hkNone, false, false, isfDisabled},
        {true, hkMouse, false, false, isfHot},
        {false, hkKeyboard, false, false, isfDisabled},  // a keyboard selection is not hot
        {true, hkMouse, true, true, isfHot | isfPushed | isfChecked},
    };
    for (const auto& c : cases) {
        TTXItemInfo info{};
        info.Enabled = c.enabled;
        info.HoverKind = c.hover;
        info.Pushed = c.pushed;
        info.Checked = c.checked;
        EXPECT_EQ(GetItemStateFlags(info), c.flags);
    }
}

TEST(TXItemRules, LayoutResolution) {
    EXPECT_EQ(ResolveLayout(txlAuto, false, false), txlGlyphLeft);
    EXPECT_EQ(ResolveLayout(txlAuto, true, false), txlGlyphTop);
    EXPECT_EQ(ResolveLayout(txlAuto, false, true), txlGlyphTop);
    EXPECT_EQ(ResolveLayout(txlGlyphLeft, true, true), txlGlyphLeft);
    EXPECT_EQ(ResolveLayout(txlGlyphTop, false, false), txlGlyphTop);
}

TEST(TXItemRules, PopupMarginGrowsWithTheFontAndNeverDividesByZero) {
    const struct {
        TSize image;
        int text;
        TTXMargins margins;
        int width;
    } cases[] = {
        {{16, 16}, 13, {}, 16},               // the image is the taller
        {{16, 16}, 20, {}, 20},               // the text is: the column grows in proportion
        {{0, 0}, 20, {}, 20},                 // no images: 16 x 16
        {{0, 16}, 13, {}, 16},                // a side below 1 counts as none
        {{20, 10}, 13, {}, 26},               // 20 x 13 / 10
        {{16, 16}, 13, {1, 1, 3, 3}, 18},     // Officexp's menu margins: (16 + 2) x 18 / 18
        {{16, 16}, 20, {1, 1, 3, 3}, 22},     // (16 + 2) x 22 / 18
        {{16, 16}, 13, {-8, -8, 0, 0}, 0},    // margins that eat the image: a divisor of 1, no fault
    };
    for (const auto& c : cases)
        EXPECT_EQ(PopupMarginWidth(c.image, c.text, c.margins), c.width) << c.image.cx << "x" << c.image.cy;
}

TEST(TXItemRules, ImageRoutineItemRecords) {
    const struct {
        uint32_t flags;
        TTXViewType viewType;
        uint32_t options;
        bool enabled;
        uint8_t hover;
        bool pushed, checked;
    } cases[] = {
        {0, vtToolbarClass, ioToolbarStyle, true, hkNone, false, false},
        {isfDisabled | 0x100, vtPanelClass, 0, false, hkNone, false, false},
        {isfHot | isfPushed | 0x200, vtStatusBarClass, 0, true, hkMouse, true, false},
        {isfChecked, vtToolbarClass, ioToolbarStyle, true, hkNone, false, true},
    };
    for (const auto& c : cases) {
        const TTXItemInfo info = ImageRoutineItemInfo(c.flags, {16, 15});
        EXPECT_EQ(info.ViewType, c.viewType) << c.flags;
        EXPECT_EQ(info.ItemOptions, c.options);
        EXPECT_EQ(info.Enabled, c.enabled);
        EXPECT_EQ(info.HoverKind, c.hover);
        EXPECT_EQ(info.Pushed, c.pushed);
        EXPECT_EQ(info.Checked, c.checked);
        EXPECT_TRUE(info.ImageShown);
        EXPECT_EQ(info.ImageWidth, 16);
        EXPECT_EQ(info.ImageHeight, 15);
    }
    EXPECT_FALSE(ImageRoutineItemInfo(0, {}).ImageShown);
}

TEST(TXItemRules, ToolbarItemParts) {
    TTXToolbarItemGeometry g;
    g.Rect = {10, 0, 65, 22};
    g.Margins = {2, 2, 2, 2};
    g.CaptionShown = true;
    g.Caption = {28, 13};
    // caption alone: centred
    TTXToolbarItemParts p = ToolbarItemParts(g);
    EXPECT_EQ(p.Button, g.Rect);
    EXPECT_EQ(p.Caption, (TRect{23, 4, 51, 17}));
    // image left of the caption, with the viewer's extra pixel between them
    g.ImageShown = true;
    g.Image = {16, 16};
    g.ImageExtraPixel = true;
    p = ToolbarItemParts(g);
    EXPECT_EQ(p.Image, (TRect{15, 3, 31, 19}));
    EXPECT_EQ(p.Caption, (TRect{32, 4, 60, 17}));
    // a split item: the button part and an arrow part of metric 10
    g.Combo = true;
    g.SplitWidth = 11;
    p = ToolbarItemParts(g);
    EXPECT_EQ(p.Button, (TRect{10, 0, 54, 22}));
    EXPECT_EQ(p.SplitArrow, (TRect{54, 0, 65, 22}));
    // a drop-down arrow at the right end, inside its margin; in a vertical view at the bottom
    g.Combo = false;
    g.ImageShown = false;
    g.Arrow = true;
    g.ArrowWidth = 8;
    g.ArrowMargin = 3;
    p = ToolbarItemParts(g);
    EXPECT_EQ(p.Arrow, (TRect{54, 0, 62, 22}));
    EXPECT_LE(p.Caption.Right, p.Arrow.Left);
    g.Vertical = true;
    g.Rect = {0, 10, 22, 60};
    p = ToolbarItemParts(g);
    EXPECT_EQ(p.Arrow, (TRect{0, 49, 22, 57}));
    // glyph on top with the arrow beside the image, the caption below
    g.Vertical = false;
    g.Rect = {0, 0, 40, 40};
    g.Layout = txlGlyphTop;
    g.ImageShown = true;
    p = ToolbarItemParts(g);
    EXPECT_EQ(p.Image, (TRect{7, 5, 23, 21}));
    EXPECT_EQ(p.Arrow, (TRect{25, 5, 33, 21}));
    EXPECT_EQ(p.Caption, (TRect{6, 21, 34, 34}));
}

TEST(TXItemRules, MenuItemParts) {
    TTXMenuItemGeometry g;
    g.Rect = {3, 10, 123, 30};
    g.Margins = {1, 1, 3, 3};
    g.PopupMargin = 18;
    g.ImageTextSpace = 5;
    g.LeftCaptionMargin = 3;
    g.RightCaptionMargin = 3;
    g.Image = {16, 16};
    g.ShortCutWidth = 35;
    const TTXMenuItemParts p = MenuItemParts(g);
    EXPECT_EQ(p.ImageColumn, (TRect{4, 13, 22, 27}));
    EXPECT_EQ(p.Image, (TRect{5, 12, 21, 28}));
    EXPECT_EQ(p.Caption.Left, 4 + 5 + 18 + 3);
    // the shortcut ends where the submenu arrow's room (the item's height) starts
    EXPECT_EQ(p.ShortCut, (TRect{67, 13, 102, 27}));
    EXPECT_EQ(p.Caption.Right, 64);
}

// The position record a popup under (or beside) a parent item at (10, 0)-(50, 20) starts with.
TTBPopupPositionRec Under(int x, int y, int w, int h, bool submenu) {
    TTBPopupPositionRec rec;
    rec.PositionAsSubmenu = submenu;
    rec.MonitorRect = {0, 0, 1024, 740};
    rec.ParentItemRect = {10, 0, 50, 20};
    rec.NCSizeX = rec.NCSizeY = 3;
    rec.X = x;
    rec.Y = y;
    rec.Width = w;
    rec.Height = h;
    return rec;
}

TEST(TXItemRules, PopupPositionAdjustment) {
    const struct {
        const char* name;
        TTBPopupPositionRec rec;
        TTBPopupPositionRec before;
    } cases[] = {
        // below the item: one row up onto the item's bottom row, one less wide and high
        {"below", Under(10, 20, 100, 80, false), [] {
             TTBPopupPositionRec r = Under(10, 19, 99, 79, false);
             r.ParentItemRect = {10, 0, 49, 19};
             r.NCSizeX = r.NCSizeY = 0;
             return r;
         }()},
        // right of the item: one column onto its right edge
        {"right", Under(50, 0, 100, 80, false), [] {
             TTBPopupPositionRec r = Under(49, 0, 99, 79, false);
             r.ParentItemRect = {10, 0, 49, 19};
             r.NCSizeX = r.NCSizeY = 0;
             return r;
         }()},
        // ending left of (above) the item: one pixel onto it
        {"left and above", Under(-90, -80, 100, 80, false), [] {
             TTBPopupPositionRec r = Under(-89, -79, 99, 79, false);
             r.ParentItemRect = {10, 0, 49, 19};
             r.NCSizeX = r.NCSizeY = 0;
             return r;
         }()},
        // a submenu moves by its frame and keeps its size
        {"submenu", Under(47, -3, 100, 80, true), [] {
             TTBPopupPositionRec r = Under(50, 0, 100, 80, true);
             r.NCSizeX = r.NCSizeY = 0;
             return r;
         }()},
    };
    for (const auto& c : cases) {
        TTBPopupPositionRec rec = c.rec;
        AdjustPopupPositionBefore(rec);
        EXPECT_EQ(rec.X, c.before.X) << c.name;
        EXPECT_EQ(rec.Y, c.before.Y) << c.name;
        EXPECT_EQ(rec.Width, c.before.Width) << c.name;
        EXPECT_EQ(rec.Height, c.before.Height) << c.name;
        EXPECT_EQ(rec.ParentItemRect, c.before.ParentItemRect) << c.name;
        EXPECT_EQ(rec.NCSizeX, 0) << c.name;
        EXPECT_EQ(rec.NCSizeY, 0) << c.name;
        AdjustPopupPositionAfter(rec);
        EXPECT_EQ(rec.Width, c.rec.Width) << c.name;
        EXPECT_EQ(rec.Height, c.rec.Height) << c.name;
    }
}

// With the framework's placement between the two halves, a popup under a menu-bar title shares the
// title's bottom row and stays under it; above the title (no room below) it shares the top row.
TEST(TXItemRules, PopupsShareTheirParentItemsEdgeThroughThePlacement) {
    bool openedLeft = false;
    auto place = [&](TTBPopupPositionRec& r) { PlacePopup(r, nullptr, openedLeft); };
    TTBPopupPositionRec rec = Under(10, 20, 100, 80, false);
    PlacePopupTouchingParent(rec, true, vtMenuBar, place);
    EXPECT_EQ(rec.X, 10);
    EXPECT_EQ(rec.Y, 19);
    EXPECT_EQ(rec.Width, 100);
    EXPECT_EQ(rec.Height, 80);
    EXPECT_TRUE(rec.PlaySound);

    TTBPopupPositionRec low = Under(10, 700, 100, 80, false);
    low.ParentItemRect = {10, 680, 50, 700};
    PlacePopupTouchingParent(low, true, vtPopupMenu, place);
    EXPECT_EQ(low.Y + low.Height, 681);  // the popup's last row is the title's first

    // a popup list's popups play no sound; without the metric the record is the framework's alone
    TTBPopupPositionRec list = Under(10, 20, 100, 80, false);
    PlacePopupTouchingParent(list, true, vtListPopup, place);
    EXPECT_FALSE(list.PlaySound);
    TTBPopupPositionRec plain = Under(10, 20, 100, 80, false);
    PlacePopupTouchingParent(plain, false, vtListPopup, place);
    EXPECT_EQ(plain.Y, 20);
    EXPECT_EQ(plain.NCSizeX, 3);
    EXPECT_TRUE(plain.PlaySound);
}

}  // namespace
}  // namespace mosaro
