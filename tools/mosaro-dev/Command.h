// Subcommands of the developer tool. Each cmd_*.cpp registers one with MOSARO_DEV_COMMAND.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mosaro::dev {

using Args = std::vector<std::string>;
// Returns the process exit code; throws for failures (printed by main).
using CommandFn = std::function<int(const Args& args)>;

struct Command {
    std::string name;   // e.g. "grid", "msr"
    std::string usage;  // one line per form, e.g. "msr dump FILE"
    CommandFn run;
};

bool RegisterCommand(Command command);
const std::vector<Command>& Commands();

// Parses a decimal integer argument or throws std::invalid_argument naming it.
long long ParseInt(const std::string& text, const char* what);

}  // namespace mosaro::dev

#define MOSARO_DEV_CONCAT2(a, b) a##b
#define MOSARO_DEV_CONCAT(a, b) MOSARO_DEV_CONCAT2(a, b)
#define MOSARO_DEV_COMMAND(NAME, USAGE, FN)                                                        \
    static const bool MOSARO_DEV_CONCAT(registered_, __LINE__) =                                   \
        ::mosaro::dev::RegisterCommand({NAME, USAGE, FN})
