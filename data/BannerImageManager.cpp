#include "data/BannerImageManager.h"

#include "classlib/Application.h"

namespace mosaro {

TBannerImageManager::~TBannerImageManager() {
    // The manager goes with its window: nothing of a click is left to run, so the images go now.
    while (!items_.Empty()) {
        TBannerImage* last = items_.Last();
        items_.Delete(items_.Count() - 1);
        delete last;
    }
}

TBannerImage* TBannerImageManager::Add() {
    auto* image = new TBannerImage(this);  // owned by the manager as its component owner
    items_.Add(image);
    return image;
}

TBannerImage* TBannerImageManager::GetImage(int index) const {
    return index >= 0 && index < items_.Count() ? items_[index] : nullptr;
}

void TBannerImageManager::Clear() {
    TList<TBannerImage> images = items_;
    items_.Clear();
    for (TBannerImage* image : images) Application().Release(image);
}

}  // namespace mosaro
