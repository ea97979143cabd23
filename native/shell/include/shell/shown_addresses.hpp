#pragma once
// The addresses the engine may show in a window: the web, the local origin,
// and the documents a page makes itself. Anything else (a local file, an
// engine's own page, another program's scheme) is never loaded, in a window
// or in a new one.
#include "shell/url.hpp"

namespace shell {

bool engine_may_show(const Url& url);

}  // namespace shell
