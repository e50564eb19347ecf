#include "data/Project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "classlib/ByteReader.h"
#include "classlib/Random.h"
#include "classlib/Streams.h"
#include "data/ZCompression.h"
#include "tests/data/HexBytes.h"
#include "tests/data/ZeroBomb.h"
#include "tests/support/JpegMaker.h"

namespace mosaro {
namespace {

using testing::Hex;
using testing::JpegOf;

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& body) { return ZCompressBuffer(body, TZCompressionLevel::zcDefault); }

// The body records a project with default values writes, in their order (hand-assembled): those
// up to the splash, then the empty scripts, then the score entry and the end.
const char* const kDefaultTail =
    "B4 1E 0C 00 00 00  04 07 00 00 00 00 00 00 00 00 00 00"  // piece options
    "BA 1E 10 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"  // range
    "B6 1E 08 00 00 00  00 00 00 00 00 00 00 00"              // picture mode
    "B7 1E 0C 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00"  // time trial
    "BE 1E 0A 00 00 00  00 00 00 00 00 00 00 00 00 00"        // single skin
    "C2 1E 08 00 00 00  00 00 00 00 00 00 00 00"              // About picture
    "C3 1E 08 00 00 00  00 00 00 00 00 00 00 00"              // background style
    "C5 1E 08 00 00 00  00 00 00 00 00 00 00 00"              // title ""
    "C6 1E 08 00 00 00  00 00 00 00 00 00 00 00"              // icon
    "C7 1E 06 00 00 00  01 04 00 00 00 00"                    // sound on, form position
    "D2 1E 04 00 00 00  00 00 00 00"                          // menu tree, no items
    "CC 1E 08 00 00 00  00 00 00 00 00 00 00 00"              // selection
    "CE 1E 01 00 00 00  01"                                   // fixed shapes on
    "CF 1E 03 00 00 00  00 00 00"                             // board options
    "D3 1E 08 00 00 00  A0 AD 00 00 00 00 00 00"              // sound formats, empty table
    "D4 1E 10 00 00 00  01 AD AD AD 00 00 00 00 00 AD AD AD 00 00 00 00";  // splash, empty
// The start, exit and win scripts when empty: each an action of ID 0 without a caption or items.
const char* const kEmptyScripts =
    "D6 1E 1C 00 00 00  EE EA AE 00  ED EA AE 00 08 00 00 00 00 00 00 00 00 00 00 00  E0 EA AE 00 00 00 00 00"
    "D7 1E 1C 00 00 00  EE EA AE 00  ED EA AE 00 08 00 00 00 00 00 00 00 00 00 00 00  E0 EA AE 00 00 00 00 00"
    "D8 1E 1C 00 00 00  EE EA AE 00  ED EA AE 00 08 00 00 00 00 00 00 00 00 00 00 00  E0 EA AE 00 00 00 00 00";
const char* const kDefaultEnd =
    "D9 1E 0E 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00 00 00"        // score entry
    "AA 1E 00 00 00 00";

// A script item (40 bytes): the given action code, no parameters.
std::vector<uint8_t> ScriptItem(const std::string& code) {
    return Hex("EE EB BE 00  EF EB BE 00 14 00 00 00 " + code + " 00 00 00  0C 00 00 00"
               "EE ED DE 00  E0 ED DE 00 00 00 00 00  E0 EB BE 00 00 00 00 00");
}

// A body holding one of most records, hand-assembled from the record tables.
std::vector<uint8_t> KitchenSinkBody() {
    return Cat({
        Hex("03 50 5A 5A"),
        // picture 5 "P" with 3 data bytes, E 0; sound 7 "" with no data
        Hex("B0 1E 03 00 00 00  05 00 00 00  01 00 00 00 50  AA BB CC  00 00 00 00"),
        Hex("B1 1E 00 00 00 00  07 00 00 00  00 00 00 00  00 00 00 00"),
        // slot 0 holding sound 7
        Hex("B2 1E 04 00 00 00  00 00 00 00  07 00 00 00  00 00 00 00"),
        // stored layout 1 x 1 (one 40-byte record), then a picture layout of picture 5
        Hex("B3 1E 34 00 00 00  01 00 00 00 01 00 00 00"), std::vector<uint8_t>(40, 0x11), Hex("00 00 00 00"),
        Hex("BC 1E 38 00 00 00  05 00 00 00 01 00 00 00 01 00 00 00"), std::vector<uint8_t>(40, 0x22),
        Hex("00 00 00 00"),
        Hex("B4 1E 0C 00 00 00  02 09 01 00 FF 00 00 00 00 00 00 00"),
        Hex("BA 1E 10 00 00 00  0A 00 00 00 14 00 00 00 00 00 00 00 00 00 00 00"),
        Hex("BB 1E 11 00 00 00  05 00 00 00  03 00 00 00  09 00 00 00  01  00 00 00 00"),
        Hex("B6 1E 08 00 00 00  01 00 00 00 00 00 00 00"),
        Hex("B7 1E 0C 00 00 00  01 00 00 00 3C 00 00 00 00 00 00 00"),
        Hex("BE 1E 0B 00 00 00  13 00  01 00 00 00 42  00 00 00 00"),
        // skin button 1 x 1: normal and down images, no up or fourth
        Hex("BF 1E 44 00 00 00  21 00 00 00 02 00 00 00 03 00 00 00"
            "04 00 00 00 01 02 03 04  00 00 00 00  04 00 00 00 05 06 07 08  00 00 00 00"
            "01 00 00 00 01 00 00 00 0C 00 00 00 00 00 00 00"),
        Hex("C1 1E 14 00 00 00  01 00 00 00 02 00 00 00 64 00 00 00 32 00 00 00 00 00 00 00"),
        Hex("C2 1E 09 00 00 00  01 00 00 00 FF  00 00 00 00"),
        Hex("C3 1E 08 00 00 00  02 00 00 00 00 00 00 00"),
        // skin 0x31, look 19, no bitmap, one button 0x21, play rect 1 2 3 4
        Hex("C4 1E 2E 00 00 00  31 00 00 00 13 00  00 00 00 00  00 00 00 00  01 00 00 00 21 00 00 00"
            "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00  00 00 00 00 00 00 00 00"),
        Hex("C5 1E 09 00 00 00  01 00 00 00 54  00 00 00 00"),
        Hex("C6 1E 08 00 00 00  00 00 00 00  00 00 00 00"),
        Hex("C7 1E 06 00 00 00  00 02 00 00 00 00"),
        Hex("C8 1E 10 00 00 00  00 00 01 00 03 00 00 00 00 00 00 00 00 00 00 00"),
        // menu tree: one item 0x41 "N" "C" visible, action 3 with its 40-byte script, no children
        Hex("D2 1E 50 00 00 00  01 00 00 00  41 00 00 00 00 00 00 00 00  01 00 00 00 4E  01 00 00 00 43"
            "01  03 00 00 00  28 00 00 00"),
        ScriptItem("03"),
        Hex("00 00 00 00  00 00 00 00"),
        Hex("CC 1E 08 00 00 00  00 00 00 00 00 00 00 00"),
        Hex("CD 1E 0C 00 00 00  05 00 00 00 01 00 00 00 01 02 02 00"),
        Hex("CE 1E 01 00 00 00  00"),
        // clock area 0x51 on skin 0x31, font "A" height -12 size 9 bold, no data
        Hex("CB 1E 34 00 00 00  51 00 00 00 31 00 00 00 0A 00 00 00 0B 00 00 00 28 00 00 00 0E 00 00 00"
            "01 00  FF FF FF 00  00 00 FF 00  01 00 00 00 41  F4 FF FF FF  09 00 00 00  01  00 00 00 00"),
        Hex("CF 1E 03 00 00 00  01 00 01"),
        Hex("D3 1E 08 00 00 00  A0 AD 00 00 00 00 00 00"),
        Hex("D4 1E 10 00 00 00  01 AD AD AD 00 00 00 00 00 AD AD AD 00 00 00 00"),
        // skin-button action 0x61 for button 0x21 running action 12
        Hex("D5 1E 38 00 00 00  61 00 00 00 21 00 00 00  28 00 00 00"), ScriptItem("0C"), Hex("00 00 00 00"),
        Hex(kEmptyScripts),
        Hex("D9 1E 12 00 00 00  01 01  04 00 00 00 70 2E 68 74  20 03 00 00 58 02 00 00"),
        Hex("AA 1E 00 00 00 00"),
    });
}

// Header with only the end record (H = 6), then the body.
std::vector<uint8_t> WithEmptyHeader(const std::vector<uint8_t>& body) {
    return Cat({Hex("AD DE 00 00 06 00 00 00  B9 1E 00 00 00 00"), Deflate(body)});
}

TEST(Project, NewProjectDefaults) {
    TMosaroProject2 p;
    EXPECT_EQ(p.Title, "Vandrelok Mosaro");
    EXPECT_EQ(p.PieceScale, 4);
    EXPECT_EQ(p.Magnet, 7);
    EXPECT_EQ(p.SoundOn, 1);
    EXPECT_EQ(p.FormPosition, 4);
    EXPECT_EQ(p.UseFixedShapes, 1);
    ASSERT_EQ(p.SoundSlots.size(), 10u);
    EXPECT_EQ(p.SoundSlots[9].SlotID, 9u);
    ASSERT_EQ(p.MenuTree.size(), 2u);
    EXPECT_EQ(p.MenuTree[0].Caption, "&File");
    ASSERT_EQ(p.MenuTree[0].Children.size(), 1u);
    EXPECT_EQ(p.MenuTree[0].Children[0].Name, "E&xit");
    EXPECT_EQ(p.MenuTree[0].Children[0].Script->ID(), 3);
    EXPECT_EQ(p.MenuTree[0].Children[0].ParentID, p.MenuTree[0].ID);
    EXPECT_EQ(p.MenuTree[1].Caption, "&Help");
    EXPECT_NE(p.MenuTree[0].ID, 0u);
}

TEST(Project, MinimalBodyWithAndWithoutHeaderEmptiesListsAndKeepsValues) {
    const std::vector<uint8_t> body = Hex("03 50 5A 5A  AA 1E 00 00 00 00");
    for (const auto& stream : {Deflate(body), WithEmptyHeader(body)}) {
        TMosaroProject2 p;
        p.Title = "kept";
        p.AddPicture(0);
        p.LoadFromBytes(stream);
        EXPECT_TRUE(p.Pictures.empty());
        EXPECT_TRUE(p.SoundSlots.empty());
        EXPECT_TRUE(p.MenuTree.empty());
        EXPECT_TRUE(p.PictureSettings.empty());
        EXPECT_EQ(p.Title, "kept");
    }
}

TEST(Project, HeaderRecordsAndUnknownBodyTagsArePassedOver) {
    const std::vector<uint8_t> body = Cat({Hex("03 50 5A 5A"),
                                           Hex("B8 1E 02 00 00 00 AA BB"),  // 7864 in the body
                                           Hex("C0 1E 00 00 00 00"),        // 7872
                                           Hex("DA 1E 03 00 00 00 01 02 03"),  // 7898, a later record
                                           Hex("3F 1F 01 00 00 00 FF"),     // 7999
                                           Hex("01 00 03 00 00 00 01 02 03"),  // 1, below the readers' tags
                                           Hex("0F 27 01 00 00 00 FF"),     // 9999, above them
                                           Hex("FF FF 00 00 00 00"),        // 65535, empty
                                           std::vector<uint8_t>(60, 0),     // ten empty records of tag 0
                                           Hex("C5 1E 09 00 00 00 01 00 00 00 54 00 00 00 00"),
                                           Hex("AA 1E 00 00 00 00")});
    TMosaroProject2 p;
    p.PreviewCols = 77;
    p.LoadFromBytes(Cat({Hex("AD DE 00 00 11 00 00 00  22 22 05 00 00 00 01 02 03 04 05  B9 1E 00 00 00 00"),
                         Deflate(body)}));
    EXPECT_EQ(p.Title, "T");
    EXPECT_EQ(p.PreviewCols, 77u) << "no preview record: the preview values stay";
}

TEST(Project, BrokenStreamsRaiseCleanErrors) {
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
    };
    const std::vector<Case> cases = {
        {"not PZZ", Deflate(Hex("03 50 5A 58 AA 1E 00 00 00 00"))},
        {"layout size below its fields", Deflate(Hex("03 50 5A 5A B3 1E 05 00 00 00 01 00 00 00 01 00 00 00"))},
        {"picture layout size below its fields", Deflate(Hex("03 50 5A 5A BC 1E 0F 00 00 00 01 00 00 00"))},
    };
    for (const Case& c : cases) {
        TMosaroProject2 p;
        EXPECT_THROW(p.LoadFromBytes(c.stream), EExecDataError) << c.name;
    }
    // An unknown record, or the end record, whose size runs past the end: the stream ends inside it.
    const std::vector<Case> cutRecords = {
        {"known family, size -6", Deflate(Hex("03 50 5A 5A 3F 1F FA FF FF FF AA 1E 00 00 00 00"))},
        {"tag 9999, size -6", Deflate(Hex("03 50 5A 5A 0F 27 FA FF FF FF AA 1E 00 00 00 00"))},
        {"tag 1, one byte short", Deflate(Hex("03 50 5A 5A 01 00 0B 00 00 00 01 02 03 AA 1E 00 00 00 00"))},
        {"end record, size 1", Deflate(Hex("03 50 5A 5A AA 1E 01 00 00 00"))},
    };
    for (const Case& c : cutRecords) {
        TMosaroProject2 p;
        EXPECT_THROW(p.LoadFromBytes(c.stream), EReadError) << c.name;
    }
    TMosaroProject2 p;
    EXPECT_THROW(p.LoadFromBytes(Hex("AD DE 00 00 FF FF 00 00 B9 1E")), EReadError) << "header longer than the stream";
    EXPECT_THROW(p.LoadFromBytes(Hex("AD DE 00 00 06 00 00 00 22 22 00 00 00 00 78 9C")), EReadError)
        << "header without its end record";
    EXPECT_THROW(p.LoadFromBytes(Hex("01 02 03 04")), EZDecompressionError);

    // Every cut of a full body fails cleanly.
    const std::vector<uint8_t> body = KitchenSinkBody();
    for (std::size_t cut = 0; cut < body.size(); ++cut) {
        TMosaroProject2 q;
        ByteReader in(std::span<const uint8_t>(body.data(), cut));
        EXPECT_ANY_THROW(q.ReadBody(in)) << cut;
    }
}

TEST(Project, ABodyThatInflatesFarBeyondWhatAProjectHoldsIsRefusedAsInvalidData) {
    // Half a megabyte that inflates to 80 MiB of zeros: beyond what a real body of that size
    // holds, so it is refused with the project's own message before the memory is taken.
    const std::vector<uint8_t> bomb = testing::ZeroBomb((std::size_t{80} << 20) / 258);
    TMosaroProject2 p;
    p.Title = "kept";
    try {
        p.LoadFromBytes(Cat({Hex("AD DE 00 00 06 00 00 00 B9 1E 00 00 00 00"), bomb}));
        ADD_FAILURE() << "the bomb loaded";
    } catch (const EExecDataError& e) {
        EXPECT_EQ(e.Message(), kInvalidProjectData);
    }
    EXPECT_EQ(p.Title, "kept");
}

TEST(Project, MalformedOptionalRecordsAreDroppedAndTheRestLoads) {
    // Stored cuts whose length is not X x Y records are dropped (the picture is cut anew); a skin
    // button image that is not W x H pixels is dropped from its button, which keeps its place, its
    // action and its other images. The records after them are read.
    const std::vector<uint8_t> title = Hex("C5 1E 09 00 00 00  01 00 00 00 54  00 00 00 00");
    const std::vector<uint8_t> end = Hex("AA 1E 00 00 00 00");
    const std::vector<uint8_t> badLayout =
        Hex("B3 1E 0D 00 00 00  01 00 00 00  01 00 00 00  00  02 00 00 00 EE EE");  // 1 x 1 grid, L = 1, E 2
    const std::vector<uint8_t> badPictureLayout =
        Hex("BC 1E 13 00 00 00  05 00 00 00  01 00 00 00  01 00 00 00  01 02 03  00 00 00 00");  // L = 3
    // 2 x 2 button, action 7: normal image of 4 bytes (not 16), up image of 16 bytes
    const std::vector<uint8_t> button = Cat({Hex("BF 1E 54 00 00 00  21 00 00 00  05 00 00 00  06 00 00 00"
                                                 "04 00 00 00 01 02 03 04  10 00 00 00"),
                                             std::vector<uint8_t>(16, 0x7F),
                                             Hex("00 00 00 00  00 00 00 00  02 00 00 00 02 00 00 00"
                                                 "07 00 00 00  00 00 00 00")});
    // a button of an absurd size with an image of 4 bytes
    const std::vector<uint8_t> hugeButton = Hex("BF 1E 44 00 00 00  22 00 00 00  00 00 00 00  00 00 00 00"
                                                "00 00 00 00  04 00 00 00 01 02 03 04  00 00 00 00  00 00 00 00"
                                                "FF FF FF 7F  01 00 00 00  03 00 00 00  00 00 00 00");
    TMosaroProject2 p;
    p.LayoutPiecesX = 4;  // values of an earlier load
    p.LayoutData = std::vector<uint8_t>(40 * 4, 1);
    ASSERT_NO_THROW(p.LoadFromBytes(
        Deflate(Cat({Hex("03 50 5A 5A"), badLayout, badPictureLayout, button, hugeButton, title, end}))));
    EXPECT_EQ(p.LayoutPiecesX, 0u);
    EXPECT_EQ(p.LayoutPiecesY, 0u);
    EXPECT_TRUE(p.LayoutData.empty());
    EXPECT_TRUE(p.PictureLayouts.empty());
    ASSERT_EQ(p.SkinButtons.size(), 2u);
    const TSkinButton& b = p.SkinButtons[0];
    EXPECT_EQ(b.ID, 0x21u);
    EXPECT_EQ(b.Left, 5);
    EXPECT_EQ(b.Top, 6);
    EXPECT_TRUE(b.Normal.empty());
    EXPECT_EQ(b.Up, std::vector<uint8_t>(16, 0x7F));
    EXPECT_EQ(b.ActionCode, 7u);
    EXPECT_TRUE(p.SkinButtons[1].Up.empty());
    EXPECT_EQ(p.SkinButtons[1].ActionCode, 3u);
    EXPECT_EQ(p.Title, "T");

    // Well-formed ones still load as they are.
    TMosaroProject2 q;
    q.LoadFromBytes(Deflate(Cat({Hex("03 50 5A 5A  B3 1E 34 00 00 00  01 00 00 00  01 00 00 00"),
                                 std::vector<uint8_t>(40, 0x11), Hex("00 00 00 00"), title, end})));
    EXPECT_EQ(q.LayoutPiecesX, 1u);
    EXPECT_EQ(q.LayoutData, std::vector<uint8_t>(40, 0x11));
}

TEST(Project, DeepMenuTreeIsRefused) {
    std::vector<uint8_t> tree;
    for (int i = 0; i < 40; ++i)
        tree = Cat({tree, Hex("01 00 00 00  01 00 00 00 00 00 00 00 00  00 00 00 00  00 00 00 00  01"
                              "00 00 00 00  00 00 00 00  00 00 00 00")});
    const std::vector<uint8_t> body =
        Cat({Hex("03 50 5A 5A D2 1E 01 00 00 00"), tree, Hex("00 00 00 00 AA 1E 00 00 00 00")});
    TMosaroProject2 p;
    EXPECT_THROW(p.LoadFromBytes(Deflate(body)), EExecDataError);
}

TEST(Project, KitchenSinkLoadsEveryRecordAndResavesTheSameBody) {
    ScopedRandSeed seed(3);
    TMosaroProject2 p;
    p.ClearProject();
    const std::vector<uint8_t> body = KitchenSinkBody();
    ByteReader in(body);
    p.ReadBody(in);
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(p.Pictures.size(), 1u);
    EXPECT_EQ(p.Pictures[0].Name, "P");
    EXPECT_EQ(p.Pictures[0].Stream, Hex("AA BB CC"));
    EXPECT_TRUE(p.Sounds.at(0).Stream.empty());
    EXPECT_EQ(p.SoundSlots.at(0).SoundIDs, std::vector<uint32_t>{7});
    EXPECT_EQ(p.LayoutData, std::vector<uint8_t>(40, 0x11));
    EXPECT_EQ(p.PictureLayouts.at(0).Data, std::vector<uint8_t>(40, 0x22));
    EXPECT_EQ(p.PieceScale, 2);
    EXPECT_EQ(p.Magnet, 9);
    EXPECT_EQ(p.OutlineColor, 0xFFu);
    EXPECT_EQ(p.MinPieces, 10);
    EXPECT_EQ(p.PictureSettings.at(0).MaxPieces, 9);
    EXPECT_EQ(p.TimeLimit, 60u);
    EXPECT_EQ(p.SkinLook, 19);
    EXPECT_EQ(p.SkinBitmap, Hex("42"));
    const TSkinButton& b = p.SkinButtons.at(0);
    EXPECT_EQ(b.ID, 0x21u);
    EXPECT_EQ(b.Normal, Hex("01 02 03 04"));
    EXPECT_TRUE(b.Up.empty());
    EXPECT_EQ(b.Down, Hex("05 06 07 08"));
    EXPECT_EQ(b.ActionCode, 12u);
    EXPECT_EQ(p.PlayRect.Width, 100);
    EXPECT_EQ(p.AboutPicture, Hex("FF"));
    EXPECT_EQ(p.Skins.at(0).ID, 0x31u);
    EXPECT_EQ(p.Skins.at(0).ButtonIDs, std::vector<uint32_t>{0x21});
    EXPECT_EQ(p.Title, "T");
    EXPECT_EQ(p.FormPosition, 2);
    EXPECT_EQ(p.WallpaperSettings.at(0).PictureID, 0x10000u);
    EXPECT_EQ(p.MenuTree.at(0).Caption, "C");
    EXPECT_EQ(p.MenuTree.at(0).Script->ID(), 3);
    EXPECT_EQ(p.PieceShapes.at(0).Shapes, std::vector<uint32_t>{0x00020201});
    EXPECT_EQ(p.ClockAreas.at(0).Font.Name, "A");
    EXPECT_EQ(p.ClockAreas.at(0).Font.Size, 9);
    EXPECT_EQ(p.ClockAreas.at(0).Font.Height, -12);
    EXPECT_EQ(p.NoPieceRotation, 1);
    EXPECT_EQ(p.FlatPiece, 1);
    EXPECT_EQ(p.SkinButtonActions.at(0).ButtonID, 0x21u);
    EXPECT_EQ(p.SkinButtonActions.at(0).Script->ID(), 12);
    EXPECT_EQ(p.HighscoreEntry.PageName, "p.ht");
    EXPECT_EQ(p.HighscoreEntry.Height, 600u);
    const std::vector<uint8_t> written = p.WriteBody();
    for (std::size_t i = 0; i < std::min(written.size(), body.size()); ++i)
        if (written[i] != body[i]) {
            std::string w, b;
            for (std::size_t k = i >= 8 ? i - 8 : 0; k < std::min(i + 24, std::min(written.size(), body.size())); ++k) {
                w += std::to_string(written[k]) + " ";
                b += std::to_string(body[k]) + " ";
            }
            ADD_FAILURE() << "first difference at byte " << i << "\nwritten " << w << "\nexpected " << b;
            break;
        }
    EXPECT_EQ(written, body);
}

TEST(Project, DefaultProjectBodyMatchesTheRecordTables) {
    TMosaroProject2 p;
    p.SoundSlots.clear();
    p.MenuTree.clear();
    p.Title.clear();
    EXPECT_EQ(p.WriteBody(), Cat({Hex("03 50 5A 5A"), Hex(kDefaultTail), Hex(kEmptyScripts), Hex(kDefaultEnd)}));
}

TEST(Project, AScriptWithACaptionAndNoItemsKeepsItsCaptionThroughASave) {
    const std::vector<TActionItem TMosaroProject2::*> scripts = {
        &TMosaroProject2::StartScript, &TMosaroProject2::ExitScript, &TMosaroProject2::WinScript};
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        TMosaroProject2 saved;
        (saved.*scripts[i]).SetCaption("On cue");
        TMosaroProject2 loaded;
        loaded.LoadFromBytes(saved.SaveToBytes());
        for (std::size_t j = 0; j < scripts.size(); ++j) {
            EXPECT_EQ((loaded.*scripts[j]).Caption(), i == j ? "On cue" : "") << i << " " << j;
            EXPECT_EQ((loaded.*scripts[j]).ScriptCount(), 0) << i << " " << j;
        }
    }
}

// Empty scripts are stored as empty actions; a body without the script records, or with records
// of no bytes, reads as empty scripts all the same, and is stored again in the one written form.
TEST(Project, EmptyScriptsAreStoredAsEmptyActionsAndEveryFormReadsBack) {
    const std::string written = kEmptyScripts;
    const std::vector<std::pair<const char*, std::string>> bodies = {
        {"no script records", ""},
        {"records of no bytes", "D6 1E 00 00 00 00  D7 1E 00 00 00 00  D8 1E 00 00 00 00"},
        {"the written form", written},
    };
    const std::vector<uint8_t> writtenBytes = Hex(written);
    for (const auto& [name, records] : bodies) {
        SCOPED_TRACE(name);
        TMosaroProject2 p;
        p.LoadFromBytes(Deflate(Hex("03 50 5A 5A " + records + " AA 1E 00 00 00 00")));
        for (const TActionItem* script : {&p.StartScript, &p.ExitScript, &p.WinScript}) {
            EXPECT_EQ(script->ScriptCount(), 0);
            EXPECT_EQ(script->Caption(), "");
        }
        const std::vector<uint8_t> body = p.WriteBody();
        EXPECT_NE(std::search(body.begin(), body.end(), writtenBytes.begin(), writtenBytes.end()), body.end());
    }
}

TEST(Project, FixupsCompleteOlderProjects) {
    // Single skin, two skin buttons without actions, a wallpaper without a setting, menu items
    // without IDs, sounds without formats.
    const std::vector<uint8_t> body = Cat({
        Hex("03 50 5A 5A"),
        Hex("B0 1E 00 00 00 00  00 00 02 00  00 00 00 00  00 00 00 00"),  // wallpaper 0x20000
        Hex("B1 1E 00 00 00 00  07 00 00 00  00 00 00 00  00 00 00 00"),
        Hex("B1 1E 00 00 00 00  00 01 00 00  00 00 00 00  00 00 00 00"),
        Hex("B1 1E 00 00 00 00  00 00 01 00  00 00 00 00  00 00 00 00"),
        Hex("BE 1E 0B 00 00 00  14 00  01 00 00 00 42  00 00 00 00"),
        Hex("BF 1E 3C 00 00 00  21 00 00 00 00 00 00 00 00 00 00 00"
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 05 00 00 00 00 00 00 00"),
        Hex("BF 1E 3C 00 00 00  22 00 00 00 00 00 00 00 00 00 00 00"
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 06 00 00 00 00 00 00 00"),
        Hex("D2 1E 01 00 00 00  01 00 00 00  00 00 00 00 00 00 00 00 00  00 00 00 00  00 00 00 00  01"
            "00 00 00 00  00 00 00 00  00 00 00 00"
            "01 00 00 00  00 00 00 00 00 00 00 00 00  00 00 00 00  00 00 00 00  01"
            "00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"),
        Hex("AA 1E 00 00 00 00"),
    });
    TMosaroProject2 p;
    p.LoadFromBytes(Deflate(body));
    ASSERT_EQ(p.Skins.size(), 1u);
    EXPECT_EQ(p.Skins[0].Look, 20);
    EXPECT_EQ(p.Skins[0].ButtonIDs, (std::vector<uint32_t>{0x21, 0x22}));
    ASSERT_EQ(p.SkinButtonActions.size(), 2u);
    EXPECT_EQ(p.SkinButtonActions[1].ButtonID, 0x22u);
    EXPECT_EQ(p.SkinButtonActions[1].Script->ID(), 6);
    ASSERT_EQ(p.WallpaperSettings.size(), 1u);
    EXPECT_EQ(p.WallpaperSettings[0].PictureID, 0x20000u);
    EXPECT_EQ(p.WallpaperCount, 1u);
    EXPECT_EQ(p.PictureCount, 0u);
    ASSERT_EQ(p.MenuTree.size(), 1u);
    EXPECT_NE(p.MenuTree[0].ID, 0u);
    EXPECT_NE(p.MenuTree[0].Children.at(0).ID, 0u);
    EXPECT_EQ(p.MenuTree[0].Children.at(0).ParentID, p.MenuTree[0].ID);
    EXPECT_EQ(p.SoundFormats.FormatOf(7), 1);
    EXPECT_EQ(p.SoundFormats.FormatOf(256), 2);
    EXPECT_EQ(p.SoundFormats.FormatOf(65536), 0);
    EXPECT_EQ(p.SoundFormats.Count(), 2);
}

TEST(Project, ShapesAreMadeForEveryPuzzlePicture) {
    TMosaroProject2 source;
    for (int i = 0; i < 3; ++i) source.AddPicture(0).Stream = JpegOf(120 + 10 * i, 90);
    source.Pictures.push_back({0x30000, "wall", {}, 0});  // a wallpaper takes no shapes
    source.PictureSettings.erase(source.PictureSettings.begin() + 1);  // one picture without a setting
    TMosaroProject2 p;
    p.LoadFromBytes(source.SaveToBytes());
    ASSERT_EQ(p.PieceShapes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.PieceShapes[i].PictureID, source.Pictures[i].ID);
        EXPECT_FALSE(p.PieceShapes[i].Shapes.empty());
    }
}

TEST(Project, NewPictureIDHasTheKindsForm) {
    TMosaroProject2 p;
    for (int i = 0; i < 2000; ++i) {
        const uint32_t puzzle = p.NewPictureID(0);
        EXPECT_TRUE(puzzle >= 1 && puzzle < 65536) << puzzle;
        const uint32_t wallpaper = p.NewPictureID(1);
        EXPECT_TRUE(wallpaper != 0 && (wallpaper & 0xFFFF) == 0) << wallpaper;
    }
    EXPECT_EQ(p.NewPictureID(2), 0u);
    const TBMPData& added = p.AddPicture(1);
    EXPECT_EQ(p.WallpaperSettings.back().PictureID, added.ID);
    EXPECT_EQ(p.WallpaperCount, 1u);
}

TEST(Project, PreviewFitsIn64Pixels) {
    struct Case {
        int w, h, pw, ph;
    };
    for (const Case c : {Case{64, 64, 64, 64}, Case{65, 10, 62, 10}, Case{640, 480, 60, 45}, Case{320, 240, 62, 46}}) {
        TMosaroProject2 p;
        p.AddPicture(0).Stream = JpegOf(c.w, c.h);
        p.SaveToBytes();
        EXPECT_EQ(p.Preview.Width(), c.pw) << c.w;
        EXPECT_EQ(p.Preview.Height(), c.ph) << c.w;
        EXPECT_GT(p.PreviewCols, 0u);
    }
    TMosaroProject2 skinned;  // look 19 without skins still saves
    skinned.SkinLook = 19;
    skinned.CurrentSkin = 3;
    skinned.AddPicture(0).Stream = JpegOf(100, 80);
    EXPECT_NO_THROW(skinned.SaveToBytes());
}

TEST(Project, AssignCopiesThroughTheStream) {
    TMosaroProject2 made;
    made.AddPicture(0).Stream = JpegOf(100, 80);
    made.Title = "Source";
    made.StartScript.AddScript()->SetID(16);
    made.Banners.Add()->Name = "ad";
    TMosaroProject2 source;  // as loaded, with the shapes loading adds
    source.LoadFromBytes(made.SaveToBytes());
    const std::vector<uint8_t> saved = source.SaveToBytes();

    TMosaroProject2 used;
    used.PlayRect = {1, 2, 3, 4};
    used.StartScript.AddScript()->SetID(5);
    used.Assign(source);
    EXPECT_EQ(used.SaveToBytes(), saved);
    EXPECT_EQ(used.StartScript.ScriptCount(), 1);

    // A source whose stream does not load leaves the destination as it was.
    TMosaroProject2 broken;  // a menu tree deeper than a project may be: refused when read back
    TMenuTree* level = &broken.MenuTree;
    for (int i = 0; i <= TMosaroProject2::kMaxMenuDepth + 1; ++i) {
        level->emplace_back();
        level = &level->back().Children;
    }
    TMosaroProject2 kept;
    kept.Title = "kept";
    EXPECT_THROW(kept.Assign(broken), EExecDataError);
    EXPECT_EQ(kept.Title, "kept");
}

TEST(Project, StoredLayoutsAreCutAtSaveAndReadBack) {
    TMosaroProject2 p;
    const uint32_t id = p.AddPicture(0).ID;
    p.Pictures[0].Stream = JpegOf(150, 100);
    p.StoreLayout = 1;
    p.MinPieces = -1;
    p.PictureSettings[0].StoreLayout = 1;
    TMosaroProject2 loaded;
    loaded.LoadFromBytes(p.SaveToBytes());
    EXPECT_GE(loaded.LayoutPiecesX, 1u);
    EXPECT_GE(loaded.LayoutPiecesY, 1u);
    EXPECT_EQ(loaded.LayoutData.size(), std::size_t{loaded.LayoutPiecesX} * loaded.LayoutPiecesY * 40);
    ASSERT_EQ(loaded.PictureLayouts.size(), 1u);
    EXPECT_EQ(loaded.PictureLayouts[0].PictureID, id);
    EXPECT_EQ(loaded.PictureLayouts[0].Data.size(),
              std::size_t{loaded.PictureLayouts[0].PiecesX} * loaded.PictureLayouts[0].PiecesY * 40);
}

TEST(Project, OlderRecordsAndOddSizesAreRead) {
    const std::vector<uint8_t> body = Cat({
        Hex("03 50 5A 5A"),
        // text pairs: ("a", "") flag 1, E 2 with its bytes; then ("", "b") flag 0
        Hex("B5 1E 1E 00 00 00  01 00 00 00 61  00 00 00 00  01  02 00 00 00 EE EE"
            "00 00 00 00  01 00 00 00 62  00  00 00 00 00"),
        // menu tree of older projects: one item without a script stream
        Hex("CA 1E 23 00 00 00  01 00 00 00  07 00 00 00 00 00 00 00 00  01 00 00 00 4E  00 00 00 00"
            "01  05 00 00 00  00 00 00 00  00 00 00 00"),
        // picture setting with S = 0
        Hex("BB 1E 00 00 00 00"),
        // piece options shorter than their block, picture mode longer (the rest passed over)
        Hex("B4 1E 02 00 00 00  03 05"),
        Hex("B6 1E 0A 00 00 00  02 AA BB CC 00 00 00 00 99 99"),
        Hex("AA 1E 00 00 00 00"),
    });
    TMosaroProject2 p;
    p.LoadFromBytes(Deflate(body));
    ASSERT_EQ(p.TextPairs.size(), 2u);
    EXPECT_EQ(p.TextPairs[0].First, "a");
    EXPECT_EQ(p.TextPairs[0].Extra, 2u);
    EXPECT_EQ(p.TextPairs[1].Second, "b");
    ASSERT_EQ(p.MenuTree.size(), 1u);
    EXPECT_EQ(p.MenuTree[0].ID, 7u);
    EXPECT_EQ(p.MenuTree[0].Script->ID(), 5);
    ASSERT_EQ(p.PictureSettings.size(), 1u);
    EXPECT_EQ(p.PictureSettings[0].PictureID, 0u);
    EXPECT_EQ(p.PictureSettings[0].MaxPieces, 0);
    EXPECT_EQ(p.PieceScale, 3);
    EXPECT_EQ(p.Magnet, 5);
    EXPECT_EQ(p.OutlineColor, 0u);
    EXPECT_EQ(p.PictureMode, 2);
}

}  // namespace
}  // namespace mosaro

namespace mosaro {
namespace {

std::vector<uint8_t> Saved(const auto& object) {
    ByteWriter out;
    object.Save(out);
    return out.Take();
}

// Opens a body record: u16 tag, u32 S.
void Record(ByteWriter& out, uint16_t tag, std::size_t size) {
    out.U16(tag);
    out.U32(static_cast<uint32_t>(size));
}

// The records that carry scripts, each read by its fields: an action group behind its length; the
// menu tree, whose items hold their script behind its length (none when it is 0) and whose
// script's code is the item's action code; a skin-button action without a script; the start and
// win scripts as whole action streams, and an exit script of no bytes, which leaves it empty.
TEST(Project, ScriptRecordsAreReadByTheirFieldsAndSurviveASave) {
    TActionGroup group;
    group.SetCaption("G1");
    TActionItem* action = group.AddAction();
    action->SetCaption("Act");
    action->AddScript()->SetID(9);
    TScriptItem childScript;
    childScript.SetID(7);
    childScript.AddStringParam("x");
    TActionItem start;
    start.SetCaption("Go");
    start.AddScript()->SetID(13);
    start.GetScript(0)->AddStringParam("a.htm");
    start.AddScript()->SetID(20);
    TActionItem win;
    win.AddScript()->SetID(18);

    const std::vector<uint8_t> groupBytes = Saved(group), childBytes = Saved(childScript);
    ByteWriter tree;
    tree.U32(1);
    tree.U32(0x41), tree.U32(0), tree.U8(0), tree.String("N"), tree.String("C"), tree.U8(1);
    tree.U32(4), tree.U32(0), tree.U32(0);  // action code 4, no script bytes, kept value
    tree.U32(1);
    tree.U32(0x42), tree.U32(0x41), tree.U8(1), tree.String(""), tree.String("D"), tree.U8(1);
    tree.U32(7), tree.U32(static_cast<uint32_t>(childBytes.size())), tree.Bytes(childBytes), tree.U32(5);
    tree.U32(0);
    ByteWriter body;
    body.Bytes(Hex("03 50 5A 5A"));
    Record(body, 7881, groupBytes.size() + 4);
    body.U32(static_cast<uint32_t>(groupBytes.size()));
    body.Bytes(groupBytes);
    Record(body, 7890, tree.Size());
    body.Bytes(tree.Data());
    Record(body, 7893, 16);
    body.U32(0x61), body.U32(0x21), body.U32(0), body.U32(3);
    const std::vector<uint8_t> startBytes = Saved(start), winBytes = Saved(win);
    Record(body, 7894, startBytes.size());
    body.Bytes(startBytes);
    Record(body, 7895, 0);
    Record(body, 7896, winBytes.size());
    body.Bytes(winBytes);
    Record(body, 7850, 0);

    TMosaroProject2 read;
    read.LoadFromBytes(Deflate(body.Take()));
    TMosaroProject2 again;
    again.LoadFromBytes(read.SaveToBytes());
    for (const TMosaroProject2* p : {&read, &again}) {
        const char* which = p == &read ? "read" : "saved and read again";
        ASSERT_EQ(p->ActionGroups.size(), 1u) << which;
        EXPECT_EQ(p->ActionGroups[0]->Caption(), "G1") << which;
        ASSERT_EQ(p->ActionGroups[0]->ActionCount(), 1) << which;
        EXPECT_EQ(p->ActionGroups[0]->GetAction(0)->Caption(), "Act") << which;
        EXPECT_EQ(p->ActionGroups[0]->GetAction(0)->GetScript(0)->ID(), 9) << which;

        ASSERT_EQ(p->MenuTree.size(), 1u) << which;
        const TMenuExRec& item = p->MenuTree[0];
        EXPECT_EQ(item.Caption, "C") << which;
        EXPECT_EQ(item.Script->ID(), 4) << which;
        EXPECT_EQ(item.Script->Parameter().Count(), 0) << which;
        ASSERT_EQ(item.Children.size(), 1u) << which;
        EXPECT_EQ(item.Children[0].ParentID, 0x41u) << which;
        EXPECT_EQ(item.Children[0].Script->ID(), 7) << which;
        EXPECT_EQ(item.Children[0].Script->Parameter().StringAt(0), "x") << which;
        EXPECT_EQ(item.Children[0].Kept, 5u) << which;

        ASSERT_EQ(p->SkinButtonActions.size(), 1u) << which;
        EXPECT_EQ(p->SkinButtonActions[0].ID, 0x61u) << which;
        EXPECT_EQ(p->SkinButtonActions[0].ButtonID, 0x21u) << which;
        EXPECT_EQ(p->SkinButtonActions[0].Script->ID(), 0) << which;
        EXPECT_EQ(p->SkinButtonActions[0].Kept, 3u) << which;

        EXPECT_EQ(p->StartScript.Caption(), "Go") << which;
        ASSERT_EQ(p->StartScript.ScriptCount(), 2) << which;
        EXPECT_EQ(p->StartScript.GetScript(0)->Parameter().StringAt(0), "a.htm") << which;
        EXPECT_EQ(p->StartScript.GetScript(1)->ID(), 20) << which;
        EXPECT_EQ(p->ExitScript.ScriptCount(), 0) << which;
        ASSERT_EQ(p->WinScript.ScriptCount(), 1) << which;
        EXPECT_EQ(p->WinScript.GetScript(0)->ID(), 18) << which;
    }
}

}  // namespace
}  // namespace mosaro
