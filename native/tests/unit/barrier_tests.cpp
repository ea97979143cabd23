// The barrier that every C callback of a backend passes.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/barrier.hpp"

namespace {

struct BarrierCase {
  const char* name;
  std::function<int()> body;
  int expected;
  const char* reported;  // what standard error must hold; empty: nothing at all
};

// The fallback is -1, which differs from the 7 a good body returns, so the result shows which path
// ran.
TEST(Barrier, GivesTheBodysValueOrItsFallbackAndReportsWhatEndedIt) {
  const BarrierCase cases[] = {
      {"returns", [] { return 7; }, 7, ""},
      {"throws a standard exception", []() -> int { throw std::runtime_error("sem servidor"); }, -1,
       "sem servidor"},
      {"throws something else", []() -> int { throw 3; }, -1, "no standard type"},
  };
  for (const auto& c : cases) {
    // The capture opens and closes within each case, because gtest allows one stderr capture at a
    // time and the text must belong to this case alone.
    testing::internal::CaptureStderr();
    const int got = shell::guarded(-1, c.body);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(got, c.expected) << c.name;
    if (*c.reported)
      EXPECT_NE(reported.find(c.reported), std::string::npos) << c.name << ": " << reported;
    else
      EXPECT_EQ(reported, "") << c.name;
  }
}

TEST(Barrier, ABodyWithoutValueEndsWhereItThrew) {
  std::vector<int> steps;
  testing::internal::CaptureStderr();
  // No fallback is passed, as the body returns nothing. The throw leaves the lambda at once, so
  // steps holds 1 and not 2, and the exception must not reach the test.
  shell::guarded([&] {
    steps.push_back(1);
    throw std::logic_error("parou aqui");
    steps.push_back(2);
  });
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_EQ(steps, std::vector<int>{1});
  EXPECT_NE(reported.find("parou aqui"), std::string::npos) << reported;
}

}  // namespace
