// The GIF picture: a graphic of the class library that owns the header and the frames, reads and
// writes the whole file, routes every warning of its blocks and coders, keeps the pixel budget of
// all its frames, converts itself to and from bitmaps, and draws itself: an animated picture through
// animation painters on threads of their own (GifImagePainters.cpp).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Graphics.h"
#include "classlib/Streams.h"
#include "gif/GifBlocks.h"
#include "gif/GifColorReduction.h"
#include "gif/GifTypes.h"

namespace mosaro {

class TGIFPainter;
class TGIFPainterThread;
struct TGIFPainterLink;

// Draw options (bits of TGIFImage::DrawOptions).
enum TGIFDrawOption : uint16_t {
    doThreaded = 0x0001,
    doTransparent = 0x0002,
    doAnimate = 0x0004,
    doLoop = 0x0008,
    doLoopForever = 0x0010,
    doValidateCanvas = 0x0020,
    doDirectDraw = 0x0040,
    doClearOnLoop = 0x0080,
    doTile = 0x0100,
    doDither = 0x0200,
    doAutoDither = 0x0400,
    doLockCanvas = 0x0800,
};
inline constexpr uint16_t kGIFDefaultDrawOptions = 0x060F;

inline constexpr const char* kMsgCopying = "Copying...";
inline constexpr const char* kMsgNotSupported = "Object type not supported for operation";
inline constexpr const char* kMsgNoColorTable = "No global or local color table defined";
inline constexpr const char* kMsgAlreadyRegistered = "Another TGIFImage class has already been registered with TPicture";

// True when the screen shows at most 256 colours through a palette (never without a screen).
bool GIFPaletteDisplay();
// Registers the picture with TPicture, once (later calls do nothing): for the "GIF" extension and
// the "GIF Image" clipboard format.
void RegisterGIFImage();
// The registration itself: GIFException kMsgAlreadyRegistered when TPicture already knows an
// extension for a TGIFImage class.
void RegisterGIFImageFormats();
// Takes the picture's extension and clipboard format out of TPicture again; done when the program
// ends.
void UnregisterGIFImageFormats();

class TGIFImage : public TGraphic {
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

    bool Empty() const override { return images_.Count() == 0; }
    // Only the picture itself is taken for the same picture.
    bool Equals(const TGraphic& graphic) const override { return &graphic == this; }
    int32_t Width() const override { return header_.Width(); }
    int32_t Height() const override { return header_.Height(); }
    // Every frame must fit (GIFException "Image width too small for contained frames" / "Image
    // height too small for contained frames"); a value outside 0..65535 becomes the largest
    // frame extent.
    void SetWidth(int value);
    void SetHeight(int value);
    // The version the picture is written as: the highest version any frame needs, raised to the
    // header's own need (a sorted global colour table or a pixel aspect ratio exists only from
    // 89a on: a file that keeps them under "87a" would claim a version its fields break).
    // vrUnknown without frames, whatever the header holds.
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
    // Also stops the painters and drops the cached bitmap and the palette.
    virtual void Clear();
    // Reads header, frames and trailer. On failure the stream position is restored and the
    // exception travels on.
    void LoadFromStream(TStream& stream) override;
    // Saving computes the header's packed fields and version from the frames and clears the
    // modified flag; that is the only state it touches.
    void SaveToStream(TStream& stream) const override;

    // The global colour table changed: whatever was built from it is stale.
    virtual void GlobalColorsChanged();

    std::unique_ptr<TGraphic> NewOfSameClass() const override { return std::make_unique<TGIFImage>(); }
    // A TGIFImage (frames, header and settings), a TPicture (its graphic), or any graphic or frame,
    // which becomes the only frame (reduced with ColorReduction, DitherMode and ReductionBits).
    void Assign(const TPersistent& source) override;
    // A TGIFImage source adds copies of its frames, a frame or any other TGraphic one new frame
    // assigned from it (GIFException "Object type not supported for operation" for anything
    // else). Returns the index of the last frame added.
    int Add(const TPersistent& source);
    // Adds a frame made for this picture itself.
    int Add(std::unique_ptr<TGIFSubImage> frame);

    // ---- settings ----
    uint16_t DrawOptions() const { return drawOptions_; }
    void SetDrawOptions(uint16_t options) { drawOptions_ = options; }
    int ColorReduction() const { return colorReduction_; }
    void SetColorReduction(int method) { colorReduction_ = method; }
    // Octree reduction to 2^ReductionBits colours; clamped to 1..8.
    int ReductionBits() const { return reductionBits_; }
    void SetReductionBits(int bits) { reductionBits_ = std::clamp(bits, 1, 8); }
    int DitherMode() const { return ditherMode_; }
    void SetDitherMode(int mode) { ditherMode_ = mode; }
    int ThreadPriority() const { return threadPriority_; }
    void SetThreadPriority(int priority) { threadPriority_ = priority; }
    int AnimationSpeed() const { return animationSpeed_; }
    void SetAnimationSpeed(int percent) { animationSpeed_ = percent; }
    TColor PaintBackgroundColor() const { return paintBackgroundColor_; }
    void SetPaintBackgroundColor(TColor color) { paintBackgroundColor_ = color; }

    // Events of the animation painter (Sender is the painter).
    using TGIFPainterEvent = std::function<void(void* sender)>;
    TGIFPainterEvent OnAnimationStart, OnBeforeFrame, OnAfterFrame, OnAnimationLoop, OnAnimationEnd;

    // Frames are rendered through the web-safe palette: doDither set, and with doAutoDither only
    // on a palette display.
    bool DitherApplies() const;

    // ---- drawing ----
    // The whole logical screen showing frame 0, cached until the picture changes; nullptr when
    // the picture is empty.
    const TBitmap* ScreenBitmap() const;
    // The colour the background of the logical screen is painted with (0x00BBGGRR).
    TColor BackgroundColor() const;
    // The palette of the picture: the cached bitmap's, the stored one, the web-safe one when
    // dithering, the global colour table's, else frame 0's; empty when there is none.
    TGIFPalette Palette() const;
    void SetPalette(const TGIFPalette& palette);

    // ---- animation painters (GUI thread) ----
    // Starts a painter for Target (what it draws on, compared only: the canvas Draw was given)
    // and Rect, with Options; a single frame is painted without a thread and without animation.
    // Background is what the target shows under Rect at the logical screen's size (nullptr: the
    // background colour). Frames reach the target from the GUI thread: with Show (direct drawing)
    // each frame is handed to it (false stops the painter), otherwise each frame is copied into
    // the cached bitmap and the change event raised, so that the picture's container repaints.
    // A threaded painter is listed, becomes the current painter and is returned, started; an
    // unthreaded one runs to its end here and nullptr is returned, as it is when the picture or
    // Rect is empty.
    using TShowFrame = std::function<bool(const TBitmap& frame)>;
    TGIFPainterThread* StartPainter(const void* target, const TRect& rect, uint16_t options, const TBitmap* background,
                                    TShowFrame show = nullptr);
    TGIFPainterThread* CurrentPainter() const;
    // Whether the current painter draws on Target in exactly Rect.
    bool CurrentPainterDraws(const void* target, const TRect& rect) const;
    // The painters listed (threaded ones that have not ended and been detached).
    int PainterCount() const { return static_cast<int>(painters_.size()); }
    // Stops the current painter, waits for its thread and drops the cached bitmap.
    void StopCurrentPainter();
    // Stops every painter and waits for their threads.
    void StopAllPainters();
    // Waits, running what painters hand to the GUI thread, until the current painter has composed
    // its first frame or ended; the cached bitmap then shows that frame.
    void WaitForFirstFrame();
    // Turns false when the picture is freed: a caller that may see the picture freed under it
    // (by the messages an unthreaded painter dispatches, or an event handler) keeps a copy.
    std::shared_ptr<const bool> AliveToken() const { return alive_; }

    // Frame 0 stretched into Rect (transparent as doTransparent, tiled as doTile); an animated
    // picture through its painters (see GifImageDraw.cpp).
    void Draw(TCanvas& canvas, const TRect& rect) const override;

    // The clipboard format registered as "GIF Image".
    static unsigned ClipboardFormat();
    // Data (a memory block; without one the clipboard's data for Format is taken) of the "GIF
    // Image" format holds the file's bytes; cfBitmap data is a bitmap handle. Any other format,
    // or no data, raises EInvalidGraphic "Unsupported clipboard format".
    void LoadFromClipboardFormat(unsigned format, void* data, void* palette) override;
    // A new memory block holding the file's bytes, in the "GIF Image" format; an empty picture
    // gives format 0 and no data. Palette is always set to none.
    void SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const override;


    // Held around every lazy build of a frame's bitmap, mask or palette, by whichever thread
    // renders (the animation painter renders on its own thread).
    std::recursive_mutex& RenderLock() const { return cacheLock_; }

    // Pixel budget of all frames (GIFException "Image is too large" when exceeded).
    void ReservePixels(uint64_t count);
    void ReleasePixels(uint64_t count);
    uint64_t PixelsInUse() const { return pixelsInUse_; }

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    friend struct TGIFPainterLink;
    void FreeBitmap() const;
    void AssignFromGIF(const TGIFImage& source);
    // Painters, on the GUI thread: a composed frame reaches its target; a painter that ended
    // leaves the list; a painter is stopped and waited for (or, when the GUI thread is inside one
    // of its events, waited for once the event is over).
    void ShowPainterFrame(TGIFPainterLink& link, bool announce);
    void PainterEnded(TGIFPainterLink& link);
    static void Finish(const std::shared_ptr<TGIFPainterLink>& link);
    void RunUnthreaded(uint16_t options, const TBitmap* background, const TShowFrame& show);

    uint64_t pixelsInUse_ = 0;
    TGIFHeader header_;
    TGIFImageList images_;
    TGIFCompression compression_ = ecLZW;
    uint16_t drawOptions_ = kGIFDefaultDrawOptions;
    int colorReduction_ = crWebSafe;
    int reductionBits_ = 8;
    int ditherMode_ = dtNearest;
    int threadPriority_ = 3;
    int animationSpeed_ = 100;
    TColor paintBackgroundColor_ = clNone;
    // Lazily built state (cached bitmap, stored palette) is guarded, so that readers on other
    // threads never see it half built.
    mutable std::recursive_mutex cacheLock_;
    mutable std::unique_ptr<TBitmap> bitmap_;
    mutable TGIFPalette storedPalette_;
    mutable bool inDraw_ = false;
    // Threaded painters that have not ended (GUI thread only); the current one; whether the cached
    // bitmap is the one the current painter's frames go to.
    std::vector<std::shared_ptr<TGIFPainterLink>> painters_;
    TGIFPainterLink* currentPainter_ = nullptr;
    mutable bool animatedBitmap_ = false;
    // An unthreaded painter running inside Draw, and what tells it (and Draw) that the picture
    // was freed meanwhile.
    TGIFPainter* inlinePainter_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mosaro
