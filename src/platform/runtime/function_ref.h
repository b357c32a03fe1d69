#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

template <typename Signature>
class FunctionRef;

/// A parameter type for "something callable": it neither copies nor allocates, and is valid only
/// while the callable that it was made from lives.
template <typename Result, typename... Arguments>
class FunctionRef<Result(Arguments...)> {
 public:
  template <std::invocable<Arguments...> Callable>
  requires(!std::same_as<std::remove_cvref_t<Callable>, FunctionRef>)
      FunctionRef(Callable&& callable)  // NOLINT(bugprone-forwarding-reference-overload)
      : callable_(const_cast<void*>(reinterpret_cast<const void*>(std::addressof(callable)))),
        call_(&Call<std::remove_reference_t<Callable>>) {}

  Result operator()(Arguments... arguments) const {
    return call_(callable_, std::forward<Arguments>(arguments)...);
  }

 private:
  template <typename Callable>
  static Result Call(void* callable, Arguments... arguments) {
    return static_cast<Result>(
        (*reinterpret_cast<Callable*>(callable))(std::forward<Arguments>(arguments)...));
  }

  void* callable_;
  Result (*call_)(void*, Arguments...);
};
