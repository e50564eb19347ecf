// The two LZW encoders of a frame's pixel indices: a real LZW compressor, and one that writes runs
// of a single colour only.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "classlib/Streams.h"
#include "gif/GifStreams.h"
#include "gif/GifTypes.h"

namespace mosaro {

class TGIFSubImage;

// Writes the frame's pixels with the encoder the picture's Compression selects.
void GIFCompress(TGIFSubImage& frame, TStream& stream);

class TGIFEncoder {
public:
    explicit TGIFEncoder(TGIFWarningHandler warning) : warning_(std::move(warning)) {}
    virtual ~TGIFEncoder() = default;
    TGIFEncoder(const TGIFEncoder&) = delete;
    TGIFEncoder& operator=(const TGIFEncoder&) = delete;

    // Writes the minimum code size byte, the code stream as sub-blocks and the 0 terminator. The
    // minimum code size is kept within 2..8 (pixels are bytes). A pixel at or beyond ColorCount
    // raises GIFException "Color not in color table".
    void Encode(TStream& stream, int minCodeSize, int colorCount, const uint8_t* data, bool interlaced, int height,
                int width);

protected:
    // Adds Value to the bit bucket at the current code size and writes the whole bytes; the end
    // code also flushes what is left.
    virtual void Output(int value) {
        if (bits_ > 0)
            bucket_ = (static_cast<uint32_t>(value) << bits_) | (bucket_ & ((1u << bits_) - 1));
        else
            bucket_ = static_cast<uint32_t>(value);
        bits_ += codeSize_;
        while (bits_ >= 8) {
            writer_->Put(static_cast<uint8_t>(bucket_));
            bucket_ >>= 8;
            bits_ -= 8;
        }
        if (value == endCode_) FlushBits();
    }
    virtual void Clear();
    virtual void Compress() = 0;
    void FlushBits();

    // Calls Fn(pixel) for every pixel in stored order (rows as the interlace flag has them).
    template <typename Fn>
    void ForEachPixel(Fn&& fn);
    [[noreturn]] static void ColorError();

    TGIFWarningHandler warning_;
    int minCodeSize_ = 2;
    int width_ = 0;
    int height_ = 0;
    bool interlaced_ = false;
    const uint8_t* data_ = nullptr;
    std::unique_ptr<TGIFWriter> writer_;
    uint32_t bucket_ = 0;
    int bits_ = 0;
    bool clearFlag_ = false;
    int codeSize_ = 0;
    int initCodeSize_ = 0;
    int maxCode_ = 0;
    int clearCode_ = 0;
    int endCode_ = 0;
    int baseCode_ = 0;
    int colorCount_ = 0;
};

// ((code << 4) xor (code << 8)) without its low byte, mod 8009, for every 12-bit code: the part a
// prefix code contributes to the home slot of its keys in the encoder's string table.
constexpr std::array<uint16_t, 4096> MakeGIFPrefixParts() {
    std::array<uint16_t, 4096> parts{};
    for (uint32_t code = 0; code < 4096; ++code)
        parts[code] = static_cast<uint16_t>((((code << 4) ^ (code << 8)) & ~0xFFu) % 8009u);
    return parts;
}
inline constexpr std::array<uint16_t, 4096> kGIFPrefixParts = MakeGIFPrefixParts();

// The string table of the LZW encoder: 8009 slots of key << 12 | code, free slots all ones. A key
// is prefix code << 8 | pixel; its home slot is ((key >> 4) xor key) mod 8009, and a collision moves
// on to the next slot. The first slots are mirrored past the end, so that a probe reads the slots
// from its home on as one block, several at a time, without wrapping.
class THashTable {
public:
    static constexpr int kSize = 8009;
    static constexpr int kMirrored = 7;  // slots read past a home slot at once, less one
    THashTable() { Clear(); }
    void Clear() { slots_.fill(0xFFFFFFFFu); }
    void Insert(uint32_t key, int code);
    // The code stored for Key, or -1.
    int Lookup(uint32_t key) const;

    static int Hash(uint32_t key) { return static_cast<int>((((key >> 4) ^ key) & 0xFFFFFu) % kSize); }
    // The home slot of the key (prefix, pixel) from the part the prefix contributes, which the
    // table keeps beside every stored code so that a hit gives the next key's slot quickly.
    static int HashWith(int prefixPart, int prefix, uint8_t pixel) {
        const int s = prefixPart + ((((prefix & 0x0F) << 4) ^ (pixel >> 4) ^ pixel) & 0xFF);
        return s >= kSize ? s - kSize : s;
    }
    static int PrefixPart(int code) { return kGIFPrefixParts[static_cast<std::size_t>(code & 0x0FFF)]; }

    // Probes from slot H: the code stored for Key, or -1 and the free slot where Key belongs
    // (see Store).
    int Probe(uint32_t key, int h, int& slot) const {
#if defined(__SSE2__)
        // Eight slots at a time: the first that holds Key or is free ends the probe. The table is
        // never more than about half full, so that is nearly always within the first eight.
        const __m128i keyBits = _mm_set1_epi32(static_cast<int>(key << 12));
        const __m128i freeBits = _mm_set1_epi32(static_cast<int>(kFreeBits));
        const __m128i keyMask = freeBits;
        for (;;) {
            const auto* at = reinterpret_cast<const __m128i*>(slots_.data() + h);
            const __m128i lo = _mm_and_si128(_mm_loadu_si128(at), keyMask);
            const __m128i hi = _mm_and_si128(_mm_loadu_si128(at + 1), keyMask);
            const unsigned stored = static_cast<unsigned>(
                _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(lo, keyBits))) |
                (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(hi, keyBits))) << 4));
            const unsigned free = static_cast<unsigned>(
                _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(lo, freeBits))) |
                (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(hi, freeBits))) << 4));
            if ((stored | free) != 0) {
                // A free slot is never a hit, even for the one key whose bits look free.
                const unsigned found = stored & ~free;
                const int i = std::countr_zero(stored | free);
                if ((found >> i) & 1u) return static_cast<int>(slots_[static_cast<std::size_t>(h + i)] & 0x0FFFu);
                slot = h + i >= kSize ? h + i - kSize : h + i;
                return -1;
            }
            h += kMirrored + 1;
            if (h >= kSize) h -= kSize;
        }
#else
        for (;;) {
            const uint32_t v = slots_[static_cast<std::size_t>(h)];
            if (Free(v)) {
                slot = h;
                return -1;
            }
            if ((v >> 12) == key) return static_cast<int>(v & 0x0FFF);
            if (++h == kSize) h = 0;
        }
#endif
    }
    void Store(int slot, uint32_t key, int code) {
        const uint32_t v = (key << 12) | static_cast<uint32_t>(code & 0x0FFF);
        slots_[static_cast<std::size_t>(slot)] = v;
        if (slot < kMirrored) slots_[static_cast<std::size_t>(slot + kSize)] = v;
    }

private:
    static constexpr uint32_t kFreeBits = 0xFFFFF000u;
    static bool Free(uint32_t slot) { return (slot & kFreeBits) == kFreeBits; }
    std::array<uint32_t, kSize + kMirrored> slots_;
};

class TLZWEncoder final : public TGIFEncoder {
public:
    using TGIFEncoder::TGIFEncoder;

protected:
    // After a clear the code size starts again; otherwise it grows when the next free code no
    // longer fits (never beyond 12 bits).
    void Output(int value) override {
        TGIFEncoder::Output(value);
        if (freeCode_ > maxCode_ || clearFlag_) {
            if (clearFlag_) {
                codeSize_ = initCodeSize_;
                maxCode_ = (1 << codeSize_) - 1;
                clearFlag_ = false;
            } else if (codeSize_ < 12) {
                ++codeSize_;
                maxCode_ = (1 << codeSize_) - 1;
            } else {
                maxCode_ = 4096;
            }
        }
    }
    void Clear() override;
    void Compress() override;

private:
    // Whole bytes of codes packed ahead of the writer; eight bytes past the end stay free for the
    // accumulator's store.
    struct TPackedBytes {
        static constexpr std::size_t kFlushAt = 4096;
        std::array<uint8_t, kFlushAt + 16> Bytes{};
        std::size_t End = 0;
        std::size_t Count() const { return End; }
    };
    void PutWholeBytes(TGIFWriter& writer, const TPackedBytes& packed, uint64_t bucket, int bits);

    int prefix_ = 0;
    int freeCode_ = 0;
    std::unique_ptr<THashTable> table_;
};

class TRLEEncoder final : public TGIFEncoder {
public:
    using TGIFEncoder::TGIFEncoder;

protected:
    void Clear() override;
    void Compress() override;

private:
    void PlainOutput(int code);
    int64_t TriangleCount(int64_t count, int64_t n) const;
    void Flush(int64_t count);
    void FlushFromClear(int64_t count);
    void FlushClearOrRepeat(int64_t count);
    void FlushWithTable(int64_t count);
    void ResetClearThreshold();

    int64_t maxTableCodes_ = 0;
    int64_t bumpInit_ = 0;
    int64_t clearInit_ = 0;
    int runPixel_ = -1;
    int64_t tableSize_ = 0;
    int tablePixel_ = 0;
    int64_t outCount_ = 0;
    int64_t clearThreshold_ = 0;
    int64_t bumpThreshold_ = 0;
};

int64_t GIFIntegerSqrt(int64_t x);

}  // namespace mosaro
