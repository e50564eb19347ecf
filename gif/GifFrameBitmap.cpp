/*
 * Turns a frame's byte-per-pixel colour indices into a bitmap and back again. RenderGIFFrameInto
 * does the drawing, either through the frame's active colour table or through the web-safe palette
 * with error diffusion, and builds a bit mask of the transparent pixels. RenderGIFFrame packs the
 * result into a TGIFFrameBitmap, and GIFFrameBitmap keeps that in the frame through SetRender,
 * rendering again only when the dither choice differs. DrawGIFFrame and GIFFramePalette read the
 * kept render. In the other direction, AssignGIFFrameFromBitmap derives indices and a colour table
 * from bitmap colours, AssignGIFFrameFromGraphic goes through a bitmap, and TGIFSubImage::Assign
 * picks between these by the source's type.
 */
#include "gif/GifFrameBitmap.h"

#include <algorithm>
#include <unordered_map>

#include "classlib/Icon.h"
#include "gif/GifExtensions.h"
#include "gif/GifImage.h"
#include "gif/GifScreen.h"

namespace mosaro {

namespace {

// Packs a colour as opaque 0xAARRGGBB: red 0x12, green 0x34 and blue 0x56 give 0xFF123456.
uint32_t Pixel32(TGIFColor c) { return 0xFF000000u | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue; }

std::vector<uint32_t> BitmapPalette(const TGIFPalette& colors) {
    std::vector<uint32_t> palette;
    palette.reserve(colors.size());
    // Palette entries drop the alpha byte and stay 0x00RRGGBB; GIFFramePalette and
    // TGIFImage::Palette shift them back apart.
    for (const TGIFColor& c : colors) palette.push_back(Pixel32(c) & 0xFFFFFF);
    return palette;
}

// Reports only on every 32nd row, and only when the picture has a progress handler. Row 64 of a
// 200-row frame reports 64 * 100 / 200 = 32 percent, and a zero height reports 0 instead of
// dividing.
void ReportProgress(TGIFSubImage& frame, int row, int height, const char* message) {
    if (TGIFImage* image = frame.Image(); image && image->HasProgress() && row % 32 == 0)
        image->Progress(&frame, TProgressStage::psRunning, height > 0 ? row * 100 / height : 0, message);
}

}  // namespace

void RenderGIFFrameInto(TGIFSubImage& frame, bool dither, TBitmap& bitmap, std::vector<uint8_t>* maskOut,
                        int* maskStride) {
    // Pixel colours always come from the active table. With Dither set, only the bitmap's palette
    // becomes web-safe, and the colours actually written are picked by the ditherer below.
    const TGIFColorMap& map = frame.ActiveColorMap();
    const TGIFPalette palette = dither ? WebSafePalette() : map.Colors();
    const int w = frame.Width(), h = frame.Height();
    bitmap.SetPalette(BitmapPalette(palette));
    bitmap.SetPixelFormat(pf8bit);
    // A zero side leaves the bitmap with its palette and format set but no size, and nothing is
    // written.
    if (w == 0 || h == 0) return;
    bitmap.SetSize(w, h);
    // An empty frame keeps the sized bitmap, with no pixel written into it.
    if (frame.Empty()) return;

    // Index -> colour; indices past the table show its first entry.
    std::array<TGIFColor, 256> colors{};
    const std::vector<TGIFColor>& entries = map.Colors();
    // With an empty table, every one of the 256 entries is the default TGIFColor, so every index
    // renders the same.
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = i < entries.size() ? entries[i] : (entries.empty() ? TGIFColor{} : entries[0]);

    // The mask is built only when the caller wants one, the frame is transparent and the frame
    // asks for a mask. Otherwise maskRow stays null and no bit is ever set.
    const bool transparent = maskOut && frame.Transparent() && frame.NeedMask();
    const int transparentIndex = frame.TransparentColorIndex();
    // Mask rows are padded to whole 16-bit words: width 20 gives (35 / 16) * 2 = 4 bytes, and
    // width 16 gives 2.
    const int stride = ((w + 15) / 16) * 2;
    std::vector<uint8_t> mask(transparent ? static_cast<std::size_t>(stride) * static_cast<std::size_t>(h) : 0, 0);
    bool anyMasked = false;
    // Indices are row-major with exactly w bytes per row, which the src offset below relies on.
    const uint8_t* pixels = frame.Data();

    TNetscapeColorLookup lookup;
    TFloydSteinbergDitherer ditherer(w, lookup);
    uint32_t transparentFill = 0;
    // When a transparent frame is dithered, the transparent entry's colour is snapped to the
    // web-safe lookup once. Rows can then be prefilled with it, and skipped pixels keep that
    // colour.
    if (dither && frame.Transparent()) {
        const TGIFColor c = colors[static_cast<std::size_t>(transparentIndex)];
        int r, g, b;
        lookup.Lookup(c.Red, c.Green, c.Blue, r, g, b);
        transparentFill = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    }

    for (int y = 0; y < h; ++y) {
        ReportProgress(frame, y, h, kMsgRendering);
        const uint8_t* src = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        uint32_t* dst = bitmap.ScanLine(y);
        uint8_t* maskRow = transparent ? mask.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) : nullptr;
        if (!dither) {
            for (int x = 0; x < w; ++x) {
                dst[x] = Pixel32(colors[src[x]]);
                // The mask bit for column x lives in byte x >> 3 at bit 0x80 >> (x & 7); column 10
                // sets 0x20 in byte 1.
                if (maskRow && src[x] == transparentIndex) {
                    maskRow[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
                    anyMasked = true;
                }
            }
            continue;
        }
        // Prefilling the row gives transparent pixels a defined colour, since the dither loop
        // never writes them.
        if (frame.Transparent()) std::fill(dst, dst + w, transparentFill);
        // The ditherer hands out the columns in its own order; the loop ends once it returns a
        // column outside the row.
        for (int x = ditherer.Column(); x >= 0 && x < w; x = ditherer.Column()) {
            if (frame.Transparent() && src[x] == transparentIndex) {
                // Skip moves the ditherer past the pixel without writing it, so the prefill colour
                // stays there.
                ditherer.Skip();
                if (maskRow) {
                    maskRow[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
                    anyMasked = true;
                }
                continue;
            }
            const TGIFColor c = colors[src[x]];
            int r, g, b;
            ditherer.Dither(c.Red, c.Green, c.Blue, r, g, b);
            dst[x] = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
        }
        // Moves the ditherer to the next row before the next pass.
        ditherer.NextLine();
    }
    // The mask is handed over only when at least one bit is set, so a frame with no transparent
    // pixel yields no mask. In that case maskOut and maskStride are left as they were.
    if (anyMasked) {
        *maskOut = std::move(mask);
        *maskStride = stride;
    }
}

std::unique_ptr<TGIFFrameBitmap> RenderGIFFrame(TGIFSubImage& frame, bool dither) {
    auto render = std::make_unique<TGIFFrameBitmap>();
    // Recorded so that GIFFrameBitmap can tell whether a kept render matches the dither choice
    // asked for.
    render->Dithered = dither;
    RenderGIFFrameInto(frame, dither, render->Bitmap, &render->Mask, &render->MaskStride);
    return render;
}

const TGIFFrameBitmap& GIFFrameBitmap(TGIFSubImage& frame, bool dither) {
    auto* render = dynamic_cast<TGIFFrameBitmap*>(frame.Render());
    // Renders again when the frame keeps no render, keeps one of another type, or keeps one made
    // with the other dither choice. Otherwise the kept render is returned as it is.
    if (!render || render->Dithered != dither) {
        frame.SetRender(RenderGIFFrame(frame, dither));
        // Reads back the render just stored in the frame, which is the TGIFFrameBitmap made above.
        render = static_cast<TGIFFrameBitmap*>(frame.Render());
    }
    return *render;
}

const TGIFFrameBitmap& GIFFrameBitmap(TGIFSubImage& frame) {
    const TGIFImage* image = frame.Image();
    // A frame with no picture renders without dithering.
    return GIFFrameBitmap(frame, image && image->DitherApplies());
}

TGIFPalette GIFFramePalette(TGIFSubImage& frame) {
    TGIFPalette palette;
    // Turns the bitmap palette's 0x00RRGGBB entries back into colours. The picture's palette
    // stands in only when that palette is empty.
    for (uint32_t p : GIFFrameBitmap(frame).Bitmap.Palette())
        palette.push_back({static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
    if (palette.empty() && frame.Image()) palette = frame.Image()->Palette();
    return palette;
}

void DrawGIFFrame(TGIFSubImage& frame, TBitmap& target, int x, int y, bool transparent) {
    const TGIFFrameBitmap& render = GIFFrameBitmap(frame);
    const TBitmap& source = render.Bitmap;
    if (source.Empty() || target.Empty()) return;
    target.Flush();
    // Clipping works in source coordinates. For x = -5, a 20-pixel-wide source and a 10-pixel-wide
    // target, x0 = 5 and x1 = min(20, 15) = 15, so source columns 5 to 14 land on target columns 0
    // to 9.
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(source.Width(), target.Width() - x), y1 = std::min(source.Height(), target.Height() - y);
    for (int sy = y0; sy < y1; ++sy) {
        const uint32_t* src = source.ScanLine(sy);
        uint32_t* dst = target.ScanLine(sy + y);
        // Masked pixels are skipped only when Transparent is set; a render without a mask reports
        // no pixel as masked.
        for (int sx = x0; sx < x1; ++sx)
            if (!transparent || !render.Masked(sx, sy)) dst[sx + x] = src[sx];
    }
}

// ---- filling a frame ----

void AssignGIFFrameFromBitmap(TGIFSubImage& frame, const TBitmap& bitmap) {
    // Clearing first means that an empty bitmap, a colour table overflow or an empty reduction
    // leaves the frame empty.
    frame.Clear();
    if (bitmap.Empty()) return;
    bitmap.Flush();
    const int w = bitmap.Width(), h = bitmap.Height();
    const TPixelFormat format = bitmap.PixelFormat();
    // Only 1, 4 or 8 bits per pixel with a non-empty palette keeps the palette. Everything else,
    // including such a bitmap without a palette, goes to colour reduction.
    const bool indexed = (format == pf1bit || format == pf4bit || format == pf8bit) && !bitmap.Palette().empty();
    TGIFColorMap& map = frame.ColorMap();

    if (indexed) {
        // Pixels are held as colours: each takes the first palette entry of its colour.
        const std::vector<uint32_t>& palette = bitmap.Palette();
        // At most 256 palette entries are taken; pixels of any later entries fall back to the
        // nearest lookup below.
        const std::size_t count = std::min<std::size_t>(palette.size(), 256);
        TGIFPalette colors;
        std::unordered_map<uint32_t, uint8_t> index;
        for (std::size_t i = 0; i < count; ++i) {
            // The red and blue bytes are swapped before GIFColorFromValue, so the entry 0x00112233
            // is passed as 0x00332211.
            colors.push_back(GIFColorFromValue(((palette[i] & 0xFF) << 16) | (palette[i] & 0xFF00) | ((palette[i] >> 16) & 0xFF)));
            index.emplace(palette[i] & 0xFFFFFF, static_cast<uint8_t>(i));
        }
        // Pixels whose colour matches no kept entry take the index of the nearest kept colour.
        TFastColorLookup nearest(colors);
        frame.SetBounds(0, 0, w, h);
        uint8_t* out = frame.Data();
        for (int y = 0; y < h; ++y) {
            ReportProgress(frame, y, h, kMsgConverting);
            const uint32_t* row = bitmap.ScanLine(y);
            for (int x = 0; x < w; ++x) {
                const uint32_t p = row[x] & 0xFFFFFF;
                auto it = index.find(p);
                int r, g, b;
                *out++ = it != index.end() ? it->second
                                           : static_cast<uint8_t>(nearest.Lookup(static_cast<int>(p >> 16), static_cast<int>((p >> 8) & 0xFF),
                                                                                 static_cast<int>(p & 0xFF), r, g, b));
            }
        }
        for (const TGIFColor& c : colors) map.Add(c);
        return;
    }

    const TGIFImage* image = frame.Image();
    // A frame with no picture is reduced to the web-safe palette.
    const int method = image ? image->ColorReduction() : crWebSafe;
    // Reads the bitmap as w * h contiguous 32-bit pixels.
    const std::span<const uint32_t> pixels(bitmap.Bits(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (method == crNone) {
        // Every distinct colour goes into the table; a 257th raises "Color table overflow".
        std::unordered_map<uint32_t, uint8_t> index;
        std::vector<uint8_t> out(pixels.size());
        TGIFPalette colors;
        for (int y = 0; y < h; ++y) {
            ReportProgress(frame, y, h, kMsgConverting);
            for (int x = 0; x < w; ++x) {
                const std::size_t k = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
                const uint32_t p = pixels[k] & 0xFFFFFF;
                auto it = index.find(p);
                if (it == index.end()) {
                    // This throw comes before SetBounds, so the frame stays as Clear left it.
                    if (colors.size() >= 256) throw GIFException(kMsgColorTableOverflow);
                    // Indices are given to colours in order of first appearance, scanning rows top
                    // to bottom and left to right.
                    it = index.emplace(p, static_cast<uint8_t>(colors.size())).first;
                    colors.push_back({static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
                }
                out[k] = it->second;
            }
        }
        frame.SetBounds(0, 0, w, h);
        std::copy(out.begin(), out.end(), frame.Data());
        for (const TGIFColor& c : colors) map.Add(c);
        return;
    }
    TGIFPalette given;
    if (image) given = image->Palette();
    // Without a picture, the reduction uses nearest-colour mapping, 8 bits and an empty given
    // palette. The callback reports progress for each reduced row.
    const TGIFIndexedPicture reduced = ReduceColorsIndexed(pixels, w, h, method, image ? image->DitherMode() : dtNearest,
                                                           image ? image->ReductionBits() : 8, &given,
                                                           [&frame, h](int row) { ReportProgress(frame, row, h, kMsgConverting); });
    // An empty reduced palette leaves the frame cleared.
    if (reduced.Palette.empty()) return;
    frame.SetBounds(0, 0, w, h);
    std::copy(reduced.Pixels.begin(), reduced.Pixels.end(), frame.Data());
    for (const TGIFColor& c : reduced.Palette) map.Add(c);
}

void AssignGIFFrameFromGraphic(TGIFSubImage& frame, const TGraphic& graphic) {
    // A bitmap goes straight to the bitmap conversion.
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) {
        AssignGIFFrameFromBitmap(frame, *bitmap);
        return;
    }
    TBitmap bitmap;
    const bool icon = dynamic_cast<const TIcon*>(&graphic) != nullptr;
    std::vector<bool> masked;
    try {
        // An icon is routed to the drawing path by raising the same error that a failed Assign
        // raises.
        if (icon) throw EConvertError("an icon is drawn");
        bitmap.Assign(graphic);
    } catch (const EConvertError&) {
        // If drawing fails too, the original EConvertError propagates; otherwise the graphic has
        // been drawn on black.
        if (!GifScreen().DrawGraphic(graphic, bitmap, clBlack)) throw;
        if (icon && !bitmap.Empty()) {
            // Pixels the icon's mask leaves see-through show the background: drawing once more
            // on white tells them apart from black pixels of the icon.
            TBitmap onWhite;
            GifScreen().DrawGraphic(graphic, onWhite, clWhite);
            // masked[k] is set where the drawings on black and on white differ. A see-through
            // pixel reads 0x000000 on black and 0xFFFFFF on white, while an opaque black icon
            // pixel reads 0x000000 both times and stays unmasked.
            masked.resize(static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()));
            for (std::size_t k = 0; k < masked.size(); ++k)
                masked[k] = (bitmap.Bits()[k] & 0xFFFFFF) != (onWhite.Bits()[k] & 0xFFFFFF);
        }
    }
    // 24 bits per pixel forces the colour reduction path rather than the palette-keeping one.
    bitmap.SetPixelFormat(pf24bit);
    AssignGIFFrameFromBitmap(frame, bitmap);
    if (masked.empty() || frame.Empty()) return;
    // A black entry is added, and its index becomes the colour of every masked pixel and the
    // transparent colour.
    const int black = frame.ColorMap().Add(TGIFColor{});
    bool any = false;
    uint8_t* pixels = frame.Data();
    for (std::size_t k = 0; k < masked.size() && k < frame.DataSize(); ++k)
        if (masked[k]) {
            pixels[k] = static_cast<uint8_t>(black);
            any = true;
        }
    // When no pixel was see-through, the added black entry is removed again and no control block
    // is made.
    if (!any) {
        frame.ColorMap().Delete(black);
        return;
    }
    // The control block goes into the frame's list first, and is then set through the pointer
    // taken before the move.
    auto gce = std::make_unique<TGIFGraphicControlExtension>(frame);
    TGIFGraphicControlExtension* control = gce.get();
    frame.Extensions().Add(std::move(gce));
    control->SetTransparent(true);
    control->SetTransparentColorIndex(black);
}

// ---- TGIFSubImage::Assign ----

void TGIFSubImage::Assign(const TPersistent& source) {
    // Assigning a frame to itself does nothing.
    if (&source == this) return;
    const auto copy = [this](const TGIFSubImage& other) {
        Clear();
        auto& from = const_cast<TGIFSubImage&>(other);  // reading its active table and pixels only
        // A source without pixels leaves this frame cleared.
        if (from.Empty()) return;
        SetBounds(from.Left(), from.Top(), from.Width(), from.Height());
        SetInterlaced(from.Interlaced());
        const std::span<const uint8_t> pixels = from.PixelData();
        std::copy(pixels.begin(), pixels.end(), Data());
        // The source's active table is copied into this frame's own table, so a source that used
        // the picture's global table yields a frame with a local one.
        colorMap_.Assign(from.ActiveColorMap());
        for (int i = 0; i < from.Extensions().Count(); ++i) {
            const TGIFExtension* ext = from.Extensions().Extensions(i);
            // Each extension is recreated for this frame through its class's Create, and then
            // takes the source's content through Assign.
            std::unique_ptr<TGIFExtension> extCopy = ext->Class().Create(*this);
            extCopy->Assign(*ext);
            extensions_.Add(std::move(extCopy));
        }
    };
    const auto fromBitmap = [this](const TBitmap& bitmap) { AssignGIFFrameFromBitmap(*this, bitmap); };
    const auto fromGraphic = [this](const TGraphic& graphic) { AssignGIFFrameFromGraphic(*this, graphic); };
    // The paths are tried in this order, so a frame is copied and a bitmap goes to the bitmap
    // conversion ahead of the general graphic path. Anything else falls to the base class.
    if (!AssignAs<TGIFSubImage>(source, copy) && !AssignAs<TBitmap>(source, fromBitmap) &&
        !AssignAs<TGraphic>(source, fromGraphic))
        TGIFItem::Assign(source);
}

}  // namespace mosaro
