#include "classlib/Jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

namespace mosaro {
namespace {

// Inputs beyond this are refused before they are read into memory.
constexpr int64_t kMaxJpegBytes = int64_t{256} << 20;
// A progressive file with more scans than this is treated as hostile.
constexpr int kMaxScans = 1000;

// libjpeg's error handling: error_exit jumps back to the caller (never exit()), messages stay
// quiet, the text of the error is kept for the exception.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool dataEnded;  // the library met the end of the data before the end of the image
};

void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings stay quiet; the one that says the data ended is remembered.
void EmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<ErrorManager*>(cinfo->err)->dataEnded = true;
}
void OutputMessage(j_common_ptr) {}

void InitErrors(ErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = EmitMessage;
    err.pub.output_message = OutputMessage;
    err.message[0] = '\0';
    err.dataEnded = false;
}

void ScanLimit(j_common_ptr cinfo) {
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
        auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "Too many scans in the JPEG image");
        std::longjmp(err->jump, 1);
    }
}

[[noreturn]] void Raise(const char* message) {
    throw EJPEG(std::string("JPEG error: ") + (message[0] ? message : "invalid image"));
}

// The functions that run under setjmp hold no C++ objects with destructors.
struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
    Decoder() {
        std::memset(&cinfo, 0, sizeof cinfo);
        InitErrors(err);
        cinfo.err = &err.pub;
        jpeg_create_decompress(&cinfo);
        progress.progress_monitor = ScanLimit;
        cinfo.progress = &progress;
    }
    ~Decoder() { jpeg_destroy_decompress(&cinfo); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
};

bool ReadHeader(Decoder& d, const uint8_t* data, std::size_t size) {
    if (setjmp(d.err.jump)) return false;
    jpeg_mem_src(&d.cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&d.cinfo, TRUE);
    return true;
}

// One channel of ink (0 none .. 255 full) and the black ink over it, as the share of light left.
inline uint32_t InkToLight(uint32_t ink, uint32_t black) { return ((255 - ink) * (255 - black) + 127) / 255; }

// A row of C, M, Y, K bytes turned in place into BGRX pixels. Files with the Adobe marker (nearly
// all print tools' files) store the inks inverted, 255 meaning no ink.
void CmykRowToBgrx(uint8_t* row, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, row += 4) {
        uint32_t c = row[0], m = row[1], y = row[2], k = row[3];
        if (inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        row[0] = static_cast<uint8_t>(InkToLight(y, k));
        row[1] = static_cast<uint8_t>(InkToLight(m, k));
        row[2] = static_cast<uint8_t>(InkToLight(c, k));
        row[3] = 0;
    }
}

// Four-channel files (CMYK, and YCCK which the library turns into CMYK) come out as inks and are
// turned into light row by row; every other colour space comes out as BGRX. The inverse transform
// scales the picture down by 1 / Reduction.
bool SetOutput(Decoder& d, int reduction) {
    if (setjmp(d.err.jump)) return false;
    const bool inks = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
    d.cinfo.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGRX;
    d.cinfo.scale_num = 1;
    d.cinfo.scale_denom = static_cast<unsigned>(reduction);
    jpeg_calc_output_dimensions(&d.cinfo);
    return true;
}

bool Decompress(Decoder& d, uint32_t* bits, JDIMENSION width, JDIMENSION height) {
    if (setjmp(d.err.jump)) return false;
    const bool inks = d.cinfo.out_color_space == JCS_CMYK;
    jpeg_start_decompress(&d.cinfo);
    if (d.cinfo.output_width != width || d.cinfo.output_height != height || d.cinfo.output_components != 4) {
        std::snprintf(d.err.message, sizeof d.err.message, "Unexpected output size");
        return false;
    }
    // A file of one scan is decoded as it is read. Once its data has ended, every block after
    // the one being decoded has no coefficients and comes out as the same flat row: a few rows of
    // blocks later (past the upsampling's reach) that row is copied down instead of decoding
    // the rest of a frame that may be far larger than the data.
    const bool stepwise = !jpeg_has_multiple_scans(&d.cinfo);
    const JDIMENSION blockRows = static_cast<JDIMENSION>(d.cinfo.max_v_samp_factor) * DCTSIZE;
    JDIMENSION flatFrom = 0;
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        if (stepwise && d.err.dataEnded && flatFrom == 0)
            flatFrom = (d.cinfo.output_scanline / blockRows + 4) * blockRows;
        if (flatFrom != 0 && d.cinfo.output_scanline >= flatFrom) {
            const uint32_t* flat = bits + static_cast<std::size_t>(d.cinfo.output_scanline - 1) * width;
            for (JDIMENSION y = d.cinfo.output_scanline; y < height; ++y)
                std::memcpy(bits + static_cast<std::size_t>(y) * width, flat, std::size_t{width} * 4);
            jpeg_abort_decompress(&d.cinfo);
            return true;
        }
        JSAMPROW row = reinterpret_cast<JSAMPROW>(bits + static_cast<std::size_t>(d.cinfo.output_scanline) * width);
        if (jpeg_read_scanlines(&d.cinfo, &row, 1) == 1 && inks)
            CmykRowToBgrx(row, width, d.cinfo.saw_Adobe_marker != 0);
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

struct Encoder {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    Encoder() {
        std::memset(&cinfo, 0, sizeof cinfo);
        InitErrors(err);
        cinfo.err = &err.pub;
        jpeg_create_compress(&cinfo);
    }
    ~Encoder() {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

bool Compress(Encoder& e, const uint32_t* bits, JDIMENSION width, JDIMENSION height, int quality) {
    if (setjmp(e.err.jump)) return false;
    jpeg_mem_dest(&e.cinfo, &e.buffer, &e.size);
    e.cinfo.image_width = width;
    e.cinfo.image_height = height;
    e.cinfo.input_components = 4;
    e.cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&e.cinfo);
    jpeg_set_quality(&e.cinfo, quality, TRUE);
    jpeg_start_compress(&e.cinfo, TRUE);
    while (e.cinfo.next_scanline < e.cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(
            reinterpret_cast<const JSAMPLE*>(bits + static_cast<std::size_t>(e.cinfo.next_scanline) * width));
        jpeg_write_scanlines(&e.cinfo, &row, 1);
    }
    jpeg_finish_compress(&e.cinfo);
    return true;
}

// The header of JPEG bytes, checked against the largest bitmap. Raises EJPEG.
void ReadCheckedHeader(Decoder& d, const uint8_t* data, std::size_t size) {
    if (!ReadHeader(d, data, size)) Raise(d.err.message);
    const JDIMENSION width = d.cinfo.image_width;
    const JDIMENSION height = d.cinfo.image_height;
    if (width == 0 || height == 0 || width > static_cast<JDIMENSION>(TBitmap::kMaxSide) ||
        height > static_cast<JDIMENSION>(TBitmap::kMaxSide) ||
        static_cast<int64_t>(width) * height > TBitmap::kMaxPixels)
        Raise("Image too large");
}

}  // namespace

void ReadJpegSize(const uint8_t* data, std::size_t size, int32_t& width, int32_t& height) {
    Decoder d;
    ReadCheckedHeader(d, data, size);
    width = static_cast<int32_t>(d.cinfo.image_width);
    height = static_cast<int32_t>(d.cinfo.image_height);
}

int JpegReductionFor(int32_t width, int32_t height, int32_t needWidth, int32_t needHeight) {
    for (int reduction : {8, 4, 2})
        if (int64_t{width} >= int64_t{needWidth} * reduction && int64_t{height} >= int64_t{needHeight} * reduction)
            return reduction;
    return 1;
}

void DecodeJpeg(const uint8_t* data, std::size_t size, TBitmap& bitmap) { DecodeJpeg(data, size, bitmap, 1); }

void DecodeJpeg(const uint8_t* data, std::size_t size, TBitmap& bitmap, int reduction) {
    if (reduction != 1 && reduction != 2 && reduction != 4 && reduction != 8)
        throw EJPEG("JPEG error: unsupported reduction");
    Decoder d;
    ReadCheckedHeader(d, data, size);
    if (!SetOutput(d, reduction)) Raise(d.err.message);
    const JDIMENSION width = d.cinfo.output_width;
    const JDIMENSION height = d.cinfo.output_height;
    // Decoded in place: a second bitmap to copy from would double the cost of a large picture.
    bitmap.SetSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetPalette({});
    bitmap.Flush();
    if (!Decompress(d, bitmap.Bits(), width, height)) {
        bitmap.SetSize(0, 0);
        Raise(d.err.message);
    }
}

std::vector<uint8_t> EncodeJpeg(const TBitmap& bitmap, int quality) {
    if (bitmap.Empty()) return {};
    bitmap.Flush();
    Encoder e;
    if (!Compress(e, bitmap.Bits(), static_cast<JDIMENSION>(bitmap.Width()),
                  static_cast<JDIMENSION>(bitmap.Height()), quality))
        Raise(e.err.message);
    return std::vector<uint8_t>(e.buffer, e.buffer + e.size);
}

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::SetCompressionQuality(int value) { quality_ = std::clamp(value, 1, 100); }

void TJPEGImage::LoadFromStream(TStream& stream) {
    const int64_t remaining = stream.Remaining();
    if (remaining > kMaxJpegBytes) throw EJPEG("JPEG error: file too large");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(std::max<int64_t>(remaining, 0)));
    stream.ReadBuffer(bytes.data(), bytes.size());
    auto bitmap = std::make_unique<TBitmap>();
    DecodeJpeg(bytes.data(), bytes.size(), *bitmap);
    data_ = std::move(bytes);
    bitmap_ = std::move(bitmap);
    width_ = bitmap_->Width();
    height_ = bitmap_->Height();
    Changed();
}

const std::vector<uint8_t>& TJPEGImage::Data() const {
    if (data_.empty() && bitmap_) data_ = EncodeJpeg(*bitmap_, quality_);
    return data_;
}

void TJPEGImage::SaveToStream(TStream& stream) const {
    const std::vector<uint8_t>& bytes = Data();
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), bytes.size());
}

const TBitmap& TJPEGImage::Bitmap() const {
    if (!bitmap_) {
        auto bitmap = std::make_unique<TBitmap>();
        if (!data_.empty()) DecodeJpeg(data_.data(), data_.size(), *bitmap);
        bitmap_ = std::move(bitmap);
    }
    return *bitmap_;
}

void TJPEGImage::Compress() {
    if (bitmap_) data_ = EncodeJpeg(*bitmap_, quality_);
}

void TJPEGImage::Assign(const TPersistent& source) {
    const auto copy = [this](const TJPEGImage& jpeg) {
        if (&jpeg == this) return;
        data_ = jpeg.data_;
        bitmap_.reset();
        if (jpeg.bitmap_) {
            bitmap_ = std::make_unique<TBitmap>();
            bitmap_->Assign(*jpeg.bitmap_);
        }
        width_ = jpeg.width_;
        height_ = jpeg.height_;
        quality_ = jpeg.quality_;
        Changed();
    };
    const auto fromBitmap = [this](const TBitmap& bitmap) {
        data_.clear();
        bitmap_ = std::make_unique<TBitmap>();
        bitmap_->Assign(bitmap);
        bitmap_->SetPixelFormat(pf24bit);
        width_ = bitmap_->Width();
        height_ = bitmap_->Height();
        Changed();
    };
    if (!AssignAs<TJPEGImage>(source, copy) && !AssignAs<TBitmap>(source, fromBitmap)) TGraphic::Assign(source);
}

void TJPEGImage::AssignTo(TPersistent& dest) const {
    if (!AssignAs<TBitmap>(dest, [this](TBitmap& bitmap) { bitmap.Assign(Bitmap()); })) TGraphic::AssignTo(dest);
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) const { Bitmap().Draw(canvas, rect); }

void TJPEGImage::LoadFromClipboardFormat(unsigned format, void* data, void* palette) {
    TBitmap bitmap;
    bitmap.LoadFromClipboardFormat(format, data, palette);
    Assign(bitmap);
}

void TJPEGImage::SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const {
    Bitmap().SaveToClipboardFormat(format, data, palette);
}

}  // namespace mosaro
