// TDelegate: a method pointer bound to its object that may be unset and, unlike std::function,
// can be compared: two delegates are equal when they call the same method of the same object.
// Used where a handler is registered and later found again to unregister it.
//
//   auto d = TDelegate<void(int)>::Of<&Viewer::Changed>(viewer);
//   list.Register(d); ... list.Unregister(TDelegate<void(int)>::Of<&Viewer::Changed>(viewer));
#pragma once

namespace mosaro {

template <typename Signature>
class TDelegate;

template <typename R, typename... Args>
class TDelegate<R(Args...)> {
public:
    TDelegate() = default;

    // The method M of Object.
    template <auto M, typename C>
    static TDelegate Of(C* object) {
        TDelegate d;
        d.object_ = const_cast<void*>(static_cast<const void*>(object));
        d.thunk_ = &MethodThunk<M, C>;
        return d;
    }
    // A plain function given Context as its first argument.
    template <typename C>
    static TDelegate Of(R (*function)(C*, Args...), C* context) {
        TDelegate d;
        d.object_ = static_cast<void*>(context);
        d.function_ = reinterpret_cast<void (*)()>(function);
        d.thunk_ = &FunctionThunk<C>;
        return d;
    }

    explicit operator bool() const { return thunk_ != nullptr; }
    R operator()(Args... args) const { return thunk_(*this, static_cast<Args&&>(args)...); }
    const void* Object() const { return object_; }

    friend bool operator==(const TDelegate& a, const TDelegate& b) {
        return a.object_ == b.object_ && a.thunk_ == b.thunk_ && a.function_ == b.function_;
    }

private:
    using Thunk = R (*)(const TDelegate&, Args...);

    template <auto M, typename C>
    static R MethodThunk(const TDelegate& d, Args... args) {
        return (static_cast<C*>(d.object_)->*M)(static_cast<Args&&>(args)...);
    }
    template <typename C>
    static R FunctionThunk(const TDelegate& d, Args... args) {
        auto f = reinterpret_cast<R (*)(C*, Args...)>(d.function_);
        return f(static_cast<C*>(d.object_), static_cast<Args&&>(args)...);
    }

    void* object_ = nullptr;
    void (*function_)() = nullptr;
    Thunk thunk_ = nullptr;
};

}  // namespace mosaro
