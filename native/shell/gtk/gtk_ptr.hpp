#pragma once
// Owning pointers for the GLib families the backend uses.
#include <glib-object.h>

#include <memory>

namespace shell::gtk {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
// Holds one strong reference. Adopt a new object with `adopt`, which sinks a
// floating reference so ownership is the same for every GObject type.
template <class T>
using ObjectPtr = std::unique_ptr<T, GObjectUnref>;

template <class T>
ObjectPtr<T> adopt(T* object) {
  return ObjectPtr<T>(static_cast<T*>(g_object_ref_sink(object)));
}
template <class T>
ObjectPtr<T> share(T* object) {
  return ObjectPtr<T>(static_cast<T*>(g_object_ref(object)));
}

struct GFree {
  void operator()(gpointer p) const { g_free(p); }
};
using CharPtr = std::unique_ptr<char, GFree>;

struct GErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;

}  // namespace shell::gtk
