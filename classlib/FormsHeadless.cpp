// Forms in the native build: no region, border, icon or window state to push into a window.
#ifndef _WIN32

#include "classlib/Forms.h"

namespace mosaro {

void TForm::ApplyRegion() {}
void TForm::ApplyBorder() {}
void TForm::ApplyIcon() {}
void TForm::ApplyWindowState() {}
bool TForm::ClickDefaultButton() { return false; }

}  // namespace mosaro

#endif
