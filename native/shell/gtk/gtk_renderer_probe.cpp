/*
 * Has the view evaluate a constant, so the callback's arrival depends on the renderer getting to
 * it and not on the script's own work.
 */
#include "gtk_renderer_probe.hpp"

#include <utility>

#include "gtk_async.hpp"
#include "gtk_own_world.hpp"
#include "gtk_ptr.hpp"

namespace shell::gtk {

void probe_renderer(WebKitWebView* view, std::function<void()> answered) {
  const auto call =
      when_answered([answered = std::move(answered)](GObject* source, GAsyncResult* result) {
        GError* error = nullptr;
        const ObjectPtr<JSCValue> value(
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error));
        // Owns the error so a failed evaluation does not leak it; neither it nor the value is
        // read.
        const ErrorPtr failure(error);
        answered();
      });
  webkit_web_view_evaluate_javascript(view, "0", -1, own_world, nullptr, nullptr, call.callback,
                                      call.data);
}

}  // namespace shell::gtk
