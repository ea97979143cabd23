// Windows holding one web view each, the handles to them, and the engine's
// requests for new windows.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "gtk_bridge.hpp"
#include "gtk_browser_behaviours.hpp"
#include "gtk_keyboard_focus.hpp"
#include "gtk_memory.hpp"
#include "gtk_menu.hpp"
#include "gtk_notice.hpp"
#include "gtk_program_navigation.hpp"
#include "gtk_recovery.hpp"
#include "gtk_signal.hpp"
#include "gtk_state.hpp"
#include "gtk_takeover.hpp"
#include "gtk_window_size.hpp"
#include "gtk_x11.hpp"
#include "shell/behaviour_texts.hpp"
#include "shell/local_origin.hpp"
#include "shell/new_window_policy.hpp"
#include "shell/shown_addresses.hpp"
#include "shell/window_limit.hpp"

namespace shell {

namespace {

using detail::AppState;
using detail::WindowState;

const Error window_closed{"the window is closed"};

std::shared_ptr<WindowState> lock(const std::weak_ptr<WindowState>& state) {
  auto window = state.lock();
  return window && window->window ? window : nullptr;
}

// The window behind a handler's data, while it is open.
std::shared_ptr<WindowState> open_window(gpointer data) {
  auto window = gtk::lock_state<WindowState>(data);
  return window && window->window ? window : nullptr;
}

void on_title(WebKitWebView* view, GParamSpec*, gpointer data) {
  auto window = open_window(data);
  if (!window || !window->title_handler) return;
  const char* title = webkit_web_view_get_title(view);
  Window handle = window->handle();
  window->title_handler(handle, title ? title : "");
}

void on_ready_to_show(WebKitWebView* view, gpointer data) {
  auto window = open_window(data);
  if (!window) return;
  gtk_window_present(window->window);
  if (!window->place_as_requested) return;
  GdkRectangle geometry{};
  webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view), &geometry);
  if (geometry.x || geometry.y) gtk::place_window(window->window, geometry.x, geometry.y);
}

GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
  auto window = open_window(data);
  if (!window || !window->new_window_handler) return nullptr;
  auto app_state = window->app.lock();
  if (!app_state) return nullptr;
  auto url = Url::parse(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
  if (!url) return nullptr;
  // The engine would leave such a new window blank, but a window found by
  // its label is navigated natively, past the engine's check.
  if (!may_open_window_on(*url, window->committed_address)) return nullptr;
  // Nor does it load a local file or a page of its own there: the window
  // would stay empty.
  if (!engine_may_show(*url)) {
    gtk::show_notice(view, unopened_address_text(url->text()), std::chrono::seconds(6));
    return nullptr;
  }

  NewWindowRequest request{*url,
                           std::nullopt,
                           std::nullopt,
                           std::make_shared<detail::RequestState>(),
                           window->committed_address,
                           window->document};
  request.engine->opener = gtk::share(view);
  Application app = app_state->handle(window->launch);
  // A handler copy: the handler may close this very window.
  const auto handler = window->new_window_handler;
  NewWindowResponse response = handler(app, request);
  if (!response.created) return nullptr;
  auto created = app_state->windows.find({window->launch, response.created->label()});
  if (created == app_state->windows.end()) return nullptr;
  return GTK_WIDGET(created->second->web_view);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_COMMITTED && event != WEBKIT_LOAD_FINISHED) return;
  auto window = open_window(data);
  if (!window) return;
  const char* uri = webkit_web_view_get_uri(view);
  window->committed_address = uri ? uri : "";
  // From the first page on, the web view covers the window below the menu
  // bar with pages of its own: the window's background would be filled under
  // it at every frame, a whole window of pixels each time, for nothing (a
  // quarter of the UI process's time on a busy screen). A compositor, though,
  // learns from that background that the window is opaque, and would blend
  // it and draw what lies beneath at each of its frames without it.
  if (event == WEBKIT_LOAD_FINISHED &&
      !gdk_display_is_composited(gtk_widget_get_display(GTK_WIDGET(window->window))))
    gtk_widget_remove_css_class(GTK_WIDGET(window->window), "background");
  if (event == WEBKIT_LOAD_COMMITTED)
    if (auto app = window->app.lock()) gtk::begin_document(*app, *window);
  gtk::identify_to_relay(*window);
}

void on_close_policy(WebKitWebView*, gpointer data) {
  // window.close() from the page closes its window.
  if (auto window = open_window(data)) gtk_window_close(window->window);
}

void on_destroy(GtkWidget*, gpointer data) {
  if (auto closed = gtk::lock_state<WindowState>(data)) {
    closed->window = nullptr;
    closed->web_view = nullptr;
    if (auto app = closed->app.lock()) {
      gtk::end_document(*app, *closed);
      app->forget_window(*closed);
    }
  }
  // A closed window leaves its memory free in the allocator's arenas, or a
  // flood of windows keeps it for good.
  gtk::return_free_memory_when_idle();
}

gtk::ObjectPtr<WebKitSettings> make_settings(const AppState& app) {
  gtk::ObjectPtr<WebKitSettings> settings(webkit_settings_new());
  // Every window.open reaches the new-window handler, gesture or not.
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), true);
  if (app.software_rendering)
    webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  return settings;
}

}  // namespace

namespace detail {

Window WindowState::handle() { return Window(label, weak_from_this()); }

Result<Window> AppState::build_window(WindowBuilder& builder) {
  if (windows.contains({builder.launch_, builder.label_}))
    return Error{"a window labelled " + builder.label_ + " exists"};
  // Counted over every start the process hosts, whoever asks: they share
  // its memory.
  if (!may_open_window(windows.size())) {
    if (builder.request_)
      gtk::show_notice(builder.request_->opener.get(), window_limit_notice(),
                       std::chrono::seconds(10));
    return Error{"too many windows are open"};
  }
  auto state = std::make_shared<WindowState>();
  state->label = builder.label_;
  state->launch = builder.launch_;
  state->app = weak_from_this();
  state->title_handler = builder.title_handler_;
  state->new_window_handler = builder.new_window_handler_;
  state->place_as_requested = builder.request_ != nullptr;
  state->opened_by = builder.opened_by_;

  const auto settings = make_settings(*this);
  WebKitWebView* view;
  // A view that is the target of a page's request runs its opener's scripts
  // whatever it is given: the engine copies the opener's configuration.
  if (builder.request_)
    view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view",
                                        builder.request_->opener.get(), "settings", settings.get(),
                                        nullptr));
  else
    view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context.get(),
                                        "network-session", network_session.get(),
                                        "user-content-manager",
                                        gtk::make_content_manager(*this, builder.script_).get(),
                                        "settings", settings.get(), nullptr));
  const auto opener = builder.request_ ? gtk::share(builder.request_->opener.get())
                                       : gtk::ObjectPtr<WebKitWebView>();
  builder.request_.reset();
  if (!view) return Error{"the web view could not be created"};

  GtkWidget* window = gtk_application_window_new(application.get());
  state->window = GTK_WINDOW(window);
  state->web_view = view;
  gtk_window_set_title(state->window, builder.title_.c_str());

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* bar = gtk::make_menu_bar(*this);
  if (bar) {
    // Its own, for when the window no longer paints one (on_load_changed).
    gtk_widget_add_css_class(bar, "background");
    gtk_box_append(GTK_BOX(box), bar);
  }
  gtk_widget_set_vexpand(GTK_WIDGET(view), true);
  gtk_widget_set_hexpand(GTK_WIDGET(view), true);
  gtk_box_append(GTK_BOX(box), GTK_WIDGET(view));
  gtk_window_set_child(state->window, box);
  // Sizes are of the web view; what the window puts around it comes on top.
  gtk::open_fitted(state->window, GTK_WIDGET(view), bar, builder.inner_size_,
                   builder.min_inner_size_);
  gtk::add_window_actions(GTK_APPLICATION_WINDOW(window), view, state);
  gtk::attach_browser_behaviours(*this, state);
  if (opener) gtk::follow_opener(view, opener.get());
  gtk::keep_keyboard_with_page(view);

  gtk::connect_weak(view, "notify::title", on_title, state);
  gtk::connect_weak(view, "create", on_create, state);
  gtk::connect_weak(view, "ready-to-show", on_ready_to_show, state);
  gtk::connect_weak(view, "close", on_close_policy, state);
  gtk::connect_weak(view, "load-changed", on_load_changed, state);
  gtk::connect_weak(window, "destroy", on_destroy, state);
  drawn_memory->follow(state->window);

  windows.emplace(std::pair(state->launch, state->label), state);
  if (!state->place_as_requested) {
    // A requested window shows once the engine says it is ready.
    if (const auto* page = std::get_if<AppPage>(&builder.content_))
      webkit_web_view_load_uri(view, handle(state->launch).local_url(page->path).text().c_str());
    else
      webkit_web_view_load_uri(view, std::get<Url>(builder.content_).text().c_str());
    gtk_window_present(state->window);
  }
  return state->handle();
}

}  // namespace detail

bool Window::is_open() const { return lock(state_) != nullptr; }

Status Window::set_title(std::string_view title) {
  auto window = lock(state_);
  if (!window) return window_closed;
  gtk_window_set_title(window->window, std::string(title).c_str());
  return ok();
}

Result<std::string> Window::title() const {
  auto window = lock(state_);
  if (!window) return window_closed;
  const char* title = gtk_window_get_title(window->window);
  return std::string(title ? title : "");
}

Status Window::navigate(const Url& url) {
  auto window = lock(state_);
  if (!window) return window_closed;
  // Not for a page's request of a window found by its label: that window
  // may share its renderer with others, which ending its page would end.
  if (is_local(url)) gtk::begin_program_navigation(window->web_view, url.text(), url.text());
  webkit_web_view_load_uri(window->web_view, url.text().c_str());
  gtk::take_over(window->web_view, url.text());
  return ok();
}

Status Window::reload() {
  auto window = lock(state_);
  if (!window) return window_closed;
  const char* uri = webkit_web_view_get_uri(window->web_view);
  gtk::begin_program_navigation(window->web_view, uri ? uri : "", "");
  webkit_web_view_reload(window->web_view);
  // A page that a dialog holds or that does not answer is ended and loaded
  // afresh instead.
  gtk::take_over(window->web_view, "");
  return ok();
}

Status Window::evaluate_script(std::string_view script) {
  auto window = lock(state_);
  if (!window) return window_closed;
  webkit_web_view_evaluate_javascript(window->web_view, script.data(),
                                      static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
  // A page that a dialog holds or that does not answer runs no script of
  // ours: it is ended and loaded afresh instead.
  gtk::take_over(window->web_view, "");
  return ok();
}

Status Window::show() {
  auto window = lock(state_);
  if (!window) return window_closed;
  gtk_widget_set_visible(GTK_WIDGET(window->window), true);
  return ok();
}

Status Window::focus() {
  auto window = lock(state_);
  if (!window) return window_closed;
  gtk_window_present(window->window);
  gtk_widget_grab_focus(GTK_WIDGET(window->web_view));
  return ok();
}

DocumentId Window::document() const {
  auto window = lock(state_);
  return window ? window->document : 0;
}

DocumentId Window::opened_by() const {
  auto window = lock(state_);
  return window ? window->opened_by : 0;
}

Status Window::close() {
  auto window = lock(state_);
  if (!window) return window_closed;
  gtk_window_close(window->window);
  return ok();
}

Result<Window> WindowBuilder::build() {
  auto app = app_.lock();
  if (!app) return Error{"the application has ended"};
  return app->build_window(*this);
}

}  // namespace shell
