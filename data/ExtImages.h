// The extra pictures a built game carries after its project: image files of three formats that
// replace the project's puzzle pictures when the game starts.
//
// Block layout (little-endian): u16 3240, records {u16 tag, u32 size, size bytes}, closed by
// {u16 3241, u32 0}. A picture record is {u16 3242, u32 D, u32 ImageID, u8 ImgType, u8 ImgFormat,
// D bytes of the image file}; records with other tags are passed over.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "classlib/Persistent.h"
#include "classlib/Streams.h"

namespace mosaro {

class TMosaroProject2;
struct TBMPData;

inline constexpr uint16_t kExtBlockStart = 3240;
inline constexpr uint16_t kExtBlockEnd = 3241;
inline constexpr uint16_t kExtPictureRecord = 3242;

enum TExtMosaroImageType : uint8_t { itPicture = 0, itWallpaper = 1 };
enum TImageFormat : uint8_t { ifBMP = 0, ifJPEG = 1, ifGIF = 2 };

class TExtMosaroImage {
public:
    TExtMosaroImage() = default;
    virtual ~TExtMosaroImage() = default;

    // Fills the picture's stream with this image as a JPEG file: JPEG bytes are taken as they are,
    // BMP and GIF images are decoded and compressed at the JPEG class's default quality. The
    // picture is changed only once the conversion succeeded (a decoder's error travels on).
    void ConvertToJPEG(TBMPData* picture);

    TMemoryStream Stream;  // the image file
    TImageFormat ImgFormat = ifBMP;
    TExtMosaroImageType ImgType = itPicture;
    uint32_t ImageID = 0;
};

class TExtMosaroImages : public TPersistent {
public:
    std::string ClassName() const override { return "TExtMosaroImages"; }

    int Count() const { return static_cast<int>(items_.size()); }
    TExtMosaroImage& Items(int index) { return *items_.at(static_cast<std::size_t>(index)); }
    TExtMosaroImage& Add();
    void Clear() { items_.clear(); }

    // Reads an extra-pictures block (without its trailer) from the start of Stream. A stream that
    // does not start with the block's tag leaves the collection unchanged. Records of an unknown
    // image type or format are passed over. Lengths are checked against the stream (EReadError
    // for a block cut short; the collection is then unchanged).
    void LoadFromStream(TStream& stream);

    // Replaces the project's puzzle pictures with these images, named "Image#0", "Image#1", ...,
    // each with the piece range 0..24; wallpapers stay and the selected wallpaper stays selected.
    // An image whose ID is not of its kind's form, or is taken already, gets a new one.
    void AddToProject(TMosaroProject2* project) const;

    // Copies another collection's items.
    void Assign(const TPersistent& source) override;

protected:
    // With a project: AddToProject.
    void AssignTo(TPersistent& dest) const override;

private:
    std::vector<std::unique_ptr<TExtMosaroImage>> items_;
};

}  // namespace mosaro
