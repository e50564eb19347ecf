#include "gif/GifLzwEncoders.h"

#include <algorithm>
#include <cstring>

#include "gif/GifBlocks.h"
#include "gif/GifImage.h"
#include "gif/GifLzw.h"

namespace mosaro {

void TGIFEncoder::ColorError() { GIFError(kMsgColorNotInTable); }

void TGIFEncoder::Encode(TStream& stream, int minCodeSize, int colorCount, const uint8_t* data, bool interlaced,
                         int height, int width) {
    minCodeSize_ = std::clamp(minCodeSize, 2, 8);
    colorCount_ = colorCount;
    data_ = data;
    interlaced_ = interlaced;
    height_ = height;
    width_ = width;
    initCodeSize_ = minCodeSize_ + 1;
    GIFWriteByte(stream, static_cast<uint8_t>(minCodeSize_));
    codeSize_ = initCodeSize_;
    maxCode_ = (1 << codeSize_) - 1;
    clearCode_ = 1 << (initCodeSize_ - 1);
    endCode_ = clearCode_ + 1;
    baseCode_ = clearCode_ + 2;
    bucket_ = 0;
    bits_ = 0;
    clearFlag_ = false;
    writer_ = std::make_unique<TGIFWriter>(stream, warning_);
    if (data && width >= 1 && height >= 1) Compress();
    Output(endCode_);
    writer_->Finish();
    writer_.reset();
    GIFWriteByte(stream, 0);
}

template <typename Fn>
void TGIFEncoder::ForEachPixel(Fn&& fn) {
    for (int row : GIFRowOrder(height_, interlaced_)) {
        const uint8_t* p = data_ + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        for (int x = 0; x < width_; ++x) fn(p[x]);
    }
}

void TGIFEncoder::FlushBits() {
    while (bits_ > 0) {
        writer_->Put(static_cast<uint8_t>(bucket_));
        bucket_ >>= 8;
        bits_ -= 8;
    }
    bits_ = 0;
}

void TGIFEncoder::Clear() {
    clearFlag_ = true;
    Output(clearCode_);
}

// ---- THashTable ----

// Collisions move to the next slot, so a probe visits every slot before it could come back.
void THashTable::Insert(uint32_t key, int code) {
    int h = Hash(key);
    while (!Free(slots_[static_cast<std::size_t>(h)]))
        if (++h == kSize) h = 0;
    Store(h, key, code);
}

int THashTable::Lookup(uint32_t key) const {
    int slot = 0;
    return Probe(key, Hash(key), slot);
}

// ---- TLZWEncoder ----

// Hands the whole bytes packed so far to the writer and leaves the rest (fewer than 8 bits) in the
// members.
void TLZWEncoder::PutWholeBytes(TGIFWriter& writer, const TPackedBytes& packed, uint64_t bucket, int bits) {
    writer.Write(packed.Bytes.data(), packed.Count());
    for (; bits >= 8; bits -= 8, bucket >>= 8) writer.Put(static_cast<uint8_t>(bucket));
    bucket_ = static_cast<uint32_t>(bucket);
    bits_ = bits;
}

void TLZWEncoder::Clear() {
    TGIFEncoder::Clear();
    table_->Clear();
    freeCode_ = clearCode_ + 2;
}

void TLZWEncoder::Compress() {
    // lastChild entries carry the table generation they belong to above the pixel, so that
    // emptying the table only moves to the next generation (generation 0 is never valid); the
    // array itself is emptied when the generations run out.
    constexpr int kGenerationShift = 20;
    constexpr uint32_t kGenerations = 1u << 8;
    table_ = std::make_unique<THashTable>();
    Clear();
    THashTable& table = *table_;
    TGIFWriter& writer = *writer_;
    const int colors = colorCount_;
    // The per-pixel state lives in locals so that it stays in registers: the current prefix and
    // its part of the next key's home slot, and the output bits. The miss path below does what
    // Output does for codes other than the clear and end codes; Clear works on the members.
    int prefix = -1;
    int part = 0;
    // For each prefix code, the last key found or added with it: valid bit, pixel << 12, code.
    // Pictures repeat the same extensions often, and this finds them without probing. Emptied
    // whenever the table is.
    std::array<uint32_t, 4096> lastChild{};
    uint32_t valid = 1u << kGenerationShift;
    // Output bits gather in a 64-bit accumulator that holds fewer than 8 bits between codes: each
    // code's whole bytes go into a buffer of packed bytes without a test (all eight bytes of the
    // accumulator are stored, the position moves by the whole bytes), and the buffer goes to the
    // writer when it is nearly full. The members keep fewer than 8 pending bits, so they are handed
    // over in whole bytes around Clear.
    TPackedBytes packed;
    uint64_t bucket = bits_ > 0 ? bucket_ & ((1u << bits_) - 1) : 0;
    int bits = bits_;
    int size = codeSize_;
    int maxCode = maxCode_;
    int freeCode = freeCode_;
    for (int row : GIFRowOrder(height_, interlaced_)) {
        const uint8_t* p = data_ + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        const uint8_t* const end = p + width_;
        // Every pixel of the row is checked before any of it is coded.
        if (*std::max_element(p, end) >= colors) ColorError();
        if (prefix < 0) {
            prefix = *p++;
            part = THashTable::PrefixPart(prefix);
        }
        for (; p < end; ++p) {
            const uint8_t c = *p;
            const uint32_t last = lastChild[static_cast<std::size_t>(prefix)];
            if (last == (valid | (uint32_t{c} << 12) | (last & 0x0FFFu))) {
                prefix = static_cast<int>(last & 0x0FFFu);
                part = THashTable::PrefixPart(prefix);
                continue;
            }
            const uint32_t key = (static_cast<uint32_t>(prefix) << 8) | c;
            int slot = 0;
            const int code = table.Probe(key, THashTable::HashWith(part, prefix, c), slot);
            if (code >= 0) {
                lastChild[static_cast<std::size_t>(prefix)] = valid | (uint32_t{c} << 12) | static_cast<uint32_t>(code);
                prefix = code;
                part = THashTable::PrefixPart(code);
                continue;
            }
            // Output (prefix).
            bucket |= static_cast<uint64_t>(prefix) << bits;
            bits += size;
            std::memcpy(packed.Bytes.data() + packed.End, &bucket, sizeof bucket);
            packed.End += static_cast<std::size_t>(bits >> 3);
            bucket >>= bits & ~7;
            bits &= 7;
            if (packed.End >= TPackedBytes::kFlushAt) [[unlikely]] {
                writer.Write(packed.Bytes.data(), packed.Count());
                packed.End = 0;
            }
            if (freeCode > maxCode) [[unlikely]] {
                if (size < 12) {
                    ++size;
                    maxCode = (1 << size) - 1;
                } else {
                    maxCode = 4096;
                }
            }
            prefix = c;
            part = THashTable::PrefixPart(c);
            if (freeCode >= 4095) [[unlikely]] {
                PutWholeBytes(writer, packed, bucket, bits);
                packed.End = 0;
                codeSize_ = size;
                maxCode_ = maxCode;
                Clear();
                valid += 1u << kGenerationShift;
                if (valid >> kGenerationShift == kGenerations) {
                    lastChild.fill(0);
                    valid = 1u << kGenerationShift;
                }
                bucket = bits_ > 0 ? bucket_ & ((1u << bits_) - 1) : 0;
                bits = bits_;
                size = codeSize_;
                maxCode = maxCode_;
                freeCode = freeCode_;
            } else {
                table.Store(slot, key, freeCode);
                lastChild[key >> 8] = valid | ((key & 0xFFu) << 12) | static_cast<uint32_t>(freeCode);
                ++freeCode;
            }
        }
    }
    PutWholeBytes(writer, packed, bucket, bits);
    codeSize_ = size;
    maxCode_ = maxCode;
    freeCode_ = freeCode;
    prefix_ = prefix;
    Output(prefix_);
    table_.reset();
}

// ---- TRLEEncoder ----

int64_t GIFIntegerSqrt(int64_t x) {
    if (x < 2) return x;
    int digits = 0;
    for (int64_t t = x; t > 0; t >>= 2) ++digits;
    int64_t r = int64_t{1} << digits;
    for (;;) {
        const int64_t next = (x / r + r) / 2;
        if (next == r || next == r + 1) return r;
        r = next;
    }
}

int64_t TRLEEncoder::TriangleCount(int64_t count, int64_t n) const {
    int64_t cost = 0;
    const int64_t per = n * (n + 1) / 2;
    while (count >= per) {
        cost += n;
        count -= per;
    }
    if (count > 0) {
        int64_t m = GIFIntegerSqrt(count);
        while (m * (m + 1) >= 2 * count) --m;
        while (m * (m + 1) < 2 * count) ++m;
        cost += m;
    }
    return cost;
}

void TRLEEncoder::Clear() {
    bumpThreshold_ = bumpInit_;
    clearThreshold_ = clearInit_;
    outCount_ = 0;
    tableSize_ = 0;
    TGIFEncoder::Clear();
    codeSize_ = initCodeSize_;
}

void TRLEEncoder::PlainOutput(int code) {
    clearFlag_ = false;
    Output(code);
    ++outCount_;
    if (outCount_ >= bumpThreshold_) {
        ++codeSize_;
        bumpThreshold_ += int64_t{1} << (codeSize_ - 1);
    }
    if (outCount_ >= clearThreshold_) Clear();
}

void TRLEEncoder::ResetClearThreshold() {
    clearThreshold_ = clearInit_;
    if (outCount_ >= clearThreshold_) Clear();
}

void TRLEEncoder::FlushFromClear(int64_t count) {
    clearThreshold_ = maxTableCodes_;
    tablePixel_ = runPixel_;
    int64_t n = 1;
    while (count > 0) {
        if (n == 1) {
            tableSize_ = 1;
            PlainOutput(runPixel_);
            --count;
        } else if (n <= count) {
            tableSize_ = n;
            PlainOutput(static_cast<int>(baseCode_ + n - 2));
            count -= n;
        } else {
            ++tableSize_;
            PlainOutput(count == 1 ? runPixel_ : static_cast<int>(baseCode_ + count - 2));
            count = 0;
        }
        n = outCount_ == 0 ? 1 : n + 1;
    }
    ResetClearThreshold();
}

void TRLEEncoder::FlushClearOrRepeat(int64_t count) {
    if (1 + TriangleCount(count, maxTableCodes_) < count) {
        Clear();
        FlushFromClear(count);
        return;
    }
    for (; count > 0; --count) PlainOutput(runPixel_);
}

void TRLEEncoder::FlushWithTable(int64_t count) {
    int64_t repeats = count / tableSize_;
    int64_t left = count % tableSize_;
    int64_t extra = left > 0 ? 1 : 0;
    if (outCount_ + repeats + extra > maxTableCodes_) {
        repeats = maxTableCodes_ - outCount_;
        left = count - repeats * tableSize_;
        extra = 1 + TriangleCount(left, maxTableCodes_);
    }
    if (1 + TriangleCount(count, maxTableCodes_) < repeats + extra) {
        Clear();
        FlushFromClear(count);
        return;
    }
    clearThreshold_ = maxTableCodes_;
    const int repeatCode = static_cast<int>(baseCode_ + tableSize_ - 2);
    for (; repeats > 0; --repeats) PlainOutput(repeatCode);
    if (left > 0) {
        if (clearFlag_)
            FlushFromClear(left);
        else if (left == 1)
            PlainOutput(runPixel_);
        else
            PlainOutput(static_cast<int>(baseCode_ + left - 2));
    }
    ResetClearThreshold();
}

void TRLEEncoder::Flush(int64_t count) {
    if (count == 1)
        PlainOutput(runPixel_);
    else if (clearFlag_)
        FlushFromClear(count);
    else if (tableSize_ < 2 || tablePixel_ != runPixel_)
        FlushClearOrRepeat(count);
    else
        FlushWithTable(count);
}

void TRLEEncoder::Compress() {
    bumpInit_ = clearCode_ - 1;
    clearInit_ = minCodeSize_ <= 3 ? 9 : clearCode_ - 2;
    maxTableCodes_ = 4095 - baseCode_;
    Clear();
    runPixel_ = -1;
    int64_t runLength = 0;
    const int colors = colorCount_;
    ForEachPixel([&](uint8_t c) {
        if (c >= colors) ColorError();
        if (runLength > 0 && c != runPixel_) Flush(runLength);
        if (c == runPixel_) {
            ++runLength;
        } else {
            runPixel_ = c;
            runLength = 1;
        }
    });
    if (runLength > 0) Flush(runLength);
}

void GIFCompress(TGIFSubImage& frame, TStream& stream) {
    TGIFImage* image = frame.Image();
    int bits;
    int colors;
    if (frame.ColorMap().Empty()) {
        bits = image ? image->BitsPerPixel() : 8;
        colors = 1 << bits;
    } else {
        colors = frame.ColorMap().Count();
        bits = frame.ColorMap().BitsPerPixel();
    }
    TGIFWarningHandler warning = image ? image->WarningHandler() : TGIFWarningHandler{};
    std::unique_ptr<TGIFEncoder> encoder;
    if (image && image->Compression() == ecRLE)
        encoder = std::make_unique<TRLEEncoder>(warning);
    else
        encoder = std::make_unique<TLZWEncoder>(warning);
    encoder->Encode(stream, bits, colors, frame.Data(), frame.Interlaced(), frame.Height(), frame.Width());
}

}  // namespace mosaro
