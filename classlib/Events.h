// Event signatures shared by the class library's components: the sender type, notify, mouse and
// key events with their shift state.
#pragma once

#include <cstdint>
#include <functional>

#include "classlib/Persistent.h"

namespace mosaro {

// Every sender of an event is a persistent object (components, timers, controls).
using TObject = TPersistent;

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// The keys and buttons held while an input event happened; combine the flags with |.
enum TShiftStateFlag : uint8_t {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
using TShiftState = uint8_t;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// Key is a virtual-key code; a handler may change it (0 swallows the key).
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

}  // namespace mosaro
