// mosaro-dev grid: the grid search's result for a piece-count range, picture and board.
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "engine/Grid.h"
#include "tools/mosaro-dev/Command.h"

namespace mosaro::dev {
namespace {

// Narrows ParseInt's long long to int, so a value that parses but does not fit an int, such as
// 3000000000, is refused with the argument's name instead of wrapping.
int ParseIntArg(const std::string& text, const char* what) {
    const long long v = ParseInt(text, what);
    if (v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument(std::string("out of range ") + what + ": " + text);
    return static_cast<int>(v);
}

int Grid(const Args& args) {
    if (args.size() != 6) throw std::invalid_argument("usage: grid MIN MAX PICW PICH BOARDW BOARDH");
    const int min = ParseIntArg(args[0], "MIN");
    const int max = ParseIntArg(args[1], "MAX");
    const int picW = ParseIntArg(args[2], "PICW");
    const int picH = ParseIntArg(args[3], "PICH");
    const int boardW = ParseIntArg(args[4], "BOARDW");
    const int boardH = ParseIntArg(args[5], "BOARDH");
    int cell = 0, knob = 0, cols = 0, rows = 0;
    float scale = 0;
    // The five zero-initialised locals receive ComputeGrid's results, which are then printed in a
    // fixed order.
    ComputeGrid(min, max, picW, picH, cell, knob, cols, rows, scale, boardW, boardH);
    // The count is multiplied in long long, so columns times rows cannot overflow int even for a
    // large grid.
    std::printf("scale %g\ncell %d\nknob %d\ncolumns %d\nrows %d\ncount %lld\n", static_cast<double>(scale), cell,
                knob, cols, rows, static_cast<long long>(cols) * rows);
    return 0;
}

MOSARO_DEV_COMMAND("grid", "grid MIN MAX PICW PICH BOARDW BOARDH", Grid);

}  // namespace
}  // namespace mosaro::dev
