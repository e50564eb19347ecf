/*
 * Keeps a graphic's file bytes exactly as read. Subclasses read them with ReadRest and store them
 * with Keep or CopyBytes, and each store raises Changed; SaveToStream writes the bytes back
 * unchanged.
 */
#include "classlib/VerbatimGraphic.h"

#include <utility>

#include "classlib/Streams.h"

namespace mosaro {

void TVerbatimGraphic::SaveToStream(TStream& stream) const {
    if (!bytes_.empty()) stream.WriteBuffer(bytes_.data(), bytes_.size());
}

std::vector<uint8_t> TVerbatimGraphic::ReadRest(TStream& stream, int64_t maxBytes, const char* invalid) {
    const int64_t remaining = stream.Remaining();
    // An empty rest and one over maxBytes both throw before anything is allocated, so a truncated
    // or oversized stream never sizes the vector.
    if (remaining <= 0 || remaining > maxBytes) throw EInvalidGraphic(invalid);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(remaining));
    stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

void TVerbatimGraphic::Keep(std::vector<uint8_t> bytes, int32_t width, int32_t height) {
    bytes_ = std::move(bytes);
    width_ = width;
    height_ = height;
    Changed();
}

void TVerbatimGraphic::CopyBytes(const TVerbatimGraphic& source) {
    if (&source == this) return;
    bytes_ = source.bytes_;
    width_ = source.width_;
    height_ = source.height_;
    Changed();
}

}  // namespace mosaro
