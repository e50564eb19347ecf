// Shared types of the GIF codec: its exception, versions, warning severities, colours and the
// size limits that protect the codec from pictures whose sizes come from a hostile file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "classlib/GraphicErrors.h"

namespace mosaro {

// Every error of the GIF codec.
MOSARO_EXCEPTION(GIFException, EInvalidGraphic);

enum TGIFVersion : uint8_t { vrUnknown = 0, vr87a = 1, vr89a = 2 };

enum TGIFSeverity : uint8_t { svInfo = 0, svWarning = 1, svError = 2 };

// The encoder used when frames are saved.
enum TGIFCompression : uint8_t { ecLZW = 0, ecRLE = 1 };

enum class TProgressStage : uint8_t { psStarting, psRunning, psEnding };

// One colour-table entry as stored in the file.
struct TGIFColor {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    friend bool operator==(const TGIFColor&, const TGIFColor&) = default;
};

// A class-library colour value (0x00BBGGRR) and the table triple it stands for.
using TGIFPalette = std::vector<TGIFColor>;

inline TGIFColor GIFColorFromValue(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16)};
}
inline uint32_t GIFColorValue(TGIFColor c) {
    return uint32_t{c.Red} | (uint32_t{c.Green} << 8) | (uint32_t{c.Blue} << 16);
}

// Receives the codec's warnings. Sender is the block, stream or coder that found the problem.
using TGIFWarningHandler = std::function<void(const void* sender, TGIFSeverity severity, const std::string& message)>;

// Limits on what a file may make the codec allocate. A frame and the logical screen may each hold
// at most kGIFMaxPixels pixels (8192 x 8192), and all frames of one picture together at most
// kGIFMaxTotalPixels; larger pictures are refused with kMsgImageTooLarge.
inline constexpr uint64_t kGIFMaxPixels = uint64_t{1} << 26;
inline constexpr uint64_t kGIFMaxTotalPixels = uint64_t{1} << 28;

// Messages of the codec.
inline constexpr const char* kMsgImageTooLarge = "Image is too large";
inline constexpr const char* kMsgPrematureEnd = "Premature end of data";
inline constexpr const char* kMsgInvalidData = "Invalid GIF data";
inline constexpr const char* kMsgInvalidStreamOperation = "Invalid stream operation";
inline constexpr const char* kMsgInvalidColorIndex = "Invalid color index";
inline constexpr const char* kMsgColorTableEmpty = "Color table is empty";
inline constexpr const char* kMsgColorTableOverflow = "Color table overflow";
inline constexpr const char* kMsgColorMapExpanded = "Invalid color index - color map expanded";
inline constexpr const char* kMsgInvalidSignature = "Invalid GIF signature";
inline constexpr const char* kMsgBadScreenColors = "Invalid number of colors specified in Screen Descriptor";
inline constexpr const char* kMsgBadImageColors = "Invalid number of colors specified in Image Descriptor";
inline constexpr const char* kMsgUnsupportedVersion = "Unsupported GIF version";
inline constexpr const char* kMsgUnknownBlock = "Unknown GIF block type";
inline constexpr const char* kMsgInvalidIntroducer = "Invalid extension introducer";
inline constexpr const char* kMsgExtensionMismatch = "Internal error: Extension Instance does not match Extension Label";
inline constexpr const char* kMsgUnknownExtension = "Unknown extension type";
inline constexpr const char* kMsgAppBlockSize = "Unsupported Application Extension block size";
inline constexpr const char* kMsgMultipleGCE = "Frame contains multiple Graphic Control Extension blocks";
inline constexpr const char* kMsgInvalidImageSize = "Invalid image size";
inline constexpr const char* kMsgExceedsScreen = "Image exceeds Logical Screen size";
inline constexpr const char* kMsgWidthTooSmall = "Image width too small for contained frames";
inline constexpr const char* kMsgHeightTooSmall = "Image height too small for contained frames";
inline constexpr const char* kMsgInvalidTrailer = "Invalid Image trailer";
inline constexpr const char* kMsgInvalidPixel = "Invalid pixel coordinates";
inline constexpr const char* kMsgImageEmpty = "Image is empty";
inline constexpr const char* kMsgCircularEntry = "Circular decoder table entry";
inline constexpr const char* kMsgBitUnderrun = "Decoder bit buffer under-run";
inline constexpr const char* kMsgColorNotInTable = "Color not in color table";
inline constexpr const char* kMsgLoading = "Loading...";
inline constexpr const char* kMsgSaving = "Saving...";

}  // namespace mosaro
