/*
 * Gives pictures their shared behaviour and picks a graphic class by file extension or clipboard
 * format. TGraphic loads and saves through file streams, flags changes and compares graphics by
 * their saved bytes. A process-wide registry, guarded by one mutex and seeded with bitmap, JPEG,
 * icon and metafile formats, maps lower-case extensions and clipboard format numbers to factories;
 * each factory is called outside the lock. TPicture owns at most one graphic, made by such a
 * factory or copied in, and passes that graphic's changes on through its own OnChange.
 */
#include "classlib/Graphics.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "classlib/Bitmap.h"
#include "classlib/Icon.h"
#include "classlib/Jpeg.h"
#include "classlib/Metafile.h"

namespace mosaro {

// ---- TGraphic ----

void TGraphic::LoadFromFile(const std::filesystem::path& path) {
    TFileStream stream(path, fmOpenRead);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::filesystem::path& path) const {
    TFileStream stream(path, fmCreate);
    SaveToStream(stream);
}

void TGraphic::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    Changed();
}

void TGraphic::Changed() {
    modified_ = true;
    if (OnChange) OnChange(*this);
}

bool TGraphic::Equals(const TGraphic& graphic) const {
    if (&graphic == this) return true;
    if (graphic.ClassName() != ClassName()) return false;
    // Empty graphics match only each other: two empty bitmaps are equal, while an empty one and a
    // loaded one are not. Otherwise the saved streams are compared byte for byte.
    if (Empty() || graphic.Empty()) return Empty() && graphic.Empty();
    TMemoryStream mine, theirs;
    SaveToStream(mine);
    graphic.SaveToStream(theirs);
    return mine.Data() == theirs.Data();
}

void TGraphic::LoadFromClipboardFormat(unsigned, void*, void*) { throw EInvalidGraphic(kUnsupportedClipboardFormat); }

void TGraphic::SaveToClipboardFormat(unsigned&, void*&, void*&) const {
    throw EInvalidGraphic(kUnsupportedClipboardFormat);
}

// ---- the format registry ----

namespace {

struct FileFormat {
    std::string description;
    TPicture::TGraphicFactory factory;
    // Empty until GraphicExtension makes one graphic to learn its class name, then kept.
    std::string className;  // found when first asked for
};

struct ClipboardFormat {
    TClipboardFormat format;
    TPicture::TGraphicFactory factory;
};

std::string Lower(std::string s) {
    // Characters pass through unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

struct Registry {
    std::mutex lock;
    std::map<std::string, FileFormat> formats;
    std::vector<ClipboardFormat> clipboardFormats;

    Registry() {
        formats["bmp"] = {"Bitmaps", [] { return std::make_unique<TBitmap>(); }, {}};
        formats["jpg"] = {"JPEG Image File", [] { return std::make_unique<TJPEGImage>(); }, {}};
        formats["jpeg"] = {"JPEG Image File", [] { return std::make_unique<TJPEGImage>(); }, {}};
        formats["ico"] = {"Icons", [] { return std::make_unique<TIcon>(); }, {}};
        formats["emf"] = {"Enhanced Metafiles", [] { return std::make_unique<TMetafile>(); }, {}};
        clipboardFormats.push_back({TClipboardFormat(cfBitmap), [] { return std::make_unique<TBitmap>(); }});
        clipboardFormats.push_back({TClipboardFormat(cfEnhMetafile), [] { return std::make_unique<TMetafile>(); }});
    }
};

Registry& Formats() {
    static Registry registry;
    return registry;
}

std::string ExtensionOf(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Example: Photo.JPG gives jpg, and a path with no extension gives an empty string.
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    return Lower(ext);
}

}  // namespace

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  TGraphicFactory factory) {
    Registry& r = Formats();
    std::lock_guard guard(r.lock);
    // Registering an extension again, in any letter case, replaces the earlier entry and drops its
    // cached class name.
    r.formats[Lower(extension)] = {description, std::move(factory), {}};
}

void TPicture::UnregisterFileFormat(const std::string& extension) {
    Registry& r = Formats();
    std::lock_guard guard(r.lock);
    r.formats.erase(Lower(extension));
}

std::unique_ptr<TGraphic> TPicture::CreateForExtension(const std::string& extension) {
    Registry& r = Formats();
    TGraphicFactory factory;
    {
        std::lock_guard guard(r.lock);
        auto it = r.formats.find(Lower(extension));
        if (it == r.formats.end()) return nullptr;
        // The factory is copied so it runs after the lock is released; a factory that registers
        // formats would otherwise lock the mutex twice.
        factory = it->second.factory;
    }
    return factory();
}

std::string TPicture::GraphicExtension(const std::string& className) {
    Registry& r = Formats();
    std::vector<std::pair<std::string, FileFormat>> formats;
    {
        std::lock_guard guard(r.lock);
        formats.assign(r.formats.begin(), r.formats.end());
    }
    // The classes are found by making one graphic of each, outside the lock (a graphic's
    // constructor may register formats of its own).
    std::string found;
    for (auto& [extension, format] : formats) {
        if (format.className.empty()) format.className = format.factory()->ClassName();
        // The map is ordered by extension, so when several extensions make the same class the
        // first in order wins: for TJPEGImage, jpeg comes before jpg.
        if (found.empty() && format.className == className) found = extension;
    }
    std::lock_guard guard(r.lock);
    // Names learned here are stored only for extensions still registered and not yet cached.
    for (const auto& [extension, format] : formats)
        if (auto it = r.formats.find(extension); it != r.formats.end() && it->second.className.empty())
            it->second.className = format.className;
    return found;
}

void TPicture::RegisterClipboardFormat(const TClipboardFormat& format, TGraphicFactory factory) {
    Registry& r = Formats();
    std::lock_guard guard(r.lock);
    r.clipboardFormats.push_back({format, std::move(factory)});
}

void TPicture::UnregisterClipboardFormat(const TClipboardFormat& format) {
    Registry& r = Formats();
    std::lock_guard guard(r.lock);
    // A named format is known by its name (asking the system for its number may come too late
    // when the program ends), a standard one by its number.
    std::erase_if(r.clipboardFormats, [&](const ClipboardFormat& f) {
        // Example: with unnamed entries numbered 2 and 14, unregistering number 14 removes just
        // that one, while a named format removes every entry with its name.
        return f.format.Name() == format.Name() && (!format.Name().empty() || f.format.Id() == format.Id());
    });
}

namespace {

TPicture::TGraphicFactory ClipboardFactory(unsigned format) {
    Registry& r = Formats();
    std::lock_guard guard(r.lock);
    // Searched from the newest registration, so a later factory for a number overrides an earlier
    // one; format 0 never matches.
    for (auto it = r.clipboardFormats.rbegin(); it != r.clipboardFormats.rend(); ++it)
        if (format != 0 && it->format.Id() == format) return it->factory;
    return {};
}

}  // namespace

bool TPicture::SupportsClipboardFormat(unsigned format) { return static_cast<bool>(ClipboardFactory(format)); }

// ---- TPicture ----

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
    if (OnChange) OnChange(*this);
}

void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    // The graphic's changes are passed on as the picture's own, and Changed is raised even when
    // the picture is emptied.
    if (graphic_) graphic_->OnChange = [this](TPersistent&) { Changed(); };
    Changed();
}

void TPicture::SetGraphic(const TGraphic* value) {
    if (!value) {
        Take(nullptr);
        return;
    }
    // The picture keeps its own copy of the same class, so later changes to Value are not seen.
    std::unique_ptr<TGraphic> copy = value->NewOfSameClass();
    copy->Assign(*value);
    Take(std::move(copy));
}

TBitmap& TPicture::Bitmap() {
    // Any other graphic, or none, is replaced by a new empty bitmap, and the old graphic is
    // destroyed.
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) return *bitmap;
    Take(std::make_unique<TBitmap>());
    return static_cast<TBitmap&>(*graphic_);
}

void TPicture::LoadFromFile(const std::filesystem::path& path) {
    const std::string ext = ExtensionOf(path);
    std::unique_ptr<TGraphic> graphic = CreateForExtension(ext);
    // The extension chooses the class, not the file's contents. The file is loaded fully before
    // Take, so a failed load keeps the current graphic.
    if (!graphic) throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
    graphic->LoadFromFile(path);
    Take(std::move(graphic));
}

void TPicture::SaveToFile(const std::filesystem::path& path) const {
    if (graphic_) graphic_->SaveToFile(path);
}

void TPicture::LoadFromClipboardFormat(unsigned format, void* data, void* palette) {
    const TGraphicFactory factory = ClipboardFactory(format);
    if (!factory) throw EInvalidGraphic(kUnsupportedClipboardFormat);
    std::unique_ptr<TGraphic> graphic = factory();
    graphic->LoadFromClipboardFormat(format, data, palette);
    Take(std::move(graphic));
}

void TPicture::SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const {
    // The outputs are reset first, so an empty picture reports format 0 with no data.
    format = 0;
    data = nullptr;
    palette = nullptr;
    if (graphic_) graphic_->SaveToClipboardFormat(format, data, palette);
}

void TPicture::Assign(const TPersistent& source) {
    // A picture is copied by its graphic and a graphic is copied in directly; anything else goes
    // to TPersistent::Assign.
    if (!AssignAs<TPicture>(source, [this](const TPicture& picture) { SetGraphic(picture.Graphic()); }) &&
        !AssignAs<TGraphic>(source, [this](const TGraphic& graphic) { SetGraphic(&graphic); }))
        TPersistent::Assign(source);
}

void TPicture::AssignTo(TPersistent& dest) const {
    // An empty picture leaves the decision to TPersistent::AssignTo.
    if (graphic_) {
        dest.Assign(*graphic_);
    } else {
        TPersistent::AssignTo(dest);
    }
}

}  // namespace mosaro
