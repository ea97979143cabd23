#pragma once
// The ways the toolkit's C callbacks reach our code, each behind the shell's
// one barrier (shell/barrier.hpp). Signal handlers reach their owner's state
// through a weak reference that the closure frees, so a handler never
// outlives or keeps alive what it serves; a callback with other data, or
// none, is passed as behind_barrier<callback>.
#include <glib-object.h>

#include <memory>
#include <tuple>
#include <type_traits>

#include "shell/barrier.hpp"

namespace shell::gtk {

namespace signal_detail {

template <auto callback, class Callback>
struct Guard;

template <auto callback, class R, class... Args>
struct Guard<callback, R (*)(Args...)> {
  static R call(Args... args) noexcept {
    if constexpr (std::is_void_v<R>)
      guarded([&] { callback(args...); });
    else
      return guarded(R{}, [&] { return callback(args...); });
  }
};

// A callback of the toolkit's shape, `R (Args..., gpointer data)`, run behind
// the barrier; `data` reaches it as the weak reference it was connected with.
template <class T, class Callback>
struct Barrier;

template <class T, class R, class... Args>
struct Barrier<T, R (*)(Args...)> {
  static_assert(sizeof...(Args) > 0, "a signal handler takes its data last");
  struct Closure {
    std::weak_ptr<T> state;
    R (*callback)(Args...);
  };
  static R call(Args... args) noexcept {
    auto passed = std::forward_as_tuple(args...);
    auto& data = std::get<sizeof...(Args) - 1>(passed);
    auto* closure = static_cast<Closure*>(data);
    data = &closure->state;
    if constexpr (std::is_void_v<R>)
      guarded([&] { std::apply(closure->callback, passed); });
    else
      return guarded(R{}, [&] { return std::apply(closure->callback, passed); });
  }
};

}  // namespace signal_detail

// `callback`, a C callback of ours, as one of the same shape behind the
// barrier: a throw gives the shape's zero (FALSE, nullptr, nothing).
template <auto callback>
inline constexpr auto behind_barrier = &signal_detail::Guard<callback, decltype(callback)>::call;

template <class T, class F>
gulong connect_weak(gpointer instance, const char* signal, F callback,
                    const std::shared_ptr<T>& state, GConnectFlags flags = GConnectFlags{}) {
  using Barrier = signal_detail::Barrier<T, decltype(+callback)>;
  using Closure = typename Barrier::Closure;
  return g_signal_connect_data(
      instance, signal, G_CALLBACK(Barrier::call), new Closure{state, +callback},
      [](gpointer data, GClosure*) { delete static_cast<Closure*>(data); }, flags);
}

// The state behind a handler's `data`, if it is still there.
template <class T>
std::shared_ptr<T> lock_state(gpointer data) {
  return static_cast<std::weak_ptr<T>*>(data)->lock();
}

}  // namespace shell::gtk
