/*
 * Reads and checks an icon file's directory, and keeps the file's bytes unchanged once that check
 * passes. TIcon::LoadFromStream reads the rest of the stream up to a size cap, checks it through
 * ReadIconDirectory, then stores the bytes with the first entry's width and height. Drawing goes
 * to the shared graphic-drawing service, and the clipboard is refused in both directions.
 */
#include "classlib/Icon.h"

#include "classlib/ByteReader.h"
#include "classlib/GraphicDrawing.h"

namespace mosaro {
namespace {
// A 16 MiB cap on the bytes read from a stream.
constexpr int64_t kMaxIconBytes = int64_t{16} << 20;
constexpr uint32_t kMaxIconImages = 256;
}  // namespace

std::vector<TIconEntry> ReadIconDirectory(const std::vector<uint8_t>& bytes) {
    try {
        ByteReader reader(bytes);
        // The first word must be 0 and the second 1; the second word is read only when the first
        // passes.
        if (reader.U16() != 0 || reader.U16() != 1) throw EInvalidGraphic(kInvalidIcon);
        const uint16_t count = reader.U16();
        if (count == 0 || count > kMaxIconImages) throw EInvalidGraphic(kInvalidIcon);
        std::vector<TIconEntry> entries(count);
        for (TIconEntry& e : entries) {
            const uint8_t w = reader.U8(), h = reader.U8();
            // A stored 0 means 256, so width and height range from 1 to 256.
            e.Width = w == 0 ? 256 : w;
            e.Height = h == 0 ? 256 : h;
            reader.Skip(4);  // colour count, reserved, planes
            e.BitCount = reader.U16();
            e.Size = reader.U32();
            e.Offset = reader.U32();
            // An image must start after the 6-byte header and the 16-byte entries: with 2 entries,
            // at offset 38 or later. The sum is taken in 64 bits so a large offset plus size
            // cannot wrap.
            if (e.Size == 0 || e.Offset < 6 + 16u * count ||
                static_cast<uint64_t>(e.Offset) + e.Size > bytes.size())
                throw EInvalidGraphic(kInvalidIcon);
        }
        return entries;
    } catch (const EReadError&) {
        throw EInvalidGraphic(kInvalidIcon);
    }
}

TIcon::TIcon() = default;
TIcon::~TIcon() = default;

void TIcon::LoadFromStream(TStream& stream) {
    std::vector<uint8_t> bytes = ReadRest(stream, kMaxIconBytes, kInvalidIcon);
    // front() always has an entry, because an empty directory has already raised.
    const TIconEntry first = ReadIconDirectory(bytes).front();
    Keep(std::move(bytes), first.Width, first.Height);
}

void TIcon::Assign(const TPersistent& source) {
    if (!AssignAs<TIcon>(source, [this](const TIcon& icon) { CopyBytes(icon); })) TVerbatimGraphic::Assign(source);
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect) const { GraphicDrawing().DrawIcon(canvas, *this, rect); }

void TIcon::LoadFromClipboardFormat(unsigned, void*, void*) { throw EInvalidGraphic(kIconToClipboard); }

void TIcon::SaveToClipboardFormat(unsigned&, void*&, void*&) const { throw EInvalidGraphic(kIconToClipboard); }

}  // namespace mosaro
