// What the main window needs of the sound players and banner classes. The wave mixer's own header
// is kept out of the window's headers: the window holds its mixer through TWaveMixerPtr.
#pragma once

#include <memory>

#include "classlib/StdCtrls.h"
#include "data/BannerImageManager.h"
#include "data/BannerSwitcher.h"
#include "data/Banners.h"
#include "sound/CSMediaPlayer.h"

namespace mosaro {

class TWaveMixer;

struct TWaveMixerDeleter {
    void operator()(TWaveMixer* mixer) const;
};
using TWaveMixerPtr = std::unique_ptr<TWaveMixer, TWaveMixerDeleter>;

// A new mixer with its output device activated; nil when no wave output device can be had (the
// game then plays no WAV sounds).
TWaveMixerPtr CreateActiveWaveMixer();

}  // namespace mosaro
