#pragma once
// What every window of the program carries, the main window and those that
// pages open alike.
#include <string>
#include <string_view>

#include "shell/window.hpp"

namespace orvane {

// The menu acts on this window alone.
inline constexpr std::string_view main_window_label = "principal";
inline constexpr std::string_view initial_title = "Orvane";
inline constexpr shell::Size window_size{1600, 950};

// Sets the window's title to the document's, when the document names one;
// when that fails the old title stays.
void follow_title(shell::Window& window, const std::string& title);

// The page script, the title "Orvane" until the document names one, the inner
// size (replacing a size taken from a request, so apply it after features()),
// and the handler of the windows that its pages open.
shell::WindowBuilder& apply_window_settings(shell::WindowBuilder& builder);

}  // namespace orvane
