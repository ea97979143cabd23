#pragma once
// A window's sizes fitted to the screen it opens on: a size asked for a
// large desktop must not put the window, or its title bar and close button,
// past the edges of a small or scaled screen.
#include <optional>

#include "shell/window.hpp"

namespace shell {

struct FittedSizes {
  Size inner;
  std::optional<Size> minimum;
};

// The web view's size `inner` and smallest size `minimum`, with `around`
// (menu bar, title bar) added by the window, on `work_area`: each is made
// smaller where the whole window would not fit, never larger. All in
// logical pixels.
FittedSizes fit_to_work_area(Size inner, std::optional<Size> minimum, Size around, Size work_area);

}  // namespace shell
