// The bound visual-styles entries with the signatures the library publishes:
//
//     if (auto open = UxThemeFunc<TUxEntry::OpenThemeData>()) theme = open(wnd, L"TOOLBAR");
//
// Each is nil while the library is not loaded or lacks the entry; fetch it at the call, never keep
// it past FreeUxTheme.
#pragma once

#include <windows.h>
#include <uxtheme.h>

#include "themes/UxTheme.h"

namespace mosaro {

// Declared but never defined: UxThemeFunc compiles only for entries given a specialization below.
template <TUxEntry E>
struct TUxSignature;

// Type is the pointer type of the same-named global from uxtheme.h, so each signature follows the
// SDK declaration. Each TUxEntry enumerator used here must be spelt exactly like the function.
#define MOSARO_UX_SIGNATURE(name)                 \
    template <>                                   \
    struct TUxSignature<TUxEntry::name> {         \
        using Type = decltype(&::name);           \
    };
// An entry without a line here cannot be fetched through UxThemeFunc; add its line when a new
// TUxEntry is used.
MOSARO_UX_SIGNATURE(OpenThemeData)
MOSARO_UX_SIGNATURE(CloseThemeData)
MOSARO_UX_SIGNATURE(DrawThemeBackground)
MOSARO_UX_SIGNATURE(DrawThemeText)
MOSARO_UX_SIGNATURE(GetThemeBackgroundContentRect)
MOSARO_UX_SIGNATURE(GetThemePartSize)
MOSARO_UX_SIGNATURE(GetThemeTextExtent)
MOSARO_UX_SIGNATURE(GetThemeTextMetrics)
MOSARO_UX_SIGNATURE(GetThemeBackgroundRegion)
MOSARO_UX_SIGNATURE(HitTestThemeBackground)
MOSARO_UX_SIGNATURE(DrawThemeEdge)
MOSARO_UX_SIGNATURE(DrawThemeIcon)
MOSARO_UX_SIGNATURE(IsThemePartDefined)
MOSARO_UX_SIGNATURE(IsThemeBackgroundPartiallyTransparent)
MOSARO_UX_SIGNATURE(GetThemeColor)
MOSARO_UX_SIGNATURE(GetThemeMetric)
MOSARO_UX_SIGNATURE(GetThemeString)
MOSARO_UX_SIGNATURE(GetThemeBool)
MOSARO_UX_SIGNATURE(GetThemeInt)
MOSARO_UX_SIGNATURE(GetThemeEnumValue)
MOSARO_UX_SIGNATURE(GetThemePosition)
MOSARO_UX_SIGNATURE(GetThemeFont)
MOSARO_UX_SIGNATURE(GetThemeRect)
MOSARO_UX_SIGNATURE(GetThemeMargins)
MOSARO_UX_SIGNATURE(GetThemeIntList)
MOSARO_UX_SIGNATURE(GetThemePropertyOrigin)
MOSARO_UX_SIGNATURE(SetWindowTheme)
MOSARO_UX_SIGNATURE(GetThemeFilename)
MOSARO_UX_SIGNATURE(GetThemeSysColor)
MOSARO_UX_SIGNATURE(GetThemeSysColorBrush)
MOSARO_UX_SIGNATURE(GetThemeSysBool)
MOSARO_UX_SIGNATURE(GetThemeSysSize)
MOSARO_UX_SIGNATURE(GetThemeSysFont)
MOSARO_UX_SIGNATURE(GetThemeSysString)
MOSARO_UX_SIGNATURE(GetThemeSysInt)
MOSARO_UX_SIGNATURE(IsThemeActive)
MOSARO_UX_SIGNATURE(IsAppThemed)
MOSARO_UX_SIGNATURE(GetWindowTheme)
MOSARO_UX_SIGNATURE(EnableThemeDialogTexture)
MOSARO_UX_SIGNATURE(IsThemeDialogTextureEnabled)
MOSARO_UX_SIGNATURE(GetThemeAppProperties)
MOSARO_UX_SIGNATURE(SetThemeAppProperties)
MOSARO_UX_SIGNATURE(GetCurrentThemeName)
MOSARO_UX_SIGNATURE(GetThemeDocumentationProperty)
MOSARO_UX_SIGNATURE(DrawThemeParentBackground)
MOSARO_UX_SIGNATURE(EnableTheming)
#undef MOSARO_UX_SIGNATURE

template <TUxEntry E>
typename TUxSignature<E>::Type UxThemeFunc() {
    // UxThemeEntry gives an untyped address, cast to the entry's declared pointer type. A null
    // address becomes a null function pointer, which the caller's if test catches.
    return reinterpret_cast<typename TUxSignature<E>::Type>(UxThemeEntry(E));
}

}  // namespace mosaro
