/*
 * Carries out an operator's order on a window whose page may be stuck. take_over asks the Takeover
 * rule whether to end the page at once or to probe the renderer against a deadline: an accepted
 * answer stops the deadline, and a missed one ends the renderer. Each view has one TakeoverState,
 * made at first use, with the latest target and the mark that ended_for_take_over reads.
 */
#include "gtk_takeover.hpp"

#include <chrono>
#include <memory>
#include <utility>

#include "gtk_behaviour_state.hpp"
#include "gtk_renderer_probe.hpp"
#include "gtk_script_dialogs.hpp"
#include "gtk_timer.hpp"
#include "shell/takeover.hpp"

namespace shell::gtk {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char takeover_key[] = "shell-takeover";

struct TakeoverState : std::enable_shared_from_this<TakeoverState> {
  explicit TakeoverState(WebKitWebView* v) : view(v) {}
  WebKitWebView* view;  // the owner
  Takeover rule;
  Timer deadline;
  std::string target;
  bool ended = false;  // the renderer's end that comes next is ours

  void end_page();
};

void TakeoverState::end_page() {
  deadline.stop();
  rule.ended();
  dismiss_script_dialog(view);
  // Marked before the renderer is ended, so the mark is there when the signal comes. With an empty
  // target it stays false, which leaves the loading to the recovery.
  ended = !target.empty();
  webkit_web_view_terminate_web_process(view);
  if (!target.empty()) webkit_web_view_load_uri(view, target.c_str());
}

// A renderer that had gone already ends with no signal: the mark goes with
// the next page.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (auto state = lock_state<TakeoverState>(data); state && event == WEBKIT_LOAD_COMMITTED)
    state->ended = false;
}

TakeoverState& state_of(WebKitWebView* view) {
  if (TakeoverState* state = owned<TakeoverState>(view, takeover_key)) return *state;
  auto state = own_by(view, takeover_key, std::make_shared<TakeoverState>(view));
  // Connected only when the state is made, or each order would add another handler.
  connect_weak(view, "load-changed", on_load_changed, state);
  return *state;
}

}  // namespace

void take_over(WebKitWebView* view, const std::string& target) {
  TakeoverState& state = state_of(view);
  state.target = target;
  const auto now = Clock::now();
  const Takeover::Start start = state.rule.asked(now, held_by_script_dialog(view));
  if (start.step == Takeover::Step::end_page) return state.end_page();
  // Any answer shows the renderer free to take what follows.
  probe_renderer(view, [weak = state.weak_from_this(), sent = start.probe] {
    auto takeover = weak.lock();
    if (takeover && takeover->rule.answered(sent)) takeover->deadline.stop();
  });
  // Rounded up, since a timer that fires early could find the rule not yet due, and nothing would
  // start it again: 1200.3 ms becomes 1201, not 1200.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(start.deadline - now);
  state.deadline.start(wait, [&state] {
    if (state.rule.due(Clock::now())) state.end_page();
  });
}

void end_page_now(WebKitWebView* view, const std::string& target) {
  TakeoverState& state = state_of(view);
  state.target = target;
  state.end_page();
}

bool ended_for_take_over(WebKitWebView* view) {
  TakeoverState* state = owned<TakeoverState>(view, takeover_key);
  // Reads and clears in one step, so one mark answers for one end.
  return state && std::exchange(state->ended, false);
}

}  // namespace shell::gtk
