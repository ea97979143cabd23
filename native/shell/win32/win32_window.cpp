/*
 * Runs the shell's top-level windows from creation to destruction and carries out what their menus
 * ask. build_window passes a WindowState as the creation parameter; window_procedure keeps that
 * pointer in the window's user data and hands later messages to handle_message. From there program
 * commands go to the menu handler and standard ones to carry_out. WM_DESTROY drops the view and
 * clears the HWND, after which the Window methods, which reach the state through lock(), find no
 * open window. register_window_class must run before the first window is built.
 */
#include "win32_window.hpp"

#include <string>

#include "shell/barrier.hpp"
#include "win32_icon.hpp"
#include "win32_state.hpp"
#include "win32_text.hpp"

namespace shell {

namespace {

using detail::AppState;
using detail::WindowState;

const Error window_closed{"the window is closed"};

constexpr DWORD window_style = WS_OVERLAPPEDWINDOW;

// Gives none both when the state is gone and when it outlives its window, since WM_DESTROY clears
// the HWND while others may still hold the state.
std::shared_ptr<WindowState> lock(const std::weak_ptr<WindowState>& state) {
  auto window = state.lock();
  return window && window->window ? window : nullptr;
}

WindowState* state_of(HWND window) {
  return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The window rectangle around a client area of `inner` logical pixels.
SIZE outer_size(Size inner, UINT dpi) {
  // 800 by 600 at 144 DPI starts as a client area of 1200 by 900. The adjustment moves left and
  // top below zero, so the size is a difference and not just right and bottom. TRUE counts a menu
  // bar of one line.
  RECT rect{0, 0, win32::physical(inner.width, dpi), win32::physical(inner.height, dpi)};
  AdjustWindowRectExForDpi(&rect, window_style, TRUE, 0, dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Sets the client area to `inner` logical pixels: the window's frame and a
// menu bar that wraps onto more lines come on top.
void fit_client_area(HWND window, Size inner) {
  const UINT dpi = GetDpiForWindow(window);
  const SIZE outer = outer_size(inner, dpi);
  SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(window, &client);
  // The first sizing allows for one menu line, so the client area that results is measured and the
  // shortfall added. If a wrapped bar leaves 580 of 600 pixels, short_y is 20 and the window grows
  // by 20.
  const int short_x = win32::physical(inner.width, dpi) - (client.right - client.left);
  const int short_y = win32::physical(inner.height, dpi) - (client.bottom - client.top);
  if (short_x || short_y)
    SetWindowPos(window, nullptr, 0, 0, outer.cx + short_x, outer.cy + short_y,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The names are those document.execCommand takes; null marks an action that is not an edit.
const char* edit_command(StandardAction action) {
  switch (action) {
    case StandardAction::undo:
      return "undo";
    case StandardAction::redo:
      return "redo";
    case StandardAction::cut:
      return "cut";
    case StandardAction::copy:
      return "copy";
    case StandardAction::paste:
      return "paste";
    case StandardAction::select_all:
      return "selectAll";
    default:
      return nullptr;
  }
}

void show_about(HWND owner, const AppInfo& info) {
  std::string text = info.name + "\n" + info.version;
  if (!info.summary.empty()) text += "\n\n" + info.summary;
  MessageBoxW(owner, win32::wide(text).c_str(), win32::wide(about_title(info.name)).c_str(),
              MB_OK | MB_ICONINFORMATION);
}

void carry_out(AppState& app, WindowState& window, StandardAction action) {
  switch (action) {
    case StandardAction::close_window:
      PostMessageW(window.window, WM_CLOSE, 0, 0);
      return;
    case StandardAction::quit:
      // Posting leaves each close to the event loop, so no window goes, and app.windows does not
      // change, while this loop walks it.
      for (const auto& [label, open] : app.windows) PostMessageW(open->window, WM_CLOSE, 0, 0);
      return;
    case StandardAction::minimise:
      ShowWindow(window.window, SW_MINIMIZE);
      return;
    case StandardAction::maximise:
      ShowWindow(window.window, IsZoomed(window.window) ? SW_RESTORE : SW_MAXIMIZE);
      return;
    case StandardAction::about:
      show_about(window.window, app.config.info);
      return;
    default:
      break;
  }
  if (const char* command = edit_command(action); command && window.view)
    (void)window.view->evaluate_script("document.execCommand('" + std::string(command) + "')");
}

void on_command(WindowState& window, WORD command) {
  // Holding the application for the whole command keeps its menu, and so the entry that `what`
  // points to, in place while the handler runs.
  const auto app = window.app.lock();
  if (!app || !app->menu) return;
  const auto* what = app->menu->find(command);
  if (!what) return;
  if (const auto* action = std::get_if<StandardAction>(what))
    return carry_out(*app, window, *action);
  if (!app->menu_handler) return;
  Application handle = app->handle();
  shell::guarded([&] { app->menu_handler(handle, MenuEvent{std::get<std::string>(*what)}); });
}

LRESULT handle_message(WindowState& window, HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_SIZE:
      // Sizes also arrive while the window is being created, before it has a view; build_window
      // fits the view itself once there is one.
      if (window.view) {
        RECT client{};
        GetClientRect(hwnd, &client);
        window.view->fit(client);
      }
      return 0;
    case WM_GETMINMAXINFO:
      if (window.min_inner_size) {
        // The limit is worked out at each request, so it follows the window to a monitor of
        // another DPI.
        const SIZE least = outer_size(*window.min_inner_size, GetDpiForWindow(hwnd));
        auto* limits = reinterpret_cast<MINMAXINFO*>(l);
        limits->ptMinTrackSize = {least.cx, least.cy};
      }
      return 0;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(l);
      // Windows suggests a rectangle scaled to the new DPI; the move brings a WM_SIZE, which
      // refits the view.
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SETFOCUS:
      if (window.view) window.view->focus();
      return 0;
    case WM_COMMAND:
      // From the menu (0) or an accelerator (1); controls have none here.
      if (HIWORD(w) <= 1) on_command(window, LOWORD(w));
      return 0;
    case WM_DESTROY:
      // The view goes first, while its parent window still exists. The HWND is cleared before the
      // application is told, so lock() already treats the window as closed by then.
      window.view.reset();
      window.window = nullptr;
      if (const auto app = window.app.lock()) app->forget_window(window);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, w, l);
  }
}

LRESULT CALLBACK window_procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
    // The user data holds a plain pointer that owns nothing. Messages sent before this one find it
    // null and get the default handling.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  WindowState* window = state_of(hwnd);
  // WM_NCCREATE must go on to the default procedure, whose answer lets the creation continue.
  if (!window || message == WM_NCCREATE) return DefWindowProcW(hwnd, message, w, l);
  // This comes after WM_DESTROY, when the state may already be gone, so the pointer is cleared
  // without being followed. It has to stay ahead of shared_from_this below.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return DefWindowProcW(hwnd, message, w, l);
  }
  // The message may close the window and so end its state: it is kept
  // until the message is handled.
  const auto keep = window->shared_from_this();
  return handle_message(*window, hwnd, message, w, l);
}

}  // namespace

namespace win32 {

// MulDiv rounds to the nearest pixel and multiplies in 64 bits: 125 at 120 DPI is 156.25, so 156.
int physical(int logical, UINT dpi) { return MulDiv(logical, static_cast<int>(dpi), 96); }

void register_window_class() {
  // Kept for the process's life, as the class that shows them is.
  static const IconPtr large = application_icon(false);
  static const IconPtr small = application_icon(true);
  WNDCLASSEXW kind{};
  kind.cbSize = sizeof kind;
  kind.style = CS_HREDRAW | CS_VREDRAW;
  kind.lpfnWndProc = window_procedure;
  kind.hInstance = GetModuleHandleW(nullptr);
  kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour stands in for a brush only as its index plus one.
  kind.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  kind.hIcon = large.get();
  kind.hIconSm = small.get();
  kind.lpszClassName = window_class;
  RegisterClassExW(&kind);
}

HWND shell_window_of(HWND window) {
  // GA_ROOT climbs from a child, such as a control inside a view, to its top-level window.
  const HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  if (!root) return nullptr;
  // The zeroed buffer reads as an empty name if the call fails, which matches no class of the
  // shell's.
  wchar_t name[64] = {};
  GetClassNameW(root, name, 64);
  return std::wstring_view(name) == window_class ? root : nullptr;
}

}  // namespace win32

namespace detail {

Window WindowState::handle() { return Window(label, weak_from_this()); }

Result<Window> AppState::build_window(WindowBuilder& builder) {
  if (windows.contains(builder.label_))
    return Error{"a window labelled " + builder.label_ + " exists"};
  // Declared before the window so that it is destroyed after it: on an early return DestroyWindow
  // sends WM_DESTROY, whose handling still needs a state owned by a shared_ptr.
  auto state = std::make_shared<WindowState>();
  state->label = builder.label_;
  state->app = weak_from_this();
  state->title_handler = builder.title_handler_;
  state->opened_by = builder.opened_by_;
  state->min_inner_size = builder.min_inner_size_;

  const int x = builder.position_ ? builder.position_->x : CW_USEDEFAULT;
  const int y = builder.position_ ? builder.position_->y : CW_USEDEFAULT;
  // Each window gets a bar of its own, and release() leaves it to the window, which destroys its
  // menu when it is destroyed.
  win32::WindowPtr window(CreateWindowExW(
      0, win32::window_class, win32::wide(builder.title_).c_str(), window_style, x, y,
      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu ? menu->make_bar().release() : nullptr,
      GetModuleHandleW(nullptr), state.get()));
  if (!window) return Error{"the window could not be created"};
  state->window = window.get();
  // Done only now because the DPI and the height of the menu bar are read from the real window.
  if (builder.inner_size_) fit_client_area(window.get(), *builder.inner_size_);

  const Application app = handle();
  win32::WebViewSettings settings{
      .start = std::holds_alternative<AppPage>(builder.content_)
                   ? app.local_url(std::get<AppPage>(builder.content_).path)
                   : std::get<Url>(builder.content_),
      .initialisation_script = builder.script_,
      .data_directory = data_directory(),
      .on_title =
          [weak = std::weak_ptr<WindowState>(state)](const std::string& title) {
            // The state owns the view, so a callback kept there with a strong reference would hold
            // the state alive in a circle. The weak one also lets a title that comes after the
            // close be dropped.
            const auto follower = lock(weak);
            if (!follower || !follower->title_handler) return;
            Window handle = follower->handle();
            shell::guarded([&] { follower->title_handler(handle, title); });
          },
  };
  auto view = engine->create(window.get(), std::move(settings));
  // Destroying the window before it is in the table leaves nothing behind.
  if (!view) return view.error();
  state->view = std::move(view).value();
  // The sizes sent so far found no view, so the first fit is made by hand.
  RECT client{};
  GetClientRect(window.get(), &client);
  state->view->fit(client);

  // The table takes its share of the state before the window is shown, since showing sends
  // messages that need it. release() then ends this function's ownership of the window, which
  // lives until it is closed.
  windows.emplace(state->label, state);
  ShowWindow(window.release(), SW_SHOWNORMAL);
  return state->handle();
}

}  // namespace detail

bool Window::is_open() const { return lock(state_) != nullptr; }

Status Window::set_title(std::string_view title) {
  const auto window = lock(state_);
  if (!window) return window_closed;
  if (!SetWindowTextW(window->window, win32::wide(title).c_str()))
    return Error{"the title could not be set"};
  return ok();
}

Result<std::string> Window::title() const {
  const auto window = lock(state_);
  if (!window) return window_closed;
  // One more than the length, for the terminator that GetWindowTextW writes. The length may be an
  // overestimate, so the text is then cut to the count really copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window->window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(window->window, text.data(), static_cast<int>(text.size()))));
  return win32::narrow(text);
}

Status Window::navigate(const Url& url) {
  const auto window = lock(state_);
  if (!window) return window_closed;
  return window->view->navigate(url);
}

Status Window::reload() {
  const auto window = lock(state_);
  if (!window) return window_closed;
  return window->view->reload();
}

Status Window::evaluate_script(std::string_view script) {
  const auto window = lock(state_);
  if (!window) return window_closed;
  return window->view->evaluate_script(script);
}

Status Window::show() {
  const auto window = lock(state_);
  if (!window) return window_closed;
  ShowWindow(window->window, SW_SHOW);
  return ok();
}

Status Window::focus() {
  const auto window = lock(state_);
  if (!window) return window_closed;
  SetForegroundWindow(window->window);
  window->view->focus();
  return ok();
}

DocumentId Window::document() const {
  const auto window = lock(state_);
  // 0 stands for no document, here because the window is closed.
  return window ? window->document : 0;
}

DocumentId Window::opened_by() const {
  const auto window = lock(state_);
  return window ? window->opened_by : 0;
}

Status Window::close() {
  const auto window = lock(state_);
  if (!window) return window_closed;
  // The close is only queued: ok() means it was asked for, and is_open() stays true until
  // WM_DESTROY is handled.
  PostMessageW(window->window, WM_CLOSE, 0, 0);
  return ok();
}

Result<Window> WindowBuilder::build() {
  // The builder does not keep the application alive, so building after its end gives an error.
  const auto app = app_.lock();
  if (!app) return Error{"the application has ended"};
  return app->build_window(*this);
}

}  // namespace shell
