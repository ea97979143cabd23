#pragma once
// The one way program code runs from the toolkit's C callbacks. An exception
// must not unwind through C frames, so every callback passes a barrier that
// catches it; a handler that fails part-way leaves the view to the engine's
// default. Signal handlers reach their owner's state through a weak
// reference that the closure frees, so a handler never outlives or keeps
// alive what it serves.
#include <glib-object.h>

#include <memory>
#include <tuple>
#include <type_traits>

namespace shell::gtk {

// Runs `body`, or gives `fallback` if it throws.
template <class R, class F>
R guarded(R fallback, F&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}
template <class F>
void guarded(F&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

namespace signal_detail {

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
