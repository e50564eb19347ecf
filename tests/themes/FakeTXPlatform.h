// System colours, a version, a display palette and a scroll-bar width that the test sets,
// installed (through the imaging and theme installers) for the fixture's lifetime; what they
// replaced is put back.
#pragma once

#include <functional>
#include <map>

#include "imaging/ColorConvert.h"
#include "themes/TXPlatform.h"

namespace mosaro {

class FakeTXPlatform final : public ITXPlatform, public ISystemColors {
public:
    FakeTXPlatform() : previousColors_(SetSystemColors(this)), previous_(SetTXPlatform(this)) {}
    ~FakeTXPlatform() override {
        SetTXPlatform(previous_);
        SetSystemColors(previousColors_);
    }
    FakeTXPlatform(const FakeTXPlatform&) = delete;
    FakeTXPlatform& operator=(const FakeTXPlatform&) = delete;

    uint32_t ColorRef(int index) override {
        auto it = Colors.find(index);
        return it == Colors.end() ? 0 : it->second;
    }
    bool VersionAtLeast(int major, int minor) override {
        return Major > major || (Major == major && Minor >= minor);
    }
    uint32_t NearestColor(uint32_t rgb) override { return Nearest ? Nearest(rgb) : rgb; }
    int ScrollBarWidth() override { return ScrollBar; }

    std::map<int, uint32_t> Colors;
    int Major = 6, Minor = 1;
    int ScrollBar = 17;
    std::function<uint32_t(uint32_t)> Nearest;

private:
    ISystemColors* previousColors_;
    ITXPlatform* previous_;
};

}  // namespace mosaro
