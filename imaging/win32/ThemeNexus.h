// TThemeNexus: the imaging library's small visual-styles helper. It binds the visual-styles
// library, owns a hidden utility window and, when the application is themed, keeps theme handles
// for "SCROLLBAR" and "GLOBALS" open on it, reopening everything when the theme changes.
#pragma once

#include <windows.h>

namespace mosaro {

class TThemeNexus {
public:
    TThemeNexus();
    ~TThemeNexus();
    TThemeNexus(const TThemeNexus&) = delete;
    TThemeNexus& operator=(const TThemeNexus&) = delete;

    // Whether the visual-styles library is bound (all of its required entry points present).
    bool Loaded() const { return library_ != nullptr; }
    HWND Window() const { return window_; }
    bool HandlesOpen() const { return scrollBarTheme_ != nullptr || globalsTheme_ != nullptr; }

private:
    using HTHEME_ = HANDLE;
    using OpenThemeDataFn = HTHEME_(WINAPI*)(HWND, LPCWSTR);
    using CloseThemeDataFn = HRESULT(WINAPI*)(HTHEME_);
    using BoolFn = BOOL(WINAPI*)();

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Open();
    void Close();

    HMODULE library_ = nullptr;
    OpenThemeDataFn openThemeData_ = nullptr;
    CloseThemeDataFn closeThemeData_ = nullptr;
    BoolFn isThemeActive_ = nullptr;
    BoolFn isAppThemed_ = nullptr;
    HWND window_ = nullptr;
    HTHEME_ scrollBarTheme_ = nullptr;
    HTHEME_ globalsTheme_ = nullptr;
};

// The one instance, made first by the themes' start-up (StartThemes) and freed last by its
// shut-down.
void StartThemeNexus();
void StopThemeNexus();
TThemeNexus* ThemeNexus();

}  // namespace mosaro
