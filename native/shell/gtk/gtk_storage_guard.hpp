#pragma once
namespace shell::detail {
struct AppState;
}

namespace shell::gtk {

// Keeps what pages store in the engine (IndexedDB, local storage, caches)
// within page_storage_limit of its disk, and the disk with space_kept_free:
// past either, what the servers' pages stored is removed, the local origin's
// (the saved servers) kept, and the windows say so; a disk that stays full
// all the same is told about too. The engine's own quota settings cannot be
// given to its network session, and it enforced none on a page's blobs.
// Measures on a worker thread every 2 s.
void guard_page_storage(detail::AppState& app);

}  // namespace shell::gtk
