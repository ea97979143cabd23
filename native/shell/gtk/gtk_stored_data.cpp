/*
 * Does two jobs on the engine's website data: it holds back a navigation until the service worker
 * registrations are cleared, and it forgets one server's data by fetching all records, picking the
 * matching ones and removing them. In both, what the next step needs travels through the C
 * callback's data pointer as an owned object, which the callback takes back into a smart pointer.
 */
#include "gtk_stored_data.hpp"

#include <memory>

#include "gtk_ptr.hpp"
#include "gtk_signal.hpp"
#include "shell/stored_data.hpp"

namespace shell::gtk {

namespace {

WebKitWebsiteDataManager* data_of(WebKitNetworkSession* session) {
  return webkit_network_session_get_website_data_manager(session);
}

void on_workers_dropped(GObject* manager, GAsyncResult* result, gpointer data) {
  // Adopts the reference that on_policy released into the call, and drops it once the decision is
  // made.
  const ObjectPtr<WebKitPolicyDecision> decision(static_cast<WebKitPolicyDecision*>(data));
  // Failed or not, the navigation goes on: the engine fails to clear only
  // when its network process is gone, and with it every worker.
  webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(manager), result, nullptr);
  webkit_policy_decision_use(decision.get());
}

gboolean on_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                   WebKitPolicyDecisionType type, gpointer) {
  // Also protects the cast below: a response decision is not a navigation policy decision.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  return guarded<gboolean>(FALSE, [&]() -> gboolean {
    WebKitNetworkSession* session = webkit_web_view_get_network_session(view);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* to = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const char* from = webkit_web_view_get_uri(view);
    if (!session || !shell::drops_workers_first(from ? from : "", to ? to : "")) return FALSE;

    webkit_website_data_manager_clear(data_of(session),
                                      WEBKIT_WEBSITE_DATA_SERVICE_WORKER_REGISTRATIONS, 0, nullptr,
                                      on_workers_dropped, share(decision).release());
    // TRUE tells the engine that the decision comes later; the shared reference keeps it alive
    // until on_workers_dropped makes it. FALSE leaves the decision to the other handlers and the
    // engine's default.
    return TRUE;
  });
}

// Owned by one pending call at a time: the fetch first, then the removal if any record matches.
struct Forgetting {
  std::string base;
  std::function<void()> done;
};

struct DataListFree {
  void operator()(GList* list) const {
    g_list_free_full(list, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
  }
};
using DataList = std::unique_ptr<GList, DataListFree>;

void on_removed(GObject* manager, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<Forgetting> forgetting(static_cast<Forgetting*>(data));
  webkit_website_data_manager_remove_finish(WEBKIT_WEBSITE_DATA_MANAGER(manager), result, nullptr);
  // Called after a failed removal too, so whoever waits is not left waiting. The barrier keeps a
  // throw from passing into the toolkit's C code.
  guarded([&] { forgetting->done(); });
}

void on_fetched(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Forgetting> forgetting(static_cast<Forgetting*>(data));
  auto* manager = WEBKIT_WEBSITE_DATA_MANAGER(source);
  // Null after a failed fetch; no record matches then, and done is called straight away.
  const DataList all(webkit_website_data_manager_fetch_finish(manager, result, nullptr));
  GList* of_server = nullptr;
  for (GList* item = all.get(); item; item = item->next) {
    auto* record = static_cast<WebKitWebsiteData*>(item->data);
    if (const char* name = webkit_website_data_get_name(record);
        name && shell::holds_data_of(name, forgetting->base))
      of_server = g_list_prepend(of_server, record);
  }
  if (!of_server) {
    guarded([&] { forgetting->done(); });
    return;
  }
  // The records stay alive in `all` until the call has copied what it needs.
  webkit_website_data_manager_remove(manager, WEBKIT_WEBSITE_DATA_ALL, of_server, nullptr,
                                     on_removed, forgetting.release());
  // Frees the links alone: the records were put in without references of their own and belong to
  // the full list.
  g_list_free(of_server);
}

}  // namespace

void attach_worker_reset(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_policy), nullptr);
}

void EngineServerData::forget(std::string base, std::function<void()> done) {
  // The member is a reference to the application's pointer, so a session made after this object is
  // seen here. Without one, done runs before forget returns; otherwise it runs later, from the
  // main loop.
  if (!session_) {
    done();
    return;
  }
  webkit_website_data_manager_fetch(data_of(session_.get()), WEBKIT_WEBSITE_DATA_ALL, nullptr,
                                    on_fetched, new Forgetting{std::move(base), std::move(done)});
}

}  // namespace shell::gtk
