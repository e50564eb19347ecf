// TLifetime: the token an object owns so that work it defers knows whether it still lives.
//
// A call posted through the token (PostWhileAlive) runs after the message being handled, in
// posting order with every other posted call (TApplication::PostCall), and only while the token
// lives: when the owner (and with it the token) is gone, or the owner ended the token early, the
// call is dropped. A watch (Watch) answers the same question for a callback kept elsewhere, and
// Guard wraps a callback so that it runs only while the owner lives.
//
// An owner that may still run a message loop while it is being destroyed (a modal box in its
// clean-up) ends the token first thing (End), so that nothing it posted runs on a half-destroyed
// object.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace mosaro {

class TLifetime {
public:
    // Whether the owner of a token still lives; a default watch watches nothing (never alive).
    class TWatch {
    public:
        TWatch() = default;
        bool Alive() const { return !token_.expired(); }

    private:
        friend class TLifetime;
        explicit TWatch(std::weak_ptr<const char> token) : token_(std::move(token)) {}
        std::weak_ptr<const char> token_;
    };

    TLifetime() = default;
    TLifetime(const TLifetime&) = delete;
    TLifetime& operator=(const TLifetime&) = delete;

    bool Alive() const { return token_ != nullptr; }
    // Ends the lifetime now: every watch turns dead and nothing posted runs any more. True when it
    // was still alive (so an owner's clean-up that ends it first runs once).
    bool End() {
        const bool wasAlive = Alive();
        token_.reset();
        return wasAlive;
    }
    TWatch Watch() const { return TWatch(token_); }

    // Call (any arguments), run only while the owner lives.
    template <typename Call>
    auto Guard(Call call) const {
        return [watch = Watch(), call = std::move(call)](auto&&... args) mutable {
            if (watch.Alive()) call(std::forward<decltype(args)>(args)...);
        };
    }

    // Posts Call to run after the message being handled, only while the owner lives.
    void PostWhileAlive(std::function<void()> call) const;

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>();
};

}  // namespace mosaro
