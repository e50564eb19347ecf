// A theme platform whose system colours, version and display palette the test sets, installed
// for the fixture's lifetime.
#pragma once

#include <functional>
#include <map>

#include "themes/TXPlatform.h"

namespace mosaro {

class FakeTXPlatform final : public ITXPlatform {
public:
    FakeTXPlatform() { SetTXPlatform(this); }
    ~FakeTXPlatform() override { SetTXPlatform(nullptr); }
    FakeTXPlatform(const FakeTXPlatform&) = delete;
    FakeTXPlatform& operator=(const FakeTXPlatform&) = delete;

    uint32_t SysColor(int index) override {
        auto it = Colors.find(index);
        return it == Colors.end() ? 0 : it->second;
    }
    bool VersionAtLeast(int major, int minor) override {
        return Major > major || (Major == major && Minor >= minor);
    }
    uint32_t NearestColor(uint32_t rgb) override { return Nearest ? Nearest(rgb) : rgb; }

    std::map<int, uint32_t> Colors;
    int Major = 6, Minor = 1;
    std::function<uint32_t(uint32_t)> Nearest;
};

}  // namespace mosaro
