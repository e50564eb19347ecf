#include "data/AppendedData.h"

#include <cstring>

#include "classlib/Exceptions.h"
#include "classlib/Streams.h"

namespace mosaro {

namespace {

uint32_t LittleEndianU32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The project trailer ending at End (the end of the file, or the start of the extra block).
// Fills the project fields when it is there and consistent; returns false when the magic is
// there but the numbers are not (damaged).
bool FindProjectTrailer(uint64_t end, const TReadU32At& readU32At, TAppendedLayout& layout) {
    uint32_t magic = 0;
    if (end < kProjectTrailerSize || !readU32At(end - 4, magic) || magic != kProjectTrailerMagic) return true;
    uint32_t start = 0;
    uint32_t length = 0;
    if (!readU32At(end - 8, start) || !readU32At(end - 12, length)) return false;
    // The stream lies between the image and its trailer: S + L + 12 = the trailer's end.
    if (uint64_t{start} + length + kProjectTrailerSize != end) return false;
    layout.HasProject = true;
    layout.ProjectOffset = start;
    layout.ProjectLength = length;
    layout.ImageLength = start;
    return true;
}

TAppendedLayout Damaged(uint64_t fileSize) {
    TAppendedLayout layout;
    layout.Damaged = true;
    layout.ImageLength = fileSize;
    return layout;
}

}  // namespace

TAppendedLayout FindAppendedBlocks(uint64_t fileSize, const TReadU32At& readU32At) {
    TAppendedLayout layout;
    layout.ImageLength = fileSize;
    uint64_t projectEnd = fileSize;
    uint32_t last = 0;
    if (fileSize >= kExtraTrailerSize && readU32At(fileSize - 4, last) && last == kExtraTrailerMagic) {
        uint32_t blockLength = 0;
        if (!readU32At(fileSize - 8, blockLength)) return Damaged(fileSize);
        if (uint64_t{blockLength} + kExtraTrailerSize > fileSize) return Damaged(fileSize);
        layout.HasExtra = true;
        layout.ExtraLength = blockLength;
        layout.ExtraOffset = fileSize - kExtraTrailerSize - blockLength;
        projectEnd = layout.ExtraOffset;
    }
    if (!FindProjectTrailer(projectEnd, readU32At, layout)) return Damaged(fileSize);
    return layout;
}

TAppendedLayout FindAppendedBlocks(std::span<const uint8_t> file) {
    return FindAppendedBlocks(file.size(), [file](uint64_t offset, uint32_t& value) {
        if (offset > file.size() || file.size() - offset < 4) return false;
        value = LittleEndianU32(file.data() + offset);
        return true;
    });
}

TAppendedLayout FindAppendedBlocks(TStream& file) {
    const int64_t saved = file.Position();
    const int64_t size = file.Size();
    TAppendedLayout layout = FindAppendedBlocks(static_cast<uint64_t>(size), [&file, size](uint64_t offset, uint32_t& value) {
        if (offset > static_cast<uint64_t>(size) || static_cast<uint64_t>(size) - offset < 4) return false;
        file.SetPosition(static_cast<int64_t>(offset));
        uint8_t p[4];
        if (file.Read(p, 4) != 4) return false;
        value = LittleEndianU32(p);
        return true;
    });
    file.SetPosition(saved);
    return layout;
}

bool ReadAppendedData(TStream& file, TMemoryStream& projectStream, TMemoryStream& extraStream) {
    projectStream.Clear();
    extraStream.Clear();
    const TAppendedLayout layout = FindAppendedBlocks(file);
    // An extra block is only ever appended after a project: one with no project trailer in front
    // of it has a length that does not fit the file, as a damaged trailer has.
    if (layout.Damaged || (layout.HasExtra && !layout.HasProject)) throw EReadError(kStreamReadError);
    if (!layout.HasProject) return false;
    file.SetPosition(static_cast<int64_t>(layout.ProjectOffset));
    projectStream.CopyFrom(file, layout.ProjectLength);
    projectStream.SetPosition(0);
    if (layout.HasExtra) {
        file.SetPosition(static_cast<int64_t>(layout.ExtraOffset));
        extraStream.CopyFrom(file, layout.ExtraLength);
        extraStream.SetPosition(0);
    }
    return true;
}

bool ReadAppendedData(const std::filesystem::path& fileName, TMemoryStream& projectStream, TMemoryStream& extraStream) {
    TFileStream file(fileName, fmOpenRead);
    return ReadAppendedData(file, projectStream, extraStream);
}

}  // namespace mosaro
