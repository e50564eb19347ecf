/*
 * Reads system settings and per-user registry values through replaceable interfaces, and falls
 * back to built-in headless versions while none is installed. The two setters swap in a new source
 * and return the previous one. Each setter also drops the cached menu show delay, so the next
 * GetSubmenuDelay reads it again from the new source. The query functions below each consult the
 * active settings, apply version checks, and substitute defaults where a value is unavailable.
 */
#include "toolbars/TBSettings.h"

#include <cctype>
#include <climits>
#include <utility>

#include "toolbars/TBText.h"

namespace mosaro {

namespace {

// Null until set; the accessors below then use the headless objects.
ITBRegistry* installedRegistry = nullptr;
ITBSysSettings* installedSettings = nullptr;
// The "MenuShowDelay" value once read (process-wide, as the system setting is).
std::optional<int> rememberedShowDelay;

// Builds without a window system: no registry values, a 1024 x 768 screen and the defaults of a
// fresh system.
class HeadlessRegistry final : public ITBRegistry {
public:
    // Every read returns a default-constructed value.
    TRegValue ReadCurrentUser(const std::string&, const std::string&, std::size_t, bool) override { return {}; }
};

class HeadlessSettings final : public ITBSysSettings {
public:
    TTBOsVersion Version() override { return {}; }
    std::optional<int> MenuShowDelay() override { return 400; }
    std::optional<bool> FlatMenu() override { return false; }
    std::optional<bool> KeyboardCues() override { return true; }
    std::optional<bool> MenuAnimation() override { return false; }
    std::optional<bool> MenuFade() override { return false; }
    std::optional<uint32_t> WheelScrollLines() override { return 3; }
    int MenuDropAlignment() override { return 0; }
    int MenuCheckWidth() override { return 13; }
    int MonitorCount() override { return 1; }
    // Monitor lookups fail, so the monitor functions fall back to the screen or work area below.
    std::optional<TTBMonitor> MonitorNearestRect(const TRect&) override { return std::nullopt; }
    std::optional<TTBMonitor> MonitorNearestPoint(TPoint) override { return std::nullopt; }
    std::optional<TRect> PrimaryWorkArea() override { return TRect{0, 0, 1024, 768}; }
    TSize ScreenSize() override { return {1024, 768}; }
    int InputLocaleCodePage() override { return 1252; }
    bool IsValidCodePage(int codePage) override { return codePage == 1252; }
    bool IsLeadByte(uint8_t) override { return false; }
    bool SameTextIgnoreCase(const std::string& a, const std::string& b) override {
        return AnsiSameTextIgnoreCase(a, b, 1252);
    }
    bool ActiveWindowExists() override { return false; }
    TTBFontSpec MenuFont() override { return {}; }
    void PlaySoundAlias(const std::string&) override {}
};

// The class library's string-to-integer conversion: optional blanks and sign, decimal digits (or
// "$" and hex digits); nullopt for anything else or a value outside 32 bits.
std::optional<int> StrToIntOpt(const std::string& s) {
    // For example, " -42" gives -42, "$1F" gives 31 and "-$10" gives -16. An empty string, a lone
    // sign and "12a" give nullopt. Only spaces count as blanks.
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    }
    if (i >= s.size()) return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        const int c = static_cast<unsigned char>(s[i]);
        int d;
        if (std::isdigit(c)) {
            d = c - '0';
        } else if (base == 16 && std::isxdigit(c)) {
            // Hex letters of either case map to 10 to 15.
            d = std::tolower(c) - 'a' + 10;
        } else {
            return std::nullopt;
        }
        v = v * base + d;
        // The guard allows INT_MAX + 1 during accumulation, so "-2147483648" parses; the positive
        // value is rejected below.
        if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

// Function-local statics: one instance each per process, built on first use.
ITBRegistry& HeadlessTBRegistry() {
    static HeadlessRegistry registry;
    return registry;
}
ITBSysSettings& HeadlessTBSysSettings() {
    static HeadlessSettings settings;
    return settings;
}

ITBRegistry& TBRegistry() { return installedRegistry ? *installedRegistry : HeadlessTBRegistry(); }
ITBSysSettings& TBSysSettings() { return installedSettings ? *installedSettings : HeadlessTBSysSettings(); }

ITBRegistry* SetTBRegistry(ITBRegistry* registry) {
    // The cache is dropped so the next GetSubmenuDelay reads from the new source.
    rememberedShowDelay.reset();
    return std::exchange(installedRegistry, registry);
}
ITBSysSettings* SetTBSysSettings(ITBSysSettings* settings) {
    rememberedShowDelay.reset();
    return std::exchange(installedSettings, settings);
}

int GetMenuShowDelay() {
    // A missing key or value gives 400. A non-string value, an unparsable string or any other
    // status gives 0.
    const TRegValue v = TBRegistry().ReadCurrentUser("Control Panel\\Desktop", "MenuShowDelay", 32, false);
    switch (v.Status) {
        case TRegStatus::NoKey:
        case TRegStatus::NoValue:
            return 400;
        case TRegStatus::Ok:
            if (!v.IsString) return 0;
            return StrToIntOpt(v.Data).value_or(0);
        default:
            return 0;
    }
}

int GetSubmenuDelay() {
    ITBSysSettings& s = TBSysSettings();
    int result;
    // Below major version 4 the delay is 400. Otherwise the settings value is used when present,
    // and failing that the registry value, read once and cached. Negative results become 0.
    if (s.Version().Major < 4) {
        result = 400;
    } else if (auto d = s.MenuShowDelay()) {
        result = *d;
    } else {
        if (!rememberedShowDelay) rememberedShowDelay = GetMenuShowDelay();
        result = *rememberedShowDelay;
    }
    return result < 0 ? 0 : result;
}

bool IsSoundEventEnabled(const std::string& name) {
    const TTBOsVersion v = TBSysSettings().Version();
    // Below NT version 5 every sound counts as enabled. Otherwise the event's current registry
    // value is read. MoreData, meaning a value longer than the 8 requested, counts as enabled;
    // otherwise only a non-empty value whose first character is not NUL does.
    if (!(v.NT && v.Major >= 5)) return true;
    const TRegValue r =
        TBRegistry().ReadCurrentUser("AppEvents\\Schemes\\Apps\\.Default\\" + name + "\\.Current", "", 8, true);
    if (r.Status == TRegStatus::MoreData) return true;
    return r.Status == TRegStatus::Ok && !r.Data.empty() && r.Data[0] != '\0';
}

bool IsWindowsXP() {
    const TTBOsVersion v = TBSysSettings().Version();
    // True for NT 5.1 and later. For example, 6.0 yes, 5.0 no, and never for non-NT versions.
    return v.NT && (v.Major > 5 || (v.Major == 5 && v.Minor >= 1));
}

bool AreFlatMenusEnabled() { return IsWindowsXP() && TBSysSettings().FlatMenu().value_or(false); }

bool AreKeyboardCuesEnabled() {
    const TTBOsVersion v = TBSysSettings().Version();
    // Below major version 5 cues are always on; otherwise the setting is used, defaulting to true.
    if (v.Major < 5) return true;
    return TBSysSettings().KeyboardCues().value_or(true);
}

int GetInputLocaleCodePage() {
    ITBSysSettings& s = TBSysSettings();
    const int cp = s.InputLocaleCodePage();
    // Returns 0 when the reported code page is 0 or not valid.
    return (cp != 0 && s.IsValidCodePage(cp)) ? cp : 0;
}

bool ApplicationIsActive() { return TBSysSettings().ActiveWindowExists(); }

// 3 when the setting is unavailable.
uint32_t GetWheelScrollLines() { return TBSysSettings().WheelScrollLines().value_or(3); }

namespace {

TRect SingleMonitorRect(bool workArea) {
    ITBSysSettings& s = TBSysSettings();
    if (workArea) {
        // Without a work area, the full screen size is used even when a work area was asked for.
        if (auto r = s.PrimaryWorkArea()) return *r;
    }
    const TSize sz = s.ScreenSize();
    return {0, 0, sz.cx, sz.cy};
}

}  // namespace

TRect GetRectOfMonitorContainingRect(const TRect& r, bool workArea) {
    ITBSysSettings& s = TBSysSettings();
    // The nearest-monitor lookup is tried only with more than one monitor; otherwise, or when it
    // fails, the single-monitor rectangle is used.
    if (s.MonitorCount() > 1) {
        if (auto m = s.MonitorNearestRect(r)) return workArea ? m->WorkArea : m->Bounds;
    }
    return SingleMonitorRect(workArea);
}

TRect GetRectOfMonitorContainingPoint(TPoint p, bool workArea) {
    ITBSysSettings& s = TBSysSettings();
    if (s.MonitorCount() > 1) {
        if (auto m = s.MonitorNearestPoint(p)) return workArea ? m->WorkArea : m->Bounds;
    }
    return SingleMonitorRect(workArea);
}

}  // namespace mosaro
