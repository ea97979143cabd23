// Builder and Application on GtkApplication: the event loop, the engine's
// shared context and session, and the window registry.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <algorithm>
#include <ranges>
#include <string>
#include <vector>

#include "gtk_bridge.hpp"
#include "gtk_icon.hpp"
#include "gtk_launches.hpp"
#include "gtk_log_filter.hpp"
#include "gtk_menu.hpp"
#include "gtk_messages.hpp"
#include "gtk_render_path.hpp"
#include "gtk_scheme.hpp"
#include "gtk_signal.hpp"
#include "gtk_state.hpp"
#include "gtk_storage_guard.hpp"
#include "gtk_x11.hpp"
#include "shell/languages.hpp"
#include "shell/local_origin.hpp"
#include "shell/start_failure.hpp"

namespace shell {

namespace detail {

AppState::AppState(Config c) : config(std::move(c)), permissions(config.grants, config.commands) {}

const AppInfo& info_of(const AppState& state) { return state.config.info; }

bool any_window_shows(const AppState& state, DocumentId document) {
  return std::ranges::any_of(state.windows | std::views::values, [document](const auto& window) {
    return window->document == document;
  });
}

std::optional<Window> AppState::window(int launch, std::string_view label) {
  const auto it = windows.find({launch, std::string(label)});
  if (it == windows.end()) return std::nullopt;
  return it->second->handle();
}

std::string AppState::data_directory() const {
  const gtk::CharPtr dir(
      g_build_filename(g_get_user_data_dir(), config.info.identifier.c_str(), nullptr));
  return dir.get();
}

std::string AppState::cache_directory() const {
  const gtk::CharPtr dir(
      g_build_filename(g_get_user_cache_dir(), config.info.identifier.c_str(), nullptr));
  return dir.get();
}

void AppState::forget_window(const WindowState& window) {
  windows.erase({window.launch, window.label});
  const auto rest = windows.lower_bound({window.launch, std::string()});
  if (rest == windows.end() || rest->first.first != window.launch)
    gtk::end_launch(*this, window.launch);
}

Status AppState::run_setup(Application app) {
  if (!setup) return Error{"nothing to open"};
  // Behind the barrier: what the hook throws fails this start with its text.
  try {
    return setup(app);
  } catch (const std::exception& e) {
    return Error{e.what()};
  } catch (...) {
    return Error{"the setup hook failed"};
  }
}

bool AppState::others_have_windows(int launch) const {
  for (const auto& [key, window] : windows)
    if (key.first != launch) return true;
  return false;
}

}  // namespace detail

namespace {

using detail::AppState;

// Pages learn the operator's languages from the locale, and pt-BR where it
// names none, rather than the engine's own default; read before the
// program's own texts are set to pt-BR.
std::vector<std::string> operator_languages() {
  std::vector<std::string> names;
  for (const char* const* name = g_get_language_names(); *name; ++name) names.emplace_back(*name);
  return preferred_languages(names);
}

void tell_preferred_languages(WebKitWebContext* context,
                              const std::vector<std::string>& languages) {
  std::vector<const char*> list;
  for (const auto& language : languages) list.push_back(language.c_str());
  list.push_back(nullptr);
  webkit_web_context_set_preferred_languages(context, list.data());
}

// Persistent storage under the per-user directories named by the identifier;
// cookies too, which the engine would otherwise keep in memory only.
void make_engine(AppState& state) {
  const std::string id = state.config.info.identifier;
  const std::string data_dir = state.data_directory();
  const std::string cache_dir = state.cache_directory();
  state.network_session.reset(webkit_network_session_new(data_dir.c_str(), cache_dir.c_str()));
  const gtk::CharPtr cookies(g_build_filename(data_dir.c_str(), "cookies.sqlite", nullptr));
  webkit_cookie_manager_set_persistent_storage(
      webkit_network_session_get_cookie_manager(state.network_session.get()), cookies.get(),
      WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);

  state.web_context.reset(webkit_web_context_new());
  tell_preferred_languages(state.web_context.get(), state.page_languages);
  gtk::register_local_scheme(state);
}

void on_activate(GtkApplication*, gpointer data) {
  const auto state = gtk::lock_state<AppState>(data);
  // Activation comes once: the application is non-unique and takes no files;
  // later starts come through the launch channel.
  if (!state || !state->setup) return;
  Application app = state->handle(0);
  if (const auto status = state->run_setup(app); !status) {
    report_start_failure(status.error().message);
    state->exit_status = start_failure_status;
    g_application_quit(G_APPLICATION(state->application.get()));
  }
}

void on_startup(GtkApplication* application, gpointer data) {
  if (const auto state = gtk::lock_state<AppState>(data)) gtk::install_menu(*state, application);
}

}  // namespace

Result<Application> detail::build_application(Builder& builder, Config config) {
  const bool software = gtk::choose_render_path();
  // The identifier names every window to the desktop, which matches it to
  // the desktop entry: the toolkit takes the program name for the Wayland
  // application id where no session bus registers the application, and for
  // the instance part of the X11 class.
  g_set_prgname(config.info.identifier.c_str());
  std::vector<std::string> page_languages = operator_languages();
  gtk::speak_portuguese();
  if (!gtk_init_check()) return Error{"cannot open a display for the windows"};
  gtk::filter_toolkit_warnings();
  gtk::name_program_class(config.info.identifier);
  gtk::install_default_icon(config.info.identifier, config.icon_resource_path);

  auto state = std::make_shared<AppState>(std::move(config));
  state->software_rendering = software;
  state->page_languages = std::move(page_languages);
  state->bridge =
      std::make_unique<CommandBridge>(state->permissions, std::move(builder.command_handler_),
                                      state->event_loop, &state->server_data);
  state->menu_handler = std::move(builder.menu_handler_);
  state->setup = std::move(builder.setup_);

  Application app = state->handle(0);
  app.owner_ = state;
  if (builder.menu_builder_) {
    auto menu = builder.menu_builder_(app);
    if (!menu) return menu.error();
    if (auto checked = check_menu(menu.value()); !checked) return checked.error();
    state->menu = std::move(menu).value();
  }

  state->application.reset(
      gtk_application_new(state->config.info.identifier.c_str(), G_APPLICATION_NON_UNIQUE));
  if (!state->application) return Error{"invalid application identifier"};
  g_set_application_name(state->config.info.name.c_str());
  gtk::connect_weak(state->application.get(), "startup", on_startup, state);
  gtk::connect_weak(state->application.get(), "activate", on_activate, state);
  return app;
}

std::optional<Window> Application::window(std::string_view label) const {
  const auto state = state_.lock();
  if (!state) return std::nullopt;
  return state->window(launch_, label);
}

int Application::run() {
  if (!owner_) return 1;
  AppState& state = *owner_;
  // A later start waits here while the first start shows its windows; if the
  // first start ends before it has, this one takes its place.
  while (gtk::claim_start(state) == gtk::Start::later)
    if (const auto status = gtk::run_as_later_start(state)) return *status;
  make_engine(state);
  gtk::guard_page_storage(state);
  const int status = g_application_run(G_APPLICATION(state.application.get()), 0, nullptr);
  gtk::stop_listening(state);
  return status ? status : state.exit_status;
}

}  // namespace shell
