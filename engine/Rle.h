// The run-length codec of piece pixels.
//
// A buffer of 32-bit little-endian words is stored as alternating runs:
//   zero run     u32 Count (>= 1), u32 0             Count zero words
//   literal run  u32 Count (>= 1), Count words        the words as they are; none of them is zero
// followed by the (size mod 4) trailing bytes of an input whose size is not a multiple of 4,
// copied unchanged. The word after a count tells the kinds apart: 0 starts a zero run, anything
// else is the first word of a literal run. The transparent area around a piece outline (all-zero
// pixels) thus shrinks to a few zero runs, and decoding is one pass without allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "classlib/Streams.h"

namespace mosaro {

// Plain pixels: Size bytes at Data.
struct TRLEDecodedRecord {
    const uint8_t* Data = nullptr;
    uint32_t Size = 0;
};

// Compressed pixels: EncodedSize bytes at Data that decode to DecodedSize bytes.
struct TRLEEncodedRecord {
    const uint8_t* Data = nullptr;
    uint32_t DecodedSize = 0;
    uint32_t EncodedSize = 0;
};

// Decodes Source into Destination. Written receives the number of bytes written. Decoding stops
// (and returns false) at a run that would read past the source or write past the destination, at
// a count of 0 and at a count without its following word; everything before it stays written.
// An empty source writes nothing and succeeds.
bool RLEDecode(std::span<const uint8_t> source, std::span<uint8_t> destination, std::size_t& written);

// Appends the compressed form of Input to Output.
void RLEEncode(std::span<const uint8_t> input, std::vector<uint8_t>& output);

// The codec object the sprite creator uses: it keeps an input and an output stream between calls.
class TRLE {
public:
    TRLE() = default;
    TRLE(const TRLE&) = delete;
    TRLE& operator=(const TRLE&) = delete;

    // Takes Source as the input to encode (copied into the input stream); the decoded record then
    // refers to the caller's pixels. Ignored when Data is null or Size is 0.
    void SetSource(const TRLEDecodedRecord& source);
    // Compresses the input stream into the output stream. The encoded record then refers to the
    // output stream's memory, which the next Encode replaces: copy it out before that.
    void Encode();
    // Takes compressed data to decode (copied into the input stream) and allocates a decoded
    // buffer of DecodedSize bytes. Ignored when Data is null or EncodedSize is 0.
    void SetEncoded(const TRLEEncodedRecord& encoded);
    // Decodes the data of SetEncoded into the decoded buffer; the decoded record's Size receives
    // the bytes written. Returns false for malformed data (see RLEDecode).
    bool Decode();

    const TRLEEncodedRecord& Encoded() const { return encoded_; }
    const TRLEDecodedRecord& Decoded() const { return decoded_; }
    // The output stream's contents after Encode.
    std::span<const uint8_t> Output() const { return output_.Bytes(); }

private:
    void FreeDecoded();

    TMemoryStream output_;
    TMemoryStream input_;
    bool ownsDecoded_ = false;
    std::vector<uint8_t> ownedDecoded_;
    TRLEEncodedRecord encoded_;
    TRLEDecodedRecord decoded_;
};

}  // namespace mosaro
