#pragma once
// The state of one browser behaviour of a web view: owned by the view, so it
// lives exactly as long as the view, and reached from signal handlers through
// a weak reference that their closure frees.
#include <glib-object.h>

#include <memory>

#include "gtk_signal.hpp"

namespace shell::gtk {

// Hands `state` to `owner` under `key`; it is dropped when the owner is
// finalised.
template <class T>
std::shared_ptr<T> own_by(gpointer owner, const char* key, std::shared_ptr<T> state) {
  g_object_set_data_full(G_OBJECT(owner), key, new std::shared_ptr<T>(state),
                         [](gpointer data) { delete static_cast<std::shared_ptr<T>*>(data); });
  return state;
}

// What `owner` holds under `key`, or nullptr.
template <class T>
T* owned(gpointer owner, const char* key) {
  auto* state = static_cast<std::shared_ptr<T>*>(g_object_get_data(G_OBJECT(owner), key));
  return state ? state->get() : nullptr;
}

}  // namespace shell::gtk
