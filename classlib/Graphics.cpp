#include "classlib/Graphics.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "classlib/Bitmap.h"
#include "classlib/Icon.h"
#include "classlib/Jpeg.h"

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
    if (OnChange) OnChange(*this);
}

// ---- the format registry ----

namespace {

struct FileFormat {
    std::string description;
    TPicture::TGraphicFactory factory;
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

struct Registry {
    std::mutex lock;
    std::map<std::string, FileFormat> formats;

    Registry() {
        formats["bmp"] = {"Bitmaps", [] { return std::make_unique<TBitmap>(); }};
        formats["jpg"] = {"JPEG Image File", [] { return std::make_unique<TJPEGImage>(); }};
        formats["jpeg"] = {"JPEG Image File", [] { return std::make_unique<TJPEGImage>(); }};
        formats["ico"] = {"Icons", [] { return std::make_unique<TIcon>(); }};
    }
};

Registry& Formats() {
    static Registry registry;
    return registry;
}

std::string ExtensionOf(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    return Lower(ext);
}

}  // namespace

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  TGraphicFactory factory) {
    Registry& r = Formats();
    std::lock_guard guard(r.lock);
    r.formats[Lower(extension)] = {description, std::move(factory)};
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
        factory = it->second.factory;
    }
    return factory();
}

// ---- TPicture ----

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
    if (OnChange) OnChange(*this);
}

void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    if (graphic_) graphic_->OnChange = [this](TPersistent&) { Changed(); };
    Changed();
}

void TPicture::SetGraphic(const TGraphic* value) {
    if (!value) {
        Take(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> copy = value->NewOfSameClass();
    copy->Assign(*value);
    Take(std::move(copy));
}

TBitmap& TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) return *bitmap;
    Take(std::make_unique<TBitmap>());
    return static_cast<TBitmap&>(*graphic_);
}

void TPicture::LoadFromFile(const std::filesystem::path& path) {
    const std::string ext = ExtensionOf(path);
    std::unique_ptr<TGraphic> graphic = CreateForExtension(ext);
    if (!graphic) throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
    graphic->LoadFromFile(path);
    Take(std::move(graphic));
}

void TPicture::SaveToFile(const std::filesystem::path& path) const {
    if (graphic_) graphic_->SaveToFile(path);
}

void TPicture::Assign(const TPersistent& source) {
    if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
        SetGraphic(picture->Graphic());
    } else if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(source);
    }
}

void TPicture::AssignTo(TPersistent& dest) const {
    if (graphic_) {
        dest.Assign(*graphic_);
    } else {
        TPersistent::AssignTo(dest);
    }
}

}  // namespace mosaro
