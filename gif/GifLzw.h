// LZW coding of a frame's pixel indices: the decoder (row order or four-pass interlace) and the
// two encoders, a real LZW compressor and one that writes runs of a single colour only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "classlib/Streams.h"
#include "gif/GifStreams.h"
#include "gif/GifTypes.h"

namespace mosaro {

class TGIFSubImage;

// The order in which rows are stored: 0..h-1, or the interlace passes (every 8th row from 0, every
// 8th from 4, every 4th from 2, every 2nd from 1). Every row appears exactly once.
std::vector<int> GIFRowOrder(int height, bool interlaced);

// Reads the minimum code size byte and the frame's data sub-blocks at the stream's position and
// fills the frame's pixels. Problems a file can hold are warnings: decoding stops, the pixels not
// reached keep their cleared value. A corrupt code table raises GIFException.
void GIFDecompress(TGIFSubImage& frame, TStream& stream);
// Writes the frame's pixels with the encoder the picture's Compression selects.
void GIFCompress(TGIFSubImage& frame, TStream& stream);

class TGIFEncoder {
public:
    explicit TGIFEncoder(TGIFWarningHandler warning) : warning_(std::move(warning)) {}
    virtual ~TGIFEncoder() = default;
    TGIFEncoder(const TGIFEncoder&) = delete;
    TGIFEncoder& operator=(const TGIFEncoder&) = delete;

    // Writes the minimum code size byte, the code stream as sub-blocks and the 0 terminator.
    // A pixel at or beyond ColorCount raises GIFException "Color not in color table".
    void Encode(TStream& stream, int minCodeSize, int colorCount, const uint8_t* data, bool interlaced, int height,
                int width);

protected:
    virtual void Output(int value);
    virtual void Clear();
    virtual void Compress() = 0;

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

// The string table of the LZW encoder: 8009 slots of key << 12 | code, free slots all ones.
class THashTable {
public:
    static constexpr int kSize = 8009;
    THashTable() { Clear(); }
    void Clear() { slots_.fill(0xFFFFFFFFu); }
    void Insert(uint32_t key, int code);
    // The code stored for Key, or -1.
    int Lookup(uint32_t key) const;
    // Lookup that also gives the free slot where a missing key would go (see Store).
    int Find(uint32_t key, int& slot) const {
        int h = Hash(key);
        for (;;) {
            const uint32_t v = slots_[static_cast<std::size_t>(h)];
            if (Free(v)) {
                slot = h;
                return -1;
            }
            if ((v >> 12) == key) return static_cast<int>(v & 0x0FFF);
            if (++h == kSize) h = 0;
        }
    }
    void Store(int slot, uint32_t key, int code) {
        slots_[static_cast<std::size_t>(slot)] = (key << 12) | static_cast<uint32_t>(code & 0x0FFF);
    }

private:
    // ((key >> 4) xor key) mod 8009; keys have 20 bits, for which the multiply below gives the
    // exact quotient.
    static int Hash(uint32_t key) {
        const uint32_t x = ((key >> 4) ^ key) & 0xFFFFFu;
        const auto q = static_cast<uint32_t>((uint64_t{x} * 536268u) >> 32);
        return static_cast<int>(x - q * static_cast<uint32_t>(kSize));
    }
    static bool Free(uint32_t slot) { return (slot >> 12) == 0xFFFFFu; }
    std::array<uint32_t, kSize> slots_;
};

class TLZWEncoder final : public TGIFEncoder {
public:
    using TGIFEncoder::TGIFEncoder;

protected:
    void Output(int value) override;
    void Clear() override;
    void Compress() override;

private:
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
