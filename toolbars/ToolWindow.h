// TTBToolWindow: a dockable window whose content is its own client area (ordinary controls are
// placed on it). It keeps a requested client size of its own, bounded by minimum and maximum
// client sizes, can be resized when floating, and fills its row when stretched or full size.
#pragma once

#include "toolbars/DockableWindow.h"

namespace mosaro {

class TTBToolWindow : public TTBCustomDockableWindow {
public:
    explicit TTBToolWindow(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TTBToolWindow"; }

    int MinClientWidth() const { return minClientWidth_; }
    void SetMinClientWidth(int value) { minClientWidth_ = value; }
    int MinClientHeight() const { return minClientHeight_; }
    void SetMinClientHeight(int value) { minClientHeight_ = value; }
    // 0: no limit.
    int MaxClientWidth() const { return maxClientWidth_; }
    void SetMaxClientWidth(int value) { maxClientWidth_ = value; }
    int MaxClientHeight() const { return maxClientHeight_; }
    void SetMaxClientHeight(int value) { maxClientHeight_ = value; }
    // The client size (the whole size while the window has no parent); setting one dimension
    // resizes the window by it and leaves the other.
    int ClientAreaWidth() const;
    void SetClientAreaWidth(int value);
    int ClientAreaHeight() const;
    void SetClientAreaHeight(int value);

    void OrderControls(bool CanMoveControls, TTBDockType DockType, TTBDock* Dock, TSize& NewClientSize) override;
    void GetBaseSize(TSize& size) override;
    void GetMinMaxSize(TSize& Min, TSize& Max) const override;
    void SizeChanging(int NewWidth, int NewHeight) override;

private:
    TSize BaseSizeFor(TTBDock* dock) const;
    TSize NonClient() const { return {Width() - ClientWidth(), Height() - ClientHeight()}; }

    int minClientWidth_ = 32, minClientHeight_ = 32;
    int maxClientWidth_ = 0, maxClientHeight_ = 0;
    int barWidth_ = 32, barHeight_ = 32;  // the requested client size
};

}  // namespace mosaro
