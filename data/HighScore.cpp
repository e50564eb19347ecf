/*
 * Keeps one ranked list per level in memory and moves it to and from a byte image held in image_:
 * SaveToFile rebuilds the image with WriteScores and then writes it, and LoadFromFile fills the
 * image and then parses it with ReadScores. Ranking everywhere goes through Beats, where a lower
 * time wins and an empty entry (Time -1) is beaten by any time.
 */
#include "data/HighScore.h"

#include <cstring>

#include "classlib/AtomicFile.h"
#include "classlib/ByteReader.h"

namespace mosaro {

namespace {
constexpr char kMagic[4] = {'H', 'G', 'S', 'C'};
}  // namespace

THighScoreData THighScore::GetScore(int level, int index) const {
    if (level < 0 || level >= kLevelCount) return {};
    const auto& list = lists_[static_cast<std::size_t>(level)];
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
    return list[static_cast<std::size_t>(index)];
}

int THighScore::Count(int level) const {
    if (level < 0 || level >= kLevelCount) return 0;
    return static_cast<int>(lists_[static_cast<std::size_t>(level)].size());
}

// GetScore gives the empty entry past the end of a list, so a list shorter than ten always offers
// a place. Example: stored times {30, 45} and time 45: 30 and 45 are not beaten, index 2 is empty,
// so the position is 2.
bool THighScore::IsHighScore(int32_t time, int& position, int level) const {
    position = -1;
    for (int i = 0; i < kRankedEntries; ++i) {
        if (Beats(time, GetScore(level, i))) {
            position = i;
            return true;
        }
    }
    return false;
}

// Level is unsigned, so the upper bound is the only check. The scan stops at the first entry Entry
// beats, so equal times keep their order of arrival. Example: {30, 45} plus 45 goes to index 2.
void THighScore::AddScore(const THighScoreData& entry) {
    if (entry.Level >= kLevelCount) return;
    auto& list = lists_[entry.Level];
    auto at = list.begin();
    while (at != list.end() && !Beats(entry.Time, *at)) ++at;
    list.insert(at, entry);
}

void THighScore::Clear() {
    for (auto& list : lists_) list.clear();
}

void THighScore::WriteScores() {
    ByteWriter out;
    out.Bytes(kMagic, sizeof kMagic);
    for (int level = 0; level < kLevelCount; ++level) {
        const auto& list = lists_[static_cast<std::size_t>(level)];
        if (list.empty()) continue;
        out.U16(static_cast<uint16_t>(kFirstLevelTag + level));
        // The size is written as 0 and patched once the entries are out; it counts the bytes after
        // the size field. Example: one entry "Al" gives 4 + (4 + 2 + 4 + 1) = 15.
        const std::size_t sizeAt = out.Size();
        out.U32(0);
        out.U32(static_cast<uint32_t>(list.size()));
        for (const THighScoreData& e : list) {
            out.String(e.Name);
            out.I32(e.Time);
            out.U8(e.Level);
        }
        out.PatchU32(sizeAt, static_cast<uint32_t>(out.Size() - sizeAt - 4));
    }
    out.U16(kEndTag);
    // The image is emptied first so it holds only the new bytes.
    image_.Clear();
    out.WriteTo(image_);
}

void THighScore::ReadScores() {
    image_.SetPosition(0);
    ByteReader in(image_.Bytes());
    char magic[4];
    in.Bytes(magic, sizeof magic);
    if (std::memcmp(magic, kMagic, sizeof magic) != 0) return;
    for (;;) {
        const uint16_t tag = in.U16();
        if (tag == kEndTag) break;
        // Only the lists whose chunks appear are cleared and refilled; a level with no chunk keeps
        // its current entries.
        if (tag >= kFirstLevelTag && tag < kFirstLevelTag + kLevelCount) {
            auto& list = lists_[static_cast<std::size_t>(tag - kFirstLevelTag)];
            list.clear();
            in.U32();  // the chunk size; the entries say where the chunk ends
            // A count larger than the entries present ends in the read error at the first missing one;
            // nothing is reserved from it.
            const uint32_t count = in.U32();
            for (uint32_t i = 0; i < count; ++i) {
                THighScoreData e;
                e.Name = in.String();
                e.Time = in.I32();
                e.Level = in.U8();
                list.push_back(std::move(e));
            }
        } else {
            // An unknown chunk is passed over by its own size.
            in.Skip(in.U32());
        }
    }
}

void THighScore::SaveToFile(const std::filesystem::path& fileName) {
    WriteScores();
    ReplaceFileAtomically(fileName, image_.Bytes());
}

// The file is opened before the image is cleared, so a failed open leaves the image as it was.
void THighScore::LoadFromFile(const std::filesystem::path& fileName) {
    TFileStream file(fileName, fmOpenRead);
    image_.Clear();
    image_.CopyAllFrom(file);
    ReadScores();
}

}  // namespace mosaro
