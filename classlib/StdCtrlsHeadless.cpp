// The standard controls in the native build: nothing to mirror and nothing to draw.
#ifndef _WIN32

#include "classlib/StdCtrls.h"

namespace mosaro {

TLabel::~TLabel() { fontHandle_ = nullptr; }
void TLabel::SyncWindow() {}
void TEdit::SyncWindow() {}
void TCustomListControl::SyncWindow() {}
TPanel::~TPanel() { fontHandle_ = nullptr; }
void TPanel::SetFont(const TFontSpec& value) { font_ = value; }
void TPanel::Paint() {}
void TShape::Paint() {}
void TImage::Paint() {}

}  // namespace mosaro

#endif
