// Giving a built game its icon: the icon image resource of a Portable Executable file is
// overwritten in place with an image of the same byte size taken from an icon file. Nothing in the
// executable is moved or resized and its icon group resource stays as it is, so only an image of
// exactly the old image's size can take the old one's place.
//
// All of it is byte work on the file in memory: the DOS header, the PE headers (PE32 and PE32+),
// the section table and the resource directory tree (root, type, name, language: three directory
// levels, nothing deeper is followed). Every offset is checked to stay inside the file and inside
// the resource section before it is used.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace mosaro {

class TIcon;

inline constexpr const char* kResourcesNotAtSectionStart = "Resources not at start of Section!";
inline constexpr const char* kNoResourceSection = "No resource section exists in\n%s";
inline constexpr const char* kNoMatchingIconIn = "No matching icon exists in\n%s";
inline constexpr const char* kNoMatchingIcon = "No matching icon.";
inline constexpr const char* kIconCopyError = "Error while copying the icon.";

inline constexpr uint32_t kIconResourceType = 3;  // RT_ICON

// The section that holds the resource directory.
struct TResourceSection {
    bool Pe32Plus = false;
    uint32_t ResourceRVA = 0;    // from the data directory
    uint32_t ResourceSize = 0;
    uint32_t VirtualAddress = 0;
    uint32_t PointerToRawData = 0;
    uint32_t SizeOfRawData = 0;  // limited to the bytes the file holds
};

// A data entry of the resource tree found under the icon type.
struct TResData {
    uint32_t OffsetToData = 0;  // an RVA
    uint32_t Size = 0;
    uint32_t CodePage = 0;
    uint32_t Reserved = 0;
    uint32_t IconID = 0;
    uint32_t LanguageID = 0;
};

// The icon images of a resource tree, in the order found.
struct TResTree {
    TResourceSection Section;
    std::vector<TResData> Leaves;
};

// Finds the section that holds the resource directory. False when the file has no resource
// directory or its headers are cut short or inconsistent; raises Exception
// kResourcesNotAtSectionStart when the directory lies inside a section but not at its start.
bool FindResourceSection(std::span<const uint8_t> file, TResourceSection& section);

// Reads the icon branch of the resource tree (Exception kNoResourceSection naming FileName when
// there is no resource section).
TResTree ReadResourceTree(std::span<const uint8_t> file, const std::string& fileName);

// The first leaf with the icon ID (any leaf when IconID is 0) whose size and offset are both
// non-zero; nullptr when there is none.
const TResData* FindIconLeaf(const TResTree& tree, uint32_t iconID);

// The offset of the first image of exactly Size bytes in an icon file; false when the file is not
// an icon file or has no such image.
bool FindIconImage(std::span<const uint8_t> icon, uint32_t size, uint32_t& imageOffset);

// Overwrites the icon image IconID of the executable in File (in memory) with the same-sized image
// of Icon (icon file bytes). FileName only names the file in messages. Raises Exception with the
// messages above; File is changed only when the whole image was copied.
void ReplaceIconInImage(std::vector<uint8_t>& file, std::span<const uint8_t> icon, uint32_t iconID,
                        const std::string& fileName);

// The same on a file: it is rewritten (through a temporary file renamed over it) only after a
// complete copy. An empty icon changes nothing.
void ReplaceIcon(const std::filesystem::path& fileName, const TIcon& icon, uint32_t iconID);

}  // namespace mosaro
