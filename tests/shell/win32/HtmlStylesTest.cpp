// Styled pages on real windows: each property of the pages' style sheets as it is drawn (colours,
// backgrounds and background pictures, fonts, alignment, borders, padding, widths, display,
// table spacing, linked sheets from the page folder), bold text in a named face, and pages
// written the way page authors write them. With MOSARO_SHOTS set, the pages are written there
// (shell-css-*.bmp).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/Canvas.h"
#include "shell/FormHtml.h"
#include "shell/ShellPlatform.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/WindowTest.h"

namespace fs = std::filesystem;
using namespace mosaro;

namespace {

void WriteColourBitmap(const fs::path& file, int w, int h, uint32_t argb, uint32_t stripe = 0, int every = 0) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmp.ScanLine(y)[x] = every > 0 && y % every == 0 ? stripe : argb;
    bmp.SaveToFile(file);
}

class HtmlStylesTest : public mosaro::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        pages = dir / "pages";
        fs::create_directories(pages / "css");
        fs::create_directories(pages / "img");
    }
    void FreeWindows() override { page.reset(); }

    void Write(const fs::path& name, const std::string& text) { std::ofstream(pages / name, std::ios::binary) << text; }

    // Shows the page and lets it paint.
    void Show(const std::string& name) {
        page = std::make_unique<TfrmHTML>();
        page->NavigatePage(name, pages);
        page->Show();
        Application().ProcessMessages();
        UpdateWindow(View());
        dc = std::make_unique<TWindowDC>(View(), GetDC(View()));
    }
    HWND View() const { return static_cast<HWND>(page->WebBrowser1->Handle()); }
    TRect Rect(const char* id) const { return page->WebBrowser1->ElementRect(*page->Document.GetElementById(id)); }
    // Everything the element's own boxes cover (the page is not scrolled).
    TRect Extent(const char* id) const {
        const THtmlElement* e = page->Document.GetElementById(id);
        TRect r{};
        for (const THtmlView::TBox& box : page->WebBrowser1->Boxes()) {
            if (box.Element != e) continue;
            r = r.Width() == 0 ? box.Rect
                               : TRect{std::min(r.Left, box.Rect.Left), std::min(r.Top, box.Rect.Top),
                                       std::max(r.Right, box.Rect.Right), std::max(r.Bottom, box.Rect.Bottom)};
        }
        return r;
    }
    COLORREF At(int x, int y) const { return GetPixel(dc->Get(), x, y); }
    // Pixels of the colour inside the rectangle.
    int Count(const TRect& r, COLORREF colour) const {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += At(x, y) == colour;
        return n;
    }

    mosaro::testing::ScratchFolder dir{"mosaro-css-"};
    fs::path pages;
    std::unique_ptr<TfrmHTML> page;
    std::unique_ptr<TWindowDC> dc;
};

TEST_F(HtmlStylesTest, EachPropertyIsDrawnAsTheSheetsSay) {
    WriteColourBitmap(pages / "img" / "tile.bmp", 8, 8, 0xFF00C0C0u);  // teal
    Write("css/site.css",
          "#tiled { background: url(../img/tile.bmp); height: 30px }\n"
          ".note { color: #00A000; font-weight: bold }\n");
    Write("features.html",
          "<html><head><title>Features</title><link rel=stylesheet href=css/site.css>"
          "<link rel=stylesheet href=../evil.css><style>\n"
          "body { margin: 0; background: #FFFFF0; font-family: Tahoma }\n"
          "#band { background-color: #336699; color: white; text-align: center; padding: 6px }\n"
          "#boxed { border: 4px solid #FF0000; padding: 10px; width: 200px; margin: 10px auto; background: #FFFF00 }\n"
          "#gone { display: none }\n"
          "table.grid { border-spacing: 6px; background: #0000FF }\n"
          "table.grid td { background: #FFFFFF; padding: 4px; width: 60px }\n"
          "p.big { font-size: 24px; line-height: 40px; margin: 0 }\n"
          "a.plain { text-decoration: none; color: #800000 }\n"
          "</style></head><body>"
          "<div id=band><span id=title>Title</span></div>"
          "<div id=boxed><span id=inbox>boxed</span></div>"
          "<div id=tiled></div>"
          "<p id=gone>hidden</p>"
          "<p class=big id=big>Big <span class=note id=note>green</span> <a class=plain id=link href=ACT_NONE>link</a></p>"
          "<table class=grid id=grid><tr><td id=c1>one<td id=c2>two</table>"
          "</body></html>");
    std::ofstream(dir / "evil.css") << "body { background: #000000 }";
    Show("features.html");
    ASSERT_EQ(page->Caption(), "Features");
    mosaro::testing::WriteShot(*page->WebBrowser1, "shell-css-features");

    // The page's own background, not the sheet outside the page folder.
    EXPECT_EQ(At(page->WebBrowser1->ClientWidth() - 3, page->WebBrowser1->ClientHeight() - 3), RGB(255, 255, 240));
    // A coloured band with its title centred in white.
    const TRect band = Rect("band");
    ASSERT_GT(band.Width(), 300);
    EXPECT_EQ(At(band.Left + 2, band.Top + 2), RGB(0x33, 0x66, 0x99));
    const TRect title = Rect("title");
    EXPECT_LE(std::abs((title.Left + title.Right) / 2 - (band.Left + band.Right) / 2), 2);
    EXPECT_GT(Count(title, RGB(255, 255, 255)), 5);
    // A bordered, padded box of a given width, centred.
    const TRect boxed = Rect("boxed");
    EXPECT_EQ(boxed.Width(), 200 + 2 * 10 + 2 * 4);
    EXPECT_LE(std::abs(boxed.Left - (band.Right - boxed.Right)), 1);
    EXPECT_EQ(At(boxed.Left + 1, boxed.Top + 20), RGB(255, 0, 0));
    EXPECT_EQ(At(boxed.Left + 6, boxed.Top + 6), RGB(255, 255, 0));
    EXPECT_EQ(Rect("inbox").Left, boxed.Left + 14);
    // A tiled background picture from the linked sheet (its address relative to the sheet).
    const TRect tiled = Rect("tiled");
    EXPECT_EQ(tiled.Height(), 30);
    EXPECT_EQ(At(tiled.Left + 20, tiled.Top + 20), RGB(0, 0xC0, 0xC0));
    // Nothing of a hidden element.
    EXPECT_EQ(Rect("gone").Width(), 0);
    // A big line: its words taller (their boxes hold the text of their 24-pixel font), the green
    // of the linked sheet, a link without underline.
    const TRect big = Rect("big"), note = Rect("note"), link = Rect("link");
    EXPECT_GE(big.Height(), 22);
    EXPECT_GT(Count(note, RGB(0, 0xA0, 0)), 10);
    EXPECT_GT(Count(link, RGB(0x80, 0, 0)), 10);
    EXPECT_EQ(Count({link.Left, link.Bottom - 3, link.Right, link.Bottom}, RGB(0x80, 0, 0)), 0);
    // The table's spacing shows its background between white cells.
    const TRect c1 = Rect("c1"), c2 = Rect("c2");
    EXPECT_EQ(c2.Left - c1.Right, 6);
    EXPECT_EQ(At(c1.Right + 3, c1.Top + 3), RGB(0, 0, 255));
    EXPECT_EQ(At(c1.Left + 2, c1.Top + 2), RGB(255, 255, 255));
    EXPECT_EQ(c1.Width(), 60 + 8);
}

// A front-end menu as an author writes one: a header with a background colour and a centred
// title, a side bar with a border and padding beside the content (a layout table), a styled
// score table with alternating rows, and links styled as buttons.
TEST_F(HtmlStylesTest, AMenuPageWrittenAsAuthorsWriteThem) {
    WriteColourBitmap(pages / "img" / "header.bmp", 4, 80, 0xFF203060u, 0xFF304070u, 2);
    Write("css/menu.css",
          "body { margin: 0; font: 13px Tahoma, Verdana, sans-serif; color: #222; background: #E8ECF0 }\n"
          "#header { background: #203060 url(../img/header.bmp) repeat-x; color: #FFF; text-align: center;\n"
          "          padding: 14px 0; border-bottom: 3px solid #F0A000 }\n"
          "#header h1 { margin: 0; font-size: 26px; letter-spacing: 2px }\n"
          "#header .tagline { color: #F0C040; font-style: italic }\n"
          "td.sidebar { width: 150px; background: #FFFFFF; border: 1px solid #A0A8B0; padding: 10px; vertical-align: top }\n"
          ".sidebar a { display: block; margin: 4px 0; padding: 4px 8px; background: #3A5A8A; color: #FFFFFF;\n"
          "             text-decoration: none; font-weight: bold }\n"
          ".sidebar a.quit { background: #8A3A3A }\n"
          "td.content { padding: 0 16px; vertical-align: top }\n"
          "h2 { color: #203060; font-size: 18px; border-bottom: 1px solid #A0A8B0; margin: 8px 0 }\n"
          "table.scores { border-collapse: collapse; width: 100% }\n"
          "table.scores th { background: #203060; color: #FFF; padding: 4px; text-align: left }\n"
          "table.scores td { padding: 4px; border-bottom: 1px solid #C8D0D8 }\n"
          "tr.odd td { background: #F4F6F8 }\n"
          ".footer { text-align: right; font-size: 11px; color: #708090; margin-top: 12px }\n");
    Write("menu.html",
          "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
          "<html>\n<head>\n  <title>Puzzle Menu</title>\n"
          "  <link rel=\"stylesheet\" type=\"text/css\" href=\"css/menu.css\">\n</head>\n<body>\n"
          "<div id=\"header\">\n  <h1 id=\"title\">Autumn Puzzles</h1>\n"
          "  <span class=\"tagline\">twelve pictures of the season</span>\n</div>\n"
          "<table width=\"100%\" cellspacing=\"12\" cellpadding=\"0\">\n<tr>\n"
          "  <td class=\"sidebar\" id=\"side\">\n"
          "    <a href=\"ACT_NEW_GAME\" id=\"new\">New game</a>\n"
          "    <a href=\"ACT_LOAD_GAME\">Load game</a>\n"
          "    <a href=\"ACT_ABOUT_DLG\">About</a>\n"
          "    <a href=\"ACT_EXIT_APP\" class=\"quit\" id=\"quit\">Quit</a>\n  </td>\n"
          "  <td class=\"content\">\n    <h2>Best times</h2>\n"
          "    <table class=\"scores\" id=\"scores\">\n"
          "      <tr><th id=\"h0\">#</th><th>Name</th><th>Time</th></tr>\n"
          "      <tr class=\"odd\"><td>1</td><td id=\"HIGHSCORE_NAME_0\">-</td><td id=\"HIGHSCORE_TIME_0\">-</td></tr>\n"
          "      <tr><td>2</td><td id=\"HIGHSCORE_NAME_1\">-</td><td id=\"HIGHSCORE_TIME_1\">-</td></tr>\n"
          "      <tr class=\"odd\"><td>3</td><td id=\"HIGHSCORE_NAME_2\">-</td><td id=\"HIGHSCORE_TIME_2\">-</td></tr>\n"
          "    </table>\n"
          "    <p>Pick a picture with <b>New game</b>, or go on with a saved one. The clock starts with the\n"
          "    first piece you move.</p>\n"
          "    <div class=\"footer\">Made for the autumn fair</div>\n  </td>\n</tr>\n</table>\n</body>\n</html>\n");
    Show("menu.html");
    ASSERT_EQ(page->Caption(), "Puzzle Menu");
    mosaro::testing::WriteShot(*page->WebBrowser1, "shell-css-menu");

    // The header: its striped picture across the top, the title centred in white on it.
    const TRect header = Rect("header");
    EXPECT_EQ(header.Top, 0);
    EXPECT_EQ(At(10, 0), RGB(0x30, 0x40, 0x70));
    EXPECT_EQ(At(10, 1), RGB(0x20, 0x30, 0x60));
    const TRect title = Extent("title");
    EXPECT_GT(title.Width(), 100);
    EXPECT_LE(std::abs((title.Left + title.Right) / 2 - page->WebBrowser1->ClientWidth() / 2), 3);
    // The orange rule under the header.
    EXPECT_EQ(At(10, header.Bottom - 1), RGB(0xF0, 0xA0, 0x00));
    // The side bar: bordered, its links blocks of colour one under the other, the last red.
    const TRect side = Rect("side"), first = Rect("new"), quit = Rect("quit");
    EXPECT_EQ(At(side.Left, side.Top + 5), RGB(0xA0, 0xA8, 0xB0));
    EXPECT_EQ(side.Width(), 150 + 2 * 10 + 2);
    EXPECT_EQ(first.Left, side.Left + 11);
    EXPECT_EQ(first.Width(), 150);
    EXPECT_EQ(At(first.Left + 2, first.Top + 2), RGB(0x3A, 0x5A, 0x8A));
    EXPECT_EQ(At(quit.Left + 2, quit.Top + 2), RGB(0x8A, 0x3A, 0x3A));
    EXPECT_GT(quit.Top, first.Bottom + 40);
    // The score table beside it, its heading row dark.
    const TRect heading = Rect("h0");
    EXPECT_GT(heading.Left, side.Right);
    EXPECT_EQ(At(heading.Left + 2, heading.Top + 2), RGB(0x20, 0x30, 0x60));
}

// What a browser draws that the page view drew otherwise: list markers, a link's underline under
// its spaces, a collapsed table's outer border of one pixel, text measured as it is drawn, font
// lists that fall back to a face of the generic family asked for, and hovered links.
TEST_F(HtmlStylesTest, ListsLinksAndCollapsedTablesAreDrawnAsInABrowser) {
    Write("browser.html",
          "<!DOCTYPE html><html><head><title>Browser</title><style>\n"
          "body { margin: 0; font-family: Tahoma, sans-serif; background: #FFFFFF; color: #000000 }\n"
          "ul, ol { margin: 0 } a { color: #0000FF }\n"
          "table { border-collapse: collapse; border: 1px solid #FF0000 } td { border: 1px solid #FF0000; padding: 2px }\n"
          "</style></head><body><ul><li id=li>item</li></ul><ol><li id=oli>first</li></ol>"
          "<p><a id=link href=x>two words</a></p>"
          "<table id=t><tr><td id=c1>a</td><td id=c2>b</td></tr><tr><td>c</td><td>d</td></tr></table></body></html>");
    Show("browser.html");
    mosaro::testing::WriteShot(*page->WebBrowser1, "shell-css-browser");
    const COLORREF black = RGB(0, 0, 0), blue = RGB(0, 0, 255), red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    // An item's first box is its marker: a black disc left of the text, a number in an ordered list.
    const TRect bullet = Rect("li"), number = Rect("oli");
    EXPECT_GT(bullet.Width(), 2);
    EXPECT_LT(bullet.Right, 40);
    EXPECT_GE(Count(bullet, black), bullet.Width() * bullet.Height() / 2);
    EXPECT_LT(number.Right, 40);
    EXPECT_GT(Count(number, black), 5);
    // The link's underline runs on under the space between its words.
    const THtmlElement* link = page->Document.GetElementById("link");
    TRect space{};
    for (const THtmlView::TBox& box : page->WebBrowser1->Boxes())
        if (box.Element == link && box.Text == " ") space = box.Rect;
    ASSERT_GT(space.Width(), 0);
    EXPECT_GT(Count(space, blue), 0);
    // One pixel of red at the table's edge, then the cell's padding.
    const TRect table = Rect("t"), first = Rect("c1");
    const int middle = (first.Top + first.Bottom) / 2;
    EXPECT_EQ(At(table.Left, middle), red);
    EXPECT_EQ(At(table.Left + 1, middle), white);
    EXPECT_EQ(At((first.Left + first.Right) / 2, table.Top), red);
    EXPECT_EQ(At((first.Left + first.Right) / 2, table.Top + 1), white);
    EXPECT_EQ(At(table.Right - 1, middle), red);
    EXPECT_EQ(At(table.Right - 2, middle), white);
}

TEST_F(HtmlStylesTest, TextIsMeasuredAsTheViewDrawsIt) {
    Write("plain.html",
          "<style>body { margin: 0; background: #FFFFFF } p { margin: 4px; font: 16px Tahoma; color: #000000 }</style>"
          "<p id=words>You finished the picture in <b>00:04:12</b>, a place</p>");
    Show("plain.html");
    // Every word's ink reaches the end of the width it was laid out in: no gap opens after it.
    const THtmlElement* words = page->Document.GetElementById("words");
    int checked = 0;
    for (const THtmlView::TBox& box : page->WebBrowser1->Boxes()) {
        if (box.Text.size() < 3 || (box.Element != words && box.Element->ParentElement() != words)) continue;
        int inkRight = box.Rect.Left;
        for (int y = box.Rect.Top; y < box.Rect.Bottom; ++y)
            for (int x = box.Rect.Left; x < box.Rect.Right; ++x)
                if (GetRValue(At(x, y)) < 128) inkRight = std::max(inkRight, x + 1);
        EXPECT_GE(inkRight, box.Rect.Right - 2) << box.Text;
        ++checked;
    }
    EXPECT_GE(checked, 5);
    struct Case {
        const char* face;
        int points;
        uint8_t style;
        const char* text;
    };
    const Case cases[] = {
        {"Tahoma", 12, 0, "Hello, world"}, {"Tahoma", 12, fsBold, "bold"}, {"Tahoma", 9, fsItalic, "wide gaps ."},
        {"Times New Roman", 18, fsBold | fsUnderline, "under line"}, {"Courier New", 10, 0, " "},
    };
    for (const Case& c : cases) {
        TFont font;
        font.SetName(c.face);
        font.SetSize(c.points);
        font.SetStyle(c.style);
        const ScopedSelect select(dc->Get(), font.Handle());
        SIZE drawn{};
        GetTextExtentPoint32A(dc->Get(), c.text, static_cast<int>(std::strlen(c.text)), &drawn);
        const TSize measured = ShellPlatform().TextExtent(c.face, c.points, c.style, c.text);
        EXPECT_EQ(measured.cx, drawn.cx) << c.face << " " << c.text;
        EXPECT_EQ(measured.cy, drawn.cy) << c.face << " " << c.text;
    }
}

TEST_F(HtmlStylesTest, FontListsFallBackToAFaceOfTheirGenericFamily) {
    Write("fonts.html",
          "<style>body { margin: 0 } p { margin: 0 } .m { font-family: 'No Such Face', monospace }"
          ".s { font-family: 'No Such Face', serif } .t { font-family: 'No Such Face', Tahoma, serif }</style>"
          "<p class=m id=narrow>iiii</p><p class=m id=wide>mmmm</p><p class=s id=serif>x</p><p class=t id=named>x</p>");
    Show("fonts.html");
    // A fixed-pitch face: narrow and wide letters take the same room.
    EXPECT_EQ(Rect("narrow").Width(), Rect("wide").Width());
    IShellPlatform& platform = ShellPlatform();
    EXPECT_FALSE(platform.HasFontFace("No Such Face"));
    EXPECT_TRUE(platform.HasFontFace("tahoma"));
    const auto faceOf = [&](const char* id) {
        const THtmlElement* e = page->Document.GetElementById(id);
        for (const THtmlView::TBox& box : page->WebBrowser1->Boxes())
            if (box.Element == e && !box.Text.empty()) return box.Font;
        return std::string();
    };
    for (const char* generic : {"serif", "sans-serif", "monospace"}) {
        const std::string face = platform.GenericFontFace(generic);
        EXPECT_TRUE(platform.HasFontFace(face)) << generic << ": " << face;
    }
    EXPECT_EQ(faceOf("serif"), platform.GenericFontFace("serif"));
    EXPECT_EQ(faceOf("narrow"), platform.GenericFontFace("monospace"));
    EXPECT_EQ(faceOf("named"), "Tahoma");
}

// Wine's Tahoma has a bold file whose glyphs are the regular ones spaced wider: bold text in it
// must still come out bold, as in a browser.
TEST_F(HtmlStylesTest, BoldTextInANamedFaceIsDrawnBold) {
    Write("bold.html",
          "<!DOCTYPE html><style>body { margin: 0; background: #FFFFFF; color: #000000;"
          " font-family: Tahoma, Arial, sans-serif } p, h1 { margin: 0 } p { font-size: 16px }"
          " .v { font-family: Verdana, Tahoma, sans-serif } td, th { padding: 0; font-size: 16px; text-align: left }"
          " .plain { font-weight: normal }</style>"
          "<p id=p>Some words in it</p><p id=pBold style='font-weight: bold'>Some words in it</p>"
          "<p id=v class=v>Some words in it</p><p id=vBold class=v><b>Some words in it</b></p>"
          "<h1 id=h1 class=plain>Some words</h1><h1 id=h1Bold>Some words</h1>"
          "<table><tr><td id=td>Some words in it<tr><th id=th>Some words in it</table>");
    Show("bold.html");
    mosaro::testing::WriteShot(*page->WebBrowser1, "shell-css-bold");
    // The darkness of the element's text, and its face.
    const auto inkOf = [&](const char* id, std::string& face) {
        const THtmlElement* e = page->Document.GetElementById(id);
        long long ink = 0;
        for (const THtmlView::TBox& box : page->WebBrowser1->Boxes()) {
            if (box.Text.empty() || (box.Element != e && box.Element->ParentElement() != e)) continue;
            face = box.Font;
            for (int y = box.Rect.Top; y < box.Rect.Bottom; ++y)
                for (int x = box.Rect.Left; x < box.Rect.Right + 2; ++x) ink += 255 - GetRValue(At(x, y));
        }
        return ink;
    };
    const std::pair<const char*, const char*> pairs[] = {{"p", "pBold"}, {"v", "vBold"}, {"h1", "h1Bold"}, {"td", "th"}};
    for (const auto& [regularId, boldId] : pairs) {
        std::string regularFace, boldFace;
        const long long regular = inkOf(regularId, regularFace), bold = inkOf(boldId, boldFace);
        EXPECT_EQ(regularFace, "Tahoma") << regularId;
        EXPECT_EQ(boldFace, "Tahoma") << boldId;
        EXPECT_GT(regular, 0) << regularId;
        EXPECT_GT(bold * 10, regular * 12) << boldId << " " << bold << " against " << regularId << " " << regular;
    }
}

TEST_F(HtmlStylesTest, AHoveredLinkIsDrawnInItsHoverStyle) {
    Write("hover.html",
          "<style>body { margin: 0; background: #FFFFFF } a { color: #0000FF; text-decoration: none; font-size: 24px }"
          "a:hover { color: #FF0000 }</style><p><a id=link href=ACT_NONE>Menu entry</a></p><p id=away>away</p>");
    Show("hover.html");
    const TRect link = Rect("link");
    EXPECT_GT(Count(link, RGB(0, 0, 255)), 10);
    // The pointer over the link: the view restyles the page and paints it again.
    POINT screen{link.Left + 4, link.Top + link.Height() / 2};
    ClientToScreen(View(), &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(View(), WM_MOUSEMOVE, 0, MAKELPARAM(link.Left + 4, link.Top + link.Height() / 2));
    Application().ProcessMessages();
    UpdateWindow(View());
    EXPECT_EQ(page->WebBrowser1->Hovered(), page->Document.GetElementById("link"));
    EXPECT_GT(Count(link, RGB(255, 0, 0)), 10);
    EXPECT_EQ(Count(link, RGB(0, 0, 255)), 0);
    // Away from it: as before.
    const TRect away = Rect("away");
    SendMessageW(View(), WM_MOUSEMOVE, 0, MAKELPARAM(away.Left + 2, away.Top + 2));
    Application().ProcessMessages();
    UpdateWindow(View());
    EXPECT_GT(Count(link, RGB(0, 0, 255)), 10);
    EXPECT_EQ(Count(link, RGB(255, 0, 0)), 0);
}

// An instructions page: centred fixed-width column, headings, a note box and a font tag from
// older pages next to inline styles.
TEST_F(HtmlStylesTest, AnInstructionsPageWithAFixedColumn) {
    Write("help.html",
          "<html><head><title>How to play</title>\n<style type=\"text/css\">\n<!--\n"
          "body { background-color: #5B7553; margin: 0; padding: 20px 0; font-family: Georgia, serif }\n"
          "#page { width: 420px; margin: 0 auto; background: #FFFDF5; border: 2px solid #3C4E37; padding: 16px 24px }\n"
          "h1 { font-size: 22px; color: #3C4E37; text-align: center; margin-top: 0 }\n"
          "h3 { color: #5B7553; margin-bottom: 4px }\n"
          ".tip { background: #FFF3C4; border-left: 6px solid #E0B000; padding: 6px 10px; margin: 12px 0 }\n"
          "ul { margin-top: 4px }\n"
          "a:link { color: #2060A0 }\n"
          "-->\n</style></head>\n<body>\n<div id=\"page\">\n"
          "<h1 id=\"title\">How to play</h1>\n"
          "<h3>Moving pieces</h3>\n<p>Drag a piece with the left mouse button. A right click turns it.</p>\n"
          "<div class=\"tip\" id=\"tip\"><b>Tip:</b> start with the edge pieces.</div>\n"
          "<h3>Keys</h3>\n<ul><li><b>Ctrl+A</b> selects every piece</li><li><b>F11</b> hides the menu</li></ul>\n"
          "<p style=\"text-align: right\"><font size=\"2\" color=\"#808080\">Back to the <a href=\"ACT_CLOSE\">menu</a></font></p>\n"
          "</div>\n</body></html>\n");
    Show("help.html");
    mosaro::testing::WriteShot(*page->WebBrowser1, "shell-css-help");
    const TRect column = Rect("page");
    EXPECT_EQ(column.Width(), 420 + 2 * 24 + 4);
    EXPECT_EQ(column.Top, 20);
    EXPECT_EQ(At(column.Left - 3, column.Top + 10), RGB(0x5B, 0x75, 0x53));
    EXPECT_EQ(At(column.Left + 1, column.Top + 10), RGB(0x3C, 0x4E, 0x37));
    EXPECT_EQ(At(column.Left + 5, column.Top + 5), RGB(0xFF, 0xFD, 0xF5));
    const TRect tip = Rect("tip");
    EXPECT_EQ(At(tip.Left + 2, tip.Top + 2), RGB(0xE0, 0xB0, 0x00));
    EXPECT_EQ(At(tip.Left + 8, tip.Top + 2), RGB(0xFF, 0xF3, 0xC4));
}

}  // namespace
