// What the skinned look (TSkinLook) keeps: its image buttons with their actions, and its clock
// areas.
#pragma once

#include <cstdint>
#include <memory>

#include "imaging/Bitmap32.h"
#include "shell/ImgBtn.h"

namespace mosaro {

class TScriptItem;

struct TSkinButtonRec {
    uint32_t ID = 0;
    int32_t ActionCode = 0;
    TComponentPtr<TImgBtn> Button;  // freed after its own event when that frees it
    TScriptItem* Script = nullptr;  // the project's action of the button, or nil
};

// A clock of the skin: where it is drawn on the background and the picture behind its digits (of
// the clock's size; its font is the clock's font).
struct TSkinClock {
    uint32_t ID = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    std::unique_ptr<TBitmap32> Bitmap;
};

}  // namespace mosaro
