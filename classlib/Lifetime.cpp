/*
 * Posts a call through the application, guarded by the token.
 */
#include "classlib/Lifetime.h"

#include "classlib/Application.h"

namespace mosaro {

void TLifetime::PostWhileAlive(std::function<void()> call) const {
    Application().PostCall(Guard(std::move(call)));
}

}  // namespace mosaro
