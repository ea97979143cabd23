// The builder's settings are plain data; only build() is the backend's.
#include "shell/application.hpp"
#include "shell/window.hpp"

namespace shell {

WindowBuilder::WindowBuilder(Application& app, std::string label, WindowContent content)
    : app_(app.state_),
      launch_(app.launch_),
      label_(std::move(label)),
      content_(std::move(content)) {}

// Like the other plain setters, this replaces the earlier value and returns the builder for
// chaining; a second script takes the place of the first.
WindowBuilder& WindowBuilder::initialisation_script(std::string source) {
  script_ = std::move(source);
  return *this;
}
WindowBuilder& WindowBuilder::title(std::string title) {
  title_ = std::move(title);
  return *this;
}
WindowBuilder& WindowBuilder::inner_size(Size size) {
  inner_size_ = size;
  return *this;
}
WindowBuilder& WindowBuilder::min_inner_size(Size size) {
  min_inner_size_ = size;
  return *this;
}
WindowBuilder& WindowBuilder::on_document_title_changed(TitleHandler handler) {
  title_handler_ = std::move(handler);
  return *this;
}
WindowBuilder& WindowBuilder::on_new_window(NewWindowHandler handler) {
  new_window_handler_ = std::move(handler);
  return *this;
}
// Takes over what the opening page asked for. A size in the request replaces one set earlier, and
// a request without one leaves it alone; an inner_size call made afterwards wins. The position is
// overwritten either way.
WindowBuilder& WindowBuilder::features(NewWindowRequest& request) {
  if (request.size) inner_size_ = request.size;
  position_ = request.position;
  // The engine part is moved out of the request, so a request should be given to one builder only.
  request_ = std::move(request.engine);
  opened_by_ = request.opener_document;
  return *this;
}

}  // namespace shell
