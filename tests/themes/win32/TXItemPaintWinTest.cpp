// The themed viewers' painting through a recording theme: which operations they call, in which
// order, with which rectangles and item records.
#include <gtest/gtest.h>
#include <windows.h>

#include "classlib/win32/DibSection.h"
#include "tests/themes/TXItemFixtures.h"
#include "themes/TXExtItems.h"
#include "themes/TXList.h"
#include "themes/TXPainter.h"
#include "themes/TXToolbar.h"
#include "themes/win32/TXItemPaint.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {
namespace {

using testing::AddThemed;
using testing::MetricSet;
using testing::RecordingTheme;
using testing::ThemeCall;

class TXItemPaint : public testing::ThemedItemTest {
protected:
    void SetUp() override {
        ThemedItemTest::SetUp();
        ASSERT_EQ(dib_.Create(300, 100), TDibSection::Made);
        Clear();
        canvas_ = std::make_unique<TTBCanvas>(dib_.DC());
    }
    void TearDown() override {
        canvas_.reset();
        ThemedItemTest::TearDown();
    }
    TTBCanvas& Canvas() { return *canvas_; }
    static constexpr uint32_t kMarker = 0x00FF00FF;  // a pixel nothing paints
    void Clear() {
        GdiFlush();
        for (int i = 0; i < 300 * 100; ++i) dib_.Bits()[i] = kMarker;
    }
    // The pixels inside R (Inside) or outside it that are no longer the marker.
    int Changed(const TRect& r, bool inside) {
        GdiFlush();
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 300; ++x) {
                const bool in = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                if (in == inside) n += (dib_.Bits()[y * 300 + x] & 0xFFFFFF) != kMarker;
            }
        return n;
    }
    // Paints Item's viewer in View (laid out first) and returns what the theme was asked.
    std::vector<ThemeCall> Paint(TTBView& view, TTBCustomItem& item, bool selected = false, bool pushed = false) {
        view.ValidatePositions();
        TTBItemViewer* viewer = view.Find(&item);
        Theme().Calls.clear();
        viewer->Paint(Canvas(), viewer->BoundsRect, selected, pushed, false);
        return Theme().Calls;
    }
    static TRect Bounds(TTBView& view, TTBCustomItem& item) {
        view.ValidatePositions();
        return view.Find(&item)->BoundsRect;
    }

private:
    TDibSection dib_;
    std::unique_ptr<TTBCanvas> canvas_;
};

// A split button: its button part less the arrow strip of metric 10, then the arrow part (pushed
// while the submenu is open, never checked), then the caption with the record as it was.
TEST_F(TXItemPaint, SplitButtonsPaintTwoPartsThenTheCaption) {
    RecordingTheme::Set = MetricSet::OfficeXP;  // metric 10 is 12
    TTBRootItem root;
    auto* split = AddThemed<TTXSubmenuItem>(root, "Open");
    split->SetDropdownCombo(true);
    split->SetChecked(true);
    AddThemed(*split, "Recent");
    auto bar = Toolbar(root);
    const TRect r = Bounds(*bar, *split);

    Paint(*bar, *split, true, true);  // pressed on the button part
    EXPECT_EQ(Theme().Ops(), "PaintButton,PaintButton,PaintCaption");
    const ThemeCall& button = Theme().Find("PaintButton", 0);
    const ThemeCall& arrow = Theme().Find("PaintButton", 1);
    EXPECT_EQ(button.Rect, (TRect{r.Left, r.Top, r.Right - 12, r.Bottom}));
    EXPECT_EQ(button.Info.ComboPart, 2);
    EXPECT_TRUE(button.Info.Pushed);
    EXPECT_TRUE(button.Info.Checked);
    EXPECT_EQ(arrow.Rect, (TRect{r.Right - 12, r.Top, r.Right, r.Bottom}));
    EXPECT_EQ(arrow.Info.ComboPart, 3);
    EXPECT_FALSE(arrow.Info.Pushed);
    EXPECT_FALSE(arrow.Info.Checked);
    const ThemeCall& caption = Theme().Find("PaintCaption");
    EXPECT_EQ(caption.Info.ComboPart, 0);
    EXPECT_TRUE(caption.Info.Checked);
    EXPECT_EQ(caption.Text, "Open");
    EXPECT_LE(caption.Rect.Right, r.Right - 12);
    EXPECT_EQ(button.Info.ItemOptions & (ioToolbarStyle | ioSubmenuItems | ioCombo),
              ioToolbarStyle | ioSubmenuItems | ioCombo);

    // with its submenu open the arrow part is the pushed one
    bar->SetSelected(bar->Find(split));
    ASSERT_TRUE(bar->OpenChildPopup(false));
    Paint(*bar, *split, true, true);
    EXPECT_FALSE(Theme().Find("PaintButton", 0).Info.Pushed);
    EXPECT_TRUE(Theme().Find("PaintButton", 0).Info.IsPopupParent);
    EXPECT_TRUE(Theme().Find("PaintButton", 1).Info.Pushed);
    bar->CloseChildPopups();
}

// An item with a drop-down arrow: one button over the whole item (ComboPart 1), then the arrow in
// a strip of metric 20 inside the margin of metric 21, then the caption.
TEST_F(TXItemPaint, ArrowButtonsPaintTheArrowInItsStrip) {
    TTBRootItem root;
    auto* item = AddThemed<TTXSubmenuItem>(root, "Open");
    item->SetOptions(tboDropdownArrow);
    auto* plain = AddThemed(root, "Go");
    auto bar = Toolbar(root);
    const TRect r = Bounds(*bar, *item);
    Paint(*bar, *item, true, false);
    EXPECT_EQ(Theme().Ops(), "PaintButton,PaintDropDownArrow,PaintCaption");
    EXPECT_EQ(Theme().Find("PaintButton").Rect, r);
    EXPECT_EQ(Theme().Find("PaintButton").Info.ComboPart, 1);
    EXPECT_EQ(Theme().Find("PaintButton").Info.HoverKind, hkMouse);
    EXPECT_EQ(Theme().Find("PaintDropDownArrow").Rect, (TRect{r.Right - 3 - 8, r.Top, r.Right - 3, r.Bottom}));
    EXPECT_LE(Theme().Find("PaintCaption").Rect.Right, r.Right - 11);
    // a plain button: ComboPart 0, the caption centred in it
    Paint(*bar, *plain);
    EXPECT_EQ(Theme().Ops(), "PaintButton,PaintCaption");
    EXPECT_EQ(Theme().Find("PaintButton").Info.ComboPart, 0);
    const TRect pr = Bounds(*bar, *plain);
    const TRect caption = Theme().Find("PaintCaption").Rect;
    EXPECT_EQ(caption.Width(), 14);  // "Go" at 7 pixels a character
    EXPECT_EQ(caption.Left - pr.Left, pr.Right - caption.Right);
    EXPECT_EQ(Theme().Find("PaintCaption").Format, kTXFormatCenter);
}

// In a vertical toolbar a caption is drawn top to bottom below its image: the theme is told so,
// and its rectangle is the font's height wide and the text long.
TEST_F(TXItemPaint, VerticalToolbarsRotateCaptionsBelowTheImage) {
    testing::FakeImageList images(16, 16);
    TTBRootItem root;
    auto* item = AddThemed(root, "Open");
    item->SetImages(&images);
    item->SetImageIndex(0);
    item->SetDisplayMode(nbdmImageAndText);
    auto bar = Toolbar(root, false, voVertical);
    const TRect r = Bounds(*bar, *item);
    Paint(*bar, *item);
    EXPECT_EQ(Theme().Ops(), "PaintButton,PaintImage,PaintCaption");
    EXPECT_TRUE(Theme().Find("PaintButton").Info.IsVertical);
    const ThemeCall& image = Theme().Find("PaintImage");
    const ThemeCall& caption = Theme().Find("PaintCaption");
    EXPECT_TRUE(caption.Flag1);
    EXPECT_EQ(caption.Rect.Width(), 13);
    EXPECT_EQ(caption.Rect.Height(), 28);
    EXPECT_EQ(caption.Format, kTXFormatSingleLine | kTXFormatCenter);
    EXPECT_GE(caption.Rect.Top, image.Rect.Bottom);
    EXPECT_LE(caption.Rect.Bottom, r.Bottom);
    // a fixed layout is never rotated
    item->SetLayout(txlGlyphLeft);
    Paint(*bar, *item);
    EXPECT_FALSE(Theme().Find("PaintCaption").Flag1);
}

// A menu item: the theme's menu item, then the check glyph (bit 64 for a radio item) over the
// image column, then the caption after metrics 32 and 33 and the column, then the shortcut.
TEST_F(TXItemPaint, MenuItemsPaintFaceCheckCaptionAndShortCut) {
    TTBRootItem root;
    auto* item = AddThemed(root, "Sound\tCtrl+S");
    item->SetChecked(true);
    item->SetRadioItem(true);
    auto popup = Popup(root);
    const TRect r = Bounds(popup->View(), *item);
    Paint(popup->View(), *item, true, false);
    EXPECT_EQ(Theme().Ops(), "PaintMenuItem,PaintCheckGlyph,PaintCaption,PaintCaption");
    EXPECT_EQ(Theme().Find("PaintMenuItem").Rect, r);
    EXPECT_EQ(Theme().Find("PaintMenuItem").Info.ItemOptions & ioRadioItem, 0u);
    const ThemeCall& check = Theme().Find("PaintCheckGlyph");
    EXPECT_TRUE(check.Info.ItemOptions & ioRadioItem);
    EXPECT_EQ(check.Info.PopupMargin, 16);
    // Default's menu margins are 0, 0, 2, 2: the column is 16 wide below the top margin
    EXPECT_EQ(check.Rect, (TRect{r.Left, r.Top + 2, r.Left + 16, r.Bottom - 2}));
    const ThemeCall& caption = Theme().Find("PaintCaption", 0);
    EXPECT_EQ(caption.Text, "Sound");
    EXPECT_EQ(caption.Rect.Left, r.Left + 1 + 16 + 2);  // metric 32, the column, metric 33
    EXPECT_EQ(caption.Format, kTXFormatSingleLine | kTXFormatVCenter);
    const ThemeCall& shortCut = Theme().Find("PaintCaption", 1);
    EXPECT_EQ(shortCut.Text, "Ctrl+S");
    EXPECT_EQ(shortCut.Rect.Right, r.Right - r.Height());  // before the submenu arrow's room
    EXPECT_EQ(shortCut.Rect.Width(), 42);
    EXPECT_TRUE(shortCut.Format & DT_NOPREFIX);

    // not checked: no glyph
    item->SetChecked(false);
    Paint(popup->View(), *item);
    EXPECT_EQ(Theme().Ops(), "PaintMenuItem,PaintCaption,PaintCaption");
}

// An image: the theme paints it, then the item's image event gets the theme's offset and the state.
TEST_F(TXItemPaint, ImagesGoThroughTheThemeAndTheImageEvent) {
    testing::FakeImageList images(16, 16);
    TTBRootItem root;
    auto* item = AddThemed(root, "Open");
    item->SetImages(&images);
    item->SetImageIndex(3);
    item->SetChecked(true);
    TRect eventRect;
    TPoint eventOffset;
    uint32_t eventFlags = 0;
    int events = 0;
    item->OnDrawImage = [&](TTXCustomItem*, TTXItemViewer*, TTBCanvas&, const TRect& rect, TPoint offset,
                            uint32_t flags) {
        ++events;
        eventRect = rect;
        eventOffset = offset;
        eventFlags = flags;
    };
    auto popup = Popup(root);
    const TRect r = Bounds(popup->View(), *item);
    Paint(popup->View(), *item, true, false);
    // a checked item with an image gets no check glyph
    EXPECT_EQ(Theme().Ops(), "PaintMenuItem,PaintImage,GetImageOffset,PaintCaption");
    const ThemeCall& image = Theme().Find("PaintImage");
    EXPECT_EQ(image.Text, "3");
    EXPECT_EQ(image.Rect, (TRect{r.Left, r.Top + 2, r.Left + 16, r.Top + 18}));  // centred in the column
    EXPECT_TRUE(image.Info.ImageShown);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(eventRect, image.Rect);
    EXPECT_EQ(eventOffset, (TPoint{1, 1}));
    EXPECT_EQ(eventFlags, isfHot | isfChecked);

    // an index outside the list: the theme paints nothing, the event still runs
    item->SetImageIndex(12);
    Paint(popup->View(), *item);
    EXPECT_EQ(Theme().Ops(), "PaintMenuItem,GetImageOffset,PaintCaption");
    EXPECT_EQ(events, 2);
    item->SetImages(nullptr);
}

// A viewer that paints its captions itself.
class SelfCaptionItem : public TTXItem {
public:
    const TTBItemViewerClass& GetItemViewerClass(TTBView&) override { return Class; }
    inline static std::vector<TRect> captions;

private:
    class Viewer : public TTXItemViewer {
    public:
        using TTXItemViewer::TTXItemViewer;
        void DoPaintCaption(TTBCanvas&, const TRect& rect, bool& paintDefault) override {
            captions.push_back(rect);
            paintDefault = false;
        }
    };
    static std::unique_ptr<TTBItemViewer> Make(TTBView& v, TTBCustomItem& i, int level) {
        return std::make_unique<Viewer>(v, i, level);
    }
    inline static const TTBItemViewerClass Class{"SelfCaptionViewer", &Make};
};

TEST_F(TXItemPaint, ACaptionHookKeepsTheThemeFromPaintingTheCaption) {
    TTBRootItem root;
    auto* item = AddThemed<SelfCaptionItem>(root, "Open\tF3");
    SelfCaptionItem::captions.clear();
    auto popup = Popup(root);
    Paint(popup->View(), *item);
    EXPECT_EQ(Theme().Ops(), "PaintMenuItem");
    EXPECT_EQ(SelfCaptionItem::captions.size(), 2u);  // the caption and the shortcut
}

TEST_F(TXItemPaint, CaptionsHideTheirAcceleratorsWhenTheCuesAreOff) {
    TTBRootItem root;
    auto* item = AddThemed(root, "&Open");
    auto bar = Toolbar(root, true);
    fakes.settings.keyboardCues = false;
    Paint(*bar, *item);
    EXPECT_EQ(Theme().Find("PaintCaption").Format, kTXFormatCenter | kTXFormatHidePrefix);
    EXPECT_EQ(Theme().Find("PaintCaption").Text, "&Open");
    bar->SetShowAccelerators(true);
    Paint(*bar, *item);
    EXPECT_EQ(Theme().Find("PaintCaption").Format, kTXFormatCenter);
    fakes.settings.keyboardCues = true;
}

// An edit item's caption in a menu hides its underline only when the keyboard cues are off and
// the view does not show accelerators, as every other caption does.
TEST_F(TXItemPaint, AnEditItemsCaptionHidesItsAcceleratorByTheSameRule) {
    TTBRootItem root;
    auto* edit = AddThemed<TTXEditItem>(root, "");
    edit->SetEditCaption("&Find");
    auto popup = Popup(root);
    const struct {
        bool Cues, ViewShows, Hidden;
    } cases[] = {{true, false, false}, {true, true, false}, {false, false, true}, {false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Cues ? "cues on" : "cues off") + (c.ViewShows ? ", shown" : ""));
        fakes.settings.keyboardCues = c.Cues;
        popup->View().State = static_cast<uint16_t>((popup->View().State & ~vsShowAccels) |
                                                    (c.ViewShows ? vsShowAccels : 0));
        Paint(popup->View(), *edit);
        const ThemeCall& caption = Theme().Find("PaintCaption");
        EXPECT_EQ(caption.Text, "&Find");
        EXPECT_EQ((caption.Format & kDTHidePrefix) != 0, c.Hidden);
    }
}

// The caption colour on the canvas is the theme's, or, for an enabled item, its font settings'.
TEST_F(TXItemPaint, CaptionColours) {
    TTBRootItem root;
    auto* item = AddThemed(root, "Open");
    auto bar = Toolbar(root);
    RecordingTheme::TextColor = 0x123456;
    Paint(*bar, *item);
    EXPECT_EQ(GetTextColor(Canvas().DC()), TXColorRef(0x123456));
    item->FontSettings().SetColor(clRed);
    Paint(*bar, *item);
    EXPECT_EQ(GetTextColor(Canvas().DC()), TXColorRef(clRed));
    item->SetEnabled(false);
    Paint(*bar, *item);
    EXPECT_EQ(GetTextColor(Canvas().DC()), TXColorRef(0x123456));
}

TEST_F(TXItemPaint, SeparatorsAskTheThemeWithTheirDirection) {
    TTBRootItem root;
    AddThemed(root, "A");
    auto* separator = AddThemed<TTXSeparatorItem>(root, "");
    AddThemed(root, "B");
    auto popup = Popup(root);
    Paint(popup->View(), *separator);
    ASSERT_EQ(Theme().Ops(), "PaintSeparator");
    const ThemeCall& inMenu = Theme().Find("PaintSeparator");
    EXPECT_EQ(inMenu.Rect, Bounds(popup->View(), *separator));
    EXPECT_TRUE(inMenu.Flag1);   // horizontal
    EXPECT_TRUE(inMenu.Flag2);   // indented
    EXPECT_EQ(inMenu.Info.PopupMargin, 16);
    auto bar = Toolbar(root);
    Paint(*bar, *separator);
    EXPECT_FALSE(Theme().Find("PaintSeparator").Flag1);
    EXPECT_EQ(Theme().Find("PaintSeparator").Info.ItemOptions, ioToolbarStyle);
    // Size 0: nothing at all
    separator->SetSize(0);
    Paint(*bar, *separator);
    EXPECT_EQ(Theme().Ops(), "");
}

// A separator in a view being customized tells the theme it is in design state, in menus and on
// toolbars; outside customizing it does not.
TEST_F(TXItemPaint, ASeparatorBeingDesignedSaysSo) {
    TTBRootItem root;
    AddThemed(root, "A");
    auto* separator = AddThemed<TTXSeparatorItem>(root, "");
    AddThemed(root, "B");
    for (bool customizing : {false, true}) {
        TTBView view(nullptr, nullptr, &root, &host, true, customizing, false);
        Paint(view, *separator);
        EXPECT_EQ(Theme().Find("PaintSeparator").Info.ItemOptions, ioToolbarStyle | (customizing ? ioDesigning : 0u))
            << customizing;
    }
}

TEST_F(TXItemPaint, TheImageRoutineHandsTheStateToTheTheme) {
    testing::FakeImageList images(16, 16);
    Theme().Calls.clear();
    TXDrawItemImage(Canvas(), {4, 4, 20, 20}, &images, 2, isfHot | isfChecked | 0x100);
    ASSERT_EQ(Theme().Ops(), "PaintImage");
    const ThemeCall& call = Theme().Find("PaintImage");
    EXPECT_EQ(call.Text, "2");
    EXPECT_EQ(call.Info.ViewType, vtPanelClass);
    EXPECT_EQ(call.Info.HoverKind, hkMouse);
    EXPECT_TRUE(call.Info.Checked);
    EXPECT_TRUE(call.Info.Enabled);
    EXPECT_EQ(call.Info.ImageWidth, 16);
}

// An edit item's image, in a menu too, goes through the image routine: the theme is handed a
// toolbar's item record in the item's state, the image's size, and the image's rectangle in the
// field's left indent.
TEST_F(TXItemPaint, AnEditItemsImageGoesThroughTheImageRoutine) {
    testing::FakeImageList images(16, 16);
    TTBRootItem root;
    auto* edit = AddThemed<TTXEditItem>(root, "Find");
    edit->SetImages(&images);
    edit->SetImageIndex(2);
    edit->SetShowImage(true);
    auto popup = Popup(root);
    const struct {
        const char* What;
        bool Enabled;
        bool Selected;
        uint8_t Hover;
    } cases[] = {
        {"idle", true, false, hkNone},
        {"hot", true, true, hkMouse},
        {"disabled", false, false, hkNone},
    };
    for (const auto& c : cases) {
        edit->SetEnabled(c.Enabled);
        Paint(popup->View(), *edit, c.Selected, false);
        const ThemeCall& image = Theme().Find("PaintImage");
        EXPECT_EQ(image.Text, "2") << c.What;
        EXPECT_EQ(image.Info.ViewType, vtToolbarClass) << c.What;
        EXPECT_EQ(image.Info.ItemOptions, ioToolbarStyle) << c.What;
        EXPECT_EQ(image.Info.Enabled, c.Enabled) << c.What;
        EXPECT_EQ(image.Info.HoverKind, c.Hover) << c.What;
        EXPECT_TRUE(image.Info.ImageShown) << c.What;
        EXPECT_EQ(image.Info.ImageWidth, 16) << c.What;
        EXPECT_EQ(image.Info.PopupMargin, 0) << c.What;
        EXPECT_EQ(image.Rect.Width(), 16) << c.What;
    }
}

// Before the themes start the framework's own painting serves.
TEST_F(TXItemPaint, WithoutACurrentThemeTheFrameworkPaints) {
    TTBRootItem root;
    auto* item = AddThemed(root, "Open");
    auto* separator = AddThemed<TTXSeparatorItem>(root, "");
    AddThemed(root, "B");
    auto bar = Toolbar(root);
    bar->ValidatePositions();
    StopNexus();
    // the framework paints each viewer (the pushed button and its caption, the separator's line)
    // inside its own rectangle
    for (TTBCustomItem* it : {static_cast<TTBCustomItem*>(item), static_cast<TTBCustomItem*>(separator)}) {
        TTBItemViewer* viewer = bar->Find(it);
        viewer->Paint(Canvas(), viewer->BoundsRect, true, true, false);
        EXPECT_GT(Changed(viewer->BoundsRect, true), 0) << it->Caption();
        EXPECT_EQ(Changed(viewer->BoundsRect, false), 0) << it->Caption();
        Clear();
    }
    // the image routine has no theme to ask: it draws nothing
    testing::FakeImageList images(16, 16);
    TXDrawItemImage(Canvas(), {0, 0, 16, 16}, &images, 0, 0);
    EXPECT_EQ(Changed({}, false), 0);
}

// A painter that records what it is handed: the kind of painting, the item's caption (or the list
// row), the rectangle and the selected and pushed flags.
class RecordingPainter final : public ITXPainter {
public:
    std::vector<std::string> Calls;

    void PaintItem(TTXItemViewer& v, TTBCanvas&, const TRect& r, bool s, bool p, bool) override {
        Add("Item", v.Item().Caption(), r, s, p);
    }
    void DrawItemImage(TTXItemViewer& v, TTBCanvas&, const TRect& r, const TTXItemInfo& info) override {
        Add("Image", v.Item().Caption(), r, info.HoverKind != hkNone, info.Pushed);
    }
    void PaintSeparator(TTXSeparatorItemViewer& v, TTBCanvas&, const TRect& r, bool s, bool p, bool) override {
        Add("Separator", v.Item().Caption(), r, s, p);
    }
    void PaintChevron(TTXChevronItemViewer&, TTBCanvas&, const TRect& r, bool s, bool p) override {
        Add("Chevron", "", r, s, p);
    }
    void PaintEditItem(TTXEditItemViewer& v, TTBCanvas&, const TRect& r, bool s, bool p) override {
        Add("Edit", v.Item().Caption(), r, s, p);
    }
    void PaintList(TTXCustomListViewer& v, TTBCanvas&, const TRect& r) override {
        Add("List", v.Item().Caption(), r, false, false);
    }
    void DrawListItem(TTXCustomList&, TTBCanvas&, TTXCustomListViewer&, const TRect& r, int index, int hover) override {
        Add("Row", std::to_string(index) + "/" + std::to_string(hover), r, false, false);
    }

private:
    void Add(const char* op, const std::string& what, const TRect& r, bool selected, bool pushed) {
        Calls.push_back(std::string(op) + " " + what + " " + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                        std::to_string(r.Right) + "," + std::to_string(r.Bottom) + (selected ? " selected" : "") +
                        (pushed ? " pushed" : ""));
    }
};

// Every themed viewer hands its painting to the painter installed (the theme is asked nothing),
// and the installer gives back the painter it replaced, which then paints through the theme again.
TEST_F(TXItemPaint, TheViewersHandTheirPaintingToTheInstalledPainter) {
    TTBRootItem root;
    auto* item = AddThemed(root, "Open");
    auto* separator = AddThemed<TTXSeparatorItem>(root, "Line");
    auto* edit = AddThemed<TTXEditItem>(root, "Find");
    auto* list = AddThemed<TTXStringList>(root, "Pictures");
    list->Strings = {"One", "Two"};
    auto bar = Toolbar(root);
    bar->ValidatePositions();
    TTXToolbar toolbar;
    TTXChevronItem chevron(toolbar);
    TTXChevronItemViewer chevronViewer(*bar, chevron, 0);
    auto* listViewer = dynamic_cast<TTXCustomListViewer*>(bar->Find(list));
    ASSERT_NE(listViewer, nullptr);
    const TRect r{1, 2, 30, 40};

    RecordingPainter painter;
    ITXPainter* replaced = SetTXPainter(&painter);
    Theme().Calls.clear();
    bar->Find(item)->Paint(Canvas(), r, true, false, false);
    static_cast<TTXItemViewer*>(bar->Find(item))->DrawItemImage(Canvas(), r, TTXItemInfo{});
    bar->Find(separator)->Paint(Canvas(), r, false, true, false);
    chevronViewer.Paint(Canvas(), r, true, true, false);
    bar->Find(edit)->Paint(Canvas(), r, true, false, false);
    listViewer->Paint(Canvas(), r, false, false, false);
    list->DrawItem(Canvas(), *listViewer, r, 1, 0);
    EXPECT_EQ(SetTXPainter(replaced), &painter);

    const std::vector<std::string> expected{
        "Item Open 1,2,30,40 selected", "Image Open 1,2,30,40", "Separator Line 1,2,30,40 pushed",
        "Chevron  1,2,30,40 selected pushed", "Edit Find 1,2,30,40 selected", "List Pictures 1,2,30,40",
        "Row 1/0 1,2,30,40"};
    EXPECT_EQ(painter.Calls, expected);
    EXPECT_TRUE(Theme().Calls.empty());

    bar->Find(item)->Paint(Canvas(), r, true, false, false);
    EXPECT_EQ(Theme().Ops(), "PaintButton,PaintCaption");
    EXPECT_EQ(painter.Calls.size(), expected.size());
}

TEST(TXItemFont, AFontHandleAdjustedBySettings) {
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    lstrcpyA(lf.lfFaceName, "Tahoma");
    TGdiFont base(CreateFontIndirectA(&lf));
    TFontSettings settings;
    settings.SetSize(150);
    settings.SetBold(tsTrue);
    settings.SetColor(clRed);
    settings.SetName("Arial");
    TColor color = clNone;
    TGdiFont adjusted = TXAdjustedFont(base.Get(), settings, color);
    ASSERT_TRUE(adjusted);
    LOGFONTA out{};
    ASSERT_TRUE(GetObjectA(adjusted.Get(), sizeof out, &out));
    EXPECT_EQ(out.lfHeight, -16);
    EXPECT_EQ(out.lfWeight, 700);
    EXPECT_STREQ(out.lfFaceName, "Arial");
    EXPECT_EQ(color, clRed);
    EXPECT_FALSE(TXAdjustedFont(nullptr, settings, color));
}

}  // namespace
}  // namespace mosaro
