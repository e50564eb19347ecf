// The thread's input state the menu loop asks for (a seam), and the last pointer position it saw.
#include <utility>

#include "toolbars/TBLoop.h"
#include "toolbars/TBView.h"

namespace mosaro {

namespace {

ITBInputState* installedInput = nullptr;

class HeadlessInputState final : public ITBInputState {
public:
    TPoint MessagePos() override { return {kTBUnsetMousePos, kTBUnsetMousePos}; }
    void Beep() override {}
};

}  // namespace

ITBInputState& HeadlessTBInputState() {
    static HeadlessInputState state;
    return state;
}
ITBInputState& TBInputState() { return installedInput ? *installedInput : HeadlessTBInputState(); }
ITBInputState* SetTBInputState(ITBInputState* state) { return std::exchange(installedInput, state); }

TPoint& TBLastMousePos() {
    static TPoint pos{kTBUnsetMousePos, kTBUnsetMousePos};
    return pos;
}

}  // namespace mosaro
