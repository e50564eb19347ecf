/*
 * Loads a saved game into a temporary object: it reads the header fields the file's version has,
 * then the piece records and any trailing BMP, and validates all of it before any member changes.
 * A failed load therefore leaves the object as it was, and every library or allocation failure
 * becomes EMosaroFileError "Error". Saving turns the pieces set by SetSprites into records, or
 * keeps the records just read while converting_ is set, and writes a version-6 image that replaces
 * the file.
 */
#include "data/MosaroFile.h"

#include <system_error>

#include "classlib/AtomicFile.h"
#include "classlib/ByteReader.h"
#include "classlib/ScopeExit.h"
#include "classlib/Streams.h"
#include "data/Project.h"

namespace mosaro {

namespace {

[[noreturn]] void Fail() { throw EMosaroFileError(kMosaroFileError); }

}  // namespace

void TMosaroFile::Validate() const {
    if (!RestorableLayout(PiecesX, PiecesY, Scale, Version, Records) || Level > kMaxLevel) Fail();
}

TSavedLayout TMosaroFile::TakeLayout() { return {PiecesX, PiecesY, Scale, Version, std::move(Records)}; }

// The version is given as kWriteVersion whatever the project's data came from.
TSavedLayout StoredGameLayout(const TMosaroProject2& project) {
    ByteReader reader{std::span<const uint8_t>(project.LayoutData)};
    return {project.LayoutPiecesX, project.LayoutPiecesY, static_cast<float>(project.PieceScale),
            TMosaroFile::kWriteVersion, ReadPieceRecords(reader, project.LayoutPiecesX, project.LayoutPiecesY)};
}

void TMosaroFile::Read(ByteReader& reader) {
    // Fields a version lacks keep their current values.
    TMosaroFileHeader5 h;
    // The header starts from the current values, so a version that lacks a field keeps it. For
    // example, a version 5 file keeps the current Level.
    h.Ticks = Ticks;
    h.Name = Name;
    h.PictureID = PictureID;
    h.Level = Level;
    h.Magic = reader.U32();
    if (h.Magic != kMagic) Fail();
    h.Version = reader.U32();
    if (h.Version < 1 || h.Version > 6) Fail();
    h.PiecesX = reader.U32();
    h.PiecesY = reader.U32();
    h.Scale = reader.F32();
    if (h.Version >= 2) h.Ticks = reader.U32();
    if (h.Version >= 3) h.Name = reader.String();
    if (h.Version >= 4) h.PictureID = reader.U32();
    if (h.Version >= 6) h.Level = reader.U8();

    // The grid sizes the record array: it must be sane and its records present in full.
    if (h.PiecesX < 1 || h.PiecesY < 1 || h.PiecesX > kMaxPiecesPerSide || h.PiecesY > kMaxPiecesPerSide) Fail();
    TMosaroFile loaded;
    loaded.PiecesX = h.PiecesX;
    loaded.PiecesY = h.PiecesY;
    loaded.Scale = h.Scale;
    loaded.Version = h.Version;
    loaded.Level = h.Level;
    loaded.Records = ReadPieceRecords(reader, h.PiecesX, h.PiecesY);
    // The rest of the file, when there is one, is a BMP picture.
    if (reader.Remaining() > 0) {
        TMemoryStream bmp(reader.Bytes(reader.Remaining()));
        loaded.Picture.LoadFromStream(bmp);
    }
    // Everything read: check it as a whole before it replaces the current contents.
    loaded.Validate();

    Picture.Assign(loaded.Picture);  // first: the one step here that can fail
    PiecesX = h.PiecesX;
    PiecesY = h.PiecesY;
    Scale = h.Scale;
    Version = h.Version;
    Ticks = h.Ticks;
    Name = std::move(h.Name);
    PictureID = h.PictureID;
    Level = h.Level;
    Records = std::move(loaded.Records);
}

// EMosaroFileError passes on unchanged; other library exceptions and allocation failures become
// the one "Error". Exceptions of any other type pass through as they are.
void TMosaroFile::LoadFromStream(TStream& stream) {
    try {
        ByteReader reader(stream);
        Read(reader);
    } catch (const EMosaroFileError&) {
        throw;
    } catch (const Exception&) {
        Fail();
    } catch (const std::bad_alloc&) {
        Fail();
    }
}

void TMosaroFile::LoadFromFile(const std::filesystem::path& fileName) {
    std::error_code ec;
    // A path that is not a regular file, such as a folder or one that cannot be checked, fails
    // before anything is opened.
    if (!std::filesystem::is_regular_file(fileName, ec)) Fail();
    try {
        TFileStream stream(fileName, fmOpenRead);
        LoadFromStream(stream);
    } catch (const EMosaroFileError&) {
        throw;
    } catch (const Exception&) {
        Fail();
    }
}

void TMosaroFile::SpritesToRecords() {
    if (sprites_ == nullptr) throw EMosaroFileError("No pieces to save");
    const TPieces& pieces = *sprites_;
    // Rows must number PiecesY and each row must hold PiecesX pieces.
    if (pieces.size() != PiecesY) throw EMosaroFileError("The pieces do not match the grid");
    for (const TPieceRow& row : pieces)
        if (row.size() != PiecesX) throw EMosaroFileError("The pieces do not match the grid");
    Records = PieceRecordsOf(pieces);
}

std::vector<uint8_t> TMosaroFile::SaveToBytes() {
    // While converting, the records just read are written as they are, and no pieces are needed.
    if (!converting_) SpritesToRecords();
    // The product is taken in 64 bits; in 32 bits 65536 x 65536 would wrap to 0.
    if (Records.size() != uint64_t{PiecesX} * PiecesY) throw EMosaroFileError("The pieces do not match the grid");
    TMosaroFileHeader5 h;
    h.Magic = kMagic;
    // The header is always version 6 and no picture is written, whatever Version was read.
    h.Version = kWriteVersion;
    h.PiecesX = PiecesX;
    h.PiecesY = PiecesY;
    h.Scale = Scale;
    h.Ticks = Ticks;
    h.Name = Name;
    h.PictureID = PictureID;
    h.Level = Level;
    ByteWriter w;
    w.U32(h.Magic);
    w.U32(h.Version);
    w.U32(h.PiecesX);
    w.U32(h.PiecesY);
    w.F32(h.Scale);
    w.U32(h.Ticks);
    w.String(h.Name);
    w.U32(h.PictureID);
    w.U8(h.Level);
    for (const TPieceRecord& r : Records) WritePieceRecord(w, r);
    return w.Take();
}

void TMosaroFile::SaveToFile(const std::filesystem::path& fileName) {
    // The whole image is built before the file is touched, so a failing build leaves the old file
    // in place.
    const std::vector<uint8_t> bytes = SaveToBytes();
    ReplaceFileAtomically(fileName, bytes);
}

void TMosaroFile::ConvertFile(const std::filesystem::path& fileName) {
    converting_ = true;
    // converting_ is reset even when the load or the save throws.
    const ScopeExit converted([&] { converting_ = false; });
    LoadFromFile(fileName);
    SaveToFile(fileName);
}

}  // namespace mosaro
