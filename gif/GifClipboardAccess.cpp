// The headless GIF clipboard (there is none) and the installer.
#include "gif/GifClipboardAccess.h"

namespace mosaro {

namespace {

// Reports format 0, reads nothing and leaves the bytes and bitmap as they were, and makes no
// global blocks.
class THeadlessGifClipboard final : public IGifClipboard {
public:
    unsigned GifFormat() override { return 0; }
    TGIFClipboardData Read(unsigned, void*, std::vector<uint8_t>&, TBitmap&) override { return TGIFClipboardData::None; }
    void* NewGlobalBlock(const void*, std::size_t) override { return nullptr; }
};

// The clipboard last passed to SetGifClipboard; nullptr means GifClipboard uses the headless one.
IGifClipboard* g_installed = nullptr;

}  // namespace

// Built once on first use and shared by every caller.
IGifClipboard& HeadlessGifClipboard() {
    static THeadlessGifClipboard clipboard;
    return clipboard;
}

IGifClipboard& GifClipboard() { return g_installed ? *g_installed : HeadlessGifClipboard(); }

// Returns the clipboard being replaced so the caller can put it back.
IGifClipboard* SetGifClipboard(IGifClipboard* clipboard) {
    IGifClipboard* previous = g_installed;
    g_installed = clipboard;
    return previous;
}

}  // namespace mosaro
