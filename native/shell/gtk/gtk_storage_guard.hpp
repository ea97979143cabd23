#pragma once
namespace shell::detail {
struct AppState;
}

namespace shell::gtk {

// Keeps what pages store in the engine (IndexedDB, local storage, caches)
// within page_storage_limit of its disk: past it, what the servers' pages
// stored is removed, the local origin's (the saved servers) kept, and the
// windows say so. A disk with less than space_kept_free left, whatever
// filled it, is told about every 30 s. The engine's own quota settings cannot be
// given to its network session, and it enforced none on a page's blobs.
// Measures on a worker thread every 2 s.
void guard_page_storage(detail::AppState& app);

}  // namespace shell::gtk
