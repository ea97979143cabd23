// Under an X server of its own (xvfb-run): a setup hook that fails, once the
// loop runs, ends the start as a failed build does: the report on standard
// error and status 101.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "config.hpp"
#include "shell/application.hpp"

namespace {

struct Ended {
  int status;
  std::string report;
};

Ended run_with_setup(shell::SetupHook setup) {
  auto app = shell::Builder().setup(std::move(setup)).build(orvane::build_config());
  if (!app) return {-1, app.error().message};
  testing::internal::CaptureStderr();
  const int status = app.value().run();
  return {status, testing::internal::GetCapturedStderr()};
}

TEST(StartFailure, ASetupHookThatFailsOrThrowsEndsWith101AndTheReport) {
  struct Case {
    const char* name;
    shell::SetupHook setup;
    const char* report;
  };
  const Case cases[] = {
      {"fails", [](shell::Application&) -> shell::Status { return shell::Error{"sem janela"}; },
       "o aplicativo Orvane não abriu: sem janela\n"},
      {"throws",
       [](shell::Application&) -> shell::Status { throw std::runtime_error("falhou ao montar"); },
       "o aplicativo Orvane não abriu: falhou ao montar\n"},
  };
  for (const auto& c : cases) {
    const Ended ended = run_with_setup(c.setup);
    EXPECT_EQ(ended.status, 101) << c.name << ": " << ended.report;
    EXPECT_NE(ended.report.find(c.report), std::string::npos) << c.name << ": " << ended.report;
  }
}

}  // namespace
