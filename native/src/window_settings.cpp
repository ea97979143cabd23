#include "window_settings.hpp"

#include "new_windows.hpp"
#include "page_script.hpp"

namespace orvane {

void follow_title(shell::Window& window, const std::string& title) {
  // A new document starts untitled: the window keeps the last title until a
  // document names one, rather than going blank between pages.
  if (title.empty()) return;
  (void)window.set_title(title);
}

shell::WindowBuilder& apply_window_settings(shell::WindowBuilder& builder) {
  return builder.initialisation_script(std::string(page_script))
      .title(std::string(initial_title))
      .inner_size(window_size)
      .on_document_title_changed(follow_title)
      .on_new_window(handle_new_window);
}

}  // namespace orvane
