// Folders of a test's own for the files it writes.
#pragma once

#include <filesystem>
#include <string>

namespace mosaro::testing {

// A new empty folder under the temporary folder, named Prefix and a number of this moment and of
// this program's count, so test cases running side by side never share one.
std::filesystem::path NewScratchFolder(const std::string& prefix);

// A new empty folder (as NewScratchFolder makes) removed with everything in it when this ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "mosaro-test-");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace mosaro::testing
