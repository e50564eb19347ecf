// The system facts the toolbar framework decides on: settings menus follow (submenu delay, flat
// menus, keyboard cues, animation, wheel lines), monitors and work areas, the per-user registry
// values it reads, the keyboard's code page and lead bytes, the menu font and the menu sounds.
//
// Two small interfaces: ITBRegistry (the two per-user values) and ITBSysSettings (everything
// else). Windows supplies both in win32/; elsewhere a headless stand-in answers with fixed
// defaults; tests install fakes. The decisions made from the raw facts (defaults, fallbacks,
// limits) are the portable functions at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "classlib/Types.h"

namespace mosaro {

// A per-user registry value as read into a buffer of a given size.
enum class TRegStatus : uint8_t {
    Ok,        // read completely
    NoKey,     // the key cannot be opened
    NoValue,   // the key exists, the value does not
    MoreData,  // the value is longer than the buffer
    Failed,    // any other failure
};
struct TRegValue {
    TRegStatus Status = TRegStatus::NoKey;
    bool IsString = false;
    // The bytes read (strings without their terminator). Wide strings are turned into ANSI.
    std::string Data;
};

class ITBRegistry {
public:
    virtual ~ITBRegistry() = default;
    // Reads Value (empty: the key's default value) under HKEY_CURRENT_USER\Key into a buffer of
    // MaxBytes bytes, as narrow or as wide text.
    virtual TRegValue ReadCurrentUser(const std::string& key, const std::string& value, std::size_t maxBytes,
                                      bool wide) = 0;
};

struct TTBOsVersion {
    bool NT = true;
    int Major = 6;
    int Minor = 1;
};

struct TTBMonitor {
    TRect Bounds;
    TRect WorkArea;
};

// A font as the framework names it; the Windows side makes the GDI font.
struct TTBFontSpec {
    std::string Name = "MS Sans Serif";
    int Height = -11;  // character height when negative, cell height when positive
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    friend bool operator==(const TTBFontSpec&, const TTBFontSpec&) = default;
};

class ITBSysSettings {
public:
    virtual ~ITBSysSettings() = default;

    virtual TTBOsVersion Version() = 0;
    // The system's values; nullopt when they cannot be read.
    virtual std::optional<int> MenuShowDelay() = 0;
    virtual std::optional<bool> FlatMenu() = 0;
    virtual std::optional<bool> KeyboardCues() = 0;
    virtual std::optional<bool> MenuAnimation() = 0;
    virtual std::optional<bool> MenuFade() = 0;
    virtual std::optional<uint32_t> WheelScrollLines() = 0;
    // Popups drop right-aligned under a toolbar item when nonzero.
    virtual int MenuDropAlignment() = 0;
    virtual int MenuCheckWidth() = 0;

    virtual int MonitorCount() = 0;
    // The monitor nearest to the rectangle or point; nullopt without the multi-monitor functions.
    virtual std::optional<TTBMonitor> MonitorNearestRect(const TRect& r) = 0;
    virtual std::optional<TTBMonitor> MonitorNearestPoint(TPoint p) = 0;
    virtual std::optional<TRect> PrimaryWorkArea() = 0;
    virtual TSize ScreenSize() = 0;

    // The ANSI code page of the keyboard layout's locale as the system states it (0: none), and
    // whether that number is a valid code page.
    virtual int InputLocaleCodePage() = 0;
    virtual bool IsValidCodePage(int codePage) = 0;
    virtual bool IsLeadByte(uint8_t byte) = 0;
    // Whether two texts are the same but for case, as the user's locale compares text.
    virtual bool SameTextIgnoreCase(const std::string& a, const std::string& b) = 0;

    virtual bool ActiveWindowExists() = 0;
    virtual TTBFontSpec MenuFont() = 0;
    // Plays a system sound alias asynchronously, without default sound, not stopping a playing one.
    virtual void PlaySoundAlias(const std::string& alias) = 0;
};

// The interfaces in use: the ones installed last, else the headless ones.
ITBRegistry& TBRegistry();
ITBSysSettings& TBSysSettings();
// Install (nullptr: the headless one) and return the one replaced. The caller keeps the object
// alive while installed. Installing either also forgets the remembered "MenuShowDelay" value.
ITBRegistry* SetTBRegistry(ITBRegistry* registry);
ITBSysSettings* SetTBSysSettings(ITBSysSettings* settings);
// Without a window system: no registry values; a 1024 x 768 screen and the defaults of a fresh
// system.
ITBRegistry& HeadlessTBRegistry();
ITBSysSettings& HeadlessTBSysSettings();

// --- Decisions ---------------------------------------------------------------------------------

// The per-user "MenuShowDelay" value: 400 when the key or value is missing; 0 when it is not a
// string, cannot be read (32 bytes at most) or is not a number.
int GetMenuShowDelay();
// 400 before Windows 4; else the system's menu show delay, falling back to GetMenuShowDelay read
// once per process. Never negative.
int GetSubmenuDelay();
// Whether the sound event Name ("MenuPopup", "MenuCommand") has a current sound; True before
// Windows NT 5.0.
bool IsSoundEventEnabled(const std::string& name);
bool IsWindowsXP();
bool AreFlatMenusEnabled();
bool AreKeyboardCuesEnabled();
// The keyboard locale's ANSI code page, 0 when it is not a valid code page.
int GetInputLocaleCodePage();
bool ApplicationIsActive();
// The system's wheel scroll lines, 3 when the setting cannot be read.
uint32_t GetWheelScrollLines();

// The monitor nearest to the rectangle or point: its work area, or its whole rectangle. With one
// monitor (or without the multi-monitor functions) the primary work area or the screen.
TRect GetRectOfMonitorContainingRect(const TRect& r, bool workArea);
TRect GetRectOfMonitorContainingPoint(TPoint p, bool workArea);

}  // namespace mosaro
