// mosaro-dev: inspects and makes the game's files, for developers and test fixtures.
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "tools/mosaro-dev/Command.h"

namespace mosaro::dev {

namespace {
// A function-local static is built on first use, so commands registered from other files' static
// initializers find it ready whatever order the files are initialised in.
std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}
}  // namespace

// Always returns true.
bool RegisterCommand(Command command) {
    Registry().push_back(std::move(command));
    return true;
}

const std::vector<Command>& Commands() { return Registry(); }

// Base 0 accepts decimal, 0x hex and leading-zero octal: "0x1F" gives 31 and "017" gives 15. Empty
// text, out-of-range values and trailing characters such as "12abc" all end as invalid_argument
// naming what.
long long ParseInt(const std::string& text, const char* what) {
    std::size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(text, &used, 0);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) throw std::invalid_argument(std::string("bad ") + what + ": " + text);
    return v;
}

}  // namespace mosaro::dev

namespace {

int Usage() {
    std::fprintf(stderr, "usage: mosaro-dev COMMAND ...\n");
    for (const auto& c : mosaro::dev::Commands()) std::fprintf(stderr, "  mosaro-dev %s\n", c.usage.c_str());
    return 2;
}

int Version(const mosaro::dev::Args&) {
    std::printf("mosaro-dev %s\n", MOSARO_VERSION);
    return 0;
}

MOSARO_DEV_COMMAND("version", "version", Version);

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string name = argv[1];
    mosaro::dev::Args args(argv + 2, argv + argc);
    // The first registered command with the name runs. An exception from it becomes a message and
    // exit code 1, and an unknown name falls through to the usage with exit code 2.
    for (const auto& c : mosaro::dev::Commands()) {
        if (c.name != name) continue;
        try {
            return c.run(args);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mosaro-dev %s: %s\n", name.c_str(), e.what());
            return 1;
        }
    }
    return Usage();
}
