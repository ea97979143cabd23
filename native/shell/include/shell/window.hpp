#pragma once
// Windows that hold a web view. All shell calls happen on the UI thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "shell/result.hpp"
#include "shell/url.hpp"

namespace shell {

class Application;

// A document a window shows in its main frame. The backend numbers them
// across the application, a new number for each page a window commits, so a
// number no window shows is a document that is gone. 0 is none.
using DocumentId = std::uint64_t;

namespace detail {
struct WindowState;
struct AppState;
struct RequestState;
}  // namespace detail

// A handle to a window the shell owns. Once the window has closed, every
// operation fails with an error and changes nothing.
class Window {
 public:
  const std::string& label() const { return label_; }
  bool is_open() const;

  Status set_title(std::string_view title);
  Result<std::string> title() const;
  // A navigation to the local origin is the program's own, as no other
  // page may go there: until it has committed, the page's navigations are
  // refused. The same holds for a reload.
  Status navigate(const Url& url);
  // The page afresh at its own address, query included.
  Status reload();
  Status evaluate_script(std::string_view script);
  Status show();
  Status focus();
  Status close();
  // The document the window shows now (0 while it shows none), and the one
  // whose request opened it (0 when no page's request did).
  DocumentId document() const;
  DocumentId opened_by() const;

 private:
  friend struct detail::AppState;
  friend struct detail::WindowState;
  Window(std::string label, std::weak_ptr<detail::WindowState> state)
      : label_(std::move(label)), state_(std::move(state)) {}
  std::string label_;
  std::weak_ptr<detail::WindowState> state_;
};

struct Position {
  int x = 0;
  int y = 0;
};
struct Size {
  int width = 0;
  int height = 0;
};

// What a page asked for when it asked for a new window. The engine's
// references travel with it; they are released when the request is answered.
struct NewWindowRequest {
  Url url;
  std::optional<Position> position;
  std::optional<Size> size;
  std::shared_ptr<detail::RequestState> engine;
  std::string opener_address;      // of the page shown where the request came from
  DocumentId opener_document = 0;  // the document that asked
};

struct NewWindowResponse {
  // create: the window becomes the target of the request (window.open returns
  // it); deny: nothing opens and window.open returns null.
  std::optional<Window> created;
  static NewWindowResponse deny() { return {}; }
  static NewWindowResponse create(Window window) { return {std::move(window)}; }
};

using TitleHandler = std::function<void(Window&, const std::string& title)>;
using NewWindowHandler = std::function<NewWindowResponse(Application&, NewWindowRequest&)>;

// A page of the local origin, by its path without the leading "/".
struct AppPage {
  std::string path;
};
using WindowContent = std::variant<AppPage, Url>;

class WindowBuilder {
 public:
  WindowBuilder(Application& app, std::string label, WindowContent content);

  // Runs at the start of every document of the main frame, before its own
  // scripts, whatever its origin.
  WindowBuilder& initialisation_script(std::string source);
  WindowBuilder& title(std::string title);
  WindowBuilder& inner_size(Size size);
  WindowBuilder& min_inner_size(Size size);
  WindowBuilder& on_document_title_changed(TitleHandler handler);
  WindowBuilder& on_new_window(NewWindowHandler handler);
  // Takes the position, the size, the engine's references and the asking
  // document of a request; the window then becomes the request's target.
  WindowBuilder& features(NewWindowRequest& request);

  // Fails when the label is taken or the web view cannot be made; a failed
  // build leaves no window behind.
  Result<Window> build();

 private:
  friend struct detail::AppState;
  std::weak_ptr<detail::AppState> app_;
  int launch_ = 0;
  std::string label_;
  WindowContent content_;
  std::optional<std::string> script_;
  std::string title_;
  std::optional<Size> inner_size_;
  std::optional<Size> min_inner_size_;
  std::optional<Position> position_;
  TitleHandler title_handler_;
  NewWindowHandler new_window_handler_;
  std::shared_ptr<detail::RequestState> request_;
  DocumentId opened_by_ = 0;
};

}  // namespace shell
