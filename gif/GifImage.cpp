#include "gif/GifImage.h"

#include <algorithm>

#include "gif/GifStreams.h"

namespace mosaro {

TGIFImage::TGIFImage() : header_(this), images_(this) {}

TGIFImage::~TGIFImage() { images_.Clear(); }

TGIFVersion TGIFImage::Version() const {
    TGIFVersion version = vrUnknown;
    for (int i = 0; i < images_.Count(); ++i) version = std::max(version, images_[i]->RequiredVersion());
    if (version != vrUnknown) version = std::max(version, header_.RequiredVersion());
    return version;
}

int TGIFImage::BitsPerPixel() {
    int bits = header_.ColorMap().BitsPerPixel();
    for (int i = 0; i < images_.Count(); ++i) bits = std::max(bits, images_[i]->BitsPerPixel());
    return bits;
}

void TGIFImage::Warning(const void* sender, TGIFSeverity severity, const std::string& message) {
    if (OnWarning)
        OnWarning(sender, severity, message);
    else if (severity == svError)
        throw GIFException(message);
}

void TGIFImage::Progress(const void* sender, TProgressStage stage, int percent, const std::string& message) {
    if (OnProgress) OnProgress(sender, stage, percent, message);
}

TGIFWarningHandler TGIFImage::WarningHandler() {
    return [this](const void* sender, TGIFSeverity severity, const std::string& message) {
        Warning(sender, severity, message);
    };
}

void TGIFImage::Clear() {
    images_.Clear();
    header_.Clear();
    header_.Prepare();
}

void TGIFImage::LoadFromStream(TStream& stream) {
    Progress(this, TProgressStage::psStarting, 0, kMsgLoading);
    bool ok = false;
    const int64_t start = stream.Position();
    try {
        Clear();
        header_.LoadFromStream(stream);
        images_.LoadFromStream(stream, nullptr);
        TGIFTrailer trailer(this);
        trailer.LoadFromStream(stream);
        ok = true;
    } catch (...) {
        stream.SetPosition(start);
        Progress(this, TProgressStage::psEnding, 0, kMsgLoading);
        throw;
    }
    Progress(this, TProgressStage::psEnding, ok ? 100 : 0, kMsgLoading);
}

void TGIFImage::SaveToStream(TStream& stream) {
    Progress(this, TProgressStage::psStarting, 0, kMsgSaving);
    try {
        header_.SaveToStream(stream);
        images_.SaveToStream(stream);
        TGIFTrailer trailer(this);
        trailer.SaveToStream(stream);
    } catch (...) {
        Progress(this, TProgressStage::psEnding, 0, kMsgSaving);
        throw;
    }
    Progress(this, TProgressStage::psEnding, 100, kMsgSaving);
}

void TGIFImage::LoadFromFile(const std::filesystem::path& fileName) {
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}

void TGIFImage::SaveToFile(const std::filesystem::path& fileName) {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

void TGIFImage::ReservePixels(uint64_t count) {
    if (count > kGIFMaxTotalPixels - std::min(pixelsInUse_, kGIFMaxTotalPixels)) GIFError(kMsgImageTooLarge);
    pixelsInUse_ += count;
}

void TGIFImage::ReleasePixels(uint64_t count) { pixelsInUse_ -= std::min(count, pixelsInUse_); }

}  // namespace mosaro
