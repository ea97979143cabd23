/*
 * Repeats a cycle from the main loop: a worker thread sums the sizes of the stored files and reads
 * the room on their disk, and the figures come back to the main loop to be judged. Too much stored
 * data starts a second asynchronous chain, a fetch of the sites' data and then its removal, which
 * ends in a notice. The callbacks carry a weak pointer to the guard, so work in flight does not
 * keep it alive, and two flags stop a measurement or a clearing from overlapping the one before.
 */
#include "gtk_storage_guard.hpp"

#include <gio/gio.h>
#include <sys/statvfs.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "gtk_behaviour_state.hpp"
#include "gtk_notice.hpp"
#include "gtk_state.hpp"
#include "gtk_timer.hpp"
#include "shell/behaviour_texts.hpp"
#include "shell/disk_room.hpp"
#include "shell/local_origin.hpp"

namespace shell::gtk {

namespace {

using namespace std::chrono_literals;

constexpr char guard_key[] = "shell-storage-guard";
constexpr auto period = 2s;
constexpr auto full_disk_reminder = 30s;
// Cookies keep the operator logged in and take next to nothing.
constexpr auto cleared_types = static_cast<WebKitWebsiteDataTypes>(
    WEBKIT_WEBSITE_DATA_ALL &
    ~(WEBKIT_WEBSITE_DATA_COOKIES | WEBKIT_WEBSITE_DATA_ITP | WEBKIT_WEBSITE_DATA_HSTS_CACHE |
      WEBKIT_WEBSITE_DATA_DEVICE_ID_HASH_SALT));

struct Measure {
  std::uint64_t stored = 0;  // bytes under the data directory
  std::uint64_t free = 0;
  // Stays 0 when the disk could not be read, which judge() takes as no measurement.
  std::uint64_t disk = 0;
};

struct Guard : std::enable_shared_from_this<Guard> {
  std::weak_ptr<detail::AppState> app;
  std::string directory;
  Timer timer;
  bool measuring = false;
  bool clearing = false;
  std::chrono::steady_clock::time_point told_full{};

  void measure();
  void judge(const Measure& measure);
  void clear_servers_data();
  void tell(const std::string& text);
};

void measure_in_thread(GTask* task, gpointer, gpointer data, GCancellable*) {
  // The worker reads its own copy of the path and never touches the Guard, whose fields are used
  // on the main loop without a lock.
  const auto& directory = *static_cast<std::string*>(data);
  auto measure = std::make_unique<Measure>();
  std::error_code error;
  // An error in the walk itself ends it, and the sum so far is still reported.
  for (std::filesystem::recursive_directory_iterator
           entry(directory, std::filesystem::directory_options::skip_permission_denied, error),
       end;
       !error && entry != end; entry.increment(error)) {
    // Files come and go as the engine writes: one that went is not counted.
    std::error_code ignored;
    if (entry->is_regular_file(ignored)) {
      const auto size = entry->file_size(ignored);
      if (!ignored) measure->stored += size;
    }
  }
  struct statvfs disk {};
  if (statvfs(directory.c_str(), &disk) == 0) {
    // Blocks are counted in units of f_frsize: 1000 blocks of 4096 bytes give 4096000. Widening
    // first keeps the product in 64 bits.
    measure->free = std::uint64_t{disk.f_bavail} * disk.f_frsize;
    measure->disk = std::uint64_t{disk.f_blocks} * disk.f_frsize;
  }
  g_task_return_pointer(task, measure.release(),
                        [](gpointer m) { delete static_cast<Measure*>(m); });
}

void on_measured(GObject*, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<std::weak_ptr<Guard>> weak(static_cast<std::weak_ptr<Guard>*>(data));
  const std::unique_ptr<Measure> measure(
      static_cast<Measure*>(g_task_propagate_pointer(G_TASK(result), nullptr)));
  guarded([&] {
    auto guard = weak->lock();
    if (!guard) return;
    // Reset even when no measure came back, or no later tick would measure again.
    guard->measuring = false;
    if (measure) guard->judge(*measure);
  });
}

void Guard::measure() {
  // Armed before the check below, so that a tick that finds a measurement still out does not end
  // the cycle. The timer is a member and cancels its shot when destroyed, so the captured pointer
  // is not used after the guard.
  timer.start(period, [this] { measure(); });
  // A walk of 5 s meets the ticks at 2 s and 4 s, which leave here; the one at 6 s measures again.
  if (measuring) return;
  measuring = true;
  GTask* task =
      g_task_new(nullptr, nullptr, on_measured, new std::weak_ptr<Guard>(weak_from_this()));
  g_task_set_task_data(task, new std::string(directory),
                       [](gpointer d) { delete static_cast<std::string*>(d); });
  g_task_run_in_thread(task, measure_in_thread);
  // The running task holds a reference of its own.
  g_object_unref(task);
}

void Guard::judge(const Measure& measure) {
  if (measure.disk == 0) return;
  if (measure.stored > page_storage_limit(measure.disk) && !clearing) clear_servers_data();
  // Filled by something else than pages: whatever is saved now may be
  // lost, and the operator should know.
  const auto now = std::chrono::steady_clock::now();
  // A notice at second 0 silences the measurements up to second 30, while the disk stays full; the
  // next one after that tells again.
  if (!room_for(0, measure.free, measure.disk) && now - told_full > full_disk_reminder) {
    told_full = now;
    tell(std::string(disk_full_text()));
  }
}

void Guard::tell(const std::string& text) {
  const auto state = app.lock();
  if (!state) return;
  for (const auto& [key, window] : state->windows)
    if (window->web_view) show_notice(window->web_view, text, 15s);
}

void on_removed(GObject* manager, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<std::weak_ptr<Guard>> weak(static_cast<std::weak_ptr<Guard>*>(data));
  GError* error = nullptr;
  const bool removed = webkit_website_data_manager_remove_finish(
      WEBKIT_WEBSITE_DATA_MANAGER(manager), result, &error);
  if (error) g_error_free(error);
  guarded([&] {
    auto guard = weak->lock();
    if (!guard) return;
    // A failed removal ends here too, without a notice, and the next measurement over the limit
    // tries again.
    guard->clearing = false;
    if (removed) guard->tell(std::string(page_storage_cleared_text()));
  });
}

void on_fetched(GObject* manager, GAsyncResult* result, gpointer data) {
  std::unique_ptr<std::weak_ptr<Guard>> weak(static_cast<std::weak_ptr<Guard>*>(data));
  GError* error = nullptr;
  GList* all = webkit_website_data_manager_fetch_finish(WEBKIT_WEBSITE_DATA_MANAGER(manager),
                                                        result, &error);
  if (error) g_error_free(error);
  GList* servers = nullptr;
  for (GList* item = all; item; item = item->next) {
    auto* data_of_site = static_cast<WebKitWebsiteData*>(item->data);
    const char* name = webkit_website_data_get_name(data_of_site);
    // The start page's storage holds the saved servers.
    if (name && std::string_view(name) == local_host) continue;
    // The reference keeps the chosen entries alive when the fetched list is freed below.
    servers = g_list_prepend(servers, webkit_website_data_ref(data_of_site));
  }
  g_list_free_full(all, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
  // Also reached when the fetch failed. No removal follows, so the flag is reset here.
  if (!servers) {
    if (auto guard = weak->lock()) guard->clearing = false;
    return;
  }
  // Ownership of the weak pointer passes on to on_removed; on the return above it is freed here.
  webkit_website_data_manager_remove(WEBKIT_WEBSITE_DATA_MANAGER(manager), cleared_types, servers,
                                     nullptr, on_removed, weak.release());
  g_list_free_full(servers, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
}

void Guard::clear_servers_data() {
  const auto state = app.lock();
  if (!state || !state->network_session) return;
  WebKitWebsiteDataManager* manager =
      webkit_network_session_get_website_data_manager(state->network_session.get());
  // Set after the early return, since no callback would follow that to reset it.
  clearing = true;
  webkit_website_data_manager_fetch(manager, cleared_types, nullptr, on_fetched,
                                    new std::weak_ptr<Guard>(weak_from_this()));
}

}  // namespace

void guard_page_storage(detail::AppState& app) {
  if (!app.network_session) return;
  auto guard = own_by(app.network_session.get(), guard_key, std::make_shared<Guard>());
  // Both fields come before the first measure(), which copies the directory into its task.
  guard->app = app.weak_from_this();
  guard->directory = app.data_directory();
  guard->measure();
}

}  // namespace shell::gtk
