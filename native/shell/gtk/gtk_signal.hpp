#pragma once
// Signal handlers reach their owner's state through a weak reference that the
// closure frees, so a handler never outlives or keeps alive what it serves.
#include <glib-object.h>

#include <memory>

namespace shell::gtk {

template <class T, class F>
gulong connect_weak(gpointer instance, const char* signal, F callback,
                    const std::shared_ptr<T>& state, GConnectFlags flags = GConnectFlags{}) {
  return g_signal_connect_data(
      instance, signal, G_CALLBACK(callback), new std::weak_ptr<T>(state),
      [](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<T>*>(data); }, flags);
}

// The state behind a handler's `data`, if it is still there.
template <class T>
std::shared_ptr<T> lock_state(gpointer data) {
  return static_cast<std::weak_ptr<T>*>(data)->lock();
}

}  // namespace shell::gtk
