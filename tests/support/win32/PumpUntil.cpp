/*
 * Runs queued messages and idle passes until a condition holds.
 */
#include "tests/support/win32/PumpUntil.h"

#include <windows.h>

#include "classlib/Application.h"

namespace mosaro::testing {

bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 250 && !done(); ++i) {
        Application().ProcessMessages();
        while (!Application().Idle() && !done()) {
        }
        if (done()) break;
        // Each round waits at most 20 ms for new input, so 250 rounds bound the whole wait.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return done();
}

}  // namespace mosaro::testing
