/*
 * Implements TClipboard over whatever IClipboardPlatform ClipboardPlatform() returns at the moment
 * of each call. Every member wraps its work in a TOpened guard, whose Open and Close nest through
 * openCount_, so only the outermost pair reaches the platform. emptied_ records whether the
 * platform clipboard has been cleared in the current session: the first SetAsHandle of a session
 * empties it, and later ones add beside that data. Assign and AssignTo route pictures, graphics
 * and bitmaps through their clipboard-format load and save methods, and pass anything else on to
 * TPersistent.
 */
#include "classlib/Clipboard.h"

#include "classlib/Bitmap.h"
#include "classlib/Graphics.h"
#include "classlib/ScopeExit.h"

#include <string>

namespace mosaro {

namespace {

// Opens the clipboard for the scope.
class TOpened {
public:
    // Close runs in the destructor, so the session ends even when the guarded work throws; the
    // referenced clipboard must outlive the guard.
    explicit TOpened(const TClipboard& clipboard) : clipboard_(clipboard) { clipboard_.Open(); }
    ~TOpened() { clipboard_.Close(); }
    TOpened(const TOpened&) = delete;
    TOpened& operator=(const TOpened&) = delete;

private:
    const TClipboard& clipboard_;
};

}  // namespace

void TClipboard::Open() const {
    // emptied_ is reset only by the outermost Open, so each new session empties the clipboard
    // again before its first data.
    if (openCount_ == 0) {
        if (!ClipboardPlatform().Open()) throw EClipboardException(kCannotOpenClipboard);
        emptied_ = false;
    }
    ++openCount_;
}

void TClipboard::Close() const {
    // A Close without a matching Open is ignored, which keeps openCount_ from going below zero.
    if (openCount_ == 0) return;
    if (--openCount_ == 0) ClipboardPlatform().Close();
}

void TClipboard::Clear() {
    const TOpened opened(*this);
    ClipboardPlatform().Clear();
    emptied_ = true;
}

void TClipboard::Adding() {
    // For example, Open, SetAsHandle(A), SetAsHandle(B): A's call clears the clipboard and sets
    // emptied_, so B is added next to A instead of wiping it.
    if (openCount_ > 0 && !emptied_) {
        ClipboardPlatform().Clear();
        emptied_ = true;
    }
}

bool TClipboard::HasFormat(unsigned format) const {
    // cfPicture is not a real format, so the platform normally says no and the held formats are
    // scanned for one a registered picture class reads.
    if (ClipboardPlatform().HasFormat(format)) return true;
    if (format != cfPicture) return false;
    const TOpened opened(*this);
    for (unsigned held : ClipboardPlatform().Formats())
        if (TPicture::SupportsClipboardFormat(held)) return true;
    return false;
}

int TClipboard::FormatCount() const {
    const TOpened opened(*this);
    return static_cast<int>(ClipboardPlatform().Formats().size());
}

unsigned TClipboard::Formats(int index) const {
    const TOpened opened(*this);
    // The list is fetched anew on every call, so an index is only meaningful against the formats
    // held at that moment.
    const std::vector<unsigned> formats = ClipboardPlatform().Formats();
    if (index < 0 || static_cast<std::size_t>(index) >= formats.size()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return formats[static_cast<std::size_t>(index)];
}

void* TClipboard::GetAsHandle(unsigned format) const {
    const TOpened opened(*this);
    return ClipboardPlatform().GetData(format);
}

bool TClipboard::SetAsHandle(unsigned format, void* handle) {
    // A null handle is refused before the clipboard is opened or emptied.
    if (!handle) return false;
    const TOpened opened(*this);
    Adding();
    return ClipboardPlatform().SetData(format, handle);
}

bool TClipboard::GetBuffer(unsigned format, std::vector<uint8_t>& bytes) const {
    const TOpened opened(*this);
    void* block = ClipboardPlatform().GetData(format);
    return block && ClipboardPlatform().BlockBytes(block, bytes);
}

bool TClipboard::SetBuffer(unsigned format, std::span<const uint8_t> bytes) {
    const TOpened opened(*this);
    void* block = ClipboardPlatform().NewBlock(bytes);
    if (!block) return false;
    // SetAsHandle opens again, which only nests inside this session; if it refuses the block, the
    // block is freed as the data of Format so nothing is left behind.
    if (SetAsHandle(format, block)) return true;
    ClipboardPlatform().FreeData(format, block);
    return false;
}

void TClipboard::Assign(const TPersistent& source) {
    unsigned format = 0;
    void* data = nullptr;
    void* palette = nullptr;
    const auto save = [&](const auto& pictureOrGraphic) {
        pictureOrGraphic.SaveToClipboardFormat(format, data, palette);
    };
    if (!AssignAs<TPicture>(source, save) && !AssignAs<TGraphic>(source, save)) {
        TPersistent::Assign(source);
        return;
    }
    // A graphic that produced no data leaves the clipboard untouched.
    if (!data) return;
    bool taken = false;
    // Frees the data when SetAsHandle refuses it or throws (for example EClipboardException from
    // Open), since ownership passes only when it returns true.
    const ScopeExit freeUntaken([&] {
        if (!taken) ClipboardPlatform().FreeData(format, data);
    });
    taken = SetAsHandle(format, data);
}

void TClipboard::AssignTo(TPersistent& dest) const {
    // The first held format, in the order they were set, that a registered picture class supports
    // is the one loaded.
    const auto toPicture = [this](TPicture& picture) {
        const TOpened opened(*this);
        for (unsigned format : ClipboardPlatform().Formats())
            if (TPicture::SupportsClipboardFormat(format)) {
                picture.LoadFromClipboardFormat(format, ClipboardPlatform().GetData(format), nullptr);
                return;
            }
        throw EInvalidGraphic(kUnsupportedClipboardFormat);
    };
    const auto toBitmap = [this](TBitmap& bitmap) {
        const TOpened opened(*this);
        bitmap.LoadFromClipboardFormat(cfBitmap, ClipboardPlatform().GetData(cfBitmap), nullptr);
    };
    if (!AssignAs<TPicture>(dest, toPicture) && !AssignAs<TBitmap>(dest, toBitmap)) TPersistent::AssignTo(dest);
}

// Created on first use and shared by every caller.
TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

}  // namespace mosaro
