/*
 * Measures the engine's directories on a worker thread, lets StorageGuard judge the figures back
 * in the main loop, and on its word removes the servers' website data and then the disk cache. One
 * Guard carries the state: measure starts itself again by timer, and a clearing is a chain of
 * asynchronous calls (fetch, remove, clear the cache) that ends in cleared. The answers hold the
 * Guard weakly, so a chain just stops once it is gone.
 */
#include "gtk_storage_guard.hpp"

#include <gio/gio.h>
#include <sys/statvfs.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gtk_async.hpp"
#include "gtk_behaviour_state.hpp"
#include "gtk_notice.hpp"
#include "gtk_ptr.hpp"
#include "gtk_state.hpp"
#include "gtk_timer.hpp"
#include "shell/behaviour_texts.hpp"
#include "shell/local_origin.hpp"
#include "shell/storage_guard.hpp"

namespace shell::gtk {

namespace {

using namespace std::chrono_literals;

constexpr char guard_key[] = "shell-storage-guard";
// Cookies keep the operator logged in and take next to nothing.
constexpr auto cleared_types = static_cast<WebKitWebsiteDataTypes>(
    WEBKIT_WEBSITE_DATA_ALL &
    ~(WEBKIT_WEBSITE_DATA_COOKIES | WEBKIT_WEBSITE_DATA_ITP | WEBKIT_WEBSITE_DATA_HSTS_CACHE |
      WEBKIT_WEBSITE_DATA_DEVICE_ID_HASH_SALT));

// Drops one reference per item as well as the links, so it fits only lists whose items own a
// reference.
struct WebsiteDataListFree {
  void operator()(GList* list) const {
    g_list_free_full(list, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
  }
};
using WebsiteDataList = std::unique_ptr<GList, WebsiteDataListFree>;

// The engine's data directory first: its disk is the one judged.
using Directories = std::vector<std::string>;

struct Guard : std::enable_shared_from_this<Guard> {
  std::weak_ptr<detail::AppState> app;
  Directories directories;
  StorageGuard guard;
  Timer timer;
  // True while a worker task is out, so that a walk slower than the timer's period is not joined
  // by a second one.
  bool measuring = false;

  void measure();
  void clear_servers_data();
  void remove_servers(WebKitWebsiteDataManager* manager, GList* all);
  void clear_http_cache(WebKitWebsiteDataManager* manager);
  void cleared(bool removed);
  void tell(const std::string& text);
};

// Adds up file lengths below the directory. One that cannot be opened gives 0, and an error on the
// way ends the walk with the sum reached so far.
std::uint64_t bytes_under(const std::string& directory) {
  std::uint64_t bytes = 0;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator
           entry(directory, std::filesystem::directory_options::skip_permission_denied, error),
       end;
       !error && entry != end; entry.increment(error)) {
    // Files come and go as the engine writes: one that went is not counted.
    std::error_code ignored;
    if (entry->is_regular_file(ignored)) {
      const auto size = entry->file_size(ignored);
      // On failure file_size returns the largest value of its type, which would wrap the sum, so
      // the error is looked at first.
      if (!ignored) bytes += size;
    }
  }
  return bytes;
}

// Runs off the main thread, so it takes its directories from the task and touches neither the
// Guard nor the application.
void measure_in_thread(GTask* task, gpointer, gpointer data, GCancellable*) {
  const auto& directories = task_value<Directories>(data);
  StorageMeasure measure;
  for (const auto& directory : directories) measure.stored += bytes_under(directory);
  struct statvfs disk {};
  // Needs at least one directory; guard_page_storage gives two. If the call fails, free and disk
  // keep the values that StorageMeasure starts with.
  if (statvfs(directories.front().c_str(), &disk) == 0) {
    // Block counts are in units of f_frsize: 1,000,000 available blocks of 4,096 bytes give
    // 4,096,000,000 bytes free. Widening before the multiplication keeps that from overflowing
    // where the fields are 32 bits wide.
    measure.free = std::uint64_t{disk.f_bavail} * disk.f_frsize;
    measure.disk = std::uint64_t{disk.f_blocks} * disk.f_frsize;
  }
  return_task_value(task, measure);
}

void Guard::measure() {
  // Set going before the check below, so the cycle continues when this round is skipped or its
  // measurement fails.
  timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(StorageGuard::period),
              [this] { measure(); });
  if (measuring) return;
  measuring = true;
  const auto call = when_answered([weak = weak_from_this()](GObject*, GAsyncResult* result) {
    const auto measure = propagate_task_value<StorageMeasure>(result);
    auto self = weak.lock();
    if (!self) return;
    // Reset before the result is looked at, or one failed measurement would stop all later ones.
    self->measuring = false;
    if (!measure) return;
    const auto decision = self->guard.judge(*measure, StorageGuard::Clock::now());
    if (decision.clear) self->clear_servers_data();
    if (decision.tell_full) self->tell(std::string(disk_full_text()));
  });
  // This reference ends with the method; GLib holds its own on the task until the callback has
  // run.
  const ObjectPtr<GTask> task(g_task_new(nullptr, nullptr, call.callback, call.data));
  set_task_value(task.get(), directories);
  g_task_run_in_thread(task.get(), measure_in_thread);
}

void Guard::tell(const std::string& text) {
  const auto state = app.lock();
  if (!state) return;
  for (const auto& [key, window] : state->windows)
    if (window->web_view) show_notice(window->web_view, text, 15s);
}

// The end of a clearing, reached whether its steps succeeded or failed, so that the rule hears
// that it is over. Only the notice depends on the outcome.
void Guard::cleared(bool removed) {
  guard.cleared();
  if (removed) tell(std::string(page_storage_cleared_text()));
}

// The HTTP cache is the engine's, of no site in particular; the local
// origin's pages are served from memory and lose nothing by it.
void Guard::clear_http_cache(WebKitWebsiteDataManager* manager) {
  const auto call = when_answered([weak = weak_from_this()](GObject* source, GAsyncResult* result) {
    GError* error = nullptr;
    const bool removed = webkit_website_data_manager_clear_finish(
        WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error);
    const ErrorPtr failure(error);
    if (auto self = weak.lock()) self->cleared(removed);
  });
  // A timespan of 0 means data of any age.
  webkit_website_data_manager_clear(manager, WEBKIT_WEBSITE_DATA_DISK_CACHE, 0, nullptr,
                                    call.callback, call.data);
}

void Guard::clear_servers_data() {
  const auto state = app.lock();
  // With no application or session there is nothing to clear, yet the rule is still told that the
  // clearing is over.
  if (!state || !state->network_session) return guard.cleared();
  WebKitWebsiteDataManager* manager =
      webkit_network_session_get_website_data_manager(state->network_session.get());
  const auto call = when_answered([weak = weak_from_this()](GObject* source, GAsyncResult* result) {
    GError* error = nullptr;
    // A failed fetch gives a null list, which remove_servers takes as no servers found.
    const WebsiteDataList all(webkit_website_data_manager_fetch_finish(
        WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error));
    const ErrorPtr failure(error);
    if (auto self = weak.lock())
      self->remove_servers(WEBKIT_WEBSITE_DATA_MANAGER(source), all.get());
  });
  webkit_website_data_manager_fetch(manager, cleared_types, nullptr, call.callback, call.data);
}

void Guard::remove_servers(WebKitWebsiteDataManager* manager, GList* all) {
  GList* servers = nullptr;
  for (GList* item = all; item; item = item->next) {
    auto* data_of_site = static_cast<WebKitWebsiteData*>(item->data);
    const char* name = webkit_website_data_get_name(data_of_site);
    // The start page's storage holds the saved servers.
    if (name && std::string_view(name) == local_host) continue;
    // Takes a reference of its own, because owned_servers and the caller's list each drop one per
    // record.
    servers = g_list_prepend(servers, webkit_website_data_ref(data_of_site));
  }
  const WebsiteDataList owned_servers(servers);
  // With only the local origin's data found, or none, the chain goes straight to its last step.
  if (!servers) return clear_http_cache(manager);
  const auto call = when_answered([weak = weak_from_this()](GObject* source, GAsyncResult* result) {
    GError* error = nullptr;
    webkit_website_data_manager_remove_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error);
    const ErrorPtr failure(error);
    // The cache's turn comes after the removal has answered, even with an error, so the chain
    // still reaches cleared.
    if (auto self = weak.lock()) self->clear_http_cache(WEBKIT_WEBSITE_DATA_MANAGER(source));
  });
  webkit_website_data_manager_remove(manager, cleared_types, servers, nullptr, call.callback,
                                     call.data);
}

}  // namespace

// Does nothing without a network session, so it is called once that exists. The Guard is kept with
// the session, which the application's state holds, and therefore refers back to the application
// only weakly. The directories are set before the first measurement, which starts at once and
// reads them.
void guard_page_storage(detail::AppState& app) {
  if (!app.network_session) return;
  auto guard = own_by(app.network_session.get(), guard_key, std::make_shared<Guard>());
  guard->app = app.weak_from_this();
  guard->directories = {app.data_directory(), app.cache_directory()};
  guard->measure();
}

}  // namespace shell::gtk
