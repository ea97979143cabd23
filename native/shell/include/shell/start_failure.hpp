#pragma once
// How a start that fails ends, whichever step failed (building the
// application, or the program's setup hook once the loop runs): one report on
// standard error and one exit status, so that whatever starts the program
// can tell it from a run that ended.
#include <string_view>

namespace shell {

inline constexpr int start_failure_status = 101;

// Writes "o aplicativo Orvane não abriu: {reason}" and a line end on
// standard error.
void report_start_failure(std::string_view reason);

}  // namespace shell
