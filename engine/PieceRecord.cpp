/*
 * Converts pieces between their run-time sprites and a fixed 40-byte stored record, reads and
 * writes those records through byte streams, and decides whether a saved layout may be handed to
 * the cutter. ReadPieceRecords checks the grid size and the bytes left in the reader before it
 * reads any records, which come row by row. PieceRecordsOf and WritePieceRecord write records in
 * that same row-by-row order. RestorableLayout is the check a TSavedLayout must pass before it is
 * restored.
 */
#include "engine/PieceRecord.h"

#include <cmath>

#include "classlib/ByteReader.h"

namespace mosaro {

// Fields are read in their stored order, 4 + 8 x 4 + 4 = 40 bytes, which matches kSize. The
// reserved byte is kept as it was read.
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

std::vector<TPieceRecord> ReadPieceRecords(ByteReader& reader, uint32_t cols, uint32_t rows) {
    const uint64_t count = uint64_t{cols} * rows;
    // Both limits are checked before anything is reserved. A 1024 x 1024 header gives a count of
    // 1048576, which is over kMaxPieces, so it fails without allocating. The 64-bit product of two
    // 32-bit factors cannot overflow.
    if (count > TSavedLayout::kMaxPieces || !reader.Has(count * TPieceRecord::kSize)) ByteReader::Fail();
    std::vector<TPieceRecord> records;
    records.reserve(static_cast<std::size_t>(count));
    for (uint64_t i = 0; i < count; ++i) records.push_back(ReadPieceRecord(reader));
    return records;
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
    // Zero is written in place of Reserved, so a record that is read and then written again comes
    // out with that byte cleared.
    writer.U8(0);
}

TPieceRecord PieceRecordOf(const TPieceSprite& piece) {
    TPieceRecord r;
    r.Sides = piece.Sides;
    r.X = piece.X;
    r.Y = piece.Y;
    r.HomeX = piece.HomeX;
    r.HomeY = piece.HomeY;
    r.StartX = piece.StartX;
    r.StartY = piece.StartY;
    r.Width = piece.Width;
    r.Height = piece.Height;
    r.Rotation = piece.Rotation;
    r.InitialRotation = piece.InitialRotation;
    r.Joined = piece.Joined;
    r.Reserved = 0;
    return r;
}

TMosaroArrayData PieceRecordsOf(const TPieces& pieces) {
    TMosaroArrayData records;
    for (const TPieceRow& row : pieces)
        for (const TPieceSprite& piece : row) records.push_back(PieceRecordOf(piece));
    return records;
}

bool RestorableLayout(uint32_t piecesX, uint32_t piecesY, float scale, uint32_t version,
                      std::span<const TPieceRecord> records) {
    using L = TSavedLayout;
    // The cheapest checks run first: the grid bounds, then the count against the records, then the
    // scale, then the sides and rotations of every record.
    if (piecesX < 1 || piecesY < 1 || piecesX > L::kMaxPiecesPerSide || piecesY > L::kMaxPiecesPerSide) return false;
    const uint64_t count = uint64_t{piecesX} * piecesY;
    // One record per piece: a 3 x 2 grid needs exactly 6 records.
    if (count > L::kMaxPieces || records.size() != count) return false;
    // The isfinite test is needed because NaN > 128 is false, so the comparison alone would let a
    // NaN scale through.
    if (!std::isfinite(scale) || scale > L::kMaxScale) return false;
    // From version 5 the cutter divides by the stored scale.
    if (version >= L::kScaledVersion && scale < L::kMinDivisorScale) return false;
    for (const TPieceRecord& r : records) {
        // The side codes 0, 1 and 2 are flat, knob one way and knob the other; any other value
        // rejects the whole layout.
        for (uint8_t side : r.Sides)
            if (side > 2) return false;
        if (r.Rotation > 3 || r.InitialRotation > 3) return false;
    }
    return true;
}

bool TSavedLayout::Restorable() const { return RestorableLayout(PiecesX, PiecesY, Scale, Version, Records); }

}  // namespace mosaro
