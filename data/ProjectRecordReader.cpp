// Reading the project body: one reader per record tag, found by the tag; records of other tags
// are passed over by their size.
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "classlib/ByteReader.h"
#include "classlib/Streams.h"
#include "data/Project.h"
#include "data/ProjectRecords.h"
#include "engine/PieceRecord.h"

namespace mosaro {

namespace {

[[noreturn]] void InvalidData() { throw EExecDataError(kInvalidProjectData); }

// One record being read: its tag and S, and the project it goes into.
struct TRecordIn {
    TMosaroProject2& project;
    ByteReader& in;
    uint16_t tag;
    uint32_t size;
    bool& selectionRead;  // set once the record of the background and skin selection is read
};

// The extra area {u32 E, E bytes}: the bytes are passed over, E is returned.
uint32_t ReadExtra(ByteReader& in) {
    const uint32_t extra = in.U32();
    in.Skip(extra);
    return extra;
}

// A fixed block of Block bytes whose S says how long it is: at most Block bytes are taken (the
// rest stays zero), a longer S is passed over. The block's last u32 is E; E bytes follow.
template <std::size_t Block>
std::array<uint8_t, Block> ReadBlock(ByteReader& in, uint32_t size, uint32_t& extra) {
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
    T v;
    std::memcpy(&v, block + offset, sizeof v);
    return v;
}

// The piece records of a stored cut: L bytes that hold exactly X x Y records. L bytes of any other
// length are passed over and give no records (the cut is then not used).
std::vector<uint8_t> ReadLayoutData(ByteReader& in, uint64_t length, uint32_t piecesX, uint32_t piecesY) {
    if (uint64_t{piecesX} * piecesY * TPieceRecord::kSize != length) {
        in.Skip(length);
        return {};
    }
    return in.Bytes(length);
}

std::vector<uint8_t> ReadBlob(ByteReader& in) { return in.Bytes(in.Length()); }

std::vector<uint32_t> ReadWords(ByteReader& in, uint32_t count) {
    std::vector<uint32_t> words;
    for (uint32_t i = 0; i < count; ++i) words.push_back(in.U32());
    return words;
}

// A nested script stream behind its u32 length (nothing when the length is 0).
void ReadNestedScript(ByteReader& in, TScriptItem& script) {
    const uint32_t m = in.Length();
    if (m == 0) return;
    ByteReader nested = in.Sub(m);
    script.Load(nested);
}

void ReadMenuLevel(ByteReader& in, TMenuTree& list, bool withScripts, int depth) {
    if (depth > TMosaroProject2::kMaxMenuDepth) InvalidData();
    const uint32_t count = in.U32();
    for (uint32_t i = 0; i < count; ++i) {
        TMenuExRec item;
        item.ID = in.U32();
        item.ParentID = in.U32();
        item.Level = in.U8();
        item.Name = in.String();
        item.Caption = in.String();
        item.Visible = in.U8();
        item.Script->SetID(static_cast<int32_t>(in.U32()));
        if (withScripts) ReadNestedScript(in, *item.Script);
        item.Kept = in.U32();
        ReadMenuLevel(in, item.Children, withScripts, depth + 1);
        list.push_back(std::move(item));
    }
}

// ---- one reader per tag ----

// Pictures and sounds: u32 ID, string Name, S data bytes, extra.
template <typename Record>
Record ReadMedia(TRecordIn& r) {
    const uint32_t id = r.in.U32();
    std::string name = r.in.String();
    std::vector<uint8_t> data = r.in.Bytes(r.size);
    const uint32_t e = ReadExtra(r.in);
    return {id, std::move(name), std::move(data), e};
}

void ReadPicture(TRecordIn& r) { r.project.Pictures.push_back(ReadMedia<TBMPData>(r)); }

void ReadSound(TRecordIn& r) { r.project.Sounds.push_back(ReadMedia<TWaveData>(r)); }

void ReadSoundSlot(TRecordIn& r) {
    TSoundEventSlot slot;
    slot.SlotID = r.in.U32();
    slot.SoundIDs = ReadWords(r.in, r.size / 4);
    slot.Extra = ReadExtra(r.in);
    r.project.SoundSlots.push_back(std::move(slot));
}

void ReadLayout(TRecordIn& r) {
    TMosaroProject2& p = r.project;
    if (r.size < 12) InvalidData();
    p.LayoutPiecesX = r.in.U32();
    p.LayoutPiecesY = r.in.U32();
    p.LayoutData = ReadLayoutData(r.in, r.size - 12, p.LayoutPiecesX, p.LayoutPiecesY);
    p.LayoutExtra = ReadExtra(r.in);
    // A stored cut whose records do not match its grid is dropped: the picture is cut anew.
    if (p.LayoutData.empty()) {
        p.LayoutPiecesX = 0;
        p.LayoutPiecesY = 0;
    }
}

void ReadPictureLayout(TRecordIn& r) {
    if (r.size < 16) InvalidData();
    TPictureLayout layout;
    layout.PictureID = r.in.U32();
    layout.PiecesX = r.in.U32();
    layout.PiecesY = r.in.U32();
    layout.Data = ReadLayoutData(r.in, r.size - 16, layout.PiecesX, layout.PiecesY);
    layout.Extra = ReadExtra(r.in);
    if (!layout.Data.empty()) r.project.PictureLayouts.push_back(std::move(layout));
}

void ReadPieceOptions(TRecordIn& r) {
    TMosaroProject2& p = r.project;
    const auto b = ReadBlock<12>(r.in, r.size, p.PieceOptionsExtra);
    p.PieceScale = b[0];
    p.Magnet = b[1];
    p.PieceOutline = b[2];
    p.OutlineColor = At<uint32_t>(b.data(), 4);
}

void ReadRange(TRecordIn& r) {
    TMosaroProject2& p = r.project;
    const auto b = ReadBlock<16>(r.in, r.size, p.RangeExtra);
    p.MinPieces = At<int32_t>(b.data(), 0);
    p.MaxPieces = At<int32_t>(b.data(), 4);
    p.StoreLayout = At<uint32_t>(b.data(), 8);
}

void ReadPictureSetting(TRecordIn& r) {
    TPictureSetting setting;
    if (r.size != 0) {
        setting.PictureID = r.in.U32();
        setting.MinPieces = r.in.I32();
        setting.MaxPieces = r.in.I32();
        setting.StoreLayout = r.in.U8();
        setting.Extra = ReadExtra(r.in);
    }
    r.project.PictureSettings.push_back(setting);
}

void ReadPictureMode(TRecordIn& r) {
    r.project.PictureMode = ReadBlock<8>(r.in, r.size, r.project.PictureModeExtra)[0];
}

void ReadTimeTrial(TRecordIn& r) {
    TMosaroProject2& p = r.project;
    const auto b = ReadBlock<12>(r.in, r.size, p.TimeTrialExtra);
    p.TimeTrialMode = b[0];
    p.TimeLimit = At<uint32_t>(b.data(), 4);
}

void ReadSingleSkin(TRecordIn& r) {
    if (r.size == 0) return;
    TMosaroProject2& p = r.project;
    p.SkinLook = r.in.U16();
    p.SkinBitmap = ReadBlob(r.in);
    p.SkinExtra = ReadExtra(r.in);
}

void ReadSkinButton(TRecordIn& r) {
    ByteReader& in = r.in;
    TSkinButton& button = r.project.NewSkinButton();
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
    const uint64_t pixelBytes = uint64_t{button.Width} * button.Height * 4;
    for (auto* image : {&button.Normal, &button.Up, &button.Down, &button.Fourth})
        if (!image->empty() && (!sane || image->size() != pixelBytes)) image->clear();
}

void ReadPlayRect(TRecordIn& r) {
    TMosaroProject2& p = r.project;
    const auto b = ReadBlock<20>(r.in, r.size, p.PlayRectExtra);
    p.PlayRect = {At<int32_t>(b.data(), 0), At<int32_t>(b.data(), 4), At<int32_t>(b.data(), 8),
                  At<int32_t>(b.data(), 12)};
}

void ReadAbout(TRecordIn& r) {
    r.project.AboutPicture = ReadBlob(r.in);
    r.project.AboutExtra = ReadExtra(r.in);
}

void ReadBackground(TRecordIn& r) {
    r.project.BackgroundStyle = At<uint32_t>(ReadBlock<8>(r.in, r.size, r.project.BackgroundExtra).data(), 0);
}

void ReadSkin(TRecordIn& r) {
    ByteReader& in = r.in;
    TSkinRec& skin = r.project.NewSkin();
    skin.ID = in.U32();
    skin.Look = in.U16();
    skin.Bitmap = ReadBlob(in);
    skin.Kept = in.U32();
    skin.ButtonIDs = ReadWords(in, in.Count(4));
    skin.PlayRect = {in.I32(), in.I32(), in.I32(), in.I32()};
    skin.Kept2 = in.U32();
    skin.Kept3 = in.U32();
}

void ReadTitle(TRecordIn& r) {
    r.project.Title = r.in.String();
    r.project.TitleExtra = ReadExtra(r.in);
}

void ReadIcon(TRecordIn& r) {
    const std::vector<uint8_t> bytes = ReadBlob(r.in);
    if (!bytes.empty()) {
        TMemoryStream stream(bytes);
        r.project.Icon.LoadFromStream(stream);
    }
    r.project.IconExtra = ReadExtra(r.in);
}

void ReadSoundOn(TRecordIn& r) {
    r.project.SoundOn = r.in.U8();
    r.project.FormPosition = r.in.U8();
    r.project.SoundOnExtra = ReadExtra(r.in);
}

void ReadWallpaperSetting(TRecordIn& r) {
    uint32_t extra = 0;
    const auto b = ReadBlock<16>(r.in, r.size, extra);
    r.project.WallpaperSettings.push_back(
        {At<uint32_t>(b.data(), 0), At<uint32_t>(b.data(), 4), At<uint32_t>(b.data(), 8), extra});
}

void ReadActionGroup(TRecordIn& r) {
    auto group = MakeComponent<TActionGroup>();
    ByteReader nested = r.in.Sub(r.in.Length());
    group->Load(nested);
    r.project.ActionGroups.push_back(std::move(group));
}

// The menu tree: the current form carries each item's script, the old form only its action code.
void ReadMenuTree(TRecordIn& r) {
    r.project.MenuTree.clear();
    if (r.size > 0) ReadMenuLevel(r.in, r.project.MenuTree, r.tag == kTagMenuTree, 0);
}

void ReadSelection(TRecordIn& r) {
    r.project.WallpaperIndex = r.in.I32();
    r.project.SkinIndex = r.in.I32();
    r.selectionRead = true;
}

void ReadPieceShapes(TRecordIn& r) {
    TPieceShapeList shapes;
    shapes.PictureID = r.in.U32();
    shapes.Shapes = ReadWords(r.in, r.in.Count(4));
    r.project.PieceShapes.push_back(std::move(shapes));
}

void ReadUseFixedShapes(TRecordIn& r) { r.project.UseFixedShapes = r.in.U8(); }

void ReadClockArea(TRecordIn& r) {
    ByteReader& in = r.in;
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
    r.project.ClockAreas.push_back(std::move(area));
}

void ReadBoardOptions(TRecordIn& r) {
    r.project.NoPieceRotation = r.in.U8();
    r.project.NoPieceShadow = r.in.U8();
    r.project.FlatPiece = r.in.U8();
}

void ReadBanner(TRecordIn& r) { r.project.Banners.Add()->Load(r.in); }

void ReadBannerContainer(TRecordIn& r) { r.project.BannerContainers.Add()->Load(r.in); }

// A nested stream of S bytes read by its own class; nothing is stored when S is 0.
template <typename Target>
void ReadNestedStream(TRecordIn& r, Target& target) {
    if (r.size == 0) return;
    TMemoryStream nested(r.in.Bytes(r.size));
    target.LoadFromStream(nested);
}

void ReadSoundFormats(TRecordIn& r) { ReadNestedStream(r, r.project.SoundFormats); }

void ReadSplash(TRecordIn& r) { ReadNestedStream(r, r.project.Splash); }

void ReadSkinButtonAction(TRecordIn& r) {
    TSkinButtonAction& action = r.project.NewSkinButtonAction();
    action.ID = r.in.U32();
    action.ButtonID = r.in.U32();
    ReadNestedScript(r.in, *action.Script);
    action.Kept = r.in.U32();
}

// A script of S bytes; nothing is stored when S is 0.
void ReadScript(TRecordIn& r, TActionItem& script) {
    if (r.size == 0) return;
    ByteReader nested = r.in.Sub(r.size);
    script.Load(nested);
}

void ReadStartScript(TRecordIn& r) { ReadScript(r, r.project.StartScript); }

void ReadExitScript(TRecordIn& r) { ReadScript(r, r.project.ExitScript); }

void ReadWinScript(TRecordIn& r) { ReadScript(r, r.project.WinScript); }

void ReadHighscoreEntry(TRecordIn& r) {
    TCustomHighscoreEntryDlg& entry = r.project.HighscoreEntry;
    entry.UseHtmlEntry = r.in.U8();
    entry.ShowTable = r.in.U8();
    entry.PageName = r.in.String();
    entry.Width = r.in.U32();
    entry.Height = r.in.U32();
}

void ReadTextPairs(TRecordIn& r) {
    r.project.TextPairs.clear();
    ByteReader items = r.in.Sub(r.size);
    while (!items.AtEnd()) {
        TMenuRec pair;
        pair.First = items.String();
        pair.Second = items.String();
        pair.Flag = items.U8();
        pair.Extra = ReadExtra(items);
        r.project.TextPairs.push_back(std::move(pair));
    }
}

struct TTagReader {
    uint16_t tag;
    void (*read)(TRecordIn&);
};

constexpr TTagReader kReaders[] = {
    {kTagPicture, ReadPicture},
    {kTagSound, ReadSound},
    {kTagSoundSlot, ReadSoundSlot},
    {kTagLayout, ReadLayout},
    {kTagPictureLayout, ReadPictureLayout},
    {kTagPieceOptions, ReadPieceOptions},
    {kTagRange, ReadRange},
    {kTagPictureSetting, ReadPictureSetting},
    {kTagPictureMode, ReadPictureMode},
    {kTagTimeTrial, ReadTimeTrial},
    {kTagSingleSkin, ReadSingleSkin},
    {kTagSkinButton, ReadSkinButton},
    {kTagPlayRect, ReadPlayRect},
    {kTagAbout, ReadAbout},
    {kTagBackground, ReadBackground},
    {kTagSkin, ReadSkin},
    {kTagTitle, ReadTitle},
    {kTagIcon, ReadIcon},
    {kTagSoundOn, ReadSoundOn},
    {kTagWallpaperSetting, ReadWallpaperSetting},
    {kTagActionGroup, ReadActionGroup},
    {kTagMenuTree, ReadMenuTree},
    {kTagOldMenuTree, ReadMenuTree},
    {kTagSelection, ReadSelection},
    {kTagPieceShapes, ReadPieceShapes},
    {kTagUseFixedShapes, ReadUseFixedShapes},
    {kTagClockArea, ReadClockArea},
    {kTagBoardOptions, ReadBoardOptions},
    {kBannerTag, ReadBanner},
    {kBannerContainerTag, ReadBannerContainer},
    {kTagSoundFormats, ReadSoundFormats},
    {kTagSplash, ReadSplash},
    {kTagSkinButtonAction, ReadSkinButtonAction},
    {kTagStartScript, ReadStartScript},
    {kTagExitScript, ReadExitScript},
    {kTagWinScript, ReadWinScript},
    {kTagHighscoreEntry, ReadHighscoreEntry},
    {kTagTextPairs, ReadTextPairs},
};

// The readers by tag, from the family's first tag on (null: no reader).
constexpr auto kReaderByTag = [] {
    std::array<void (*)(TRecordIn&), kLastRecordTag - kFirstRecordTag + 1> table{};
    for (const TTagReader& r : kReaders) table[r.tag - kFirstRecordTag] = r.read;
    return table;
}();

}  // namespace

void TMosaroProject2::ReadRecord(uint16_t tag, uint32_t size, ByteReader& in, bool& selectionRead) {
    const bool known = tag >= kFirstRecordTag && tag <= kLastRecordTag;
    const auto read = known ? kReaderByTag[tag - kFirstRecordTag] : nullptr;
    if (!read) {
        // A record this reader does not know (a later one, or one of the header) is passed over
        // by its size; a size past the end is a stream that ends inside the record.
        in.Skip(size);
        return;
    }
    TRecordIn record{*this, in, tag, size, selectionRead};
    read(record);
}

void TMosaroProject2::ReadBody(ByteReader& in) {
    uint8_t shortString[kBodyMagicSize];
    in.Bytes(shortString, sizeof shortString);
    if (std::memcmp(shortString, kBodyMagic, kBodyMagicSize) != 0) InvalidData();
    WallpaperCount = 0;
    PictureCount = 0;
    bool selectionRead = false;
    for (;;) {
        const uint16_t tag = in.U16();
        const uint32_t size = in.U32();
        if (tag == kTagEnd) {
            in.Skip(size);
            break;
        }
        ReadRecord(tag, size, in, selectionRead);
    }
    CountPicturesAndSelect(selectionRead);
}

}  // namespace mosaro
