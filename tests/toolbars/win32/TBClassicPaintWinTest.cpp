// Menu items painted the classic way: the tick of a checked item, the embossed arrow of a disabled
// submenu and the sunken arrow part of a selected combo item, probed pixel by pixel; captions that
// hide their underlines as the keyboard cues and the view say; and a toolbar's window painted by
// the GDI painter the Windows platform installs. With MOSARO_SHOTS set, the menu is written there
// as "toolbars-classic-menu.bmp".
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "classlib/BmpCodec.h"
#include "classlib/ScopeExit.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "imaging/Bitmap32.h"
#include "toolbars/TBPainter.h"
#include "toolbars/TBSettings.h"
#include "toolbars/TBView.h"
#include "tests/support/win32/WindowTest.h"
#include "tests/toolbars/FakeTBPlatform.h"
#include "tests/toolbars/win32/OffscreenViewHost.h"
#include "toolbars/Toolbar.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBPainterWin.h"
#include "toolbars/win32/TBPopupWindowWin.h"

namespace mosaro {
namespace {

// The menu's background: apart from every colour the items are drawn in.
constexpr COLORREF kBackground = RGB(255, 255, 200);
constexpr int kScale = 4;  // the shot is enlarged so that its glyphs can be looked at

uint32_t Pixel(COLORREF c) {
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
uint32_t PixelOfSys(int index) { return Pixel(GetSysColor(index)); }

class TBClassicPaintWin : public ::testing::Test {
protected:
    TBClassicPaintWin() {
        checked = Add(new TTBItem(), "&Checked");
        checked->SetChecked(true);
        disabledSub = Add(new TTBSubmenuItem(), "&Disabled");
        disabledSub->SetEnabled(false);
        Add(new TTBItem(), "Inner")->SetEnabled(true);
        combo = Add(new TTBSubmenuItem(), "C&ombo");
        combo->SetItemStyle(combo->ItemStyle() | tbisCombo);
        Add(new TTBItem(), "&Radio")->SetChecked(true);
        root.Items(root.Count() - 1)->SetRadioItem(true);
        disabledSub->Add(new TTBItem());
        combo->Add(new TTBItem());
        view.State |= vsShowAccels;
        size = view.UpdatePositions();
        view.SetSelected(view.Find(combo));
        shot.SetSize(size.cx, size.cy);
        HDC dc = shot.DC();
        const TGdiBrush back(CreateSolidBrush(kBackground));
        RECT all{0, 0, size.cx, size.cy};
        FillRect(dc, &all, back.Get());
        {
            TTBCanvas canvas(dc);
            view.DrawSubitems(canvas);
        }
        GdiFlush();
        WriteShot();
    }
    TTBCustomItem* Add(TTBCustomItem* item, const char* caption) {
        item->SetCaption(caption);
        root.Add(item);
        return item;
    }
    uint32_t At(int x, int y) { return shot.Bits()[y * shot.Width() + x] & 0xFFFFFF; }
    const TRect& Bounds(TTBCustomItem* item) { return view.Find(item)->BoundsRect; }
    // The enlarged picture.
    void WriteShot() {
        const char* dir = std::getenv("MOSARO_SHOTS");
        if (!dir || !*dir) return;
        const int w = shot.Width() * kScale, h = shot.Height() * kScale;
        std::vector<uint32_t> big(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) big[static_cast<std::size_t>(y) * w + x] = At(x / kScale, y / kScale);
        const std::vector<uint8_t> bmp = WriteBmp(w, h, big.data(), 24, {});
        std::filesystem::create_directories(dir);
        std::ofstream(std::filesystem::path(dir) / "toolbars-classic-menu.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    }

    TTBRootItem root;
    TTBCustomItem* checked;
    TTBCustomItem* disabledSub;
    TTBCustomItem* combo;
    testing::OffscreenViewHost host{TSize{300, 200}};
    TTBView view{nullptr, nullptr, &root, &host, false, false, false};
    TSize size;
    TBitmap32 shot;
};

// The tick: a short stroke falling into a long one rising to the right, the long one two pixels
// thick across, in the item's text colour, centred in the check column.
TEST_F(TBClassicPaintWin, ATickIsTwoStrokes) {
    const TRect& r = Bounds(checked);
    const int cx = r.Left + r.Height() / 2, cy = (r.Top + r.Bottom) / 2;
    const uint32_t ink = PixelOfSys(COLOR_MENUTEXT);
    // On the strokes.
    for (const POINT p : std::vector<POINT>{{-3, 0}, {-2, 1}, {-1, 2}, {0, 1}, {1, 0}, {2, -1}, {3, -2}, {3, 0}, {0, 3}})
        EXPECT_EQ(At(cx + p.x, cy + p.y), ink) << p.x << "," << p.y;
    // Beside them.
    for (const POINT p : std::vector<POINT>{{-3, -3}, {-3, 3}, {3, 3}, {0, -3}, {-1, -2}})
        EXPECT_NE(At(cx + p.x, cy + p.y), ink) << p.x << "," << p.y;
}

// A disabled submenu's arrow is embossed: the highlight shows one pixel right of and below the
// shadow-coloured arrow.
TEST_F(TBClassicPaintWin, ADisabledSubmenusArrowIsEmbossed) {
    const TRect& r = Bounds(disabledSub);
    const int cw = TBSysSettings().MenuCheckWidth();
    int shadow = 0, light = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Right - cw; x < r.Right; ++x) {
            shadow += At(x, y) == PixelOfSys(COLOR_BTNSHADOW);
            light += At(x, y) == PixelOfSys(COLOR_BTNHIGHLIGHT);
        }
    EXPECT_GT(shadow, 3);
    EXPECT_GT(light, 3);
}

// The selected combo item's arrow part is a sunken frame filled with the button face; the rest of
// the row shows the selection.
TEST_F(TBClassicPaintWin, ASelectedCombosArrowPartIsASunkenFilledFrame) {
    const TRect& r = Bounds(combo);
    const int cw = TBSysSettings().MenuCheckWidth();
    const int left = r.Right - cw;
    EXPECT_EQ(At(left, r.Top), PixelOfSys(COLOR_BTNSHADOW));          // the outer edge's top-left
    EXPECT_EQ(At(r.Right - 1, r.Bottom - 1), PixelOfSys(COLOR_BTNHIGHLIGHT));  // and bottom-right
    EXPECT_EQ(At(left + 2, r.Top + 2), PixelOfSys(COLOR_BTNFACE));     // the filled middle
    EXPECT_EQ(At(left - 2, (r.Top + r.Bottom) / 2), PixelOfSys(COLOR_HIGHLIGHT));
}

// The Windows programs paint with the GDI painter, which the platform's installer put in place: a
// toolbar's window, printed into a bitmap, shows its item's caption; with the headless painter in
// its place the same window prints nothing.
class TBClassicPainterInstalled : public testing::HostWindowTest {};

TEST_F(TBClassicPainterInstalled, TheWindowsPlatformPaintsWithGdi) {
    ITBPainter& installed = TBPainter();
    EXPECT_NE(dynamic_cast<TTBPainterWin*>(&installed), nullptr);
    form->SetBounds(50, 50, 300, 60);
    auto* bar = new TTBCustomToolbar(form.get());
    bar->SetColor(static_cast<TColor>(kBackground));
    TTBItem* item = new TTBItem();
    item->SetCaption("WWWWWW");
    bar->Items().Add(item);
    bar->SetParent(form.get());
    ShowHost();
    const TRect r = bar->View().Find(item)->BoundsRect;
    ASSERT_GT(r.Width(), 0);
    // The pixels drawn inside the item, as the window prints its client area.
    auto ink = [&] {
        TBitmap32 print;
        print.SetSize(bar->ClientWidth(), bar->ClientHeight());
        const TGdiBrush back(CreateSolidBrush(kBackground));
        RECT all{0, 0, print.Width(), print.Height()};
        FillRect(print.DC(), &all, back.Get());
        SendMessageW(ControlHandle(*bar), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(print.DC()), PRF_CLIENT);
        GdiFlush();
        int count = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                count += (print.Bits()[y * print.Width() + x] & 0xFFFFFF) != Pixel(kBackground);
        return count;
    };
    EXPECT_GT(ink(), 20);
    SetTBPainter(nullptr);
    const ScopeExit restore([&] { SetTBPainter(&installed); });
    EXPECT_EQ(ink(), 0);
}

// A popup's frame with flat menus: a shadow line, then two lines of the window's own colour (the
// menu colour, or a chevron popup's button face; here a colour of the test's own); otherwise a
// raised edge and a line of the button face.
TEST(TBPopupFrameWin, TheFlatFrameTakesTheWindowsColour) {
    BOOL flat = FALSE;
    SystemParametersInfoA(SPI_GETFLATMENU, 0, &flat, 0);
    const ScopeExit restore([&] {
        SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(flat)), 0);
    });
    TTBRootItem root;
    root.Add(new TTBItem());
    root.Items(0)->SetCaption("Item");
    std::unique_ptr<TTBPopupWindow> popup = MakePopupWindow<TTBPopupWindowWin>(nullptr, root, false);
    popup->Color = static_cast<TColor>(kBackground);
    popup->View().UpdatePositions();
    const HWND wnd = static_cast<TTBPopupWindowWin&>(*popup).Wnd();
    auto frame = [&](BOOL flatMenus) {
        SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(flatMenus)), 0);
        const TRect b = popup->BoundsRect();
        TBitmap32 print;
        print.SetSize(b.Width(), b.Height());
        SendMessageA(wnd, WM_PRINT, reinterpret_cast<WPARAM>(print.DC()), PRF_NONCLIENT);
        GdiFlush();
        std::vector<uint32_t> lines;
        for (int i = 0; i < 3; ++i) lines.push_back(print.Bits()[i * print.Width() + b.Width() / 2] & 0xFFFFFF);
        return lines;
    };
    EXPECT_EQ(frame(TRUE), (std::vector<uint32_t>{PixelOfSys(COLOR_BTNSHADOW), Pixel(kBackground), Pixel(kBackground)}));
    EXPECT_EQ(frame(FALSE)[2], PixelOfSys(COLOR_BTNFACE));
}

// A toolbar that never entered the menu loop underlines its accelerators while keyboard cues are
// on, as one that shows them does; with the cues off the caption is drawn with the hide-prefix
// flag. (The flag is read off the caption's drawing: Wine draws the underline whatever it says.)
class CaptionFormatItem : public TTBItem {
public:
    class Viewer : public TTBItemViewer {
    public:
        using TTBItemViewer::TTBItemViewer;
        void DrawItemCaption(TTBCanvas& canvas, const TRect& r, const std::string& caption, bool useDisabledShadow,
                             unsigned format) override {
            formats.push_back(format);
            TTBItemViewer::DrawItemCaption(canvas, r, caption, useDisabledShadow, format);
        }
        std::vector<unsigned> formats;
    };
    const TTBItemViewerClass& GetItemViewerClass(TTBView&) override {
        static const TTBItemViewerClass cls{"CaptionFormatViewer", [](TTBView& v, TTBCustomItem& i, int level) {
                                                return std::unique_ptr<TTBItemViewer>(new Viewer(v, i, level));
                                            }};
        return cls;
    }
};

TEST(TBClassicPaintCues, UnderlinesFollowTheCuesOutsideTheMenuLoop) {
    testing::ScopedTBFakes fakes;
    ResetTBMenuFont();
    const ScopeExit forgetFont([] { ResetTBMenuFont(); });
    TTBRootItem root;
    auto* item = new CaptionFormatItem();
    item->SetCaption("&W");
    root.Add(item);
    testing::OffscreenViewHost host{TSize{100, 40}};
    for (const bool toolbar : {true, false}) {
        TTBView view{nullptr, nullptr, &root, &host, toolbar, false, false};
        const TSize size = view.UpdatePositions();
        auto& viewer = static_cast<CaptionFormatItem::Viewer&>(*view.Find(item));
        const struct {
            bool cues, viewShows, hidden;
        } cases[] = {{true, false, false}, {true, true, false}, {false, false, true}, {false, true, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(toolbar ? "toolbar, " : "menu, ") + (c.cues ? "cues on" : "cues off") +
                         (c.viewShows ? ", shown" : ""));
            fakes.settings.keyboardCues = c.cues;
            view.State = c.viewShows ? vsShowAccels : 0;
            TBitmap32 shot;
            shot.SetSize(size.cx, size.cy);
            viewer.formats.clear();
            {
                TTBCanvas canvas(shot.DC());
                view.DrawSubitems(canvas);
            }
            ASSERT_EQ(viewer.formats.size(), 1u);
            EXPECT_EQ((viewer.formats[0] & kDTHidePrefix) != 0, c.hidden);
        }
    }
}

// A selected combo button on a toolbar: its button part and its arrow part are raised apart, the
// arrow part the last 9 pixels before the right edge pulled in by 2, which stays bare.
TEST(TBClassicPaintToolbar, AComboButtonsArrowPartEndsTwoPixelsInside) {
    TTBRootItem root;
    auto* combo = new TTBSubmenuItem();
    combo->SetCaption("Go");
    combo->SetItemStyle(combo->ItemStyle() | tbisCombo);
    combo->Add(new TTBItem());
    root.Add(combo);
    testing::OffscreenViewHost host{TSize{200, 40}};
    TTBView view{nullptr, nullptr, &root, &host, true, false, false};
    const TSize size = view.UpdatePositions();
    view.SetSelected(view.Find(combo));
    TBitmap32 shot;
    shot.SetSize(size.cx, size.cy);
    const TGdiBrush back(CreateSolidBrush(kBackground));
    RECT all{0, 0, size.cx, size.cy};
    FillRect(shot.DC(), &all, back.Get());
    {
        TTBCanvas canvas(shot.DC());
        view.DrawSubitems(canvas);
    }
    GdiFlush();
    const TRect r = view.Find(combo)->BoundsRect;
    auto at = [&](int x, int y) { return shot.Bits()[y * shot.Width() + x] & 0xFFFFFF; };
    const int y = (r.Top + r.Bottom) / 2;
    EXPECT_EQ(at(r.Right - 1, y), Pixel(kBackground));
    EXPECT_EQ(at(r.Right - 2, y), Pixel(kBackground));
    EXPECT_EQ(at(r.Right - 3, y), PixelOfSys(COLOR_BTNSHADOW));      // the arrow part's right edge
    EXPECT_EQ(at(r.Right - 11, y), PixelOfSys(COLOR_BTNHIGHLIGHT));  // and its left edge
    EXPECT_EQ(at(r.Right - 12, y), PixelOfSys(COLOR_BTNSHADOW));     // the button part's right edge
}

// A checked item's dither keeps its phase with the window when the item is painted through a DC
// whose origin is moved by an odd offset (as a toolbar repaints part of itself off-screen).
TEST(TBClassicPaintDither, KeepsItsPhaseWhenTheOriginMoves) {
    TTBRootItem root;
    auto* item = new TTBItem();
    item->SetCaption("Grid");
    item->SetChecked(true);
    root.Add(item);
    testing::OffscreenViewHost host{TSize{100, 40}};
    for (const bool toolbar : {true, false}) {
        TTBView view{nullptr, nullptr, &root, &host, toolbar, false, false};
        const TSize size = view.UpdatePositions();
        auto paint = [&](TBitmap32& shot, POINT shift) {
            shot.SetSize(size.cx, size.cy);
            SetViewportOrgEx(shot.DC(), shift.x, shift.y, nullptr);
            {
                TTBCanvas canvas(shot.DC());
                view.DrawSubitems(canvas);
            }
            SetViewportOrgEx(shot.DC(), 0, 0, nullptr);
            GdiFlush();
        };
        TBitmap32 unmoved, moved;
        paint(unmoved, {0, 0});
        const POINT shift{-3, 0};
        paint(moved, shift);
        auto at = [&](TBitmap32& shot, int x, int y) { return shot.Bits()[y * size.cx + x] & 0xFFFFFF; };
        int changed = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x - shift.x < size.cx; ++x) changed += at(moved, x, y) != at(unmoved, x - shift.x, y);
        EXPECT_EQ(changed, 0) << (toolbar ? "toolbar" : "menu");
    }
}

}  // namespace
}  // namespace mosaro
