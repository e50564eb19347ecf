// The GIF picture: it owns the header and the frames, reads and writes the whole file, routes
// every warning of its blocks and coders, and keeps the pixel budget of all its frames. The
// drawing side (bitmaps, palettes, painters) builds on this class.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "classlib/Persistent.h"
#include "classlib/Streams.h"
#include "gif/GifBlocks.h"
#include "gif/GifTypes.h"

namespace mosaro {

class TGIFImage : public TPersistent {
public:
    using TProgressEvent = std::function<void(const void* sender, TProgressStage stage, int percent, const std::string& message)>;

    TGIFImage();
    ~TGIFImage() override;
    TGIFImage(const TGIFImage&) = delete;
    TGIFImage& operator=(const TGIFImage&) = delete;
    std::string ClassName() const override { return "TGIFImage"; }

    TGIFHeader& Header() { return header_; }
    const TGIFHeader& Header() const { return header_; }
    TGIFImageList& Images() { return images_; }
    const TGIFImageList& Images() const { return images_; }

    bool Empty() const { return images_.Count() == 0; }
    int Width() const { return header_.Width(); }
    int Height() const { return header_.Height(); }
    // The highest version any frame needs (vrUnknown without frames).
    TGIFVersion Version() const;
    // The largest of the global colour table's and every frame's bits per pixel.
    int BitsPerPixel();

    TGIFCompression Compression() const { return compression_; }
    void SetCompression(TGIFCompression compression) { compression_ = compression; }

    TGIFWarningHandler OnWarning;
    TProgressEvent OnProgress;

    // Without OnWarning, only svError raises (GIFException with the message).
    virtual void Warning(const void* sender, TGIFSeverity severity, const std::string& message);
    void Progress(const void* sender, TProgressStage stage, int percent, const std::string& message);
    bool HasProgress() const { return static_cast<bool>(OnProgress); }
    // A warning handler that routes to this picture.
    TGIFWarningHandler WarningHandler();

    // Deletes every frame, empties the global colour table, sets the screen to 0 x 0.
    virtual void Clear();
    // Reads header, frames and trailer. On failure the stream position is restored and the
    // exception travels on.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream);
    void LoadFromFile(const std::filesystem::path& fileName);
    void SaveToFile(const std::filesystem::path& fileName);

    // The global colour table changed: whatever was built from it is stale.
    virtual void GlobalColorsChanged() {}

    // Pixel budget of all frames (GIFException "Image is too large" when exceeded).
    void ReservePixels(uint64_t count);
    void ReleasePixels(uint64_t count);
    uint64_t PixelsInUse() const { return pixelsInUse_; }

private:
    uint64_t pixelsInUse_ = 0;
    TGIFHeader header_;
    TGIFImageList images_;
    TGIFCompression compression_ = ecLZW;
};

}  // namespace mosaro
