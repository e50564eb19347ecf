// mosaro-dev gif: inspects GIF files, decodes a frame's indices to a PPM, encodes a PPM, reduces
// any picture to a GIF, and writes a GIF's first frame as a BMP.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/BmpCodec.h"
#include "classlib/Streams.h"
#include "gif/GifExtensions.h"
#include "gif/GifImage.h"
#include "tools/mosaro-dev/Command.h"

namespace {

using namespace mosaro;
using mosaro::dev::Args;
namespace dev = mosaro::dev;

// Sends each warning or error the library reports to stderr. svError prints as "error" and any
// other severity as "warning". It must be called before loading for load warnings to appear.
void PrintWarnings(TGIFImage& image) {
    image.OnWarning = [](const void*, TGIFSeverity severity, const std::string& message) {
        std::fprintf(stderr, "%s: %s\n", severity == svError ? "error" : "warning", message.c_str());
    };
}

// The whole file is read into memory before the GIF is parsed.
void LoadGif(TGIFImage& image, const std::string& path) {
    TMemoryStream stream(ReadFileBytes(path));
    image.LoadFromStream(stream);
}

// Replaces each byte outside printable ASCII (32 to 126) with '.'. "AB\tC" becomes "AB.C".
std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) out += (c >= 32 && c < 127) ? static_cast<char>(c) : '.';
    return out;
}

// The first cast that matches wins, so the more specific extension classes are tried before
// TGIFApplicationExtension. An extension of any other kind prints nothing.
void DescribeExtension(TGIFExtension* ext) {
    if (auto* gce = dynamic_cast<TGIFGraphicControlExtension*>(ext)) {
        std::printf("    graphic control: delay %d, disposal %d, transparent %s index %d%s\n", gce->Delay(),
                    gce->Disposal(), gce->Transparent() ? "yes" : "no", gce->TransparentColorIndex(),
                    gce->UserInput() ? ", user input" : "");
    } else if (auto* comment = dynamic_cast<TGIFCommentExtension*>(ext)) {
        std::printf("    comment: \"%s\"\n", Printable(comment->Text()).c_str());
    } else if (auto* text = dynamic_cast<TGIFTextExtension*>(ext)) {
        std::printf("    plain text at %d,%d %dx%d: \"%s\"\n", text->GridLeft(), text->GridTop(), text->GridWidth(),
                    text->GridHeight(), Printable(text->Text()).c_str());
    } else if (auto* loop = dynamic_cast<TGIFAppExtNSLoop*>(ext)) {
        std::printf("    loop: %s, count %d\n", Printable(loop->Identifier()).c_str(), loop->Loops());
    } else if (auto* unknown = dynamic_cast<TGIFUnknownAppExtension*>(ext)) {
        std::printf("    application %s: %zu data blocks\n", Printable(unknown->Identifier()).c_str(),
                    unknown->Blocks().size());
    } else if (auto* app = dynamic_cast<TGIFApplicationExtension*>(ext)) {
        std::printf("    application %s\n", Printable(app->Identifier()).c_str());
    }
}

// Prints the logical screen, the global colour map and the version, then each frame with its
// position, flags and extensions.
int Info(const Args& args) {
    if (args.size() != 1) throw std::invalid_argument("usage: gif info FILE");
    TGIFImage image;
    PrintWarnings(image);
    LoadGif(image, args[0]);
    const TGIFHeader& h = image.Header();
    std::printf("screen %dx%d, background %d, aspect %d, global colours %d%s, version %s\n", h.Width(), h.Height(),
                h.BackgroundColorIndex(), h.AspectRatio(), h.ColorMap().Count(),
                h.ColorMap().Sorted() ? " (sorted)" : "", image.Version() == vr89a ? "89a" : "87a");
    std::printf("frames %d\n", image.Images().Count());
    for (int i = 0; i < image.Images().Count(); ++i) {
        TGIFSubImage* f = image.Images()[i];
        std::printf("  frame %d: %dx%d at %d,%d%s, local colours %d%s\n", i, f->Width(), f->Height(), f->Left(),
                    f->Top(), f->Interlaced() ? ", interlaced" : "", f->ColorMap().Count(),
                    f->Empty() ? ", no pixels" : "");
        for (int e = 0; e < f->Extensions().Count(); ++e) DescribeExtension(f->Extensions().Extensions(e));
    }
    return 0;
}

int Decode(const Args& args) {
    if (args.size() != 2 && args.size() != 3) throw std::invalid_argument("usage: gif decode FILE OUT.ppm [FRAME]");
    // The frame defaults to 0. It is checked against the frame count as a long long before being
    // narrowed to int.
    const long long index = args.size() == 3 ? dev::ParseInt(args[2], "frame") : 0;
    TGIFImage image;
    PrintWarnings(image);
    LoadGif(image, args[0]);
    if (index < 0 || index >= image.Images().Count()) throw std::invalid_argument("no such frame");
    TGIFSubImage* frame = image.Images()[static_cast<int>(index)];
    if (frame->Empty()) throw std::invalid_argument("the frame has no pixels");
    TGIFColorMap& map = frame->ActiveColorMap();
    // All 256 entries are filled so any index byte is in range. Indices past the map's count take
    // colour 0: with 4 colours, index 7 gives colour 0. An empty map leaves every entry zeroed.
    TGIFColor lut[256] = {};
    if (!map.Empty())
        for (int i = 0; i < 256; ++i) lut[i] = map.Colors()[static_cast<std::size_t>(i < map.Count() ? i : 0)];
    // A binary PPM header, followed by three bytes (red, green, blue) per index in PixelData.
    const std::string head = "P6\n" + std::to_string(frame->Width()) + " " + std::to_string(frame->Height()) + "\n255\n";
    std::vector<uint8_t> out(head.begin(), head.end());
    for (uint8_t p : frame->PixelData()) {
        out.push_back(lut[p].Red);
        out.push_back(lut[p].Green);
        out.push_back(lut[p].Blue);
    }
    WriteFileBytes(args[1], out);
    return 0;
}

// Reads a binary PPM ("P6", maximum value 255).
std::vector<TGIFColor> ReadPpm(const std::string& path, int& width, int& height) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    std::size_t at = 0;
    // Skips whitespace and '#' comments up to the end of their line, then reads up to the next
    // whitespace. At the end of the file it returns an empty string, so a truncated header fails
    // the "P6" test or its ParseInt.
    auto token = [&]() -> std::string {
        for (;;) {
            while (at < bytes.size() && std::isspace(bytes[at])) ++at;
            if (at < bytes.size() && bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n') ++at;
                continue;
            }
            break;
        }
        std::string t;
        while (at < bytes.size() && !std::isspace(bytes[at])) t += static_cast<char>(bytes[at++]);
        return t;
    };
    if (token() != "P6") throw std::invalid_argument("not a binary PPM (P6)");
    // The sides are checked before they are narrowed, so a huge one cannot wrap into range.
    const long long w = dev::ParseInt(token(), "width");
    const long long h = dev::ParseInt(token(), "height");
    if (dev::ParseInt(token(), "maximum value") != 255) throw std::invalid_argument("PPM maximum value must be 255");
    // Skips the single whitespace byte that separates the header from the pixel bytes in a PPM.
    ++at;
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535) throw std::invalid_argument("bad PPM size");
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The ++ above can leave at one past the end when the file stops right after the maximum
    // value. The first test catches that before the subtraction could wrap.
    if (bytes.size() < at || bytes.size() - at < count * 3) throw std::invalid_argument("PPM data is short");
    std::vector<TGIFColor> pixels(count);
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = {bytes[at + 3 * i], bytes[at + 3 * i + 1], bytes[at + 3 * i + 2]};
    return pixels;
}

// Builds the global palette in the order colours are first seen. Each new colour is added once and
// indexed by the position Add returns; a 257th distinct colour throws.
int Encode(const Args& args) {
    if (args.size() != 2) throw std::invalid_argument("usage: gif encode IN.ppm OUT.gif");
    int width = 0, height = 0;
    const std::vector<TGIFColor> pixels = ReadPpm(args[0], width, height);
    TGIFImage image;
    PrintWarnings(image);
    std::map<uint32_t, uint8_t> index;
    std::vector<uint8_t> indices(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t key = GIFColorValue(pixels[i]);
        auto it = index.find(key);
        if (it == index.end()) {
            if (index.size() == 256) throw std::invalid_argument("the picture has more than 256 colours");
            it = index.emplace(key, static_cast<uint8_t>(image.Header().ColorMap().Add(pixels[i]))).first;
        }
        indices[i] = it->second;
    }
    image.Header().SetWidth(width);
    image.Header().SetHeight(height);
    auto frame = std::make_unique<TGIFSubImage>(&image);
    frame->SetBounds(0, 0, width, height);
    // One frame covering the whole screen at 0,0, with no local map of its own.
    std::copy(indices.begin(), indices.end(), frame->Data());
    image.Images().Add(std::move(frame));
    TMemoryStream out;
    image.SaveToStream(out);
    out.SaveToFile(args[1]);
    return 0;
}

// Returns the position of text in names. Matching is exact and case-sensitive; no match throws
// with the label.
int ParseChoice(const std::string& text, const std::vector<std::string>& names, const char* what) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<int>(i);
    throw std::invalid_argument(std::string("unknown ") + what + ": " + text);
}

// Any picture the class library reads, reduced to a one-frame GIF.
int Reduce(const Args& args) {
    if (args.size() < 2 || args.size() > 5)
        throw std::invalid_argument("usage: gif reduce IN OUT.gif [METHOD [DITHER [BITS]]]");
    static const std::vector<std::string> methods = {"none",     "system20", "halftone", "gray4",        "bw",
                                                     "gray256",  "websafe",  "octree",   "octreesystem"};
    static const std::vector<std::string> dithers = {"nearest", "floyd", "stucki", "sierra", "jajuni", "stevenson", "burkes"};
    TPicture picture;
    picture.LoadFromFile(args[0]);
    if (!picture.Graphic()) throw std::invalid_argument("no picture in " + args[0]);
    TGIFImage image;
    PrintWarnings(image);
    // The position in methods is passed as the setting itself, so the names must follow the order
    // of the setting's values. The default is octree.
    image.SetColorReduction(args.size() > 2 ? ParseChoice(args[2], methods, "method") : crOctree);
    image.SetDitherMode(args.size() > 3 ? ParseChoice(args[3], dithers, "dither mode") : dtFloydSteinberg);
    // The bit count is set only when given; otherwise the image keeps its own.
    if (args.size() > 4) image.SetReductionBits(static_cast<int>(dev::ParseInt(args[4], "bits")));
    image.Assign(*picture.Graphic());
    image.SaveToFile(args[1]);
    std::printf("%dx%d, %d colours\n", image.Width(), image.Height(),
                image.Empty() ? 0 : image.Images()[0]->ColorMap().Count());
    return 0;
}

// The logical screen showing frame 0, as a 24-bit BMP (an empty file for a picture without
// frames). The file is written from the picture's own screen bitmap, row by row: a large screen
// is held once.
int ToBmp(const Args& args) {
    if (args.size() != 2) throw std::invalid_argument("usage: gif bmp FILE.gif OUT.bmp");
    TGIFImage image;
    PrintWarnings(image);
    LoadGif(image, args[0]);
    const TBitmap* screen = image.ScreenBitmap();
    TFileStream file(args[1], fmCreate);
    if (screen && !screen->Empty()) {
        screen->Flush();
        // Written at 24 bits per pixel with an empty palette.
        WriteBmp(file, screen->Width(), screen->Height(), screen->Bits(), 24, {});
    }
    return 0;
}

int Gif(const Args& args) {
    if (args.empty()) throw std::invalid_argument("usage: gif info|decode|encode ...");
    const Args rest(args.begin() + 1, args.end());
    if (args[0] == "info") return Info(rest);
    if (args[0] == "decode") return Decode(rest);
    if (args[0] == "encode") return Encode(rest);
    if (args[0] == "reduce") return Reduce(rest);
    if (args[0] == "bmp") return ToBmp(rest);
    throw std::invalid_argument("unknown gif command: " + args[0]);
}

}  // namespace

// Registered during static initialisation, like the tool's other subcommands.
MOSARO_DEV_COMMAND("gif",
                   "gif info FILE | gif decode FILE OUT.ppm [FRAME] | gif encode IN.ppm OUT.gif | "
                   "gif reduce IN OUT.gif [none|system20|halftone|gray4|bw|gray256|websafe|octree|octreesystem "
                   "[nearest|floyd|stucki|sierra|jajuni|stevenson|burkes [BITS]]] | gif bmp FILE.gif OUT.bmp",
                   Gif);
