/*
 * Rebuilds the page's context menu each time the engine is about to show one, so that its entries
 * carry the program's own labels. The signal handler passes the engine's menu through relabelled,
 * which looks up the program's entry for each stock action, makes a fresh item with that entry's
 * label and descends into submenus. The items that come back replace the contents of the same menu
 * object. No state is kept from one menu to the next.
 */
#include "gtk_context_menu.hpp"

#include <optional>
#include <string>
#include <vector>

#include "gtk_ptr.hpp"
#include "gtk_signal.hpp"
#include "shell/context_menu.hpp"

namespace shell::gtk {

namespace {

// Joins the engine's actions to the program's entries one to one. An action without a case here is
// left out of the menu along with its submenu, unless relabelled deals with it before asking.
std::optional<ContextEntry> entry_of(WebKitContextMenuAction action) {
  switch (action) {
    // clang-format off
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK: return ContextEntry::open_link;
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW: return ContextEntry::open_link_in_new_window;
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK: return ContextEntry::download_link;
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD: return ContextEntry::copy_link;
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW: return ContextEntry::open_image_in_new_window;
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK: return ContextEntry::download_image;
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD: return ContextEntry::copy_image;
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD: return ContextEntry::copy_image_address;
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW: return ContextEntry::open_frame_in_new_window;
    case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK: return ContextEntry::back;
    case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD: return ContextEntry::forward;
    case WEBKIT_CONTEXT_MENU_ACTION_STOP: return ContextEntry::stop;
    case WEBKIT_CONTEXT_MENU_ACTION_RELOAD: return ContextEntry::reload;
    case WEBKIT_CONTEXT_MENU_ACTION_COPY: return ContextEntry::copy;
    case WEBKIT_CONTEXT_MENU_ACTION_CUT: return ContextEntry::cut;
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE: return ContextEntry::paste;
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT: return ContextEntry::paste_as_plain_text;
    case WEBKIT_CONTEXT_MENU_ACTION_DELETE: return ContextEntry::delete_selection;
    case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL: return ContextEntry::select_all;
    case WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI: return ContextEntry::insert_emoji;
    case WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND: return ContextEntry::no_guesses_found;
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING: return ContextEntry::ignore_spelling;
    case WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING: return ContextEntry::learn_spelling;
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_GRAMMAR: return ContextEntry::ignore_grammar;
    case WEBKIT_CONTEXT_MENU_ACTION_FONT_MENU: return ContextEntry::font_menu;
    case WEBKIT_CONTEXT_MENU_ACTION_BOLD: return ContextEntry::bold;
    case WEBKIT_CONTEXT_MENU_ACTION_ITALIC: return ContextEntry::italic;
    case WEBKIT_CONTEXT_MENU_ACTION_UNDERLINE: return ContextEntry::underline;
    case WEBKIT_CONTEXT_MENU_ACTION_OUTLINE: return ContextEntry::outline;
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW: return ContextEntry::open_video_in_new_window;
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW: return ContextEntry::open_audio_in_new_window;
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_VIDEO_LINK_TO_CLIPBOARD: return ContextEntry::copy_video_link;
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_AUDIO_LINK_TO_CLIPBOARD: return ContextEntry::copy_audio_link;
    case WEBKIT_CONTEXT_MENU_ACTION_TOGGLE_MEDIA_CONTROLS: return ContextEntry::toggle_media_controls;
    case WEBKIT_CONTEXT_MENU_ACTION_TOGGLE_MEDIA_LOOP: return ContextEntry::toggle_media_loop;
    case WEBKIT_CONTEXT_MENU_ACTION_ENTER_VIDEO_FULLSCREEN: return ContextEntry::enter_video_fullscreen;
    case WEBKIT_CONTEXT_MENU_ACTION_MEDIA_PLAY: return ContextEntry::play;
    case WEBKIT_CONTEXT_MENU_ACTION_MEDIA_PAUSE: return ContextEntry::pause;
    case WEBKIT_CONTEXT_MENU_ACTION_MEDIA_MUTE: return ContextEntry::mute;
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK: return ContextEntry::download_video;
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK: return ContextEntry::download_audio;
    // clang-format on
    default:
      return std::nullopt;
  }
}

using Items = std::vector<ObjectPtr<WebKitContextMenuItem>>;
// Declared ahead because the two overloads call each other: an item may hold a submenu, and a menu
// is a list of items.
Items relabelled(WebKitContextMenu* menu);

// The entry under its pt-BR label, the same one where the engine's label is
// no text (a separator, a suggested word), none where the program has no
// label for it.
WebKitContextMenuItem* relabelled(WebKitContextMenuItem* item) {
  const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
  // Both kinds are tested before the lookup, since neither has a case in entry_of and would be
  // dropped there. The extra reference makes this result owned, like the new item below, so the
  // caller can release either in the same way.
  if (webkit_context_menu_item_is_separator(item) ||
      action == WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS)
    return WEBKIT_CONTEXT_MENU_ITEM(g_object_ref(item));
  const auto entry = entry_of(action);
  if (!entry) return nullptr;
  // A new item starts with a floating reference; sinking it makes it ours before a menu takes its
  // own. The label is copied into a string for the null-terminated text the C call needs, and that
  // temporary lives until the call returns.
  auto* labelled = WEBKIT_CONTEXT_MENU_ITEM(
      g_object_ref_sink(webkit_context_menu_item_new_from_stock_action_with_label(
          action, std::string(context_entry_label(*entry)).c_str())));
  // A menu belongs to one entry: the submenu is made anew.
  if (WebKitContextMenu* submenu = webkit_context_menu_item_get_submenu(item)) {
    const ObjectPtr<WebKitContextMenu> again(webkit_context_menu_new());
    // Inner entries follow the same rules at every depth: a submenu of bold, italic and an action
    // without a case comes out with two entries.
    for (const auto& inner : relabelled(submenu))
      webkit_context_menu_append(again.get(), inner.get());
    // The item takes its own reference to the submenu, so the one held by this block can go.
    webkit_context_menu_item_set_submenu(labelled, again.get());
  }
  return labelled;
}

// Keeps the engine's order and skips null results. From back, a separator and the inspector it
// returns two items: a new one for back and the engine's own separator.
Items relabelled(WebKitContextMenu* menu) {
  Items kept;
  // The list belongs to the menu, so it is walked here but not freed.
  for (GList* item = webkit_context_menu_get_items(menu); item; item = item->next)
    if (auto* shown = relabelled(WEBKIT_CONTEXT_MENU_ITEM(item->data))) kept.emplace_back(shown);
  return kept;
}

gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*, gpointer) {
  // A menu left with nothing of its own is not shown.
  return guarded<gboolean>(FALSE, [&]() -> gboolean {
    const Items kept = relabelled(menu);
    // The references in kept carry separators and suggested words through this step, as the menu
    // lets go of its own. Emptying the menu any earlier would leave nothing to relabel.
    webkit_context_menu_remove_all(menu);
    for (const auto& item : kept) webkit_context_menu_append(menu, item.get());
    // TRUE tells the engine not to show the menu; FALSE lets it show the one just refilled.
    return kept.empty();
  });
}

}  // namespace

// Call once for each view: a second call would connect the handler again and relabel the same menu
// twice.
void attach_context_menu(WebKitWebView* view) {
  g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
}

}  // namespace shell::gtk
