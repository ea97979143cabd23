/*
 * Checks that the entries of one context menu can be told apart by keyboard. The test lists groups
 * of entries by hand, asks the shell for each entry's label, and takes the key from the label's
 * underscore. Within a group the key must be a letter and must not repeat. A new entry is covered
 * only once it is added to the groups it appears in.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/context_menu.hpp"

namespace {

using shell::ContextEntry;

// The letter after "_", lower case; 0 where the label has no access key.
char access_key(std::string_view label) {
  const auto mark = label.find('_');
  // A mark at the very end, as in "Open_", has no letter after it and counts as no key.
  if (mark == std::string_view::npos || mark + 1 >= label.size()) return 0;
  // Folding the case makes "_Copy" and "paste _c" clash on c. The cast matters because tolower is
  // undefined for a negative char.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(label[mark + 1])));
}

}  // namespace

// Entries the engine shows together, each reachable by its own key.
TEST(ContextMenu, EntriesShownTogetherHaveAccessKeysOfTheirOwn) {
  const std::vector<std::vector<ContextEntry>> together = {
      {ContextEntry::back, ContextEntry::forward, ContextEntry::stop, ContextEntry::reload},
      {ContextEntry::open_link, ContextEntry::open_link_in_new_window, ContextEntry::download_link,
       ContextEntry::copy_link, ContextEntry::open_image_in_new_window,
       ContextEntry::download_image, ContextEntry::copy_image, ContextEntry::copy_image_address},
      {ContextEntry::ignore_spelling, ContextEntry::learn_spelling, ContextEntry::ignore_grammar,
       ContextEntry::cut, ContextEntry::copy, ContextEntry::paste,
       ContextEntry::paste_as_plain_text, ContextEntry::delete_selection, ContextEntry::select_all,
       ContextEntry::insert_emoji, ContextEntry::font_menu},
      {ContextEntry::bold, ContextEntry::italic, ContextEntry::underline, ContextEntry::outline},
      {ContextEntry::open_video_in_new_window, ContextEntry::copy_video_link,
       ContextEntry::toggle_media_controls, ContextEntry::toggle_media_loop,
       ContextEntry::enter_video_fullscreen, ContextEntry::play, ContextEntry::mute,
       ContextEntry::download_video},
      {ContextEntry::open_audio_in_new_window, ContextEntry::copy_audio_link,
       ContextEntry::toggle_media_controls, ContextEntry::toggle_media_loop, ContextEntry::pause,
       ContextEntry::mute, ContextEntry::download_audio},
  };
  for (const auto& menu : together) {
    // Starts empty for each group, so two different menus may use the same letter.
    std::set<char> keys;
    for (const auto entry : menu) {
      const std::string_view label = shell::context_entry_label(entry);
      const char key = access_key(label);
      // Also catches a label without a key, since 0 is not a letter.
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(key))) << label;
      EXPECT_TRUE(keys.insert(key).second) << "\"" << label << "\" repeats the key " << key;
    }
  }
}
