/*
 * Starts a program with its standard output on a pipe or on /dev/null, reads the pipe up to a
 * deadline, and reaps the program. `pid_` carries the state between the methods: it is positive
 * while there is a child to wait for and -1 once it has been reaped, so that end() can run again
 * from the destructor without harm to another process.
 */
#include "child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <system_error>
#include <thread>

extern char** environ;

namespace orvane::harness {

namespace {

// The pointers borrow from `texts`, which must outlive their use and stay unchanged. The closing
// null is how posix_spawnp finds the end of the list.
std::vector<char*> pointers_to(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const auto& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, Output output) {
  int ends[2];
  // O_CLOEXEC keeps both ends out of the started program; the copy that dup2 puts on its standard
  // output does not inherit the flag and stays open.
  if (::pipe2(ends, O_CLOEXEC) != 0)
    throw std::system_error(errno, std::system_category(), "pipe2");
  output_ = FileDescriptor(ends[0]);
  // Local to the constructor, because reading reports the end of the output only when no write end
  // is left open, this process's own included.
  const FileDescriptor write_end(ends[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output == Output::captured) {
    posix_spawn_file_actions_adddup2(&actions, write_end.get(), STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  const auto arguments = pointers_to(argv);
  const auto variables = pointers_to(environment);
  const int failed =
      ::posix_spawnp(&pid_, arguments[0], &actions, nullptr, arguments.data(), variables.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so `errno` is not consulted.
  if (failed != 0)
    throw std::system_error(failed, std::system_category(), "posix_spawnp " + argv[0]);
}

ChildProcess::~ChildProcess() { end(); }

ChildProcess::Finished ChildProcess::output_until_exit(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::string output;
  for (;;) {
    // Worked out anew on each pass, so the limit covers the whole run and not each wait: with a
    // limit of 500 ms, a chunk that comes after 200 ms leaves about 300 for the next.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd fd{output_.get(), POLLIN, 0};
    if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) == 0) {
      // The program is ended and reaped here, and what it had written so far is still returned.
      end();
      return {false, output};
    }
    char chunk[4096];
    const ssize_t got = ::read(output_.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    output.append(chunk, static_cast<std::size_t>(got));
  }
  // The pipe closes when the program exits.
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // The pid is free for reuse once reaped, so it is forgotten before end() could signal it.
  pid_ = -1;
  return {true, output};
}

void ChildProcess::end() {
  if (pid_ <= 0) return;
  // A program with threads may take the signal on a thread that does not
  // look at it, so a polite request gets a moment and no more.
  ::kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  int status = 0;
  // With WNOHANG, zero means that the child is still running; its pid once it has exited, or -1 on
  // an error, ends the loop.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      // SIGKILL cannot be caught or ignored, which is why the wait just before this may block
      // without a limit of its own.
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
}

std::vector<std::string> environment_with(const std::vector<std::string>& extra) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  environment.insert(environment.end(), extra.begin(), extra.end());
  return environment;
}

}  // namespace orvane::harness
