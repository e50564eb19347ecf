// What a view needs of the window that shows it (a toolbar or a popup window) and of the
// platform's text measuring. A window implements ITBViewHost for its view; the measurer is a
// system interface installed at start-up (a screen DC on Windows, fixed metrics headless).
#pragma once

#include <string>

#include "classlib/Hints.h"
#include "classlib/Types.h"
#include "toolbars/TBSettings.h"

namespace mosaro {

class TWinControl;

class ITBViewHost {
public:
    virtual ~ITBViewHost() = default;
    virtual bool HandleAllocated() = 0;
    virtual bool IsVisible() = 0;
    virtual TSize ClientSize() = 0;
    // Invalidates R (nil: the whole client area), erasing the background when Erase.
    virtual void InvalidateRect(const TRect* r, bool erase) = 0;
    virtual void Validate() = 0;
    // Repaints the client area at once without flicker (after a layout that moved items).
    virtual void PaintNow() = 0;
    virtual TTBFontSpec Font() = 0;
    virtual TPoint ClientToScreen(TPoint p) = 0;
    virtual TPoint ScreenToClient(TPoint p) = 0;
    // Window timers of the view (only popup windows have them; others ignore the calls).
    virtual void StartTimer(int id, int interval) = 0;
    virtual void StopTimer(int id) = 0;
    // The window's native handle (0 when it has none); a popup window's identity for the loop.
    virtual uintptr_t Handle() = 0;
    // The window as the parent of controls that control items host (none for popups).
    virtual TWinControl* ParentForControls() { return nullptr; }
    // What gives the hints over the window while a menu loop runs (none: no hints).
    virtual IHintSource* HintSource() { return nullptr; }
};

struct TTBTextMetrics {
    int Height = 13;
    int ExternalLeading = 0;
    int Descent = 3;
};

class ITBTextMeasure {
public:
    virtual ~ITBTextMeasure() = default;
    virtual int TextWidth(const TTBFontSpec& font, const std::string& text) = 0;
    virtual TTBTextMetrics Metrics(const TTBFontSpec& font) = 0;
};

// The measure in use: the one installed last, else the headless one.
ITBTextMeasure& TBTextMeasure();
// Installs Measure (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITBTextMeasure* SetTBTextMeasure(ITBTextMeasure* measure);
// Without fonts: every character 7 pixels wide (8 in bold), 13-pixel lines.
ITBTextMeasure& HeadlessTBTextMeasure();

// Measuring with one font; the viewers' CalcSize gets one.
class TTBMeasure {
public:
    explicit TTBMeasure(TTBFontSpec font) : font_(std::move(font)) {}
    const TTBFontSpec& Font() const { return font_; }
    void SetBold(bool bold) { font_.Bold = bold; }
    int TextWidth(const std::string& text) const { return TBTextMeasure().TextWidth(font_, text); }
    TTBTextMetrics Metrics() const { return TBTextMeasure().Metrics(font_); }

private:
    TTBFontSpec font_;
};

}  // namespace mosaro
