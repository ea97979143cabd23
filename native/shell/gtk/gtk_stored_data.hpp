#pragma once
// What servers' pages keep in the engine's session, and its dropping.
#include <webkit/webkit.h>

#include <functional>
#include <string>

#include "gtk_ptr.hpp"
#include "shell/stored_data.hpp"

namespace shell::gtk {

// Holds a local page's navigations to a server until no worker of an earlier
// visit, of this start or of one before, is left to answer them in the
// server's place.
void attach_worker_reset(WebKitWebView* view);

// Forgets cookies, storage, caches and workers of the host of `base`, in the
// session that the application makes when it runs.
class EngineServerData : public ServerData {
 public:
  explicit EngineServerData(const ObjectPtr<WebKitNetworkSession>& session) : session_(session) {}
  void forget(std::string base, std::function<void()> done) override;

 private:
  const ObjectPtr<WebKitNetworkSession>& session_;
};

}  // namespace shell::gtk
