#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/window_fit.hpp"

namespace {

using shell::Size;

bool same(Size a, Size b) { return a.width == b.width && a.height == b.height; }

std::string text(std::optional<Size> size) {
  return size ? std::to_string(size->width) + "×" + std::to_string(size->height) : "none";
}

}  // namespace

TEST(WindowFit, TheWholeWindowFitsTheWorkAreaAndNothingGrows) {
  struct Case {
    const char* name;
    Size inner;
    std::optional<Size> minimum;
    Size around;
    Size work_area;
    Size inner_fitted;
    std::optional<Size> minimum_fitted;
  };
  const Case cases[] = {
      {"a large desktop keeps both",
       {1600, 950},
       Size{1100, 700},
       {0, 30},
       {3840, 2370},
       {1600, 950},
       Size{1100, 700}},
      {"exactly room for the window",
       {1600, 950},
       Size{1100, 700},
       {0, 30},
       {1600, 980},
       {1600, 950},
       Size{1100, 700}},
      {"one pixel short in height",
       {1600, 950},
       Size{1100, 700},
       {0, 30},
       {1600, 979},
       {1600, 949},
       Size{1100, 700}},
      {"1920 × 1080 at scale 2, a menu bar and a title bar",
       {1600, 950},
       Size{1100, 700},
       {0, 74},
       {960, 540},
       {960, 466},
       Size{960, 466}},
      {"1366 × 768 under a panel",
       {1600, 950},
       Size{1100, 700},
       {0, 30},
       {1366, 740},
       {1366, 710},
       Size{1100, 700}},
      {"1280 × 720: the minimum gives way in height only",
       {1600, 950},
       Size{1100, 700},
       {0, 30},
       {1280, 720},
       {1280, 690},
       Size{1100, 690}},
      {"a window with no minimum",
       {1600, 950},
       std::nullopt,
       {0, 30},
       {800, 600},
       {800, 570},
       std::nullopt},
      {"a small window on a large screen",
       {400, 300},
       std::nullopt,
       {0, 30},
       {1920, 1080},
       {400, 300},
       std::nullopt},
      {"something around it at the sides too",
       {1600, 950},
       Size{1100, 700},
       {20, 30},
       {1000, 1000},
       {980, 950},
       Size{980, 700}},
      {"a screen smaller than what is around",
       {1600, 950},
       Size{1100, 700},
       {0, 80},
       {300, 50},
       {300, 1},
       Size{300, 1}},
  };
  for (const auto& c : cases) {
    const auto fitted = shell::fit_to_work_area(c.inner, c.minimum, c.around, c.work_area);
    EXPECT_TRUE(same(fitted.inner, c.inner_fitted)) << c.name << ": inner " << text(fitted.inner);
    EXPECT_EQ(text(fitted.minimum), text(c.minimum_fitted)) << c.name;
  }
}
