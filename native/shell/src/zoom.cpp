#include "shell/zoom.hpp"

#include <array>

namespace shell {

namespace {

constexpr std::array steps{0.25, 1.0 / 3, 0.5,  2.0 / 3, 0.75, 0.8, 0.9, 1.0, 1.1,
                           1.25, 1.5,     1.75, 2.0,     2.5,  3.0, 4.0, 5.0};
// A level set elsewhere may sit a hair off a step.
constexpr double tolerance = 0.001;

}  // namespace

double zoom_in(double level) {
  for (const double step : steps)
    if (step > level + tolerance) return step;
  return steps.back();
}

double zoom_out(double level) {
  for (auto it = steps.rbegin(); it != steps.rend(); ++it)
    if (*it < level - tolerance) return *it;
  return steps.front();
}

}  // namespace shell
