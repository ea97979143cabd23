#pragma once

namespace shell::gtk {

// Without a GPU render device both the toolkit and the engine fall back to GL
// emulated in software, which costs seconds at start and hundreds of MB.
// Chooses the software path there unless the user chose a renderer through
// the toolkit's own environment variable. Must run before the toolkit starts.
// Returns whether the engine should render in software too.
bool choose_render_path();

}  // namespace shell::gtk
