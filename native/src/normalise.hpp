#pragma once
// Address normalisation: what the operator typed becomes a base URL.
#include <string>
#include <string_view>

namespace orvane {

// Trims Unicode white space at both ends, drops trailing "/", puts "http://"
// in front when there is no "://", and appends ":8080" when the piece after
// the first "://" has no ":". Nothing else is touched, so a saved base URL
// normalises to itself.
std::string normalise(std::string_view address);

}  // namespace orvane
