/*
 * Exercises the record streams of parameter lists, script items, action items and action groups,
 * along with copying, execution and ID rules. Each stream is a four-byte magic, then records of
 * tag, size word and body, then an eight-byte end record. Items nest a whole parameter stream,
 * actions nest item streams and groups nest action streams, each behind its own length word. Saved
 * and LoadBytes move objects through a TMemoryStream and compare them with the hand-assembled hex
 * below. The error suite runs the same four malformed-stream checks on every kind, through a
 * lambda that loads a fresh object and returns what it saves.
 */
#include "data/ScriptAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "classlib/Random.h"
#include "classlib/Streams.h"
#include "tests/data/HexBytes.h"

using namespace mosaro;
using mosaro::testing::Hex;

namespace {

// ---- Hand-assembled streams (little-endian u32 words) ----

const std::string kEmptyParams =  // 12 bytes
    "EE ED DE 00"
    "E0 ED DE 00  00 00 00 00";

// The 50 bytes are 4 of magic, a 20-byte integer record (8 of tag and size, then type, length and
// value words), an 18-byte string record and the 8-byte end record.
const std::string kParamsInt7StringAb =  // 50 bytes
    "EE ED DE 00"
    "EF ED DE 00  0C 00 00 00  01 00 00 00  04 00 00 00  07 00 00 00"  // size 4 + 8, type 1, 4 bytes
    "EF ED DE 00  0A 00 00 00  02 00 00 00  02 00 00 00  61 62"        // size 2 + 8, type 2, "ab"
    "E0 ED DE 00  00 00 00 00";

// Record size 0x14 = 20 covers the ID word, a length word of 12 and the 12-byte nested parameter
// stream, so 4 + 28 + 8 = 40.
const std::string kItemCode16 =  // 40 bytes: action 16, no parameters
    "EE EB BE 00"
    "EF EB BE 00  14 00 00 00  10 00 00 00  0C 00 00 00" + kEmptyParams +
    "E0 EB BE 00  00 00 00 00";

// The first record holds the ID word and a zero caption length (size 8). The second's size 0x2C =
// 44 is the nested length word plus the 40-byte item, so each nested size is four more than its
// inner length: 4 + 16 + 52 + 8 = 80.
const std::string kActionOneItem =  // 80 bytes: ID 0x01020304, empty caption, the item above
    "EE EA AE 00"
    "ED EA AE 00  08 00 00 00  04 03 02 01  00 00 00 00"
    "EF EA AE 00  2C 00 00 00  28 00 00 00" + kItemCode16 +
    "E0 EA AE 00  00 00 00 00";

// 4 of magic, one 20-byte integer record and the end record: 4 + 20 + 8 = 32.
const std::string kParamsInt2 =  // 32 bytes
    "EE ED DE 00"
    "EF ED DE 00  0C 00 00 00  01 00 00 00  04 00 00 00  02 00 00 00"
    "E0 ED DE 00  00 00 00 00";

// Size 0x28 = 40 is the ID word, the length word 0x20 = 32 and the 32-byte parameter stream, so 4
// + 48 + 8 = 60.
const std::string kItemCode14 =  // 60 bytes: action 14 with the integer 2
    "EE EB BE 00"
    "EF EB BE 00  28 00 00 00  0E 00 00 00  20 00 00 00" + kParamsInt2 +
    "E0 EB BE 00  00 00 00 00";

// The caption record is 8 + 10 bytes (ID, length 2, two characters) and the item record 8 + 64, so
// 4 + 18 + 72 + 8 = 102.
const std::string kActionGo =  // 102 bytes: ID 5, caption "Go", the item above
    "EE EA AE 00"
    "ED EA AE 00  0A 00 00 00  05 00 00 00  02 00 00 00  47 6F"
    "EF EA AE 00  40 00 00 00  3C 00 00 00" + kItemCode14 +
    "E0 EA AE 00  00 00 00 00";

// The nested action record comes before the caption record: 4 + (8 + 106) + (8 + 8) + 8 = 142.
const std::string kGroupMenu =  // 142 bytes: the action above, caption "Menu"
    "EE EC CE 00"
    "EF EC CE 00  6A 00 00 00  66 00 00 00" + kActionGo +
    "ED EC CE 00  08 00 00 00  04 00 00 00  4D 65 6E 75"
    "E0 EC CE 00  00 00 00 00";

// Saves into an empty memory stream and returns every byte written.
template <typename T>
std::vector<uint8_t> Saved(const T& object) {
    TMemoryStream stream;
    object.SaveToStream(stream);
    return stream.TakeData();
}

// Exceptions from LoadFromStream reach the caller unchanged, which the error tests rely on.
template <typename T>
void LoadBytes(T& object, const std::vector<uint8_t>& bytes) {
    TMemoryStream stream(bytes);
    object.LoadFromStream(stream);
}

std::string ParamString(const TScriptParameter& p, int i) { return p.StringAt(i).value_or("<none>"); }

}  // namespace

// ---- Golden streams: load what the table describes, save the same bytes ----

TEST(ScriptStreams, EmptyParameterListIsTwelveBytes) {
    // A fresh list saves only the magic and the end record, and that stream loads back to no
    // entries.
    TScriptParameter p;
    EXPECT_EQ(Saved(p), Hex(kEmptyParams));
    LoadBytes(p, Hex(kEmptyParams));
    EXPECT_EQ(p.Count(), 0);
}

TEST(ScriptStreams, ParameterListRoundTrips) {
    const auto golden = Hex(kParamsInt7StringAb);
    ASSERT_EQ(golden.size(), 50u);
    TScriptParameter p;
    LoadBytes(p, golden);
    ASSERT_EQ(p.Count(), 2);
    // Type 1 with four bytes is what IntegerAt accepts (see IntegerNeedsTypeOneAndFourBytes), so
    // entry 0 reads as 7.
    EXPECT_EQ(p.GetItem(0)->ParamType, 1u);
    EXPECT_EQ(p.GetItem(0)->Size(), 4u);
    EXPECT_EQ(p.IntegerAt(0), 7);
    EXPECT_EQ(p.GetItem(1)->ParamType, 2u);
    EXPECT_EQ(ParamString(p, 1), "ab");
    EXPECT_EQ(Saved(p), golden);
}

TEST(ScriptStreams, ScriptItemWithoutParametersIsFortyBytes) {
    const auto golden = Hex(kItemCode16);
    ASSERT_EQ(golden.size(), 40u);
    TScriptItem item;
    LoadBytes(item, golden);
    EXPECT_EQ(item.ID(), 16);
    EXPECT_EQ(item.Parameter().Count(), 0);
    EXPECT_EQ(Saved(item), golden);
}

TEST(ScriptStreams, ActionWithOneItemIsEightyBytes) {
    const auto golden = Hex(kActionOneItem);
    ASSERT_EQ(golden.size(), 80u);
    TActionItem action;
    LoadBytes(action, golden);
    EXPECT_EQ(action.ID(), 0x01020304);
    EXPECT_EQ(action.Caption(), "");
    ASSERT_EQ(action.ScriptCount(), 1);
    EXPECT_EQ(action.GetScript(0)->ID(), 16);
    // Loading wires each item back to its action: both ActionOwner and Owner point at it.
    EXPECT_EQ(action.GetScript(0)->ActionOwner(), &action);
    EXPECT_EQ(action.GetScript(0)->Owner(), &action);
    EXPECT_EQ(Saved(action), golden);
}

TEST(ScriptStreams, GroupRoundTrips) {
    const auto golden = Hex(kGroupMenu);
    ASSERT_EQ(golden.size(), 142u);
    TActionGroup group;
    LoadBytes(group, golden);
    EXPECT_EQ(group.Caption(), "Menu");
    ASSERT_EQ(group.ActionCount(), 1);
    TActionItem* action = group.GetAction(0);
    EXPECT_EQ(action->ID(), 5);
    EXPECT_EQ(action->Caption(), "Go");
    // The loaded action points back at the group that read it.
    EXPECT_EQ(action->ActionGroup(), &group);
    ASSERT_EQ(action->ScriptCount(), 1);
    EXPECT_EQ(action->GetScript(0)->ID(), 14);
    EXPECT_EQ(action->GetScript(0)->Parameter().IntegerAt(0), 2);
    EXPECT_EQ(Saved(group), golden);
}

TEST(ScriptStreams, BuiltGroupSavesLoadsAndSavesAlike) {
    // AddAction draws random IDs, so a fixed seed keeps the saved bytes the same from run to run.
    ScopedRandSeed seed(42);
    TActionGroup group;
    group.SetCaption("Links");
    for (int a = 0; a < 2; ++a) {
        TActionItem* action = group.AddAction();
        action->SetCaption("action " + std::to_string(a));
        for (int s = 0; s < 2; ++s) {
            TScriptItem* item = action->AddScript();
            item->SetID(10 + s);
            // Entry 0 of each item is the integer n = a * 10 + s and entry 1 the string built from
            // it. For a = 1, s = 1 that gives 11 and the string checked at the end.
            const int32_t n = a * 10 + s;
            item->Parameter().Add(kScriptParamInteger, 4, &n);
            item->AddStringParam("page" + std::to_string(n) + ".htm,640,480");
        }
    }
    const auto first = Saved(group);
    TActionGroup copy;
    LoadBytes(copy, first);
    // A second save of the loaded copy matching the first shows that loading kept every field that
    // saving writes, action IDs included.
    EXPECT_EQ(Saved(copy), first);
    ASSERT_EQ(copy.ActionCount(), 2);
    EXPECT_EQ(copy.GetAction(1)->ID(), group.GetAction(1)->ID());
    EXPECT_EQ(ParamString(copy.GetAction(1)->GetScript(1)->Parameter(), 1), "page11.htm,640,480");
}

// ---- Malformed and truncated streams ----

struct BadStream {
    // Becomes the suffix of each instantiated test name.
    const char* name;
    // Loads the bytes into a new object and gives back what it saves.
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> load;
    // Hex text of a valid stream of this kind; each test damages or cuts a copy of it.
    std::string golden;
    // An empty message means the wrong magic must load without any exception.
    std::string message;  // expected message of a wrong magic
};

class ScriptStreamErrors : public ::testing::TestWithParam<BadStream> {};

TEST_P(ScriptStreamErrors, WrongMagicGivesTheStreamsMessage) {
    auto bytes = Hex(GetParam().golden);
    // Flipping the low bit of the first magic byte leaves the length unchanged, so only the magic
    // check can fail.
    bytes[0] ^= 0x01;
    if (GetParam().message.empty()) {
        EXPECT_NO_THROW(GetParam().load(bytes));
        return;
    }
    try {
        GetParam().load(bytes);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), GetParam().message);
        // The wrong-magic error must not be an EReadError, which these streams raise for data that
        // runs out.
        EXPECT_EQ(dynamic_cast<const EReadError*>(&e), nullptr);
    }
}

TEST_P(ScriptStreamErrors, EveryTruncationIsAReadError) {
    const auto bytes = Hex(GetParam().golden);
    // Every prefix must raise EReadError, from empty up to one byte short, including cuts inside
    // nested streams and inside the end record.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(GetParam().load(prefix), EReadError) << "prefix " << n;
    }
}

TEST_P(ScriptStreamErrors, UnknownRecordIsSkippedBySize) {
    // Records of an unknown tag after the magic and before the end record; the second one's bytes
    // look like a record of the stream's own kind, which must not be read.
    const auto golden = Hex(GetParam().golden);
    auto bytes = golden;
    // Six bytes of body, matching its size word of 6.
    const auto first = Hex("55 55 55 00  06 00 00 00  01 02 03 04 05 06");
    std::vector<uint8_t> second = Hex("56 55 55 00  08 00 00 00");
    // Bytes 4 to 11 of the golden stream are its first record's tag and size. A reader that
    // stepped into this body instead of skipping all 8 bytes would take them for a real record.
    second.insert(second.end(), golden.begin() + 4, golden.begin() + 12);
    // Goes just before the eight-byte end record.
    bytes.insert(bytes.end() - 8, second.begin(), second.end());
    // Goes right after the four-byte magic.
    bytes.insert(bytes.begin() + 4, first.begin(), first.end());
    // Unknown records are dropped on load, so the save gives exactly the golden bytes.
    EXPECT_EQ(GetParam().load(bytes), golden);
}

TEST_P(ScriptStreamErrors, HugeSkipIsAReadErrorNotALoop) {
    auto bytes = Hex(GetParam().golden);
    // The unknown record claims 0xFFFFFFFF bytes, far more than follow.
    const auto extra = Hex("55 55 55 00  FF FF FF FF");
    bytes.insert(bytes.begin() + 4, extra.begin(), extra.end());
    EXPECT_THROW(GetParam().load(bytes), EReadError);
}

// Each entry pairs a kind's loader with its golden stream and its wrong-magic message; the name
// becomes the test suffix.
INSTANTIATE_TEST_SUITE_P(
    AllFour, ScriptStreamErrors,
    ::testing::Values(
        BadStream{"Parameters", [](const std::vector<uint8_t>& b) { TScriptParameter p; LoadBytes(p, b); return Saved(p); },
                  kParamsInt7StringAb, "Invalid script parameter stream."},
        BadStream{"ScriptItem", [](const std::vector<uint8_t>& b) { TScriptItem i; LoadBytes(i, b); return Saved(i); },
                  kItemCode14, "Invalid script item stream."},
        BadStream{"ActionItem", [](const std::vector<uint8_t>& b) { TActionItem a; LoadBytes(a, b); return Saved(a); },
                  kActionGo, "Invalid action item stream."},
        // The group reader alone ignores a wrong magic.
        BadStream{"ActionGroup", [](const std::vector<uint8_t>& b) { TActionGroup g; LoadBytes(g, b); return Saved(g); },
                  kGroupMenu, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptStreamErrors, WrongMagicInsideNestedStreamsRaisesTheInnerMessage) {
    auto bytes = Hex(kGroupMenu);
    const auto paramMagic = Hex("EE ED DE 00");
    // The first parameter-list magic in the group stream is the one inside the nested item, three
    // nesting levels down.
    auto at = std::search(bytes.begin(), bytes.end(), paramMagic.begin(), paramMagic.end());
    ASSERT_NE(at, bytes.end());
    *at ^= 0x01;
    TActionGroup group;
    try {
        LoadBytes(group, bytes);
        FAIL() << "no error";
    } catch (const EScriptParamErr& e) {
        EXPECT_EQ(e.Message(), "Invalid script parameter stream.");
    }
    // Nothing is rolled back: the action and the item read so far stay.
    ASSERT_EQ(group.ActionCount(), 1);
    // The action and the item were added to their owners before their own contents finished
    // loading.
    EXPECT_EQ(group.GetAction(0)->ScriptCount(), 1);
}

TEST(ScriptStreamErrors, GroupIgnoresAWrongMagicSilently) {
    auto bytes = Hex(kGroupMenu);
    // A zero first byte makes the magic wrong; the group reader returns without reading further.
    bytes[0] = 0;
    TMemoryStream stream(bytes);
    TActionGroup group;
    EXPECT_NO_THROW(group.LoadFromStream(stream));
    EXPECT_EQ(group.ActionCount(), 0);
    // Position 4 shows that only the magic was consumed.
    EXPECT_EQ(stream.Position(), 4);
}

TEST(ScriptStreamErrors, LengthsBeyondTheDataAreReadErrors) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case puts 0xFFFFFFF0 in one length or size word, far beyond the bytes that follow.
    const Case cases[] = {
        {"parameter size", "EE ED DE 00  EF ED DE 00  0C 00 00 00  01 00 00 00  F0 FF FF FF  07 00 00 00"},
        {"nested parameter length", "EE EB BE 00  EF EB BE 00  14 00 00 00  10 00 00 00  F0 FF FF FF" + kEmptyParams},
        {"caption length", "EE EA AE 00  ED EA AE 00  08 00 00 00  01 00 00 00  F0 FF FF FF  E0 EA AE 00 00 00 00 00"},
        {"nested item length", "EE EA AE 00  EF EA AE 00  2C 00 00 00  F0 FF FF FF" + kItemCode16},
        {"nested action length", "EE EC CE 00  EF EC CE 00  6A 00 00 00  F0 FF FF FF" + kActionGo},
        {"group caption length", "EE EC CE 00  ED EC CE 00  08 00 00 00  F0 FF FF FF  4D 65 6E 75"},
    };
    for (const Case& c : cases) {
        const auto bytes = Hex(c.bytes);
        TActionGroup group;
        TActionItem action;
        TScriptItem item;
        TScriptParameter params;
        auto load = [&] {
            // The third magic byte differs among the four kinds, so it picks which object reads
            // the case; any other value goes to the group.
            switch (bytes[2]) {
                case 0xDE: LoadBytes(params, bytes); break;
                case 0xBE: LoadBytes(item, bytes); break;
                case 0xAE: LoadBytes(action, bytes); break;
                default: LoadBytes(group, bytes); break;
            }
        };
        EXPECT_THROW(load(), EReadError) << c.what;
    }
}

// ---- Reading semantics ----

TEST(ScriptSemantics, LoadingAppendsToWhatIsThere) {
    TScriptParameter p;
    LoadBytes(p, Hex(kParamsInt7StringAb));
    LoadBytes(p, Hex(kParamsInt2));
    // Loading appends: the two entries from the first stream stay, and the integer 2 lands at
    // index 2.
    ASSERT_EQ(p.Count(), 3);
    EXPECT_EQ(p.IntegerAt(2), 2);

    TScriptItem item;
    item.AddStringParam("x");
    LoadBytes(item, Hex(kItemCode14));
    // The item keeps its "x" entry and adds the one from the stream.
    EXPECT_EQ(item.Parameter().Count(), 2);

    TActionGroup group;
    LoadBytes(group, Hex(kGroupMenu));
    // A second load of the same group adds a second action instead of replacing the first.
    LoadBytes(group, Hex(kGroupMenu));
    EXPECT_EQ(group.ActionCount(), 2);
}

TEST(ScriptSemantics, StoredActionIDIsKeptEvenWhenTaken) {
    TActionGroup group;
    LoadBytes(group, Hex(kGroupMenu));
    LoadBytes(group, Hex(kGroupMenu));
    // Unlike AddAction, which redraws a taken ID, loading keeps the stored 5 for both actions.
    EXPECT_EQ(group.GetAction(0)->ID(), 5);
    EXPECT_EQ(group.GetAction(1)->ID(), 5);
}

TEST(ScriptSemantics, IntegerNeedsTypeOneAndFourBytes) {
    TScriptParameter p;
    const int32_t v = -3;
    p.Add(kScriptParamInteger, 4, &v);
    // The second entry has the integer type but 2 bytes; the third has 4 bytes of string type;
    // index 3 does not exist.
    p.Add(kScriptParamInteger, 2, &v);
    p.Add(kScriptParamString, 4, &v);
    EXPECT_EQ(p.IntegerAt(0), -3);
    EXPECT_EQ(p.IntegerAt(1), std::nullopt);
    EXPECT_EQ(p.IntegerAt(2), std::nullopt);
    EXPECT_EQ(p.IntegerAt(3), std::nullopt);
    EXPECT_EQ(p.StringAt(0), std::nullopt);
    // StringAt gives the raw bytes of a string entry, here the four bytes copied from v, and
    // nothing for an integer entry.
    EXPECT_EQ(p.StringAt(2)->size(), 4u);
}

// ---- Copying ----

TEST(ScriptCopying, ItemAssignCopiesIDAndParametersOnly) {
    TActionItem ownerA, ownerB;
    TScriptItem* src = ownerA.AddScript();
    TScriptItem* dst = ownerB.AddScript();
    TActionGroup senderA, senderB;
    src->SetID(13);
    src->AddStringParam("a.htm,1,2");
    src->SetActualSender(&senderA);
    dst->AddStringParam("old");
    dst->SetActualSender(&senderB);

    // Assign replaces dst's "old" entry with src's list and takes src's ID, but dst keeps its own
    // ActionOwner and ActualSender.
    dst->Assign(*src);
    EXPECT_EQ(dst->ID(), 13);
    ASSERT_EQ(dst->Parameter().Count(), 1);
    EXPECT_EQ(ParamString(dst->Parameter(), 0), "a.htm,1,2");
    EXPECT_EQ(dst->ActionOwner(), &ownerB);
    EXPECT_EQ(dst->ActualSender(), &senderB);

    dst->Assign(*dst);  // assigning to itself keeps everything
    EXPECT_EQ(dst->Parameter().Count(), 1);
}

TEST(ScriptCopying, ActionAssignCopiesCaptionAndScriptsNotID) {
    TActionItem src, dst;
    src.SetID(1);
    src.SetCaption("Start");
    src.AddScript()->SetID(15);
    src.AddScript()->SetID(16);
    dst.SetID(2);
    dst.AddScript()->SetID(99);

    // The ID stays 2 while caption and scripts come from src. dst's script 99 is dropped, and the
    // copies are new objects owned by dst.
    dst.Assign(src);
    EXPECT_EQ(dst.ID(), 2);
    EXPECT_EQ(dst.Caption(), "Start");
    ASSERT_EQ(dst.ScriptCount(), 2);
    EXPECT_EQ(dst.GetScript(1)->ID(), 16);
    EXPECT_EQ(dst.GetScript(1)->ActionOwner(), &dst);
    EXPECT_NE(dst.GetScript(0), src.GetScript(0));

    dst.Assign(dst);
    EXPECT_EQ(dst.ScriptCount(), 2);
}

TEST(ScriptCopying, UnrelatedClassesRaise) {
    TScriptParameter p;
    TActionGroup g;
    // Assigning between classes with no conversion raises EConvertError.
    EXPECT_THROW(p.Assign(g), EConvertError);
}

// ---- Execution and IDs ----

class ScriptHandlerTest : public ::testing::Test {
protected:
    // ScriptHandler is global; clearing it keeps a handler that captures a test's locals by
    // reference from outliving the test.
    void TearDown() override { ScriptHandler = nullptr; }
};

TEST_F(ScriptHandlerTest, ExecuteWithoutHandlerDoesNothing) {
    // A handler that was installed and taken away again is not reached, and the item is left as
    // it was.
    int calls = 0;
    const auto counting = [&calls](TScriptSender*, int32_t, const TScriptParameter&) { ++calls; };
    // The counting handler shows that Execute reaches an installed handler before the test removes
    // it.
    ScriptHandler = counting;
    TScriptItem item;
    item.SetID(3);
    item.AddStringParam("kept");
    item.Execute();
    ASSERT_EQ(calls, 1);
    const std::vector<uint8_t> before = Saved(item);
    ScriptHandler = nullptr;
    item.Execute();
    EXPECT_EQ(calls, 1);
    // The unchanged saved bytes and the still-null ActualSender show that Execute altered nothing.
    EXPECT_EQ(Saved(item), before);
    EXPECT_EQ(item.ActualSender(), nullptr);
}

TEST_F(ScriptHandlerTest, ExecutePassesActualSenderNotTheEventsSender) {
    TActionGroup actual, clicked;
    TScriptSender* gotSender = nullptr;
    int32_t gotCode = 0;
    const TScriptParameter* gotParams = nullptr;
    ScriptHandler = [&](TScriptSender* s, int32_t code, const TScriptParameter& p) {
        gotSender = s;
        gotCode = code;
        gotParams = &p;
    };
    TScriptItem item;
    item.SetID(17);
    item.SetActualSender(&actual);
    // The sender passed to Execute is ignored in favour of the item's ActualSender.
    item.Execute(&clicked);
    EXPECT_EQ(gotSender, &actual);
    EXPECT_EQ(gotCode, 17);
    // The handler gets the item's ID as the code and the item's own parameter list by reference,
    // not a copy.
    EXPECT_EQ(gotParams, &item.Parameter());
}

TEST(ScriptIDs, NewIDDrawsAgainWhenTaken) {
    int32_t first, second;
    {
        // The same seed is replayed below, so these are the first two values AddAction will draw.
        ScopedRandSeed seed(7);
        first = Random(2147483647);
        second = Random(2147483647);
    }
    ASSERT_NE(first, second);
    TActionGroup group;
    TActionItem* existing = group.AddAction();
    // Taking the first value forces the new action's first draw to collide.
    existing->SetID(first);
    // Reseeding makes AddAction draw first, find it taken by existing, and draw again, landing on
    // second.
    ScopedRandSeed seed(7);
    TActionItem* added = group.AddAction();
    EXPECT_EQ(added->ID(), second);
}

TEST(ScriptIDs, ChangingGroupKeepsTheID) {
    TActionGroup a, b;
    TActionItem* action = a.AddAction();
    const int32_t id = action->ID();
    action->SetActionGroup(&b);
    EXPECT_EQ(action->ID(), id);
    EXPECT_EQ(action->ActionGroup(), &b);
}

TEST(ScriptOwnership, DeletingAndClearingFreeOwnedObjects) {
    TActionGroup group;
    TActionItem* action = group.AddAction();
    action->AddScript();
    action->AddScript();
    // The action owns its scripts as components, so deleting a script lowers both counts together.
    EXPECT_EQ(action->ComponentCount(), 2);
    action->DeleteScript(0);
    EXPECT_EQ(action->ScriptCount(), 1);
    EXPECT_EQ(action->ComponentCount(), 1);
    group.AddAction();
    group.DeleteAction(0);
    EXPECT_EQ(group.ActionCount(), 1);
    EXPECT_EQ(group.ComponentCount(), 1);
    group.ClearActions();
    EXPECT_EQ(group.ComponentCount(), 0);
    // An index past the end raises EListError rather than returning null.
    EXPECT_THROW(group.GetAction(0), EListError);
}
