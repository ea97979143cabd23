#pragma once
// Owning pointers for the GLib families the backend uses.
#include <glib-object.h>

#include <memory>

namespace shell::gtk {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
// Holds one strong reference: constructed from a new object, whose reference
// it takes over, or by `share` from one that someone else holds. Objects that
// begin floating (widgets) belong to their parent instead.
template <class T>
using ObjectPtr = std::unique_ptr<T, GObjectUnref>;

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

struct GBytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
using BytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

struct GVariantUnref {
  void operator()(GVariant* value) const { g_variant_unref(value); }
};
// Holds a variant; a floating one is sunk when it is taken.
using VariantPtr = std::unique_ptr<GVariant, GVariantUnref>;
inline VariantPtr take_variant(GVariant* value) { return VariantPtr(g_variant_ref_sink(value)); }

}  // namespace shell::gtk
