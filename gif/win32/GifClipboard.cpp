// GIF pictures on the clipboard: the file's bytes under the "GIF Image" format, and bitmaps.
#include <windows.h>

#include <cstring>

#include "classlib/Bitmap.h"
#include "classlib/ScopeExit.h"
#include "classlib/win32/GdiHandle.h"
#include "gif/GifImage.h"

namespace mosaro {
namespace {

constexpr const char* kUnsupportedClipboardFormat = "Unsupported clipboard format";

// Copies a device-dependent or DIB-section bitmap handle into a TBitmap.
void BitmapFromHandle(HBITMAP handle, TBitmap& bitmap) {
    BITMAP info{};
    if (GetObjectW(handle, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight == 0)
        throw EInvalidGraphic(kUnsupportedClipboardFormat);
    bitmap.SetSize(info.bmWidth, std::abs(info.bmHeight));
    {
        const TMemoryDC source(nullptr);
        const ScopedSelect select(source.Get(), handle);
        BitBlt(static_cast<HDC>(bitmap.DC()), 0, 0, bitmap.Width(), bitmap.Height(), source.Get(), 0, 0, SRCCOPY);
    }
    bitmap.Flush();
    bitmap.SetPixelFormat(pf24bit);
}

}  // namespace

unsigned TGIFImage::ClipboardFormat() {
    static const unsigned format = RegisterClipboardFormatA("GIF Image");
    return format;
}

void TGIFImage::LoadFromClipboardFormat(unsigned format, void* data, void* /*palette*/) {
    if (!data) data = GetClipboardData(format);
    if (data && format == ClipboardFormat()) {
        const SIZE_T size = GlobalSize(data);
        const void* bytes = GlobalLock(data);
        if (!bytes) throw EInvalidGraphic(kUnsupportedClipboardFormat);
        TMemoryStream stream;
        {
            const ScopeExit unlock([&] { GlobalUnlock(data); });
            stream.WriteBuffer(bytes, size);
        }
        stream.SetPosition(0);
        LoadFromStream(stream);
        return;
    }
    if (data && format == CF_BITMAP) {
        TBitmap bitmap;
        BitmapFromHandle(static_cast<HBITMAP>(data), bitmap);
        Assign(bitmap);
        return;
    }
    throw EInvalidGraphic(kUnsupportedClipboardFormat);
}

void TGIFImage::SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const {
    palette = nullptr;
    format = 0;
    data = nullptr;
    if (Empty()) return;
    TMemoryStream stream;
    SaveToStream(stream);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(stream.Size()));
    if (!block) throw EOutOfResources("Out of system resources");
    void* bytes = GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        throw EOutOfResources("Out of system resources");
    }
    std::memcpy(bytes, stream.Memory(), static_cast<std::size_t>(stream.Size()));
    GlobalUnlock(block);
    format = ClipboardFormat();
    data = block;
}

}  // namespace mosaro
