// The themed viewers without a window system: nothing is painted.
#ifndef _WIN32

#include "themes/TXItemViewer.h"

namespace mosaro {

void TTXItemViewer::Paint(TTBCanvas&, const TRect&, bool, bool, bool) {}
void TTXItemViewer::DrawItemImage(TTBCanvas&, const TRect&, const TTXItemInfo&) {}
void TTXSeparatorItemViewer::Paint(TTBCanvas&, const TRect&, bool, bool, bool) {}

}  // namespace mosaro

#endif
