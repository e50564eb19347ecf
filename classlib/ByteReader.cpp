/*
 * Reads little-endian values either from a TStream or from a span of bytes in memory, and builds
 * byte buffers with ByteWriter. Before each read, Require compares the request with the bytes
 * remaining and raises EReadError, so a short input fails before anything is read or allocated.
 * For a stream, the start position and size are taken once; pos_ then counts the bytes consumed,
 * and reads use the stream's own position. ByteWriter appends to a vector that can be patched at
 * earlier offsets and then copied to a stream.
 */
#include "classlib/ByteReader.h"

#include <bit>
#include <cstring>

#include "classlib/Streams.h"

namespace mosaro {

// Values are copied byte for byte in memory order.
static_assert(std::endian::native == std::endian::little, "the data formats are little-endian");

// Remaining counts from this start plus the bytes consumed, so nothing else may read or seek the
// stream while this reader is in use.
ByteReader::ByteReader(TStream& stream) : stream_(&stream) {
    streamStart_ = stream.Position();
    streamEnd_ = stream.Size();
}

void ByteReader::Fail() { throw EReadError(kStreamReadError); }

uint64_t ByteReader::Remaining() const {
    if (stream_) {
        const int64_t at = streamStart_ + static_cast<int64_t>(pos_);
        // Reads as 0, never as a wrapped value, when the stream is shorter than the position
        // reached.
        return streamEnd_ > at ? static_cast<uint64_t>(streamEnd_ - at) : 0;
    }
    return bytes_.size() - pos_;
}

void ByteReader::Require(uint64_t count) const {
    if (count > Remaining()) Fail();
}

void ByteReader::Raw(void* out, std::size_t count) {
    Require(count);
    // Returns early so an empty span's data pointer is never copied from.
    if (count == 0) return;
    if (stream_) {
        stream_->ReadBuffer(out, count);
    } else {
        std::memcpy(out, bytes_.data() + pos_, count);
    }
    pos_ += count;
}

template <class T>
T ByteReader::Value() {
    T v;
    Raw(&v, sizeof v);
    return v;
}

uint8_t ByteReader::U8() { return Value<uint8_t>(); }
uint16_t ByteReader::U16() { return Value<uint16_t>(); }
uint32_t ByteReader::U32() { return Value<uint32_t>(); }
// Reinterprets the unsigned bits, so 0xFFFF read as I16 is -1.
int32_t ByteReader::I32() { return static_cast<int32_t>(U32()); }
int16_t ByteReader::I16() { return static_cast<int16_t>(U16()); }
uint64_t ByteReader::U64() { return Value<uint64_t>(); }
float ByteReader::F32() { return Value<float>(); }
double ByteReader::F64() { return Value<double>(); }

void ByteReader::Bytes(void* out, uint64_t count) {
    Require(count);
    Raw(out, static_cast<std::size_t>(count));
}

std::vector<uint8_t> ByteReader::Bytes(uint64_t count) {
    Require(count);
    // Checked before the vector is sized, so a huge count from the data does not allocate.
    std::vector<uint8_t> out(static_cast<std::size_t>(count));
    Raw(out.data(), out.size());
    return out;
}

std::string ByteReader::String(uint32_t maxLength) {
    const uint32_t n = U32();
    // Reads a 32-bit length prefix, which must be within maxLength and remaining data before the
    // string is made.
    if (n > maxLength) Fail();
    Require(n);
    std::string s(n, '\0');
    Raw(s.data(), n);
    return s;
}

// Checks a length prefix against maxValue and the remaining bytes, but does not consume those
// bytes.
uint32_t ByteReader::Length(uint64_t maxValue) {
    const uint32_t n = U32();
    if (n > maxValue) Fail();
    Require(n);
    return n;
}

uint32_t ByteReader::Count(uint64_t recordSize, uint64_t maxCount) {
    const uint32_t n = U32();
    if (n > maxCount) Fail();
    // Division avoids overflowing n * recordSize: 10 bytes left with 4-byte records allows at most
    // 2. A record size of 0 skips this check.
    if (recordSize != 0 && n > Remaining() / recordSize) Fail();
    return n;
}

void ByteReader::Skip(uint64_t count) {
    Require(count);
    if (count == 0) return;
    // The stream is moved relative to its current position, and pos_ keeps Remaining in step.
    if (stream_) stream_->Seek(static_cast<int64_t>(count), TSeekOrigin::soCurrent);
    pos_ += count;
}

ByteReader ByteReader::Sub(uint64_t count) {
    Require(count);
    if (stream_) {
        ByteReader sub(std::span<const uint8_t>{}, nullptr);
        // From a stream, the bytes are copied into the sub-reader's own buffer; from memory, it
        // views the parent's bytes without a copy.
        sub.owned_ = Bytes(count);
        sub.bytes_ = sub.owned_;
        return sub;
    }
    ByteReader sub(bytes_.subspan(static_cast<std::size_t>(pos_), static_cast<std::size_t>(count)), nullptr);
    pos_ += count;
    return sub;
}

// ---- ByteWriter ----

void ByteWriter::U16(uint16_t v) { Bytes(&v, 2); }
void ByteWriter::U32(uint32_t v) { Bytes(&v, 4); }
void ByteWriter::U64(uint64_t v) { Bytes(&v, 8); }
void ByteWriter::F32(float v) { Bytes(&v, 4); }
void ByteWriter::F64(double v) { Bytes(&v, 8); }

void ByteWriter::Bytes(const void* data, std::size_t count) {
    if (count == 0) return;
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + count);
}

void ByteWriter::String(const std::string& s) {
    // A 32-bit length and then the bytes, the layout ByteReader::String reads.
    U32(static_cast<uint32_t>(s.size()));
    Bytes(s.data(), s.size());
}

void ByteWriter::PatchU32(std::size_t offset, uint32_t v) {
    // Written as a subtraction so that offset + 4 cannot overflow; a patch must lie wholly inside
    // the bytes written so far.
    if (offset > bytes_.size() || bytes_.size() - offset < 4) throw EWriteError(kStreamWriteError);
    std::memcpy(bytes_.data() + offset, &v, 4);
}

void ByteWriter::PatchU16(std::size_t offset, uint16_t v) {
    if (offset > bytes_.size() || bytes_.size() - offset < 2) throw EWriteError(kStreamWriteError);
    std::memcpy(bytes_.data() + offset, &v, 2);
}

void ByteWriter::WriteTo(TStream& stream) const { stream.WriteBuffer(bytes_.data(), bytes_.size()); }

}  // namespace mosaro
