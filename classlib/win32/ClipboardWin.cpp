// The system's clipboard: formats, global memory blocks, bitmap and enhanced-metafile handles.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "classlib/Bitmap.h"
#include "classlib/ScopeExit.h"
#include "classlib/win32/DibInfo.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

unsigned TWindowsClipboardPlatform::RegisterFormat(const std::string& name) {
    // An empty name gives 0, the value RegisterClipboardFormatA returns on failure, instead of
    // being registered.
    return name.empty() ? 0 : RegisterClipboardFormatA(name.c_str());
}

// The utility window opens the clipboard, so a later Clear makes that window the clipboard's
// owner.
bool TWindowsClipboardPlatform::Open() { return OpenClipboard(UtilityWindow()) != FALSE; }

void TWindowsClipboardPlatform::Close() { CloseClipboard(); }

bool TWindowsClipboardPlatform::Clear() { return EmptyClipboard() != FALSE; }

std::vector<unsigned> TWindowsClipboardPlatform::Formats() {
    std::vector<unsigned> formats;
    // EnumClipboardFormats(0) starts the list and each call takes the previous format. A return of
    // 0 ends the list, so the clipboard must already be open.
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
        formats.push_back(format);
    return formats;
}

void* TWindowsClipboardPlatform::GetData(unsigned format) { return GetClipboardData(format); }

bool TWindowsClipboardPlatform::SetData(unsigned format, void* handle) {
    return SetClipboardData(format, static_cast<HANDLE>(handle)) != nullptr;
}

bool TWindowsClipboardPlatform::HasFormat(unsigned format) { return IsClipboardFormatAvailable(format) != FALSE; }

void* TWindowsClipboardPlatform::NewBlock(std::span<const uint8_t> bytes) {
    // Movable and shareable, as the clipboard wants its blocks.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.empty() ? 1 : bytes.size());
    if (!block) return nullptr;
    void* memory = GlobalLock(block);
    // On a lock failure the block is freed here; the caller owns a block only when one is
    // returned.
    if (!memory) {
        GlobalFree(block);
        return nullptr;
    }
    if (!bytes.empty()) std::memcpy(memory, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

bool TWindowsClipboardPlatform::BlockBytes(void* block, std::vector<uint8_t>& bytes) {
    const SIZE_T size = GlobalSize(block);
    // A block of size 0 is never locked and reads as failure, leaving bytes untouched.
    const void* memory = size ? GlobalLock(block) : nullptr;
    if (!memory) return false;
    // The unlock runs on every way out, including an exception from assign.
    const ScopeExit unlock([&] { GlobalUnlock(block); });
    const auto* first = static_cast<const uint8_t*>(memory);
    bytes.assign(first, first + size);
    return true;
}

void* TWindowsClipboardPlatform::NewBitmapHandle(const TBitmap& bitmap) {
    if (bitmap.Empty()) return nullptr;
    const BITMAPINFO info = TopDownBitmapInfo32(bitmap.Width(), bitmap.Height());
    void* bits = nullptr;
    TGdiBitmap handle(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!handle || !bits) return nullptr;
    bitmap.Flush();
    // The section is 32 bits per pixel and top-down, so the copy is Width * Height * 4 bytes; a 10
    // x 3 bitmap copies 120 bytes.
    std::memcpy(bits, bitmap.Bits(), static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()) * 4);
    // Detach hands the section to the caller; on the failure paths above, TGdiBitmap deletes it.
    return handle.Detach();
}

bool TWindowsClipboardPlatform::BitmapFromHandle(void* handle, TBitmap& bitmap) {
    BITMAP info{};
    // A failed query, a width of zero or less, or a height of zero is refused. A negative height,
    // as in a top-down bitmap, is taken by its magnitude.
    if (GetObjectW(static_cast<HBITMAP>(handle), sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight == 0)
        return false;
    bitmap.SetSize(info.bmWidth, std::abs(info.bmHeight));
    if (bitmap.Empty()) return false;
    {
        // The inner scope deselects the handle from the memory DC before the destination bitmap is
        // flushed.
        const TMemoryDC source(nullptr);
        const ScopedSelect select(source.Get(), static_cast<HBITMAP>(handle));
        // A bitmap another DC holds cannot be selected: nothing is copied from it.
        if (!select.Selected()) return false;
        BitBlt(static_cast<HDC>(bitmap.DC()), 0, 0, bitmap.Width(), bitmap.Height(), source.Get(), 0, 0, SRCCOPY);
    }
    bitmap.Flush();
    // After the copy the bitmap is marked 24-bit, whatever format the source handle had.
    bitmap.SetPixelFormat(pf24bit);
    return true;
}

void* TWindowsClipboardPlatform::NewMetafileHandle(std::span<const uint8_t> bytes) {
    // SetEnhMetaFileBits returns a null handle for bytes it cannot read as an enhanced metafile.
    return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

bool TWindowsClipboardPlatform::MetafileBytes(void* handle, std::vector<uint8_t>& bytes) {
    const auto metafile = static_cast<HENHMETAFILE>(handle);
    // The first call, without a buffer, asks for the size; the second fills the vector. A short
    // read counts as failure.
    const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    if (size == 0) return false;
    bytes.resize(size);
    return GetEnhMetaFileBits(metafile, size, bytes.data()) == size;
}

void TWindowsClipboardPlatform::FreeData(unsigned format, void* handle) {
    // A null handle frees nothing. Bitmaps go back through a temporary TGdiBitmap and enhanced
    // metafiles through DeleteEnhMetaFile; every other format is freed as a global memory block.
    if (!handle) return;
    // The portable side holds the clipboard's handles untyped; this is where they are given back.
    if (format == cfBitmap)
        TGdiBitmap{static_cast<HBITMAP>(handle)}.Reset();
    else if (format == cfEnhMetafile)
        DeleteEnhMetaFile(static_cast<HENHMETAFILE>(handle));
    else
        GlobalFree(static_cast<HGLOBAL>(handle));
}

}  // namespace mosaro
