// The stream layer of the GIF codec: exact reads that fail with the codec's own message, the
// reader that presents consecutive data sub-blocks as one flat byte stream, and the writer that
// cuts a flat byte stream into sub-blocks of at most 255 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "classlib/Streams.h"
#include "gif/GifTypes.h"

namespace mosaro {

// Reads exactly Count bytes; fewer raise GIFException "Premature end of data".
void GIFReadCheck(TStream& stream, void* buffer, std::size_t count);
uint8_t GIFReadByte(TStream& stream);
void GIFWriteByte(TStream& stream, uint8_t value);
[[noreturn]] void GIFError(const char* message);

// A stream over another stream that refuses every operation a descendant does not provide.
class TGIFStream : public TStream {
public:
    TGIFStream(TStream& stream, TGIFWarningHandler warning);

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t newSize) override;

    void Warning(TGIFSeverity severity, const char* message);

protected:
    TStream& stream_;
    TGIFWarningHandler warning_;
};

// Reads the bytes of consecutive data sub-blocks, up to their 0 terminator, as one stream.
class TGIFReader : public TGIFStream {
public:
    static constexpr std::size_t kBufferSize = 4096;

    TGIFReader(TStream& stream, TGIFWarningHandler warning);

    std::size_t Read(void* buffer, std::size_t count) override;

    // Refills the buffer from the sub-blocks that follow; false when nothing is left to read.
    bool Fill();
    // The unread buffered bytes; Consume marks some of them read.
    const uint8_t* Data() const { return buffer_.data() + start_; }
    std::size_t Available() const { return count_; }
    void Consume(std::size_t n) {
        start_ += n;
        count_ -= n;
    }
    // True when the terminator (or the stream's end) has been met and every byte was read.
    bool AtEnd() const { return end_ && count_ == 0; }
    // Skips the sub-blocks left up to and including the terminator.
    void SkipRest();

private:
    // Reads the size byte of the next sub-block; 0, with the end marked, at the terminator or
    // at the end of the underlying stream.
    std::size_t NextBlockSize();

    std::array<uint8_t, kBufferSize> buffer_{};
    std::size_t start_ = 0;
    std::size_t count_ = 0;
    bool end_ = false;
    int64_t position_ = 0;  // of the underlying stream, kept here to spare it from seeking
    int64_t size_ = 0;
};

// Writes a flat byte stream as data sub-blocks of up to 255 bytes; Finish (or destruction)
// writes the partial block that is left, never an empty one. The 0 terminator is not written.
class TGIFWriter : public TGIFStream {
public:
    TGIFWriter(TStream& stream, TGIFWarningHandler warning) : TGIFStream(stream, std::move(warning)) {}
    ~TGIFWriter() override;

    std::size_t Write(const void* buffer, std::size_t count) override;
    void Put(uint8_t value) {
        buffer_[++count_] = value;
        if (count_ == 255) FlushBlock();
    }
    // Puts the four bytes of Value, lowest first.
    void Put4(uint32_t value) {
        if (count_ + 4 > 255) {
            for (int i = 0; i < 4; ++i, value >>= 8) Put(static_cast<uint8_t>(value));
            return;
        }
        buffer_[count_ + 1] = static_cast<uint8_t>(value);
        buffer_[count_ + 2] = static_cast<uint8_t>(value >> 8);
        buffer_[count_ + 3] = static_cast<uint8_t>(value >> 16);
        buffer_[count_ + 4] = static_cast<uint8_t>(value >> 24);
        count_ += 4;
        if (count_ == 255) FlushBlock();
    }
    void Finish();

private:
    void FlushBlock();

    std::array<uint8_t, 256> buffer_{};
    std::size_t count_ = 0;
    bool finished_ = false;
};

}  // namespace mosaro
