/*
 * Keeps an owning list of sound ID and format pairs and moves it to and from a tagged chunk
 * stream. Saving builds the whole stream in one buffer, one pair chunk per pair and then the end
 * chunk, and writes it at once. Loading clears the list, rewinds to position 0 and reads chunks
 * until the end chunk, adding each pair it finds.
 */
#include "data/SoundFormats.h"

#include <memory>

#include "classlib/ByteReader.h"
#include "classlib/Streams.h"

namespace mosaro {

namespace {
constexpr uint32_t kPairChunk = 0xADA1;
constexpr uint32_t kEndChunk = 0xADA0;
constexpr uint32_t kPairSize = 8;
}  // namespace

void TSoundIDFormatAssoc::Add(uint32_t soundID, uint8_t format) {
    items_.Add(std::make_unique<TSoundIDFormat>(TSoundIDFormat{soundID, format}));
}

void TSoundIDFormatAssoc::Clear() { items_.Clear(); }

TSoundIDFormat* TSoundIDFormatAssoc::GetItem(int index) const {
    return index >= 0 && index < Count() ? items_[index] : nullptr;
}

uint8_t TSoundIDFormatAssoc::FormatOf(uint32_t soundID) const {
    // This is a linear scan in insertion order, so when an ID was added twice the earlier pair's
    // format is returned.
    for (const auto& pair : items_)
        if (pair->SoundID == soundID) return pair->Format;
    return kSoundFormatNone;
}

void TSoundIDFormatAssoc::SaveToStream(TStream& stream) const {
    ByteWriter out;
    for (const auto& pair : items_) {
        out.U32(kPairChunk);
        out.U32(kPairSize);
        out.U32(pair->SoundID);
        out.U8(pair->Format);
        out.Zeros(3);
    }
    out.U32(kEndChunk);
    out.U32(0);
    out.WriteTo(stream);
}

void TSoundIDFormatAssoc::LoadFromStream(TStream& stream) {
    Clear();
    stream.SetPosition(0);
    ByteReader in(stream);
    for (;;) {
        const uint32_t tag = in.U32();
        const uint32_t size = in.U32();
        // A pair chunk too short to hold a pair is passed over like any other chunk.
        if (tag == kPairChunk && size >= kPairSize) {
            const uint32_t soundID = in.U32();
            const uint8_t format = in.U8();
            in.Skip(3);  // reserved
            Add(soundID, format);
            // A longer pair chunk's extra bytes are skipped, so a chunk of size 12 leaves 4 unread
            // after the pair.
            in.Skip(size - kPairSize);
            continue;
        }
        in.Skip(size);
        // The end chunk's own payload is skipped before returning, and any other tag is passed
        // over by its size.
        if (tag == kEndChunk) return;
    }
}

}  // namespace mosaro
