/*
 * Checks the CSS reader: single selectors with their specificity, declaration lists, whole style
 * sheets, URL rebasing, and the value readers for colours, lengths, URLs and split values. Each
 * test feeds text through the public parse calls and compares the results case by case. Written
 * turns a selector back into one string, so a single comparison covers tag, id, classes and
 * pseudo-classes. The bounds test shows that the reader caps the number of rules and declarations,
 * and that runaway input yields no rules at all.
 */
#include "classlib/CssParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/CssValues.h"

namespace mosaro {
namespace {

// A selector written back in one canonical form: parts by spaces, "*" for any tag.
std::string Written(const TCssSelector& s) {
    std::string r;
    for (const TCssCompound& part : s.Parts) {
        if (!r.empty()) r += ' ';
        r += part.Tag.empty() ? "*" : part.Tag;
        if (!part.Id.empty()) r += "#" + part.Id;
        for (const std::string& c : part.Classes) r += "." + c;
        if (part.Link) r += ":link";
        if (part.Hover) r += ":hover";
    }
    return r;
}

// Specificity packs ids into the high byte, classes and pseudo-classes into the middle byte, and
// type names into the low byte. For example, div#main.box.wide is one id, two classes and one
// type, giving 0x010201. Tags are upper-cased and pseudo-classes lower-cased, while ids and
// classes keep their case.
TEST(CssSelector, ReadsTypeClassIdDescendantLinkAndHoverSelectorsWithTheirSpecificity) {
    struct Case {
        const char* text;
        const char* written;  // nullptr: refused
        uint32_t specificity;
    };
    const Case cases[] = {
        {"p", "P", 0x000001},
        {"  h1  ", "H1", 0x000001},
        {"*", "*", 0},
        {".note", "*.note", 0x000100},
        {"#main", "*#main", 0x010000},
        {"div#main.box.wide", "DIV#main.box.wide", 0x010201},
        {"table.scores td", "TABLE.scores TD", 0x000102},
        {"#nav  ul li a:link", "*#nav UL LI A:link", 0x010103},
        {"A:LINK", "A:link", 0x000101},
        {"a:hover", "A:hover", 0x000101},
        {"#menu a.item:HOVER", "*#menu A.item:hover", 0x010201},
        {"a:link:hover", "A:link:hover", 0x000201},
        {"a:visited", nullptr, 0},
        {"a:active", nullptr, 0},
        {"ul > li", nullptr, 0},
        {"h1 + p", nullptr, 0},
        {"input[type=text]", nullptr, 0},
        {"p::first-line", nullptr, 0},
        {"#", nullptr, 0},
        {".", nullptr, 0},
        {"", nullptr, 0},
        {"p..x", nullptr, 0},
    };
    for (const Case& c : cases) {
        TCssSelector s;
        const bool read = ParseCssSelector(c.text, s);
        EXPECT_EQ(read, c.written != nullptr) << c.text;
        // A refused selector has nothing to write back, so only accepted ones are compared.
        if (!read || !c.written) continue;
        EXPECT_EQ(Written(s), c.written) << c.text;
        EXPECT_EQ(s.Specificity, c.specificity) << c.text;
    }
}

// Seventeen parts, or seventeen classes, are refused. Dropping the first "div " leaves sixteen
// parts, which are accepted even with the trailing space.
TEST(CssSelector, ASelectorOfTooManyPartsOrClassesIsRefused) {
    std::string deep, classes = "p";
    for (int i = 0; i < 17; ++i) deep += "div ";
    for (int i = 0; i < 17; ++i) classes += ".c" + std::to_string(i);
    TCssSelector s;
    EXPECT_FALSE(ParseCssSelector(deep, s));
    EXPECT_FALSE(ParseCssSelector(classes, s));
    EXPECT_TRUE(ParseCssSelector(deep.substr(4), s));
}

// Property names are lower-cased, and values are trimmed but keep their case. Semicolons inside
// quotes or url() do not end a declaration. Empty statements, an empty value, a missing name and a
// missing colon are each dropped alone, as is a declaration whose !important runs on into more
// letters. A space after "!" and any letter case are accepted. Comments vanish, and the last
// declaration needs no semicolon.
TEST(CssDeclarations, ReadNamesValuesAndImportanceAndSkipWhatIsBroken) {
    const auto d = ParseCssDeclarations(
        " COLOR : Red ; background:url(\"a;b.png\") no-repeat;;font-family: 'A;B', serif ;"
        "margin:0 !important; width : ; : 5px; nonsense; padding: 1px ! IMPORTANT; top: 1px !importantish;"
        "/* gone: 1px; */ height: 2px /* trailing */; border: 1px solid rgb(1, 2, 3)");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"color", "Red"},
        {"background", "url(\"a;b.png\") no-repeat"},
        {"font-family", "'A;B', serif"},
        {"margin", "0"},
        {"padding", "1px"},
        {"height", "2px"},
        {"border", "1px solid rgb(1, 2, 3)"},
    };
    ASSERT_EQ(d.size(), expected.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].Property, expected[i].first) << i;
        EXPECT_EQ(d[i].Value, expected[i].second) << i;
        // Only margin and padding, at positions 3 and 4 of the expected list, carry !important.
        EXPECT_EQ(d[i].Important, i == 3 || i == 4) << i;
    }
}

// The six rules are body, the h1/h2 group, stray, #x, div and the unclosed td. At-rules, the
// @media block with its contents, the comment and the HTML comment markers are skipped. A rule
// whose only selector is refused, the empty p rule and a stray closing brace leave nothing behind.
// A brace inside a string does not close #x.
TEST(CssStyleSheet, ReadsRulesAndGroupsAndSkipsAtRulesCommentsAndBrokenRules) {
    TCssStyleSheet sheet;
    sheet.Parse(
        "<!-- @charset \"x\"; @import url(print.css);\n"
        "@media print { body { color: red } p { x: y } }\n"
        "body { margin: 0 } /* h1 { color: blue } */\n"
        "h1, h2 .sub, a:visited, ul>li { color: navy; font-weight: bold }\n"
        "a:visited { color: red }\n"
        "p { }\n"
        "} stray { color: green }\n"
        "#x { content: \"}\"; color: teal }\n"
        "div { color: red; @nested { a: b } width: 5px }\n"
        "-->\n"
        "td { padding: 2px");  // not closed at the end of the text
    const auto& rules = sheet.Rules();
    ASSERT_EQ(rules.size(), 6u);
    EXPECT_EQ(Written(rules[0].Selectors[0]), "BODY");
    ASSERT_EQ(rules[1].Selectors.size(), 2u);  // a:visited and ul>li are left out of the group
    EXPECT_EQ(Written(rules[1].Selectors[1]), "H2 *.sub");
    EXPECT_EQ(rules[1].Declarations.size(), 2u);
    EXPECT_EQ(Written(rules[2].Selectors[0]), "STRAY");
    EXPECT_EQ(rules[3].Declarations.back().Value, "teal");
    // The declaration before the nested @ block inside div survives the block.
    EXPECT_EQ(rules[4].Declarations.front().Value, "red");
    EXPECT_EQ(rules[5].Declarations.front().Property, "padding");
    EXPECT_EQ(rules[5].Declarations.front().Value, "2px");
}

// Rules beyond MaxRules are dropped, so 5000 copies leave exactly MaxRules.
TEST(CssStyleSheet, KeepsToItsBounds) {
    std::string many;
    for (int i = 0; i < 5000; ++i) many += "p{color:red}";
    TCssStyleSheet sheet;
    sheet.Parse(many);
    EXPECT_EQ(sheet.Rules().size(), TCssStyleSheet::MaxRules);

    // Open blocks and brackets never closed, deep nesting and a huge value end quietly.
    for (const std::string& text : {std::string(100000, '{'), std::string(100000, '('), "p{" + std::string(50000, '['),
                                    "p{color:" + std::string(5000, 'x') + "}", std::string("\"unterminated { p{color:red}"),
                                    std::string("/* open comment p{color:red}"), std::string(300000, 'a') + "{b:c}"}) {
        // Each runaway input leaves no rule, and any rule after it in the same text is lost as
        // well. The inputs are unclosed blocks or brackets, a 5000-character value, an
        // unterminated string or comment, and a 300000-character selector.
        TCssStyleSheet s;
        s.Parse(text);
        EXPECT_TRUE(s.Rules().empty()) << text.substr(0, 40);
    }
    std::string declarations;
    for (int i = 0; i < 300; ++i) declarations += "color:red;";
    // Declarations beyond MaxDeclarations are dropped: 300 are given and MaxDeclarations are kept.
    EXPECT_EQ(ParseCssDeclarations(declarations).size(), TCssStyleSheet::MaxDeclarations);
}

TEST(CssStyleSheet, RebasesRelativeUrlsToTheFolderOfTheSheet) {
    const std::pair<const char*, const char*> cases[] = {
        {"url(a.png)", "url(\"css/a.png\")"},
        {"#fff url( '../img/b.gif' ) no-repeat", "#fff url(\"img/b.gif\") no-repeat"},
        {"url(./a/./b.png)", "url(\"css/a/b.png\")"},
        {"url(../../x.png)", "url(\"../../x.png\")"},
        {"url(http://example.invalid/y.png)", "url(\"http://example.invalid/y.png\")"},
        {"url(/abs.png)", "url(\"/abs.png\")"},
        {"url(a.png", "url(a.png }"},  // the bracket, never closed, takes the block's end
    };
    for (const auto& [value, rebased] : cases) {
        TCssStyleSheet sheet;
        sheet.Parse(std::string("p { background: ") + value + " }");
        sheet.RebaseUrls("css/");
        ASSERT_EQ(sheet.Rules().size(), 1u) << value;
        EXPECT_EQ(sheet.Rules()[0].Declarations[0].Value, rebased) << value;
    }
}

// TColor holds blue in the high byte and red in the low one, so #1A2b3C reads as 0x3C2B1A, and the
// three-digit form doubles each digit (#123 gives 0x332211). Percentages scale 255 and round, so
// 50% gives 0x80. Out-of-range numbers clamp to 0..255. An rgba alpha of 0 gives clNone, while any
// other alpha is dropped.
TEST(CssValues, ReadColours) {
    struct Case {
        const char* text;
        bool read;
        TColor colour;
    };
    const Case cases[] = {
        {"#fff", true, 0xFFFFFF},      {"#1A2b3C", true, 0x3C2B1A}, {"#123", true, 0x332211},
        {"red", true, 0x0000FF},       {"NAVY", true, 0x800000},    {"lightsteelblue", true, 0xDEC4B0},
        {"rgb(255, 0, 10)", true, 0x0A00FF}, {"RGB(100%,50%,0%)", true, 0x0080FF}, {"rgb(300,-5,0)", true, 0x0000FF},
        {"rgba(1,2,3,0.5)", true, 0x030201}, {"rgba(1,2,3,0)", true, clNone}, {"transparent", true, clNone},
        {"#12", false, 0},             {"#12345g", false, 0},       {"rgb(1,2)", false, 0},
        {"rgb(1,2,3", false, 0},       {"nocolour", false, 0},      {"", false, 0},
    };
    for (const Case& c : cases) {
        TColor colour = 0x7777777;
        EXPECT_EQ(ParseCssColor(c.text, colour), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(colour, c.colour) << c.text;
        }
    }
}

// ParseCssLength takes the element's font size (10) and the root font size (16). So 2em is 20, 2ex
// is half that at 10, 1.5rem is 24, 12pt is 12 * 4 / 3 = 16 and 1in is 96. A percentage is read
// only when the fourth argument allows it, and a bare number only when it is 0. Exponents, double
// signs, two dots, unknown units and 99999999px are refused.
TEST(CssValues, ReadLengths) {
    struct Case {
        const char* text;
        bool percent;
        bool read;
        TCssLength length;
    };
    using U = TCssLength::TUnit;
    const Case cases[] = {
        {"12px", false, true, {U::Px, 12}},   {"-3.5px", false, true, {U::Px, -3.5}}, {"12pt", false, true, {U::Px, 16}},
        {"1in", false, true, {U::Px, 96}},    {"2em", false, true, {U::Px, 20}},      {"2ex", false, true, {U::Px, 10}},
        {"1.5rem", false, true, {U::Px, 24}}, {"0", false, true, {U::Px, 0}},         {".5EM", false, true, {U::Px, 5}},
        {"50%", true, true, {U::Percent, 50}}, {"50%", false, false, {}},             {"12", false, false, {}},
        {"px", false, false, {}},             {"12furlongs", false, false, {}},       {"1e3px", false, false, {}},
        {"99999999px", false, false, {}},     {"--1px", false, false, {}},            {"1.2.3px", false, false, {}},
    };
    for (const Case& c : cases) {
        TCssLength length;
        EXPECT_EQ(ParseCssLength(c.text, 10, 16, c.percent, length), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(length, c.length) << c.text;
        }
    }
    // Resolve rounds half to even, scales a percentage by its base (25% of 200 is 50), and returns
    // the fallback for an auto length, which TCssLength{} is.
    EXPECT_EQ(TCssLength::Px(10.5).Resolve(0), 10);  // ties to even
    EXPECT_EQ((TCssLength{U::Percent, 25}).Resolve(200), 50);
    EXPECT_EQ(TCssLength{}.Resolve(200, 7), 7);
}

// CssUrl returns the address inside url( ), with spaces and quotes trimmed, and an empty string
// for anything else. SplitCssValue splits on spaces outside brackets and quotes; with true it also
// cuts at commas and keeps each comma as a part of its own.
TEST(CssValues, ReadUrlsAndSplitValues) {
    EXPECT_EQ(CssUrl("url(a.png)"), "a.png");
    EXPECT_EQ(CssUrl("URL( 'b c.gif' )"), "b c.gif");
    EXPECT_EQ(CssUrl("url(\"x\")"), "x");
    EXPECT_EQ(CssUrl("a.png"), "");
    const std::vector<std::string> parts = SplitCssValue("  #fff url(a b.png)  'x y' rgb(1, 2, 3)");
    EXPECT_EQ(parts, (std::vector<std::string>{"#fff", "url(a b.png)", "'x y'", "rgb(1, 2, 3)"}));
    EXPECT_EQ(SplitCssValue("Verdana, \"A, B\",serif", true),
              (std::vector<std::string>{"Verdana", ",", "\"A, B\"", ",", "serif"}));
}

}  // namespace
}  // namespace mosaro
