#pragma once
// The page zoom steps, those of the common browser engines.
namespace shell {

inline constexpr double zoom_reset = 1.0;

// The next step above or below `level`; the ends of the scale stay put.
double zoom_in(double level);
double zoom_out(double level);

}  // namespace shell
