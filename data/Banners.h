// Banners of a project: small pictures (JPEG, BMP or GIF file bytes) shown in the banner slots
// of a skin, each with a script run when it is clicked.
//
// TBanners owns the banners; a TBannerContainer (a slot) refers to banners of that store by ID;
// TBannerContainerManager owns the slots of a project and hands them the shared store.
//
// Stored records (inside the project body, little-endian, strings as u32 length + characters):
//   banner    u16 7888, u32 S, u32 ID, string Name, string URL, i32 Left, i32 Top, u32 EventID,
//             u32 Interval, u8 TypeData, u32 D, D bytes of picture data
//   container u16 7889, u32 S, u32 ID, string Name, u32 SkinID, u32 n, n u32 banner IDs,
//             i32 Left, i32 Top
// A banner's S is stored as (name length + data length + 25), short of the real payload; readers
// follow the fields and never use it. A container's S is its payload length.
#pragma once

#include <cstdint>
#include <string>

#include "classlib/Lists.h"
#include "classlib/Persistent.h"
#include "classlib/Streams.h"
#include "data/OwnedComponents.h"
#include "data/ScriptAction.h"

namespace mosaro {

class ByteReader;
class ByteWriter;
class TBanners;

// The format of a banner's picture bytes. Values read from a file are kept as they are, so a
// banner may carry a value outside these three; such a banner's picture is not decoded.
enum TTypeData : uint8_t { tdJPG = 0, tdBMP = 1, tdGIF = 2 };

inline constexpr uint16_t kBannerTag = 7888;
inline constexpr uint16_t kBannerContainerTag = 7889;
// The action code whose script opens the banner's URL.
inline constexpr int32_t kBannerUrlAction = 11;

class TBanner : public TComponent {
public:
    explicit TBanner(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TBanner"; }

    uint32_t ID = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Interval = 0;  // milliseconds before the next banner of the slot; <= 0 never switches
    TTypeData TypeData = tdJPG;
    std::string Name;
    std::string URL;

    TMemoryStream& Data() { return data_; }
    const TMemoryStream& Data() const { return data_; }
    TScriptItem& Script() { return script_; }
    const TScriptItem& Script() const { return script_; }

    int32_t EventID() const { return eventID_; }
    // Stores the code as the script's action; the script's parameters become URL (as a string)
    // for code 11 and nothing otherwise.
    void SetEventID(int32_t code);

    // The decoded picture's size (0 x 0 until UpdateSize finds one).
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Decodes Data by TypeData and takes the picture's size. Data that does not decode gives
    // 0 x 0; a TypeData outside the known three leaves the size as it was.
    void UpdateSize();

    // The whole record, tag and S included.
    void WriteToStream(TStream& stream) const;
    void Save(ByteWriter& out) const;
    // The record's payload, from ID on (the caller has read the tag and S).
    void ReadFromStream(TStream& stream);
    void Load(ByteReader& in);

    // Copies everything from another banner, ID included, and takes the picture's size.
    void Assign(const TPersistent& source) override;

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    void CopyFrom(const TBanner& source);

    TMemoryStream data_;
    TScriptItem script_;
    int32_t eventID_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

// The banners of a project, owned.
class TBanners : public TComponent {
public:
    explicit TBanners(TComponent* owner = nullptr) : TComponent(owner) {}
    std::string ClassName() const override { return "TBanners"; }

    // A new banner owned by the list, with an ID no other banner of the list has.
    TBanner* Add();
    TBanner* FindByID(uint32_t id) const;
    TBanner* GetBanner(int index) const { return items_.Get(index); }  // nil out of range
    int Count() const { return items_.Count(); }
    void Clear() { items_.Clear(); }
    // A random ID in 0 .. 2^31 - 2 that no banner of the list has.
    uint32_t NewBannerID() const;

    // Replaces the list with copies of Source's banners (IDs kept).
    void Assign(const TPersistent& source) override;

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    void CopyFrom(const TBanners& source);

    TOwnedComponents<TBanner> items_{this};
};

// A banner slot: a position on a skin and the banners shown there in turn. The banners are
// references into Banners, except the copies made by Assign, which the slot owns.
class TBannerContainer : public TComponent {
public:
    explicit TBannerContainer(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TBannerContainer() override;
    std::string ClassName() const override { return "TBannerContainer"; }

    uint32_t ID = 0;
    uint32_t SkinID = 0;
    std::string Name;
    int32_t Left = 0;
    int32_t Top = 0;
    // The store in which the stored banner IDs are looked up.
    TBanners* Banners = nullptr;

    // The largest width and height among the slot's banners (0 without banners).
    int32_t Width() const;
    int32_t Height() const;
    int Count() const { return items_.Count(); }

    void AddBanner(TBanner* banner);
    TBanner* GetBanner(int index) const;  // nil out of range
    // Empties the slot; copies the slot owns are freed, references are left to their store.
    void Clear();

    void WriteToStream(TStream& stream) const;
    void Save(ByteWriter& out) const;
    // The record's payload, from ID on. A stored banner ID that Banners does not hold is passed over.
    void ReadFromStream(TStream& stream);
    void Load(ByteReader& in);

    // Copies position, IDs and name, and fills the slot with its own copies of Source's banners.
    void Assign(const TPersistent& source) override;

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    void CopyFrom(const TBannerContainer& source);

    TList<TBanner> items_;
};

// The banner slots of a project, owned; every slot it creates looks banners up in Banners.
class TBannerContainerManager : public TComponent {
public:
    explicit TBannerContainerManager(TComponent* owner = nullptr) : TComponent(owner) {}
    std::string ClassName() const override { return "TBannerContainerManager"; }

    TBanners* Banners = nullptr;

    TBannerContainer* Add();
    TBannerContainer* GetContainer(int index) const { return items_.Get(index); }  // nil out of range
    int Count() const { return items_.Count(); }
    void Clear() { items_.Clear(); }
    // A random ID in 0 .. 2^31 - 2 that no slot of the manager has.
    uint32_t NewContainerID() const;

    void Assign(const TPersistent& source) override;

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    void CopyFrom(const TBannerContainerManager& source);

    TOwnedComponents<TBannerContainer> items_{this};
};

}  // namespace mosaro
