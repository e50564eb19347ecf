/*
 * Compresses pixel buffers as runs of zero and non-zero 32-bit words, and restores them with
 * bounds checks on both sides. TRLE wraps the two functions with an input and an output stream.
 * SetSource followed by Encode compresses, and SetEncoded followed by Decode restores into a
 * buffer the object owns. The records it returns point into that stream or buffer memory.
 */
#include "engine/Rle.h"

#include <cstring>

namespace mosaro {

namespace {

// memcpy reads a word at any alignment, in the machine's byte order.
uint32_t LoadWord(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

void AppendWord(std::vector<uint8_t>& out, uint32_t w) {
    const auto* p = reinterpret_cast<const uint8_t*>(&w);
    out.insert(out.end(), p, p + 4);
}

}  // namespace

// Output is appended to, not cleared. For example, the words 0, 0, 5, 7, 0 become 2, 0, then 2, 5,
// 7, then 1, 0.
void RLEEncode(std::span<const uint8_t> input, std::vector<uint8_t>& output) {
    const std::size_t words = input.size() / 4;
    const uint8_t* in = input.data();
    std::size_t i = 0;
    while (i < words) {
        const bool zero = LoadWord(in + i * 4) == 0;
        std::size_t j = i + 1;
        while (j < words && (LoadWord(in + j * 4) == 0) == zero) ++j;
        const std::size_t count = j - i;
        AppendWord(output, static_cast<uint32_t>(count));
        if (zero) {
            AppendWord(output, 0);
        } else {
            output.insert(output.end(), in + i * 4, in + j * 4);
        }
        i = j;
    }
    // The bytes past the last whole word, none for a size that is a multiple of 4.
    output.insert(output.end(), in + words * 4, in + input.size());
}

bool RLEDecode(std::span<const uint8_t> source, std::span<uint8_t> destination, std::size_t& written) {
    written = 0;
    const std::size_t words = source.size() / 4;
    const uint8_t* src = source.data();
    uint8_t* dst = destination.data();
    const std::size_t capacity = destination.size();
    std::size_t w = 0;
    while (w < words) {
        if (words - w < 2) return false;  // a count without the word that follows it
        const uint32_t count = LoadWord(src + w * 4);
        const uint32_t first = LoadWord(src + (w + 1) * 4);
        if (count == 0) return false;
        // The count times 4 is computed in 64 bits so that it cannot wrap before the capacity
        // check; written never exceeds capacity, so the subtraction cannot underflow.
        const uint64_t bytes = uint64_t{count} * 4;
        if (bytes > capacity - written) return false;
        if (first == 0) {
            std::memset(dst + written, 0, static_cast<std::size_t>(bytes));
            w += 2;
        } else {
            // A literal run needs count words after the count word.
            if (count > words - (w + 1)) return false;
            std::memcpy(dst + written, src + (w + 1) * 4, static_cast<std::size_t>(bytes));
            w += 1 + count;
        }
        written += static_cast<std::size_t>(bytes);
    }
    const std::size_t tail = source.size() % 4;
    if (tail > capacity - written) return false;
    if (tail != 0) std::memcpy(dst + written, src + words * 4, tail);
    written += tail;
    return true;
}

// Only a buffer made by SetEncoded is released; a record pointing at the caller's pixels is simply
// kept.
void TRLE::FreeDecoded() {
    if (ownsDecoded_) {
        ownedDecoded_.clear();
        ownedDecoded_.shrink_to_fit();
        ownsDecoded_ = false;
        decoded_ = {};
    }
}

void TRLE::SetSource(const TRLEDecodedRecord& source) {
    if (source.Data == nullptr || source.Size == 0) return;
    FreeDecoded();
    decoded_ = source;
    input_.Clear();
    input_.WriteBuffer(source.Data, source.Size);
}

void TRLE::Encode() {
    std::vector<uint8_t>& out = output_.Data();
    // The stream's vector is cleared because RLEEncode appends.
    out.clear();
    RLEEncode(input_.Bytes(), out);
    output_.SetPosition(0);
    encoded_.Data = out.data();
    encoded_.DecodedSize = static_cast<uint32_t>(input_.Size());
    encoded_.EncodedSize = static_cast<uint32_t>(out.size());
}

void TRLE::SetEncoded(const TRLEEncodedRecord& encoded) {
    if (encoded.Data == nullptr || encoded.EncodedSize == 0) return;
    encoded_ = encoded;
    input_.Clear();
    input_.WriteBuffer(encoded.Data, encoded.EncodedSize);
    FreeDecoded();
    // The buffer is zero-filled to the declared size, which also bounds what Decode may write.
    ownedDecoded_.assign(encoded.DecodedSize, 0);
    ownsDecoded_ = true;
    decoded_.Data = ownedDecoded_.data();
    decoded_.Size = encoded.DecodedSize;
}

bool TRLE::Decode() {
    // Decode works only after SetEncoded, which is what sets ownsDecoded_.
    if (!ownsDecoded_) return false;
    std::size_t written = 0;
    const bool ok = RLEDecode(input_.Bytes(), ownedDecoded_, written);
    decoded_.Data = ownedDecoded_.data();
    // Size reflects the bytes actually written, also when decoding stopped early.
    decoded_.Size = static_cast<uint32_t>(written);
    return ok;
}

}  // namespace mosaro
