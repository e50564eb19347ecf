// The themed popup window on Windows: framed (its border the theme's for the popup's view type),
// filled and scroll-arrowed by the current theme, animated as TTXMenuAnimation chooses, and, when
// the theme draws shadows, shadowed by TShadows strips under it (leaving out the parent item or
// the exclusion rectangle where the theme joins them). With the system's drop shadow its window
// class is a second one whose name ends in "S".
#pragma once

#include <windows.h>

#include <memory>

#include "themes/TXPopup.h"
#include "themes/win32/TXShadow.h"
#include "toolbars/win32/TBPopupWindowWin.h"

namespace mosaro {

class TTXPopupWindow : public TTBPopupWindowWin, public ITXPopupWindow {
public:
    // Makes the window (of the class its shadow needs) and its view.
    static std::unique_ptr<TTBPopupWindow> Make(TTBView* parentView, TTBCustomItem& item, bool customizing,
                                                bool chevron);
    ~TTXPopupWindow() override;

    TTXViewType PopupViewType() const override { return viewType_; }
    const TRect& ExclusionRect() const override { return exclusion_; }
    void SetExclusionRect(const TRect& rect) override { exclusion_ = rect; }
    bool Chevron() const { return chevron_; }

    // Popup lists show no shadow.
    virtual bool GetShowShadow() const;
    // Makes the drawn shadow the theme asks for (none for types 0 and 1) and shows it under the
    // popup; DestroyShadow takes it away.
    virtual void CreateShadow();
    virtual void DestroyShadow();
    const TShadows* Shadow() const { return shadow_.get(); }
    // The parent item's rectangle on the screen (empty without a parent item).
    TRect ParentItemScreenRect() const;

    TSize NCSize() const override;
    void PaintNCArea(HDC dc) override;
    void PaintClient(HDC dc) override;
    void PaintScrollArrows(HDC dc) override;
    void ShowPopup() override;
    bool WndProc(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    TTXPopupWindow(TTXViewType viewType, bool chevron, const TClassParams& params);
    TComponentPtr<TTBPopupView> NewView(TTBView* parentView, TTBCustomItem& item, bool customizing) override;

private:
    TTXViewType viewType_;
    bool chevron_;
    TRect exclusion_;
    std::unique_ptr<TShadows> shadow_;
};

// The popup of a themed toolbar's chevron.
class TTXChevronPopupWindow : public TTXPopupWindow {
public:
    TTXChevronPopupWindow(TTXViewType viewType, const TClassParams& params) : TTXPopupWindow(viewType, true, params) {}
};

// The factory the Windows platform installs (InstallThemesWindowsPlatform).
ITXPopupFactory& WindowsTXPopupFactory();

}  // namespace mosaro
