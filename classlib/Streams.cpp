/*
 * Implements the byte streams, whose shared helpers use only the virtual Read, Write, Seek and
 * Size. TMemoryStream keeps a vector with a cursor, and TFileStream keeps a FILE handle opened
 * through the file access layer. Remaining and CopyFrom build on Size and Position, and ReadBuffer
 * and WriteBuffer turn short transfers into exceptions that the copies and whole-file helpers rely
 * on. The memory stream's file loading and saving go through ReadFileBytes and WriteFileBytes,
 * each of which opens a TFileStream for one full read or write.
 */
#include "classlib/Streams.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "classlib/FileAccess.h"

namespace mosaro {

// ---- TStream ----

int64_t TStream::Size() {
    // Remembers the position, seeks to the end to learn the size, then goes back, so asking for
    // the size leaves the caller's position where it was.
    const int64_t pos = Seek(0, TSeekOrigin::soCurrent);
    const int64_t end = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return end;
}

int64_t TStream::Remaining() {
    const int64_t pos = Position();
    const int64_t size = Size();
    // A position past the end, which a memory stream's Seek allows, gives 0 rather than a negative
    // count.
    return size > pos ? size - pos : 0;
}

void TStream::ReadBuffer(void* buffer, std::size_t count) {
    // A zero count never reaches Read, so an empty request succeeds even on a stream that is at
    // its end.
    if (count != 0 && Read(buffer, count) != count) throw EReadError(kStreamReadError);
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError(kStreamWriteError);
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    if (count <= 0) return 0;
    // Checks the source's remaining bytes first, so a source that is too short raises before
    // anything is written to this stream.
    if (source.Remaining() < count) throw EReadError(kStreamReadError);
    constexpr std::size_t kChunk = 64 * 1024;
    // The buffer holds at most 64 KiB, so copying 100000 bytes moves 65536 and then 34464.
    std::vector<uint8_t> buffer(static_cast<std::size_t>(std::min<int64_t>(count, kChunk)));
    int64_t left = count;
    while (left > 0) {
        const auto n = static_cast<std::size_t>(std::min<int64_t>(left, kChunk));
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= static_cast<int64_t>(n);
    }
    return count;
}

int64_t TStream::CopyAllFrom(TStream& source) { return CopyFrom(source, source.Remaining()); }

// ---- TMemoryStream ----

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
    // Reading at or past the end returns 0 rather than failing.
    if (pos_ >= data_.size() || count == 0) return 0;
    const std::size_t n = std::min(count, data_.size() - pos_);
    std::memcpy(buffer, data_.data() + pos_, n);
    pos_ += n;
    return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
    if (count == 0) return 0;
    // Guards pos_ + count against wrapping, which a far seek followed by a large write could
    // otherwise cause.
    if (count > std::numeric_limits<std::size_t>::max() - pos_) throw EWriteError(kStreamWriteError);
    const std::size_t end = pos_ + count;
    if (end > data_.size()) {
        // Growing to at least double the capacity stops a run of small writes from reallocating
        // each time. A write after seeking past the end gets a gap, which resize fills with zero
        // bytes.
        if (end > data_.capacity()) data_.reserve(std::max(end, data_.capacity() * 2));
        data_.resize(end);
    }
    std::memcpy(data_.data() + pos_, buffer, count);
    pos_ = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    int64_t base = 0;
    switch (origin) {
        case TSeekOrigin::soBeginning: base = 0; break;
        case TSeekOrigin::soCurrent: base = static_cast<int64_t>(pos_); break;
        case TSeekOrigin::soEnd: base = static_cast<int64_t>(data_.size()); break;
    }
    // Rejects a result below 0 or a sum beyond the int64 range. A position past the end is
    // accepted as it is.
    if ((offset < 0 && base + offset < 0) ||
        (offset > 0 && base > std::numeric_limits<int64_t>::max() - offset))
        throw EStreamError("Invalid stream position");
    pos_ = static_cast<std::size_t>(base + offset);
    return static_cast<int64_t>(pos_);
}

void TMemoryStream::SetSize(int64_t newSize) {
    if (newSize < 0) throw EStreamError("Invalid stream size");
    data_.resize(static_cast<std::size_t>(newSize));
    // Shrinking below the position pulls the position back to the new end, and growing leaves it
    // alone.
    if (pos_ > data_.size()) pos_ = data_.size();
}

void TMemoryStream::Clear() {
    data_.clear();
    pos_ = 0;
}

std::vector<uint8_t> TMemoryStream::TakeData() {
    pos_ = 0;
    // Leaves the stream empty at position 0 and moves the bytes out to the caller.
    return std::exchange(data_, {});
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    // Rewinds the source so that all of it is loaded. The old contents are replaced only after
    // ReadBuffer succeeded, so a failed read leaves this stream unchanged.
    stream.SetPosition(0);
    const int64_t size = stream.Size();
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    stream.ReadBuffer(bytes.data(), bytes.size());
    data_ = std::move(bytes);
    pos_ = 0;
}

// Writes all the data from its start, whatever this stream's position is.
void TMemoryStream::SaveToStream(TStream& stream) const { stream.WriteBuffer(data_.data(), data_.size()); }

void TMemoryStream::LoadFromFile(const std::filesystem::path& path) {
    data_ = ReadFileBytes(path);
    pos_ = 0;
}

void TMemoryStream::SaveToFile(const std::filesystem::path& path) const { WriteFileBytes(path, data_); }

// ---- TFileStream ----

TFileStream::TFileStream(const std::filesystem::path& path, unsigned mode) : access_(&FileAccess()), path_(path) {
    if (mode == fmCreate) {
        // w+b creates or truncates the file and opens it for both reading and writing.
        file_ = access_->Open(path, "w+b");
        if (!file_) throw EFCreateError("Cannot create file \"" + path.string() + "\"");
        return;
    }
    // The low two bits choose the access: fmOpenRead gives rb, and fmOpenWrite and fmOpenReadWrite
    // both give r+b, which fails when the file does not exist.
    const char* how = (mode & 3) == fmOpenRead ? "rb" : "r+b";
    file_ = access_->Open(path, how);
    if (!file_) throw EFOpenError("Cannot open file \"" + path.string() + "\"");
}

TFileStream::~TFileStream() {
    if (file_) std::fclose(file_);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
    if (count == 0) return 0;
    // An element size of 1 makes the result a byte count. A short count at end of file is reported
    // by ReadBuffer, not here.
    return std::fread(buffer, 1, count, file_);
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
    if (count == 0) return 0;
    return std::fwrite(buffer, 1, count, file_);
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                       : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                          : SEEK_END;
    // Seeks through the access object kept at construction, not through whichever file access is
    // current now.
    if (!access_->Seek(file_, offset, whence)) throw EStreamError("Invalid stream position");
    return access_->Tell(file_);
}

void TFileStream::SetSize(int64_t newSize) {
    if (newSize < 0) throw EStreamError("Invalid stream size");
    // Bytes still in the stdio buffer reach the file before its size changes.
    std::fflush(file_);
    if (!access_->Resize(file_, path_, newSize)) throw EWriteError(kStreamWriteError);
    // As with the memory stream, a position beyond the new size is pulled back to it.
    if (Position() > newSize) SetPosition(newSize);
}

void TFileStream::Flush() {
    if (std::fflush(file_) != 0) throw EWriteError(kStreamWriteError);
}

// ---- whole files ----

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    TFileStream file(path, fmOpenRead);
    // The buffer is sized once from Size. If the file becomes shorter before the read, ReadBuffer
    // raises EReadError.
    const int64_t size = file.Size();
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    file.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    TFileStream file(path, fmCreate);
    file.WriteBuffer(bytes.data(), bytes.size());
    // Flush raises EWriteError when buffered bytes cannot be written, a failure that the closing
    // fclose would not report.
    file.Flush();
}

}  // namespace mosaro
