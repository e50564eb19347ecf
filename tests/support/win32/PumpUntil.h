// Waiting in window tests for what the message queue brings, with a bound.
#pragma once

#include <functional>

namespace mosaro::testing {

// Runs the queued messages and idle passes until Done holds, waiting for new messages between
// rounds, at most ~5 s in all (never unbounded). Returns Done.
bool PumpUntil(const std::function<bool()>& done);

}  // namespace mosaro::testing
