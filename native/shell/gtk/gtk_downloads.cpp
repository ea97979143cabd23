#include "gtk_downloads.hpp"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "gtk_behaviour_state.hpp"
#include "gtk_blank_window.hpp"
#include "gtk_notice.hpp"
#include "gtk_ptr.hpp"
#include "gtk_state.hpp"
#include "shell/behaviour_texts.hpp"
#include "shell/downloads.hpp"

namespace shell::gtk {

namespace {

using namespace std::chrono_literals;

constexpr char saving_key[] = "shell-download-saving";
constexpr char download_key[] = "shell-download";
constexpr int max_numbered = 1000;

struct Saved {
  std::weak_ptr<detail::AppState> app;
  std::string name;
  std::string path;  // reserved on disk by us; empty before that
  bool failed = false;
};

gboolean on_response_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                            WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (webkit_response_policy_decision_is_mime_type_supported(response_decision)) return FALSE;
  // "No content" answers a click with nothing to save, and an error status
  // has no file to offer; the engine's default drops both.
  const guint status = webkit_uri_response_get_status_code(
      webkit_response_policy_decision_get_response(response_decision));
  if (status < 200 || status >= 300 || status == 204 || status == 205) return FALSE;
  webkit_policy_decision_download(decision);
  return TRUE;
}

std::string folder() {
  const char* configured = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  return download_folder(configured ? std::optional<std::string_view>(configured) : std::nullopt,
                         g_get_home_dir());
}

// Creates the file so that no other download, of ours or anyone's, takes the
// same name between the choice and the first byte.
std::optional<std::string> reserve(const std::string& dir, const std::string& name) {
  if (g_mkdir_with_parents(dir.c_str(), 0755) != 0) return std::nullopt;
  for (int n = 0; n < max_numbered; ++n) {
    const CharPtr path(g_build_filename(dir.c_str(), numbered_name(name, n).c_str(), nullptr));
    const int fd = g_open(path.get(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      close(fd);
      return std::string(path.get());
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

bool shows_a_page(WebKitWebView* view) {
  GtkRoot* root = view ? gtk_widget_get_root(GTK_WIDGET(view)) : nullptr;
  return GTK_IS_WINDOW(root) && gtk_widget_get_visible(GTK_WIDGET(root)) &&
         webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view));
}

// The window that started the download, or the one the operator is at when
// that one has closed (as a window opened only for the download does).
WebKitWebView* notice_view(WebKitDownload* download, const Saved& saved) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  if (shows_a_page(view)) return view;
  const auto app = saved.app.lock();
  if (!app) return nullptr;
  GtkWindow* active = gtk_application_get_active_window(app->application.get());
  for (const auto& [label, window] : app->windows)
    if (window->window == active && shows_a_page(window->web_view)) return window->web_view;
  return nullptr;
}

void notify(WebKitDownload* download, const Saved& saved, const std::string& text) {
  if (WebKitWebView* view = notice_view(download, saved)) show_notice(view, text, 10s);
}

gboolean on_decide_destination(WebKitDownload* download, char* suggested, gpointer data) {
  return guarded<gboolean>(FALSE, [&]() -> gboolean {
    auto saved = lock_state<Saved>(data);
    if (!saved) return FALSE;
    saved->name = safe_file_name(suggested ? suggested : "");
    const auto path = reserve(folder(), saved->name);
    if (!path) {
      saved->failed = true;
      webkit_download_cancel(download);
      return TRUE;
    }
    saved->path = *path;
    // The file is ours already: the empty one just reserved.
    webkit_download_set_allow_overwrite(download, true);
    webkit_download_set_destination(download, path->c_str());
    return TRUE;
  });
}

void on_failed(WebKitDownload*, GError*, gpointer data) {
  guarded([&] {
    auto saved = lock_state<Saved>(data);
    if (!saved) return;
    saved->failed = true;
    if (!saved->path.empty()) g_unlink(saved->path.c_str());
  });
}

void on_finished(WebKitDownload* download, gpointer data) {
  guarded([&] {
    auto saved = lock_state<Saved>(data);
    if (!saved) return;
    if (saved->failed)
      notify(download, *saved, download_failed_text(saved->name));
    else
      notify(download, *saved, download_saved_text(saved->path));
  });
}

void on_download_started(WebKitNetworkSession*, WebKitDownload* download, gpointer data) {
  guarded([&] {
    close_if_blank(webkit_download_get_web_view(download));
    auto saved = own_by(download, download_key, std::make_shared<Saved>());
    saved->app = lock_state<detail::AppState>(data);
    connect_weak(download, "decide-destination", on_decide_destination, saved);
    connect_weak(download, "failed", on_failed, saved);
    connect_weak(download, "finished", on_finished, saved);
  });
}

}  // namespace

void attach_download_policy(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_response_policy), nullptr);
}

void attach_download_saving(detail::AppState& app, WebKitNetworkSession* session) {
  if (g_object_get_data(G_OBJECT(session), saving_key)) return;
  connect_weak(session, "download-started", on_download_started, app.shared_from_this());
  g_object_set_data(G_OBJECT(session), saving_key, GINT_TO_POINTER(1));
}

}  // namespace shell::gtk
