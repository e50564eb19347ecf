// Forms in the native build: no frame, no screen but a fixed one, and no one to answer a modal
// form once the posted calls are done.
#ifndef _WIN32

#include "classlib/Forms.h"
#include "classlib/FormsPlatform.h"

namespace mosaro {

TSize PlatformFrameExtent(const TForm&) { return {0, 0}; }
std::vector<void*> PlatformDisableOtherWindows(TForm&) { return {}; }
void PlatformEnableWindows(const std::vector<void*>&) {}
void PlatformBringToFront(TForm&) {}
bool PlatformModalCanWait() { return false; }
TPoint PlatformScreenSize() { return {1024, 768}; }

void TForm::ApplyRegion() {}
void TForm::ApplyBorder() {}
void TForm::ApplyIcon() {}
void TForm::ApplyWindowState() {}
bool TForm::ClickDefaultButton() { return false; }

}  // namespace mosaro

#endif
