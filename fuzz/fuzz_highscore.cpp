// The high-score reader on arbitrary bytes: it must parse or raise EReadError, and a table it
// parsed must survive a write and a re-read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "classlib/Exceptions.h"
#include "data/HighScore.h"

using namespace mosaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    THighScore table;
    table.Image().WriteBuffer(data, size);
    try {
        table.ReadScores();
    } catch (const EReadError&) {
        return 0;
    }
    table.WriteScores();
    const std::vector<uint8_t> written(table.Image().Bytes().begin(), table.Image().Bytes().end());
    THighScore again;
    again.Image().WriteBuffer(written);
    again.ReadScores();
    for (int level = 0; level < THighScore::kLevelCount; ++level) {
        if (again.Count(level) != table.Count(level)) std::abort();
        for (int i = 0; i < table.Count(level); ++i)
            if (!(again.GetScore(level, i) == table.GetScore(level, i))) std::abort();
    }
    return 0;
}
