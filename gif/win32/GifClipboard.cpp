// GIF pictures on the clipboard, on Windows: the file's bytes in a global block under the
// "GIF Image" format, and bitmap handles.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "classlib/Bitmap.h"
#include "classlib/ScopeExit.h"
#include "classlib/win32/GdiHandle.h"
#include "gif/win32/WindowsPlatform.h"

namespace mosaro {
namespace {

// Copies a device-dependent or DIB-section bitmap handle into a TBitmap; false when the handle is
// not a bitmap.
bool BitmapFromHandle(HBITMAP handle, TBitmap& bitmap) {
    BITMAP info{};
    if (GetObjectW(handle, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight == 0) return false;
    bitmap.SetSize(info.bmWidth, std::abs(info.bmHeight));
    {
        const TMemoryDC source(nullptr);
        const ScopedSelect select(source.Get(), handle);
        BitBlt(static_cast<HDC>(bitmap.DC()), 0, 0, bitmap.Width(), bitmap.Height(), source.Get(), 0, 0, SRCCOPY);
    }
    bitmap.Flush();
    bitmap.SetPixelFormat(pf24bit);
    return true;
}

}  // namespace

unsigned TWindowsGifClipboard::GifFormat() {
    static const unsigned format = RegisterClipboardFormatA("GIF Image");
    return format;
}

TGIFClipboardData TWindowsGifClipboard::Read(unsigned format, void* data, std::vector<uint8_t>& bytes,
                                              TBitmap& bitmap) {
    if (!data) data = GetClipboardData(format);
    if (data && format == GifFormat()) {
        const SIZE_T size = GlobalSize(data);
        const void* block = GlobalLock(data);
        if (!block) return TGIFClipboardData::None;
        const ScopeExit unlock([&] { GlobalUnlock(data); });
        const auto* first = static_cast<const uint8_t*>(block);
        bytes.assign(first, first + size);
        return TGIFClipboardData::GifFile;
    }
    if (data && format == CF_BITMAP)
        return BitmapFromHandle(static_cast<HBITMAP>(data), bitmap) ? TGIFClipboardData::Bitmap : TGIFClipboardData::None;
    return TGIFClipboardData::None;
}

void* TWindowsGifClipboard::NewGlobalBlock(const void* bytes, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size));
    if (!block) return nullptr;
    void* memory = GlobalLock(block);
    if (!memory) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(memory, bytes, size);
    GlobalUnlock(block);
    return block;
}

}  // namespace mosaro
