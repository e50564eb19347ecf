// The toolbar framework's Windows side: the class library's GDI owners (fonts, bitmaps, brushes,
// pens, regions, memory and window DCs) and the exception barrier every window, hook and thread
// procedure of the framework runs its body in.
#pragma once

#include <windows.h>

#include "classlib/Application.h"
#include "classlib/win32/GdiHandle.h"

namespace mosaro {

// Runs Body; an exception is reported through the application's handler (a message box captioned
// with the title) and Fallback returned, so nothing unwinds through the system.
template <typename Body, typename R>
R TBExceptionBarrier(Body&& body, R fallback) {
    try {
        return body();
    } catch (...) {
        try {
            Application().HandleException(nullptr);
        } catch (...) {
        }
        return fallback;
    }
}

}  // namespace mosaro
