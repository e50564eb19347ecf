// Fakes of the toolbar framework's system interfaces: settings with every answer a plain field,
// a registry of values set by the test, and a click window whose posted clicks the test delivers.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "tests/support/ScopedInstall.h"
#include "toolbars/TBClickQueue.h"
#include "toolbars/TBSettings.h"
#include "toolbars/TBText.h"

namespace mosaro::testing {

// Each override hands back the matching public field unchanged, so a test sets fields before the
// code under test reads them; an empty optional reaches the caller as an empty optional.
class FakeTBSysSettings : public ITBSysSettings {
public:
    TTBOsVersion version;
    std::optional<int> menuShowDelay = 400;
    std::optional<bool> flatMenu = false, keyboardCues = true, menuAnimation = false, menuFade = false;
    std::optional<uint32_t> wheelLines = 3;
    int dropAlignment = 0;
    int menuCheckWidth = 13;
    int monitorCount = 1;
    std::vector<TTBMonitor> monitors;  // used when monitorCount > 1
    bool monitorApi = true;
    std::optional<TRect> workArea = TRect{0, 0, 1024, 740};
    TSize screen{1024, 768};
    int codePage = 1252;
    bool codePageValid = true;
    TLeadByteRule leadByte = nullptr;
    bool activeWindow = true;
    TTBFontSpec menuFont;
    std::vector<std::string> sounds;

    TTBOsVersion Version() override { return version; }
    std::optional<int> MenuShowDelay() override { return menuShowDelay; }
    std::optional<bool> FlatMenu() override { return flatMenu; }
    std::optional<bool> KeyboardCues() override { return keyboardCues; }
    std::optional<bool> MenuAnimation() override { return menuAnimation; }
    std::optional<bool> MenuFade() override { return menuFade; }
    std::optional<uint32_t> WheelScrollLines() override { return wheelLines; }
    int MenuDropAlignment() override { return dropAlignment; }
    int MenuCheckWidth() override { return menuCheckWidth; }
    int MonitorCount() override { return monitorCount; }
    // The rectangle is reduced to its midpoint with integer division, e.g. {Left 0, Top 0, Right
    // 101, Bottom 51} gives (50, 25), and that point picks the monitor.
    std::optional<TTBMonitor> MonitorNearestRect(const TRect& r) override {
        return Nearest(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    std::optional<TTBMonitor> MonitorNearestPoint(TPoint p) override { return Nearest(p); }
    std::optional<TRect> PrimaryWorkArea() override { return workArea; }
    TSize ScreenSize() override { return screen; }
    int InputLocaleCodePage() override { return codePage; }
    bool IsValidCodePage(int) override { return codePageValid; }
    // With no rule installed, no byte counts as a lead byte.
    bool IsLeadByte(uint8_t b) override { return leadByte && leadByte(b); }
    // Letters pair as in the keyboard's code page.
    bool SameTextIgnoreCase(const std::string& a, const std::string& b) override {
        // The comparison depends on codePage, so a test that changes codePage also changes which
        // letters match.
        return AnsiSameTextIgnoreCase(a, b, codePage);
    }
    bool ActiveWindowExists() override { return activeWindow; }
    TTBFontSpec MenuFont() override { return menuFont; }
    // Sounds are only recorded in order, so a test can check which aliases were played and how
    // often.
    void PlaySoundAlias(const std::string& alias) override { sounds.push_back(alias); }

private:
    // Nearest reads only monitorApi and the monitor list, not monitorCount; it returns nothing
    // when the API is off or the list is empty, and otherwise the monitor with the smallest
    // squared distance from the point to its bounds.
    std::optional<TTBMonitor> Nearest(TPoint p) {
        if (!monitorApi || monitors.empty()) return std::nullopt;
        const TTBMonitor* best = &monitors[0];
        long long bestD = -1;
        for (const auto& m : monitors) {
            // Right and Bottom are exclusive, so a point on them is one pixel outside: with
            // monitors [0,1024) and [1024,2048), X = 1024 is 1 from the first and 0 from the
            // second, and the second wins.
            const long long dx = p.X < m.Bounds.Left ? m.Bounds.Left - p.X : p.X >= m.Bounds.Right ? p.X - m.Bounds.Right + 1 : 0;
            const long long dy = p.Y < m.Bounds.Top ? m.Bounds.Top - p.Y : p.Y >= m.Bounds.Bottom ? p.Y - m.Bounds.Bottom + 1 : 0;
            const long long d = dx * dx + dy * dy;
            // The strict comparison keeps the earlier monitor on a tie, so a point inside two
            // overlapping monitors goes to the first listed.
            if (bestD < 0 || d < bestD) {
                bestD = d;
                best = &m;
            }
        }
        return *best;
    }
};

// Values are keyed by (key, value name); reads counts every lookup, so a test can check caching or
// the number of queries.
class FakeTBRegistry : public ITBRegistry {
public:
    std::map<std::pair<std::string, std::string>, TRegValue> values;
    std::vector<std::string> keys;  // keys that exist without values
    int reads = 0;

    // The trailing flag is ignored by this fake.
    TRegValue ReadCurrentUser(const std::string& key, const std::string& value, std::size_t maxBytes, bool) override {
        ++reads;
        auto it = values.find({key, value});
        // A missing value comes back with TRegValue's default status, unless its key is listed in
        // keys or holds some other value; then it reports NoValue, i.e. the key exists but this
        // value does not.
        if (it == values.end()) {
            TRegValue v;
            for (const auto& k : keys)
                if (k == key) v.Status = TRegStatus::NoValue;
            for (const auto& [kv, _] : values)
                if (kv.first == key) v.Status = TRegStatus::NoValue;
            return v;
        }
        TRegValue v = it->second;
        // An Ok value longer than maxBytes becomes MoreData with the string flag kept and no data,
        // e.g. 10 stored bytes read with maxBytes 8; stored non-Ok statuses return as they are
        // whatever their size.
        if (v.Status == TRegStatus::Ok && v.Data.size() > maxBytes) return {TRegStatus::MoreData, v.IsString, {}};
        return v;
    }
    void SetString(const std::string& key, const std::string& value, const std::string& data) {
        // Overwrites any earlier entry for the same key and value name.
        values[{key, value}] = {TRegStatus::Ok, true, data};
    }
};

// Collects posted clicks; DeliverAll runs them in posting order.
class FakeClickPlatform : public ITBClickPlatform {
public:
    std::vector<std::pair<bool, int>> posted;
    int windowsDestroyed = 0;

    void PostClick(bool argument, int index) override { posted.emplace_back(argument, index); }
    void DestroyClickWindow() override {
        ++windowsDestroyed;
        // Clicks still queued when the window goes are dropped and never delivered.
        posted.clear();
    }
    void DeliverAll() {
        // Each click is taken off the front before it is delivered, so a click posted during
        // delivery joins the back and is run by this same loop, and a window destroyed
        // mid-delivery stops the rest.
        while (!posted.empty()) {
            auto [arg, index] = posted.front();
            posted.erase(posted.begin());
            DeliverQueuedClick(arg, index);
        }
    }
};

// Installs the fakes for a scope.
struct ScopedTBFakes {
    // The fakes are declared before the installers, so they exist when each installer receives
    // them and are destroyed only after all installers.
    FakeTBSysSettings settings;
    FakeTBRegistry registry;
    FakeClickPlatform clicks;

private:
    ScopedInstall<ITBSysSettings> installSettings_{&SetTBSysSettings, settings};
    ScopedInstall<ITBRegistry> installRegistry_{&SetTBRegistry, registry};
    ScopedInstall<ITBClickPlatform> installClicks_{&SetTBClickPlatform, clicks};
};

}  // namespace mosaro::testing
