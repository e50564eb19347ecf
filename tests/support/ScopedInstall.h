// Installs an implementation of a seam for a scope and puts back the one it replaced:
//     ScopedInstall install{&SetTBSysSettings, fakeSettings};
// Installs nest: the last one made is the first one undone.
#pragma once

#include <type_traits>

namespace mosaro::testing {

template <typename I>
class ScopedInstall {
public:
    using Setter = I* (*)(I*);
    ScopedInstall(Setter set, std::type_identity_t<I>& thing) : set_(set), previous_(set(&thing)) {}
    ~ScopedInstall() { set_(previous_); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

    // What was installed before.
    I* Previous() const { return previous_; }

private:
    Setter set_;
    I* previous_;
};

}  // namespace mosaro::testing
