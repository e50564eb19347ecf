/*
 * Checks enhanced-metafile bytes taken from a stream or from the clipboard, and keeps them
 * verbatim. Take is the single path: it walks the header and records, cuts the bytes to the stated
 * size, and stores them with the frame converted to pixels. Drawing goes to the shared drawing
 * service, and saving to the clipboard gives the bytes to a platform metafile handle.
 */
#include "classlib/Metafile.h"

#include "classlib/Bitmap.h"
#include "classlib/ByteReader.h"
#include "classlib/Clipboard.h"
#include "classlib/GraphicDrawing.h"

namespace mosaro {

namespace {

// A 64 MiB cap on the bytes read from a stream.
constexpr int64_t kMaxMetafileBytes = int64_t{64} << 20;
constexpr uint32_t kHeaderRecord = 1;
constexpr uint32_t kEndRecord = 14;
constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
// The smallest header accepted; a longer one is skipped as a whole.
constexpr uint32_t kHeaderSize = 88;         // up to and including the reference device's size
constexpr int32_t kHundredthsPerInch = 2540;
constexpr int32_t kPixelsPerInch = 96;

[[noreturn]] void Invalid() { throw EInvalidGraphic(kInvalidMetafile); }

struct TMetafileFacts {
    int32_t Width = 0;   // the frame in pixels
    int32_t Height = 0;
    uint32_t Size = 0;  // the metafile's stated size in bytes
};

// A frame extent in hundredths of a millimetre as pixels, rounded to the nearest.
int32_t FramePixels(int32_t low, int32_t high) {
    const int64_t extent = int64_t{high} - low;
    if (extent <= 0) Invalid();
    // The extent is converted at 96 pixels per 2540 hundredths of a millimetre, rounded to the
    // nearest pixel. For example, 10000 gives (960000 + 1270) / 2540 = 378.
    const int64_t pixels = (extent * kPixelsPerInch + kHundredthsPerInch / 2) / kHundredthsPerInch;
    if (pixels < 1 || pixels > TBitmap::kMaxSide) Invalid();
    return static_cast<int32_t>(pixels);
}

// Checks the header and walks the records: each at least 8 bytes, a multiple of 4, inside the
// metafile's stated size, the last one the end record.
TMetafileFacts CheckMetafile(const std::vector<uint8_t>& bytes) {
    try {
        ByteReader reader(bytes);
        if (reader.U32() != kHeaderRecord) Invalid();
        const uint32_t headerSize = reader.U32();
        reader.Skip(16);  // the bounds in device units
        const int32_t left = reader.I32(), top = reader.I32(), right = reader.I32(), bottom = reader.I32();
        if (reader.U32() != kSignature) Invalid();
        reader.Skip(4);  // version
        const uint32_t total = reader.U32();
        // The stated total may be less than the bytes read; the records are then walked only
        // within the total.
        if (headerSize < kHeaderSize || headerSize % 4 != 0 || total > bytes.size() || headerSize > total) Invalid();
        const TMetafileFacts facts{FramePixels(left, right), FramePixels(top, bottom), total};
        ByteReader records(std::span<const uint8_t>(bytes).first(total));
        records.Skip(headerSize);
        // This starts as the header type, so a file with no records after its header fails the
        // end-record test.
        uint32_t type = kHeaderRecord;
        while (!records.AtEnd()) {
            type = records.U32();
            const uint32_t size = records.U32();
            if (size < 8 || size % 4 != 0) Invalid();
            // A record reaching past the stated total makes Skip raise EReadError, which is
            // reported as an invalid metafile.
            records.Skip(size - 8);
            // Any bytes after the end record, up to the total, are not examined.
            if (type == kEndRecord) break;
        }
        if (type != kEndRecord) Invalid();
        return facts;
    } catch (const EReadError&) {
        Invalid();
    }
}

}  // namespace

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

void TMetafile::Take(std::vector<uint8_t> bytes) {
    const TMetafileFacts facts = CheckMetafile(bytes);
    // This only shrinks, because the check rejects a total larger than the bytes; any trailing
    // bytes are dropped.
    bytes.resize(facts.Size);
    Keep(std::move(bytes), facts.Width, facts.Height);
}

void TMetafile::LoadFromStream(TStream& stream) { Take(ReadRest(stream, kMaxMetafileBytes, kInvalidMetafile)); }

void TMetafile::Assign(const TPersistent& source) {
    if (!AssignAs<TMetafile>(source, [this](const TMetafile& metafile) { CopyBytes(metafile); }))
        TVerbatimGraphic::Assign(source);
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) const { GraphicDrawing().DrawMetafile(canvas, *this, rect); }

void TMetafile::LoadFromClipboardFormat(unsigned format, void* data, void*) {
    if (format != cfEnhMetafile) throw EInvalidGraphic(kUnsupportedClipboardFormat);
    // When no data is given, the handle is fetched from the clipboard for this format.
    if (!data) data = Clipboard().GetAsHandle(format);
    std::vector<uint8_t> bytes;
    if (!data || !ClipboardPlatform().MetafileBytes(data, bytes)) throw EInvalidGraphic(kUnsupportedClipboardFormat);
    Take(std::move(bytes));
}

void TMetafile::SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const {
    // The outputs are cleared first, so an empty metafile reports format 0 and no handle.
    format = 0;
    data = nullptr;
    palette = nullptr;
    if (Empty()) return;
    data = ClipboardPlatform().NewMetafileHandle(Bytes());
    // On failure the format stays 0, because it is set only after a handle exists.
    if (!data) throw EOutOfResources("Out of system resources");
    format = cfEnhMetafile;
}

}  // namespace mosaro
