#include "data/Splash.h"

#include "classlib/Bitmap.h"
#include "classlib/ByteReader.h"
#include "classlib/Jpeg.h"

namespace mosaro {

namespace {
constexpr uint32_t kSplashData = 0xADADAD01;
constexpr uint32_t kSplashEnd = 0xADADAD00;
}  // namespace

void TSplash::SaveToStream(TStream& stream) const {
    const auto bytes = data_.Bytes();
    if (bytes.size() > UINT32_MAX) throw EWriteError(kStreamWriteError);
    ByteWriter out;
    out.U32(kSplashData);
    out.U32(static_cast<uint32_t>(bytes.size()));
    out.Bytes(bytes);
    out.U32(kSplashEnd);
    out.U32(0);
    out.WriteTo(stream);
}

void TSplash::LoadFromStream(TStream& stream) {
    stream.SetPosition(0);
    ByteReader in(stream);
    for (;;) {
        const uint32_t tag = in.U32();
        const uint32_t size = in.U32();
        if (tag == kSplashData) {
            std::vector<uint8_t> bytes = in.Bytes(size);  // checked against what the stream holds
            data_.Clear();
            data_.Data() = std::move(bytes);
            data_.SetPosition(0);
            continue;
        }
        in.Skip(size);
        if (tag == kSplashEnd) break;
    }
}

void TSplash::Assign(const TPersistent& source) {
    // Encoded aside first, so that a picture that cannot be encoded leaves the splash as it was.
    TMemoryStream encoded;
    const auto fromBitmap = [&encoded](const TBitmap& bitmap) {
        TJPEGImage image;  // at its default quality
        image.Assign(bitmap);
        image.SaveToStream(encoded);
    };
    const auto fromJpeg = [&encoded](const TJPEGImage& jpeg) { jpeg.SaveToStream(encoded); };
    if (!AssignAs<TBitmap>(source, fromBitmap) && !AssignAs<TJPEGImage>(source, fromJpeg)) {
        TPersistent::Assign(source);
        return;
    }
    data_.Clear();
    data_.Data() = encoded.TakeData();
}

void TSplash::AssignTo(TPersistent& dest) const {
    // A bitmap and a JPEG picture alike take the stored picture as it reads.
    const auto decoded = [this](TGraphic& picture) {
        if (Empty()) return;
        TMemoryStream bytes(std::vector<uint8_t>(data_.Bytes().begin(), data_.Bytes().end()));
        TJPEGImage image;
        image.LoadFromStream(bytes);
        picture.Assign(image);
    };
    if (!AssignAs<TBitmap>(dest, decoded) && !AssignAs<TJPEGImage>(dest, decoded)) TPersistent::AssignTo(dest);
}

}  // namespace mosaro
