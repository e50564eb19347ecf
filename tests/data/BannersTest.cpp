/*
 * Tests for banner data: TBanner decodes its size from JPEG, BMP or GIF bytes, TBanners owns
 * banners with distinct IDs, TBannerContainer groups banners by reference, and
 * TBannerContainerManager holds the containers. Hand-assembled records are loaded and saved again
 * for byte-for-byte equality; Load is called only after the test itself has read the leading tag
 * and size. Truncated records and lengths far beyond the data must raise EReadError. Assign is
 * checked for deep copies, for replacing earlier contents and for which object owns what.
 */
#include "data/Banners.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/ByteReader.h"
#include "classlib/Random.h"
#include "classlib/Streams.h"
#include "tests/data/HexBytes.h"
#include "tests/support/JpegMaker.h"

namespace mosaro {
namespace {

using testing::Hex;
using testing::JpegOf;

// A 5 x 3 GIF as ImageMagick writes it ("convert -size 5x3 xc:red").
const char* const kGif5x3 =
    "47 49 46 38 39 61 05 00 03 00 F0 00 00 FF 00 00 00 00 00 21 F9 04 00 00 00 00 00 2C 00 00 00 00"
    "05 00 03 00 00 02 03 84 8F 59 00 3B";

// Encodes a blank bitmap of the given size into in-memory bytes, for use as BMP banner data.
std::vector<uint8_t> BmpBytes(int w, int h) {
    TBitmap bmp;
    bmp.SetSize(w, h);
    TMemoryStream out;
    bmp.SaveToStream(out);
    return out.TakeData();
}

// Data is cleared before writing so that no bytes from an earlier call remain, and UpdateSize must
// follow the write because it reads Width and Height from these bytes according to TypeData.
void SetData(TBanner& banner, TTypeData type, const std::vector<uint8_t>& bytes) {
    banner.TypeData = type;
    banner.Data().Clear();
    banner.Data().WriteBuffer(bytes);
    banner.UpdateSize();
}

// Serialises a banner to bytes so that tests can compare whole records.
std::vector<uint8_t> Saved(const TBanner& b) {
    ByteWriter out;
    b.Save(out);
    return out.Take();
}

// The same, for a container.
std::vector<uint8_t> Saved(const TBannerContainer& c) {
    ByteWriter out;
    c.Save(out);
    return out.Take();
}

TEST(Banner, UpdateSizeDecodesEachFormatAndSurvivesBadData) {
    struct Case {
        const char* name;
        TTypeData type;
        std::vector<uint8_t> bytes;
        int w, h;
    };
    const std::vector<Case> cases = {
        {"jpeg", tdJPG, JpegOf(7, 4), 7, 4},
        {"bmp", tdBMP, BmpBytes(3, 9), 3, 9},
        {"gif", tdGIF, Hex(kGif5x3), 5, 3},
        {"corrupt jpeg", tdJPG, Hex("FF D8 FF 00 01 02"), 0, 0},
        {"gif bytes read as bmp", tdBMP, Hex(kGif5x3), 0, 0},
        {"empty", tdGIF, {}, 0, 0},
    };
    for (const Case& c : cases) {
        TBanner b;
        // Priming a 5 x 3 size first shows that a failed decode resets the size to 0 x 0 instead
        // of keeping the earlier one.
        SetData(b, tdGIF, Hex(kGif5x3));  // a size to be replaced
        SetData(b, c.type, c.bytes);
        EXPECT_EQ(b.Width(), c.w) << c.name;
        EXPECT_EQ(b.Height(), c.h) << c.name;
    }
    TBanner unknown;
    SetData(unknown, tdGIF, Hex(kGif5x3));
    // Type value 9 is not one of the tested formats; the 5 x 3 size from before must survive even
    // though the data is now a 2 x 2 BMP.
    SetData(unknown, static_cast<TTypeData>(9), BmpBytes(2, 2));
    EXPECT_EQ(unknown.Width(), 5) << "an unknown type keeps the size it had";
}

TEST(Banner, EventIDDrivesTheScript) {
    TBanner b;
    b.URL = "http://example.invalid/";
    // The URL action sets script ID 11 and copies the current URL in as its only parameter; any
    // other event ID, such as 5, leaves the script with no parameters.
    b.SetEventID(kBannerUrlAction);
    EXPECT_EQ(b.Script().ID(), 11);
    ASSERT_EQ(b.Script().Parameter().Count(), 1);
    EXPECT_EQ(b.Script().Parameter().StringAt(0), b.URL);
    b.SetEventID(5);
    EXPECT_EQ(b.Script().ID(), 5);
    EXPECT_EQ(b.Script().Parameter().Count(), 0);
}

// Hand-assembled banner record: ID 0x01020304, Name "Ad", URL "u", Left -1, Top 2, EventID 11,
// Interval 1000, TypeData 2, D = 44 bytes of GIF. S = 2 + 44 + 25 = 71.
std::vector<uint8_t> GoldenBanner() {
    // The leading tag and the S field are read by the caller, not by Load, which is why the tests
    // read a U16 and a U32 before calling it.
    std::vector<uint8_t> bytes = Hex(
        "D0 1E  47 00 00 00  04 03 02 01  02 00 00 00 41 64  01 00 00 00 75"
        "FF FF FF FF  02 00 00 00  0B 00 00 00  E8 03 00 00  02  2C 00 00 00");
    const std::vector<uint8_t> gif = Hex(kGif5x3);
    bytes.insert(bytes.end(), gif.begin(), gif.end());
    return bytes;
}

TEST(Banner, GoldenRecordLoadsAndResavesIdentically) {
    const std::vector<uint8_t> golden = GoldenBanner();
    ByteReader in(golden);
    ASSERT_EQ(in.U16(), kBannerTag);
    in.U32();
    TBanner b;
    b.Load(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(b.ID, 0x01020304u);
    EXPECT_EQ(b.Name, "Ad");
    EXPECT_EQ(b.URL, "u");
    EXPECT_EQ(b.Left, -1);
    EXPECT_EQ(b.Top, 2);
    EXPECT_EQ(b.EventID(), 11);
    EXPECT_EQ(b.Script().Parameter().StringAt(0), "u");
    EXPECT_EQ(b.Interval, 1000);
    EXPECT_EQ(b.TypeData, tdGIF);
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.Height(), 3);
    // Save writes the tag and S as well, because its output has to equal the whole golden record,
    // header included.
    EXPECT_EQ(Saved(b), golden);

    // Through a stream: ReadFromStream starts after S and leaves the stream behind the record.
    TMemoryStream stream;
    stream.WriteBuffer(golden);
    // A stray byte after the record checks that reading stops at the end of the record rather than
    // at the end of the stream.
    stream.WriteBuffer(Hex("AB"));
    // Position 6 skips the tag (2 bytes) and S (4 bytes), which is where ReadFromStream expects to
    // start.
    stream.SetPosition(6);
    TBanner viaStream;
    viaStream.ReadFromStream(stream);
    EXPECT_EQ(stream.Position(), static_cast<int64_t>(golden.size()));
}

TEST(Banner, TruncatedOrOverlongRecordsRaiseTheReadError) {
    const std::vector<uint8_t> golden = GoldenBanner();
    // Each cut hands Load a body shorter than the full record, from empty (cut 6) up to one byte
    // short, and every one of them must throw.
    for (std::size_t cut = 6; cut < golden.size(); ++cut) {
        ByteReader in(std::span<const uint8_t>(golden.data() + 6, cut - 6));
        TBanner b;
        EXPECT_THROW(b.Load(in), EReadError) << cut;
    }
    // A name length far beyond the record.
    const std::vector<uint8_t> huge = Hex("01 00 00 00  FF FF FF FF 41");
    ByteReader in(huge);
    TBanner b;
    EXPECT_THROW(b.Load(in), EReadError);
}

TEST(Banner, AssignCopiesEverythingIncludingTheID) {
    TBanner source;
    source.ID = 77;
    source.Name = "n";
    source.URL = "w";
    source.Left = 3;
    source.Top = 4;
    source.Interval = 250;
    SetData(source, tdBMP, BmpBytes(6, 2));
    source.SetEventID(11);
    TBanner copy;
    copy.Assign(source);
    EXPECT_EQ(Saved(copy), Saved(source));
    EXPECT_EQ(copy.Width(), 6);
    EXPECT_EQ(copy.Script().Parameter().StringAt(0), "w");
    // Assigning a banner to itself must leave its saved record unchanged.
    copy.Assign(copy);
    EXPECT_EQ(Saved(copy), Saved(source));
}

TEST(Banners, AddGivesDistinctIDsAndAssignCopies) {
    // Banner IDs come from the random generator; the fixed seed makes the test repeatable.
    ScopedRandSeed seed(5);
    TBanners list;
    TBanner* a = list.Add();
    TBanner* b = list.Add();
    EXPECT_NE(a->ID, b->ID);
    EXPECT_EQ(list.FindByID(b->ID), b);
    EXPECT_EQ(list.GetBanner(2), nullptr);
    EXPECT_EQ(list.GetBanner(-1), nullptr);
    a->Name = "first";
    TBanners copy;
    // A banner already in the target shows that Assign replaces the contents: the count is 2, not
    // 3.
    copy.Add();
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetBanner(0)->ID, a->ID);
    EXPECT_EQ(copy.GetBanner(0)->Name, "first");
    // The copy holds new banner objects, not the source's pointers.
    EXPECT_NE(copy.GetBanner(0), a);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // The list owns its banners as components, so Clear frees them and the component count drops
    // to zero.
    EXPECT_EQ(list.ComponentCount(), 0);
}

TEST(BannerContainer, SizeIsTheLargestOfItsBanners) {
    TBanners store;
    TBannerContainer slot;
    slot.Banners = &store;
    // A slot with no banners measures 0 x 0.
    EXPECT_EQ(slot.Width(), 0);
    EXPECT_EQ(slot.Height(), 0);
    SetData(*store.Add(), tdBMP, BmpBytes(10, 2));
    SetData(*store.Add(), tdBMP, BmpBytes(4, 8));
    slot.AddBanner(store.GetBanner(0));
    slot.AddBanner(store.GetBanner(1));
    // Each dimension is taken on its own: the width 10 comes from the first banner and the height
    // 8 from the second.
    EXPECT_EQ(slot.Width(), 10);
    EXPECT_EQ(slot.Height(), 8);
}

// Hand-assembled container: ID 9, Name "Top", SkinID 3, two banner IDs (5 known, 6 unknown),
// Left 10, Top 20. S = 4 * 2 + 3 + 24 = 35.
const char* const kGoldenContainer =
    "D1 1E  23 00 00 00  09 00 00 00  03 00 00 00 54 6F 70  03 00 00 00  02 00 00 00"
    "05 00 00 00  06 00 00 00  0A 00 00 00  14 00 00 00";

TEST(BannerContainer, GoldenRecordResolvesKnownBannersOnly) {
    TBanners store;
    // Only ID 5 exists in the store, so ID 6 from the record cannot be resolved.
    store.Add()->ID = 5;
    TBannerContainer slot;
    slot.Banners = &store;
    const std::vector<uint8_t> golden = Hex(kGoldenContainer);
    ByteReader in(golden);
    ASSERT_EQ(in.U16(), kBannerContainerTag);
    in.U32();
    slot.Load(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(slot.ID, 9u);
    EXPECT_EQ(slot.Name, "Top");
    EXPECT_EQ(slot.SkinID, 3u);
    EXPECT_EQ(slot.Left, 10);
    EXPECT_EQ(slot.Top, 20);
    // The unknown ID is dropped at load time, so only one banner remains.
    ASSERT_EQ(slot.Count(), 1);
    EXPECT_EQ(slot.GetBanner(0), store.GetBanner(0));

    // With banner 6 present too, the record re-saves byte for byte.
    store.Add()->ID = 6;
    TBannerContainer full;
    full.Banners = &store;
    // subspan(6) skips the tag and S in the same way that the two reads above do.
    ByteReader again(std::span<const uint8_t>(golden).subspan(6));
    full.Load(again);
    // A byte-for-byte re-save needs both IDs to resolve, which is why the second load uses a store
    // that holds 6.
    EXPECT_EQ(Saved(full), golden);

    // A banner count far larger than the bytes that follow it must raise EReadError.
    const std::vector<uint8_t> hugeCount = Hex("09 00 00 00  00 00 00 00  03 00 00 00  FF FF FF 3F  05 00 00 00");
    ByteReader bad(hugeCount);
    TBannerContainer other;
    EXPECT_THROW(other.Load(bad), EReadError);
}

TEST(BannerContainer, AssignOwnsItsCopiesAndFreesThemOnTheNextAssign) {
    TBanners store;
    TBannerContainer source;
    source.Banners = &store;
    source.Name = "s";
    source.AddBanner(store.Add());
    source.AddBanner(store.Add());
    TBannerContainer copy;
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 2);
    // Assign gives the copy new banner objects that carry the source banners' IDs, owned by the
    // copy and not by the store.
    EXPECT_NE(copy.GetBanner(0), source.GetBanner(0));
    EXPECT_EQ(copy.GetBanner(0)->ID, source.GetBanner(0)->ID);
    EXPECT_EQ(copy.GetBanner(0)->Owner(), &copy);
    EXPECT_EQ(copy.ComponentCount(), 2);
    // Assigning again frees the first set of copies, so the component count stays at 2 instead of
    // growing to 4.
    copy.Assign(source);
    EXPECT_EQ(copy.ComponentCount(), 2) << "the earlier copies were freed";
    copy.Clear();
    EXPECT_EQ(copy.ComponentCount(), 0);
    source.Clear();  // references only: the store keeps its banners
    EXPECT_EQ(store.Count(), 2);
}

TEST(BannerContainerManager, AddSharesTheStoreAndAssignCopiesEverySlot) {
    ScopedRandSeed seed(9);
    TBanners store;
    TBannerContainerManager manager;
    manager.Banners = &store;
    TBannerContainer* a = manager.Add();
    TBannerContainer* b = manager.Add();
    // Add gives each new container the manager's store.
    EXPECT_EQ(a->Banners, &store);
    EXPECT_NE(a->ID, b->ID);
    a->AddBanner(store.Add());
    TBannerContainerManager copy;
    copy.Assign(manager);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetContainer(0)->ID, a->ID);
    // The copied container keeps its one banner.
    EXPECT_EQ(copy.GetContainer(0)->Count(), 1);
    EXPECT_EQ(copy.GetContainer(2), nullptr);
    manager.Clear();
    EXPECT_EQ(manager.Count(), 0);
}

}  // namespace
}  // namespace mosaro
