/*
 * Frees every banner image the manager owns, emptying its list.
 */
#include "data/BannerImageManager.h"

namespace mosaro {

void TBannerImageManager::Clear() { items_.Clear(); }

}  // namespace mosaro
