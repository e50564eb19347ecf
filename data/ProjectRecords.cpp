// The records of the project body: one reader per tag, and the writer that emits every record in
// its fixed order.
#include <algorithm>
#include <array>
#include <cstring>

#include "classlib/ByteReader.h"
#include "classlib/Streams.h"
#include "data/Project.h"

namespace mosaro {

namespace {

// These numbers are the tags stored in record headers, and records are found by them, so changing
// a value makes stored bodies read differently. kTagEnd closes the body. kTagOldMenuTree and
// kTagTextPairs have cases in ReadRecord, but WriteBody writes neither.
enum : uint16_t {
    kTagEnd = 7850,
    kTagPicture = 7856,
    kTagSound = 7857,
    kTagSoundSlot = 7858,
    kTagLayout = 7859,
    kTagPieceOptions = 7860,
    kTagTextPairs = 7861,
    kTagPictureMode = 7862,
    kTagTimeTrial = 7863,
    kTagRange = 7866,
    kTagPictureSetting = 7867,
    kTagPictureLayout = 7868,
    kTagSingleSkin = 7870,
    kTagSkinButton = 7871,
    kTagPlayRect = 7873,
    kTagAbout = 7874,
    kTagBackground = 7875,
    kTagSkin = 7876,
    kTagTitle = 7877,
    kTagIcon = 7878,
    kTagSoundOn = 7879,
    kTagWallpaperSetting = 7880,
    kTagActionGroup = 7881,
    kTagOldMenuTree = 7882,
    kTagClockArea = 7883,
    kTagSelection = 7884,
    kTagPieceShapes = 7885,
    kTagUseFixedShapes = 7886,
    kTagBoardOptions = 7887,
    kTagMenuTree = 7890,
    kTagSoundFormats = 7891,
    kTagSplash = 7892,
    kTagSkinButtonAction = 7893,
    kTagStartScript = 7894,
    kTagExitScript = 7895,
    kTagWinScript = 7896,
    kTagHighscoreEntry = 7897,
};

// Bytes per piece record in a stored cut. ReadLayoutData accepts a cut only when its data is
// exactly X x Y times this size.
constexpr uint32_t kPieceRecordSize = 40;

// Every format check in this file throws this same project-data error.
[[noreturn]] void InvalidData() { throw EExecDataError(kInvalidProjectData); }

// The extra area {u32 E, E bytes}: the bytes are passed over, E is returned.
uint32_t ReadExtra(ByteReader& in) {
    // The extra length is read before its bytes are skipped. A record written by WriteBody always
    // has E = 0 here, so nothing is skipped.
    const uint32_t extra = in.U32();
    in.Skip(extra);
    return extra;
}

// A fixed block of Block bytes whose S says how long it is: at most Block bytes are taken (the
// rest stays zero), a longer S is passed over. The block's last u32 is E; E bytes follow.
template <std::size_t Block>
std::array<uint8_t, Block> ReadBlock(ByteReader& in, uint32_t size, uint32_t& extra) {
    // The block starts zeroed, so a short S leaves its tail, E included, at 0. With Block 12 and S
    // 8, eight bytes are read, E is 0 and nothing more is skipped. With S 20, twelve bytes are
    // read and eight skipped; E is then taken from block bytes 8 to 11, and E more bytes are
    // skipped.
    std::array<uint8_t, Block> block{};
    const uint32_t take = std::min<uint32_t>(size, Block);
    in.Bytes(block.data(), take);
    in.Skip(size - take);
    std::memcpy(&extra, block.data() + Block - 4, 4);
    in.Skip(extra);
    return block;
}

template <typename T>
T At(const uint8_t* block, std::size_t offset) {
    // memcpy reads the value at any offset without needing alignment, and it takes the bytes in
    // the host's byte order.
    T v;
    std::memcpy(&v, block + offset, sizeof v);
    return v;
}

// The piece records of a stored cut: L bytes that hold exactly X x Y records. L bytes of any other
// length are passed over and give no records (the cut is then not used).
std::vector<uint8_t> ReadLayoutData(ByteReader& in, uint64_t length, uint32_t piecesX, uint32_t piecesY) {
    // The product is taken in 64 bits so that a large grid cannot wrap; 65536 x 65536 x 40 is past
    // 32 bits but still compares correctly. A 4 x 5 grid needs exactly 800 bytes. With 801 bytes,
    // all 801 are skipped and an empty vector comes back.
    if (uint64_t{piecesX} * piecesY * kPieceRecordSize != length) {
        in.Skip(length);
        return {};
    }
    return in.Bytes(length);
}

// Reads a u32 length and then that many bytes, the shape WriteBlob writes.
std::vector<uint8_t> ReadBlob(ByteReader& in) { return in.Bytes(in.Length()); }

std::vector<uint32_t> ReadWords(ByteReader& in, uint32_t count) {
    std::vector<uint32_t> words;
    // The count comes from the caller, either as S/4 or as a stored count, and the words are read
    // one by one.
    for (uint32_t i = 0; i < count; ++i) words.push_back(in.U32());
    return words;
}

void ReadMenuLevel(ByteReader& in, TMenuTree& list, bool withScripts, int depth) {
    // The depth check bounds the recursion over nested levels. A tree deeper than kMaxMenuDepth
    // rejects the whole body.
    if (depth > TMosaroProject2::kMaxMenuDepth) InvalidData();
    const uint32_t count = in.U32();
    // Each item is read field by field in the order WriteMenuLevel writes them. Its children are
    // then read as a nested level, and only after that is the item moved into the list.
    for (uint32_t i = 0; i < count; ++i) {
        TMenuExRec item;
        item.ID = in.U32();
        item.ParentID = in.U32();
        item.Level = in.U8();
        item.Name = in.String();
        item.Caption = in.String();
        item.Visible = in.U8();
        item.Script->SetID(static_cast<int32_t>(in.U32()));
        // Only the current menu tag stores a script length and bytes. Under the old tag the stream
        // goes straight from the script ID to Kept. A zero length leaves the script with just its
        // ID set.
        if (withScripts) {
            const uint32_t m = in.Length();
            if (m > 0) {
                // Load reads from a sub-reader of the script's m bytes, not from the main stream.
                ByteReader nested = in.Sub(m);
                item.Script->Load(nested);
            }
        }
        item.Kept = in.U32();
        ReadMenuLevel(in, item.Children, withScripts, depth + 1);
        list.push_back(std::move(item));
    }
}

// Mirrors ReadMenuLevel with scripts on. Each item writes its fields, its script ID, its script
// bytes behind a u32 length and Kept, then its children as a nested level that starts with their
// count. A leaf writes a child count of 0, which ends the recursion on both sides.
void WriteMenuLevel(ByteWriter& out, const TMenuTree& list) {
    out.U32(static_cast<uint32_t>(list.size()));
    for (const TMenuExRec& item : list) {
        out.U32(item.ID);
        out.U32(item.ParentID);
        out.U8(item.Level);
        out.String(item.Name);
        out.String(item.Caption);
        out.U8(item.Visible);
        out.U32(static_cast<uint32_t>(item.Script->ID()));
        // The script is saved into its own writer first so that its length can go ahead of it. The
        // length is written even when it is 0, because ReadMenuLevel reads a length for every item
        // under the current menu tag.
        ByteWriter script;
        item.Script->Save(script);
        out.U32(static_cast<uint32_t>(script.Size()));
        out.Bytes(script.Data());
        out.U32(item.Kept);
        WriteMenuLevel(out, item.Children);
    }
}

// Opens a record whose S is known up front.
void Open(ByteWriter& out, uint16_t tag, uint64_t size) {
    // Writes the six-byte record header: the u16 tag, then the u32 S. Only the low 32 bits of size
    // are kept. The caller works S out so that it matches what the tag's case in ReadRecord takes
    // from it.
    out.U16(tag);
    out.U32(static_cast<uint32_t>(size));
}

// Writes a u32 byte count, then the bytes, which is the shape ReadBlob reads back. An empty vector
// writes only a count of 0.
void WriteBlob(ByteWriter& out, const std::vector<uint8_t>& bytes) {
    out.U32(static_cast<uint32_t>(bytes.size()));
    out.Bytes(bytes);
}

// An action-item or other nested stream written behind its length as a record of its own.
template <typename T>
std::vector<uint8_t> Nested(const T& object) {
    // The object saves itself into a memory stream, and its bytes are taken out, so the caller has
    // the length before it opens the record that carries them.
    TMemoryStream stream;
    object.SaveToStream(stream);
    return stream.TakeData();
}

}  // namespace

// ReadBody has already taken the tag and S. Each case reads the payload fields in the order
// WriteBody writes them, and selectionRead is set only by the selection record.
void TMosaroProject2::ReadRecord(uint16_t tag, uint32_t size, ByteReader& in, bool& selectionRead) {
    // Holds the extra length of a wallpaper setting, the one case that stores E in the new entry
    // rather than in a project field.
    uint32_t extra = 0;
    switch (tag) {
        case kTagPicture:
        case kTagSound: {
            const uint32_t id = in.U32();
            std::string name = in.String();
            // S is the length of the data alone. The ID and name before it, and the extra area
            // after it, are read outside S.
            std::vector<uint8_t> data = in.Bytes(size);
            const uint32_t e = ReadExtra(in);
            // Pictures and sounds share one layout; the tag only decides which list gets the
            // entry.
            if (tag == kTagPicture)
                Pictures.push_back({id, std::move(name), std::move(data), e});
            else
                Sounds.push_back({id, std::move(name), std::move(data), e});
            break;
        }
        case kTagSoundSlot: {
            TSoundEventSlot slot;
            slot.SlotID = in.U32();
            // The ID count comes from S, so S = 12 gives three sound IDs. The slot ID and the
            // extra area lie outside S.
            slot.SoundIDs = ReadWords(in, size / 4);
            slot.Extra = ReadExtra(in);
            SoundSlots.push_back(std::move(slot));
            break;
        }
        case kTagLayout: {
            // The check keeps size - 12 from wrapping as an unsigned value. The 12 bytes are the
            // two grid counts and the extra length, so S = 252 leaves 240 bytes, the exact data
            // for a 2 x 3 grid of 40-byte records.
            if (size < 12) InvalidData();
            LayoutPiecesX = in.U32();
            LayoutPiecesY = in.U32();
            LayoutData = ReadLayoutData(in, size - 12, LayoutPiecesX, LayoutPiecesY);
            LayoutExtra = ReadExtra(in);
            // A stored cut whose records do not match its grid is dropped: the picture is cut anew.
            if (LayoutData.empty()) {
                LayoutPiecesX = 0;
                LayoutPiecesY = 0;
            }
            break;
        }
        case kTagPictureLayout: {
            // The 16 bytes add the picture ID to the two grid counts and the extra length. A cut
            // that does not match its grid is not kept at all.
            if (size < 16) InvalidData();
            TPictureLayout layout;
            layout.PictureID = in.U32();
            layout.PiecesX = in.U32();
            layout.PiecesY = in.U32();
            layout.Data = ReadLayoutData(in, size - 16, layout.PiecesX, layout.PiecesY);
            layout.Extra = ReadExtra(in);
            if (!layout.Data.empty()) PictureLayouts.push_back(std::move(layout));
            break;
        }
        case kTagPieceOptions: {
            // Bytes 0 to 2 are the options, byte 3 is padding, the colour sits at offset 4, and
            // the u32 at offset 8 is the extra length.
            const auto b = ReadBlock<12>(in, size, PieceOptionsExtra);
            PieceScale = b[0];
            Magnet = b[1];
            PieceOutline = b[2];
            OutlineColor = At<uint32_t>(b.data(), 4);
            break;
        }
        case kTagRange: {
            // Min and max are at offsets 0 and 4, StoreLayout is at 8, and the extra length is at
            // 12.
            const auto b = ReadBlock<16>(in, size, RangeExtra);
            MinPieces = At<int32_t>(b.data(), 0);
            MaxPieces = At<int32_t>(b.data(), 4);
            StoreLayout = At<uint32_t>(b.data(), 8);
            break;
        }
        case kTagPictureSetting: {
            TPictureSetting setting;
            // A zero S still adds a setting with default values. A non-zero S is not checked
            // further, because the fields are read directly from the stream.
            if (size != 0) {
                setting.PictureID = in.U32();
                setting.MinPieces = in.I32();
                setting.MaxPieces = in.I32();
                setting.StoreLayout = in.U8();
                setting.Extra = ReadExtra(in);
            }
            PictureSettings.push_back(setting);
            break;
        }
        case kTagPictureMode: {
            // Only byte 0 of the 8-byte block is used. Bytes 1 to 3 are padding, and bytes 4 to 7
            // hold the extra length.
            PictureMode = ReadBlock<8>(in, size, PictureModeExtra)[0];
            break;
        }
        case kTagTimeTrial: {
            const auto b = ReadBlock<12>(in, size, TimeTrialExtra);
            TimeTrialMode = b[0];
            // TimeLimit sits at offset 4, after the mode byte and its three pad bytes.
            TimeLimit = At<uint32_t>(b.data(), 4);
            break;
        }
        case kTagSingleSkin: {
            // A zero-sized record leaves the current skin look, bitmap and extra unchanged.
            if (size > 0) {
                SkinLook = in.U16();
                SkinBitmap = ReadBlob(in);
                SkinExtra = ReadExtra(in);
            }
            break;
        }
        case kTagSkinButton: {
            TSkinButton& button = NewSkinButton();
            button.ID = in.U32();
            button.Left = in.I32();
            button.Top = in.I32();
            button.Normal = ReadBlob(in);
            button.Up = ReadBlob(in);
            button.Down = ReadBlob(in);
            button.Fourth = ReadBlob(in);
            button.Width = in.U32();
            button.Height = in.U32();
            button.ActionCode = in.U32();
            button.Kept = in.U32();
            // Each image is absent or exactly Width x Height pixels: the buttons are drawn from them.
            // An image of another size is dropped; the button keeps its place, action and other
            // images.
            const bool sane = button.Width <= TSkinButton::kMaxSide && button.Height <= TSkinButton::kMaxSide;
            // The product is taken in 64 bits. A 32 x 16 button needs 32 * 16 * 4 = 2048 bytes per
            // image, so an image of 2048 bytes stays and one of 2047 bytes is cleared. When either
            // side is above kMaxSide, every non-empty image is cleared.
            const uint64_t pixelBytes = uint64_t{button.Width} * button.Height * 4;
            for (auto* image : {&button.Normal, &button.Up, &button.Down, &button.Fourth})
                if (!image->empty() && (!sane || image->size() != pixelBytes)) image->clear();
            break;
        }
        case kTagPlayRect: {
            const auto b = ReadBlock<20>(in, size, PlayRectExtra);
            // Left, top, width and height are at offsets 0, 4, 8 and 12; the extra length is at
            // 16.
            PlayRect = {At<int32_t>(b.data(), 0), At<int32_t>(b.data(), 4), At<int32_t>(b.data(), 8),
                        At<int32_t>(b.data(), 12)};
            break;
        }
        case kTagAbout: {
            AboutPicture = ReadBlob(in);
            AboutExtra = ReadExtra(in);
            break;
        }
        case kTagBackground: {
            // The style is at offset 0 of the block, and the extra length at offset 4.
            BackgroundStyle = At<uint32_t>(ReadBlock<8>(in, size, BackgroundExtra).data(), 0);
            break;
        }
        case kTagSkin: {
            TSkinRec& skin = NewSkin();
            skin.ID = in.U32();
            skin.Look = in.U16();
            skin.Bitmap = ReadBlob(in);
            skin.Kept = in.U32();
            skin.ButtonIDs = ReadWords(in, in.Count(4));
            // Braced list elements are evaluated left to right, so the four values are read in the
            // order Left, Top, Width, Height.
            skin.PlayRect = {in.I32(), in.I32(), in.I32(), in.I32()};
            skin.Kept2 = in.U32();
            skin.Kept3 = in.U32();
            break;
        }
        case kTagTitle: {
            Title = in.String();
            TitleExtra = ReadExtra(in);
            break;
        }
        case kTagIcon: {
            const std::vector<uint8_t> bytes = ReadBlob(in);
            // An empty blob leaves the icon already loaded in place. The extra area is read either
            // way.
            if (!bytes.empty()) {
                TMemoryStream stream(bytes);
                Icon.LoadFromStream(stream);
            }
            IconExtra = ReadExtra(in);
            break;
        }
        case kTagSoundOn: {
            SoundOn = in.U8();
            FormPosition = in.U8();
            SoundOnExtra = ReadExtra(in);
            break;
        }
        case kTagWallpaperSetting: {
            // The extra length read from the block is kept in the new setting.
            const auto b = ReadBlock<16>(in, size, extra);
            WallpaperSettings.push_back(
                {At<uint32_t>(b.data(), 0), At<uint32_t>(b.data(), 4), At<uint32_t>(b.data(), 8), extra});
            break;
        }
        case kTagActionGroup: {
            // The group's bytes sit behind a u32 length. Load reads from a sub-reader of just
            // those bytes, and the group is appended once it has loaded.
            auto group = std::make_unique<TActionGroup>();
            ByteReader nested = in.Sub(in.Length());
            group->Load(nested);
            ActionGroups.push_back(std::move(group));
            break;
        }
        case kTagMenuTree:
        case kTagOldMenuTree: {
            // Clearing first means the last menu-tree record in the body is the one that counts. A
            // zero S leaves the tree empty.
            MenuTree.clear();
            if (size > 0) ReadMenuLevel(in, MenuTree, tag == kTagMenuTree, 0);
            break;
        }
        case kTagSelection: {
            WallpaperIndex = in.I32();
            SkinIndex = in.I32();
            // This flag is passed back through ReadBody to CountPicturesAndSelect, which is how it
            // learns that a selection record was present.
            selectionRead = true;
            break;
        }
        case kTagPieceShapes: {
            TPieceShapeList shapes;
            shapes.PictureID = in.U32();
            shapes.Shapes = ReadWords(in, in.Count(4));
            PieceShapes.push_back(std::move(shapes));
            break;
        }
        case kTagUseFixedShapes: {
            UseFixedShapes = in.U8();
            break;
        }
        case kTagClockArea: {
            TClockArea area;
            area.ID = in.U32();
            area.SkinID = in.U32();
            area.Left = in.I32();
            area.Top = in.I32();
            area.Width = in.I32();
            area.Height = in.I32();
            area.Transparent = in.U8();
            area.Flag = in.U8();
            area.BackColor = in.U32();
            area.Font.Color = in.U32();
            area.Font.Name = in.String();
            area.Font.Height = in.I32();
            area.Font.Size = in.I32();
            area.Font.Style = in.U8();
            area.Data = ReadBlob(in);
            ClockAreas.push_back(std::move(area));
            break;
        }
        case kTagBoardOptions: {
            NoPieceRotation = in.U8();
            NoPieceShadow = in.U8();
            FlatPiece = in.U8();
            break;
        }
        case kBannerTag: {
            // The banner reads itself from the main stream, not from a sub-reader of S bytes, so
            // its Load decides how much of the stream is used.
            Banners.Add()->Load(in);
            break;
        }
        case kBannerContainerTag: {
            BannerContainers.Add()->Load(in);
            break;
        }
        case kTagSoundFormats:
        case kTagSplash: {
            if (size == 0) break;  // nothing stored
            // The S bytes are copied into a memory stream first, so the loader reads only this
            // record's bytes.
            TMemoryStream nested(in.Bytes(size));
            if (tag == kTagSoundFormats)
                SoundFormats.LoadFromStream(nested);
            else
                Splash.LoadFromStream(nested);
            break;
        }
        case kTagSkinButtonAction: {
            TSkinButtonAction& action = NewSkinButtonAction();
            action.ID = in.U32();
            action.ButtonID = in.U32();
            // The script sits behind its u32 length. A zero length leaves the script unloaded, and
            // Kept is read either way.
            const uint32_t m = in.Length();
            if (m > 0) {
                ByteReader nested = in.Sub(m);
                action.Script->Load(nested);
            }
            action.Kept = in.U32();
            break;
        }
        case kTagStartScript:
        case kTagExitScript:
        case kTagWinScript: {
            // A zero S leaves the script as it was. WriteBody writes no record for a script with
            // no scripts in it, so such a script stays in its current state after reading.
            if (size == 0) break;
            // The sub-reader holds exactly the S bytes, and the tag picks the start, exit or win
            // script to load.
            ByteReader nested = in.Sub(size);
            (tag == kTagStartScript ? StartScript : tag == kTagExitScript ? ExitScript : WinScript).Load(nested);
            break;
        }
        case kTagHighscoreEntry: {
            HighscoreEntry.UseHtmlEntry = in.U8();
            HighscoreEntry.ShowTable = in.U8();
            HighscoreEntry.PageName = in.String();
            HighscoreEntry.Width = in.U32();
            HighscoreEntry.Height = in.U32();
            break;
        }
        case kTagTextPairs: {
            TextPairs.clear();
            // Pairs are read until the S-byte sub-reader is used up. Each pair is two strings, a
            // flag byte and an extra area, and an earlier list is replaced.
            ByteReader items = in.Sub(size);
            while (!items.AtEnd()) {
                TMenuRec pair;
                pair.First = items.String();
                pair.Second = items.String();
                pair.Flag = items.U8();
                pair.Extra = ReadExtra(items);
                TextPairs.push_back(std::move(pair));
            }
            break;
        }
        // An S larger than what remains rejects the body rather than skipping past the end of the
        // stream. ReadBody holds the End record to the same rule.
        default:
            // Not a record of the body: passed over by its size.
            if (size > in.Remaining()) InvalidData();
            in.Skip(size);
            break;
    }
}

void TMosaroProject2::ReadBody(ByteReader& in) {
    uint8_t shortString[4];
    in.Bytes(shortString, sizeof shortString);
    // The body must start with these four magic bytes, which WriteBody writes first.
    if (std::memcmp(shortString, "\x03PZZ", 4) != 0) InvalidData();
    WallpaperCount = 0;
    PictureCount = 0;
    bool selectionRead = false;
    // The loop has no record count; it stops only at the End record.
    for (;;) {
        const uint16_t tag = in.U16();
        const uint32_t size = in.U32();
        if (tag == kTagEnd) {
            // The End record's S is checked the same way as an unknown record's S before it is
            // passed over.
            if (size > in.Remaining()) InvalidData();
            in.Skip(size);
            break;
        }
        ReadRecord(tag, size, in, selectionRead);
    }
    // Runs once every record has been read, and is told whether a selection record was seen.
    CountPicturesAndSelect(selectionRead);
}

std::vector<uint8_t> TMosaroProject2::WriteBody() const {
    ByteWriter out;
    out.Bytes("\x03PZZ", 4);
    // For a picture or sound, S counts only the data bytes, and the trailing 0 is an empty extra
    // area.
    for (const TBMPData& p : Pictures) {
        Open(out, kTagPicture, p.Stream.size());
        out.U32(p.ID);
        out.String(p.Name);
        out.Bytes(p.Stream);
        out.U32(0);
    }
    for (const TWaveData& s : Sounds) {
        Open(out, kTagSound, s.Stream.size());
        out.U32(s.ID);
        out.String(s.Name);
        out.Bytes(s.Stream);
        out.U32(0);
    }
    for (const TSoundEventSlot& slot : SoundSlots) {
        // S is four bytes per sound ID, which the reader turns back into the ID count as S/4.
        Open(out, kTagSoundSlot, 4 * uint64_t{slot.SoundIDs.size()});
        out.U32(slot.SlotID);
        for (uint32_t id : slot.SoundIDs) out.U32(id);
        out.U32(0);
    }
    // A grid with no rows or columns is not written. Because the reader zeroes both counts when it
    // drops a cut, a dropped cut is not written back.
    if (LayoutPiecesX >= 1 && LayoutPiecesY >= 1) {
        Open(out, kTagLayout, LayoutData.size() + 12);
        out.U32(LayoutPiecesX);
        out.U32(LayoutPiecesY);
        out.Bytes(LayoutData);
        out.U32(0);
    }
    for (const TPictureLayout& layout : PictureLayouts) {
        Open(out, kTagPictureLayout, layout.Data.size() + 16);
        out.U32(layout.PictureID);
        out.U32(layout.PiecesX);
        out.U32(layout.PiecesY);
        out.Bytes(layout.Data);
        out.U32(0);
    }
    // This writes the 12-byte block that ReadBlock<12> takes apart: three option bytes, a zero pad
    // byte, the colour at offset 4, and E = 0 last.
    Open(out, kTagPieceOptions, 12);
    out.U8(PieceScale);
    out.U8(Magnet);
    out.U8(PieceOutline);
    out.U8(0);
    out.U32(OutlineColor);
    out.U32(0);
    Open(out, kTagRange, 16);
    out.I32(MinPieces);
    out.I32(MaxPieces);
    out.U32(StoreLayout);
    out.U32(0);
    for (const TPictureSetting& s : PictureSettings) {
        // 17 = three 4-byte fields, one StoreLayout byte and the 4-byte extra length.
        Open(out, kTagPictureSetting, 17);
        out.U32(s.PictureID);
        out.I32(s.MinPieces);
        out.I32(s.MaxPieces);
        out.U8(s.StoreLayout);
        out.U32(0);
    }
    Open(out, kTagPictureMode, 8);
    out.U8(PictureMode);
    out.Zeros(3);
    out.U32(0);
    Open(out, kTagTimeTrial, 12);
    out.U8(TimeTrialMode);
    out.Zeros(3);
    out.U32(TimeLimit);
    out.U32(0);
    // 10 = the u16 look, the bitmap's u32 length and the extra length. S is therefore never 0, so
    // the reader always takes this record.
    Open(out, kTagSingleSkin, SkinBitmap.size() + 10);
    out.U16(SkinLook);
    WriteBlob(out, SkinBitmap);
    out.U32(0);
    for (const TSkinButton& b : SkinButtons) {
        // The stored size counts 16 bytes more than follow it; readers follow the fields.
        Open(out, kTagSkinButton, b.Normal.size() + b.Up.size() + b.Down.size() + b.Fourth.size() + 60);
        out.U32(b.ID);
        out.I32(b.Left);
        out.I32(b.Top);
        WriteBlob(out, b.Normal);
        WriteBlob(out, b.Up);
        WriteBlob(out, b.Down);
        WriteBlob(out, b.Fourth);
        out.U32(b.Width);
        out.U32(b.Height);
        out.U32(b.ActionCode);
        out.U32(b.Kept);
    }
    // A play area of zero width or height is left out, so on reading PlayRect keeps its earlier
    // value.
    if (PlayRect.Width != 0 && PlayRect.Height != 0) {
        Open(out, kTagPlayRect, 20);
        out.I32(PlayRect.Left);
        out.I32(PlayRect.Top);
        out.I32(PlayRect.Width);
        out.I32(PlayRect.Height);
        out.U32(0);
    }
    Open(out, kTagAbout, AboutPicture.size() + 8);
    WriteBlob(out, AboutPicture);
    out.U32(0);
    Open(out, kTagBackground, 8);
    out.U32(BackgroundStyle);
    out.U32(0);
    for (const TSkinRec& skin : Skins) {
        // 42 = ID 4, look 2, bitmap length 4, Kept 4, button count 4, rectangle 16, and Kept2 with
        // Kept3 8. The bitmap and 4 bytes per button ID come on top of that.
        Open(out, kTagSkin, skin.Bitmap.size() + 4 * uint64_t{skin.ButtonIDs.size()} + 42);
        out.U32(skin.ID);
        out.U16(skin.Look);
        WriteBlob(out, skin.Bitmap);
        out.U32(skin.Kept);
        out.U32(static_cast<uint32_t>(skin.ButtonIDs.size()));
        for (uint32_t id : skin.ButtonIDs) out.U32(id);
        out.I32(skin.PlayRect.Left);
        out.I32(skin.PlayRect.Top);
        out.I32(skin.PlayRect.Width);
        out.I32(skin.PlayRect.Height);
        out.U32(skin.Kept2);
        out.U32(skin.Kept3);
    }
    Open(out, kTagTitle, Title.size() + 8);
    out.String(Title);
    out.U32(0);
    {
        // The icon bytes behind their length, then an empty extra area; the reader loads the icon
        // only when these bytes are not empty.
        const std::vector<uint8_t>& icon = Icon.Bytes();
        Open(out, kTagIcon, icon.size() + 8);
        WriteBlob(out, icon);
        out.U32(0);
    }
    Open(out, kTagSoundOn, 6);
    out.U8(SoundOn);
    out.U8(FormPosition);
    out.U32(0);
    // Three u32 values and E = 0 fill the 16-byte block that the reader takes with ReadBlock<16>.
    for (const TWallpaperSetting& w : WallpaperSettings) {
        Open(out, kTagWallpaperSetting, 16);
        out.U32(w.PictureID);
        out.U32(w.BackgroundStyle);
        out.U32(w.Kept);
        out.U32(0);
    }
    for (const auto& group : ActionGroups) {
        const std::vector<uint8_t> bytes = Nested(*group);
        // S covers the group's bytes plus their u32 length prefix; no extra area follows an action
        // group.
        Open(out, kTagActionGroup, bytes.size() + 4);
        WriteBlob(out, bytes);
    }
    {
        // The tree goes into its own writer first, because S comes before it and depends on the
        // whole nested tree. It is always written under the current menu tag, with scripts
        // included. Its S is at least 4 for the top-level count, so the reader always reads it.
        ByteWriter tree;
        WriteMenuLevel(tree, MenuTree);
        Open(out, kTagMenuTree, tree.Size());
        out.Bytes(tree.Data());
    }
    // Two i32 indexes with no extra area; reading them back is what sets selectionRead.
    Open(out, kTagSelection, 8);
    out.I32(WallpaperIndex);
    out.I32(SkinIndex);
    for (const TPieceShapeList& shapes : PieceShapes) {
        // 8 = the picture ID and the stored word count.
        Open(out, kTagPieceShapes, 4 * uint64_t{shapes.Shapes.size()} + 8);
        out.U32(shapes.PictureID);
        out.U32(static_cast<uint32_t>(shapes.Shapes.size()));
        for (uint32_t word : shapes.Shapes) out.U32(word);
    }
    Open(out, kTagUseFixedShapes, 1);
    out.U8(UseFixedShapes);
    for (const TClockArea& area : ClockAreas) {
        Open(out, kTagClockArea, area.Data.size() + area.Font.Name.size() + 51);
        out.U32(area.ID);
        out.U32(area.SkinID);
        out.I32(area.Left);
        out.I32(area.Top);
        out.I32(area.Width);
        out.I32(area.Height);
        out.U8(area.Transparent);
        out.U8(area.Flag);
        out.U32(area.BackColor);
        out.U32(area.Font.Color);
        out.String(area.Font.Name);
        out.I32(area.Font.Height);
        out.I32(area.Font.Size);
        out.U8(area.Font.Style);
        WriteBlob(out, area.Data);
    }
    Open(out, kTagBoardOptions, 3);
    out.U8(NoPieceRotation);
    out.U8(NoPieceShadow);
    out.U8(FlatPiece);
    // No header is opened for banners or their containers here; each object's Save writes to out
    // itself.
    for (int i = 0; i < Banners.Count(); ++i) Banners.GetBanner(i)->Save(out);
    for (int i = 0; i < BannerContainers.Count(); ++i) BannerContainers.GetContainer(i)->Save(out);
    {
        // Both are written with S equal to their stream's length and no extra area; the reader
        // copies exactly those S bytes into a memory stream.
        const std::vector<uint8_t> formats = Nested(SoundFormats);
        Open(out, kTagSoundFormats, formats.size());
        out.Bytes(formats);
        const std::vector<uint8_t> splash = Nested(Splash);
        Open(out, kTagSplash, splash.size());
        out.Bytes(splash);
    }
    for (const TSkinButtonAction& action : SkinButtonActions) {
        ByteWriter script;
        action.Script->Save(script);
        // The script is saved first to learn its size; 16 = ID, button ID, the script's length
        // prefix and Kept.
        Open(out, kTagSkinButtonAction, script.Size() + 16);
        out.U32(action.ID);
        out.U32(action.ButtonID);
        WriteBlob(out, script.Data());
        out.U32(action.Kept);
    }
    for (const auto& [tag, script] : {std::pair<uint16_t, const TActionItem*>{kTagStartScript, &StartScript},
                                      {kTagExitScript, &ExitScript},
                                      {kTagWinScript, &WinScript}}) {
        // Because of this skip, a script with nothing in it has no record, and reading leaves that
        // script as it was.
        if (script->ScriptCount() == 0) continue;  // an action without scripts is not stored
        const std::vector<uint8_t> bytes = Nested(*script);
        Open(out, tag, bytes.size());
        out.Bytes(bytes);
    }
    Open(out, kTagHighscoreEntry, HighscoreEntry.PageName.size() + 14);
    out.U8(HighscoreEntry.UseHtmlEntry);
    out.U8(HighscoreEntry.ShowTable);
    out.String(HighscoreEntry.PageName);
    out.U32(HighscoreEntry.Width);
    out.U32(HighscoreEntry.Height);
    // The End record with S = 0 closes the body; ReadBody stops there.
    Open(out, kTagEnd, 0);
    return out.Take();
}

}  // namespace mosaro
