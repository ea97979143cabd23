#pragma once
// Who holds a window in full screen, and what becomes of it at each event.
// The operator's full screen (the menu's entry, F11) lasts until the
// operator leaves it; a page's lasts no longer than the document that asked
// for it, and F11 and Escape end either, so the window always comes back.
namespace shell {

// What the backend does with the window after an event.
enum class FullScreenChange {
  none,
  enter,  // the window full screen, what surrounds the page hidden
  leave,  // the window out of full screen, with what surrounds the page
};

class FullScreen {
 public:
  // The menu's "Tela cheia" or F11.
  FullScreenChange toggle();
  // Escape: the key is the window's only when this leaves full screen, and
  // the page's otherwise.
  FullScreenChange escape();
  // A page element went full screen; the engine does it to the window.
  FullScreenChange page_entered();
  // The engine ended the page's full screen.
  FullScreenChange page_left();
  // The page's document went: another one committed (another site, the
  // chooser, a reload, the recovery page) or its renderer ended.
  FullScreenChange document_gone();

  bool full() const { return by_operator_ || by_page_; }
  bool held_by_page() const { return by_page_; }

 private:
  FullScreenChange leave();

  bool by_operator_ = false;
  bool by_page_ = false;
};

}  // namespace shell
