#include "shell/recovery.hpp"

#include <utility>

#include "shell/local_origin.hpp"
#include "shell/recovery_history.hpp"
#include "shell/url.hpp"

namespace shell {

bool is_server_address(std::string_view address) {
  const auto url = Url::parse(address);
  return url && is_web(*url);
}

namespace {

std::string origin_of(std::string_view address) {
  const auto url = Url::parse(address);
  return url ? Origin::of(*url).serialise() : std::string();
}

}  // namespace

RecoveryShow Recovery::show(std::string_view address, RecoveryReason reason,
                            std::optional<std::chrono::seconds> asked) {
  if (from_start_page_ && is_server_address(address)) {
    // The start page's choice that did not answer.
    server_ = origin_of(address);
    from_start_page_ = false;
  }
  if (reason == RecoveryReason::unreachable && origin_of(address) != server_)
    reason = RecoveryReason::other_site;
  // The backoff grows either way: a server that stops naming a pause goes on
  // from where its failures had come.
  const auto grown = backoff_.next();
  answering_.reset();
  address_ = address;
  reason_ = reason;
  // Shown under the failing address, but a document of no origin: it can
  // reach neither the bridge's native end nor the server's storage.
  uri_ = recovery_page_uri(address);
  page_loading_ = true;
  page_shown_ = false;
  return {address_, uri_, reason, asked.value_or(grown)};
}

std::optional<RecoveryShow> Recovery::load_failed(std::string_view address, LoadFailure failure) {
  // Only a server that did not answer, or that answered with an address the
  // window does not open, is worth trying again.
  if (!is_server_address(address)) return std::nullopt;
  switch (failure) {
    case LoadFailure::no_answer:
      return show(address, RecoveryReason::unreachable);
    case LoadFailure::led_away:
      if (page_loading_) break;
      return show(address, RecoveryReason::led_away);
    case LoadFailure::cancelled:
    case LoadFailure::by_policy:
    case LoadFailure::certificate:
      break;
  }
  return std::nullopt;
}

bool Recovery::load_started() {
  // The restart's reload has passed its decision by now, or never met one,
  // and a renderer has taken it.
  restarting_.clear();
  answering_.reset();
  return !page_loading_;
}

bool Recovery::committed(std::string_view uri) {
  if (is_local(uri)) {
    from_start_page_ = true;
  } else if (from_start_page_ && is_server_address(uri)) {
    server_ = origin_of(uri);
    from_start_page_ = false;
  }
  const bool ours = page_loading_ && uri_ == uri;
  page_loading_ = false;
  page_shown_ = ours;
  if (ours) return false;
  // The server answered, or the window went elsewhere. A page that keeps
  // dying loads fine each time, so its pauses keep growing until the restart
  // budget has room again.
  if (reason_ == RecoveryReason::unreachable || address_ != uri) backoff_.reset();
  return true;
}

RendererEnd Recovery::renderer_ended(std::string_view current, Clock::time_point now) {
  if (answering_ && now - answered_at_ < repeat_window) {
    // Answered again as it was, at no cost to the budget: one crash counted
    // twice would bring the page a restart early, and a second page after
    // the first would leave an entry more in the history.
    if (answering_->action == RendererEnd::Action::restart) restarting_ = answering_->address;
    return *answering_;
  }
  const std::string target{page_shown_ || page_loading_ ? std::string_view(address_) : current};
  if (target.empty() || target == "about:blank") return {};
  answered_at_ = now;
  const bool room = restarts_.take(now);
  // Past the budget, a page that lost its own renderer is not shown again:
  // it would take an entry after its own. Its try is made now instead, and
  // the pauses go on growing.
  if (!room && !page_shown_) {
    auto shown = show(target, RecoveryReason::stopped);
    answering_ = RendererEnd{RendererEnd::Action::show, target, std::move(shown)};
    return *answering_;
  }
  if (room) backoff_.reset();
  page_loading_ = page_shown_ = false;
  restarting_ = target;
  answering_ = RendererEnd{RendererEnd::Action::restart, target, std::nullopt};
  return *answering_;
}

std::optional<std::string> Recovery::take_restart() {
  if (restarting_.empty()) return std::nullopt;
  return std::exchange(restarting_, "");
}

}  // namespace shell
