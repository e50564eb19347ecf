/*
 * Builds a stand-alone game by appending a project and a block of extra pictures to a template
 * executable. BuildStandaloneExe first fills an in-memory extra stream: a start tag, one record
 * per picture file from WritePictureRecords, an end record, then a size-and-magic trailer.
 * AssembleStandaloneExe then copies the template without its appended blocks, adds the whole
 * project stream and its trailer, and appends the extra stream. The icon is patched into that
 * buffer, and only then is the destination replaced in one step. Both writers return before doing
 * anything when the project stream is empty, and they refuse the template as the destination
 * before reading it.
 */
#include "data/ExeBuilder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "classlib/AtomicFile.h"
#include "classlib/Bitmap.h"
#include "classlib/ByteReader.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"
#include "data/AppendedData.h"
#include "data/ExeIcon.h"
#include "data/ExtImages.h"
#include "data/Project.h"
#include "gif/GifImage.h"

namespace mosaro {

namespace {

// The graphic is saved to memory first because its byte count goes in the header ahead of the
// bytes. The layout is tag (2), length (4), ID (4), type (1), format (1), then the image. The
// length counts only the image, so a 1000-byte picture takes 1012 bytes.
void WriteRecord(const TMosaroProject2& project, const TGraphic& graphic, TImageFormat format, TStream& dest) {
    TMemoryStream data;
    graphic.SaveToStream(data);
    ByteWriter w;
    w.U16(kExtPictureRecord);
    w.U32(static_cast<uint32_t>(data.Size()));
    w.U32(project.NewPictureID(0));
    w.U8(itPicture);
    w.U8(format);
    w.Bytes(data.Bytes());
    w.WriteTo(dest);
}

template <class TGraphicClass>
void WriteRecordOf(const TMosaroProject2& project, const std::filesystem::path& fileName, TImageFormat format,
                   TStream& dest) {
    TGraphicClass graphic;
    graphic.LoadFromFile(fileName);
    WriteRecord(project, graphic, format, dest);
}

// Lower-casing lets "Photo.JPG" match ".jpg", while ".jpeg" matches nothing and the file is passed
// over. The unsigned char parameter keeps std::tolower away from negative char values.
std::string LowerExtension(const std::filesystem::path& fileName) {
    std::string ext = fileName.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// equivalent fails while the destination does not exist yet, so the normalised paths are compared
// as well. If either path cannot be normalised, the files count as different.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const auto ca = std::filesystem::weakly_canonical(a, ec);
    if (ec) return false;
    const auto cb = std::filesystem::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

std::vector<uint8_t> ReadWhole(TStream& stream) {
    // The stream is rewound so it is copied whole, whatever its current position.
    stream.SetPosition(0);
    TMemoryStream copy;
    copy.CopyAllFrom(stream);
    return copy.TakeData();
}

}  // namespace

void WriteBMPRecord(const TMosaroProject2& project, const std::filesystem::path& fileName, TStream& dest) {
    WriteRecordOf<TBitmap>(project, fileName, ifBMP, dest);
}

void WriteJPEGRecord(const TMosaroProject2& project, const std::filesystem::path& fileName, TStream& dest) {
    WriteRecordOf<TJPEGImage>(project, fileName, ifJPEG, dest);
}

void WriteGIFRecord(const TMosaroProject2& project, const std::filesystem::path& fileName, TStream& dest) {
    WriteRecordOf<TGIFImage>(project, fileName, ifGIF, dest);
}

void WritePictureRecords(const TMosaroProject2& project, TStream& dest, const std::vector<std::filesystem::path>& fileNames) {
    for (const auto& fileName : fileNames) {
        const std::string ext = LowerExtension(fileName);
        if (ext == ".bmp") {
            WriteBMPRecord(project, fileName, dest);
        } else if (ext == ".jpg") {
            WriteJPEGRecord(project, fileName, dest);
        } else if (ext == ".gif") {
            WriteGIFRecord(project, fileName, dest);
        }
    }
    // The end record is written even when no file matched, so a reader always finds {kExtBlockEnd,
    // 0} closing the records.
    ByteWriter end;
    end.U16(kExtBlockEnd);
    end.U32(0);
    end.WriteTo(dest);
}

void StripAppendedData(const std::filesystem::path& templateName, TStream& dest) {
    const std::vector<uint8_t> file = ReadFileBytes(templateName);
    const TAppendedLayout layout = FindAppendedBlocks(file);
    // The check comes before any write, so Dest is left untouched when the layout is damaged.
    if (layout.Damaged) throw EExecDataError(kInvalidProjectData);
    dest.WriteBuffer(file.data(), static_cast<std::size_t>(layout.ImageLength));
}

std::vector<uint8_t> AssembleStandaloneExe(const std::filesystem::path& templateName, TStream& projectStream,
                                           TStream& extraStream) {
    // An empty project returns before the template is read at all.
    if (projectStream.Size() == 0) return {};
    const std::vector<uint8_t> project = ReadWhole(projectStream);
    TMemoryStream out;
    StripAppendedData(templateName, out);
    // out was empty before stripping, so its size is exactly the template image length, which is
    // where the project begins.
    const uint64_t imageLength = static_cast<uint64_t>(out.Size());
    // The trailer's fields are 32-bit: an image and project beyond 4 GiB cannot be described.
    if (imageLength > UINT32_MAX || project.size() > UINT32_MAX) throw EWriteError("Stream write error");
    out.WriteBuffer(project);
    ByteWriter trailer;
    // The trailer is 12 bytes: project size, image length, magic. With a 500000-byte image and a
    // 2000-byte project, it sits at 502000 and the extra stream starts at 502012.
    trailer.U32(static_cast<uint32_t>(project.size()));
    trailer.U32(static_cast<uint32_t>(imageLength));
    trailer.U32(kProjectTrailerMagic);
    trailer.WriteTo(out);
    if (extraStream.Size() != 0) out.WriteBuffer(ReadWhole(extraStream));
    return out.TakeData();
}

namespace {

// Writing the game over the program it is built from would destroy the template.
void RefuseTemplateAsDest(const std::filesystem::path& templateName, const std::filesystem::path& destName) {
    if (SameFile(templateName, destName))
        throw EFCreateError("Cannot create file \"" + destName.string() + "\": it is the program the game is built from");
}

}  // namespace

bool WriteStandaloneExe(const std::filesystem::path& templateName, const std::filesystem::path& destName,
                        TStream& projectStream, TStream& extraStream) {
    if (projectStream.Size() == 0) return false;
    // The refusal comes before assembly, so the template is never rewritten.
    RefuseTemplateAsDest(templateName, destName);
    ReplaceFileAtomically(destName, AssembleStandaloneExe(templateName, projectStream, extraStream));
    return true;
}

bool BuildStandaloneExe(TStream& projectStream, const TMosaroProject2& project,
                        const std::vector<std::filesystem::path>& fileNames, const std::filesystem::path& destName,
                        const std::filesystem::path& templateName) {
    if (projectStream.Size() == 0) return false;
    RefuseTemplateAsDest(templateName, destName);
    TMemoryStream extra;
    ByteWriter start;
    start.U16(kExtBlockStart);
    start.WriteTo(extra);
    WritePictureRecords(project, extra, fileNames);
    ByteWriter trailer;
    // The size is taken before the trailer is added, so it counts the start tag, records and end
    // record but not the 8 trailer bytes. With no pictures that is 2 + 6 = 8.
    trailer.U32(static_cast<uint32_t>(extra.Size()));
    trailer.U32(kExtraTrailerMagic);
    trailer.WriteTo(extra);
    extra.SetPosition(0);

    std::vector<uint8_t> built = AssembleStandaloneExe(templateName, projectStream, extra);
    // The icon goes into the buffer before the file is written, so an icon of the wrong size
    // throws and leaves no file behind. Here destName only names the file in messages.
    if (!project.Icon.Empty()) ReplaceIconInImage(built, project.Icon.Bytes(), 1, destName.string());
    ReplaceFileAtomically(destName, built);
    return true;
}

}  // namespace mosaro
