// TJPEGImage: a JPEG picture kept as its compressed bytes, decoded to a TBitmap on demand, and
// compressed from a bitmap when saved (quality 90 unless set otherwise). Runs on libjpeg with
// in-memory source and destination; every library error is raised as EJPEG.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Graphics.h"

namespace mosaro {

MOSARO_EXCEPTION(EJPEG, EInvalidGraphic);

class TJPEGImage : public TGraphic {
public:
    static constexpr int kDefaultQuality = 90;

    TJPEGImage();
    ~TJPEGImage() override;
    TJPEGImage(const TJPEGImage&) = delete;
    TJPEGImage& operator=(const TJPEGImage&) = delete;
    std::string ClassName() const override { return "TJPEGImage"; }

    bool Empty() const override { return data_.empty() && !bitmap_; }
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }

    // 1..100 (values outside are clamped); used when the picture is next compressed.
    int CompressionQuality() const { return quality_; }
    void SetCompressionQuality(int value);

    // Reads the rest of Stream as one JPEG and decodes it (EJPEG when it is not a readable JPEG).
    void LoadFromStream(TStream& stream) override;
    // Writes the compressed bytes, compressing the bitmap first when there are none.
    void SaveToStream(TStream& stream) const override;

    // The decoded picture (24-bit; empty when the image is).
    const TBitmap& Bitmap() const;
    // The compressed bytes (compressing the bitmap first when needed).
    const std::vector<uint8_t>& Data() const;
    // Compresses the bitmap now with the current quality.
    void Compress();

    std::unique_ptr<TGraphic> NewOfSameClass() const override { return std::make_unique<TJPEGImage>(); }
    // From a TJPEGImage (bytes, quality) or a TBitmap (to be compressed when saved).
    void Assign(const TPersistent& source) override;

    // Draws the decoded picture.
    void Draw(TCanvas& canvas, const TRect& rect) const override;

    // On the clipboard as its decoded bitmap (cfBitmap); a bitmap read from it is compressed
    // when the picture is saved.
    void LoadFromClipboardFormat(unsigned format, void* data, void* palette) override;
    void SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const override;

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    mutable std::vector<uint8_t> data_;
    mutable std::unique_ptr<TBitmap> bitmap_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int quality_ = kDefaultQuality;
};

// Decodes JPEG bytes into Bitmap (24-bit). Raises EJPEG, and Bitmap is then empty.
void DecodeJpeg(const uint8_t* data, std::size_t size, TBitmap& bitmap);
// The same, shrunk by 1 / Reduction (1, 2, 4 or 8; other values raise EJPEG) while decoding, which
// costs a fraction of the full decode: each side is the full side divided by Reduction, rounded up.
void DecodeJpeg(const uint8_t* data, std::size_t size, TBitmap& bitmap, int reduction);
// The size of the picture in JPEG bytes, read from the header alone. Raises EJPEG as DecodeJpeg.
void ReadJpegSize(const uint8_t* data, std::size_t size, int32_t& width, int32_t& height);
// The largest reduction (8, 4 or 2) by which a Width x Height picture can be decoded and still be
// at least NeedWidth x NeedHeight; 1 when none can.
int JpegReductionFor(int32_t width, int32_t height, int32_t needWidth, int32_t needHeight);
// Compresses a bitmap's pixels (the alpha byte is ignored). Raises EJPEG.
std::vector<uint8_t> EncodeJpeg(const TBitmap& bitmap, int quality);

}  // namespace mosaro
