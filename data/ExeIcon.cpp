/*
 * Finds the resource section of a Portable Executable held in memory, collects the data entries
 * under the icon resource type, and overwrites one icon image in place with the equally sized
 * image from an icon file. ReplaceIconInImage calls ReadResourceTree (FindResourceSection, then
 * ResourceWalker), then FindIconLeaf, then FindIconImage, and checks both ranges before the single
 * memcpy. Every header read goes through Bytes, which returns false instead of reading out of
 * range. ReplaceIcon does the same work on a file on disk.
 */
#include "data/ExeIcon.h"

#include <algorithm>
#include <cstring>

#include "classlib/AtomicFile.h"
#include "classlib/Exceptions.h"
#include "classlib/Icon.h"
#include "classlib/Streams.h"

namespace mosaro {

namespace {

constexpr uint16_t kDosMagic = 0x5A4D;        // "MZ"
constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
// Index of the resource table among the optional header's data directories.
constexpr uint32_t kResourceDirectoryIndex = 2;
constexpr uint32_t kSectionHeaderSize = 40;
// Sizes of a resource directory header, a directory entry and a data entry, as the PE format lays
// them out.
constexpr uint32_t kDirectorySize = 16;
constexpr uint32_t kEntrySize = 8;
constexpr uint32_t kDataEntrySize = 16;
// The high bit of an entry's target marks a subdirectory; the other 31 bits are an offset within
// the section.
constexpr uint32_t kSubdirectoryFlag = 0x80000000u;

// Little-endian fields at checked offsets of a byte range.
class Bytes {
public:
    explicit Bytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // Comparing count with size - offset, after checking offset <= size, cannot overflow. With
    // size 10, offset 8 and count 4: 4 <= 2 fails.
    bool Has(uint64_t offset, uint64_t count) const { return offset <= bytes_.size() && count <= bytes_.size() - offset; }
    bool U16(uint64_t offset, uint16_t& v) const {
        if (!Has(offset, 2)) return false;
        v = static_cast<uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
        return true;
    }
    bool U32(uint64_t offset, uint32_t& v) const {
        if (!Has(offset, 4)) return false;
        const uint8_t* p = bytes_.data() + offset;
        v = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
};

// Only the first "%s" is replaced; a pattern without one comes back unchanged.
std::string Format(const char* pattern, const std::string& fileName) {
    std::string text = pattern;
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, fileName);
    return text;
}

// Walks the resource directory of one section. Only the icon type is followed, and only as deep as
// the three directory levels (type, name, language), so a directory that points back at itself
// cannot make the walk go on.
class ResourceWalker {
public:
    // FindResourceSection keeps PointerToRawData within the file and clips SizeOfRawData to what
    // follows it, so this subspan stays in range. The budget is the most 8-byte entries the
    // section could hold: 4096 bytes gives 512.
    ResourceWalker(std::span<const uint8_t> file, TResTree& tree)
        : section_(file.subspan(tree.Section.PointerToRawData, tree.Section.SizeOfRawData)),
          tree_(tree),
          entryBudget_(tree.Section.SizeOfRawData / kEntrySize) {}

    // Directory at Offset (within the section) on directory level Depth (1 root, 2 names, 3
    // languages).
    void Directory(uint32_t offset, int depth) {
        uint16_t named = 0;
        uint16_t ids = 0;
        // A directory header stores its named-entry count at 12 and its ID-entry count at 14; both
        // kinds are walked. A header that cannot be read ends this directory silently.
        if (!section_.U16(uint64_t{offset} + 12, named) || !section_.U16(uint64_t{offset} + 14, ids)) return;
        const uint64_t first = uint64_t{offset} + kDirectorySize;
        const uint32_t count = uint32_t{named} + ids;
        for (uint32_t i = 0; i < count; ++i) {
            // Entries follow the 16-byte header at 8 bytes each, so entry i is at offset + 16 +
            // 8i.
            const uint64_t entry = first + uint64_t{i} * kEntrySize;
            uint32_t name = 0;
            uint32_t target = 0;
            // An unreadable entry ends this directory, but leaves already collected are kept.
            if (!section_.U32(entry, name) || !section_.U32(entry + 4, target)) return;
            // Directories that share their children are walked no further than the section has
            // entries for: a real tree visits each of its entries once.
            if (entryBudget_ == 0) return;
            --entryBudget_;
            // The recursion stays at most three levels deep because Entry only calls Directory
            // from depths 1 and 2.
            Entry(name, target, depth);
        }
    }

private:
    void Entry(uint32_t name, uint32_t target, int depth) {
        const bool subdirectory = (target & kSubdirectoryFlag) != 0;
        const uint32_t offset = target & ~kSubdirectoryFlag;
        switch (depth) {
        case 1:  // resource types
            // Resource types other than icons, and an icon entry that is not a subdirectory, are
            // ignored.
            if (name == kIconResourceType && subdirectory) Directory(offset, 2);
            break;
        case 2:  // icon IDs
            if (subdirectory) {
                // The icon ID is kept for the leaves found below it and is overwritten by the next
                // name entry.
                iconID_ = name;
                Directory(offset, 3);
            }
            break;
        default:  // languages: their entries lead to the data
            // At the language level only data entries are taken; subdirectories here are not
            // followed.
            if (!subdirectory) {
                languageID_ = name;
                Data(offset);
            }
            break;
        }
    }

    void Data(uint32_t offset) {
        TResData leaf;
        // With all 16 bytes checked up front, the four reads below cannot fail, so their results
        // go unchecked.
        if (!section_.Has(offset, kDataEntrySize)) return;
        section_.U32(offset, leaf.OffsetToData);
        section_.U32(uint64_t{offset} + 4, leaf.Size);
        section_.U32(uint64_t{offset} + 8, leaf.CodePage);
        section_.U32(uint64_t{offset} + 12, leaf.Reserved);
        leaf.IconID = iconID_;
        leaf.LanguageID = languageID_;
        tree_.Leaves.push_back(leaf);
    }

    Bytes section_;
    TResTree& tree_;
    // The budget is shared by the whole walk, not reset for each directory.
    uint32_t entryBudget_;
    uint32_t iconID_ = 0;
    uint32_t languageID_ = 0;
};

}  // namespace

bool FindResourceSection(std::span<const uint8_t> file, TResourceSection& section) {
    const Bytes in(file);
    uint16_t dosMagic = 0;
    uint32_t peOffset = 0;
    // The DOS header needs 64 bytes and "MZ"; the 32-bit field at 60 gives the PE header offset.
    if (!in.Has(0, 64) || !in.U16(0, dosMagic) || dosMagic != kDosMagic || !in.U32(60, peOffset)) return false;
    uint32_t signature = 0;
    if (!in.U32(peOffset, signature) || signature != kPeSignature) return false;
    // The COFF file header follows the 4-byte signature: section count at +2, optional header size
    // at +16, and the optional header 20 bytes in.
    const uint64_t fileHeader = uint64_t{peOffset} + 4;
    uint16_t sectionCount = 0;
    uint16_t optionalSize = 0;
    if (!in.U16(fileHeader + 2, sectionCount) || !in.U16(fileHeader + 16, optionalSize)) return false;
    const uint64_t optional = fileHeader + 20;
    uint16_t magic = 0;
    if (!in.U16(optional, magic)) return false;
    // The data directories follow the optional header's fixed part, whose size depends on the
    // format: 96 bytes in PE32, 112 in PE32+ (64-bit addresses).
    uint64_t directories = 0;
    if (magic == kPe32Magic) {
        directories = 96;
    } else if (magic == kPe32PlusMagic) {
        directories = 112;
        section.Pe32Plus = true;
    } else {
        return false;
    }
    uint32_t directoryCount = 0;
    // The directory count is the 4-byte field just before the directories; it must exceed 2 for
    // the resource entry to exist.
    if (!in.U32(optional + directories - 4, directoryCount) || directoryCount <= kResourceDirectoryIndex) return false;
    // Each directory entry is 8 bytes (RVA, size), so the resource entry is at 96 + 16 = 112 in
    // PE32 and 128 in PE32+.
    const uint64_t resourceEntry = directories + kResourceDirectoryIndex * 8;
    // The entry must also lie within the optional header size the file declares.
    if (resourceEntry + 8 > optionalSize) return false;
    if (!in.U32(optional + resourceEntry, section.ResourceRVA) || !in.U32(optional + resourceEntry + 4, section.ResourceSize))
        return false;
    if (section.ResourceRVA == 0 || section.ResourceSize == 0) return false;

    // The section table starts after the declared optional header size, not after the fixed part.
    const uint64_t table = optional + optionalSize;
    for (uint32_t i = 0; i < sectionCount; ++i) {
        const uint64_t header = table + uint64_t{i} * kSectionHeaderSize;
        if (!in.Has(header, kSectionHeaderSize)) return false;
        uint32_t va = 0;
        uint32_t rawSize = 0;
        uint32_t rawPointer = 0;
        in.U32(header + 12, va);
        in.U32(header + 16, rawSize);
        in.U32(header + 20, rawPointer);
        // The containing section is found by its raw size; the 64-bit sum keeps va + rawSize from
        // wrapping.
        if (va <= section.ResourceRVA && section.ResourceRVA < uint64_t{va} + rawSize) {
            // This throws rather than returning false because the walk starts at section offset 0
            // and treats that spot as the directory root.
            if (section.ResourceRVA != va) throw Exception(kResourcesNotAtSectionStart);
            if (rawPointer > file.size()) return false;
            section.VirtualAddress = va;
            section.PointerToRawData = rawPointer;
            // The last section's raw size may be rounded up past the end of the file.
            section.SizeOfRawData = static_cast<uint32_t>(std::min<uint64_t>(rawSize, file.size() - rawPointer));
            return true;
        }
    }
    return false;
}

TResTree ReadResourceTree(std::span<const uint8_t> file, const std::string& fileName) {
    TResTree tree;
    // A false result becomes an exception naming the file; exceptions thrown by
    // FindResourceSection pass through unchanged.
    if (!FindResourceSection(file, tree.Section)) throw Exception(Format(kNoResourceSection, fileName));
    ResourceWalker(file, tree).Directory(0, 1);
    return tree;
}

const TResData* FindIconLeaf(const TResTree& tree, uint32_t iconID) {
    for (const TResData& leaf : tree.Leaves) {
        // Leaves with zero size or offset are skipped even when their ID matches.
        if ((iconID == 0 || leaf.IconID == iconID) && leaf.Size != 0 && leaf.OffsetToData != 0) return &leaf;
    }
    return nullptr;
}

// The icon file header is reserved, type and count, 2 bytes each. Each 16-byte entry holds the
// image's byte count at +8 and its file offset at +12.
bool FindIconImage(std::span<const uint8_t> icon, uint32_t size, uint32_t& imageOffset) {
    const Bytes in(icon);
    uint16_t reserved = 0;
    uint16_t type = 0;
    uint16_t count = 0;
    if (!in.U16(0, reserved) || !in.U16(2, type) || !in.U16(4, count)) return false;
    if (reserved != 0 || type != 1) return false;  // not an icon file (a cursor file has type 2)
    for (uint32_t i = 0; i < count; ++i) {
        // Entry 0 is at 6, entry 1 at 22.
        const uint64_t entry = 6 + uint64_t{i} * 16;
        uint32_t bytesInRes = 0;
        uint32_t offset = 0;
        if (!in.U32(entry + 8, bytesInRes) || !in.U32(entry + 12, offset)) return false;
        // The match is on byte count alone, and the first entry with that count wins.
        if (bytesInRes == size) {
            imageOffset = offset;
            return true;
        }
    }
    return false;
}

void ReplaceIconInImage(std::vector<uint8_t>& file, std::span<const uint8_t> icon, uint32_t iconID,
                        const std::string& fileName) {
    const TResTree tree = ReadResourceTree(file, fileName);
    const TResData* leaf = FindIconLeaf(tree, iconID);
    if (!leaf) throw Exception(Format(kNoMatchingIconIn, fileName));
    uint32_t imageOffset = 0;
    // Nothing in the executable can be moved, so only an image of exactly the leaf's size can
    // replace it.
    if (!FindIconImage(icon, leaf->Size, imageOffset)) throw Exception(kNoMatchingIcon);
    // The old image must lie inside the resource section, the new one inside the icon file.
    const TResourceSection& s = tree.Section;
    // OffsetToData is an RVA, so the section's address is subtracted. With VA 0x5000, OffsetToData
    // 0x5200 and Size 0x2E8, the image needs 0x4E8 <= SizeOfRawData.
    if (leaf->OffsetToData < s.VirtualAddress || uint64_t{leaf->OffsetToData} - s.VirtualAddress + leaf->Size > s.SizeOfRawData)
        throw Exception(kIconCopyError);
    if (!Bytes(icon).Has(imageOffset, leaf->Size)) throw Exception(kIconCopyError);
    // File offset = PointerToRawData + (RVA - VA). With PointerToRawData 0x3000 the example above
    // lands at 0x3200; the clipped SizeOfRawData keeps it inside the file.
    const uint64_t target = uint64_t{s.PointerToRawData} + (leaf->OffsetToData - s.VirtualAddress);
    // Every check comes before this copy, so any exception leaves the buffer as it was.
    std::memcpy(file.data() + target, icon.data() + imageOffset, leaf->Size);
}

void ReplaceIcon(const std::filesystem::path& fileName, const TIcon& icon, uint32_t iconID) {
    // An empty icon returns before the file is even read.
    if (icon.Empty()) return;
    std::vector<uint8_t> file = ReadFileBytes(fileName);
    ReplaceIconInImage(file, icon.Bytes(), iconID, fileName.string());
    // The file is replaced only after the in-memory copy succeeded.
    ReplaceFileAtomically(fileName, file);
}

}  // namespace mosaro
