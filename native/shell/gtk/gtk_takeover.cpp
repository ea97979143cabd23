#include "gtk_takeover.hpp"

#include <chrono>
#include <memory>
#include <utility>

#include "gtk_behaviour_state.hpp"
#include "gtk_renderer_probe.hpp"
#include "gtk_script_dialogs.hpp"
#include "gtk_timer.hpp"

namespace shell::gtk {

namespace {

using namespace std::chrono_literals;

constexpr char takeover_key[] = "shell-takeover";
constexpr char probe_world[] = "shell-takeover";
// A page that answers a script of ours this late is not going to take the
// operator's navigation any sooner.
constexpr auto answer_limit = 1500ms;

struct Takeover : std::enable_shared_from_this<Takeover> {
  explicit Takeover(WebKitWebView* v) : view(v) {}
  WebKitWebView* view;  // the owner
  Timer deadline;
  unsigned generation = 0;  // of the probe in flight; a later answer is stale
  std::string target;
  bool ended = false;  // the renderer's end that comes next is ours

  void end_page();
};

void Takeover::end_page() {
  deadline.stop();
  ++generation;
  dismiss_script_dialog(view);
  ended = !target.empty();
  webkit_web_view_terminate_web_process(view);
  if (!target.empty()) webkit_web_view_load_uri(view, target.c_str());
}

// A renderer that had gone already ends with no signal: the mark goes with
// the next page.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (auto state = lock_state<Takeover>(data); state && event == WEBKIT_LOAD_COMMITTED)
    state->ended = false;
}

Takeover& state_of(WebKitWebView* view) {
  if (Takeover* state = owned<Takeover>(view, takeover_key)) return *state;
  auto state = own_by(view, takeover_key, std::make_shared<Takeover>(view));
  connect_weak(view, "load-changed", on_load_changed, state);
  return *state;
}

}  // namespace

void take_over(WebKitWebView* view, const std::string& target) {
  Takeover& state = state_of(view);
  state.target = target;
  if (held_by_script_dialog(view)) return state.end_page();
  ++state.generation;
  // Any answer shows the renderer free to take what follows.
  probe_renderer(view, probe_world, [weak = state.weak_from_this(), sent_as = state.generation] {
    auto takeover = weak.lock();
    if (takeover && takeover->generation == sent_as) takeover->deadline.stop();
  });
  state.deadline.start(answer_limit, [&state] { state.end_page(); });
}

bool ended_for_take_over(WebKitWebView* view) {
  Takeover* state = owned<Takeover>(view, takeover_key);
  return state && std::exchange(state->ended, false);
}

}  // namespace shell::gtk
