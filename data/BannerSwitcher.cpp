#include "data/BannerSwitcher.h"

#include "classlib/Timer.h"
#include "data/Banners.h"

namespace mosaro {

TBannerSwitcher::TBannerSwitcher(TComponent* owner) : TComponent(owner), timer_(new TTimer(this)) {
    timer_->SetEnabled(false);
    timer_->OnTimer = [this](TObject* sender) { SwitchTimerTick(sender); };
}

void TBannerSwitcher::ScheduleCurrent() {
    const TBanner* banner = Banners->GetBanner(bannerIndex_);
    const int32_t interval = Banners->Count() == 1 || !banner ? 0 : banner->Interval;
    // A stored interval of 0 or below never switches.
    timer_->SetInterval(interval > 0 ? static_cast<uint32_t>(interval) : 0);
}

void TBannerSwitcher::StartSwitching() {
    timer_->SetEnabled(false);
    if (!Banners || Banners->Count() == 0) return;
    bannerIndex_ = 0;
    ScheduleCurrent();
    // The handler may end this switcher (a banner that restarts the game): it goes after the
    // event, and a switcher deleted outright is touched no more.
    if (RaiseEvent(*this, OnSwitchBanner, this)) timer_->SetEnabled(true);
}

void TBannerSwitcher::SwitchTimerTick(TObject* /*sender*/) {
    timer_->SetEnabled(false);
    if (!Banners || Banners->Count() == 0) return;
    ++bannerIndex_;
    // A slot that lost banners since the last switch starts over as well.
    if (bannerIndex_ >= Banners->Count()) bannerIndex_ = 0;
    ScheduleCurrent();
    // The handler may end this switcher (a banner that restarts the game): it goes after the
    // event, and a switcher deleted outright is touched no more.
    if (RaiseEvent(*this, OnSwitchBanner, this)) timer_->SetEnabled(true);
}

}  // namespace mosaro
