#pragma once
// The backend's state behind the portable handles. Private to the backend.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gtk_ptr.hpp"
#include "shell/application.hpp"
#include "shell/permissions.hpp"

namespace shell::detail {

struct RequestState {
  // The web view that asked for the window; the new view must be related to it.
  gtk::ObjectPtr<WebKitWebView> opener;
};

struct WindowState : std::enable_shared_from_this<WindowState> {
  std::string label;
  std::weak_ptr<AppState> app;
  GtkWindow* window = nullptr;      // owned by GTK while it is open
  WebKitWebView* web_view = nullptr;  // owned by the window
  std::string bridge_token;         // known only to this view's relay
  TitleHandler title_handler;
  NewWindowHandler new_window_handler;
  bool place_as_requested = false;  // take the position the page asked for

  Window handle();
};

struct AppState : std::enable_shared_from_this<AppState> {
  Config config;
  Permissions permissions;
  CommandHandler command_handler;
  MenuHandler menu_handler;
  SetupHook setup;
  std::optional<Menu> menu;

  gtk::ObjectPtr<GtkApplication> application;
  gtk::ObjectPtr<GMenuModel> menu_model;
  gtk::ObjectPtr<WebKitWebContext> web_context;
  gtk::ObjectPtr<WebKitNetworkSession> network_session;
  // Kept until the end: windows that pages open run their opener's content
  // manager, also after the opener has closed.
  std::vector<gtk::ObjectPtr<WebKitUserContentManager>> content_managers;
  bool software_rendering = false;
  int exit_status = 0;

  std::map<std::string, std::shared_ptr<WindowState>, std::less<>> windows;

  AppState(Config c);
  Application handle() { return Application(weak_from_this()); }
  std::optional<Window> window(std::string_view label);
  Result<Window> build_window(WindowBuilder& builder);
  void forget_window(const std::string& label);
};

}  // namespace shell::detail
