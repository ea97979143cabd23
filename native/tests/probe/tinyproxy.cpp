/*
 * Runs tinyproxy as a child process on a port of its own: writes a configuration into a fresh
 * temporary directory, starts the program and tries the port until it accepts. The destructor lets
 * go of the child before it deletes the directory that holds the configuration and log.
 */
#include "tinyproxy.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "loopback_socket.hpp"

namespace orvane::harness {

namespace {

// tinyproxy takes no port 0, so a port the system handed out a moment ago
// stands in for one.
int free_loopback_port() { return local_port(bind_loopback_port()); }

bool accepts_connections(int port) {
  const Socket probe_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return ::connect(static_cast<int>(probe_socket.get()), reinterpret_cast<sockaddr*>(&address),
                   sizeof address) == 0;
}

}  // namespace

Tinyproxy::Tinyproxy() : port_(free_loopback_port()) {
  // mkdtemp replaces the six X in place, so the string must be writable and afterwards holds the
  // real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "orvane-tinyproxy-XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  directory_ = pattern;
  const auto config = directory_ / "tinyproxy.conf";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // child reads it. ViaProxyName must agree with `via_header`, which the tests search for.
  std::ofstream(config) << "Port " << port_ << "\n"
                        << "Listen 127.0.0.1\n"
                        << "Allow 127.0.0.1\n"
                        << "Timeout 10\n"
                        << "MaxClients 8\n"
                        << "ViaProxyName \"tinyproxy\"\n"
                        << "LogLevel Warning\n"
                        << "LogFile \"" << (directory_ / "tinyproxy.log").string() << "\"\n";
  // With -d tinyproxy stays in the foreground, so the child held here is the proxy itself.
  process_.emplace(std::vector<std::string>{"tinyproxy", "-d", "-c", config.string()},
                   environment_with({}), ChildProcess::Output::discarded);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The constructor returns once a connection succeeds, so a test can use the proxy at once.
  while (!accepts_connections(port_)) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("tinyproxy did not listen on port " + std::to_string(port_));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

Tinyproxy::~Tinyproxy() {
  process_.reset();
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::string Tinyproxy::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace orvane::harness
