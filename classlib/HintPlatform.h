// What hints need of the platform: the hint window, the measures that place it, and the times.
//
// Windows: TWindowsHintPlatform (win32/HintWindowWin.cpp), installed by
// InstallClasslibWindowsPlatform: a topmost popup window in the system's tooltip colours that
// never takes the focus or the mouse. Headless: HeadlessHintPlatform(), which records what it
// would show; text is measured at a fixed size per character.
#pragma once

#include <cstdint>
#include <string>

#include "classlib/Types.h"

namespace mosaro {

class IHintPlatform {
public:
    virtual ~IHintPlatform() = default;
    // The size of the hint window that shows Text.
    virtual TSize MeasureHint(const std::string& text) = 0;
    // Shows the hint window with Text at Bounds (screen), or moves the one showing there.
    virtual void ShowHintWindow(const std::string& text, const TRect& bounds) = 0;
    virtual void HideHintWindow() = 0;
    // How long the pointer rests before a hint shows, and how long a hint stays, in ms.
    virtual uint32_t HoverTime() = 0;
    virtual uint32_t HideTime() = 0;
    // How far the pointer's shape reaches below its hot spot, in pixels.
    virtual int CursorBelow() = 0;
    // The work area of the monitor that holds Point.
    virtual TRect WorkAreaAt(TPoint point) = 0;
};

// Records the last hint shown (Shown is false once hidden).
class THeadlessHintPlatform final : public IHintPlatform {
public:
    TSize MeasureHint(const std::string& text) override;
    void ShowHintWindow(const std::string& text, const TRect& bounds) override;
    void HideHintWindow() override { Shown = false; }
    uint32_t HoverTime() override { return 400; }
    uint32_t HideTime() override { return 5000; }
    int CursorBelow() override { return 20; }
    TRect WorkAreaAt(TPoint) override { return {0, 0, 1024, 768}; }

    bool Shown = false;
    std::string Text;
    TRect Bounds;
    int ShowCount = 0;
};

// The platform in use: the one installed last, else the headless one.
IHintPlatform& HintPlatform();
// Installs Platform (nullptr: the headless one) and returns the one it replaces.
IHintPlatform* SetHintPlatform(IHintPlatform* platform);
THeadlessHintPlatform& HeadlessHintPlatform();

}  // namespace mosaro
