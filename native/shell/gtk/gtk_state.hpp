#pragma once
// The backend's state behind the portable handles. Private to the backend.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gtk_event_loop.hpp"
#include "gtk_memory.hpp"
#include "gtk_operator_input.hpp"
#include "gtk_ptr.hpp"
#include "gtk_stored_data.hpp"
#include "shell/application.hpp"
#include "shell/command_bridge.hpp"
#include "shell/permissions.hpp"

namespace shell::detail {

struct RequestState {
  // The web view that asked for the window; the new view must be related to it.
  gtk::ObjectPtr<WebKitWebView> opener;
};

struct WindowState : std::enable_shared_from_this<WindowState> {
  std::string label;
  int launch = 0;  // the start of the program it belongs to
  std::weak_ptr<AppState> app;
  GtkWindow* window = nullptr;        // owned by GTK while it is open
  WebKitWebView* web_view = nullptr;  // owned by the window
  std::string bridge_token;           // known only to this view's relay
  DocumentId document = 0;            // of the page it shows, since its commit
  std::string committed_address;      // of the page it shows, since its commit
  DocumentId opened_by = 0;           // the document whose request opened it
  TitleHandler title_handler;
  NewWindowHandler new_window_handler;
  bool place_as_requested = false;  // take the position the page asked for

  Window handle();
};

struct AppState : std::enable_shared_from_this<AppState> {
  Config config;
  Permissions permissions;
  gtk::GlibEventLoop event_loop;
  // Made once the program's command handler is known; its calls in flight
  // end with it.
  std::unique_ptr<CommandBridge> bridge;
  DocumentId next_document = 1;
  MenuHandler menu_handler;
  SetupHook setup;
  std::optional<Menu> menu;

  gtk::ObjectPtr<GtkApplication> application;
  gtk::ObjectPtr<GMenuModel> menu_model;
  gtk::ObjectPtr<WebKitWebContext> web_context;
  gtk::ObjectPtr<WebKitNetworkSession> network_session;
  gtk::EngineServerData server_data{network_session};
  // Kept until the end: windows that pages open run their opener's content
  // manager, also after the opener has closed.
  std::vector<gtk::ObjectPtr<WebKitUserContentManager>> content_managers;
  bool software_rendering = false;
  std::vector<std::string> page_languages;  // what pages are told the operator reads
  std::shared_ptr<gtk::DrawnMemory> drawn_memory = std::make_shared<gtk::DrawnMemory>();
  std::shared_ptr<gtk::OperatorInput> operator_input = std::make_shared<gtk::OperatorInput>();
  int exit_status = 0;

  // Labels are per launch: each start of the program, this process's own
  // and the later ones it hosts, has its windows of its own.
  std::map<std::pair<int, std::string>, std::shared_ptr<WindowState>> windows;
  // This process's own launch is 0; later starts are given the next numbers.
  int next_launch = 1;
  gtk::ObjectPtr<GSocketService> launch_service;  // the first start listens
  gtk::ObjectPtr<GSocketConnection> first_start;  // a later start's channel
  std::map<int, gtk::ObjectPtr<GSocketConnection>> later_starts;

  AppState(Config c);
  // The per-user directory named by the identifier, where the engine keeps
  // what pages store.
  std::string data_directory() const;
  // Its counterpart for caches: the HTTP cache and the Cache API's.
  std::string cache_directory() const;
  Application handle(int launch) { return Application(weak_from_this(), launch); }
  std::optional<Window> window(int launch, std::string_view label);
  Result<Window> build_window(WindowBuilder& builder);
  void forget_window(const WindowState& window);
  // The program's setup hook for one start.
  Status run_setup(Application app);
  // Whether any launch but `launch` still has a window.
  bool others_have_windows(int launch) const;
};

}  // namespace shell::detail
