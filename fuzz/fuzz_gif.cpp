// Loads the input as a GIF picture and, when that works, saves it again with both encoders,
// renders its screen bitmap plainly and dithered, turns small ones back into a picture and sorts
// the global colour table by use. Only the codec's own errors may come out; anything else is a
// fault.
//
// What makes an input slow is the number of pixels it claims, not its length: a few dozen bytes
// can claim frames of millions of pixels, which loading fills, and a screen of a million pixels,
// which rendering it dithered takes about a second for under the sanitizers. The work per input is
// therefore bounded here by the sizes the file claims: frames are added up before loading (a file
// that claims more is passed over), and only small pictures are encoded again and rendered. The
// code paths are the same for small pictures, so the search loses nothing but time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "classlib/Streams.h"
#include "classlib/Bitmap.h"
#include "gif/GifImage.h"

using namespace mosaro;

namespace {

// Pixels that are loaded (screen and frames), encoded again (frames, both encoders, then loaded
// back) and rendered (the screen, three times, twice dithered).
constexpr uint64_t kMaxLoadedPixels = uint64_t{1} << 18;
constexpr uint64_t kMaxEncodedPixels = 16384;
constexpr uint64_t kMaxRenderedPixels = 4096;

// The pixels a file claims: its screen and its frames. The blocks are walked as the loader walks
// them (zero bytes between blocks skipped, extensions and frames passed over by their
// sub-blocks, the trailer ends the file). Where the walk meets a byte it cannot place, the loader
// may read on differently (damaged blocks are read as far as they go), so from there every image
// separator is taken for a frame. A frame with a side of 0 is counted at the screen's size, which
// frames grow; a frame beyond the codec's own limit ends the load at once and costs nothing.
uint64_t ClaimedPixels(const uint8_t* data, size_t size) {
    size_t at = 13;
    if (size < at) return 0;
    auto u16 = [&](size_t i) { return uint64_t{data[i]} | uint64_t{data[i + 1]} << 8; };
    auto table = [&](uint8_t flags) {
        if (flags & 0x80) at += 3u * (2u << (flags & 7));
    };
    auto subBlocks = [&] {
        while (at < size && data[at] != 0) at += 1u + data[at];
        ++at;
    };
    uint64_t screenW = u16(6), screenH = u16(8), frames = 0;
    // The frame whose descriptor follows the separator at Index - 1.
    auto frame = [&](size_t index) {
        const uint64_t left = u16(index), top = u16(index + 2);
        const uint64_t w = u16(index + 4) ? u16(index + 4) : screenW;
        const uint64_t h = u16(index + 6) ? u16(index + 6) : screenH;
        if (w * h > kGIFMaxPixels) return;
        frames += w * h;
        screenW = std::max(screenW, left + w);
        screenH = std::max(screenH, top + h);
    };
    table(data[10]);
    bool lost = false;
    while (at < size) {
        const uint8_t b = data[at++];
        if (b == 0) continue;
        if (b == 0x3B) break;
        if (b == 0x21) {
            ++at;  // the label
            subBlocks();
        } else if (b == 0x2C && at + 9 <= size) {
            frame(at);
            const uint8_t flags = data[at + 8];
            at += 9;
            table(flags);
            ++at;  // the code size
            subBlocks();
        } else {
            lost = true;
            break;
        }
    }
    if (lost)
        for (size_t i = std::min(at, size); i + 9 < size; ++i)
            if (data[i] == 0x2C) frame(i + 1);
    return frames + screenW * screenH;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (ClaimedPixels(data, size) > kMaxLoadedPixels) return 0;
    TGIFImage image;
    image.OnWarning = [](const void*, TGIFSeverity, const std::string&) {};
    TMemoryStream stream(std::vector<uint8_t>(data, data + size));
    try {
        image.LoadFromStream(stream);
    } catch (const GIFException&) {
        return 0;
    }
    if (image.PixelsInUse() > kMaxEncodedPixels) return 0;
    for (TGIFCompression compression : {ecLZW, ecRLE}) {
        image.SetCompression(compression);
        TMemoryStream out;
        try {
            image.SaveToStream(out);
        } catch (const GIFException&) {
            continue;
        }
        TGIFImage again;
        again.OnWarning = image.OnWarning;
        out.SetPosition(0);
        again.LoadFromStream(out);  // what we wrote must load
    }
    if (uint64_t(image.Width()) * uint64_t(image.Height()) > kMaxRenderedPixels) return 0;
    try {
        for (uint16_t options : {uint16_t{doTransparent}, uint16_t{doDither}}) {
            image.SetDrawOptions(options);
            image.StopCurrentPainter();
            const TBitmap* screen = image.ScreenBitmap();
            if (screen && uint64_t(screen->Width()) * uint64_t(screen->Height()) <= (uint64_t{1} << 16)) {
                TGIFImage copy;
                copy.Assign(*screen);
            }
        }
        image.Header().ColorMap().SortByUse();
        image.StopCurrentPainter();
        image.ScreenBitmap();
    } catch (const GIFException&) {
    } catch (const EOutOfResources&) {
        // A frame or screen wider or taller than a bitmap can be.
    }
    return 0;
}
