/*
 * Gives the page's renderer a script that does nothing and takes its completion, with a value or
 * an error, as the sign that it is free.
 */
#include "gtk_renderer_probe.hpp"

#include <memory>
#include <utility>

#include "gtk_behaviour_state.hpp"

namespace shell::gtk {

namespace {

void on_answer(GObject* view, GAsyncResult* result, gpointer data) {
  // Takes over the copy probe_renderer allocated, so it is freed here even if the callback throws.
  const std::unique_ptr<std::function<void()>> answered(static_cast<std::function<void()>*>(data));
  GError* error = nullptr;
  if (JSCValue* value =
          webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error))
    g_object_unref(value);
  if (error) g_error_free(error);
  guarded([&] { (*answered)(); });
}

}  // namespace

void probe_renderer(WebKitWebView* view, const char* world, std::function<void()> answered) {
  webkit_web_view_evaluate_javascript(view, "0", -1, world, nullptr, nullptr, on_answer,
                                      new std::function<void()>(std::move(answered)));
}

}  // namespace shell::gtk
