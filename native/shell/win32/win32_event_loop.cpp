#include "win32_event_loop.hpp"

#include "shell/barrier.hpp"

// winsock2.h before windows.h, which would bring the first Winsock.
#include <windows.h>
#include <winsock2.h>

#include <map>

namespace shell::win32 {

namespace {

constexpr UINT socket_message = WM_APP + 1;
constexpr UINT task_message = WM_APP + 2;
constexpr wchar_t class_name[] = L"OrvaneEventLoop";

long events_of(Interest interest) {
  switch (interest) {
    case Interest::read:
      return FD_READ | FD_ACCEPT | FD_CLOSE;
    case Interest::write:
      return FD_WRITE | FD_CONNECT | FD_CLOSE;
    case Interest::read_and_write:
      break;
  }
  return FD_READ | FD_ACCEPT | FD_WRITE | FD_CONNECT | FD_CLOSE;
}

}  // namespace

struct Win32EventLoop::Core {
  HWND window = nullptr;
  UINT_PTR next_shot = 1;
  // What is due, by shot; an entry goes when its handle does or when it runs.
  std::map<UINT_PTR, std::shared_ptr<std::function<void()>>> shots;
  // The watch each socket's messages go to. A socket has one selection at a
  // time, so a new watch of a socket takes it over from the one before.
  std::map<SOCKET, std::pair<const void*, std::shared_ptr<std::function<void(Readiness)>>>> sockets;

  void run_shot(UINT_PTR id) {
    const auto it = shots.find(id);
    if (it == shots.end()) return;
    KillTimer(window, id);
    const auto due = std::move(it->second);
    shots.erase(it);
    shell::guarded([&] { (*due)(); });
  }

  void socket_ready(SOCKET socket, LPARAM detail) {
    const auto it = sockets.find(socket);
    if (it == sockets.end()) return;
    // The callback may end this watch: it runs from a reference of its own.
    const auto ready = it->second.second;
    const long event = WSAGETSELECTEVENT(detail);
    const bool error = WSAGETSELECTERROR(detail) != 0;
    const Readiness readiness{
        .readable = (event & (FD_READ | FD_ACCEPT | FD_CLOSE)) != 0,
        .writable = !error && (event & (FD_WRITE | FD_CONNECT)) != 0,
        .failed = error || (event & FD_CLOSE) != 0,
    };
    shell::guarded([&] { (*ready)(readiness); });
  }

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* core = reinterpret_cast<Core*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (core) switch (message) {
        case WM_TIMER:
        case task_message:
          core->run_shot(static_cast<UINT_PTR>(w));
          return 0;
        case socket_message:
          core->socket_ready(static_cast<SOCKET>(w), l);
          return 0;
        default:
          break;
      }
    return DefWindowProcW(window, message, w, l);
  }
};

namespace {

class Shot final : public LoopHandle {
 public:
  Shot(std::weak_ptr<Win32EventLoop::Core> core, UINT_PTR id) : core_(std::move(core)), id_(id) {}
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  ~Shot() override {
    const auto core = core_.lock();
    if (!core || !core->shots.erase(id_)) return;
    KillTimer(core->window, id_);
  }

 private:
  std::weak_ptr<Win32EventLoop::Core> core_;
  UINT_PTR id_;
};

class SocketWatch final : public LoopHandle {
 public:
  SocketWatch(std::weak_ptr<Win32EventLoop::Core> core, SOCKET socket)
      : core_(std::move(core)), socket_(socket) {}
  SocketWatch(const SocketWatch&) = delete;
  SocketWatch& operator=(const SocketWatch&) = delete;
  ~SocketWatch() override {
    const auto core = core_.lock();
    if (!core) return;
    const auto it = core->sockets.find(socket_);
    // A later watch of the same socket has its selection now.
    if (it == core->sockets.end() || it->second.first != this) return;
    core->sockets.erase(it);
    WSAAsyncSelect(socket_, core->window, 0, 0);
  }

 private:
  std::weak_ptr<Win32EventLoop::Core> core_;
  SOCKET socket_;
};

HWND make_message_window(Win32EventLoop::Core* core) {
  const HINSTANCE module = GetModuleHandleW(nullptr);
  WNDCLASSEXW kind{};
  kind.cbSize = sizeof kind;
  kind.lpfnWndProc = Win32EventLoop::Core::procedure;
  kind.hInstance = module;
  kind.lpszClassName = class_name;
  // A second loop of the process finds the class registered already.
  RegisterClassExW(&kind);
  return CreateWindowExW(0, class_name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, core);
}

}  // namespace

Win32EventLoop::Win32EventLoop() : core_(std::make_shared<Core>()) {
  core_->window = make_message_window(core_.get());
}

Win32EventLoop::~Win32EventLoop() {
  if (core_->window) DestroyWindow(core_->window);
}

LoopHandlePtr Win32EventLoop::watch(Descriptor socket, Interest interest,
                                    std::function<void(Readiness)> ready) {
  const auto handle = static_cast<SOCKET>(socket);
  auto watch = std::make_unique<SocketWatch>(core_, handle);
  core_->sockets[handle] = {watch.get(),
                            std::make_shared<std::function<void(Readiness)>>(std::move(ready))};
  // Also posts the events that hold already, such as a socket that is
  // writable or has data waiting.
  WSAAsyncSelect(handle, core_->window, socket_message, events_of(interest));
  return watch;
}

LoopHandlePtr Win32EventLoop::after(std::chrono::milliseconds delay, std::function<void()> due) {
  const UINT_PTR id = core_->next_shot++;
  core_->shots.emplace(id, std::make_shared<std::function<void()>>(std::move(due)));
  // A task for the next turn is a message; anything later, a timer.
  if (delay.count() <= 0)
    PostMessageW(core_->window, task_message, id, 0);
  else
    SetTimer(core_->window, id, static_cast<UINT>(delay.count()), nullptr);
  return std::make_unique<Shot>(core_, id);
}

}  // namespace shell::win32
