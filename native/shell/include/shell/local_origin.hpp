#pragma once
// The application-local origin: a host under ".localhost", which no resolver
// sends to a network, on a scheme that the backend chooses, since each
// engine lets an application serve different schemes (WebKitGTK only
// schemes of the application's own, WebView2 any request it intercepts).
// Each backend defines these once, in its own source file.
#include <string_view>

#include "shell/url.hpp"

namespace shell {

extern const std::string_view local_scheme;
extern const std::string_view local_host;
// local_scheme "://" local_host.
extern const std::string_view local_origin;

// The one test of whether an address lies on the local origin: same scheme,
// host and port (none). Every rule that trusts a local page asks it.
bool is_local(const Url& url);
bool is_local(std::string_view address);

// An address of the web, where servers are: http or https with a host, and
// never the local origin, whose scheme is a web one on some engines.
bool is_web(const Url& url);

}  // namespace shell
