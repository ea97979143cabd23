#include "gtk_menu.hpp"

#include <array>

#include "gtk_fullscreen.hpp"
#include "gtk_launches.hpp"
#include "gtk_signal.hpp"
#include "gtk_state.hpp"
#include "shell/editing_keys.hpp"

namespace shell::gtk {

namespace {

struct StandardEntry {
  StandardAction action;
  const char* detailed_action;
  const char* accelerator;  // nullptr: none of its own
};

// The editing entries' keys come after the page's own handling of them
// (shell/editing_keys.hpp); the entries act on the same view.
constexpr std::array standard_entries{
    StandardEntry{StandardAction::close_window, "win.close", "<Control>w"},
    StandardEntry{StandardAction::quit, "win.quit", "<Control>q"},
    StandardEntry{StandardAction::undo, "win.undo", nullptr},
    StandardEntry{StandardAction::redo, "win.redo", nullptr},
    StandardEntry{StandardAction::cut, "win.cut", nullptr},
    StandardEntry{StandardAction::copy, "win.copy", nullptr},
    StandardEntry{StandardAction::paste, "win.paste", nullptr},
    StandardEntry{StandardAction::select_all, "win.select-all", nullptr},
    StandardEntry{StandardAction::minimise, "win.minimize", nullptr},
    StandardEntry{StandardAction::maximise, "win.maximize", nullptr},
    StandardEntry{StandardAction::full_screen, "win.fullscreen", "F11"},
    StandardEntry{StandardAction::about, "app.about", nullptr},
};

const StandardEntry& standard_entry(StandardAction action) {
  for (const auto& entry : standard_entries)
    if (entry.action == action) return entry;
  return standard_entries.front();
}

std::string gtk_accelerator(const Accelerator& accel) {
  std::string text;
  if (accel.control) text += "<Control>";
  if (accel.shift) text += "<Shift>";
  if (accel.alt) text += "<Alt>";
  if (accel.super) text += "<Super>";
  return text + accel.key;
}

std::string program_action(const std::string& id) {
  const VariantPtr id_value = take_variant(g_variant_new_string(id.c_str()));
  const CharPtr target(g_variant_print(id_value.get(), false));
  return "win.menu-item(" + std::string(target.get()) + ")";
}

// The menu's actions are the window's, so that they reach the start of the
// program the window belongs to.
std::shared_ptr<detail::WindowState> window_of(gpointer data) {
  auto window = lock_state<detail::WindowState>(data);
  return window && window->window ? window : nullptr;
}

void on_menu_item(GSimpleAction*, GVariant* parameter, gpointer data) {
  const auto window = window_of(data);
  const auto state = window ? window->app.lock() : nullptr;
  if (!state || !state->menu_handler) return;
  Application app = state->handle(window->launch);
  state->menu_handler(app, MenuEvent{g_variant_get_string(parameter, nullptr)});
}

// Quits the start of the program the window belongs to; the windows of other
// starts that share the process stay.
void on_quit(GSimpleAction*, GVariant*, gpointer data) {
  const auto window = window_of(data);
  const auto state = window ? window->app.lock() : nullptr;
  if (!state) return;
  if (state->others_have_windows(window->launch))
    close_windows_of(*state, window->launch);
  else
    g_application_quit(G_APPLICATION(state->application.get()));
}

void add_action(GtkApplicationWindow* window, const char* name, const GVariantType* parameter,
                void (*activate)(GSimpleAction*, GVariant*, gpointer),
                const std::shared_ptr<detail::WindowState>& state) {
  const ObjectPtr<GSimpleAction> action(g_simple_action_new(name, parameter));
  connect_weak(action.get(), "activate", activate, state);
  g_action_map_add_action(G_ACTION_MAP(window), G_ACTION(action.get()));
}

// The product's icon, name and version, in a window of the application, so
// that the desktop knows it as the application's.
void on_about(GSimpleAction*, GVariant*, gpointer data) {
  auto& state = *static_cast<detail::AppState*>(data);
  const AppInfo& info = state.config.info;
  GtkWindow* parent = gtk_application_get_active_window(state.application.get());
  const char* authors[] = {info.authors.c_str(), nullptr};
  // The title last: the name and the version make it the toolkit's own.
  const std::string title = about_title(info.name);
  gtk_show_about_dialog(parent, "application", state.application.get(), "logo-icon-name",
                        info.identifier.c_str(), "program-name", info.name.c_str(), "version",
                        info.version.c_str(), "comments", info.summary.c_str(), "authors", authors,
                        "title", title.c_str(), nullptr);
}

ObjectPtr<GMenu> make_model(const Menu& menu) {
  ObjectPtr<GMenu> bar(g_menu_new());
  const std::vector<std::string> titles = menu_bar_titles(menu);
  for (std::size_t i = 0; i < menu.submenus.size(); ++i) {
    const Submenu& submenu = menu.submenus[i];
    const ObjectPtr<GMenu> items(g_menu_new());
    ObjectPtr<GMenu> section(g_menu_new());
    auto close_section = [&] {
      if (g_menu_model_get_n_items(G_MENU_MODEL(section.get())) > 0)
        g_menu_append_section(items.get(), nullptr, G_MENU_MODEL(section.get()));
      section.reset(g_menu_new());
    };
    for (const auto& entry : submenu.entries) {
      if (std::holds_alternative<Separator>(entry)) {
        close_section();
      } else if (const auto* standard = std::get_if<StandardItem>(&entry)) {
        const auto& known = standard_entry(standard->action);
        g_menu_append(section.get(), std::string(standard_label(standard->action)).c_str(),
                      submenu.enabled ? known.detailed_action : nullptr);
      } else {
        const auto& item = std::get<MenuItem>(entry);
        const ObjectPtr<GMenuItem> menu_item(g_menu_item_new(item.label.c_str(), nullptr));
        // An entry without an action shows as disabled. The item sinks the
        // floating target.
        if (item.enabled && submenu.enabled)
          g_menu_item_set_action_and_target_value(menu_item.get(), "win.menu-item",
                                                  g_variant_new_string(item.id.c_str()));
        g_menu_append_item(section.get(), menu_item.get());
      }
    }
    close_section();
    g_menu_append_submenu(bar.get(), titles[i].c_str(), G_MENU_MODEL(items.get()));
  }
  return bar;
}

// In the bubble phase: a key reaches them only if the page has not taken it
// (a field takes its copy and paste, a page may have keys of its own), and the
// menu shows them beside the entries.
void add_editing_keys(GtkApplicationWindow* window) {
  GtkEventController* controller = gtk_shortcut_controller_new();
  gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_BUBBLE);
  // Backwards: an entry shows the key that was added for it last.
  const auto keys = editing_keys();
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    const auto& key = *it;
    const auto accelerator = parse_accelerator(key.accelerator);
    if (!accelerator) continue;
    GtkShortcutTrigger* trigger =
        gtk_shortcut_trigger_parse_string(gtk_accelerator(accelerator.value()).c_str());
    if (!trigger) continue;
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(controller),
        gtk_shortcut_new(trigger,
                         gtk_named_action_new(standard_entry(key.action).detailed_action)));
  }
  gtk_widget_add_controller(GTK_WIDGET(window), controller);
}

void run_editing_command(GSimpleAction* action, GVariant*, gpointer data) {
  const char* command = static_cast<const char*>(g_object_get_data(G_OBJECT(action), "command"));
  webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(data), command);
}

}  // namespace

void install_menu(detail::AppState& state, GtkApplication* application) {
  const GActionEntry app_actions[] = {
      {"about", behind_barrier<on_about>, nullptr, nullptr, nullptr, {}},
  };
  g_action_map_add_action_entries(G_ACTION_MAP(application), app_actions, G_N_ELEMENTS(app_actions),
                                  &state);
  if (!state.menu) return;

  for (const auto& entry : standard_entries)
    if (entry.accelerator) {
      const char* accels[] = {entry.accelerator, nullptr};
      gtk_application_set_accels_for_action(application, entry.detailed_action, accels);
    }
  for (const auto& submenu : state.menu->submenus)
    for (const auto& entry : submenu.entries)
      if (const auto* item = std::get_if<MenuItem>(&entry); item && !item->accelerator.empty()) {
        const std::string accel = gtk_accelerator(parse_accelerator(item->accelerator).value());
        const char* accels[] = {accel.c_str(), nullptr};
        gtk_application_set_accels_for_action(application, program_action(item->id).c_str(),
                                              accels);
      }
  state.menu_model.reset(G_MENU_MODEL(make_model(*state.menu).release()));
}

void add_window_actions(GtkApplicationWindow* window, WebKitWebView* view,
                        const std::shared_ptr<detail::WindowState>& state) {
  add_action(window, "menu-item", G_VARIANT_TYPE_STRING, on_menu_item, state);
  add_action(window, "quit", nullptr, on_quit, state);
  const ObjectPtr<GSimpleAction> full_screen(g_simple_action_new("fullscreen", nullptr));
  g_signal_connect(full_screen.get(), "activate",
                   G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer v) {
                     guarded([&] { toggle_fullscreen(WEBKIT_WEB_VIEW(v)); });
                   }),
                   view);
  g_action_map_add_action(G_ACTION_MAP(window), G_ACTION(full_screen.get()));
  const GActionEntry window_actions[] = {
      {"close",
       [](GSimpleAction*, GVariant*, gpointer w) { gtk_window_close(GTK_WINDOW(w)); },
       nullptr,
       nullptr,
       nullptr,
       {}},
      {"minimize",
       [](GSimpleAction*, GVariant*, gpointer w) { gtk_window_minimize(GTK_WINDOW(w)); },
       nullptr,
       nullptr,
       nullptr,
       {}},
      {"maximize",
       [](GSimpleAction*, GVariant*, gpointer w) {
         if (gtk_window_is_maximized(GTK_WINDOW(w)))
           gtk_window_unmaximize(GTK_WINDOW(w));
         else
           gtk_window_maximize(GTK_WINDOW(w));
       },
       nullptr,
       nullptr,
       nullptr,
       {}},
  };
  g_action_map_add_action_entries(G_ACTION_MAP(window), window_actions,
                                  G_N_ELEMENTS(window_actions), window);

  const std::pair<const char*, const char*> editing[] = {
      {"undo", WEBKIT_EDITING_COMMAND_UNDO},   {"redo", WEBKIT_EDITING_COMMAND_REDO},
      {"cut", WEBKIT_EDITING_COMMAND_CUT},     {"copy", WEBKIT_EDITING_COMMAND_COPY},
      {"paste", WEBKIT_EDITING_COMMAND_PASTE}, {"select-all", WEBKIT_EDITING_COMMAND_SELECT_ALL},
  };
  for (const auto& [name, command] : editing) {
    const ObjectPtr<GSimpleAction> action(g_simple_action_new(name, nullptr));
    g_object_set_data(G_OBJECT(action.get()), "command", const_cast<char*>(command));
    g_signal_connect(action.get(), "activate", G_CALLBACK(behind_barrier<run_editing_command>),
                     view);
    g_action_map_add_action(G_ACTION_MAP(window), G_ACTION(action.get()));
  }
  add_editing_keys(window);
}

GtkWidget* make_menu_bar(detail::AppState& state) {
  if (!state.menu_model) return nullptr;
  GtkWidget* bar = gtk_popover_menu_bar_new_from_model(state.menu_model.get());
  // Its titles take no focus of their own: the toolkit would give it to the
  // one under a resting pointer, and keep it there once a menu has closed,
  // away from the page. F10, a click and the arrow keys work on the menus.
  for (GtkWidget* title = gtk_widget_get_first_child(bar); title;
       title = gtk_widget_get_next_sibling(title))
    gtk_widget_set_focusable(title, false);
  return bar;
}

}  // namespace shell::gtk
