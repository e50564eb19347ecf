// The controls that show a project's banners: TBannerImage, a picture control that shows the hint
// and pointer shape of the banner it shows (its control's Hint, ShowHint and Cursor), and
// TBannerImageManager, which owns the images the game window places for its banner slots.
#pragma once

#include <string>

#include "classlib/Lists.h"
#include "classlib/Persistent.h"
#include "classlib/StdCtrls.h"
#include "data/OwnedComponents.h"

namespace mosaro {

class TBannerImage : public TImage {
public:
    explicit TBannerImage(TComponent* owner = nullptr) : TImage(owner) {}
    std::string ClassName() const override { return "TBannerImage"; }
};

// The banner images of the game window, owned.
class TBannerImageManager : public TComponent {
public:
    explicit TBannerImageManager(TComponent* owner = nullptr) : TComponent(owner) {}
    std::string ClassName() const override { return "TBannerImageManager"; }

    // A new image owned by the manager.
    TBannerImage* Add() { return items_.Add(); }
    TBannerImage* GetImage(int index) const { return items_.Get(index); }  // nil out of range
    int Count() const { return items_.Count(); }
    // Frees every image (one whose own click leads here, a click that starts a new game, goes
    // once the click has returned).
    void Clear();

private:
    TOwnedComponents<TBannerImage> items_{this};
};

}  // namespace mosaro
