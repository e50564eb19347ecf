// The Windows answers to the framework's system questions and its per-user registry reads.
#include <windows.h>

#include <mmsystem.h>

#include <cstring>
#include <vector>

#include "toolbars/TBSettings.h"
#include "toolbars/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

// The keys are opened read-only; a buffer one wider than asked keeps a string that fills it
// exactly terminated.
class Win32Registry final : public ITBRegistry {
public:
    // Reads one value under HKEY_CURRENT_USER, at most maxBytes of it. A missing value gives
    // NoValue, a longer one gives MoreData, other errors give Failed, and a key that will not open
    // leaves the default status.
    TRegValue ReadCurrentUser(const std::string& key, const std::string& value, std::size_t maxBytes,
                              bool wide) override {
        TRegValue result;
        HKEY k = nullptr;
        if (wide) {
            const std::wstring wkey = Widen(key);
            if (RegOpenKeyExW(HKEY_CURRENT_USER, wkey.c_str(), 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS) return result;
        } else {
            if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS) return result;
        }
        std::vector<BYTE> buffer(maxBytes + 2, 0);
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(maxBytes);
        LONG rc;
        if (wide) {
            const std::wstring wvalue = Widen(value);
            // An empty value name passes nullptr, which reads the key's default value.
            rc = RegQueryValueExW(k, value.empty() ? nullptr : wvalue.c_str(), nullptr, &type, buffer.data(), &size);
        } else {
            rc = RegQueryValueExA(k, value.empty() ? nullptr : value.c_str(), nullptr, &type, buffer.data(), &size);
        }
        // The key is closed before any status check, so every return leaves it closed.
        RegCloseKey(k);
        if (rc == ERROR_FILE_NOT_FOUND) {
            result.Status = TRegStatus::NoValue;
            return result;
        }
        if (rc == ERROR_MORE_DATA) {
            result.Status = TRegStatus::MoreData;
            return result;
        }
        if (rc != ERROR_SUCCESS) {
            result.Status = TRegStatus::Failed;
            return result;
        }
        result.Status = TRegStatus::Ok;
        // Only REG_SZ and REG_EXPAND_SZ count as strings.
        result.IsString = type == REG_SZ || type == REG_EXPAND_SZ;
        if (size > maxBytes) size = static_cast<DWORD>(maxBytes);
        if (wide) {
            // The byte count is halved, so 11 bytes give 5 characters and the odd byte is dropped.
            std::wstring w(reinterpret_cast<const wchar_t*>(buffer.data()), size / sizeof(wchar_t));
            while (!w.empty() && w.back() == L'\0') w.pop_back();
            // Characters at or above 0x80 become '?', so "é" reads back as "?".
            for (wchar_t c : w) result.Data += static_cast<char>(c < 0x80 ? c : '?');
        } else {
            result.Data.assign(reinterpret_cast<const char*>(buffer.data()), size);
            while (!result.Data.empty() && result.Data.back() == '\0') result.Data.pop_back();
        }
        return result;
    }

private:
    static std::wstring Widen(const std::string& s) {
        std::wstring w;
        // Each byte is zero-extended, so ASCII keeps its meaning and bytes from 0x80 up become the
        // code points U+0080 to U+00FF.
        for (char c : s) w += static_cast<wchar_t>(static_cast<unsigned char>(c));
        return w;
    }
};

template <typename F>
F UserProc(const char* name) {
    HMODULE user = GetModuleHandleA("user32.dll");
    // Resolved at run time from user32.dll; nullptr when the module or the export is missing.
    return user ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user, name))) : nullptr;
}

std::optional<bool> SpiBool(UINT action) {
    BOOL v = FALSE;
    // A failing call gives nullopt, which callers can tell apart from a setting that is off.
    if (!SystemParametersInfoA(action, 0, &v, 0)) return std::nullopt;
    return v != FALSE;
}

class Win32Settings final : public ITBSysSettings {
public:
    TTBOsVersion Version() override {
        OSVERSIONINFOA info{};
        info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        // On failure the version is value-initialized.
        if (!GetVersionExA(&info)) return {};
#pragma GCC diagnostic pop
        return {info.dwPlatformId == VER_PLATFORM_WIN32_NT, static_cast<int>(info.dwMajorVersion),
                static_cast<int>(info.dwMinorVersion)};
    }
    std::optional<int> MenuShowDelay() override {
        DWORD v = 0;
        // The delay is returned as the system reports it, in milliseconds.
        if (!SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &v, 0)) return std::nullopt;
        return static_cast<int>(v);
    }
    std::optional<bool> FlatMenu() override { return SpiBool(SPI_GETFLATMENU); }
    std::optional<bool> KeyboardCues() override { return SpiBool(SPI_GETKEYBOARDCUES); }
    std::optional<bool> MenuAnimation() override { return SpiBool(SPI_GETMENUANIMATION); }
    std::optional<bool> MenuFade() override { return SpiBool(SPI_GETMENUFADE); }
    std::optional<uint32_t> WheelScrollLines() override {
        UINT v = 0;
        if (!SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &v, 0)) return std::nullopt;
        return v;
    }
    int MenuDropAlignment() override { return GetSystemMetrics(SM_MENUDROPALIGNMENT); }
    int MenuCheckWidth() override { return GetSystemMetrics(SM_CXMENUCHECK); }
    int MonitorCount() override { return GetSystemMetrics(SM_CMONITORS); }
    std::optional<TTBMonitor> MonitorNearestRect(const TRect& r) override {
        using FromRect = HMONITOR(WINAPI*)(LPCRECT, DWORD);
        // Resolved once per process and kept in a function-local static.
        static const auto fromRect = UserProc<FromRect>("MonitorFromRect");
        // All four monitor functions must exist, not just the one used here.
        if (!fromRect || !HaveMonitorApi()) return std::nullopt;
        RECT rc{r.Left, r.Top, r.Right, r.Bottom};
        // The nearest monitor is taken, so a rectangle lying off every screen still gets one.
        return Info(fromRect(&rc, MONITOR_DEFAULTTONEAREST));
    }
    std::optional<TTBMonitor> MonitorNearestPoint(TPoint p) override {
        using FromPoint = HMONITOR(WINAPI*)(POINT, DWORD);
        static const auto fromPoint = UserProc<FromPoint>("MonitorFromPoint");
        if (!fromPoint || !HaveMonitorApi()) return std::nullopt;
        return Info(fromPoint(POINT{p.X, p.Y}, MONITOR_DEFAULTTONEAREST));
    }
    std::optional<TRect> PrimaryWorkArea() override {
        RECT r{};
        if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0)) return std::nullopt;
        return TRect{r.left, r.top, r.right, r.bottom};
    }
    TSize ScreenSize() override { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
    int InputLocaleCodePage() override {
        // The low word of the keyboard layout handle, its language id, serves as the locale.
        const LCID locale = LOWORD(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0)));
        char buf[16] = {};
        if (!GetLocaleInfoA(locale, LOCALE_IDEFAULTANSICODEPAGE, buf, sizeof(buf))) return 0;
        // The code page comes back as decimal text and is parsed by atoi; a failed lookup gives 0.
        return std::atoi(buf);
    }
    bool IsValidCodePage(int codePage) override { return ::IsValidCodePage(static_cast<UINT>(codePage)) != FALSE; }
    bool IsLeadByte(uint8_t byte) override { return IsDBCSLeadByte(byte) != FALSE; }
    bool SameTextIgnoreCase(const std::string& a, const std::string& b) override {
        return SameTextIgnoreCaseIn(LOCALE_USER_DEFAULT, a, b);
    }
    bool ActiveWindowExists() override { return GetActiveWindow() != nullptr; }
    TTBFontSpec MenuFont() override {
        // The structure as it was before the padded-border field, whatever WINVER says.
        NONCLIENTMETRICSA metrics{};
        const UINT size = offsetof(NONCLIENTMETRICSA, lfMessageFont) + sizeof(LOGFONTA);
        metrics.cbSize = size;
        TTBFontSpec spec;
        // On failure the spec keeps its defaults. Bold means a weight of FW_BOLD or more, so a
        // weight of 600 is not bold.
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, size, &metrics, 0)) {
            spec.Name = metrics.lfMenuFont.lfFaceName;
            spec.Height = metrics.lfMenuFont.lfHeight;
            spec.Bold = metrics.lfMenuFont.lfWeight >= FW_BOLD;
            spec.Italic = metrics.lfMenuFont.lfItalic != 0;
            spec.Underline = metrics.lfMenuFont.lfUnderline != 0;
            spec.StrikeOut = metrics.lfMenuFont.lfStrikeOut != 0;
        }
        return spec;
    }
    void PlaySoundAlias(const std::string& alias) override {
        // The call returns at once, plays nothing when the alias is missing, and leaves a sound
        // already playing undisturbed.
        PlaySoundA(alias.c_str(), nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
    }

private:
    static bool HaveMonitorApi() {
        static const bool all = UserProc<void*>("MonitorFromRect") && UserProc<void*>("MonitorFromPoint") &&
                                UserProc<void*>("MonitorFromWindow") && UserProc<void*>("GetMonitorInfoA");
        return all;
    }
    static std::optional<TTBMonitor> Info(HMONITOR monitor) {
        using GetInfo = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
        static const auto getInfo = UserProc<GetInfo>("GetMonitorInfoA");
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        // A null monitor or a failed query gives nullopt.
        if (!monitor || !getInfo || !getInfo(monitor, &info)) return std::nullopt;
        return TTBMonitor{{info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom},
                          {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom}};
    }
};

}  // namespace

bool SameTextIgnoreCaseIn(unsigned long locale, const std::string& a, const std::string& b) {
    // The locale's own code page reads the bytes.
    return CompareStringA(static_cast<LCID>(locale), NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

ITBRegistry& WindowsTBRegistry() {
    // One process-wide instance, created on first call.
    static Win32Registry registry;
    return registry;
}

ITBSysSettings& WindowsTBSysSettings() {
    static Win32Settings settings;
    return settings;
}

}  // namespace mosaro
