// Which format each of the project's sounds is stored in, and the names of the sound-event slots.
#pragma once

#include <array>
#include <cstdint>

#include "classlib/Lists.h"

namespace mosaro {

class TStream;

// Format codes of a stored sound; 0 means none.
enum : uint8_t { kSoundFormatNone = 0, kSoundFormatWAV = 1, kSoundFormatMIDI = 2, kSoundFormatWMA = 3, kSoundFormatMP3 = 4 };

struct TSoundIDFormat {
    uint32_t SoundID = 0;
    uint8_t Format = kSoundFormatNone;
};

// An owning list of {sound ID, format} pairs, stored as a chunk stream: one {0xADA1, 8, pair} per
// pair (u32 SoundID, u8 Format, three reserved zero bytes), closed by {0xADA0, 0}.
class TSoundIDFormatAssoc {
public:
    TSoundIDFormatAssoc() = default;

    void Add(uint32_t soundID, uint8_t format);
    void Clear();
    // The pair at Index, or nil when Index is out of range.
    TSoundIDFormat* GetItem(int index) const;
    int Count() const { return items_.Count(); }
    // The format of the first pair with SoundID, 0 when there is none.
    uint8_t FormatOf(uint32_t soundID) const;

    void SaveToStream(TStream& stream) const;
    // Replaces the list with the pairs read from the start of Stream.
    void LoadFromStream(TStream& stream);

private:
    TObjectList<TSoundIDFormat> items_;
};

// Names of the ten sound-event slots; the index is the slot ID.
inline constexpr std::array<const char*, 10> SoundSlotNames = {
    "Background Music",   "Open Puzzle",   "New Puzzle",          "Show/Hide Solution",
    "Quit game",          "Player lose",   "Player win",          "Pieces in right place",
    "Pieces Rotated",     "Pieces Clicked",
};

}  // namespace mosaro
