/*
 * Makes uniquely named folders under the system temporary folder, and removes each one with its
 * contents when its ScratchFolder ends.
 */
#include "tests/support/ScratchFolder.h"

#include <atomic>
#include <chrono>
#include <system_error>

namespace mosaro::testing {

std::filesystem::path NewScratchFolder(const std::string& prefix) {
    static std::atomic<unsigned> made{0};
    // The clock's tick count and an atomic counter together keep two folders made in the same tick
    // apart.
    const std::string number =
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" + std::to_string(made++);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / (prefix + number);
    std::filesystem::create_directories(dir);
    return dir;
}

ScratchFolder::ScratchFolder(const std::string& prefix) : path_(NewScratchFolder(prefix)) {}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace mosaro::testing
