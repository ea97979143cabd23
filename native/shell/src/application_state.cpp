// The members of Application that read the backend's state: an ended
// application shows nothing, and no window shows document 0.
#include "shell/application.hpp"

namespace shell {

bool Application::shows_document(DocumentId document) const {
  const auto state = state_.lock();
  return state && document != 0 && detail::any_window_shows(*state, document);
}

const AppInfo& Application::info() const {
  static const AppInfo none;
  const auto state = state_.lock();
  return state ? detail::info_of(*state) : none;
}

}  // namespace shell
