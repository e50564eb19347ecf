// The headless clipboard (this process's own, in memory), the installer and the named formats.
#include "classlib/ClipboardPlatform.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "classlib/Bitmap.h"

namespace mosaro {

namespace {

// Its handles are THandle objects that it owns itself. loose_ holds those made but not yet given
// to the clipboard, and held_ holds those on it, in the order they were set. SetData moves a
// handle from loose_ into held_. Clear destroys the held ones, and FreeData destroys loose ones.
class THeadlessClipboardPlatform final : public IClipboardPlatform {
public:
    // Each new name takes nextFormat_ and advances it; a known name keeps its number. For example,
    // "A" gives 0xC000, "B" gives 0xC001, and "A" again gives 0xC000. An empty name gives 0.
    unsigned RegisterFormat(const std::string& name) override {
        if (name.empty()) return 0;
        auto [it, added] = names_.try_emplace(name, nextFormat_);
        if (added) ++nextFormat_;
        return it->second;
    }

    // Opening always succeeds and tracks no state, so the other members work whether it is open or
    // not.
    bool Open() override { return true; }
    void Close() override {}

    bool Clear() override {
        held_.clear();
        return true;
    }
    std::vector<unsigned> Formats() override {
        std::vector<unsigned> formats;
        for (const auto& [format, handle] : held_) formats.push_back(format);
        return formats;
    }
    void* GetData(unsigned format) override {
        for (const auto& [held, handle] : held_)
            if (held == format) return handle.get();
        return nullptr;
    }
    // Only a handle still in loose_ is taken; format 0, a handle already held or one not made here
    // returns false and stays the caller's. Earlier data of the same format is destroyed, and the
    // new entry goes to the end of the order.
    bool SetData(unsigned format, void* handle) override {
        auto it = loose_.find(static_cast<THandle*>(handle));
        if (format == 0 || it == loose_.end()) return false;
        std::unique_ptr<THandle> taken(*it);
        loose_.erase(it);
        std::erase_if(held_, [&](const auto& entry) { return entry.first == format; });
        held_.emplace_back(format, std::move(taken));
        return true;
    }
    bool HasFormat(unsigned format) override { return GetData(format) != nullptr; }

    void* NewBlock(std::span<const uint8_t> bytes) override { return Make(THandle::Kind::Block, bytes); }
    bool BlockBytes(void* block, std::vector<uint8_t>& bytes) override {
        return BytesOf(block, THandle::Kind::Block, bytes);
    }
    // The pixels are copied through Assign, so later changes to the source bitmap do not reach the
    // handle.
    void* NewBitmapHandle(const TBitmap& bitmap) override {
        auto handle = std::make_unique<THandle>(THandle::Kind::Bitmap);
        handle->bitmap.Assign(bitmap);
        return Keep(std::move(handle));
    }
    bool BitmapFromHandle(void* handle, TBitmap& bitmap) override {
        const THandle* h = Find(handle);
        if (!h || h->kind != THandle::Kind::Bitmap) return false;
        bitmap.Assign(h->bitmap);
        return true;
    }
    void* NewMetafileHandle(std::span<const uint8_t> bytes) override { return Make(THandle::Kind::Metafile, bytes); }
    bool MetafileBytes(void* handle, std::vector<uint8_t>& bytes) override {
        return BytesOf(handle, THandle::Kind::Metafile, bytes);
    }
    // Format is not consulted: only loose handles are freed, so passing a handle the clipboard
    // already took, or a foreign one, does nothing.
    void FreeData(unsigned, void* handle) override {
        auto it = loose_.find(static_cast<THandle*>(handle));
        if (it == loose_.end()) return;
        delete *it;
        loose_.erase(it);
    }

    // Held handles are destroyed by their unique_ptr in held_; only the loose ones need deleting
    // here.
    ~THeadlessClipboardPlatform() override {
        for (THandle* h : loose_) delete h;
    }

private:
    // A single type serves every kind; kind decides whether bytes or bitmap carries the data.
    struct THandle {
        enum class Kind { Block, Bitmap, Metafile };
        explicit THandle(Kind k) : kind(k) {}
        Kind kind;
        std::vector<uint8_t> bytes;
        TBitmap bitmap;
    };

    void* Make(THandle::Kind kind, std::span<const uint8_t> bytes) {
        auto handle = std::make_unique<THandle>(kind);
        handle->bytes.assign(bytes.begin(), bytes.end());
        return Keep(std::move(handle));
    }
    // Ownership moves into loose_ as a raw pointer until SetData takes the handle or FreeData or
    // the destructor deletes it.
    void* Keep(std::unique_ptr<THandle> handle) {
        THandle* raw = handle.release();
        loose_.insert(raw);
        return raw;
    }
    // A handle made here, on the clipboard or not yet given to it; nullptr for anything else.
    const THandle* Find(void* handle) const {
        if (loose_.count(static_cast<THandle*>(handle))) return static_cast<THandle*>(handle);
        for (const auto& [format, held] : held_)
            if (held.get() == handle) return held.get();
        return nullptr;
    }
    // The kind check makes, for example, a bitmap handle asked for block bytes give false instead
    // of empty bytes.
    bool BytesOf(void* handle, THandle::Kind kind, std::vector<uint8_t>& bytes) const {
        const THandle* h = Find(handle);
        if (!h || h->kind != kind) return false;
        bytes = h->bytes;
        return true;
    }

    std::map<std::string, unsigned> names_;
    unsigned nextFormat_ = 0xC000;  // where the system numbers its registered formats
    std::vector<std::pair<unsigned, std::unique_ptr<THandle>>> held_;
    std::set<THandle*> loose_;
};

// While it is null, ClipboardPlatform() falls back to the headless platform.
IClipboardPlatform* g_installed = nullptr;

// The names of the formats registered so far, registered again with each platform installed.
struct TFormatNames {
    // Guards names; callers copy the list under the lock and register it after releasing it, so
    // RegisterFormat never runs with the lock held.
    std::mutex lock;
    std::vector<std::string> names;
};

TFormatNames& FormatNames() {
    static TFormatNames names;
    return names;
}

}  // namespace

IClipboardPlatform& HeadlessClipboardPlatform() {
    static THeadlessClipboardPlatform platform;
    return platform;
}

IClipboardPlatform& ClipboardPlatform() { return g_installed ? *g_installed : HeadlessClipboardPlatform(); }

IClipboardPlatform* SetClipboardPlatform(IClipboardPlatform* platform) {
    IClipboardPlatform* previous = g_installed;
    g_installed = platform;
    std::vector<std::string> names;
    {
        TFormatNames& known = FormatNames();
        std::lock_guard guard(known.lock);
        names = known.names;
    }
    // Registers through ClipboardPlatform(), so installing nullptr registers the names with the
    // headless platform.
    for (const std::string& name : names) ClipboardPlatform().RegisterFormat(name);
    return previous;
}

TClipboardFormat::TClipboardFormat(std::string name) : name_(std::move(name)) {
    {
        TFormatNames& known = FormatNames();
        std::lock_guard guard(known.lock);
        // A name is recorded once, however many TClipboardFormat objects carry it.
        if (std::find(known.names.begin(), known.names.end(), name_) == known.names.end())
            known.names.push_back(name_);
    }
    ClipboardPlatform().RegisterFormat(name_);
}

// The number is asked of the installed platform on every call rather than cached, so it follows
// SetClipboardPlatform; an empty name means a standard format and gives standard_.
unsigned TClipboardFormat::Id() const { return name_.empty() ? standard_ : ClipboardPlatform().RegisterFormat(name_); }

}  // namespace mosaro
