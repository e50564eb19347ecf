/*
 * Gives a project's banners, their store and their slots their stored form, their copies and their
 * IDs. A banner keeps its picture as raw bytes and takes its size by decoding them. TBanners and
 * TBannerContainerManager hand out random IDs that are unique within their own list. A slot reads
 * banner IDs and resolves them in the store it was given, so the store must be loaded before the
 * slots. Copying a slot instead gives it banners of its own, which only its Clear frees.
 */
#include "data/Banners.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "classlib/Bitmap.h"
#include "classlib/ByteReader.h"
#include "classlib/Jpeg.h"
#include "data/RandomID.h"
#include "gif/GifImage.h"

namespace mosaro {

namespace {

// The size of a picture of class Picture decoded from Bytes.
template <typename Picture>
void DecodedSize(std::span<const uint8_t> bytes, int32_t& width, int32_t& height) {
    // Decodes from a stream of its own, so the banner's Data and its position are left alone.
    TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    Picture picture;
    picture.LoadFromStream(stream);
    width = picture.Width();
    height = picture.Height();
}

}  // namespace

// ---- TBanner ----

TBanner::TBanner(TComponent* owner) : TComponent(owner) {}

// Runs on every copy and load, so the script's parameters are always rebuilt from URL as it stands
// at that moment.
void TBanner::SetEventID(int32_t code) {
    eventID_ = code;
    script_.SetID(code);
    script_.Parameter().Clear();
    if (code == kBannerUrlAction) script_.AddStringParam(URL);
}

void TBanner::UpdateSize() {
    // An unknown TypeData returns here, and the size from before is kept.
    if (TypeData != tdJPG && TypeData != tdBMP && TypeData != tdGIF) return;
    try {
        if (TypeData == tdJPG) DecodedSize<TJPEGImage>(data_.Bytes(), width_, height_);
        if (TypeData == tdBMP) DecodedSize<TBitmap>(data_.Bytes(), width_, height_);
        if (TypeData == tdGIF) DecodedSize<TGIFImage>(data_.Bytes(), width_, height_);
    } catch (const std::exception&) {
        // A picture that does not decode has no size; the banner itself stays usable.
        width_ = 0;
        height_ = 0;
    }
}

void TBanner::Save(ByteWriter& out) const {
    const auto dataSize = static_cast<uint32_t>(data_.Bytes().size());
    out.U16(kBannerTag);
    // For example, Name "ab" with 100 data bytes stores 2 + 100 + 25 = 127.
    out.U32(static_cast<uint32_t>(Name.size()) + dataSize + 25);
    out.U32(ID);
    out.String(Name);
    out.String(URL);
    out.I32(Left);
    out.I32(Top);
    // A negative code or Interval is written as its u32 bit pattern; Load casts it back, so an
    // Interval of -1 is stored as 0xFFFFFFFF and reads back as -1.
    out.U32(static_cast<uint32_t>(eventID_));
    out.U32(static_cast<uint32_t>(Interval));
    out.U8(TypeData);
    out.U32(dataSize);
    out.Bytes(data_.Bytes());
}

void TBanner::Load(ByteReader& in) {
    ID = in.U32();
    Name = in.String();
    URL = in.String();
    Left = in.I32();
    Top = in.I32();
    const auto eventID = static_cast<int32_t>(in.U32());
    Interval = static_cast<int32_t>(in.U32());
    TypeData = static_cast<TTypeData>(in.U8());
    // The picture bytes are read before SetEventID, in the stored field order.
    std::vector<uint8_t> data = in.Bytes(in.Length());
    // SetEventID reads URL, so it has to come after URL is loaded.
    SetEventID(eventID);  // after URL, which a code-11 script carries
    data_.Clear();
    // The banner's earlier bytes are replaced, and the position is rewound so that readers start
    // at the picture.
    data_.Data() = std::move(data);
    data_.SetPosition(0);
    UpdateSize();
}

void TBanner::WriteToStream(TStream& stream) const {
    ByteWriter out;
    Save(out);
    out.WriteTo(stream);
}

void TBanner::ReadFromStream(TStream& stream) {
    ByteReader in(stream);
    Load(in);
}

void TBanner::CopyFrom(const TBanner& source) {
    // Guards against copying a banner onto itself.
    if (&source == this) return;
    ID = source.ID;
    data_.Clear();
    data_.Data() = std::vector<uint8_t>(source.data_.Bytes().begin(), source.data_.Bytes().end());
    data_.SetPosition(0);
    Left = source.Left;
    Top = source.Top;
    URL = source.URL;
    SetEventID(source.eventID_);
    Interval = source.Interval;
    TypeData = source.TypeData;
    // This runs after SetEventID, so the copy ends with exactly Source's script and not the one
    // rebuilt from URL.
    script_.Assign(source.script_);
    Name = source.Name;
    UpdateSize();
}

void TBanner::Assign(const TPersistent& source) {
    // When AssignAs does not take Source, the base class's Assign handles it.
    if (!AssignAs<TBanner>(source, [this](const TBanner& from) { CopyFrom(from); }))
        TComponent::Assign(source);
}

void TBanner::AssignTo(TPersistent& dest) const {
    if (!AssignAs<TBanner>(dest, [this](TBanner& to) { to.CopyFrom(*this); }))
        TComponent::AssignTo(dest);
}

// ---- TBanners ----

uint32_t TBanners::NewBannerID() const {
    // The ID is checked only against banners already in the list.
    return NewRandomID([this](uint32_t id) { return FindByID(id) != nullptr; });
}

TBanner* TBanners::Add() {
    // The ID is drawn before the new banner joins the list.
    const uint32_t id = NewBannerID();
    TBanner* banner = items_.Add();
    banner->ID = id;
    return banner;
}

TBanner* TBanners::FindByID(uint32_t id) const {
    for (TBanner* b : items_)
        if (b->ID == id) return b;
    return nullptr;
}

void TBanners::CopyFrom(const TBanners& source) {
    if (&source == this) return;
    Clear();
    // Add draws a fresh ID, but Assign then overwrites it with the source banner's ID, so IDs
    // survive the copy.
    for (const TBanner* b : source.items_) Add()->Assign(*b);
}

void TBanners::Assign(const TPersistent& source) {
    if (!AssignAs<TBanners>(source, [this](const TBanners& from) { CopyFrom(from); }))
        TComponent::Assign(source);
}

void TBanners::AssignTo(TPersistent& dest) const {
    if (!AssignAs<TBanners>(dest, [this](TBanners& to) { to.CopyFrom(*this); }))
        TComponent::AssignTo(dest);
}

// ---- TBannerContainer ----

TBannerContainer::~TBannerContainer() { Clear(); }

int32_t TBannerContainer::Width() const {
    int32_t w = 0;
    // A banner whose picture never decoded adds 0, so a slot of such banners measures 0 x 0.
    for (const TBanner* b : items_) w = std::max(w, b->Width());
    return w;
}

int32_t TBannerContainer::Height() const {
    int32_t h = 0;
    for (const TBanner* b : items_) h = std::max(h, b->Height());
    return h;
}

void TBannerContainer::AddBanner(TBanner* banner) { items_.Add(banner); }

TBanner* TBannerContainer::GetBanner(int index) const {
    return index >= 0 && index < items_.Count() ? items_[index] : nullptr;
}

void TBannerContainer::Clear() {
    // items_ is emptied before any banner is freed, so the slot never lists a freed banner.
    TList<TBanner> entries = std::move(items_);
    items_.Clear();
    // Only the copies CopyFrom made are owned by this slot; banners referenced from the store stay
    // alive.
    for (TBanner* b : entries)
        if (b && b->Owner() == this) FreeComponent(b);
}

void TBannerContainer::Save(ByteWriter& out) const {
    out.U16(kBannerContainerTag);
    // The fixed part is ID, name length, SkinID, n, Left and Top, at 4 bytes each. For example,
    // name "Top" with 2 banners gives 8 + 3 + 24 = 35.
    out.U32(4 * static_cast<uint32_t>(items_.Count()) + static_cast<uint32_t>(Name.size()) + 24);
    out.U32(ID);
    out.String(Name);
    out.U32(SkinID);
    out.U32(static_cast<uint32_t>(items_.Count()));
    for (const TBanner* b : items_) out.U32(b->ID);
    out.I32(Left);
    out.I32(Top);
}

void TBannerContainer::Load(ByteReader& in) {
    ID = in.U32();
    Name = in.String();
    SkinID = in.U32();
    const uint32_t n = in.Count(4);
    // Every ID is read even when it cannot be resolved, so Left and Top are still read from the
    // right place. Without Banners, every ID is passed over.
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t bannerID = in.U32();
        if (TBanner* b = Banners ? Banners->FindByID(bannerID) : nullptr) AddBanner(b);
    }
    Left = in.I32();
    Top = in.I32();
}

void TBannerContainer::WriteToStream(TStream& stream) const {
    ByteWriter out;
    Save(out);
    out.WriteTo(stream);
}

void TBannerContainer::ReadFromStream(TStream& stream) {
    ByteReader in(stream);
    Load(in);
}

void TBannerContainer::CopyFrom(const TBannerContainer& source) {
    if (&source == this) return;
    Left = source.Left;
    Top = source.Top;
    ID = source.ID;
    SkinID = source.SkinID;
    Name = source.Name;
    // Clear comes after the self-copy guard; otherwise copying a slot onto itself would empty it.
    Clear();
    for (const TBanner* b : source.items_) {
        if (!b) continue;
        // The copy joins items_ before Assign fills it, and it keeps the source banner's ID.
        auto* copy = new TBanner(this);  // owned by this slot as its component owner
        items_.Add(copy);
        copy->Assign(*b);
    }
}

void TBannerContainer::Assign(const TPersistent& source) {
    if (!AssignAs<TBannerContainer>(source, [this](const TBannerContainer& from) { CopyFrom(from); }))
        TComponent::Assign(source);
}

void TBannerContainer::AssignTo(TPersistent& dest) const {
    if (!AssignAs<TBannerContainer>(dest, [this](TBannerContainer& to) { to.CopyFrom(*this); }))
        TComponent::AssignTo(dest);
}

// ---- TBannerContainerManager ----

uint32_t TBannerContainerManager::NewContainerID() const {
    // The ID is checked only against slots already held.
    return NewRandomID([this](uint32_t id) {
        return std::any_of(items_.begin(), items_.end(), [id](const TBannerContainer* c) { return c->ID == id; });
    });
}

TBannerContainer* TBannerContainerManager::Add() {
    const uint32_t id = NewContainerID();
    TBannerContainer* container = items_.Add();
    container->ID = id;
    // The slot shares the manager's store, so its Load can resolve banner IDs.
    container->Banners = Banners;
    return container;
}

void TBannerContainerManager::CopyFrom(const TBannerContainerManager& source) {
    if (&source == this) return;
    Clear();
    // Each new slot keeps this manager's Banners, because container CopyFrom does not copy that
    // pointer. The slot still ends up with owned copies, not references, and keeps the source
    // slot's ID.
    for (const TBannerContainer* c : source.items_) Add()->Assign(*c);
}

void TBannerContainerManager::Assign(const TPersistent& source) {
    if (!AssignAs<TBannerContainerManager>(source, [this](const TBannerContainerManager& from) { CopyFrom(from); }))
        TComponent::Assign(source);
}

void TBannerContainerManager::AssignTo(TPersistent& dest) const {
    if (!AssignAs<TBannerContainerManager>(dest, [this](TBannerContainerManager& to) { to.CopyFrom(*this); }))
        TComponent::AssignTo(dest);
}

}  // namespace mosaro
