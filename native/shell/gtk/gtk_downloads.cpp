/*
 * Turns responses the engine cannot display into downloads and carries each download through to
 * its closing notice. A policy handler on the view makes the first choice; a handler on the
 * session then gives each download its own record and connects the signals that drive it. Choosing
 * the destination asks the session's shared policy whether to save, ask or refuse, and saving
 * first reserves an empty file under a free name. Arriving data is checked against the disk, and
 * failure or completion gives back the running count. Handlers reach their state weakly and check
 * that it still exists.
 */
#include "gtk_downloads.hpp"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "gtk_behaviour_state.hpp"
#include "gtk_blank_window.hpp"
#include "gtk_notice.hpp"
#include "gtk_operator_input.hpp"
#include "gtk_ptr.hpp"
#include "gtk_question.hpp"
#include "gtk_state.hpp"
#include "shell/behaviour_texts.hpp"
#include "shell/download_policy.hpp"
#include "shell/downloads.hpp"

namespace shell::gtk {

namespace {

using namespace std::chrono_literals;

constexpr char saving_key[] = "shell-download-saving";
constexpr char download_key[] = "shell-download";
// Names are tried for n from 0 to 999, after which the reservation gives up.
constexpr int max_numbered = 1000;

// One for each network session, owned by it and shared by its downloads, so the policy's running
// count covers all windows on that session.
struct Downloads {
  std::weak_ptr<detail::AppState> app;
  DownloadPolicy policy;
};

// What one download must remember between its signals. The download owns it, and it points back
// weakly to the session's state.
struct Saved {
  std::weak_ptr<Downloads> downloads;
  std::string name;
  std::string path;     // reserved on disk by us; empty before that
  std::string failure;  // what the operator is told when it failed; empty: the default
  bool failed = false;
  bool counted = false;  // among the running
  FreeSpaceChecks space_checks;
};

gboolean on_response_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                            WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (webkit_response_policy_decision_is_mime_type_supported(response_decision)) return FALSE;
  const guint status = webkit_uri_response_get_status_code(
      webkit_response_policy_decision_get_response(response_decision));
  // An unsupported type alone is not enough: the status code must also be one that
  // answer_is_download accepts, or the decision is left to the engine.
  if (!answer_is_download(static_cast<int>(status))) return FALSE;
  webkit_policy_decision_download(decision);
  return TRUE;
}

std::string folder() {
  // Null when no download folder is configured; download_folder then gets none and has only the
  // home directory to work from. The string belongs to GLib and is not freed.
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
    // O_EXCL makes the check and the creation one step: a name already there fails with EEXIST
    // instead of being opened. If the names for n = 0 and n = 1 are taken, the loop returns the
    // one for n = 2.
    const int fd = g_open(path.get(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      close(fd);
      return std::string(path.get());
    }
    // Only a taken name is worth another number; a folder without write permission, say, would
    // refuse each of them alike.
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

bool shows_a_page(WebKitWebView* view) {
  GtkRoot* root = view ? gtk_widget_get_root(GTK_WIDGET(view)) : nullptr;
  // Being visible is not enough: a view that has committed no page has no current history item,
  // and does not count.
  return GTK_IS_WINDOW(root) && gtk_widget_get_visible(GTK_WIDGET(root)) &&
         webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view));
}

// The window that started the download, or, when that shows no page (as a
// window opened only for the download does not, which is the active one
// while it closes), the one the operator is at, or any that shows a page.
WebKitWebView* notice_view(WebKitDownload* download, const Saved& saved) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  if (shows_a_page(view)) return view;
  const auto downloads = saved.downloads.lock();
  const auto app = downloads ? downloads->app.lock() : nullptr;
  if (!app) return nullptr;
  GtkWindow* active = gtk_application_get_active_window(app->application.get());
  // Remembers the first window with a page, for when the active one shows none.
  WebKitWebView* shown = nullptr;
  for (const auto& [label, window] : app->windows) {
    if (!shows_a_page(window->web_view)) continue;
    if (window->window == active) return window->web_view;
    if (!shown) shown = window->web_view;
  }
  return shown;
}

void notify(WebKitDownload* download, const Saved& saved, const std::string& text) {
  if (WebKitWebView* view = notice_view(download, saved)) show_notice(view, text, 10s);
}

// The disk of `path` (a file or a folder); none when it cannot be asked.
std::optional<DiskFigures> disk_of(const std::string& path) {
  struct statvfs disk {};
  if (statvfs(path.c_str(), &disk) != 0) return std::nullopt;
  // The block count is widened to 64 bits before the multiplication, so the product is not cut to
  // a narrower type. With 1000 blocks of 4096 bytes available, the first figure is 4096000.
  // f_bavail leaves out the blocks kept for privileged users.
  return DiskFigures{std::uint64_t{disk.f_bavail} * disk.f_frsize,
                     std::uint64_t{disk.f_blocks} * disk.f_frsize};
}

// Both fields are set before the cancel, because a cancelled download still reaches on_finished,
// which picks its text from them. An empty failure selects the general failure text.
void stop(WebKitDownload* download, Saved& saved, std::string failure) {
  saved.failed = true;
  saved.failure = std::move(failure);
  webkit_download_cancel(download);
}

void start_saving(WebKitDownload* download, Saved& saved) {
  const auto downloads = saved.downloads.lock();
  if (!downloads) return stop(download, saved, "");
  const std::string dir = folder();
  const auto path = reserve(dir, saved.name);
  if (!path) return stop(download, saved, "");
  saved.path = *path;
  // Counted only once a file is reserved: a download stopped before this point was never added to
  // the running, and stop_counting skips it.
  saved.counted = true;
  downloads->policy.started();
  // The file is ours already: the empty one just reserved.
  webkit_download_set_allow_overwrite(download, true);
  // The engine waits for this call after on_decide_destination has returned TRUE, so it may come
  // much later, when the operator has answered.
  webkit_download_set_destination(download, path->c_str());
}

std::uint64_t announced_length(WebKitDownload* download) {
  WebKitURIResponse* response = webkit_download_get_response(download);
  return response ? webkit_uri_response_get_content_length(response) : 0;
}

// None means the start is no refusal, and the caller tells the remaining three apart. Without a
// default case, a compiler can warn when a new value is left out.
std::optional<DownloadRefusal> refusal(DownloadStart start) {
  switch (start) {
    case DownloadStart::refuse_address:
      return DownloadRefusal::address;
    case DownloadStart::refuse_too_many:
      return DownloadRefusal::too_many;
    case DownloadStart::refuse_disk_full:
      return DownloadRefusal::disk_full;
    case DownloadStart::save:
    case DownloadStart::ask:
    case DownloadStart::drop:
      break;
  }
  return std::nullopt;
}

void ask_operator(WebKitWebView* view, WebKitDownload* download,
                  const std::shared_ptr<Saved>& saved) {
  // Held by the question while it waits: a copyable reference.
  const std::shared_ptr<WebKitDownload> held(share(download).release(), GObjectUnref{});
  // The answer arrives after this function has returned. The record is reached weakly because the
  // download owns it; if it is gone, there is nothing to start or stop.
  ask(view, {download_question_text(saved->name), "Baixar", "Não baixar", std::nullopt},
      [held, weak = std::weak_ptr<Saved>(saved)](bool yes, const std::string&) {
        auto kept = weak.lock();
        if (!kept) return;
        if (yes)
          start_saving(held.get(), *kept);
        else
          stop(held.get(), *kept, "");
      });
}

// TRUE claims the decision whichever way it went, even while a question is still open. FALSE, when
// the program's state is gone, leaves the destination to the engine.
gboolean on_decide_destination(WebKitDownload* download, char* suggested, gpointer data) {
  auto saved = lock_state<Saved>(data);
  const auto downloads = saved ? saved->downloads.lock() : nullptr;
  const auto app = downloads ? downloads->app.lock() : nullptr;
  if (!app) return FALSE;
  saved->name = safe_file_name(suggested ? suggested : "");
  const std::string dir = folder();
  // Made before the disk is asked, since statvfs fails on a folder that does not exist. The result
  // is not needed here: reserve repeats the call and checks it.
  g_mkdir_with_parents(dir.c_str(), 0755);
  WebKitWebView* view = notice_view(download, *saved);
  const char* source = webkit_uri_request_get_uri(webkit_download_get_request(download));
  const DownloadStart start = downloads->policy.decide({
      .source = source ? source : "",
      .announced = announced_length(download),
      .disk = disk_of(dir),
      .window_to_ask_in = view != nullptr,
      .question_up = view && asking(view),
      .last_input = app->operator_input->last,
      .now = std::chrono::steady_clock::now(),
  });
  if (const auto why = refusal(start)) {
    stop(download, *saved, download_refused_text(saved->name, *why, max_running_downloads));
  } else if (start == DownloadStart::save) {
    start_saving(download, *saved);
  } else if (start == DownloadStart::ask) {
    ask_operator(view, download, saved);
  } else {
    stop(download, *saved, "");
  }
  return TRUE;
}

void on_received_data(WebKitDownload* download, guint64, gpointer data) {
  auto saved = lock_state<Saved>(data);
  // Nothing is reserved while the path is empty, and after a stop the failed flag keeps data still
  // arriving from cancelling again.
  if (!saved || saved->failed || saved->path.empty()) return;
  if (!saved->space_checks.due(webkit_download_get_received_data_length(download))) return;
  // The reserved file names the right disk by its own path. Figures that cannot be read stop the
  // download just as a lack of room does.
  const auto disk = disk_of(saved->path);
  if (!disk || !saved->space_checks.room(*disk))
    stop(download, *saved, download_stopped_text(saved->name));
}

void stop_counting(Saved& saved) {
  // Both on_failed and on_finished come here, as a failed download also finishes. The exchange
  // clears the flag on the first call, so the second returns at once and each policy.started is
  // matched by one policy.ended.
  if (!std::exchange(saved.counted, false)) return;
  if (const auto downloads = saved.downloads.lock()) downloads->policy.ended();
}

void on_failed(WebKitDownload*, GError*, gpointer data) {
  auto saved = lock_state<Saved>(data);
  if (!saved) return;
  saved->failed = true;
  stop_counting(*saved);
  // The path is set only after reserve succeeded, so what is removed is the file this download
  // created.
  if (!saved->path.empty()) g_unlink(saved->path.c_str());
}

void on_finished(WebKitDownload* download, gpointer data) {
  auto saved = lock_state<Saved>(data);
  if (!saved) return;
  stop_counting(*saved);
  // A stated reason wins over the general failure text: a download stopped for lack of room has
  // failed set as well, and the operator reads the reason.
  if (!saved->failure.empty())
    notify(download, *saved, saved->failure);
  else if (saved->failed)
    notify(download, *saved, download_failed_text(saved->name));
  else
    notify(download, *saved, download_saved_text(saved->path));
}

void on_download_started(WebKitNetworkSession*, WebKitDownload* download, gpointer data) {
  close_if_blank(webkit_download_get_web_view(download));
  auto saved = own_by(download, download_key, std::make_shared<Saved>());
  saved->downloads = lock_state<Downloads>(data);
  connect_weak(download, "decide-destination", on_decide_destination, saved);
  connect_weak(download, "received-data", on_received_data, saved);
  connect_weak(download, "failed", on_failed, saved);
  connect_weak(download, "finished", on_finished, saved);
}

}  // namespace

void attach_download_policy(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(behind_barrier<on_response_policy>), nullptr);
}

void attach_download_saving(detail::AppState& app, WebKitNetworkSession* session) {
  // Several views can share a session. Connecting twice would give each download two records and
  // handle its signals twice.
  if (owned<Downloads>(session, saving_key)) return;
  auto downloads = own_by(session, saving_key, std::make_shared<Downloads>());
  // Weak because the program's state can itself hold the session, and a strong pointer would then
  // keep both alive. It can be locked only if the state is managed by a shared_ptr.
  downloads->app = app.weak_from_this();
  connect_weak(session, "download-started", on_download_started, downloads);
}

}  // namespace shell::gtk
