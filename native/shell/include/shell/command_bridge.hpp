#pragma once
// The bridge's native end, the same for every backend: a call's size, its
// permission, its route (the shell's page operations or the program's
// commands), and exactly one answer, now or later. A backend hands over
// what the page's relay sent and carries the answer text back.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/bridge.hpp"
#include "shell/event_loop.hpp"
#include "shell/permissions.hpp"
#include "shell/window.hpp"

namespace shell {

// The largest call, in bytes of its UTF-8 text, on both sides: the relay
// refuses a larger one in the page, and the native end refuses it too.
inline constexpr std::size_t call_size_limit = std::size_t{1} << 20;
std::string call_too_large();
std::string call_unreadable();
std::string call_from_no_window();

// An answer goes only to the document that asked (`DocumentId`, of
// shell/window.hpp).

// The shell's own operations on the calling page's window.
using PageOperationRunner =
    std::function<Result<Json>(std::string_view operation, const Json& args)>;

// Carries one answer text ({"id":…,"ok":…,"value":…}) to the asking page.
using Reply = std::function<void(std::string answer_text)>;

struct Incoming {
  DocumentId document;
  Caller caller;
  Json id;                   // the page's number for the call, given back with its answer
  std::string_view request;  // the call as the page object wrote it
};

class CommandBridge {
 public:
  CommandBridge(const Permissions& permissions, CommandHandler commands, EventLoop& loop,
                ServerData* server_data = nullptr);
  CommandBridge(const CommandBridge&) = delete;
  CommandBridge& operator=(const CommandBridge&) = delete;
  // Calls still in flight end unanswered: the program is going.
  ~CommandBridge();

  // Answers the call through `reply` exactly once, now or later, unless its
  // document ends first. No exception of a handler or an operation leaves:
  // it becomes the call's error.
  void handle(const Incoming& call, const PageOperationRunner& page_operations, Reply reply);

  // The document has gone (another page, or its window closed): its calls
  // in flight are dropped and their answers go nowhere.
  void end_document(DocumentId document);

  std::size_t calls_in_flight() const;

 private:
  struct Pending;
  // Whether a call's answer may still go: false once it went, or once its
  // document or the bridge ended.
  using Open = std::shared_ptr<bool>;
  Responder open(const Incoming& call, std::string command, Reply reply);
  // Answers now, or returns what will answer later.
  std::shared_ptr<void> route(const Incoming& call, Request request, Responder responder,
                              const PageOperationRunner& page_operations);
  void keep(const Open& open, std::shared_ptr<void> work);
  void forget_answered();

  const Permissions& permissions_;
  CommandHandler commands_;
  EventLoop& loop_;
  ServerData* server_data_;
  std::vector<std::unique_ptr<Pending>> pending_;
};

}  // namespace shell
