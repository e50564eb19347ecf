/*
 * Reads a BMP file into top-down 0xAARRGGBB pixels with its palette, and writes pixels back out as
 * a bottom-up BI_RGB file. ReadBmp parses the file header and the 12-byte or 40-byte-and-longer
 * info header and checks size, compression and bit depth. It then reads the palette, skips to the
 * pixel offset, and unpacks the pixels either through DecodeRle or row by row, using Channel to
 * scale masked fields. Any EReadError from the reader becomes EInvalidGraphic. Both WriteBmp
 * overloads go through EmitBmp, which maps indexed formats through Indices and hands the header
 * and each row to a callback.
 */
#include "classlib/BmpCodec.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <span>
#include <unordered_map>

namespace mosaro {
namespace {

// The info header's compression codes; ReadBmp refuses every other value.
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;

// Every refusal in the reader, including truncated data caught below, ends here, so callers see
// one exception type and message.
[[noreturn]] void Invalid() { throw EInvalidGraphic(kInvalidBitmap); }

// One colour channel described by a bit mask; scales the field to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    static Channel From(uint32_t mask) {
        Channel c;
        c.mask = mask;
        if (mask == 0) return c;
        // The shift is the count of zero bits below the mask. Mask 0x7C00 gives shift 10 and field
        // 0x1F, and 0x1F & 0x20 is 0, so it is accepted; mask 0x5 leaves 0x5 & 0x6 = 4 and is
        // refused.
        c.shift = std::countr_zero(mask);
        const uint32_t field = mask >> c.shift;
        if ((field & (field + 1)) != 0) Invalid();  // the bits must be contiguous
        c.bits = std::popcount(field);
        return c;
    }

    // A zero mask reads as 0, which is how files without an alpha mask get alpha 0. Fields of 8 or
    // more bits keep their top eight bits, so a 10-bit 0x3FF gives 0xFF.
    uint32_t Get(uint32_t value) const {
        if (bits == 0) return 0;
        uint32_t v = (value & mask) >> shift;
        if (bits >= 8) return v >> (bits - 8);
        // Repeat the field's bits to fill eight (31 -> 255, 0 -> 0).
        uint32_t out = 0;
        for (int filled = 0; filled < 8; filled += bits) out = (out << bits) | v;
        // Worked number: a 5-bit v = 16 takes two passes, giving 0b1000010000. Total is 10 bits,
        // and shifting right by 2 leaves 0b10000100 = 132.
        const int total = ((8 + bits - 1) / bits) * bits;
        return (out >> (total - 8)) & 0xFF;
    }
};

struct Header {
    int32_t width = 0;
    int32_t height = 0;  // positive: rows bottom-up
    int bpp = 0;
    uint32_t compression = kBiRgb;
    uint32_t colorsUsed = 0;
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    // Set for the 12-byte core header, whose palette entries are 3 bytes and which has no
    // compression field, so it stays BI_RGB.
    bool core = false;
};

// Decodes run-length pixels (8 or 4 bits an index, rows bottom-up) into top-down rows of Width x
// Rows colours of Palette (an index outside it is black); pixels the data skips keep the colour
// of index 0. Runs and literal runs are cut at the row's end and rows past the top are ignored,
// so the work is bounded by the data's length and the picture's size; data that ends before its
// end-of-bitmap code is refused.
std::vector<uint32_t> DecodeRle(ByteReader& reader, int bpp, int32_t width, int64_t rows,
                                const std::vector<uint32_t>& palette) {
    // Indices beyond the palette read as black instead of reading past it.
    const auto colour = [&](unsigned index) { return index < palette.size() ? palette[index] : 0u; };
    // Prefilled with index 0's colour, so the pixels that deltas and early line ends skip keep
    // that colour.
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows), colour(0));
    int64_t x = 0;
    int64_t row = 0;  // counted from the bottom
    // Writes only inside the picture but always advances x, so clipped runs and literals still
    // consume their bytes in step with the data.
    const auto put = [&](unsigned index) {
        if (x < width && row < rows)
            pixels[static_cast<std::size_t>(rows - 1 - row) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = colour(index);
        ++x;
    };
    for (;;) {
        const unsigned count = reader.U8();
        const unsigned value = reader.U8();
        if (count > 0) {
            // A run: one index, or two alternating ones (high nibble first) with 4 bits.
            const unsigned n = static_cast<unsigned>(std::min<int64_t>(count, width - x));
            for (unsigned i = 0; i < n; ++i) put(bpp == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
        } else if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of bitmap
            return pixels;
        } else if (value == 2) {  // delta: right and up
            // A delta may move past the right edge or the top; put ignores such pixels and the
            // clamps below pull the position back.
            x += reader.U8();
            row += reader.U8();
        } else {
            // Literal indices, padded to a whole number of 16-bit words.
            const unsigned bytes = bpp == 8 ? value : (value + 1) / 2;
            for (unsigned i = 0; i < bytes; ++i) {
                const unsigned b = reader.U8();
                if (bpp == 8) {
                    put(b);
                } else {
                    put(b >> 4);
                    if (2 * i + 1 < value) put(b & 0x0F);
                }
            }
            if (bytes % 2 != 0) reader.U8();
        }
        // Rows above the top only take codes until the end of the bitmap.
        row = std::min(row, rows);
        // Keeps the next run's width - x from going negative after a delta or a clipped literal.
        x = std::min<int64_t>(x, width);
    }
}

}  // namespace

TBmpImage ReadBmp(ByteReader& reader) {
    try {
        // Offsets in the file count from its first byte, not from the reader's start, so the start
        // is remembered.
        const uint64_t start = reader.Position();
        if (reader.U8() != 'B' || reader.U8() != 'M') Invalid();
        reader.U32();  // file size: not trusted
        reader.U32();  // reserved
        const uint32_t offBits = reader.U32();

        Header h;
        const uint32_t infoSize = reader.U32();
        if (infoSize == 12) {
            h.core = true;
            h.width = reader.U16();
            // The core header's width is read unsigned and its height signed; a negative height is
            // refused below, because core files may not be top-down.
            h.height = reader.I16();
            if (reader.U16() != 1) Invalid();
            h.bpp = reader.U16();
        } else if (infoSize >= 40 && infoSize <= 4096) {
            h.width = reader.I32();
            h.height = reader.I32();
            if (reader.U16() != 1) Invalid();
            h.bpp = reader.U16();
            h.compression = reader.U32();
            reader.Skip(12);  // image size, resolution
            h.colorsUsed = reader.U32();
            reader.U32();  // important colours
            uint32_t headerLeft = infoSize - 40;
            // Headers longer than 40 bytes carry the red, green and blue masks (then alpha) right
            // after the first 40 bytes. They are read whatever the compression, but are used only
            // with BI_BITFIELDS.
            if (headerLeft >= 12) {
                for (int i = 0; i < 3; ++i) h.masks[i] = reader.U32();
                headerLeft -= 12;
                if (headerLeft >= 4) {
                    h.masks[3] = reader.U32();
                    headerLeft -= 4;
                }
            } else if (h.compression == kBiBitfields) {
                // A plain info header is followed by the three masks.
                reader.Skip(headerLeft);
                headerLeft = 0;
                for (int i = 0; i < 3; ++i) h.masks[i] = reader.U32();
            }
            // Skips the rest of a longer header; for example, a 124-byte header leaves 124 - 40 -
            // 16 = 68 bytes.
            reader.Skip(headerLeft);
        } else {
            Invalid();
        }

        const bool topDown = h.height < 0;
        // Widened to 64 bits so that negating the smallest int32 height cannot overflow.
        const int64_t rows = topDown ? -static_cast<int64_t>(h.height) : h.height;
        // Each side must be 1..kMaxSide and the area at most kMaxPixels, which bounds every
        // allocation made below.
        if (h.width <= 0 || rows <= 0 || h.width > TBitmap::kMaxSide || rows > TBitmap::kMaxSide ||
            static_cast<int64_t>(h.width) * rows > TBitmap::kMaxPixels)
            Invalid();
        if (h.compression != kBiRgb && h.compression != kBiBitfields && h.compression != kBiRle8 &&
            h.compression != kBiRle4)
            Invalid();
        if (h.compression == kBiBitfields && h.bpp != 16 && h.bpp != 32) Invalid();
        if ((h.compression == kBiRle8 && h.bpp != 8) || (h.compression == kBiRle4 && h.bpp != 4)) Invalid();
        const bool rle = h.compression == kBiRle8 || h.compression == kBiRle4;
        if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32) Invalid();
        if (topDown && (h.core || rle)) Invalid();

        TBmpImage image;
        image.Width = h.width;
        image.Height = static_cast<int32_t>(rows);

        if (h.bpp <= 8) {
            // A colours-used count of 0 means the full 2^bpp table; 8 bits gives 256 entries, and
            // a larger count is refused.
            const uint32_t maxColors = 1u << h.bpp;
            uint32_t count = h.colorsUsed == 0 ? maxColors : h.colorsUsed;
            if (count > maxColors) Invalid();
            const int entrySize = h.core ? 3 : 4;
            // Checked before resizing, so a short file fails before the palette is built.
            reader.Require(static_cast<uint64_t>(count) * entrySize);
            image.Palette.resize(count);
            for (uint32_t& entry : image.Palette) {
                const uint32_t b = reader.U8(), g = reader.U8(), r = reader.U8();
                if (!h.core) reader.U8();
                // File order is blue, green, red (then a reserved byte in info headers), stored as
                // 0x00RRGGBB.
                entry = (r << 16) | (g << 8) | b;
            }
        }

        // The pixels start at the offset the file header names, never inside the headers or the
        // colour table (an offset of 0 included).
        const uint64_t consumed = reader.Position() - start;
        // Consumed covers the headers and palette read so far; Skip refuses an offset that lies
        // beyond the data.
        if (offBits < consumed) Invalid();
        reader.Skip(offBits - consumed);
        if (rle) {
            image.Format = h.bpp == 8 ? pf8bit : pf4bit;
            image.Pixels = DecodeRle(reader, h.bpp, h.width, rows, image.Palette);
            return image;
        }
        // Rows are padded to 4 bytes: a width of 3 at 24 bits is 72 bits, and (72 + 31) / 32 * 4 =
        // 12 bytes.
        const uint64_t stride = ((static_cast<uint64_t>(h.width) * h.bpp + 31) / 32) * 4;
        // The whole pixel area is checked before the image buffer is made, so a truncated file
        // allocates nothing large.
        reader.Require(stride * static_cast<uint64_t>(rows));

        Channel red, green, blue, alpha;
        if (h.bpp == 16 || h.bpp == 32) {
            if (h.compression == kBiBitfields) {
                red = Channel::From(h.masks[0]);
                green = Channel::From(h.masks[1]);
                blue = Channel::From(h.masks[2]);
                alpha = Channel::From(h.masks[3]);
            } else if (h.bpp == 16) {
                red = Channel::From(0x7C00);
                green = Channel::From(0x03E0);
                blue = Channel::From(0x001F);
            }
        }

        switch (h.bpp) {
            case 1: image.Format = pf1bit; break;
            case 4: image.Format = pf4bit; break;
            case 8: image.Format = pf8bit; break;
            // 16-bit is reported as pf15bit for BI_RGB or a 5-bit green mask; any other mask set
            // gives pf16bit.
            case 16: image.Format = (h.compression == kBiRgb || h.masks[1] == 0x03E0) ? pf15bit : pf16bit; break;
            case 24: image.Format = pf24bit; break;
            default: image.Format = pf32bit; break;
        }

        image.Pixels.resize(static_cast<std::size_t>(h.width) * static_cast<std::size_t>(rows));
        std::vector<uint8_t> row(static_cast<std::size_t>(stride));
        const std::size_t paletteSize = image.Palette.size();
        for (int64_t r = 0; r < rows; ++r) {
            reader.Bytes(row.data(), stride);
            // Bottom-up files store the last picture row first, so file row r = 0 lands at y =
            // rows - 1.
            const int64_t y = topDown ? r : rows - 1 - r;
            uint32_t* out = image.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(h.width);
            for (int32_t x = 0; x < h.width; ++x) {
                const auto ux = static_cast<std::size_t>(x);
                uint32_t value = 0;
                switch (h.bpp) {
                    case 1:
                    case 4:
                    case 8: {
                        // Indices are packed from the high bits. At 4 bits, x = 3 is bit 12: byte
                        // 1, shift 8 - 4 - 4 = 0, so the low nibble. At 1 bit, x = 0 is the top
                        // bit.
                        const std::size_t bit = ux * static_cast<std::size_t>(h.bpp);
                        const unsigned index =
                            (row[bit / 8] >> (8 - h.bpp - static_cast<int>(bit % 8))) & ((1u << h.bpp) - 1);
                        value = index < paletteSize ? image.Palette[index] : 0;  // outside: black
                        break;
                    }
                    case 16: {
                        // Little-endian: the first byte is the low one.
                        const uint32_t v = row[ux * 2] | (row[ux * 2 + 1] << 8);
                        value = (alpha.Get(v) << 24) | (red.Get(v) << 16) | (green.Get(v) << 8) | blue.Get(v);
                        break;
                    }
                    case 24:
                        value = row[ux * 3] | (row[ux * 3 + 1] << 8) | (static_cast<uint32_t>(row[ux * 3 + 2]) << 16);
                        break;
                    default: {
                        const uint32_t v = row[ux * 4] | (row[ux * 4 + 1] << 8) | (row[ux * 4 + 2] << 16) |
                                           (static_cast<uint32_t>(row[ux * 4 + 3]) << 24);
                        // BI_RGB words are kept as stored, fourth byte included; bitfield words
                        // are rebuilt from their scaled channels.
                        value = h.compression == kBiRgb ? v
                                                        : (alpha.Get(v) << 24) | (red.Get(v) << 16) |
                                                              (green.Get(v) << 8) | blue.Get(v);
                        break;
                    }
                }
                out[x] = value;
            }
        }
        return image;
    } catch (const EReadError&) {
        // Only read failures are converted here; EInvalidGraphic raised inside the try passes
        // through unchanged.
        Invalid();
    }
}

namespace {

// Squared distance over red, green and blue, ignoring the top byte; the largest value is 3 * 255 *
// 255 = 195075, which fits an int.
uint32_t Distance(uint32_t a, uint32_t b) {
    const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return static_cast<uint32_t>(dr * dr + dg * dg + db * db);
}

// Maps every pixel to a palette index; builds the palette when the given one is unusable.
std::vector<uint8_t> Indices(int32_t width, int32_t height, const uint32_t* pixels, std::size_t capacity,
                             std::vector<uint32_t>& palette) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A given palette is kept when it is non-empty and fits. Otherwise it is rebuilt from the
    // first distinct colours in pixel order, up to capacity, and later colours fall back to their
    // nearest entry.
    if (palette.empty() || palette.size() > capacity) {
        palette.clear();
        std::unordered_map<uint32_t, uint8_t> seen;
        for (std::size_t i = 0; i < count && palette.size() < capacity; ++i) {
            const uint32_t c = pixels[i] & 0x00FFFFFF;
            if (seen.emplace(c, static_cast<uint8_t>(palette.size())).second) palette.push_back(c);
        }
        // A picture with no pixels still gets one black entry, so index 0 is always valid.
        if (palette.empty()) palette.push_back(0);
    }
    std::unordered_map<uint32_t, uint8_t> lookup;
    // Filled from the end, so when a palette repeats a colour the lowest index wins.
    for (std::size_t i = palette.size(); i-- > 0;) lookup[palette[i] & 0x00FFFFFF] = static_cast<uint8_t>(i);
    std::vector<uint8_t> indices(count);
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t c = pixels[i] & 0x00FFFFFF;
        auto it = lookup.find(c);
        if (it == lookup.end()) {
            // A linear nearest-colour search; the strict < keeps the lower index on ties, and the
            // answer is cached for later pixels of the same colour.
            std::size_t best = 0;
            for (std::size_t p = 1; p < palette.size(); ++p)
                if (Distance(palette[p], c) < Distance(palette[best], c)) best = p;
            it = lookup.emplace(c, static_cast<uint8_t>(best)).first;
        }
        indices[i] = it->second;
    }
    return indices;
}

}  // namespace

namespace {

// Row bytes padded to a multiple of 4; for example, 5 pixels at 4 bits is 20 bits, which gives 4
// bytes.
uint64_t Stride(int32_t width, int bitsPerPixel) { return ((static_cast<uint64_t>(width) * bitsPerPixel + 31) / 32) * 4; }

// The file's bytes in the order they are stored, handed to Out piece by piece: the headers and
// palette in one piece, then one piece per row, the bottom row first.
void EmitBmp(int32_t width, int32_t height, const uint32_t* pixels, int bitsPerPixel,
             const std::vector<uint32_t>& givenPalette, const std::function<void(std::span<const uint8_t>)>& out) {
    const int bpp = bitsPerPixel;
    const uint64_t stride = Stride(width, bpp);
    std::vector<uint32_t> palette = givenPalette;
    std::vector<uint8_t> indices;
    // Indices may replace the copied palette, and the header below describes the palette it
    // leaves.
    if (bpp <= 8) indices = Indices(width, height, pixels, std::size_t{1} << bpp, palette);
    const uint32_t paletteBytes = static_cast<uint32_t>(palette.size() * 4);
    // Pixels follow the 14-byte file header, the 40-byte info header and, for indexed formats, 4
    // bytes per palette entry.
    const uint32_t offBits = 14 + 40 + (bpp <= 8 ? paletteBytes : 0);
    const uint64_t imageSize = stride * static_cast<uint64_t>(height);

    ByteWriter w;
    w.U8('B');
    w.U8('M');
    w.U32(static_cast<uint32_t>(offBits + imageSize));
    w.U32(0);
    w.U32(offBits);
    w.U32(40);
    w.I32(width);
    w.I32(height);  // bottom-up
    w.U16(1);
    w.U16(static_cast<uint16_t>(bpp));
    w.U32(kBiRgb);
    w.U32(static_cast<uint32_t>(imageSize));
    w.U32(0);
    w.U32(0);
    // The colours-used count equals the entries written, so a reader takes exactly this table.
    w.U32(bpp <= 8 ? static_cast<uint32_t>(palette.size()) : 0);
    w.U32(0);
    if (bpp <= 8)
        for (uint32_t c : palette) w.U32(c & 0x00FFFFFF);
    out(w.Data());

    std::vector<uint8_t> row(static_cast<std::size_t>(stride));
    for (int32_t y = height - 1; y >= 0; --y) {
        // Cleared for each row because indexed pixels are OR'ed in, and the padding bytes must be
        // zero.
        std::fill(row.begin(), row.end(), 0);
        const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            const uint32_t c = pixels[base + ux];
            switch (bpp) {
                case 1:
                case 4:
                case 8: {
                    const std::size_t bit = ux * static_cast<std::size_t>(bpp);
                    // For example, at 1 bit, x = 9 is bit 9: byte 1, shifted left by 8 - 1 - 1 =
                    // 6.
                    row[bit / 8] |= static_cast<uint8_t>(indices[base + ux] << (8 - bpp - static_cast<int>(bit % 8)));
                    break;
                }
                case 24:
                    row[ux * 3] = static_cast<uint8_t>(c);
                    row[ux * 3 + 1] = static_cast<uint8_t>(c >> 8);
                    row[ux * 3 + 2] = static_cast<uint8_t>(c >> 16);
                    break;
                default:
                    // The four bytes of the word, low first: blue, green, red, then the top byte.
                    for (int b = 0; b < 4; ++b) row[ux * 4 + static_cast<std::size_t>(b)] = static_cast<uint8_t>(c >> (8 * b));
                    break;
            }
        }
        out(row);
    }
}

}  // namespace

std::vector<uint8_t> WriteBmp(int32_t width, int32_t height, const uint32_t* pixels, int bitsPerPixel,
                              const std::vector<uint32_t>& palette) {
    // The file is made in one buffer of (at least) its final size.
    std::vector<uint8_t> file;
    // Palettes hold at most 256 entries, so this reservation covers the whole file and the buffer
    // never grows.
    file.reserve(static_cast<std::size_t>(14 + 40 + 256 * 4 + Stride(width, bitsPerPixel) * static_cast<uint64_t>(height)));
    EmitBmp(width, height, pixels, bitsPerPixel, palette,
            [&file](std::span<const uint8_t> bytes) { file.insert(file.end(), bytes.begin(), bytes.end()); });
    return file;
}

void WriteBmp(TStream& stream, int32_t width, int32_t height, const uint32_t* pixels, int bitsPerPixel,
              const std::vector<uint32_t>& palette) {
    // Each piece goes straight to the stream, so at most one row is held beyond the header piece.
    EmitBmp(width, height, pixels, bitsPerPixel, palette,
            [&stream](std::span<const uint8_t> bytes) { stream.WriteBuffer(bytes.data(), bytes.size()); });
}

}  // namespace mosaro
