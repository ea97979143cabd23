#pragma once
// The label of the window that a page's request for a new window goes to:
// one window per page path.
#include <string>

#include "shell/url.hpp"

namespace orvane {

// "j" and the path of `url` in label characters (ASCII letters, digits and
// "-"); query, fragment and server play no part.
std::string window_label(const shell::Url& url);

}  // namespace orvane
