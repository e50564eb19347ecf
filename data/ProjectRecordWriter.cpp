// Writing the project body: one writer per record tag, called in the body's fixed order.
#include <iterator>

#include "classlib/ByteReader.h"
#include "classlib/Streams.h"
#include "data/Project.h"
#include "data/ProjectRecords.h"

namespace mosaro {

namespace {

// Opens a record whose S is known up front.
void Open(ByteWriter& out, uint16_t tag, uint64_t size) {
    // The header is six bytes, a u16 tag and then the u32 S. Only the low 32 bits of size are
    // kept, so callers must compute S to match what the tag's reader takes.
    out.U16(tag);
    out.U32(static_cast<uint32_t>(size));
}

// Writes a u32 byte count, then the bytes, the shape ReadBlob reads back. An empty vector writes
// only a count of 0.
void WriteBlob(ByteWriter& out, const std::vector<uint8_t>& bytes) {
    out.U32(static_cast<uint32_t>(bytes.size()));
    out.Bytes(bytes);
}

// An action-item or other nested stream written behind its length as a record of its own.
template <typename T>
std::vector<uint8_t> Nested(const T& object) {
    // The object saves itself into a memory stream and its bytes are taken out, so the caller has
    // the length before it opens the record.
    TMemoryStream stream;
    object.SaveToStream(stream);
    return stream.TakeData();
}

// Mirrors ReadMenuLevel with scripts on: each item's fields, script ID, script bytes behind a u32
// length and Kept, then its children as a nested level that starts with their count. A leaf writes
// a count of 0, which ends the recursion.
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
        // The script is saved into its own writer so that its length can precede it. That length
        // is written even when it is 0, because the current menu tag always carries one.
        ByteWriter script;
        item.Script->Save(script);
        out.U32(static_cast<uint32_t>(script.Size()));
        out.Bytes(script.Data());
        out.U32(item.Kept);
        WriteMenuLevel(out, item.Children);
    }
}

// ---- one writer per tag ----

// Pictures and sounds: u32 ID, string Name, the data bytes, no extra.
template <typename Record>
void WriteMedia(ByteWriter& out, uint16_t tag, const Record& record) {
    // S counts only the data bytes, not the ID, name or trailing u32; the reader takes exactly S
    // bytes after the name. The final 0 is an empty extra area.
    Open(out, tag, record.Stream.size());
    out.U32(record.ID);
    out.String(record.Name);
    out.Bytes(record.Stream);
    out.U32(0);
}

void WritePictures(const TMosaroProject2& p, ByteWriter& out) {
    for (const TBMPData& picture : p.Pictures) WriteMedia(out, kTagPicture, picture);
}

void WriteSounds(const TMosaroProject2& p, ByteWriter& out) {
    for (const TWaveData& sound : p.Sounds) WriteMedia(out, kTagSound, sound);
}

void WriteSoundSlots(const TMosaroProject2& p, ByteWriter& out) {
    for (const TSoundEventSlot& slot : p.SoundSlots) {
        // S is four bytes per sound ID, with the slot ID and the trailing 0 outside it. The reader
        // gets the count back as S/4, so three IDs give S = 12 and 12/4 = 3.
        Open(out, kTagSoundSlot, 4 * uint64_t{slot.SoundIDs.size()});
        out.U32(slot.SlotID);
        for (uint32_t id : slot.SoundIDs) out.U32(id);
        out.U32(0);
    }
}

void WriteLayout(const TMosaroProject2& p, ByteWriter& out) {
    // A grid with no rows or columns is not stored. The reader also zeroes both counts when a
    // stored cut does not match its grid.
    if (p.LayoutPiecesX < 1 || p.LayoutPiecesY < 1) return;
    // The 12 bytes are the two grid counts and the extra length, which the reader subtracts to
    // find the data length. A 2 x 3 grid of 40-byte records gives 240 bytes and S = 252.
    Open(out, kTagLayout, p.LayoutData.size() + 12);
    out.U32(p.LayoutPiecesX);
    out.U32(p.LayoutPiecesY);
    out.Bytes(p.LayoutData);
    out.U32(0);
}

void WritePictureLayouts(const TMosaroProject2& p, ByteWriter& out) {
    for (const TPictureLayout& layout : p.PictureLayouts) {
        // 16 = picture ID, the two grid counts and the extra length.
        Open(out, kTagPictureLayout, layout.Data.size() + 16);
        out.U32(layout.PictureID);
        out.U32(layout.PiecesX);
        out.U32(layout.PiecesY);
        out.Bytes(layout.Data);
        out.U32(0);
    }
}

void WritePieceOptions(const TMosaroProject2& p, ByteWriter& out) {
    // This is the 12-byte block that ReadBlock<12> expects: three option bytes, a zero pad byte,
    // the colour at offset 4, and the extra length 0 as the last u32.
    Open(out, kTagPieceOptions, 12);
    out.U8(p.PieceScale);
    out.U8(p.Magnet);
    out.U8(p.PieceOutline);
    out.U8(0);
    out.U32(p.OutlineColor);
    out.U32(0);
}

void WriteRange(const TMosaroProject2& p, ByteWriter& out) {
    // Min and max go at offsets 0 and 4, StoreLayout at 8, and the extra length at 12 of the
    // 16-byte block.
    Open(out, kTagRange, 16);
    out.I32(p.MinPieces);
    out.I32(p.MaxPieces);
    out.U32(p.StoreLayout);
    out.U32(0);
}

void WritePictureSettings(const TMosaroProject2& p, ByteWriter& out) {
    for (const TPictureSetting& s : p.PictureSettings) {
        // 17 = ID, min and max at 4 bytes each, StoreLayout as one byte, plus the extra length.
        // The reader reads these fields directly and only checks that S is not 0.
        Open(out, kTagPictureSetting, 17);
        out.U32(s.PictureID);
        out.I32(s.MinPieces);
        out.I32(s.MaxPieces);
        out.U8(s.StoreLayout);
        out.U32(0);
    }
}

void WritePictureMode(const TMosaroProject2& p, ByteWriter& out) {
    // Mode byte, three zero pad bytes and the extra length make the 8-byte block ReadBlock<8>
    // reads; the mode is taken from byte 0.
    Open(out, kTagPictureMode, 8);
    out.U8(p.PictureMode);
    out.Zeros(3);
    out.U32(0);
}

void WriteTimeTrial(const TMosaroProject2& p, ByteWriter& out) {
    // TimeLimit lands at offset 4, after the mode byte and its three pad bytes, where the reader
    // looks for it.
    Open(out, kTagTimeTrial, 12);
    out.U8(p.TimeTrialMode);
    out.Zeros(3);
    out.U32(p.TimeLimit);
    out.U32(0);
}

void WriteSingleSkin(const TMosaroProject2& p, ByteWriter& out) {
    // 10 = the u16 look, the bitmap's u32 length and the extra length. S is never 0, so the
    // reader, which skips a zero-sized record, always reads this one.
    Open(out, kTagSingleSkin, p.SkinBitmap.size() + 10);
    out.U16(p.SkinLook);
    WriteBlob(out, p.SkinBitmap);
    out.U32(0);
}

void WriteSkinButtons(const TMosaroProject2& p, ByteWriter& out) {
    for (const TSkinButton& b : p.SkinButtons) {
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
}

void WritePlayRect(const TMosaroProject2& p, ByteWriter& out) {
    // A play area of zero width or height is left out, and the reader then keeps the PlayRect it
    // already had.
    if (p.PlayRect.Width == 0 || p.PlayRect.Height == 0) return;
    Open(out, kTagPlayRect, 20);
    out.I32(p.PlayRect.Left);
    out.I32(p.PlayRect.Top);
    out.I32(p.PlayRect.Width);
    out.I32(p.PlayRect.Height);
    out.U32(0);
}

void WriteAbout(const TMosaroProject2& p, ByteWriter& out) {
    // 8 = the blob's length prefix plus the extra length.
    Open(out, kTagAbout, p.AboutPicture.size() + 8);
    WriteBlob(out, p.AboutPicture);
    out.U32(0);
}

void WriteBackground(const TMosaroProject2& p, ByteWriter& out) {
    Open(out, kTagBackground, 8);
    out.U32(p.BackgroundStyle);
    out.U32(0);
}

void WriteSkins(const TMosaroProject2& p, ByteWriter& out) {
    for (const TSkinRec& skin : p.Skins) {
        // 42 = ID 4, look 2, bitmap length 4, Kept 4, button count 4, rectangle 16, and Kept2 with
        // Kept3 8. The bitmap bytes and 4 bytes per button ID come on top of that.
        Open(out, kTagSkin, skin.Bitmap.size() + 4 * uint64_t{skin.ButtonIDs.size()} + 42);
        out.U32(skin.ID);
        out.U16(skin.Look);
        WriteBlob(out, skin.Bitmap);
        out.U32(skin.Kept);
        // The count precedes the IDs so that the reader knows how many words follow.
        out.U32(static_cast<uint32_t>(skin.ButtonIDs.size()));
        for (uint32_t id : skin.ButtonIDs) out.U32(id);
        out.I32(skin.PlayRect.Left);
        out.I32(skin.PlayRect.Top);
        out.I32(skin.PlayRect.Width);
        out.I32(skin.PlayRect.Height);
        out.U32(skin.Kept2);
        out.U32(skin.Kept3);
    }
}

void WriteTitle(const TMosaroProject2& p, ByteWriter& out) {
    Open(out, kTagTitle, p.Title.size() + 8);
    out.String(p.Title);
    out.U32(0);
}

void WriteIcon(const TMosaroProject2& p, ByteWriter& out) {
    const std::vector<uint8_t>& icon = p.Icon.Bytes();
    // Same shape as the about record: the icon bytes behind their length, then an empty extra
    // area. The reader loads the icon only when these bytes are not empty.
    Open(out, kTagIcon, icon.size() + 8);
    WriteBlob(out, icon);
    out.U32(0);
}

void WriteSoundOn(const TMosaroProject2& p, ByteWriter& out) {
    // 6 = two flag bytes plus the extra length.
    Open(out, kTagSoundOn, 6);
    out.U8(p.SoundOn);
    out.U8(p.FormPosition);
    out.U32(0);
}

void WriteWallpaperSettings(const TMosaroProject2& p, ByteWriter& out) {
    for (const TWallpaperSetting& w : p.WallpaperSettings) {
        // Three u32 values and the extra length fill the 16-byte block that the reader takes with
        // ReadBlock<16>.
        Open(out, kTagWallpaperSetting, 16);
        out.U32(w.PictureID);
        out.U32(w.BackgroundStyle);
        out.U32(w.Kept);
        out.U32(0);
    }
}

void WriteActionGroups(const TMosaroProject2& p, ByteWriter& out) {
    for (const auto& group : p.ActionGroups) {
        const std::vector<uint8_t> bytes = Nested(*group);
        // S covers the group's bytes plus their u32 length prefix. No extra area follows an action
        // group.
        Open(out, kTagActionGroup, bytes.size() + 4);
        WriteBlob(out, bytes);
    }
}

void WriteMenuTree(const TMosaroProject2& p, ByteWriter& out) {
    // The tree goes into its own writer first, because S comes before it and depends on the whole
    // nested tree. It is always written under the current menu tag, so scripts are included, and S
    // is at least 4, so the reader always reads it.
    ByteWriter tree;
    WriteMenuLevel(tree, p.MenuTree);
    Open(out, kTagMenuTree, tree.Size());
    out.Bytes(tree.Data());
}

void WriteSelection(const TMosaroProject2& p, ByteWriter& out) {
    // Two i32 indexes with no extra area. Reading this record is what sets selectionRead for
    // CountPicturesAndSelect.
    Open(out, kTagSelection, 8);
    out.I32(p.WallpaperIndex);
    out.I32(p.SkinIndex);
}

void WritePieceShapes(const TMosaroProject2& p, ByteWriter& out) {
    for (const TPieceShapeList& shapes : p.PieceShapes) {
        // 8 = the picture ID plus the stored word count.
        Open(out, kTagPieceShapes, 4 * uint64_t{shapes.Shapes.size()} + 8);
        out.U32(shapes.PictureID);
        out.U32(static_cast<uint32_t>(shapes.Shapes.size()));
        for (uint32_t word : shapes.Shapes) out.U32(word);
    }
}

void WriteUseFixedShapes(const TMosaroProject2& p, ByteWriter& out) {
    Open(out, kTagUseFixedShapes, 1);
    out.U8(p.UseFixedShapes);
}

void WriteClockAreas(const TMosaroProject2& p, ByteWriter& out) {
    for (const TClockArea& area : p.ClockAreas) {
        // The fixed part is 51 bytes beyond the font name's size and the data blob's size; it has
        // to change if a field is added here.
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
}

void WriteBoardOptions(const TMosaroProject2& p, ByteWriter& out) {
    // Three option bytes, and no extra area follows.
    Open(out, kTagBoardOptions, 3);
    out.U8(p.NoPieceRotation);
    out.U8(p.NoPieceShadow);
    out.U8(p.FlatPiece);
}

void WriteBanners(const TMosaroProject2& p, ByteWriter& out) {
    // No header is opened here: each banner's Save writes to out itself, and on reading, the
    // banner tag hands the stream to Load.
    for (int i = 0; i < p.Banners.Count(); ++i) p.Banners.GetBanner(i)->Save(out);
}

void WriteBannerContainers(const TMosaroProject2& p, ByteWriter& out) {
    for (int i = 0; i < p.BannerContainers.Count(); ++i) p.BannerContainers.GetContainer(i)->Save(out);
}

// A nested stream of its own class as the whole payload.
template <typename Source>
void WriteNestedStream(ByteWriter& out, uint16_t tag, const Source& source) {
    // S is exactly the nested stream's length, with no extra area. The reader copies those S bytes
    // into a memory stream for the target's LoadFromStream.
    const std::vector<uint8_t> bytes = Nested(source);
    Open(out, tag, bytes.size());
    out.Bytes(bytes);
}

void WriteSoundFormats(const TMosaroProject2& p, ByteWriter& out) {
    WriteNestedStream(out, kTagSoundFormats, p.SoundFormats);
}

void WriteSplash(const TMosaroProject2& p, ByteWriter& out) { WriteNestedStream(out, kTagSplash, p.Splash); }

void WriteSkinButtonActions(const TMosaroProject2& p, ByteWriter& out) {
    for (const TSkinButtonAction& action : p.SkinButtonActions) {
        ByteWriter script;
        // The script is saved first to learn its size. 16 = ID, button ID, the script's length
        // prefix and Kept.
        action.Script->Save(script);
        Open(out, kTagSkinButtonAction, script.Size() + 16);
        out.U32(action.ID);
        out.U32(action.ButtonID);
        WriteBlob(out, script.Data());
        out.U32(action.Kept);
    }
}

// The three scripts are always stored: an action item's stream is never empty (its magic, its
// caption record and its end record), so an empty script is a record of its own too.
void WriteStartScript(const TMosaroProject2& p, ByteWriter& out) {
    WriteNestedStream(out, kTagStartScript, p.StartScript);
}

void WriteExitScript(const TMosaroProject2& p, ByteWriter& out) { WriteNestedStream(out, kTagExitScript, p.ExitScript); }

void WriteWinScript(const TMosaroProject2& p, ByteWriter& out) { WriteNestedStream(out, kTagWinScript, p.WinScript); }

void WriteHighscoreEntry(const TMosaroProject2& p, ByteWriter& out) {
    const TCustomHighscoreEntryDlg& entry = p.HighscoreEntry;
    // The 14 bytes beyond the page name's size cover the two flag bytes, the width, the height and
    // the rest of the name's encoding.
    Open(out, kTagHighscoreEntry, entry.PageName.size() + 14);
    out.U8(entry.UseHtmlEntry);
    out.U8(entry.ShowTable);
    out.String(entry.PageName);
    out.U32(entry.Width);
    out.U32(entry.Height);
}

// The body's records in their fixed order.
using TRecordWriter = void (*)(const TMosaroProject2&, ByteWriter&);

// Each entry writes zero, one or many records, and WriteBody runs them in array order. Reading
// finds each record by its tag, so this order only sets where records lie in the body; a new
// record is added by placing its writer here.
constexpr TRecordWriter kWriters[] = {
    WritePictures,
    WriteSounds,
    WriteSoundSlots,
    WriteLayout,
    WritePictureLayouts,
    WritePieceOptions,
    WriteRange,
    WritePictureSettings,
    WritePictureMode,
    WriteTimeTrial,
    WriteSingleSkin,
    WriteSkinButtons,
    WritePlayRect,
    WriteAbout,
    WriteBackground,
    WriteSkins,
    WriteTitle,
    WriteIcon,
    WriteSoundOn,
    WriteWallpaperSettings,
    WriteActionGroups,
    WriteMenuTree,
    WriteSelection,
    WritePieceShapes,
    WriteUseFixedShapes,
    WriteClockAreas,
    WriteBoardOptions,
    WriteBanners,
    WriteBannerContainers,
    WriteSoundFormats,
    WriteSplash,
    WriteSkinButtonActions,
    WriteStartScript,
    WriteExitScript,
    WriteWinScript,
    WriteHighscoreEntry,
};

}  // namespace

// The body is the magic, then every writer's records, then the End record.
std::vector<uint8_t> TMosaroProject2::WriteBody() const {
    ByteWriter out;
    out.Bytes(kBodyMagic, kBodyMagicSize);
    for (const auto write : kWriters) write(*this, out);
    // The End record with S = 0 closes the body. ReadBody stops at it after passing over its S
    // bytes.
    Open(out, kTagEnd, 0);
    return out.Take();
}

}  // namespace mosaro
