/*
 * Keeps the entries of a GIF colour table, up to 256 colours, and provides lookup, editing and
 * loading from quads, palettes, a device context's DIB table or a stream. Every change to the
 * entries ends in Changed(), which the global and local maps override to hear of it. Hard errors
 * go through GIFError and soft ones through the overridable Warning. In a stream the entries are
 * red-green-blue triples, written padded to a power-of-two count.
 */
#include "gif/GifColorMap.h"

#include <algorithm>

#include "gif/GifCanvas.h"
#include "gif/GifStreams.h"

namespace mosaro {

void TGIFColorMap::Grow(int count) {
    if (count <= capacity_) return;
    // Small counts get 16 slots, larger ones round up to a multiple of 32, capped at 256: a count
    // of 40 gives 64, and 250 gives 256.
    int capacity = count <= 16 ? 16 : (count + 31) / 32 * 32;
    capacity_ = std::min(capacity, kMaxColors);
    colors_.reserve(static_cast<std::size_t>(capacity_));
}

int TGIFColorMap::Add(TGIFColor color) {
    // The check comes before Grow, so adding a 257th entry raises instead of passing kMaxColors.
    if (Count() >= kMaxColors) GIFError(kMsgColorTableOverflow);
    Grow(Count() + 1);
    colors_.push_back(color);
    sorted_ = false;
    Changed();
    return Count() - 1;
}

// An existing equal entry is reused, so this never adds a duplicate colour.
int TGIFColorMap::AddIfMissing(TGIFColor color) {
    const int i = IndexOf(color);
    return i >= 0 ? i : Add(color);
}

int TGIFColorMap::IndexOf(TGIFColor color) const {
    // A sorted map is searched from the first, most-used entry; an unsorted one from the last, so
    // of two equal entries the higher index wins.
    if (sorted_) {
        for (int i = 0; i < Count(); ++i)
            if (colors_[static_cast<std::size_t>(i)] == color) return i;
    } else {
        for (int i = Count() - 1; i >= 0; --i)
            if (colors_[static_cast<std::size_t>(i)] == color) return i;
    }
    return -1;
}

void TGIFColorMap::Delete(int index) {
    if (index < 0 || index >= Count()) GIFError(kMsgInvalidColorIndex);
    colors_.erase(colors_.begin() + index);
    sorted_ = false;
    Changed();
}

// Only an empty map raises; an out-of-range index warns and yields entry 0, so index 300 in a
// 4-entry map returns entry 0.
TGIFColor TGIFColorMap::Color(int index) {
    if (colors_.empty()) GIFError(kMsgColorTableEmpty);
    if (index < 0 || index >= Count()) {
        Warning(svWarning, kMsgInvalidColorIndex);
        index = 0;
    }
    return colors_[static_cast<std::size_t>(index)];
}

void TGIFColorMap::SetColor(int index, TGIFColor color) {
    if (index < 0 || index >= Count()) GIFError(kMsgInvalidColorIndex);
    colors_[static_cast<std::size_t>(index)] = color;
    Changed();
}

void TGIFColorMap::Clear() {
    colors_.clear();
    // Releasing the storage and zeroing capacity_ makes the next Grow start again from 16 slots.
    colors_.shrink_to_fit();
    capacity_ = 0;
    sorted_ = false;
    Changed();
}

void TGIFColorMap::Assign(const TPersistent& source) {
    const auto copy = [this](const TGIFColorMap& map) {
        // Assigning a map to itself changes nothing and skips Changed().
        if (&map == this) return;
        colors_ = map.colors_;
        capacity_ = map.capacity_;
        sorted_ = map.sorted_;
        Changed();
    };
    // A source not taken as a colour map goes to the base TPersistent::Assign.
    if (!AssignAs<TGIFColorMap>(source, copy)) TPersistent::Assign(source);
}

void TGIFColorMap::LoadFromQuads(std::span<const uint8_t> quads, int count) {
    // The count is limited to 0..256 and to the whole quads present: a count of 10 with 30 bytes
    // loads 7 colours.
    count = std::clamp(count, 0, kMaxColors);
    count = std::min<int>(count, static_cast<int>(quads.size() / 4));
    colors_.clear();
    Grow(count);
    for (int i = 0; i < count; ++i) {
        const uint8_t* q = quads.data() + 4 * i;
        // A quad holds blue, green, red, reserved, so bytes 2, 1 and 0 give red, green and blue,
        // and the fourth byte is ignored.
        colors_.push_back({q[2], q[1], q[0]});
    }
    sorted_ = false;
    Changed();
}

void TGIFColorMap::LoadFromPalette(const TGIFPalette& palette) {
    const int count = std::min<int>(static_cast<int>(palette.size()), kMaxColors);
    colors_.clear();
    Grow(count);
    // Palette entries past the 256th are dropped.
    colors_.assign(palette.begin(), palette.begin() + count);
    sorted_ = false;
    Changed();
}

void TGIFColorMap::LoadFromDIBTable(void* dc) { LoadFromPalette(GifCanvas().DIBColorTable(dc)); }

// With 5 entries this loops to 3 bits, since 8 >= 5; one or two entries give 1 bit.
int TGIFColorMap::BitsPerPixel() const {
    const int n = Count();
    if (n == 0) return 0;
    int bits = 1;
    while ((1 << bits) < n) ++bits;
    return bits;
}

void TGIFColorMap::SaveToStream(TStream& stream) const {
    if (colors_.empty()) return;
    // Five colours give 8 slots, so 24 bytes are written and the last three triples stay black.
    const std::size_t total = std::size_t{1} << BitsPerPixel();
    std::vector<uint8_t> bytes(total * 3, 0);
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        bytes[3 * i] = colors_[i].Red;
        bytes[3 * i + 1] = colors_[i].Green;
        bytes[3 * i + 2] = colors_[i].Blue;
    }
    stream.WriteBuffer(bytes.data(), bytes.size());
}

void TGIFColorMap::LoadFromStream(TStream& stream, int count) {
    // Clamping the count keeps the read within the 768-byte buffer below.
    count = std::clamp(count, 0, kMaxColors);
    uint8_t bytes[3 * kMaxColors];
    GIFReadCheck(stream, bytes, static_cast<std::size_t>(count) * 3);
    colors_.clear();
    Grow(count);
    for (int i = 0; i < count; ++i) colors_.push_back({bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]});
    sorted_ = false;
    Changed();
}

}  // namespace mosaro
