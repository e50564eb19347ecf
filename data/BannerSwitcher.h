// Rotation of the banners of one slot: the switcher shows banner 0 of its slot, then after that
// banner's Interval the next one, wrapping round. A slot with a single banner never switches,
// and neither does a banner whose Interval is 0 or negative.
#pragma once

#include <string>

#include "classlib/Events.h"
#include "classlib/Lists.h"
#include "classlib/Persistent.h"
#include "data/OwnedComponents.h"

namespace mosaro {

class TBannerContainer;
class TImage;
class TTimer;

class TBannerSwitcher : public TComponent {
public:
    explicit TBannerSwitcher(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TBannerSwitcher"; }

    // The slot this switcher rotates (not owned).
    TBannerContainer* Banners = nullptr;
    // The control that shows the slot; set and used by the game window (not owned).
    TImage* Image = nullptr;
    // Raised (Sender = the switcher) whenever BannerIndex names the banner to show.
    TNotifyEvent OnSwitchBanner;

    int BannerIndex() const { return bannerIndex_; }
    TTimer& Timer() { return *timer_; }

    // Shows the slot's first banner and starts the wait for the next.
    void StartSwitching();
    // Moves on to the next banner (the timer's handler).
    void SwitchTimerTick(TObject* sender);

private:
    // Points the timer at the current banner's Interval (none for a slot of one banner).
    void ScheduleCurrent();

    TTimer* timer_;  // owned as a component
    int bannerIndex_ = 0;
};

// The switchers of the game window, owned.
class TBannerSwitcherManager : public TComponent {
public:
    explicit TBannerSwitcherManager(TComponent* owner = nullptr) : TComponent(owner) {}
    std::string ClassName() const override { return "TBannerSwitcherManager"; }

    TBannerSwitcher* Add() { return items_.Add(); }
    TBannerSwitcher* GetSwitcher(int index) const { return items_.Get(index); }  // nil out of range
    int Count() const { return items_.Count(); }
    void Clear() { items_.Clear(); }

private:
    TOwnedComponents<TBannerSwitcher> items_{this};
};

}  // namespace mosaro
