// The saved-game reader on arbitrary bytes: it must load or raise EMosaroFileError, and what it
// loads must pass its own checks and survive a save and reload unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "classlib/Streams.h"
#include "data/MosaroFile.h"

using namespace mosaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMosaroFile file;
    try {
        TMemoryStream stream(std::vector<uint8_t>(data, data + size));
        file.LoadFromStream(stream);
    } catch (const EMosaroFileError&) {
        return 0;
    }
    file.Validate();
    TMosaroFile copy;
    copy.PiecesX = file.PiecesX;
    copy.PiecesY = file.PiecesY;
    copy.Scale = file.Scale;
    copy.Ticks = file.Ticks;
    copy.Name = file.Name;
    copy.PictureID = file.PictureID;
    copy.Level = file.Level;
    copy.Records = file.Records;
    // Saving writes the records as they are only while converting; rebuild them from pieces instead.
    TPieces pieces;
    SetPiecesSize(pieces, static_cast<int>(file.PiecesY), static_cast<int>(file.PiecesX));
    for (uint32_t r = 0; r < file.PiecesY; ++r)
        for (uint32_t c = 0; c < file.PiecesX; ++c) {
            const TPieceRecord& rec = file.Records[std::size_t{r} * file.PiecesX + c];
            TPieceSprite& p = pieces[r][c];
            p.Sides = rec.Sides;
            p.X = rec.X;
            p.Y = rec.Y;
            p.HomeX = rec.HomeX;
            p.HomeY = rec.HomeY;
            p.StartX = rec.StartX;
            p.StartY = rec.StartY;
            p.Width = rec.Width;
            p.Height = rec.Height;
            p.Rotation = rec.Rotation;
            p.InitialRotation = rec.InitialRotation;
            p.Joined = rec.Joined;
        }
    copy.SetSprites(&pieces);
    TMemoryStream again(copy.SaveToBytes());
    TMosaroFile reloaded;
    try {
        reloaded.LoadFromStream(again);
    } catch (const EMosaroFileError&) {
        // Files before version 5 may carry a scale that a version-6 file may not (it divides).
        if (file.Version >= 5 || file.Scale >= TMosaroFile::kMinDivisorScale) std::abort();
        return 0;
    }
    for (std::size_t i = 0; i < file.Records.size(); ++i) {
        TPieceRecord expected = file.Records[i];
        expected.Reserved = 0;
        if (!(reloaded.Records[i] == expected)) std::abort();
    }
    if (reloaded.Name != file.Name || reloaded.Ticks != file.Ticks || reloaded.Level != file.Level) std::abort();
    return 0;
}
