/*
 * Numbers the menu's entries and builds the bars and the accelerator table that send those numbers
 * back. The constructor flattens the submenus into entries_ without the separators; make_bar walks
 * the same submenus in the same order and make_accelerators goes by index, so both give an entry
 * the same number. find turns a number from WM_COMMAND back into what the entry stands for.
 */
#include "win32_menu.hpp"

#include "shell/editing_keys.hpp"
#include "win32_text.hpp"

namespace shell::win32 {

namespace {

// The standard entries' own keys. The editing entries show theirs but leave
// them to the page, which sees every key first.
std::optional<std::string_view> standard_key(StandardAction action) {
  switch (action) {
    case StandardAction::close_window:
      return "CmdOrCtrl+W";
    case StandardAction::quit:
      return "CmdOrCtrl+Q";
    default:
      return std::nullopt;
  }
}

std::optional<std::string_view> editing_key(StandardAction action) {
  for (const auto& key : editing_keys())
    if (key.action == action) return key.accelerator;
  return std::nullopt;
}

// Missing, empty and unparsable text all end as no key, so an entry whose accelerator cannot be
// read still appears, without one.
std::optional<Accelerator> parsed(std::optional<std::string_view> text) {
  if (!text || text->empty()) return std::nullopt;
  auto accelerator = parse_accelerator(*text);
  if (!accelerator) return std::nullopt;
  return accelerator.value();
}

// "&" marks a mnemonic in a Win32 label; a label's own stays a character.
std::wstring menu_label(std::string_view label) {
  std::wstring text;
  for (const wchar_t c : wide(label)) {
    text += c;
    if (c == L'&') text += L'&';
  }
  return text;
}

}  // namespace

std::optional<ACCEL> accelerator_key(const Accelerator& accelerator, WORD command) {
  // The Windows key belongs to the system's own shortcuts.
  if (accelerator.super) return std::nullopt;
  WORD key = 0;
  const std::string& name = accelerator.key;
  if (name == "plus") {
    key = VK_OEM_PLUS;
  } else if (name.size() > 1 && name[0] == 'F') {
    const int number = std::stoi(name.substr(1));
    if (number < 1 || number > 24) return std::nullopt;
    // The function keys have consecutive codes: "F5" gives VK_F1 + 4, which is VK_F5.
    key = static_cast<WORD>(VK_F1 + number - 1);
  } else if (name.size() == 1) {
    const char c = name[0];
    // Letters and digits have their upper-case ASCII codes as virtual keys, so 'l' becomes 'L'.
    // Other characters depend on the current keyboard layout: the low byte of the answer is the
    // key, and -1 means that no key types the character.
    if (c >= 'a' && c <= 'z')
      key = static_cast<WORD>('A' + (c - 'a'));
    else if (c >= '0' && c <= '9')
      key = static_cast<WORD>(c);
    else if (const SHORT scan = VkKeyScanW(static_cast<wchar_t>(c)); scan != -1)
      key = LOBYTE(scan);
  }
  if (!key) return std::nullopt;
  // FVIRTKEY makes Windows read the key as a virtual key code and not as a character.
  BYTE flags = FVIRTKEY;
  if (accelerator.control) flags |= FCONTROL;
  if (accelerator.shift) flags |= FSHIFT;
  if (accelerator.alt) flags |= FALT;
  return ACCEL{flags, key, command};
}

std::wstring accelerator_text(const Accelerator& accelerator) {
  std::wstring text;
  if (accelerator.control) text += L"Ctrl+";
  if (accelerator.shift) text += L"Shift+";
  if (accelerator.alt) text += L"Alt+";
  if (accelerator.key == "plus") return text + L"+";
  std::wstring key = wide(accelerator.key);
  if (key.size() == 1) key[0] = static_cast<wchar_t>(towupper(key[0]));
  return text + key;
}

MenuCommands::MenuCommands(Menu menu) : menu_(std::move(menu)) {
  for (const auto& submenu : menu_.submenus)
    for (const auto& entry : submenu.entries) {
      if (const auto* item = std::get_if<MenuItem>(&entry)) {
        const auto key = parsed(item->accelerator);
        entries_.push_back({item->id, menu_label(item->label), key, key, item->enabled});
      } else if (const auto* standard = std::get_if<StandardItem>(&entry)) {
        const auto own = parsed(standard_key(standard->action));
        const auto shown = own ? own : parsed(editing_key(standard->action));
        entries_.push_back(
            {standard->action, menu_label(standard_label(standard->action)), own, shown, true});
      }
    }
}

MenuPtr MenuCommands::make_bar() const {
  MenuPtr bar(CreateMenu());
  WORD command = first_command;
  for (const auto& submenu : menu_.submenus) {
    MenuPtr popup(CreatePopupMenu());
    for (const auto& entry : submenu.entries) {
      if (std::holds_alternative<Separator>(entry)) {
        AppendMenuW(popup.get(), MF_SEPARATOR, 0, nullptr);
        continue;
      }
      // The number moves on for entries but not for separators, as in the constructor: after two
      // entries and a separator the next is 0x1002, entries_[2]. Counting separators here would
      // pair later labels with the wrong commands.
      const Entry& item = entries_[command - first_command];
      std::wstring label = item.label;
      // Windows sets the text after a tab in a column of its own.
      if (item.shown) label += L"\t" + accelerator_text(*item.shown);
      AppendMenuW(popup.get(), MF_STRING | (item.enabled ? 0u : MF_GRAYED), command, label.c_str());
      ++command;
    }
    // The bar owns the popup from here on.
    AppendMenuW(bar.get(), MF_POPUP | (submenu.enabled ? 0u : MF_GRAYED),
                reinterpret_cast<UINT_PTR>(popup.release()), menu_label(submenu.title).c_str());
  }
  return bar;
}

AcceleratorsPtr MenuCommands::make_accelerators() const {
  std::vector<ACCEL> table;
  // Entries passed over still count in i, so the third entry keeps 0x1002 even when the second is
  // disabled.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].accelerator && entries_[i].enabled)
      if (const auto key =
              accelerator_key(*entries_[i].accelerator, static_cast<WORD>(first_command + i)))
        table.push_back(*key);
  // CreateAcceleratorTableW needs at least one key.
  if (table.empty()) return nullptr;
  return AcceleratorsPtr(CreateAcceleratorTableW(table.data(), static_cast<int>(table.size())));
}

const MenuCommand* MenuCommands::find(WORD command) const {
  // With three entries, 0x1002 finds the last and 0x1003 finds none. The result points into
  // entries_, so it lasts no longer than they do.
  if (command < first_command || std::size_t(command - first_command) >= entries_.size())
    return nullptr;
  return &entries_[command - first_command].command;
}

}  // namespace shell::win32
