#pragma once
// The window heals itself: a screen that cannot be loaded gives way to the
// recovery page, which tries the address again with growing pauses and
// returns to it as soon as the server answers; a renderer that dies (crash,
// kill, memory limit, or ended for hanging) reloads the last address, a few
// times within a while, and after that the recovery page takes over. The
// adapter feeds this the engine's events and carries out what it returns.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shell/recovery_page.hpp"
#include "shell/retry.hpp"

namespace shell {

// Whether `address` is one a server answers, and so worth trying again.
bool is_server_address(std::string_view address);

// How a main-frame load ended without a document.
enum class LoadFailure {
  no_answer,    // the server did not answer
  cancelled,    // stopped by someone: the window went elsewhere
  by_policy,    // a policy stopped it, a navigation that became a download among them
  certificate,  // the engine refused the server's certificate and says so itself
  led_away,     // its answer led to an address that the window does not open
};

// What the adapter shows: the recovery page for `address`, under `uri`, with
// its next try after `pause`.
struct RecoveryShow {
  std::string address;
  std::string uri;
  RecoveryReason reason;
  std::chrono::seconds pause;
};

// What to do when the page's renderer went away.
struct RendererEnd {
  enum class Action {
    none,     // nothing of a server was shown
    restart,  // load `address` again at once
    show,     // `shown` instead: the restart budget is spent
  } action = Action::none;
  std::string address;
  std::optional<RecoveryShow> shown;
};

class Recovery {
 public:
  using Clock = RestartBudget::Clock;
  // Over minutes, not one: a page that hangs is only found hung after a
  // while, and would otherwise be reloaded forever at that pace.
  static constexpr std::size_t restart_limit = 3;
  static constexpr Clock::duration restart_window = std::chrono::minutes(5);
  // An end reported again this soon, before its answer's load has started,
  // is that end again; later it is another, so that renderers that die
  // before any load starts still spend the budget.
  static constexpr Clock::duration repeat_window = std::chrono::seconds(1);

  // The window's server is the first the start page opens in it; a window
  // that a page opened belongs to its opener's server (`opener`, as
  // `server` of the opener gives it).
  void opened_by(std::string_view opener) {
    server_ = opener;
    from_start_page_ = server_.empty();
  }
  const std::string& server() const { return server_; }

  // The page for `address`; `asked` is the server's own pause, when it named
  // one. Another site than the window's server is never called the server.
  RecoveryShow show(std::string_view address, RecoveryReason reason,
                    std::optional<std::chrono::seconds> asked = std::nullopt);
  // A main-frame load of `address` failed: the page, when it is worth one.
  // The page's own load, given way to the next, is refused at no server's
  // address, which is not the server leading the window away.
  std::optional<RecoveryShow> load_failed(std::string_view address, LoadFailure failure);
  // A main-frame load started: whether it is someone else's navigation (the
  // menu, the page's button), which takes over from the pending try.
  bool load_started();
  // A document of `uri` committed: whether the pending try is over.
  bool committed(std::string_view uri);
  // The renderer went away while the view showed `current`. Before the load
  // that answered the last end has started, it is that end again: the engine
  // can hand the load a renderer that went too, and find it dead only then.
  RendererEnd renderer_ended(std::string_view current, Clock::time_point now);
  // The first navigation decision after a restart: the address it stands for.
  std::optional<std::string> take_restart();

  // Whether the recovery page is the view's document.
  bool page_shown() const { return page_shown_; }
  const std::string& address() const { return address_; }

 private:
  Backoff backoff_;
  RestartBudget restarts_{restart_limit, restart_window};
  std::string address_;  // what the recovery page stands for
  std::string uri_;      // the address the page itself is shown under
  RecoveryReason reason_ = RecoveryReason::unreachable;
  bool page_loading_ = false;
  bool page_shown_ = false;
  std::string restarting_;
  std::optional<RendererEnd> answering_;  // the last end's answer, until a load starts
  Clock::time_point answered_at_;
  std::string server_;  // its origin, serialised; empty until known
  bool from_start_page_ = true;
};

}  // namespace shell
