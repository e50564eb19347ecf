// GIF decoding and LZW encoding, ours against giflib on the same pictures in the same run.
// Throughput is counted in pixels (one byte each); the ratio is giflib's time divided by ours, so
// above 1.0 means faster than giflib.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "classlib/Streams.h"
#include "gif/GifImage.h"
#include "gif/GifLzw.h"

namespace {

using namespace mosaro;

// pixels holds the frames back to back, width * height bytes each. gif is giflib's file of them,
// which serves as the decoders' input and as the bytes EncodeOurs must reproduce.
struct Picture {
    int width = 0, height = 0, frames = 1;
    std::vector<uint8_t> pixels;  // frames * width * height
    std::vector<uint8_t> gif;     // the same pixels as a file written by giflib
};

// giflib's output callback appends the n bytes to the vector passed to EGifOpen and reports all n
// as written.
int WriteVector(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

struct Reader {
    const std::vector<uint8_t>* bytes;
    std::size_t at;
};

// giflib's input callback copies at most the bytes left. A read near the end returns fewer than n
// (0 at the end) rather than reading past the vector, and at advances by the amount copied.
int ReadVector(GifFileType* gif, GifByteType* out, int n) {
    auto* in = static_cast<Reader*>(gif->UserData);
    const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), in->bytes->size() - in->at);
    std::memcpy(out, in->bytes->data() + in->at, k);
    in->at += k;
    return static_cast<int>(k);
}

// giflib: the whole file with a 256-entry global table.
std::vector<uint8_t> GiflibWrite(const Picture& p) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteVector, &error);
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    // Entry i is (i, 255 - i, 0). EncodeOurs writes the identical table, which BM_Encode's
    // byte-for-byte check needs.
    for (int i = 0; i < 256; ++i) map->Colors[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i), 0};
    EGifPutScreenDesc(gif, p.width, p.height, 8, 0, map);
    const std::size_t area = static_cast<std::size_t>(p.width) * p.height;
    for (int f = 0; f < p.frames; ++f) {
        // Each frame covers the whole screen from 0,0, is not interlaced and has no local colour
        // table.
        EGifPutImageDesc(gif, 0, 0, p.width, p.height, false, nullptr);
        for (int y = 0; y < p.height; ++y)
            EGifPutLine(gif, const_cast<GifPixelType*>(p.pixels.data() + f * area + static_cast<std::size_t>(y) * p.width),
                        p.width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

Picture MakePicture(const std::string& kind) {
    Picture p;
    std::mt19937 rng(7);
    if (kind == "photo") {
        // Smooth shapes with a little noise, quantised to 256 levels: low redundancy like a photo.
        p.width = p.height = 2048;
        p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                // v stays within about 28 to 228; the added noise of -4 to +4 is then clamped to
                // 0..255.
                const double v = 128 + 60 * std::sin(x * 0.013) * std::cos(y * 0.011) + 40 * std::sin((x + y) * 0.003);
                p.pixels[static_cast<std::size_t>(y) * p.width + x] =
                    static_cast<uint8_t>(std::clamp<int>(static_cast<int>(v) + static_cast<int>(rng() % 9) - 4, 0, 255));
            }
    } else if (kind == "stripes") {
        // Long runs of few colours: long strings.
        p.width = p.height = 2048;
        p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                p.pixels[static_cast<std::size_t>(y) * p.width + x] = static_cast<uint8_t>(((x / 37) + (y / 53)) % 6);
    } else {
        // A 100-frame animation of small noisy frames with moving blocks.
        p.width = 160;
        p.height = 120;
        p.frames = 100;
        const std::size_t area = static_cast<std::size_t>(p.width) * p.height;
        p.pixels.resize(area * p.frames);
        for (int f = 0; f < p.frames; ++f)
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) {
                    // (x + f * 3) / 20 shifts the 20-pixel checkerboard by 3 pixels per frame.
                    // Block pixels are 10 to 13 and the rest 200 to 215.
                    const bool block = ((x + f * 3) / 20 + y / 20) % 2 == 0;
                    p.pixels[f * area + static_cast<std::size_t>(y) * p.width + x] =
                        static_cast<uint8_t>(block ? 10 + (rng() % 4) : 200 + (x + y) % 16);
                }
    }
    p.gif = GiflibWrite(p);
    return p;
}

const Picture& Get(const std::string& kind) {
    // A function-local cache builds each kind's pixels and giflib file once, on first use, and
    // shares them between the decode and encode runs. References into a std::map stay valid when
    // later kinds are inserted.
    static std::map<std::string, Picture> cache;
    auto it = cache.find(kind);
    if (it == cache.end()) it = cache.emplace(kind, MakePicture(kind)).first;
    return it->second;
}

// Pixels are counted over all frames, one byte each; the animation gives 160 * 120 * 100 =
// 1,920,000.
int64_t PixelCount(const Picture& p) { return static_cast<int64_t>(p.pixels.size()); }

void DecodeOurs(const Picture& p, TMemoryStream& stream) {
    // The same stream serves every iteration, and the previous load left it at the end, so it is
    // rewound first.
    stream.SetPosition(0);
    TGIFImage image;
    image.LoadFromStream(stream);
    benchmark::DoNotOptimize(image.Images()[0]->PixelData().data());
}

void DecodeGiflib(const Picture& p) {
    Reader in{&p.gif, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&in, ReadVector, &error);
    // DGifSlurp reads every frame into SavedImages; only the first one's raster is touched
    // afterwards.
    DGifSlurp(gif);
    benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
    DGifCloseFile(gif, &error);
}

// The same file giflib writes (GiflibWrite): screen, global table, then each frame.
std::size_t EncodeOurs(const Picture& p, TMemoryStream& out) {
    const std::size_t area = static_cast<std::size_t>(p.width) * p.height;
    out.Clear();
    out.WriteBuffer("GIF87a", 6);
    // Logical screen descriptor: width and height as little-endian 16-bit values, then the GIF
    // packed byte 0xF7 announcing a 256-entry global colour table, background index 0 and aspect
    // 0.
    const uint8_t lsd[7] = {static_cast<uint8_t>(p.width), static_cast<uint8_t>(p.width >> 8),
                            static_cast<uint8_t>(p.height), static_cast<uint8_t>(p.height >> 8), 0xF7, 0, 0};
    out.WriteBuffer(lsd, 7);
    uint8_t table[768];
    for (int i = 0; i < 256; ++i) {
        table[3 * i] = static_cast<uint8_t>(i);
        table[3 * i + 1] = static_cast<uint8_t>(255 - i);
        table[3 * i + 2] = 0;
    }
    out.WriteBuffer(table, sizeof table);
    for (int f = 0; f < p.frames; ++f) {
        // Image descriptor: separator 0x2C, left and top 0, the screen's width and height reused
        // from lsd, and flags 0 for no local table and no interlace.
        const uint8_t desc[10] = {0x2C, 0, 0, 0, 0, lsd[0], lsd[1], lsd[2], lsd[3], 0};
        out.WriteBuffer(desc, 10);
        // A new encoder per frame writes that frame's coded pixels straight after its descriptor.
        TLZWEncoder(nullptr).Encode(out, 8, 256, p.pixels.data() + f * area, false, p.height, p.width);
    }
    // 0x3B is the GIF trailer that ends the file.
    const uint8_t trailer = 0x3B;
    out.WriteBuffer(&trailer, 1);
    benchmark::DoNotOptimize(out.Memory());
    return static_cast<std::size_t>(out.Size());
}

std::size_t EncodeGiflib(const Picture& p) {
    auto bytes = GiflibWrite(p);
    benchmark::DoNotOptimize(bytes.data());
    return bytes.size();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // For even sizes this takes the upper middle value: with four values it returns index 2. An
    // empty list gives 0.
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Each iteration runs ours and giflib back to back (in alternating order), so that both see the
// same load; the ratio is the median of the per-iteration ratios.
template <typename Ours, typename Theirs>
void Paired(benchmark::State& state, const Picture& p, Ours&& ours, Theirs&& theirs) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ourTimes, theirTimes, ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        double a = 0, b = 0;
        for (int k = 0; k < 2; ++k) {
            // k is 0 and then 1, so each side runs once per iteration. When oursFirst is true ours
            // runs at k == 0, otherwise at k == 1.
            const bool runOurs = (k == 0) == oursFirst;
            const auto t0 = Clock::now();
            if (runOurs)
                ours();
            else
                theirs();
            const double t = std::chrono::duration<double>(Clock::now() - t0).count();
            (runOurs ? a : b) = t;
        }
        // Flipping the order each iteration keeps the first side from always paying for cold
        // caches.
        oursFirst = !oursFirst;
        // UseManualTime, set in main, makes the library report this sum of both timings instead of
        // its own clock.
        state.SetIterationTime(a + b);
        ourTimes.push_back(a);
        theirTimes.push_back(b);
        // The ratio is giflib's time over ours: 2 ms against 1 ms gives 2.0.
        ratios.push_back(b / a);
    }
    // Rates use the median times. The 2048 x 2048 photo is about 4.19 Mpx, so a median of 0.02 s
    // gives about 210 Mpx/s.
    const double mpx = static_cast<double>(PixelCount(p)) / 1e6;
    state.counters["ours_Mpx/s"] = mpx / Median(ourTimes);
    state.counters["giflib_Mpx/s"] = mpx / Median(theirTimes);
    state.counters["ratio"] = Median(ratios);
}

void BM_Decode(benchmark::State& state, const std::string& kind) {
    const Picture& p = Get(kind);
    // The stream is built once from giflib's file; DecodeOurs rewinds it on each call.
    TMemoryStream stream(p.gif);
    Paired(state, p, [&] { DecodeOurs(p, stream); }, [&] { DecodeGiflib(p); });
}

void BM_Encode(benchmark::State& state, const std::string& kind) {
    const Picture& p = Get(kind);
    TMemoryStream out;
    // Speed counts only for the same bytes: the file ours writes must be giflib's, byte for byte.
    EncodeOurs(p, out);
    if (static_cast<std::size_t>(out.Size()) != p.gif.size() ||
        std::memcmp(out.Memory(), p.gif.data(), p.gif.size()) != 0) {
        state.SkipWithError("ours and giflib wrote different bytes");
        return;
    }
    std::size_t ourSize = 0, theirSize = 0;
    Paired(state, p, [&] { ourSize = EncodeOurs(p, out); }, [&] { theirSize = EncodeGiflib(p); });
    // The sizes are compared only after the timed loop, so a size mismatch is reported but the
    // timings were still taken.
    if (ourSize != theirSize) state.SkipWithError("the encoders wrote different sizes");
    state.counters["out_bytes"] = static_cast<double>(ourSize);
}

// Prints what the console reporter prints, then the ratios together.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Failed runs and aggregate rows from repetitions are skipped; only plain iteration
            // runs are summarised.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            auto get = [&](const char* name) {
                auto it = run.counters.find(name);
                return it == run.counters.end() ? 0.0 : static_cast<double>(it->second);
            };
            lines_.push_back({run.run_name.function_name, get("ours_Mpx/s"), get("giflib_Mpx/s"), get("ratio")});
        }
    }
    // Finalize runs after every benchmark has reported, so the summary prints below the full
    // console table.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nOurs against giflib, same pictures, same run (ratio >= 1.0: at least as fast):\n");
        for (const Line& l : lines_)
            std::printf("  %-20s ours %8.1f Mpx/s   giflib %8.1f Mpx/s   ratio %.2fx\n", l.name.c_str(), l.ours,
                        l.giflib, l.ratio);
    }

private:
    struct Line {
        std::string name;
        double ours, giflib, ratio;
    };
    std::vector<Line> lines_;
};

}  // namespace

int main(int argc, char** argv) {
    // Registers six benchmarks, two operations times three kinds. op[3] is the letter after "BM_",
    // and 'D' selects BM_Decode. The kind is bound as the extra argument that BM_Decode and
    // BM_Encode take.
    for (const char* op : {"BM_Decode/", "BM_Encode/"})
        for (const char* kind : {"photo", "stripes", "animation"})
            benchmark::RegisterBenchmark((std::string(op) + kind).c_str(),
                                         op[3] == 'D' ? BM_Decode : BM_Encode, std::string(kind))
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(2.0);
    // Registration comes before Initialize, so command-line flags such as the benchmark filter
    // apply to these runs.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
