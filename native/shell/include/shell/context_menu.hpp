#pragma once
// The page's context menu in pt-BR: the engine's own entries under the
// program's labels, since the engine labels them in its locale's language.
#include <optional>
#include <string_view>

namespace shell {

enum class ContextEntry {
  open_link,
  open_link_in_new_window,
  download_link,
  copy_link,
  open_image_in_new_window,
  download_image,
  copy_image,
  copy_image_address,
  open_frame_in_new_window,
  back,
  forward,
  stop,
  reload,
  copy,
  cut,
  paste,
  paste_as_plain_text,
  delete_selection,
  select_all,
  insert_emoji,
  no_guesses_found,
  ignore_spelling,
  learn_spelling,
  ignore_grammar,
  font_menu,
  bold,
  italic,
  underline,
  outline,
  open_video_in_new_window,
  open_audio_in_new_window,
  copy_video_link,
  copy_audio_link,
  toggle_media_controls,
  toggle_media_loop,
  enter_video_fullscreen,
  play,
  pause,
  mute,
  download_video,
  download_audio,
};

// The entry's label, with "_" before its access key.
std::string_view context_entry_label(ContextEntry entry);

}  // namespace shell
