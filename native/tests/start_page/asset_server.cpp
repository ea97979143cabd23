// Serves the program's own asset table over HTTP on loopback, answering each
// request as the local origin answers it, so that the start page's browser
// tests see exactly what the window would. Prints its address, then serves
// until it is killed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "assets.hpp"
#include "shell/assets.hpp"
#include "shell/local_origin.hpp"

namespace {

// Closes the descriptor it holds.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

bool send_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const auto sent = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// One request, one answer, then the connection closes.
void serve(int fd) {
  const Descriptor connection(fd);
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    const auto got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  // "GET /path?query HTTP/1.1": the path alone selects the entry.
  const auto target_begin = head.find(' ');
  const auto target_end = head.find(' ', target_begin + 1);
  if (target_begin == std::string::npos || target_end == std::string::npos) return;
  std::string_view target(head.data() + target_begin + 1, target_end - target_begin - 1);
  target = target.substr(0, target.find_first_of("?#"));

  const auto answer = shell::answer_asset(orvane::embedded_assets, target, shell::local_origin);
  std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " OK\r\n";
  for (const auto& [name, value] : answer.headers) response += name + ": " + value + "\r\n";
  response += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
  response += "Connection: close\r\n\r\n";
  if (send_all(fd, response)) send_all(fd, answer.body);
}

}  // namespace

int main() {
  const Descriptor listener(socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener.get() < 0 ||
      bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener.get(), 64) != 0 ||
      getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("asset_server");
    return 1;
  }
  std::printf("http://127.0.0.1:%d\n", ntohs(address.sin_port));
  std::fflush(stdout);
  for (;;) {
    const int connection = accept(listener.get(), nullptr, nullptr);
    if (connection < 0) continue;
    // A browser may open a connection and send nothing on it for a while.
    std::thread(serve, connection).detach();
  }
}
