// The members of Builder and Application that need no backend.
#include "shell/application.hpp"

#include "shell/local_origin.hpp"
#include "shell/permissions.hpp"

namespace shell {

Builder& Builder::command_handler(CommandHandler handler) {
  command_handler_ = std::move(handler);
  return *this;
}
Builder& Builder::menu(MenuBuilder builder) {
  menu_builder_ = std::move(builder);
  return *this;
}
Builder& Builder::on_menu_event(MenuHandler handler) {
  menu_handler_ = std::move(handler);
  return *this;
}
Builder& Builder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

// The grants are checked against the commands before the config is moved on, so a refused config
// returns its error and no backend is built.
Result<Application> Builder::build(Config config) {
  if (auto checked = check_grants(config.grants, config.commands); !checked) return checked.error();
  return detail::build_application(*this, std::move(config));
}

// Adds the "/" itself: a path given with a leading one would get two. A joined text that does not
// parse falls back to the origin's root.
Url Application::local_url(std::string_view path) const {
  if (auto url = Url::parse(std::string(local_origin) + "/" + std::string(path))) return *url;
  return *Url::parse(std::string(local_origin) + "/");
}

}  // namespace shell
