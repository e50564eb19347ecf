/*
 * Implements the GIF sub-block layer. TGIFReader keeps a 4096-byte buffer that holds only whole
 * sub-blocks, and it tracks the underlying position and size itself, so a refill needs no queries
 * of the stream; Read, Data/Consume and SkipRest all draw on that buffer. TGIFWriter collects
 * bytes after a reserved length byte and writes out each 255-byte block as soon as it fills.
 * Finish writes the last partial block.
 */
#include "gif/GifStreams.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace mosaro {

void GIFReadCheck(TStream& stream, void* buffer, std::size_t count) {
    // A zero count reads nothing, so it cannot fail.
    if (count != 0 && stream.Read(buffer, count) != count) GIFError(kMsgPrematureEnd);
}

uint8_t GIFReadByte(TStream& stream) {
    uint8_t b = 0;
    GIFReadCheck(stream, &b, 1);
    return b;
}

void GIFWriteByte(TStream& stream, uint8_t value) { stream.WriteBuffer(&value, 1); }

void GIFError(const char* message) { throw GIFException(message); }

// ---- TGIFStream ----

TGIFStream::TGIFStream(TStream& stream, TGIFWarningHandler warning)
    : stream_(stream), warning_(std::move(warning)) {}

// These overrides always throw. GIFError is [[noreturn]], so no return value is needed.
std::size_t TGIFStream::Read(void*, std::size_t) { GIFError(kMsgInvalidStreamOperation); }
std::size_t TGIFStream::Write(const void*, std::size_t) { GIFError(kMsgInvalidStreamOperation); }
int64_t TGIFStream::Seek(int64_t, TSeekOrigin) { GIFError(kMsgInvalidStreamOperation); }
void TGIFStream::SetSize(int64_t) { GIFError(kMsgInvalidStreamOperation); }

void TGIFStream::Warning(TGIFSeverity severity, const char* message) {
    if (warning_) warning_(this, severity, message);
}

// ---- TGIFReader ----

TGIFReader::TGIFReader(TStream& stream, TGIFWarningHandler warning)
    : TGIFStream(stream, std::move(warning)), position_(stream.Position()), size_(stream.Size()) {}

std::size_t TGIFReader::NextBlockSize() {
    uint8_t size = 0;
    // Reaching the recorded size and a failed read both count as the terminator, so a stream cut
    // off mid-data ends here without a warning.
    if (position_ >= size_ || stream_.Read(&size, 1) != 1) {
        end_ = true;
        return 0;
    }
    ++position_;
    if (size == 0) end_ = true;
    return size;
}

bool TGIFReader::Fill() {
    // Unread bytes are moved to the front, so the free space is one run at the end of the buffer.
    if (start_ != 0) {
        std::memmove(buffer_.data(), buffer_.data() + start_, count_);
        start_ = 0;
    }
    while (!end_ && count_ < kBufferSize) {
        const std::size_t size = NextBlockSize();
        if (size == 0) break;
        std::size_t want = size;
        // A block that claims more bytes than remain is shrunk to what remains, and a warning is
        // issued.
        if (size_ - position_ < static_cast<int64_t>(want)) {
            Warning(svWarning, kMsgPrematureEnd);
            want = static_cast<std::size_t>(size_ - position_);
        }
        // A block that does not fit whole is left for the next call: the size byte is pushed back
        // so the next Fill reads it again. For example, with 3900 bytes buffered, a 255-byte block
        // would need 4155 > 4096. Blocks hold at most 255 bytes, so an empty buffer always has
        // room for one.
        if (want > kBufferSize - count_) {
            stream_.Seek(-1, TSeekOrigin::soCurrent);
            --position_;
            break;
        }
        const std::size_t got = stream_.Read(buffer_.data() + count_, want);
        position_ += static_cast<int64_t>(got);
        count_ += got;
        if (got < want) {
            Warning(svWarning, kMsgPrematureEnd);
            end_ = true;
        }
    }
    return count_ > 0;
}

std::size_t TGIFReader::Read(void* buffer, std::size_t count) {
    auto* out = static_cast<uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        // The buffer is refilled only when it is empty. At the end of the data the call returns
        // fewer than count bytes instead of failing.
        if (count_ == 0 && !Fill()) break;
        const std::size_t n = std::min(count - done, count_);
        std::memcpy(out + done, Data(), n);
        Consume(n);
        done += n;
    }
    return done;
}

void TGIFReader::SkipRest() {
    // Buffered bytes are discarded, and the remaining blocks are skipped by seeking, with each
    // skip clamped to the bytes left.
    count_ = 0;
    start_ = 0;
    while (!end_) {
        const std::size_t size = NextBlockSize();
        if (size == 0) break;
        const int64_t skip = std::min<int64_t>(static_cast<int64_t>(size), size_ - position_);
        stream_.Seek(skip, TSeekOrigin::soCurrent);
        position_ += skip;
    }
}

// ---- TGIFWriter ----

TGIFWriter::~TGIFWriter() {
    try {
        Finish();
    } catch (...) {
        // A failed final write was already reported by the encoder's own Finish call.
    }
}

std::size_t TGIFWriter::Write(const void* buffer, std::size_t count) {
    const auto* in = static_cast<const uint8_t*>(buffer);
    for (std::size_t left = count; left > 0;) {
        // Byte 0 of buffer_ is reserved for the block length, and data goes into bytes 1..255.
        // Writing 600 bytes into an empty buffer sends two 255-byte blocks and leaves 90 bytes
        // buffered.
        const std::size_t take = std::min(left, 255 - count_);
        std::memcpy(buffer_.data() + 1 + count_, in, take);
        count_ += take;
        in += take;
        left -= take;
        if (count_ == 255) FlushBlock();
    }
    return count;
}

void TGIFWriter::FlushBlock() {
    buffer_[0] = static_cast<uint8_t>(count_);
    stream_.WriteBuffer(buffer_.data(), count_ + 1);
    count_ = 0;
}

void TGIFWriter::Finish() {
    // finished_ makes Finish run only once, so the destructor writes nothing more after an
    // explicit Finish.
    if (finished_) return;
    finished_ = true;
    if (count_ > 0) FlushBlock();
}

}  // namespace mosaro
