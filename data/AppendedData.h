// The blocks a stand-alone game carries after its executable image, found from the end of the file.
//
// Layout (little-endian): the executable image; the project stream (L bytes); the project trailer
// {u32 L, u32 S, u32 250577}, S being the offset of the project stream (the image's length);
// optionally the extra-pictures block (B bytes, u16 3240 ... {u16 3241, u32 0}) and its trailer
// {u32 B, u32 100100}.
//
// Every number of a trailer is checked against the file before it is used: the extra block must
// fit in the file (B + 8 <= file size) and the project trailer must describe exactly the bytes in
// front of it (S + L + 12 = the trailer's end). A magic number whose numbers do not fit marks the
// file as damaged; nothing is read from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace mosaro {

class TStream;
class TMemoryStream;

inline constexpr uint32_t kProjectTrailerMagic = 250577;  // 0x0003D2D1
inline constexpr uint32_t kExtraTrailerMagic = 100100;    // 0x00018704
inline constexpr uint32_t kProjectTrailerSize = 12;
inline constexpr uint32_t kExtraTrailerSize = 8;

struct TAppendedLayout {
    // A trailer magic was found but its numbers do not fit the file.
    bool Damaged = false;
    bool HasExtra = false;
    uint64_t ExtraOffset = 0;  // the block's first byte (its u16 3240)
    uint32_t ExtraLength = 0;  // B: the block without its trailer
    bool HasProject = false;
    uint64_t ProjectOffset = 0;  // S
    uint32_t ProjectLength = 0;  // L
    // The executable image: the bytes before the appended blocks. It is the whole file when the
    // file carries no project trailer (an extra block alone is kept with the image) or is damaged.
    uint64_t ImageLength = 0;
};

// Reads the u32 at Offset into Value; false when it cannot be read.
using TReadU32At = std::function<bool(uint64_t offset, uint32_t& value)>;

TAppendedLayout FindAppendedBlocks(uint64_t fileSize, const TReadU32At& readU32At);
TAppendedLayout FindAppendedBlocks(std::span<const uint8_t> file);
// Looks at the whole stream (its position is left where it was).
TAppendedLayout FindAppendedBlocks(TStream& file);

// Start-up: the project stream and the extra-pictures block (without its trailer) appended to the
// file. Both streams are emptied first and rewound after. True when a project was found; false when
// the file ends in neither trailer's magic number (nothing is appended). A trailer whose magic is
// there but whose numbers do not fit the file (a copy cut short, a bad patch), and an extra block
// with no project trailer in front of it, raise EReadError; nothing is read then and both streams
// stay empty. The file is opened for reading only and others may keep reading and writing it.
// Raises EFOpenError when the file cannot be opened, EReadError when it cannot be read.
bool ReadAppendedData(const std::filesystem::path& fileName, TMemoryStream& projectStream, TMemoryStream& extraStream);
bool ReadAppendedData(TStream& file, TMemoryStream& projectStream, TMemoryStream& extraStream);

}  // namespace mosaro
