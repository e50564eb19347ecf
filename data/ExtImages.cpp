/*
 * Reads the extra-pictures block of a built game and moves its pictures into a project.
 * LoadFromStream parses the records into TExtMosaroImage items holding ID, type, format and raw
 * image bytes. AddToProject drops the project's pictures whose IDs are below 65536, keeps the
 * wallpaper index on the same picture, adds each item under a usable ID, resets the matching piece
 * ranges, and stores each image as JPEG through ConvertToJPEG. Assigning these images to a project
 * goes through AddToProject, and assigning one collection to another copies its items.
 */
#include "data/ExtImages.h"

#include <algorithm>
#include <string>

#include "classlib/Bitmap.h"
#include "classlib/ByteReader.h"
#include "classlib/Jpeg.h"
#include "data/Project.h"
#include "gif/GifImage.h"

namespace mosaro {

namespace {

// Records with any other type or format are skipped when the block is read.
bool KnownType(uint8_t type) { return type == itPicture || type == itWallpaper; }
bool KnownFormat(uint8_t format) { return format == ifBMP || format == ifJPEG || format == ifGIF; }

// Puzzle pictures have IDs 1..65535, wallpapers non-zero IDs with their low 16 bits zero.
bool IDFitsKind(uint32_t id, TExtMosaroImageType type) {
    // For example, 0x00010000 fits a wallpaper, 1 fits a puzzle picture, and 0x00010001 fits
    // neither.
    return type == itPicture ? (id != 0 && id < 65536) : (id != 0 && (id & 0xFFFF) == 0);
}

bool IDTaken(const TMosaroProject2& project, uint32_t id) {
    return std::any_of(project.Pictures.begin(), project.Pictures.end(), [id](const TBMPData& p) { return p.ID == id; });
}

std::vector<uint8_t> CompressAsJPEG(const TBitmap& bitmap) {
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    TMemoryStream out;
    jpeg.SaveToStream(out);
    return out.TakeData();
}

}  // namespace

void TExtMosaroImage::ConvertToJPEG(TBMPData* picture) {
    if (!picture) return;
    // The stream is rewound before the loaders read it and again afterwards, so the item can be
    // read a second time.
    Stream.SetPosition(0);
    std::vector<uint8_t> jpeg;
    switch (ImgFormat) {
    case ifBMP: {
        TBitmap bitmap;
        bitmap.LoadFromStream(Stream);
        jpeg = CompressAsJPEG(bitmap);
        break;
    }
    case ifJPEG:
        // JPEG bytes are copied unchanged, without being compressed again.
        jpeg.assign(Stream.Bytes().begin(), Stream.Bytes().end());
        break;
    case ifGIF: {
        // A GIF goes through a bitmap because the JPEG is only assigned from a bitmap.
        TGIFImage gif;
        gif.LoadFromStream(Stream);
        TBitmap bitmap;
        bitmap.Assign(gif);
        jpeg = CompressAsJPEG(bitmap);
        break;
    }
    }
    Stream.SetPosition(0);
    picture->Stream = std::move(jpeg);
}

TExtMosaroImage& TExtMosaroImages::Add() {
    // Items are held by unique_ptr, so the returned reference stays valid when the vector grows.
    items_.push_back(std::make_unique<TExtMosaroImage>());
    return *items_.back();
}

void TExtMosaroImages::LoadFromStream(TStream& stream) {
    stream.SetPosition(0);
    ByteReader in(stream);
    // A stream without the start tag adds nothing and leaves the existing items as they are.
    if (in.Remaining() < 2 || in.U16() != kExtBlockStart) return;
    std::vector<std::unique_ptr<TExtMosaroImage>> read;
    while (!in.AtEnd()) {
        const uint16_t tag = in.U16();
        const uint32_t length = in.U32();
        if (tag == kExtPictureRecord) {
            // For a picture record, length counts only the image bytes after the ID, type and
            // format.
            const uint32_t id = in.U32();
            const uint8_t type = in.U8();
            const uint8_t format = in.U8();
            if (!KnownType(type) || !KnownFormat(format)) {
                // The ID, type and format are already consumed, so skipping length bytes lands on
                // the next record.
                in.Skip(length);
                continue;
            }
            auto item = std::make_unique<TExtMosaroImage>();
            item->ImageID = id;
            item->ImgType = static_cast<TExtMosaroImageType>(type);
            item->ImgFormat = static_cast<TImageFormat>(format);
            item->Stream.WriteBuffer(in.Bytes(length));
            item->Stream.SetPosition(0);
            read.push_back(std::move(item));
        } else {
            in.Skip(length);
        }
        // The end record's zero length has already been skipped; anything after it is ignored.
        if (tag == kExtBlockEnd) break;
    }
    // The new items are appended to any already held, not put in their place.
    for (auto& item : read) items_.push_back(std::move(item));
}

void TExtMosaroImages::AddToProject(TMosaroProject2* project) const {
    // With no items or no project, the project's pictures are left untouched.
    if (items_.empty() || !project) return;
    std::vector<TBMPData>& pictures = project->Pictures;
    uint32_t wallpaperID = 0;
    const int32_t wallpaperIndex = project->WallpaperIndex;
    // The wallpaper's ID is noted before the erase shifts indices. With IDs [5, 0x10000, 7] and
    // index 1, the list becomes [0x10000] and the index 0.
    if (wallpaperIndex >= 0 && static_cast<std::size_t>(wallpaperIndex) < pictures.size())
        wallpaperID = pictures[static_cast<std::size_t>(wallpaperIndex)].ID;

    std::erase_if(pictures, [](const TBMPData& p) { return p.ID < 65536; });
    if (wallpaperID != 0) {
        auto it = std::find_if(pictures.begin(), pictures.end(), [wallpaperID](const TBMPData& p) { return p.ID == wallpaperID; });
        if (it != pictures.end()) project->WallpaperIndex = static_cast<int32_t>(it - pictures.begin());
    }

    for (std::size_t i = 0; i < items_.size(); ++i) {
        TExtMosaroImage& item = *items_[i];
        // 0 selects puzzle pictures and 1 wallpapers, both for NewPictureID and for AddPicture.
        const int kind = item.ImgType == itPicture ? 0 : 1;
        uint32_t id = item.ImageID;
        // A stored ID is kept only when it fits its kind and is not already in use; otherwise the
        // project supplies a new one.
        if (!IDFitsKind(id, item.ImgType) || IDTaken(*project, id)) id = project->NewPictureID(kind);
        TBMPData& picture = project->AddPicture(kind, id);
        // Names follow the item's position in the collection: "Image#0", "Image#1", and so on.
        picture.Name = "Image#" + std::to_string(i);
        // Settings of removed pictures may still carry the ID: the range goes on all of them.
        for (TPictureSetting& setting : project->PictureSettings) {
            if (setting.PictureID == id) {
                setting.MinPieces = 0;
                setting.MaxPieces = 24;
            }
        }
        item.ConvertToJPEG(&picture);
    }
}

void TExtMosaroImages::Assign(const TPersistent& source) {
    const auto copy = [this](const TExtMosaroImages& other) {
        // Without this guard, clearing items_ would also empty the source before the copy.
        if (&other == this) return;
        items_.clear();
        for (const auto& from : other.items_) {
            TExtMosaroImage& to = Add();
            to.ImageID = from->ImageID;
            to.ImgType = from->ImgType;
            to.ImgFormat = from->ImgFormat;
            // The bytes are copied, so the two collections never share a stream.
            to.Stream.WriteBuffer(from->Stream.Bytes());
            to.Stream.SetPosition(0);
        }
    };
    if (!AssignAs<TExtMosaroImages>(source, copy)) TPersistent::Assign(source);
}

void TExtMosaroImages::AssignTo(TPersistent& dest) const {
    // Any destination other than a project falls back to the base class.
    if (!AssignAs<TMosaroProject2>(dest, [this](TMosaroProject2& project) { AddToProject(&project); }))
        TPersistent::AssignTo(dest);
}

}  // namespace mosaro
