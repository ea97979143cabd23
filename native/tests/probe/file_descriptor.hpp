#pragma once
// An owned file descriptor, and loopback sockets for tests.
#include <unistd.h>

#include <utility>

namespace orvane::harness {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// A TCP socket bound to 127.0.0.1 on a port the system picks, not yet
// listening: connecting to it is refused for as long as it stays open.
FileDescriptor bind_loopback_port();
int local_port(const FileDescriptor& socket);

}  // namespace orvane::harness
