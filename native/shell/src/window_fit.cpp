#include "shell/window_fit.hpp"

#include <algorithm>

namespace shell {

namespace {

// A web view keeps some room, however little the screen leaves it.
constexpr int least_side = 1;

Size at_most(Size size, Size limit) {
  return {std::min(size.width, limit.width), std::min(size.height, limit.height)};
}

}  // namespace

FittedSizes fit_to_work_area(Size inner, std::optional<Size> minimum, Size around, Size work_area) {
  const Size room{std::max(work_area.width - around.width, least_side),
                  std::max(work_area.height - around.height, least_side)};
  FittedSizes fitted{at_most(inner, room), std::nullopt};
  if (minimum) fitted.minimum = at_most(*minimum, room);
  return fitted;
}

}  // namespace shell
