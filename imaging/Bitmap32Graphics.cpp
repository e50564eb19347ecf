// Copying between TBitmap32 and the class library's pictures.
#include <cstring>

#include "classlib/Bitmap.h"
#include "classlib/Clipboard.h"
#include "classlib/Graphics.h"
#include "classlib/Icon.h"
#include "classlib/Jpeg.h"
#include "classlib/Metafile.h"
#include "imaging/Bitmap32.h"
#include "imaging/BitmapDisplay.h"
#include "imaging/ColorConvert.h"

namespace mosaro {

void TBitmap32::AssignBitmapPixels(const TBitmap& bitmap) {
    BeginUpdate();
    try {
        SetSize(bitmap.Width(), bitmap.Height());
        if (!Empty()) {
            bitmap.Flush();
            Flush();
            std::memcpy(bits_, bitmap.Bits(), static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
            // Alpha bytes of non-32-bit bitmaps carry no meaning, so every pixel is made opaque
            // before the key colour is cleared.
            if (bitmap.PixelFormat() != pf32bit) ResetAlpha();
            if (bitmap.Transparent()) {
                // The see-through colour keeps its colour bytes and loses its alpha.
                const TColor32 key = Color32(bitmap.TransparentColor()) & 0x00FFFFFF;
                const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
                for (std::size_t i = 0; i < count; ++i)
                    if ((bits_[i] & 0x00FFFFFF) == key) bits_[i] = key;
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    Changed();
}

bool TBitmap32::AssignFromGraphic(const TPersistent& source) {
    if (const auto* clipboard = dynamic_cast<const TClipboard*>(&source)) {
        // The clipboard's picture, drawn and made opaque.
        TPicture picture;
        // The clipboard is read through a TPicture. A bitmap result is forced opaque even when it
        // is 32-bit, and any other graphic is drawn without transparency recovery.
        picture.Assign(*clipboard);
        const TGraphic* graphic = picture.Graphic();
        if (!graphic) return false;
        if (const auto* bitmap = dynamic_cast<const TBitmap*>(graphic)) {
            AssignBitmapPixels(*bitmap);
            ResetAlpha();
            return true;
        }
        return BitmapDisplay().DrawGraphic(*this, *graphic, false);
    }
    const TPersistent* src = &source;
    if (const auto* picture = dynamic_cast<const TPicture*>(src)) {
        if (!picture->Graphic()) {
            // A picture without a graphic empties this bitmap rather than failing.
            Assign(static_cast<const TPersistent*>(nullptr));
            return true;
        }
        src = picture->Graphic();
    }
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(src)) {
        AssignBitmapPixels(*bitmap);
        return true;
    }
    if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(src)) {
        // A JPEG is copied through its bitmap, so the same alpha rules apply.
        AssignBitmapPixels(jpeg->Bitmap());
        return true;
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(src)) {
        // Icons and metafiles, which may leave pixels unpainted, get their transparency back.
        const bool mayLeaveGaps = dynamic_cast<const TIcon*>(graphic) || dynamic_cast<const TMetafile*>(graphic);
        return BitmapDisplay().DrawGraphic(*this, *graphic, mayLeaveGaps);
    }
    return false;
}

bool TBitmap32::AssignToGraphic(TPersistent& dest) const {
    if (auto* clipboard = dynamic_cast<TClipboard*>(&dest)) {
        TBitmap bitmap;
        // The recursion takes the TBitmap branch, so the clipboard receives a 32-bit copy.
        AssignToGraphic(bitmap);
        clipboard->Assign(bitmap);
        return true;
    }
    if (auto* picture = dynamic_cast<TPicture*>(&dest)) {
        AssignToGraphic(picture->Bitmap());
        return true;
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(&dest)) {
        // The destination is switched to a 32-bit DIB so the pixel bytes can be copied one to one.
        bitmap->SetHandleType(bmDIB);
        bitmap->SetPixelFormat(pf32bit);
        bitmap->SetSize(width_, height_);
        // When either side is empty, the size is set but no pixels are copied.
        if (!Empty() && !bitmap->Empty()) {
            Flush();
            bitmap->Flush();
            std::memcpy(bitmap->Bits(), bits_, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
        }
        return true;
    }
    return false;
}

void TBitmap32::LoadFromFile(const std::filesystem::path& FileName) {
    TPicture picture;
    picture.LoadFromFile(FileName);
    // Assign reaches AssignFromGraphic through the TPicture branch, which unwraps the loaded
    // graphic.
    Assign(picture);
}

}  // namespace mosaro
