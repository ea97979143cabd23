#pragma once
// The toolkit's and the engine's own texts in pt-BR under any locale.

namespace shell::gtk {

// For the messages alone: numbers, dates and character types keep the
// operator's locale. After the toolkit has set the locale from the
// environment, which would undo it; the engine's processes inherit it.
void speak_portuguese();

}  // namespace shell::gtk
