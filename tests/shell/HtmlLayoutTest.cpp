// The page layout with its computed styles, natively: text measured by a fixed rule (a character
// half the font's pixel size wide, a line as high as it: 8 by 16 pixels in the default 16-pixel
// font) and one 40 x 20 picture for every image and background.
#include "shell/HtmlLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "classlib/Bitmap.h"
#include "shell/HtmlFonts.h"
#include "shell/HtmlStyleSheets.h"
#include "tests/support/ScratchFolder.h"

namespace mosaro {
namespace {

class Laid {
public:
    // Face: the faces font-family lists are shown in; a face named "Wide" has characters ten
    // pixels wide.
    // Metrics: the fonts' vertical measures (nil: a font's whole height is ascent and descent).
    explicit Laid(const std::string& html, int width = 400, THtmlLayout::TFontFace face = nullptr,
                  THtmlLayout::TMetrics metrics = nullptr) {
        picture.SetSize(40, 20);
        doc.LoadFromString(html);
        styles.Compute(doc, ReadPageStyleSheets(doc, {}));
        THtmlLayout layout(
            styles,
            [](const std::string& font, int pixels, uint8_t, const std::string& text) {
                const int32_t each = font == "Wide" ? 10 : pixels / 2;
                return TSize{static_cast<int32_t>(text.size()) * each, pixels};
            },
            [this](THtmlElement& e) { return e.Attribute("src") == "pic" ? &picture : nullptr; },
            [this](const std::string& url) { return url == "tile" ? &picture : nullptr; }, std::move(face),
            std::move(metrics));
        extent = layout.Run(doc.Body(), width, boxes);
    }
    THtmlElement& Element(const char* id) {
        THtmlElement* e = doc.GetElementById(id);
        EXPECT_NE(e, nullptr) << id;
        return e ? *e : doc.Body();
    }
    // The boxes of an element's own text, in order.
    std::vector<THtmlBox> Words(const char* id) {
        std::vector<THtmlBox> words;
        for (const THtmlBox& box : boxes)
            if (box.Element == &Element(id) && !box.Text.empty() && box.Marker == TCssListStyle::None) words.push_back(box);
        return words;
    }
    TRect Word(const char* id, std::size_t n = 0) {
        const std::vector<THtmlBox> words = Words(id);
        EXPECT_GT(words.size(), n) << id;
        return words.size() > n ? words[n].Rect : TRect{};
    }
    // A list item's marker: its bullet or its number.
    const THtmlBox* Marker(const char* id) {
        for (const THtmlBox& box : boxes)
            if (box.Element == &Element(id) && box.Marker != TCssListStyle::None) return &box;
        return nullptr;
    }
    // The box that paints an element's background or borders (or the element's picture).
    const THtmlBox* Frame(const char* id) {
        for (const THtmlBox& box : boxes)
            if (box.Element == &Element(id) && box.Text.empty() && box.Marker == TCssListStyle::None) return &box;
        return nullptr;
    }
    TRect FrameRect(const char* id) {
        const THtmlBox* frame = Frame(id);
        EXPECT_NE(frame, nullptr) << id;
        return frame ? frame->Rect : TRect{};
    }

    TBitmap picture;
    THtmlDocument doc;
    THtmlStyles styles;
    std::vector<THtmlBox> boxes;
    TSize extent;
};

TEST(HtmlLayout, BlocksStackWithCollapsedMarginsPaddingBordersAndGivenWidths) {
    Laid page(
        "<style>body { margin: 0 } #a { margin: 10px 0 20px; height: 30px; background: red }"
        "#b { margin: 15px auto 0; padding: 5px; border: 2px solid blue; width: 100px; background: #0f0 }"
        "#c { margin: 40px 0 0 30px; border-top: 1px solid } #d { margin-top: 50px }</style>"
        "<div id=a></div><div id=b>x</div><div id=c><p id=d>y</p></div>");
    EXPECT_EQ(page.FrameRect("a"), (TRect{0, 10, 400, 40}));
    // The larger of the margins between them; centred by its auto side margins.
    EXPECT_EQ(page.FrameRect("b"), (TRect{143, 60, 257, 90}));
    EXPECT_EQ(page.Word("b"), (TRect{150, 67, 158, 83}));
    // A top border keeps the child's margin inside.
    EXPECT_EQ(page.FrameRect("c").Top, 130);
    EXPECT_EQ(page.FrameRect("c").Left, 30);
    EXPECT_EQ(page.Word("d").Top, 131 + 50);
    // The last margin (the paragraph's 16 pixels) closes the page.
    EXPECT_EQ(page.extent.cy, 131 + 50 + 16 + 16);
    EXPECT_EQ(page.extent.cx, 400);
}

TEST(HtmlLayout, MarginsOfAFirstChildPassThroughAParentWithoutBorderOrPadding) {
    Laid page("<div id=box style='background: red'><h1 id=h>T</h1></div>");
    // The body's 8 pixels and the heading's 21 collapse into 21, outside the coloured box.
    EXPECT_EQ(page.FrameRect("box").Top, 21);
    EXPECT_EQ(page.Word("h").Top, 21);
    // The heading's bottom margin passes out of the box too.
    EXPECT_EQ(page.FrameRect("box").Bottom, 21 + 32);
}

TEST(HtmlLayout, LinesAreAlignedAndSpacedByTheirBlock) {
    Laid page(
        "<style>body { margin: 0 } p { margin: 0 }</style>"
        "<p id=c style='text-align: center; line-height: 30px'>ab</p><p id=r style='text-align: right'>ab</p>"
        "<div id=w style='width: 100px'>aaaa bbbb cccc</div><p id=j style='text-align: justify'>ab</p>");
    EXPECT_EQ(page.Word("c"), (TRect{192, 7, 208, 23}));
    EXPECT_EQ(page.Word("r"), (TRect{384, 30, 400, 46}));
    // "aaaa bbbb" fills 72 of the 100 pixels; "cccc" wraps.
    EXPECT_EQ(page.Word("w", 1), (TRect{40, 46, 72, 62}));
    EXPECT_EQ(page.Word("w", 2), (TRect{0, 62, 32, 78}));
    EXPECT_EQ(page.Word("j").Left, 0);
}

TEST(HtmlLayout, DisplayDecidesWhatStartsALineAndWhatIsLeftOut) {
    Laid page(
        "<style>body { margin: 0 }</style><span id=a>a</span><span id=b style='display: block'>b</span>"
        "<span id=c>c</span><div id=d style='display: inline'>d</div><b id=h style='display: none'>h</b>"
        "<p style='display: none'><img id=i src=pic></p>");
    EXPECT_EQ(page.Word("a").Top, 0);
    EXPECT_EQ(page.Word("b").Top, 16);
    EXPECT_EQ(page.Word("c").Top, 32);
    EXPECT_EQ(page.Word("d"), (TRect{8, 32, 16, 48}));
    EXPECT_TRUE(page.Words("h").empty());
    EXPECT_EQ(page.Frame("i"), nullptr);
}

TEST(HtmlLayout, TextCarriesItsFontColourAndDecorations) {
    Laid page(
        "<p id=p style='font: italic bold 24px Verdana; color: #f00; text-decoration: underline'>w</p>"
        "<a id=a href=x>link</a> <s id=s>gone</s>");
    const THtmlBox p = page.Words("p").at(0);
    EXPECT_EQ(p.Font, "Verdana");
    EXPECT_EQ(p.Size, 24);
    EXPECT_EQ(p.Style, fsBold | fsItalic | fsUnderline);
    EXPECT_EQ(p.Color, 0x0000FF);
    const THtmlBox a = page.Words("a").at(0);
    EXPECT_TRUE(a.Link);
    EXPECT_EQ(a.Style, fsUnderline);
    EXPECT_EQ(a.Color, 0xEE0000);
    EXPECT_EQ(a.Font, "Times New Roman");
    EXPECT_EQ(page.Words("s").at(0).Style, fsStrikeOut);
}

TEST(HtmlLayout, FontSizesAreWholePixelsAsGiven) {
    Laid page(
        "<p id=a style='font-size: 14px'>a</p><p id=b style='font-size: 13px'>b</p><p id=c style='font-size: 11px'>c</p>"
        "<p id=d style='font-size: .875em'>d</p><p id=e style='font-size: 10.5pt'>e</p>"
        "<p id=f style='font-size: 14.4px'>f</p><p id=g style='font-size: 0'>g</p>");
    const std::pair<const char*, int> cases[] = {{"a", 14}, {"b", 13}, {"c", 11}, {"d", 14}, {"e", 14}, {"f", 14}, {"g", 1}};
    for (const auto& [id, pixels] : cases) {
        EXPECT_EQ(page.Words(id).at(0).Size, pixels) << id;
        EXPECT_EQ(page.Word(id).Height(), pixels) << id;
    }
}

// A font like the system's Tahoma: 16 pixels above the baseline in its cell, but its text (the
// measures it asks a browser to use) 12 above and 3 below with a gap of 1; at 20 pixels 15, 4
// and 1, its cell's ascent 20.
TPageFontMetrics TallCellFont(const std::string&, int pixels, uint8_t) {
    return pixels == 20 ? TPageFontMetrics{15, 4, 1, 20} : TPageFontMetrics{12, 3, 1, 16};
}

TEST(HtmlLayout, NormalLinesAreTheFontsAscentDescentAndGap) {
    Laid page(
        "<style>body { margin: 0 } p, li { margin: 0; width: 16px }</style>"
        "<p id=n>aa bb</p><p id=b>x<br><br>y</p><ol style='margin: 0'><li id=i>aa bb</li></ol>"
        "<p id=m>aa <span id=g style='font-size: 20px'>bb</span></p><p id=z>z</p>",
        400, nullptr, TallCellFont);
    // Lines 16 high; a word's box holds its ascent and descent, its cell starts 4 above.
    EXPECT_EQ(page.Word("n", 0), (TRect{0, 0, 16, 15}));
    EXPECT_EQ(page.Word("n", 1), (TRect{0, 16, 16, 31}));
    EXPECT_EQ(page.Words("n").at(0).CellTop, -4);
    // An empty line is as high as a line of text.
    EXPECT_EQ(page.Word("b", 1).Top, 32 + 2 * 16);
    // A list item's number stands on its line as its text does.
    EXPECT_EQ(page.Word("i", 1).Top, page.Word("i", 0).Top + 16);
    EXPECT_EQ(page.Marker("i")->Rect.Top, page.Word("i").Top);
    EXPECT_EQ(page.Marker("i")->CellTop, -4);
    // A larger font makes its line taller by its own measures (20 = 15 + 4 + 1).
    EXPECT_EQ(page.Word("g").Height(), 19);
    EXPECT_EQ(page.Words("g").at(0).CellTop, -5);
    EXPECT_EQ(page.Word("g").Top - page.Word("m").Top, 16);
    EXPECT_EQ(page.Word("z").Top - page.Word("g").Top, 20);
}

TEST(HtmlLayout, GivenLineHeightsSpaceTheLines) {
    // The text sits in the middle of its line: half the leading above it, rounded down.
    const std::tuple<const char*, int, int> cases[] = {
        {"2", 32, 8}, {"20px", 20, 2}, {"150%", 24, 4}, {"1.5em", 24, 4}, {"normal", 16, 0}, {"12pt", 16, 0}, {"0.5", 8, -4},
    };
    for (const auto& [value, step, top] : cases) {
        Laid page(std::string("<style>body { margin: 0 } p { margin: 0; width: 16px; line-height: ") + value +
                      "}</style><p id=p>aa bb</p>",
                  400, nullptr, TallCellFont);
        EXPECT_EQ(page.Word("p", 1).Top - page.Word("p", 0).Top, step) << value;
        EXPECT_EQ(page.Word("p", 0).Top, top) << value;
    }
    // A number is inherited as a number, a length as the length it came to.
    Laid page(
        "<style>body { margin: 0 } p { margin: 0; width: 32px }</style>"
        "<div style='line-height: 2'><p id=n style='font-size: 20px'>aa bb</p></div>"
        "<div style='line-height: 2em'><p id=l style='font-size: 20px'>aa bb</p></div>",
        400, nullptr, TallCellFont);
    EXPECT_EQ(page.Word("n", 1).Top - page.Word("n", 0).Top, 40);
    EXPECT_EQ(page.Word("l", 1).Top - page.Word("l", 0).Top, 32);
}

TEST(HtmlLayout, AnInlineElementsBackgroundFramesItsWordsWithItsPadding) {
    Laid page(
        "<style>body { margin: 0 } p { margin: 0 }</style>"
        "<p>a <span id=s style='background: yellow; padding: 2px 4px; border: 1px solid'>bb cc</span> <i id=d>d</i></p>"
        "<div style='width: 60px'>x <em id=e style='background: red'>aaaa bbbb</em></div>");
    const TRect bb = page.Word("s", 0), cc = page.Word("s", 1);
    EXPECT_EQ(bb.Left, 8 + 8 + 5);
    EXPECT_EQ(page.FrameRect("s"), (TRect{bb.Left - 5, bb.Top - 3, cc.Right + 5, bb.Bottom + 3}));
    EXPECT_EQ(page.Frame("s")->Fill, 0x00FFFF);
    // After the frame's right side, the space and the next word.
    EXPECT_EQ(page.Word("s", 1).Right + 5 + 8, page.Word("d").Left);
    // Broken over two lines: a frame on each.
    int frames = 0;
    for (const THtmlBox& box : page.boxes)
        if (box.Element == &page.Element("e") && box.Text.empty() && box.Rect.Width() > 0) ++frames;
    EXPECT_EQ(frames, 2);
}

TEST(HtmlLayout, TablesSizeColumnsByContentAndSpaceCellsByTheirSpacing) {
    Laid page(
        "<style>body { margin: 0 }</style>"
        "<table id=t style='border-spacing: 4px'><tr><td id=a>aaaa<td id=b>b</tr>"
        "<tr><td id=c colspan=2 style='background: #ccc'>cc</tr>"
        "<tr><td>x<br>y<br>z<td id=m>m<td id=top valign=top>t</tr></table>");
    // a: 32 + 2 of padding; b: 8 + 2; a third column from the last row.
    EXPECT_EQ(page.Word("a"), (TRect{5, 5, 37, 21}));
    EXPECT_EQ(page.Word("b"), (TRect{43, 5, 51, 21}));
    EXPECT_EQ(page.FrameRect("c"), (TRect{4, 26, 52, 44}));
    // The middle of a row three lines high; the top when asked.
    EXPECT_EQ(page.Word("m").Top, 48 + 1 + 16);
    EXPECT_EQ(page.Word("top").Top, 48 + 1);
    EXPECT_EQ(page.Word("top").Left, 4 + 34 + 4 + 10 + 4 + 1);
}

TEST(HtmlLayout, TableWidthsFromAttributesAndStylesAreShared) {
    Laid page(
        "<style>body { margin: 0 } td { padding: 0 }</style>"
        "<table width=200 cellspacing=0><tr><td id=a>a<td id=b>bbb</table>"
        "<table cellspacing=0 style='width: 50%; margin: 0 auto'><tr><td id=f width=50>f<td id=g>g</table>"
        "<table cellspacing=0 style='border-collapse: collapse'><tr><td id=x style='border: 2px solid'>x"
        "<td id=y style='border: 2px solid'>y</table>");
    // Spare room goes to the columns by their widest content: 8 to 24.
    EXPECT_EQ(page.Word("a").Left, 0);
    EXPECT_EQ(page.Word("b").Left, 50);
    // A given column keeps its width; the table is centred.
    EXPECT_EQ(page.Word("f").Left, 100);
    EXPECT_EQ(page.Word("g").Left, 150);
    // A table in a centring element is centred.
    Laid centred(
        "<style>body { margin: 0 } td { padding: 0 }</style><center><table cellspacing=0><tr><td id=a>aaaa</table>"
        "</center><div align=center><table cellspacing=0><tr><td id=b>bb</table></div>"
        "<div><table cellspacing=0><tr><td id=c>c</table></div>");
    EXPECT_EQ(centred.Word("a").Left, 184);
    EXPECT_EQ(centred.Word("b").Left, 192);
    EXPECT_EQ(centred.Word("c").Left, 0);
    // Collapsed: the second cell draws no left border of its own.
    EXPECT_EQ(page.Frame("x")->Borders[csLeft].Width, 2);
    EXPECT_EQ(page.Frame("y")->Borders[csLeft].Width, 0);
}

TEST(HtmlLayout, ACollapsedTablesOuterBorderIsDrawnOnce) {
    Laid page(
        "<style>body { margin: 0 } td { border: 1px solid; padding: 1px }</style>"
        "<table id=t style='border-collapse: collapse; border: 1px solid red'>"
        "<tr><td id=a>a<td id=b>b<tr><td id=c>c<td id=d>d</table>"
        "<table style='border-collapse: collapse; border: 1px solid'><tr><td id=w style='border-left-width: 3px'>w</table>"
        "<table style='border-collapse: collapse'><tr><td id=n>n</table>");
    // Sides top, right, bottom, left: the table draws the outer ones, each cell its right and
    // bottom ones inside.
    const std::pair<const char*, std::array<int, 4>> cells[] = {
        {"a", {0, 1, 1, 0}}, {"b", {0, 0, 1, 0}}, {"c", {0, 1, 0, 0}}, {"d", {0, 0, 0, 0}},
        {"w", {0, 0, 0, 3}},  // wider than the table's: the cell's stays
        {"n", {1, 1, 1, 1}},  // a table without a border: the cells draw the outer ones
    };
    for (const auto& [id, widths] : cells) {
        // A cell without a border of its own paints no frame.
        const THtmlBox* frame = page.Frame(id);
        for (int side = 0; side < 4; ++side) EXPECT_EQ(frame ? frame->Borders[side].Width : 0, widths[side]) << id << side;
    }
    for (const TCssBorder& b : page.Frame("t")->Borders) EXPECT_EQ(b.Width, 1);
    // One pixel of border and one of padding before the first cell's text.
    EXPECT_EQ(page.Word("a").Left, 2);
    EXPECT_EQ(page.Word("a").Top, 2);
}

TEST(HtmlLayout, ListItemsShowTheirBulletOrNumberOutsideTheirFirstLine) {
    Laid page(
        "<style>body { margin: 0 } ul, ol { margin: 0 }</style>"
        "<ul><li id=a>one</li><li id=b>two<ul><li id=n>in</li></ul></li></ul>"
        "<ol start=3><li id=c>x</li><li id=d>y<br>more</li><li id=r style='list-style-type: upper-roman'>z</li></ol>"
        "<ul style='list-style: none'><li id=none>q</li></ul><ul><li id=blk style='display: block'>w</li></ul>"
        "<ul style='list-style-type: square'><li id=sq>s</li></ul><ul><li id=empty></li><li id=after>e</li></ul>");
    // A disc two thirds of the ascent across (4 pixels of a 12-pixel ascent), 12 pixels out
    // from the item's content, on the middle of its lower-case letters.
    ASSERT_NE(page.Marker("a"), nullptr);
    EXPECT_EQ(page.Marker("a")->Marker, TCssListStyle::Disc);
    EXPECT_EQ(page.Marker("a")->Rect, (TRect{24, 6, 28, 10}));
    EXPECT_EQ(page.Marker("b")->Rect, (TRect{24, 22, 28, 26}));
    EXPECT_EQ(page.Marker("a")->Color, page.Words("a").at(0).Color);
    // A list in a list: circles, further in.
    EXPECT_EQ(page.Marker("n")->Marker, TCssListStyle::Circle);
    EXPECT_EQ(page.Marker("n")->Rect.Left, 64);
    Laid nested("<style>body { margin: 0 }</style><ul><li>a<ol><li id=in>b</ol><li id=next>c</ul>");
    // ... with no margins of its own above or below.
    EXPECT_EQ(nested.Word("in").Top, 16 + 16);
    EXPECT_EQ(nested.Word("next").Top, 16 + 32);
    // Numbers from the list's start, right of them a space before the content; only the
    // first line of an item has one.
    struct Numbered {
        const char* id;
        const char* text;
    };
    for (const Numbered& n : {Numbered{"c", "3."}, Numbered{"d", "4."}, Numbered{"r", "V."}}) {
        const THtmlBox* marker = page.Marker(n.id);
        ASSERT_NE(marker, nullptr) << n.id;
        EXPECT_EQ(marker->Text, n.text);
        EXPECT_EQ(marker->Rect.Right, 40 - 8) << n.id;
        EXPECT_EQ(marker->Rect.Top, page.Word(n.id).Top) << n.id;
    }
    EXPECT_EQ(page.Words("d").size(), 2u);
    int numbers = 0;
    for (const THtmlBox& box : page.boxes) numbers += box.Element == &page.Element("d") && box.Marker != TCssListStyle::None;
    EXPECT_EQ(numbers, 1);
    // No marker without a list style or as a plain block; a square as asked; an item without
    // a line has none, and the next item's is its own.
    EXPECT_EQ(page.Marker("none"), nullptr);
    EXPECT_EQ(page.Marker("blk"), nullptr);
    EXPECT_EQ(page.Marker("sq")->Marker, TCssListStyle::Square);
    int markers = 0;
    for (const THtmlBox& box : page.boxes) markers += box.Element == &page.Element("empty") && box.Rect.Width() > 0;
    EXPECT_EQ(markers, 0);
    EXPECT_EQ(page.Marker("after")->Rect.Top, page.Word("after").Top + 6);
}

TEST(HtmlLayout, MarkerTextsCountInEveryStyle) {
    struct Case {
        TCssListStyle style;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {TCssListStyle::Decimal, 1, "1."},           {TCssListStyle::Decimal, 0, "0."},
        {TCssListStyle::Decimal, -2, "-2."},         {TCssListStyle::LowerAlpha, 1, "a."},
        {TCssListStyle::LowerAlpha, 26, "z."},       {TCssListStyle::LowerAlpha, 27, "aa."},
        {TCssListStyle::UpperAlpha, 28, "AB."},      {TCssListStyle::UpperAlpha, 0, "0."},
        {TCssListStyle::LowerRoman, 4, "iv."},       {TCssListStyle::UpperRoman, 1994, "MCMXCIV."},
        {TCssListStyle::LowerRoman, 0, "0."},        {TCssListStyle::UpperRoman, 4000, "4000."},
        {TCssListStyle::Disc, 1, ""},                {TCssListStyle::None, 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(THtmlLayout::MarkerText(c.style, c.number), c.text) << c.number;
}

TEST(HtmlLayout, SpacesAroundNoBreakSpacesInputsAndPicturesAreKept) {
    Laid page(
        "<style>body { margin: 0 } p { margin: 0 }</style>"
        "<p id=a>a&nbsp; b</p><p id=c>&nbsp;&nbsp;c</p><div style='width: 60px'><span id=w>aaaa&nbsp;bbbb cc</span></div>"
        "<p id=p>Name: <input id=i size=4> <img id=g src=pic> <button id=k>ok</button></p>");
    // A no-break space is a character of its word: the space after it is one more.
    EXPECT_EQ(page.Words("a").at(0).Text, "a\xA0");
    EXPECT_EQ(page.Word("a", 1).Left, 16 + 8);
    EXPECT_EQ(page.Word("c"), (TRect{0, 16, 24, 32}));
    // ... and does not break its line.
    EXPECT_EQ(page.Word("w", 0).Width(), 72);
    EXPECT_EQ(page.Word("w", 1).Left, 0);
    // The space before an input, a picture and a button, as before a word.
    const TRect input = page.FrameRect("i"), picture = page.FrameRect("g");
    EXPECT_EQ(input.Left, 40 + 8);
    EXPECT_EQ(picture.Left, input.Right + 8);
    EXPECT_EQ(page.FrameRect("k").Left, picture.Right + 8);
}

TEST(HtmlLayout, DecoratedSpacesAreDrawnBetweenTheirWords) {
    Laid page(
        "<style>body { margin: 0 } p { margin: 0 }</style>"
        "<p><a id=a href=x>two  words</a> <span id=s>plain words</span> <s id=t>gone too</s></p>");
    const std::vector<THtmlBox> link = page.Words("a");
    ASSERT_EQ(link.size(), 3u);
    EXPECT_EQ(link[1].Text, " ");
    EXPECT_EQ(link[1].Style, fsUnderline);
    EXPECT_TRUE(link[1].Link);
    EXPECT_EQ(link[1].Rect.Left, link[0].Rect.Right);
    EXPECT_EQ(link[2].Rect.Left, link[1].Rect.Right);
    // Plain text keeps its spaces as gaps; the space between the link and the span is plain.
    EXPECT_EQ(page.Words("s").size(), 2u);
    EXPECT_EQ(page.Word("s").Left, link[2].Rect.Right + 8);
    EXPECT_EQ(page.Words("t").at(1).Style, fsStrikeOut);
}

TEST(HtmlLayout, TextIsShownInTheFirstFaceOfItsListThatIsHad) {
    const auto face = [](const std::vector<std::string>& families) {
        return PageFontFace(
            families, [](const std::string& f) { return f == "Known" || f == "Wide"; },
            [](const std::string& generic) { return generic == "monospace" ? "Wide" : generic == "serif" ? "Roman" : ""; });
    };
    Laid page(
        "<style>body { margin: 0 }</style>"
        "<p id=a style='font-family: Missing, \"Also Missing\", monospace'>xx</p>"
        "<p id=b style='font-family: Missing, Known, monospace'>y</p><p id=c style='font-family: Missing'>z</p>"
        "<p id=d style='font-family: fantasy, Known'>f</p><p id=e>default</p><font id=f face='Nope, Wide'>w</font>",
        400, face);
    const std::pair<const char*, const char*> expected[] = {
        {"a", "Wide"}, {"b", "Known"}, {"c", "Roman"}, {"d", "Known"}, {"e", "Roman"}, {"f", "Wide"}};
    for (const auto& [id, font] : expected) EXPECT_EQ(page.Words(id).at(0).Font, font) << id;
    // Measured in the face it is shown in.
    EXPECT_EQ(page.Word("a").Width(), 20);
}

TEST(HtmlLayout, PicturesTakeTheirSizeBordersAndBackgrounds) {
    Laid page(
        "<style>body { margin: 0 }</style>"
        "<img id=w src=pic style='width: 80px'><img id=h src=pic height=10><img id=b src=pic border=2>"
        "<img id=none src=missing><div id=d style='background: url(tile) repeat-x'>x</div>");
    EXPECT_EQ(page.FrameRect("w").Width(), 80);
    EXPECT_EQ(page.FrameRect("w").Height(), 40);
    EXPECT_EQ(page.FrameRect("h"), (TRect{80, 30, 100, 40}));
    EXPECT_EQ(page.FrameRect("b").Width(), 44);
    EXPECT_EQ(page.Frame("b")->Image, &page.picture);
    EXPECT_EQ(page.Frame("none"), nullptr);
    EXPECT_EQ(page.Frame("d")->Tile, &page.picture);
    EXPECT_EQ(page.Frame("d")->Repeat, TCssRepeat::RepeatX);
    // The body's background is the page's: no frame of its own.
    Laid coloured("<body style='background: red'>x");
    EXPECT_TRUE(std::none_of(coloured.boxes.begin(), coloured.boxes.end(),
                             [&](const THtmlBox& b) { return b.Element == &coloured.doc.Body() && b.Text.empty(); }));
    EXPECT_EQ(&THtmlLayout::CanvasElement(coloured.doc, coloured.styles), &coloured.doc.Body());
}

TEST(HtmlLayout, DeepAndWideMarkupIsLaidOutWithinItsBounds) {
    std::string nested;
    for (int i = 0; i < 60; ++i) nested += "<table><tr><td>";
    nested += "deep";
    std::string wide = "<table><tr>";
    for (int i = 0; i < 400; ++i) wide += "<td colspan=100>c";
    Laid deep(nested), broad(wide + "</table>");
    EXPECT_GT(deep.extent.cy, 0);
    EXPECT_GT(broad.extent.cx, 0);
    EXPECT_LE(broad.extent.cx, 2000000);
}

TEST(HtmlStyleSheets, LinkedSheetsAreReadFromInsideThePageFolderOnly) {
    mosaro::testing::ScratchFolder dir("mosaro-css-");
    const std::filesystem::path pages = dir / "pages";
    std::filesystem::create_directories(pages / "css");
    std::ofstream(pages / "css" / "site.css") << "p { color: red } div { background: #fff url('../img/bg.bmp') }";
    std::ofstream(dir / "evil.css") << "p { color: blue }";
    THtmlDocument doc;
    doc.LoadFromString(
        "<link rel=stylesheet href=css/site.css><link rel=stylesheet href=../evil.css>"
        "<link rel=stylesheet href=missing.css><link rel=stylesheet href='" +
        (dir / "evil.css").string() + "'><style>b { color: green }</style><p id=p>x</p>");
    const std::vector<TCssStyleSheet> sheets = ReadPageStyleSheets(doc, pages);
    ASSERT_EQ(sheets.size(), 2u);
    ASSERT_EQ(sheets[0].Rules().size(), 2u);
    EXPECT_EQ(sheets[0].Rules()[1].Declarations[0].Value, "#fff url(\"img/bg.bmp\")");
    EXPECT_EQ(sheets[1].Rules()[0].Declarations[0].Value, "green");
    THtmlStyles styles;
    styles.Compute(doc, sheets);
    EXPECT_EQ(styles.Of(*doc.GetElementById("p")).Color, 0x0000FF);
}

}  // namespace
}  // namespace mosaro
