#include "data/MosaroFile.h"

#include <cmath>
#include <system_error>

#include "classlib/AtomicFile.h"
#include "classlib/ByteReader.h"
#include "classlib/Streams.h"

namespace mosaro {

namespace {

[[noreturn]] void Fail() { throw EMosaroFileError(kMosaroFileError); }

bool ScaleAcceptable(float scale, uint32_t version) {
    if (!std::isfinite(scale) || scale > TMosaroFile::kMaxScale) return false;
    // From version 5 the cutter divides by the stored scale.
    if (version >= 5 && scale < TMosaroFile::kMinDivisorScale) return false;
    return true;
}

// Sets the flag for the lifetime of the scope.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

TPieceRecord ReadPieceRecord(ByteReader& reader) {
    TPieceRecord r;
    reader.Bytes(r.Sides.data(), r.Sides.size());
    r.X = reader.I32();
    r.Y = reader.I32();
    r.HomeX = reader.I32();
    r.HomeY = reader.I32();
    r.StartX = reader.I32();
    r.StartY = reader.I32();
    r.Width = reader.I32();
    r.Height = reader.I32();
    r.Rotation = reader.U8();
    r.InitialRotation = reader.U8();
    r.Joined = reader.U8();
    r.Reserved = reader.U8();
    return r;
}

void WritePieceRecord(ByteWriter& writer, const TPieceRecord& r) {
    writer.Bytes(r.Sides.data(), r.Sides.size());
    writer.I32(r.X);
    writer.I32(r.Y);
    writer.I32(r.HomeX);
    writer.I32(r.HomeY);
    writer.I32(r.StartX);
    writer.I32(r.StartY);
    writer.I32(r.Width);
    writer.I32(r.Height);
    writer.U8(r.Rotation);
    writer.U8(r.InitialRotation);
    writer.U8(r.Joined);
    writer.U8(0);
}

void TMosaroFile::Validate() const {
    if (PiecesX < 1 || PiecesY < 1 || PiecesX > kMaxPiecesPerSide || PiecesY > kMaxPiecesPerSide) Fail();
    const uint64_t count = uint64_t{PiecesX} * PiecesY;
    if (count > kMaxPieces || Records.size() != count) Fail();
    if (!ScaleAcceptable(Scale, Version) || Level > kMaxLevel) Fail();
    for (const TPieceRecord& r : Records) {
        for (uint8_t side : r.Sides)
            if (side > 2) Fail();
        if (r.Rotation > 3 || r.InitialRotation > 3) Fail();
    }
}

void TMosaroFile::Read(ByteReader& reader) {
    if (reader.U32() != kMagic) Fail();
    const uint32_t version = reader.U32();
    if (version < 1 || version > 6) Fail();
    const uint32_t piecesX = reader.U32();
    const uint32_t piecesY = reader.U32();
    const float scale = reader.F32();
    // Fields a version lacks keep their current values.
    uint32_t ticks = Ticks;
    std::string name = Name;
    uint32_t pictureID = PictureID;
    uint8_t level = Level;
    if (version >= 2) ticks = reader.U32();
    if (version >= 3) name = reader.String();
    if (version >= 4) pictureID = reader.U32();
    if (version >= 6) level = reader.U8();

    if (piecesX < 1 || piecesY < 1 || piecesX > kMaxPiecesPerSide || piecesY > kMaxPiecesPerSide) Fail();
    const uint64_t count = uint64_t{piecesX} * piecesY;
    if (count > kMaxPieces || count * TPieceRecord::kSize > reader.Remaining()) Fail();
    TMosaroArrayData records;
    records.reserve(static_cast<std::size_t>(count));
    for (uint64_t i = 0; i < count; ++i) records.push_back(ReadPieceRecord(reader));
    std::vector<uint8_t> picture = reader.Bytes(reader.Remaining());

    // Everything read: check it as a whole before it replaces the current contents.
    TMosaroFile loaded;
    loaded.PiecesX = piecesX;
    loaded.PiecesY = piecesY;
    loaded.Scale = scale;
    loaded.Version = version;
    loaded.Level = level;
    loaded.Records = std::move(records);
    loaded.Validate();

    PiecesX = piecesX;
    PiecesY = piecesY;
    Scale = scale;
    Version = version;
    Ticks = ticks;
    Name = std::move(name);
    PictureID = pictureID;
    Level = level;
    Records = std::move(loaded.Records);
    Picture = std::move(picture);
}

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
    if (pieces.size() != PiecesY) throw EMosaroFileError("The pieces do not match the grid");
    for (const TPieceRow& row : pieces)
        if (row.size() != PiecesX) throw EMosaroFileError("The pieces do not match the grid");
    Records.assign(std::size_t{PiecesX} * PiecesY, TPieceRecord{});
    for (uint32_t row = 0; row < PiecesY; ++row) {
        for (uint32_t col = 0; col < PiecesX; ++col) {
            const TPieceSprite& s = pieces[row][col];
            TPieceRecord& r = Records[std::size_t{row} * PiecesX + col];
            r.Sides = s.Sides;
            r.X = s.X;
            r.Y = s.Y;
            r.HomeX = s.HomeX;
            r.HomeY = s.HomeY;
            r.StartX = s.StartX;
            r.StartY = s.StartY;
            r.Width = s.Width;
            r.Height = s.Height;
            r.Rotation = s.Rotation;
            r.InitialRotation = s.InitialRotation;
            r.Joined = s.Joined;
            r.Reserved = 0;
        }
    }
}

std::vector<uint8_t> TMosaroFile::SaveToBytes() {
    if (!converting_) SpritesToRecords();
    if (Records.size() != uint64_t{PiecesX} * PiecesY) throw EMosaroFileError("The pieces do not match the grid");
    ByteWriter w;
    w.U32(kMagic);
    w.U32(kWriteVersion);
    w.U32(PiecesX);
    w.U32(PiecesY);
    w.F32(Scale);
    w.U32(Ticks);
    w.String(Name);
    w.U32(PictureID);
    w.U8(Level);
    for (const TPieceRecord& r : Records) WritePieceRecord(w, r);
    return w.Take();
}

void TMosaroFile::SaveToFile(const std::filesystem::path& fileName) {
    const std::vector<uint8_t> bytes = SaveToBytes();
    ReplaceFileAtomically(fileName, bytes);
}

void TMosaroFile::ConvertFile(const std::filesystem::path& fileName) {
    ScopedFlag converting(converting_);
    LoadFromFile(fileName);
    SaveToFile(fileName);
}

}  // namespace mosaro
