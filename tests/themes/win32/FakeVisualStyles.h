// A visual-styles library of the tests' own, installed in place of the system's while an object
// of FakeVisualStyles lives: styles are in use, each class name opens a handle of its own, the
// part sizes, margins and content insets are what the test sets, and every part drawn is recorded
// (and filled with a colour of its part number, so that shots show where it lies). The themes see
// it through the theme manager, which is refreshed with visual styles on at the start and off at
// the end.
#pragma once

#include <windows.h>
#include <uxtheme.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "classlib/win32/GdiHandle.h"
#include "themes/TXThemeManager.h"
#include "themes/UxTheme.h"

namespace mosaro::testing {

class FakeVisualStyles final : public IUxThemeLibrary {
public:
    struct TDrawn {
        std::wstring Class;
        int Part, State;
        RECT Rect;
    };
    // What the library answers, by (part, state).
    static inline std::map<std::pair<int, int>, SIZE> PartSizes;
    // By (part, property); any state.
    static inline std::map<std::pair<int, int>, MARGINS> Margins;
    // How far the content rectangle lies inside the bounds, by part (left, top, right, bottom).
    static inline std::map<int, RECT> ContentInsets;
    static inline std::vector<TDrawn> Drawn;

    FakeVisualStyles() {
        PartSizes.clear();
        Margins.clear();
        ContentInsets.clear();
        Drawn.clear();
        FreeUxTheme();
        previous_ = SetUxThemeLibrary(this);
        SetThemeSysParam(tspXPStyles, 0);
    }
    ~FakeVisualStyles() override {
        SetThemeSysParam(tspXPStyles, 1);
        FreeUxTheme();
        SetUxThemeLibrary(previous_);
    }
    FakeVisualStyles(const FakeVisualStyles&) = delete;
    FakeVisualStyles& operator=(const FakeVisualStyles&) = delete;

    // The parts drawn of Class with Part.
    static int DrawnCount(const wchar_t* className, int part) {
        int n = 0;
        for (const TDrawn& d : Drawn) n += d.Class == className && d.Part == part;
        return n;
    }

    void* Load() override { return this; }
    void* Entry(void*, const char* name) override {
        const std::string n = name;
        if (n == "OpenThemeData") return reinterpret_cast<void*>(&Open);
        if (n == "CloseThemeData") return reinterpret_cast<void*>(&Close);
        if (n == "IsAppThemed" || n == "IsThemeActive") return reinterpret_cast<void*>(&Yes);
        if (n == "GetThemePartSize") return reinterpret_cast<void*>(&PartSize);
        if (n == "GetThemeMargins") return reinterpret_cast<void*>(&GetMargins);
        if (n == "GetThemeBackgroundContentRect") return reinterpret_cast<void*>(&ContentRect);
        if (n == "DrawThemeBackground") return reinterpret_cast<void*>(&DrawBackground);
        return nullptr;
    }
    void Free(void*) override {}
    int CallBool(void* entry) override { return reinterpret_cast<BOOL(WINAPI*)()>(entry)(); }

private:
    static inline std::vector<std::wstring> classes_;

    static std::wstring ClassOf(HTHEME h) {
        const auto i = reinterpret_cast<uintptr_t>(h);
        return i >= 1 && i <= classes_.size() ? classes_[i - 1] : std::wstring();
    }
    static HTHEME WINAPI Open(HWND, LPCWSTR name) {
        classes_.push_back(name);
        return reinterpret_cast<HTHEME>(static_cast<uintptr_t>(classes_.size()));
    }
    static HRESULT WINAPI Close(HTHEME) { return S_OK; }
    static BOOL WINAPI Yes() { return TRUE; }
    static HRESULT WINAPI PartSize(HTHEME, HDC, int part, int state, LPCRECT, THEMESIZE, SIZE* size) {
        const auto it = PartSizes.find({part, state});
        if (it == PartSizes.end()) return E_FAIL;
        *size = it->second;
        return S_OK;
    }
    static HRESULT WINAPI GetMargins(HTHEME, HDC, int part, int, int property, LPCRECT, MARGINS* margins) {
        const auto it = Margins.find({part, property});
        if (it == Margins.end()) return E_FAIL;
        *margins = it->second;
        return S_OK;
    }
    static HRESULT WINAPI ContentRect(HTHEME, HDC, int part, int, LPCRECT bounds, LPRECT content) {
        const auto it = ContentInsets.find(part);
        if (it == ContentInsets.end()) return E_FAIL;
        *content = RECT{bounds->left + it->second.left, bounds->top + it->second.top, bounds->right - it->second.right,
                        bounds->bottom - it->second.bottom};
        return S_OK;
    }
    static HRESULT WINAPI DrawBackground(HTHEME h, HDC dc, int part, int state, LPCRECT r, LPCRECT) {
        Drawn.push_back({ClassOf(h), part, state, *r});
        const TGdiBrush brush(CreateSolidBrush(RGB(40 * part % 256, 0x80, 0xC0)));
        FillRect(dc, r, brush.Get());
        return S_OK;
    }

    IUxThemeLibrary* previous_ = nullptr;
};

}  // namespace mosaro::testing
