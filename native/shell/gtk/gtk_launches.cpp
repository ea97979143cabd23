// The channel between the first start and later ones: a stream socket in the
// abstract namespace, named after the user, the data directory and the
// display, so that no file is left behind when a process dies. Both ends
// check that the other runs as the same user.
//
// A later start writes `open_request` and reads until the end: `opened` once
// its launch has its windows, `closed` once they are gone, or `failed` and
// the reason. Its window stays as long as its process: when either end goes,
// the other sees the end of the stream.
#include "gtk_launches.hpp"

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gtk_signal.hpp"
#include "gtk_state.hpp"

namespace shell::gtk {

namespace {

using detail::AppState;
using namespace std::chrono_literals;

constexpr std::string_view open_request = "open\n";
constexpr std::string_view opened_reply = "opened\n";
constexpr std::string_view closed_reply = "closed\n";
constexpr std::string_view failed_reply = "failed ";

// A first start that is still binding or already closing refuses for a
// moment; past this, the start runs alone rather than not at all.
constexpr int claim_attempts = 50;
constexpr auto claim_pause = 20ms;

ObjectPtr<GSocketAddress> channel_address(const AppState& state) {
  GdkDisplay* display = gdk_display_get_default();
  const std::string key = std::to_string(getuid()) + "\n" + state.data_directory() + "\n" +
                          (display ? gdk_display_get_name(display) : "");
  const CharPtr digest(g_compute_checksum_for_string(G_CHECKSUM_SHA256, key.c_str(), -1));
  const std::string name = state.config.info.identifier + "/" + std::string(digest.get(), 32);
  return ObjectPtr<GSocketAddress>(g_unix_socket_address_new_with_type(
      name.data(), static_cast<gint>(name.size()), G_UNIX_SOCKET_ADDRESS_ABSTRACT));
}

bool same_user(GSocketConnection* connection) {
  const ObjectPtr<GCredentials> credentials(
      g_socket_get_credentials(g_socket_connection_get_socket(connection), nullptr));
  if (!credentials) return false;
  GError* error = nullptr;
  const uid_t uid = g_credentials_get_unix_user(credentials.get(), &error);
  const ErrorPtr owned(error);
  return !error && uid == getuid();
}

bool write_text(GSocketConnection* connection, std::string_view text) {
  return g_output_stream_write_all(g_io_stream_get_output_stream(G_IO_STREAM(connection)),
                                   text.data(), text.size(), nullptr, nullptr, nullptr);
}

// What the first start reads from one later start: its request, then only
// the end of the stream.
struct Reading {
  std::weak_ptr<AppState> state;
  ObjectPtr<GSocketConnection> connection;
  std::string request;
  std::optional<int> launch;  // once opened
  std::array<char, 64> buffer{};
};

void read_on(std::unique_ptr<Reading> reading);

void open_launch(AppState& state, std::unique_ptr<Reading> reading) {
  const int launch = state.next_launch++;
  state.later_starts.emplace(launch, share(reading->connection.get()));
  Application app = state.handle(launch);
  const Status status = state.run_setup(app);
  if (!status) {
    state.later_starts.erase(launch);
    close_windows_of(state, launch);
    write_text(reading->connection.get(),
               std::string(failed_reply) + status.error().message + "\n");
    return;
  }
  write_text(reading->connection.get(), opened_reply);
  reading->launch = launch;
  read_on(std::move(reading));
}

void read_one(GObject* source, GAsyncResult* result, std::unique_ptr<Reading> reading) {
  const gssize got = g_input_stream_read_finish(G_INPUT_STREAM(source), result, nullptr);
  const auto state = reading->state.lock();
  if (!state) return;
  if (reading->launch) {
    if (got > 0) return read_on(std::move(reading));
    // The later start's process has ended: its windows go with it.
    if (state->later_starts.erase(*reading->launch)) close_windows_of(*state, *reading->launch);
    return;
  }
  if (got <= 0) return;
  reading->request.append(reading->buffer.data(), static_cast<std::size_t>(got));
  if (reading->request == open_request) return open_launch(*state, std::move(reading));
  if (open_request.starts_with(reading->request)) return read_on(std::move(reading));
  // Anything else is no request of ours: the connection is dropped.
}

void on_read(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Reading> reading(static_cast<Reading*>(data));
  guarded([&] { read_one(source, result, std::move(reading)); });
}

void read_on(std::unique_ptr<Reading> reading) {
  GInputStream* input = g_io_stream_get_input_stream(G_IO_STREAM(reading->connection.get()));
  Reading* pending = reading.release();
  g_input_stream_read_async(input, pending->buffer.data(), pending->buffer.size(),
                            G_PRIORITY_DEFAULT, nullptr, on_read, pending);
}

gboolean on_incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer data) {
  const auto state = lock_state<AppState>(data);
  if (!state || !same_user(connection)) return TRUE;
  auto reading = std::make_unique<Reading>();
  reading->state = state;
  reading->connection = share(connection);
  read_on(std::move(reading));
  return TRUE;
}

enum class Bound { listening, taken, impossible };

Bound listen_at(AppState& state, GSocketAddress* address) {
  const ObjectPtr<GSocket> socket(
      g_socket_new(G_SOCKET_FAMILY_UNIX, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_DEFAULT, nullptr));
  if (!socket) return Bound::impossible;
  GError* error = nullptr;
  if (!g_socket_bind(socket.get(), address, FALSE, &error)) {
    const ErrorPtr owned(error);
    return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ADDRESS_IN_USE) ? Bound::taken
                                                                         : Bound::impossible;
  }
  ObjectPtr<GSocketService> service(g_socket_service_new());
  if (!g_socket_listen(socket.get(), nullptr) ||
      !g_socket_listener_add_socket(G_SOCKET_LISTENER(service.get()), socket.get(), nullptr,
                                    nullptr))
    return Bound::impossible;
  connect_weak(service.get(), "incoming", on_incoming, state.shared_from_this());
  g_socket_service_start(service.get());
  state.launch_service = std::move(service);
  return Bound::listening;
}

ObjectPtr<GSocketConnection> connect_to(GSocketAddress* address) {
  const ObjectPtr<GSocketClient> client(g_socket_client_new());
  return ObjectPtr<GSocketConnection>(
      g_socket_client_connect(client.get(), G_SOCKET_CONNECTABLE(address), nullptr, nullptr));
}

std::string read_to_the_end(GSocketConnection* connection) {
  GInputStream* input = g_io_stream_get_input_stream(G_IO_STREAM(connection));
  std::string text;
  std::array<char, 256> buffer{};
  for (;;) {
    const gssize got = g_input_stream_read(input, buffer.data(), buffer.size(), nullptr, nullptr);
    if (got <= 0) return text;
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

}  // namespace

void close_windows_of(AppState& state, int launch) {
  std::vector<GtkWindow*> closing;
  for (const auto& [key, window] : state.windows)
    if (key.first == launch && window->window) closing.push_back(window->window);
  for (GtkWindow* window : closing) gtk_window_close(window);
}

Start claim_start(AppState& state) {
  const auto address = channel_address(state);
  if (!address) return Start::alone;
  for (int attempt = 0; attempt < claim_attempts; ++attempt) {
    const Bound bound = listen_at(state, address.get());
    if (bound == Bound::listening) return Start::first;
    if (bound == Bound::impossible) return Start::alone;
    if (auto connection = connect_to(address.get())) {
      if (!same_user(connection.get())) return Start::alone;
      state.first_start = std::move(connection);
      return Start::later;
    }
    std::this_thread::sleep_for(claim_pause);
  }
  return Start::alone;
}

std::optional<int> run_as_later_start(AppState& state) {
  const auto connection = std::move(state.first_start);
  const std::string& program = state.config.info.package_name;
  if (!write_text(connection.get(), open_request)) return std::nullopt;
  const std::string replies = read_to_the_end(connection.get());
  if (replies.empty()) return std::nullopt;
  if (replies.starts_with(failed_reply)) {
    std::string reason = replies.substr(failed_reply.size());
    if (reason.ends_with('\n')) reason.pop_back();
    g_printerr("%s: %s\n", program.c_str(), reason.c_str());
    return 1;
  }
  if (replies == std::string(opened_reply) + std::string(closed_reply)) return 0;
  g_printerr("%s: the process that showed its windows ended\n", program.c_str());
  return 1;
}

void end_launch(AppState& state, int launch) {
  const auto it = state.later_starts.find(launch);
  if (it == state.later_starts.end()) return;
  const auto connection = std::move(it->second);
  state.later_starts.erase(it);
  write_text(connection.get(), closed_reply);
  // The read still pending on it keeps the stream open; ending the sending
  // side is what the later start waits for.
  g_socket_shutdown(g_socket_connection_get_socket(connection.get()), FALSE, TRUE, nullptr);
}

void stop_listening(AppState& state) {
  if (!state.launch_service) return;
  g_socket_service_stop(state.launch_service.get());
  g_socket_listener_close(G_SOCKET_LISTENER(state.launch_service.get()));
  state.launch_service.reset();
}

}  // namespace shell::gtk
