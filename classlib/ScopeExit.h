// Runs a function when the scope it was declared in ends, however it ends (return or exception).
//
//     FILE* f = std::fopen(name, "rb");
//     const ScopeExit closeFile([&] { std::fclose(f); });
//
// Dismiss() cancels the call (for a hand-over after which someone else cleans up). The function
// must not throw: it runs from a destructor.
#pragma once

#include <type_traits>
#include <utility>

namespace mosaro {

template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F f) noexcept(std::is_nothrow_move_constructible_v<F>) : f_(std::move(f)) {}
    ~ScopeExit() {
        if (active_) f_();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    void Dismiss() noexcept { active_ = false; }

private:
    F f_;
    bool active_ = true;
};

template <class F>
ScopeExit(F) -> ScopeExit<F>;

}  // namespace mosaro
