/*
 * Checks the cascade that turns a parsed HTML document and its style sheets into one computed
 * TCssStyle per element. It covers which declaration wins, what passes from parent to child, how
 * shorthands, em lengths and keywords resolve, the view's defaults, presentational attributes,
 * quirks-mode tables, list markers and hover. The Page helper loads the HTML, parses its inline
 * style elements and then any extra sheet texts, and runs THtmlStyles::Compute once; the tests
 * then read styles by element id. The hover test calls Compute again with a hovered element, and
 * the styles read afterwards reflect the new call.
 */
#include "classlib/CssStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/HtmlDocument.h"

namespace mosaro {
namespace {

using U = TCssLength::TUnit;

// A page with its style elements read as its sheets.
class Page {
public:
    // Linked sources carry a file name rather than sheet text, so they are skipped. The extra
    // sheets are parsed after the page's own, so among rules of equal weight they come later and
    // win.
    explicit Page(const std::string& html, std::vector<std::string> extraSheets = {}) {
        doc.LoadFromString(html);
        for (const THtmlStyleSource& source : doc.StyleSources()) {
            if (source.Linked) continue;
            sheets.emplace_back();
            sheets.back().Parse(source.Text);
        }
        for (const std::string& text : extraSheets) {
            sheets.emplace_back();
            sheets.back().Parse(text);
        }
        styles.Compute(doc, sheets);
    }
    // A missing id fails the expectation and falls back to the body's style, so the test can go on
    // with a valid reference.
    const TCssStyle& operator[](const char* id) const {
        const THtmlElement* e = doc.GetElementById(id);
        EXPECT_NE(e, nullptr) << id;
        return e ? styles.Of(*e) : styles.Of(doc.Body());
    }
    THtmlDocument doc;
    std::vector<TCssStyleSheet> sheets;
    THtmlStyles styles;
};

// Colours are written blue-high, so maroon is 0x000080. p.note (one class, one type) beats .note,
// and div p (two types) beats the later p. The style attribute beats the sheet unless the sheet's
// declaration is !important, and an important style attribute beats an important sheet rule.
TEST(CssCascade, TheWinnerIsByImportanceOriginSpecificityAndOrder) {
    const Page page(
        "<style>"
        "p { color: red }"
        "p.note { color: green }"
        ".note { color: blue }"           // less specific than p.note
        "#one { color: purple }"
        "div p { color: olive }"           // two types beat one
        "p { color: maroon }"              // later, same specificity as the first
        ".imp { color: teal !important }"  // important beats the style attribute
        "</style>"
        "<p id=plain>x<p id=note class=note>x<p id=one class=note>x<div><p id=nested>x</div>"
        "<p id=inline class=note style='color: silver'>x<p id=imp class='imp' style='color: silver'>x"
        "<p id=impinline class='imp' style='color: navy !important'>x");
    const std::pair<const char*, TColor> expected[] = {
        {"plain", 0x000080},     // maroon
        {"note", 0x008000},      // green
        {"one", 0x800080},       // purple
        {"nested", 0x008080},    // olive
        {"inline", 0xC0C0C0},    // silver
        {"imp", 0x808000},       // teal
        {"impinline", 0x800000}, // navy
    };
    for (const auto& [id, colour] : expected) EXPECT_EQ(page[id].Color, colour) << id;
}

// Colour, font family, font size, text alignment and line height pass to children; background,
// border, margin, width and padding do not. Body's line-height 1.5 gives 1.5 * 20 = 30 px, and
// #mid's 50% gives half of 20 = 10 px. #deep's font shorthand gives 2em of 10 = 20 px, with a line
// height of 2 * 20 = 40. Only the first name in the family list goes into FontFamily.
TEST(CssCascade, InheritedPropertiesPassToChildrenAndOthersDoNot) {
    const Page page(
        "<style>"
        "body { color: #112233; font-family: Verdana, sans-serif; font-size: 20px; background: #eee;"
        "       text-align: center; line-height: 1.5; border: 2px solid red; margin: 3px }"
        "#mid { font-size: 50%; line-height: 30px; width: 100px; padding: 4px }"
        "#deep { font: italic bold 2em/2 'Trebuchet MS', serif }"
        "</style><div id=mid><span id=child>x<b id=deep>y</b></span></div>");
    const TCssStyle& body = page.styles.Of(page.doc.Body());
    EXPECT_EQ(body.Background, 0xEEEEEE);
    EXPECT_EQ(body.LineHeightPx(), 30);
    const TCssStyle& mid = page["mid"];
    EXPECT_EQ(mid.Color, 0x332211);
    EXPECT_EQ(mid.FontFamily, "Verdana");
    EXPECT_EQ(mid.FontSize, 10);
    EXPECT_EQ(mid.TextAlign, TCssTextAlign::Center);
    EXPECT_EQ(mid.Background, clNone);
    EXPECT_EQ(mid.Border[csTop].Width, 0);
    EXPECT_EQ(mid.Margin[csLeft], TCssLength::Px(0));
    EXPECT_EQ(mid.LineHeightPx(), 30);
    const TCssStyle& child = page["child"];
    EXPECT_EQ(child.FontSize, 10);
    EXPECT_EQ(child.LineHeightPx(), 30);  // a length passes on as pixels
    EXPECT_TRUE(child.Width.IsAuto());
    EXPECT_EQ(child.Padding[csTop], TCssLength::Px(0));
    const TCssStyle& deep = page["deep"];
    EXPECT_TRUE(deep.Italic);
    EXPECT_TRUE(deep.Bold);
    EXPECT_EQ(deep.FontSize, 20);
    EXPECT_EQ(deep.LineHeightPx(), 40);
    EXPECT_EQ(deep.FontFamily, "Trebuchet MS");
}

// Em in font-size is measured against the parent's size, so 2em of 10 = 20. Em in margin is
// measured against the element's own new size, so 1em 2em gives 20 and 40. A percentage padding
// stays a percentage. larger turns 20 into 24 (a factor of 1.2), and line-height 2 doubles that to
// 48. x-large is 24 whatever the parent's size.
TEST(CssCascade, LengthsInEmAreOfTheElementsOwnFontSizeAndFontSizesOfTheParents) {
    const Page page(
        "<div id=a style='font-size: 10px'><p id=b style='margin: 1em 2em; font-size: 2em; padding: 10%'>x"
        "<span id=c style='font-size: larger; line-height: 2'>y</span><span id=d style='font-size: x-large'>z</span></div>");
    const TCssStyle& b = page["b"];
    EXPECT_EQ(b.FontSize, 20);
    EXPECT_EQ(b.Margin[csTop], TCssLength::Px(20));
    EXPECT_EQ(b.Margin[csRight], TCssLength::Px(40));
    EXPECT_EQ(b.Padding[csLeft], (TCssLength{U::Percent, 10}));
    EXPECT_EQ(page["c"].FontSize, 24);
    EXPECT_EQ(page["c"].LineHeightPx(), 48);
    EXPECT_EQ(page["d"].FontSize, 24);
}

// The array order is top, right, bottom, left. Two values set top/bottom and then right/left, and
// with three values left takes the right's value. Five values are refused as a whole, leaving the
// default 0. An unreadable later margin leaves the earlier one in place, and later longhands
// override single sides.
TEST(CssCascade, ShorthandsSetTheirSidesAndParts) {
    struct Case {
        const char* style;
        std::array<TCssLength, 4> margin;
    };
    const TCssLength a{}, p1 = TCssLength::Px(1), p2 = TCssLength::Px(2), p3 = TCssLength::Px(3), p4 = TCssLength::Px(4);
    const Case cases[] = {
        {"margin: 1px", {p1, p1, p1, p1}},
        {"margin: 1px auto", {p1, a, p1, a}},
        {"margin: 1px 2px 3px", {p1, p2, p3, p2}},
        {"margin: 1px 2px 3px 4px", {p1, p2, p3, p4}},
        {"margin: 1px 2px 3px 4px 5px", {TCssLength::Px(0), TCssLength::Px(0), TCssLength::Px(0), TCssLength::Px(0)}},
        {"margin: 4px; margin-left: 1px; margin-top: auto", {a, p4, p4, p1}},
        {"margin: 1px; margin: bogus", {p1, p1, p1, p1}},
    };
    for (const Case& c : cases) {
        const Page page(std::string("<div id=x style='") + c.style + "'>x</div>");
        EXPECT_EQ(page["x"].Margin, c.margin) << c.style;
    }

    // thick reads as 5 px, and a border side given no colour takes the element's color, red here.
    // border-bottom-width changes only the width, keeping the dashed blue from the shorthand, and
    // border-style none brings the width to 0. The background shorthand sets colour, image and
    // repeat together, and later longhands replace single parts.
    const Page page(
        "<style>#b { border: 3px dashed #00f; border-left: thick solid; border-bottom-width: 1px; color: red }"
        "#n { border-style: solid; border-width: 1px 2px; border-color: red green }"
        "#g { background: #fff url('tile.gif') repeat-x top left }"
        "#h { background: url(x.png); background-color: yellow; background-repeat: no-repeat }"
        "#o { border: 1px solid red; border-style: none }</style>"
        "<div id=b>x</div><div id=n>x</div><div id=g>x</div><div id=h>x</div><div id=o>x</div>");
    const TCssStyle& b = page["b"];
    EXPECT_EQ(b.Border[csTop], (TCssBorder{3, TCssBorderStyle::Dashed, 0xFF0000}));
    EXPECT_EQ(b.Border[csBottom], (TCssBorder{1, TCssBorderStyle::Dashed, 0xFF0000}));
    EXPECT_EQ(b.Border[csLeft], (TCssBorder{5, TCssBorderStyle::Solid, 0x0000FF}));  // the element's colour
    const TCssStyle& n = page["n"];
    EXPECT_EQ(n.Border[csRight], (TCssBorder{2, TCssBorderStyle::Solid, 0x008000}));
    EXPECT_EQ(n.Border[csBottom], (TCssBorder{1, TCssBorderStyle::Solid, 0x0000FF}));
    EXPECT_EQ(page["g"].Background, 0xFFFFFF);
    EXPECT_EQ(page["g"].BackgroundImage, "tile.gif");
    EXPECT_EQ(page["g"].BackgroundRepeat, TCssRepeat::RepeatX);
    EXPECT_EQ(page["h"].Background, 0x00FFFF);
    EXPECT_EQ(page["h"].BackgroundImage, "x.png");
    EXPECT_EQ(page["h"].BackgroundRepeat, TCssRepeat::NoRepeat);
    EXPECT_EQ(page["o"].Border[csTop].Width, 0);
}

// The view's defaults and presentational attributes sit beneath every sheet rule. bgcolor=#102030
// reads as 0x302010 in the blue-high order, body has an 8 px margin, and an h1 is 32 px, bold and
// block. An anchor with href gets the link colour and an underline; one without gets neither and
// inherits white.
TEST(CssCascade, TheViewsDefaultsAndThePresentationalAttributesGiveWayToThePagesSheets) {
    const Page page(
        "<body bgcolor=#102030 text=white link=yellow>"
        "<h1 id=h1>x</h1><p id=p>x</p><a id=a href=x>x</a><a id=plain>x</a><center id=c>x</center>"
        "<table id=t cellpadding=5 cellspacing=0 border=1 align=center bgcolor=red width=80%>"
        "<tr><td id=td valign=top width=40 align=right>x<th id=th>y</table>"
        "<img id=img src=a.png width=30 height=20 border=2>"
        "<font id=f color=lime face='Courier New' size=5>x</font>"
        "<div id=styled align=center style='text-align: left'>x</div><span id=s>x</span><style id=st>x</style>");
    EXPECT_EQ(page.styles.Of(page.doc.Body()).Background, 0x302010);
    EXPECT_EQ(page.styles.Of(page.doc.Body()).Color, 0xFFFFFF);
    EXPECT_EQ(page.styles.Of(page.doc.Body()).Margin[csTop], TCssLength::Px(8));
    const TCssStyle& h1 = page["h1"];
    EXPECT_EQ(h1.FontSize, 32);
    EXPECT_TRUE(h1.Bold);
    EXPECT_EQ(h1.Display, TCssDisplay::Block);
    EXPECT_EQ(h1.Margin[csTop].Resolve(0), 21);
    EXPECT_EQ(page["p"].Margin[csBottom], TCssLength::Px(16));
    EXPECT_EQ(page["a"].Color, 0x00FFFF);
    EXPECT_EQ(page["a"].Decorations, cdUnderline);
    EXPECT_EQ(page["plain"].Decorations, 0);
    EXPECT_EQ(page["plain"].Color, 0xFFFFFF);
    EXPECT_EQ(page["c"].TextAlign, TCssTextAlign::Center);
    // On the table, cellpadding becomes each cell's padding, and cellspacing becomes the border
    // spacing. border=1 puts a one-pixel border on the table and on each cell, and align=center
    // becomes auto side margins. font size=5 gives 24 px, and a style attribute overrides an align
    // attribute.
    const TCssStyle& t = page["t"];
    EXPECT_EQ(t.Background, 0x0000FF);
    EXPECT_EQ(t.BorderSpacing, 0);
    EXPECT_EQ(t.Width, (TCssLength{U::Percent, 80}));
    EXPECT_TRUE(t.Margin[csLeft].IsAuto());
    EXPECT_EQ(t.Border[csTop].Width, 1);
    const TCssStyle& td = page["td"];
    EXPECT_EQ(td.Padding[csLeft], TCssLength::Px(5));
    EXPECT_EQ(td.VerticalAlign, TCssVerticalAlign::Top);
    EXPECT_EQ(td.TextAlign, TCssTextAlign::Right);
    EXPECT_EQ(td.Width, TCssLength::Px(40));
    EXPECT_EQ(td.Border[csLeft].Width, 1);
    EXPECT_EQ(page["th"].TextAlign, TCssTextAlign::Center);
    EXPECT_EQ(page["th"].VerticalAlign, TCssVerticalAlign::Middle);
    EXPECT_TRUE(page["th"].Bold);
    EXPECT_EQ(page["img"].Width, TCssLength::Px(30));
    EXPECT_EQ(page["img"].Border[csTop].Width, 2);
    EXPECT_EQ(page["f"].Color, 0x00FF00);
    EXPECT_EQ(page["f"].FontFamily, "Courier New");
    EXPECT_EQ(page["f"].FontSize, 24);
    EXPECT_EQ(page["styled"].TextAlign, TCssTextAlign::Left);
    EXPECT_EQ(page["s"].Display, TCssDisplay::Inline);
    EXPECT_EQ(page.styles.Of(page.doc.Head()).Display, TCssDisplay::None);

    // The page's sheet wins over both.
    const Page styled("<body bgcolor=red><table id=t cellpadding=5><tr><td id=td>x</table><a id=a href=x>x</a>",
                      {"body { background-color: blue } td { padding: 0 } a { text-decoration: none; color: black }"});
    // The sheet's blue (0xFF0000) beats bgcolor=red, and its rules also beat cellpadding and the
    // link's default colour and underline.
    EXPECT_EQ(styled.styles.Of(styled.doc.Body()).Background, 0xFF0000);
    EXPECT_EQ(styled["td"].Padding[csLeft], TCssLength::Px(0));
    EXPECT_EQ(styled["a"].Decorations, 0);
    EXPECT_EQ(styled["a"].Color, 0);
}

// In quirks mode a table restarts font size at 16 and resets weight, style, line height and
// alignment, yet still inherits the font family and colour. A th keeps its own bold and centring,
// and a sheet rule on the table still reaches its cells. 10pt is 10 * 4 / 3, about 13.333 px.
TEST(CssCascade, InQuirksModeATableStartsWithThePlainFontAndAlignmentButKeepsItsFaceAndColour) {
    const std::string page =
        "<style>body { font: italic bold 10pt/30px Tahoma; color: red; text-align: center }"
        " #own { font-size: 20px }</style>"
        "<table id=t><tr><td id=td>x<th id=th>y</table><table id=own><tr><td id=owntd>z</table><p id=p>w";
    const Page quirks(page), standard("<!DOCTYPE html>" + page);
    ASSERT_TRUE(quirks.doc.QuirksMode());
    ASSERT_FALSE(standard.doc.QuirksMode());
    for (const char* id : {"t", "td"}) {
        const TCssStyle& s = quirks[id];
        EXPECT_EQ(s.FontSize, 16) << id;
        EXPECT_FALSE(s.Bold) << id;
        EXPECT_FALSE(s.Italic) << id;
        EXPECT_EQ(s.LineHeightPx(), 0) << id;
        EXPECT_EQ(s.TextAlign, TCssTextAlign::Left) << id;
        EXPECT_EQ(s.FontFamily, "Tahoma") << id;
        EXPECT_EQ(s.Color, 0x0000FF) << id;
    }
    // A header cell is still bold and centred; the page's own sheet still wins.
    EXPECT_TRUE(quirks["th"].Bold);
    EXPECT_EQ(quirks["th"].TextAlign, TCssTextAlign::Center);
    EXPECT_EQ(quirks["owntd"].FontSize, 20);
    // Outside tables, and in standards mode everywhere, the body's font reaches the text.
    EXPECT_NEAR(quirks["p"].FontSize, 13.333, 0.01);
    EXPECT_NEAR(standard["td"].FontSize, 13.333, 0.01);
    EXPECT_TRUE(standard["td"].Bold);
    EXPECT_TRUE(standard["td"].Italic);
    EXPECT_EQ(standard["td"].LineHeightPx(), 30);
    EXPECT_EQ(standard["td"].TextAlign, TCssTextAlign::Center);
}

// Decorations add up down the tree: none on an inner span does not clear its ancestors' underline
// and line-through. An unknown display value or an unreadable colour is dropped, leaving the div's
// default block display and the default black.
TEST(CssCascade, DecorationsReachDescendantsAndDisplayIsRead) {
    const Page page(
        "<style>.u { text-decoration: underline } .s { text-decoration: line-through }"
        ".none { text-decoration: none } .hide { display: none } .blk { display: block } .in { display: inline }"
        ".bad { display: flex; color: rgb(1,2) }</style>"
        "<div class=u><span id=a class=s>x<span id=b class=none>y</span></span></div>"
        "<p id=h class=hide>x<span id=blk class=blk>y</span><div id=in class=in>z</div><div id=bad class=bad>z</div>");
    EXPECT_EQ(page["a"].Decorations, cdUnderline | cdLineThrough);
    EXPECT_EQ(page["b"].Decorations, cdUnderline | cdLineThrough);
    EXPECT_EQ(page["h"].Display, TCssDisplay::None);
    EXPECT_EQ(page["blk"].Display, TCssDisplay::Block);
    EXPECT_EQ(page["in"].Display, TCssDisplay::Inline);
    EXPECT_EQ(page["bad"].Display, TCssDisplay::Block);
    EXPECT_EQ(page["bad"].Color, clBlack);
}

// Keyword values are read whatever their case; a word the property does not know leaves the value
// as it was (inherited or the default).
TEST(CssCascade, KeywordsAreReadInAnyCaseAndUnknownWordsPassedOver) {
    const Page page(
        "<style>"
        "#known { list-style-type: Upper-Roman; border-style: DOTTED; background-repeat: No-Repeat;"
        " font-size: X-Large }"
        "#unknown { list-style-type: roman; border-style: wavy; background-repeat: diagonal; font-size: huge }"
        "</style><ul><li id=known>x<li id=unknown>x</ul>");
    const TCssStyle& known = page["known"];
    EXPECT_EQ(known.ListStyle, TCssListStyle::UpperRoman);
    EXPECT_EQ(known.Border[csTop].Style, TCssBorderStyle::Dotted);
    EXPECT_EQ(known.BackgroundRepeat, TCssRepeat::NoRepeat);
    // X-Large resolves to 24 px, the same as x-large in the em test.
    EXPECT_EQ(known.FontSize, 24);
    const TCssStyle& unknown = page["unknown"];
    EXPECT_EQ(unknown.ListStyle, TCssListStyle::Disc);
    EXPECT_EQ(unknown.Border[csTop].Style, TCssBorderStyle::None);
    EXPECT_EQ(unknown.BackgroundRepeat, TCssRepeat::Repeat);
    EXPECT_EQ(unknown.FontSize, 16);
}

// Within one style attribute the later color: inherit overrides the earlier blue, so p takes the
// div's red, 0x0000FF.
TEST(CssCascade, InheritKeywordTakesTheParentsValue) {
    const Page page(
        "<div style='color: red; border: 1px solid blue; font-family: Arial; text-align: right'>"
        "<p id=p style='color: blue; color: inherit; font-family: inherit; text-align: inherit'>x</p></div>");
    EXPECT_EQ(page["p"].Color, 0x0000FF);
    EXPECT_EQ(page["p"].FontFamily, "Arial");
    EXPECT_EQ(page["p"].TextAlign, TCssTextAlign::Right);
}

TEST(CssCascade, ABigPageWithManyRulesIsComputedOnceForEveryElement) {
    std::string html = "<style>";
    for (int i = 0; i < 2000; ++i) html += ".c" + std::to_string(i) + " .d" + std::to_string(i) + " { color: red }";
    html += "#deep span { color: green }</style><div id=deep>";
    for (int i = 0; i < 40; ++i) html += "<div class='c" + std::to_string(i) + "'>";
    html += "<span id=leaf class=d7>x</span>";
    const Page page(html);
    // Both rules match; the one with an id wins.
    EXPECT_EQ(page["leaf"].Color, 0x008000);
}

// Quotes are removed, spaces between unquoted words collapse to one, and generic names are
// lower-cased. Arial,, serif has an empty entry and is refused, leaving the default Times New
// Roman, serif. A face attribute splits at commas like the property does, and inherit copies the
// parent's whole list.
TEST(CssCascade, FontFamiliesAreKeptAsTheirWholeList) {
    const Page page(
        "<style>#a { font-family: \"Trebuchet MS\", Arial  Black, SANS-SERIF }"
        "#b { font: bold 12px 'A B', monospace } #c { font-family: Arial,, serif } #d { font-family: inherit }"
        "</style><p id=a>x<p id=b>x<p id=c>x<font id=f face='Verdana, Arial'>x<span id=d>y</span></font>");
    const std::pair<const char*, std::vector<std::string>> expected[] = {
        {"a", {"Trebuchet MS", "Arial Black", "sans-serif"}},
        {"b", {"A B", "monospace"}},
        {"c", {"Times New Roman", "serif"}},  // a list that cannot be read is passed over
        {"f", {"Verdana", "Arial"}},
        {"d", {"Verdana", "Arial"}},
    };
    for (const auto& [id, families] : expected) EXPECT_EQ(page[id].FontFamilies, families) << id;
    EXPECT_EQ(page["a"].FontFamily, "Trebuchet MS");
}

// A ul nested one level in a list gets circle, and two levels deep gets square. An ol gives
// decimal, and a ul inside it starts at circle. list-style and list-style-type apply whether set
// on the list or on its items, none included. Each list item is block, but a display rule on an li
// makes it a plain block that is no longer a list item.
TEST(CssCascade, ListItemsTakeTheirMarkerFromTheirList) {
    const Page page(
        "<style>.sq { list-style: square inside } .roman li { list-style-type: lower-roman } #blk { display: block }"
        "</style><ul><li id=a>x<ul><li id=b>y<ul><li id=c>z</ul></ul></ul><ol><li id=d>1<ul><li id=e>2</ul></ol>"
        "<ul class=sq><li id=f>s</ul><ol class=roman><li id=g>r</ol><ul><li id=blk>b</ul>"
        "<ul style='list-style-type: none'><li id=n>n</ul>");
    const std::pair<const char*, TCssListStyle> expected[] = {
        {"a", TCssListStyle::Disc},    {"b", TCssListStyle::Circle},     {"c", TCssListStyle::Square},
        {"d", TCssListStyle::Decimal}, {"e", TCssListStyle::Circle},     {"f", TCssListStyle::Square},
        {"g", TCssListStyle::LowerRoman}, {"n", TCssListStyle::None},
    };
    for (const auto& [id, style] : expected) {
        EXPECT_EQ(page[id].ListStyle, style) << id;
        EXPECT_TRUE(page[id].ListItem) << id;
        EXPECT_EQ(page[id].Display, TCssDisplay::Block) << id;
    }
    EXPECT_FALSE(page["blk"].ListItem);
    EXPECT_EQ(page["blk"].Display, TCssDisplay::Block);
}

// Compute's third argument names the hovered element; that element and its ancestors match :hover.
// Hovering b inside the link turns the link red (0x0000FF) with b red too, a:link:hover drops the
// underline, and p turns blue. Moving to mb applies #m:hover b and restores the link's default
// 0xEE0000 and underline. An anchor without href matches a:hover but not :link.
TEST(CssCascade, HoverRulesApplyToTheElementUnderTheMouseAndThoseHoldingIt) {
    Page page(
        "<style>a:hover { color: red } #m:hover b { color: green } p:hover { background: blue }"
        "a:link:hover { text-decoration: none }</style>"
        "<p id=p><a id=a href=x><b id=b>x</b></a></p><div id=m><b id=mb>y</b></div><a id=plain>z</a>");
    EXPECT_TRUE(page.styles.UsesHover());
    const auto hover = [&](const char* id) {
        page.styles.Compute(page.doc, page.sheets, id ? page.doc.GetElementById(id) : nullptr);
    };
    hover("b");  // inside the link: the link and the paragraph are hovered too
    EXPECT_EQ(page["a"].Color, 0x0000FF);
    EXPECT_EQ(page["b"].Color, 0x0000FF);
    EXPECT_EQ(page["b"].Decorations, 0);
    EXPECT_EQ(page["p"].Background, 0xFF0000);
    EXPECT_EQ(page["mb"].Color, clBlack);
    hover("mb");
    EXPECT_EQ(page["mb"].Color, 0x008000);
    EXPECT_EQ(page["a"].Color, 0xEE0000);
    EXPECT_EQ(page["a"].Decorations, cdUnderline);
    EXPECT_EQ(page["p"].Background, clNone);
    hover(nullptr);
    EXPECT_EQ(page["a"].Color, 0xEE0000);
    hover("plain");  // an anchor without an address is hovered but is no link
    EXPECT_EQ(page["plain"].Color, 0x0000FF);
    const Page still("<style>a { color: red }</style><a href=x>x</a>");
    EXPECT_FALSE(still.styles.UsesHover());
}

// Only sheets for the screen are listed: rel stylesheet in any case but no alternate or icon
// links, style and link elements with a media list holding screen or all, and style elements in
// head or body. They come in document order, with linked sources holding the href and inline ones
// holding the style text.
TEST(HtmlStyleSources, StyleElementsAndLinkedSheetsInDocumentOrderForTheScreenOnly) {
    THtmlDocument doc;
    doc.LoadFromString(
        "<head><link rel=stylesheet href=a.css><style>p{color:red}</style>"
        "<link rel='alternate stylesheet' href=alt.css><link rel=icon href=i.ico>"
        "<style media=print>p{color:blue}</style><link rel=StyleSheet media='screen, print' href=b.css>"
        "</head><body><style media=all>b{}</style><p>x</p></body>");
    const auto& sources = doc.StyleSources();
    ASSERT_EQ(sources.size(), 4u);
    EXPECT_TRUE(sources[0].Linked);
    EXPECT_EQ(sources[0].Text, "a.css");
    EXPECT_FALSE(sources[1].Linked);
    EXPECT_EQ(sources[1].Text, "p{color:red}");
    EXPECT_EQ(sources[2].Text, "b.css");
    EXPECT_EQ(sources[3].Text, "b{}");
    // The sheets are not text of the page.
    EXPECT_EQ(doc.Body().InnerText(), "x");

    std::string many;
    for (int i = 0; i < 100; ++i) many += "<style>p{}</style>";
    doc.LoadFromString(many);
    // Sources beyond MaxStyleSources are dropped, and each load starts a fresh list.
    EXPECT_EQ(doc.StyleSources().size(), THtmlDocument::MaxStyleSources);
    doc.LoadFromString("<p>none");
    EXPECT_TRUE(doc.StyleSources().empty());
}

}  // namespace
}  // namespace mosaro
