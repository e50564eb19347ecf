// Test doubles for views: a fixed text measurer, an image list of one size, a toolbar-like host
// window, and an input state whose message position the test sets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/toolbars/FakeTBPlatform.h"
#include "toolbars/TBImageList.h"
#include "toolbars/TBLoop.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBView.h"

namespace mosaro::testing {

// 7 pixels per character (8 bold), 13-pixel lines without external leading.
class FakeTextMeasure : public ITBTextMeasure {
public:
    int height = 13;
    int leading = 0;
    int TextWidth(const TTBFontSpec& font, const std::string& text) override {
        return static_cast<int>(text.size()) * (font.Bold ? 8 : 7);
    }
    TTBTextMetrics Metrics(const TTBFontSpec&) override { return {height, leading, 3}; }
    // The turned font's character width (0: as the plain font's).
    int rotatedCharWidth = 0;
    int RotatedTextWidth(const TTBFontSpec& font, const std::string& text) override {
        return rotatedCharWidth ? static_cast<int>(text.size()) * rotatedCharWidth : TextWidth(font, text);
    }
};

// Ten images of one size (without pixels); its items hear of its end.
class FakeImageList : public TTBImageList {
public:
    FakeImageList(int width, int height) : TTBImageList(width, height) {}
    int Count() const override { return 10; }
};

class FakeInputState : public ITBInputState {
public:
    TPoint pos{kTBUnsetMousePos, kTBUnsetMousePos};
    int beeps = 0;
    std::string hint;
    TCursor pointer = crDefault;
    uintptr_t active = 0;
    TPoint MessagePos() override { return pos; }
    uintptr_t ActiveWindow() override { return active; }
    void Beep() override { ++beeps; }
    void SetHint(const std::string& h) override { hint = h; }
    void SetPointer(TCursor c) override { pointer = c; }
};

// A toolbar window at a screen origin.
class FakeHost : public ITBViewHost {
public:
    TPoint origin{100, 50};
    TSize client{400, 30};
    bool visible = true;
    int invalidations = 0, paints = 0, updates = 0;
    bool HandleAllocated() override { return true; }
    bool IsVisible() override { return visible; }
    TSize ClientSize() override { return client; }
    void InvalidateRect(const TRect*, bool) override { ++invalidations; }
    void Validate() override {}
    void Update() override { ++updates; }
    void PaintNow() override { ++paints; }
    TTBFontSpec Font() override { return {}; }
    TPoint ClientToScreen(TPoint p) override { return {p.X + origin.X, p.Y + origin.Y}; }
    TPoint ScreenToClient(TPoint p) override { return {p.X - origin.X, p.Y - origin.Y}; }
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}
    uintptr_t Handle() override { return 1; }
};

// Popup windows without windows, whatever the platform.
class HeadlessPopupFactory : public ITBPopupFactory {
public:
    std::unique_ptr<TTBPopupWindow> CreatePopupWindow(TTBView* parentView, TTBCustomItem& item,
                                                      bool customizing) override {
        return MakePopupWindow<TTBHeadlessPopupWindow>(parentView, item, customizing);
    }
};

// Every fake the views need, installed for a scope.
struct ViewFakes : ScopedTBFakes {
    FakeTextMeasure measure;
    FakeInputState input;
    HeadlessPopupFactory popups;
    ViewFakes() {
        ResetTBMenuFont();
        TBLastMousePos() = {kTBUnsetMousePos, kTBUnsetMousePos};
    }
    ~ViewFakes() { ResetTBMenuFont(); }

private:
    ScopedInstall<ITBTextMeasure> installMeasure_{&SetTBTextMeasure, measure};
    ScopedInstall<ITBInputState> installInput_{&SetTBInputState, input};
    ScopedInstall<ITBPopupFactory> installPopups_{&SetTBPopupFactory, popups};
};

// "A|B|-|&Open" style builders: "-" is a separator, a trailing ">" makes a submenu.
inline TTBCustomItem* AddItem(TTBCustomItem& parent, const std::string& caption) {
    TTBCustomItem* item;
    if (caption == "-") {
        item = new TTBSeparatorItem();
    } else if (!caption.empty() && caption.back() == '>') {
        item = new TTBSubmenuItem();
        item->SetCaption(caption.substr(0, caption.size() - 1));
    } else {
        item = new TTBItem();
        item->SetCaption(caption);
    }
    parent.Add(item);
    return item;
}

inline void AddItems(TTBCustomItem& parent, const std::vector<std::string>& captions) {
    for (const auto& c : captions) AddItem(parent, c);
}

// The captions of the shown viewers ("-" for separators, "|" for line separators).
inline std::string Shown(TTBView& view) {
    view.ValidatePositions();
    std::string s;
    for (int i = 0; i < view.ViewerCount(); ++i) {
        TTBItemViewer* v = view.Viewers(i);
        if (!v->Show) continue;
        if (!s.empty()) s += ",";
        if (v->IsLineSeparator) {
            s += "|";
        } else if (v->Item().ItemStyle() & tbisSeparator) {
            s += "-";
        } else {
            s += v->Item().Caption();
        }
    }
    return s;
}

}  // namespace mosaro::testing
