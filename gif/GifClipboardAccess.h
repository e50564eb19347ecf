// What a GIF picture needs of the clipboard: its "GIF Image" format, reading a format's data, and
// making a global block for the picture's bytes.
//
// Windows: TWindowsGifClipboard (win32/), installed by InstallGifWindowsPlatform. Headless:
// HeadlessGifClipboard() (no format, no data, no blocks), in use until a program installs another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mosaro {

class TBitmap;

// What a clipboard format's data held for a GIF picture.
enum class TGIFClipboardData : uint8_t { None, GifFile, Bitmap };

class IGifClipboard {
public:
    virtual ~IGifClipboard() = default;
    // The clipboard format registered as "GIF Image" (0 where there is no clipboard).
    virtual unsigned GifFormat() = 0;
    // Reads Data (a global block; without one the clipboard's data for Format is taken): a GIF
    // file's bytes for the "GIF Image" format, a bitmap for the bitmap format; None for any other
    // format, no data, or data that cannot be read.
    virtual TGIFClipboardData Read(unsigned format, void* data, std::vector<uint8_t>& bytes, TBitmap& bitmap) = 0;
    // A new movable global block holding Bytes, nullptr when it cannot be made.
    virtual void* NewGlobalBlock(const void* bytes, std::size_t size) = 0;
};

IGifClipboard& GifClipboard();
// Installs Clipboard (nullptr: the headless one) and returns the one it replaces.
IGifClipboard* SetGifClipboard(IGifClipboard* clipboard);
IGifClipboard& HeadlessGifClipboard();

}  // namespace mosaro
