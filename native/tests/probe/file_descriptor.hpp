/*
 * Closes the descriptor it holds when it is destroyed; moving hands the descriptor on, and -1
 * marks an object with nothing to close.
 */
#pragma once
// An owned file descriptor.
#include <unistd.h>

#include <utility>

namespace orvane::harness {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  // Swaps, so the descriptor held until now is closed when `other` is destroyed.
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

}  // namespace orvane::harness
