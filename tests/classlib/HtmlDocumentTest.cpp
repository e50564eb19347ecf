/*
 * Tests THtmlDocument. LoadFromString parses lenient HTML into an element tree that always has a
 * body, and elements are found by id or visited with ForEachElement. Character references become
 * bytes of the installed code page, with look-alikes or "?" for missing characters. Input size,
 * nesting depth and element count are bounded, and the doctype decides quirks mode. HtmlEscape
 * escapes text for markup.
 */
#include "classlib/HtmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "classlib/CodePage.h"
#include "tests/support/ScopedInstall.h"

namespace mosaro {
namespace {

TEST(HtmlDocument, BuildsTreeWithIdsTextAndAttributes) {
    THtmlDocument doc;
    doc.LoadFromString(
        "<!DOCTYPE html><html><head><title> My  Page </title><style>p{}</style></head>"
        "<BODY bgcolor=white><h1 id=top>Hello &amp; <b>welcome</b></h1>"
        "<p>one<br>two<p id='second'>x &lt; y &#65;&#x42;"
        "<a href=\"a/b/ACT_NEW_GAME\" target=_blank><img src=pic.bmp></a>"
        "<!-- <p id=hidden> --><script>document.write('<p id=bad>')</SCRIPT>"
        "<input id=HIGHSCORE_ENTRY_NAME value=\"Ann\"></body></html>");
    // The title is trimmed, and the run of spaces inside it becomes one space.
    EXPECT_EQ(doc.Title(), "My Page");
    EXPECT_EQ(doc.Body().Attribute("bgcolor"), "white");
    ASSERT_NE(doc.GetElementById("top"), nullptr);
    EXPECT_EQ(doc.GetElementById("top")->InnerText(), "Hello & welcome");
    // Tag names come back in upper case, and InnerText joins the text of nested elements.
    EXPECT_EQ(doc.GetElementById("top")->TagName(), "H1");
    THtmlElement* second = doc.GetElementById("second");
    ASSERT_NE(second, nullptr);
    // The second paragraph closed the first one.
    EXPECT_EQ(second->ParentElement(), &doc.Body());
    // &#65; and &#x42; decode to A and B.
    EXPECT_EQ(second->Children().front()->Text(), "x < y AB");
    // Tags inside a comment or a script are not parsed as elements.
    EXPECT_EQ(doc.GetElementById("hidden"), nullptr);
    EXPECT_EQ(doc.GetElementById("bad"), nullptr);
    THtmlElement* input = doc.GetElementById("HIGHSCORE_ENTRY_NAME");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->Value(), "Ann");
    input->SetValue("Bob");
    EXPECT_EQ(input->Value(), "Bob");
    // SetValue changes the current value but leaves the loaded value attribute as it was.
    EXPECT_EQ(input->Attribute("value"), "Ann");

    int images = 0;
    doc.ForEachElement([&](THtmlElement& e) {
        if (e.TagName() != "IMG") return;
        ++images;
        ASSERT_NE(e.ParentElement(), nullptr);
        EXPECT_EQ(e.ParentElement()->TagName(), "A");
        EXPECT_EQ(e.ParentElement()->Attribute("target"), "_blank");
    });
    EXPECT_EQ(images, 1);
}

TEST(HtmlDocument, SetInnerTextReplacesChildren) {
    THtmlDocument doc;
    doc.LoadFromString("<table><tr><td id=c>old <b>bold</b><td id=d>z</table>");
    THtmlElement* c = doc.GetElementById("c");
    ASSERT_NE(c, nullptr);
    // The second cell closed the first.
    EXPECT_EQ(doc.GetElementById("d")->ParentElement()->TagName(), "TR");
    c->SetInnerText("new");
    EXPECT_EQ(c->InnerText(), "new");
    // SetInnerText replaces both the text and the b element with one text child whose parent is c.
    ASSERT_EQ(c->Children().size(), 1u);
    EXPECT_EQ(c->Children()[0]->ParentElement(), c);
}

TEST(HtmlDocument, ToleratesBrokenMarkup) {
    // Each input must load without throwing and still have a BODY element.
    const char* cases[] = {
        "", "<", "<<<>>>", "</p></div>", "<a href='x", "<p id=a>&#99999999999;&#;&unknown;&amp",
        "<!--", "<script>", "<img src=x/>text", "text<p", "<a =x b= c>", "&#0;",
    };
    for (const char* text : cases) {
        THtmlDocument doc;
        EXPECT_NO_THROW(doc.LoadFromString(text)) << text;
        EXPECT_EQ(doc.Body().TagName(), "BODY");
    }
    THtmlDocument doc;
    doc.LoadFromString("<p id=a>&#999999999;&#0;&bogus;&amp</p>");
    // An out-of-range code point and &#0; each give "?", while an unknown name and &amp without a
    // semicolon stay as written.
    EXPECT_EQ(doc.GetElementById("a")->InnerText(), "??&bogus;&amp");
}

TEST(HtmlDocument, CharacterReferencesBecomeTheCodePagesCharacters) {
    // The headless code page is the Western one (1252).
    const std::pair<const char*, const char*> cases[] = {
        {"&ndash;&mdash;&#8211;&#x2014;", "\x96\x97\x96\x97"},
        {"&copy;&reg;&trade;&euro;&hellip;", "\xA9\xAE\x99\x80\x85"},
        {"&eacute;&Eacute;&uuml;&szlig;&yuml;&nbsp;&iexcl;", "\xE9\xC9\xFC\xDF\xFF\xA0\xA1"},
        {"&lsquo;&rsquo;&ldquo;&rdquo;&bull;&OElig;&scaron;", "\x91\x92\x93\x94\x95\x8C\x9A"},
        {"&amp;&lt;&gt;&quot;&apos;&#65;&#x42;", "&<>\"'AB"},
        // Browsers read the codes 128 to 159 as the Western code page's characters.
        {"&#150;&#x93;&#128;", "\x96\x93\x80"},
        // Characters the code page lacks: a look-alike of its own, else "?".
        {"&minus;&larr;&le;&alpha;&#x1F600;&zwj;", "-<-<=??"},
        // Names are matched exactly; unknown and unfinished references stay as written.
        {"&Ndash;&ndash &foo;&#xZZ;&;&", "&Ndash;&ndash &foo;&#xZZ;&;&"},
    };
    // Each text is checked both as element text and as an attribute value, so both paths must
    // decode alike.
    for (const auto& [text, expected] : cases) {
        THtmlDocument doc;
        doc.LoadFromString(std::string("<p id=a>") + text + "</p><input id=v value='" + text + "'>");
        EXPECT_EQ(doc.GetElementById("a")->InnerText(), expected) << text;
        EXPECT_EQ(doc.GetElementById("v")->Value(), expected) << text;
    }
}

// A code page of Central Europe (1250) in part: it holds the dashes, quotes and "e" with an
// acute accent, but neither "OE" as one letter nor "a" with a grave accent.
class TCentralCodePage final : public ICodePage {
public:
    // Returns an empty string for any character outside the held list, which the parser then
    // replaces with a look-alike.
    std::string Encode(char32_t Ch) override {
        if (Ch < 0x80) return std::string(1, static_cast<char>(Ch));
        static constexpr std::pair<char32_t, char> held[] = {{0x2013, '\x96'}, {0x2014, '\x97'}, {0x201E, '\x84'},
                                                             {0xE9, '\xE9'},   {0x159, '\xF8'},  {0xA0, '\xA0'}};
        for (const auto& [ch, byte] : held)
            if (ch == Ch) return std::string(1, byte);
        return {};
    }
};

TEST(HtmlDocument, CharacterReferencesFollowTheInstalledCodePage) {
    TCentralCodePage central;
    // Installs central as the code page through SetCodePage for the scope of this test.
    testing::ScopedInstall<ICodePage> install{&SetCodePage, central};
    THtmlDocument doc;
    doc.LoadFromString(
        "<p id=a>&ndash;&mdash;&bdquo;&eacute;&#x159;&nbsp;|&OElig;&agrave;&Ccedil;&copy;&laquo;&ldquo;&hellip;&shy;|"
        "&thorn;&euro;</p>");
    // The held characters become this code page's bytes; the others fall back to look-alikes such
    // as OE, (c), "..." and EUR, and &shy; drops out.
    EXPECT_EQ(doc.GetElementById("a")->InnerText(), "\x96\x97\x84\xE9\xF8\xA0|OEaC(c)<<\"...|th" "EUR");
}

TEST(HtmlDocument, NoBreakSpacesStayApartFromSpaces) {
    THtmlDocument doc;
    doc.LoadFromString("<p id=a>a&nbsp; &#160;b&#xA0;c</p><input id=v value='x&nbsp;y'>");
    // &nbsp;, &#160; and &#xA0; all give the byte 0xA0 and are not merged with the plain space
    // beside them.
    EXPECT_EQ(doc.GetElementById("a")->InnerText(), "a\xA0 \xA0" "b\xA0" "c");
    EXPECT_EQ(doc.GetElementById("v")->Value(), "x\xA0y");
}

TEST(HtmlDocument, BoundsDepthElementsAndSize) {
    std::string deep;
    // 10000 nested divs: the chain from the leaf up must stay within MaxDepth + 1 elements.
    for (int i = 0; i < 10000; ++i) deep += "<div>";
    deep += "<span id=leaf>x</span>";
    THtmlDocument doc;
    doc.LoadFromString(deep);
    const THtmlElement* leaf = doc.GetElementById("leaf");
    ASSERT_NE(leaf, nullptr);
    int depth = 0;
    for (const THtmlElement* e = leaf; e; e = e->ParentElement()) ++depth;
    EXPECT_LE(depth, THtmlDocument::MaxDepth + 1);

    std::string many;
    for (int i = 0; i < 30000; ++i) many += "<br>";
    doc.LoadFromString(many);
    std::size_t count = 0;
    doc.ForEachElement([&](THtmlElement&) { ++count; });
    // 30000 br tags are capped near MaxElements, with 3 more elements allowed.
    EXPECT_LE(count, THtmlDocument::MaxElements + 3);

    // Input one byte over MaxSize throws EHtmlError instead of being parsed.
    EXPECT_THROW(doc.LoadFromString(std::string(THtmlDocument::MaxSize + 1, 'x')), EHtmlError);
}

TEST(HtmlDocument, APageWithoutADoctypeOrWithALegacyOneIsInQuirksMode) {
    // A known standard doctype that comes first means no quirks. A byte-order mark, spaces, a
    // comment and an XML declaration before it are passed over, but text or an element before it
    // means quirks. HTML 4.01 Transitional is quirks with only its public id and not quirks with
    // its system id as well.
    const std::pair<const char*, bool> cases[] = {
        {"<html><body>x", true},
        {"", true},
        {"<!DOCTYPE html><p>x", false},
        {"<!doctype HTML>", false},
        {"\xEF\xBB\xBF  <!-- made by hand --><?xml version=\"1.0\"?>\n<!DOCTYPE html>", false},
        {"x<!DOCTYPE html>", true},
        {"<p><!DOCTYPE html>", true},
        {"<!DOCTYPE>", true},
        {"<!DOCTYPE svg>", true},
        {"<!DOCTYPE html BOGUS>", true},
        {"<!DOCTYPE html PUBLIC \"abc>", true},
        {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">", true},
        {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">",
         false},
        {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", false},
        {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" \"http://www.w3.org/TR/REC-html40/loose.dtd\">",
         true},
        {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">", true},
        {"<!DOCTYPE html PUBLIC \"-//netscape comm. corp.//dtd html//en\">", true},
        {"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">", false},
        {"<!DOCTYPE html SYSTEM \"about:legacy-compat\">", false},
        {"<!DOCTYPE html SYSTEM \"http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd\">", true},
    };
    for (const auto& [text, quirks] : cases) {
        THtmlDocument doc;
        doc.LoadFromString(text);
        EXPECT_EQ(doc.QuirksMode(), quirks) << text;
    }
}

// &, <, >, " and ' are escaped, the apostrophe as the numeric &#39;.
TEST(HtmlDocument, EscapesText) { EXPECT_EQ(HtmlEscape("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;"); }

}  // namespace
}  // namespace mosaro
