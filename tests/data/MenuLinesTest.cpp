/*
 * Checks ParseMenuLines, which turns pipe-separated menu lines into a tree of TMenuExRec records
 * with their scripts, and checks that such a tree passes unchanged through a project's save and
 * load. Each line is ID|PARENT|BYTE|CAPTION|VISIBLE|CODE with an optional parameter, and a parent
 * must stand on an earlier line. Bad lines raise EMenuLinesError with a message naming the line
 * and what is wrong.
 */
#include "data/MenuLines.h"

#include <gtest/gtest.h>

#include <string>

#include "classlib/Streams.h"
#include "data/Project.h"

using namespace mosaro;

namespace {

// Comment and blank lines are skipped and CRLF endings are accepted. Parent 0 makes a top-level
// entry, and children keep line order under their parent. The caption also serves as the name, and
// the third field becomes Level. A parameter is written i: for an integer or s: for text.
TEST(MenuLines, RecordsNestUnderTheirParentsInLineOrder) {
    const TMenuTree tree = ParseMenuLines(
        "# a comment, then a blank line\n"
        "\n"
        "10|0|0|&Game|1|-1\r\n"
        "11|10|0|&New game|1|15\n"
        "20|0|1|Play picture|0|14|i:-2\n"
        "12|10|0|-|1|0\n"
        "13|10|0|Site|1|17|s:http://a.example/x|y\n");
    ASSERT_EQ(tree.size(), 2u);
    const TMenuExRec& game = tree[0];
    EXPECT_EQ(game.ID, 10u);
    EXPECT_EQ(game.Caption, "&Game");
    EXPECT_EQ(game.Name, "&Game");
    EXPECT_EQ(game.Script->ID(), -1);
    ASSERT_EQ(game.Children.size(), 3u);
    EXPECT_EQ(game.Children[0].Caption, "&New game");
    EXPECT_EQ(game.Children[0].ParentID, 10u);
    EXPECT_EQ(game.Children[1].Caption, "-");
    const TMenuExRec& site = game.Children[2];
    ASSERT_EQ(site.Script->Parameter().Count(), 1);
    // Only the first six bars separate fields: the rest belongs to the parameter.
    EXPECT_EQ(site.Script->Parameter().StringAt(0), "http://a.example/x|y");
    const TMenuExRec& play = tree[1];
    EXPECT_EQ(play.Level, 1);
    EXPECT_EQ(play.Visible, 0);
    EXPECT_EQ(play.Script->Parameter().IntegerAt(0), -2);
}

// Three levels of nesting and a hidden entry must survive SaveToStream. Rewinding to position 0
// lets LoadFromStream read the same stream back from its start.
TEST(MenuLines, ATreeSurvivesTheProjectStream) {
    TMosaroProject2 p;
    p.MenuTree = ParseMenuLines("1|0|0|&File|1|-1\n2|1|0|E&xit|1|3\n3|2|0|Deep|0|8\n4|0|1|&About|1|5\n");
    TMemoryStream s;
    p.SaveToStream(s);
    s.SetPosition(0);
    TMosaroProject2 q;
    q.LoadFromStream(s);
    ASSERT_EQ(q.MenuTree.size(), 2u);
    ASSERT_EQ(q.MenuTree[0].Children.size(), 1u);
    ASSERT_EQ(q.MenuTree[0].Children[0].Children.size(), 1u);
    const TMenuExRec& deep = q.MenuTree[0].Children[0].Children[0];
    EXPECT_EQ(deep.Caption, "Deep");
    EXPECT_EQ(deep.Visible, 0);
    EXPECT_EQ(deep.Script->ID(), 8);
    EXPECT_EQ(q.MenuTree[1].Level, 1);
}

TEST(MenuLines, BadLinesAreNamedWithWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1|0|0|A|1", "line 1: expected ID|PARENT|BYTE|CAPTION|VISIBLE|CODE[|PARAMETER], found 5 fields"},
        {"1|0|0|A|1|3\n\n2|0|0|B|1|x3", "line 3: bad action code \"x3\""},
        {"0|0|0|A|1|3", "line 1: bad id \"0\""},
        {"-4|0|0|A|1|3", "line 1: bad id \"-4\""},
        {"1|0|256|A|1|3", "line 1: bad menu byte \"256\""},
        {"1|0|0|A|2|3", "line 1: bad visible flag \"2\""},
        {"1|0|0|A||3", "line 1: bad visible flag \"\""},
        {"1|0|0|A|1|99999999999", "line 1: bad action code \"99999999999\""},
        {"1|0|0|A|1|14|i:1x", "line 1: bad integer parameter \"1x\""},
        {"1|0|0|A|1|14|5", "line 1: bad parameter \"5\" (i:NUMBER or s:TEXT)"},
        {"1|0|0|A|1|3\n1|0|0|B|1|3", "line 2: id 1 is used twice"},
        {"1|2|0|A|1|3\n2|0|0|B|1|3", "line 1: parent 2 is not on an earlier line"},
        {"1|1|0|A|1|3", "line 1: parent 1 is not on an earlier line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseMenuLines(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const EMenuLinesError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// A chain of kMaxMenuDepth + 1 lines, each the child of the line before, is accepted. The next
// child is refused, and the error carries its own line number.
TEST(MenuLines, NestingStopsWhereProjectsStop) {
    std::string text = "1|0|0|L0|1|0\n";
    for (int id = 2; id <= TMosaroProject2::kMaxMenuDepth + 1; ++id)
        text += std::to_string(id) + "|" + std::to_string(id - 1) + "|0|L|1|0\n";
    EXPECT_NO_THROW(ParseMenuLines(text));
    const int next = TMosaroProject2::kMaxMenuDepth + 2;
    text += std::to_string(next) + "|" + std::to_string(next - 1) + "|0|L|1|0\n";
    try {
        ParseMenuLines(text);
        ADD_FAILURE() << "accepted";
    } catch (const EMenuLinesError& e) {
        EXPECT_EQ(std::string(e.what()), "line " + std::to_string(next) + ": nested deeper than 32 levels");
    }
}

}  // namespace
