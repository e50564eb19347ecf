// TGameBanners: the project's banners in the main window, owned by it. In the plain look one
// image in a panel at the top of the window rotates every banner of the project; in the skinned
// look each banner slot of the current skin has its image on the skin's background. Each image is
// rotated by its switcher; a click runs the banner's script.
#pragma once

#include <cstdint>
#include <memory>

#include "classlib/StdCtrls.h"
#include "data/BannerImageManager.h"
#include "data/BannerSwitcher.h"
#include "data/Banners.h"

namespace mosaro {

class TMosaroProject2;
class TWinControl;

class TGameBanners {
public:
    // Project: the window's project, read at every call. Host: the window (the plain look's
    // panel lies at its top).
    TGameBanners(const TComponentPtr<TMosaroProject2>& Project, TWinControl& Host);
    ~TGameBanners();
    TGameBanners(const TGameBanners&) = delete;
    TGameBanners& operator=(const TGameBanners&) = delete;

    // SkinHost: the skinned look's background control (the banner slots of skin SkinID are
    // shown on it), or nil for the plain look.
    void Show(TWinControl* SkinHost, uint32_t SkinID);
    void ShowPlain() { Show(nullptr, 0); }
    // The switchers' event: shows the banner a switcher moved to.
    void Switch(TObject* Sender);
    // While the game is paused the banners stand still: no switching, an animated banner shows
    // its first picture. Resuming switches on from the banner shown, after its full interval.
    void SetPaused(bool Paused);
    // Stops the switchers and lets go of every banner (before the project goes).
    void Hide();

    // The plain look's panel (owned by the host window, made on the first Show), the switchers,
    // the images and the plain look's slot holding every banner of the project.
    TPanel* pnlBanner = nullptr;
    TComponentPtr<TBannerSwitcherManager> BannerSwitchers;
    TComponentPtr<TBannerImageManager> BannerImages;
    TComponentPtr<TBannerContainer> PlainBanners;

private:
    // The plain look's banner in the middle of its panel.
    void CentrePlainBanner();

    const TComponentPtr<TMosaroProject2>& project_;
    TWinControl& host_;
};

}  // namespace mosaro
