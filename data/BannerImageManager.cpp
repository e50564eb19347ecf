#include "data/BannerImageManager.h"

#include "classlib/Application.h"

namespace mosaro {

void TBannerImageManager::Clear() {
    for (TBannerImage* image : items_.TakeAll()) Application().Release(image);
}

}  // namespace mosaro
