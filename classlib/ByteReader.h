// Bounded little-endian reading of outside data (files, streams, the clipboard, appended blocks).
//
// Every read checks the bytes that remain before it touches memory, so a length, count or offset
// taken from a file can never read past the end, seek backwards or allocate more than the input
// holds. Any failure raises EReadError ("Stream read error") unless the caller asks otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "classlib/Exceptions.h"

namespace mosaro {

class TStream;

class ByteReader {
public:
    // Reads from a byte range the caller keeps alive.
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // Reads from a stream, starting at its position; the stream's size bounds every read.
    explicit ByteReader(TStream& stream);
    ByteReader(ByteReader&&) = default;
    ByteReader& operator=(ByteReader&&) = default;
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;

    uint64_t Remaining() const;
    uint64_t Position() const { return pos_; }  // bytes consumed so far
    bool AtEnd() const { return Remaining() == 0; }

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t I32();
    int16_t I16();
    uint64_t U64();
    float F32();
    double F64();

    // Copies Count bytes; Count is checked against what remains before anything is allocated.
    void Bytes(void* out, uint64_t count);
    std::vector<uint8_t> Bytes(uint64_t count);
    // "u32 length + single-byte characters" with no terminator; the length must not exceed
    // MaxLength nor what remains.
    std::string String(uint32_t maxLength = UINT32_MAX);
    // A length read from the data and checked against a cap and against what remains.
    uint32_t Length(uint64_t maxValue = UINT32_MAX);
    // A count of records of RecordSize bytes each, checked so that count * RecordSize fits.
    uint32_t Count(uint64_t recordSize, uint64_t maxCount = UINT32_MAX);

    // Skips forward; N is unsigned and must not exceed what remains.
    void Skip(uint64_t count);
    // Checks that Count bytes remain without consuming them.
    void Require(uint64_t count) const;
    bool Has(uint64_t count) const { return count <= Remaining(); }

    // The next Count bytes as a reader of their own (consumed from this reader).
    ByteReader Sub(uint64_t count);

    [[noreturn]] static void Fail();

private:
    ByteReader(std::span<const uint8_t> bytes, TStream* stream) : bytes_(bytes), stream_(stream) {}
    void Raw(void* out, std::size_t count);
    // One T as stored: little-endian, as this machine keeps it.
    template <class T>
    T Value();

    std::span<const uint8_t> bytes_;
    TStream* stream_ = nullptr;
    int64_t streamStart_ = 0;
    int64_t streamEnd_ = 0;
    std::vector<uint8_t> owned_;  // backing store of a Sub taken from a stream
    uint64_t pos_ = 0;
};

// Little-endian writing to a growing byte vector, with patching of already written fields.
class ByteWriter {
public:
    ByteWriter() = default;

    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void U64(uint64_t v);
    void F32(float v);
    void F64(double v);
    void Bytes(const void* data, std::size_t count);
    void Bytes(std::span<const uint8_t> data) { Bytes(data.data(), data.size()); }
    void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    // "u32 length + single-byte characters".
    void String(const std::string& s);

    // Overwrites an earlier u32 (for sizes known only after their payload is written).
    void PatchU32(std::size_t offset, uint32_t v);
    void PatchU16(std::size_t offset, uint16_t v);

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Data() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }
    // Writes everything to Stream (EWriteError on a short write).
    void WriteTo(TStream& stream) const;

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace mosaro
