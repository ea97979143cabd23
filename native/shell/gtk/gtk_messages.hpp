#pragma once
// The toolkit's and the engine's own texts in pt-BR under any locale.

namespace shell::gtk {

// For the messages alone: numbers, dates and character types keep the
// operator's locale, set here from the environment in the toolkit's place.
// Before the toolkit starts: it would set the locale again, and the
// environment may change only while no other thread reads it. The engine's
// processes inherit it.
void speak_portuguese();

}  // namespace shell::gtk
