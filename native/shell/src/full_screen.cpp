#include "shell/full_screen.hpp"

namespace shell {

FullScreenChange FullScreen::leave() {
  by_operator_ = false;
  by_page_ = false;
  return FullScreenChange::leave;
}

FullScreenChange FullScreen::toggle() {
  if (full()) return leave();
  by_operator_ = true;
  return FullScreenChange::enter;
}

FullScreenChange FullScreen::escape() { return full() ? leave() : FullScreenChange::none; }

FullScreenChange FullScreen::page_entered() {
  const bool was_full = full();
  by_page_ = true;
  return was_full ? FullScreenChange::none : FullScreenChange::enter;
}

FullScreenChange FullScreen::page_left() {
  by_page_ = false;
  // The engine takes the window out of full screen with the page's element;
  // the operator's own stays.
  return by_operator_ ? FullScreenChange::enter : FullScreenChange::leave;
}

FullScreenChange FullScreen::document_gone() {
  if (!by_page_) return FullScreenChange::none;
  by_page_ = false;
  return by_operator_ ? FullScreenChange::none : FullScreenChange::leave;
}

}  // namespace shell
