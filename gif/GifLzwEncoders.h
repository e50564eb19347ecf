// The two LZW encoders of a frame's pixel indices: a real LZW compressor, and one that writes runs
// of a single colour only.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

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

// The string table of the LZW encoder: for every pixel value and prefix code, the code of the
// string prefix + pixel, or 0 where there is none (strings' codes start above the end code). One
// direct look-up per pixel, without probing; 8 KB per colour. The entries of one pixel value lie
// together, so the strings of the few colours most pictures are made of share a small part of
// the table. Emptying the table clears only the entries added since it was last emptied.
class TLZWStringTable {
public:
    // A table for pixels below Colors (at most 256 of them, the values of a byte).
    explicit TLZWStringTable(int colors)
        : codes_(static_cast<std::size_t>(std::clamp(colors, 1, 256)) << kCodeBits) {}

    static std::size_t Index(int prefix, uint8_t pixel) {
        return (std::size_t{pixel} << kCodeBits) | static_cast<std::size_t>(prefix);
    }
    // The code of the string at Index, or 0.
    int Find(std::size_t index) const { return codes_[index]; }
    void Add(std::size_t index, int code) {
        codes_[index] = static_cast<uint16_t>(code);
        added_[count_++] = static_cast<uint32_t>(index);
    }
    void Clear() {
        for (std::size_t i = 0; i < count_; ++i) codes_[added_[i]] = 0;
        count_ = 0;
    }

private:
    static constexpr int kCodeBits = 12;
    std::vector<uint16_t> codes_;
    std::array<uint32_t, std::size_t{1} << kCodeBits> added_{};  // the indices Add filled, in order
    std::size_t count_ = 0;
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
    std::unique_ptr<TLZWStringTable> table_;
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
