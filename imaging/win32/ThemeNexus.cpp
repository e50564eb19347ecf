/*
 * Owns a hidden popup window and, when the visual-styles library binds, theme handles for scroll
 * bars and globals opened on it. The constructor registers the class, makes the window, stores
 * this in its user data and then opens. The window procedure closes and reopens on each theme
 * change. The destructor closes, clears the user data and destroys the window. StartThemeNexus
 * makes the single instance on first call, and StopThemeNexus frees it.
 */
#include "imaging/win32/ThemeNexus.h"

#include <memory>

#include "classlib/win32/SystemLibrary.h"

namespace mosaro {
namespace {

constexpr char kWindowClass[] = "MosaroThemeNexus";
constexpr UINT kThemeChanged = 0x031A;  // WM_THEMECHANGED

std::unique_ptr<TThemeNexus> gThemeNexus;

}  // namespace

TThemeNexus::TThemeNexus() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kWindowClass;
    RegisterClassA(&wc);  // fails harmlessly when already registered
    window_ = CreateWindowExA(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
    // The object pointer in the window's user data is how the static WindowProc finds this
    // instance.
    if (window_) SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Open();
}

TThemeNexus::~TThemeNexus() {
    Close();
    if (window_) {
        // The user data is cleared before destruction, so messages sent while the window is
        // destroyed find no object.
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void TThemeNexus::Open() {
    // Only from the system directory: a built game runs from download folders.
    library_ = LoadSystemLibrary(L"uxtheme.dll");
    if (!library_) return;
    auto entry = [this](const char* name) { return reinterpret_cast<void*>(GetProcAddress(library_, name)); };
    openThemeData_ = reinterpret_cast<OpenThemeDataFn>(entry("OpenThemeData"));
    closeThemeData_ = reinterpret_cast<CloseThemeDataFn>(entry("CloseThemeData"));
    isThemeActive_ = reinterpret_cast<BoolFn>(entry("IsThemeActive"));
    isAppThemed_ = reinterpret_cast<BoolFn>(entry("IsAppThemed"));
    // Binding is all or nothing: if any entry is missing, the library is freed and Loaded() stays
    // false. EnableTheming is only checked for presence.
    if (!openThemeData_ || !closeThemeData_ || !isThemeActive_ || !isAppThemed_ || !entry("EnableTheming")) {
        FreeLibrary(library_);
        library_ = nullptr;
        return;
    }
    // Handles are opened only when the application is themed and a theme is active. Otherwise the
    // library stays bound with no handles open.
    if (window_ && isAppThemed_() && isThemeActive_()) {
        scrollBarTheme_ = openThemeData_(window_, L"SCROLLBAR");
        globalsTheme_ = openThemeData_(window_, L"GLOBALS");
    }
}

void TThemeNexus::Close() {
    if (library_) {
        if (scrollBarTheme_) closeThemeData_(scrollBarTheme_);
        if (globalsTheme_) closeThemeData_(globalsTheme_);
        FreeLibrary(library_);
    }
    // Close resets every member, so Open can run again right after it. Handles are closed only
    // while the library is bound, and before it is freed.
    scrollBarTheme_ = globalsTheme_ = nullptr;
    library_ = nullptr;
    openThemeData_ = nullptr;
    closeThemeData_ = nullptr;
    isThemeActive_ = isAppThemed_ = nullptr;
}

LRESULT CALLBACK TThemeNexus::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kThemeChanged) {
        if (auto* self = reinterpret_cast<TThemeNexus*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
            self->Close();
            self->Open();
        }
    }
    // Every message, the theme change included, still reaches DefWindowProcA.
    return DefWindowProcA(window, message, wParam, lParam);
}

void StartThemeNexus() {
    if (!gThemeNexus) gThemeNexus = std::make_unique<TThemeNexus>();
}

void StopThemeNexus() { gThemeNexus.reset(); }

TThemeNexus* ThemeNexus() { return gThemeNexus.get(); }

}  // namespace mosaro
