/*
 * Takes a page's call from its raw text to at most one JSON reply. Each call gets an entry in
 * `pending_` and an open flag shared with its responder; the call is then parsed, put to the
 * permissions, and run as a page operation or by the program's handler. Work that will answer
 * later is kept in the entry. An answer, the end of the document or the end of the bridge clears
 * the flag, and after that no reply goes out.
 */
#include "shell/command_bridge.hpp"

#include <algorithm>
#include <exception>

namespace shell {

namespace {

// `value_json` goes in as it stands, so it must already be JSON: id 7, success and `[1]` give
// `{"id":7,"ok":true,"value":[1]}`. An id that is no number is answered as null.
std::string answer_text(const Json& id, bool success, const std::string& value_json) {
  const Json plain_id = id.is_number() ? id : Json(nullptr);
  return R"({"id":)" + plain_id.dump() + R"(,"ok":)" + (success ? "true" : "false") +
         R"(,"value":)" + value_json + "}";
}

}  // namespace

std::string call_too_large() {
  return "the call is larger than the bridge's limit of " + std::to_string(call_size_limit) +
         " bytes";
}

std::string call_unreadable() { return "the call could not be read"; }

std::string call_from_no_window() { return "the call comes from no window of the application"; }

// A call answered later: what will answer, kept until then.
struct CommandBridge::Pending {
  DocumentId document;
  // The responder's callback holds this flag too, not the entry, so a late answer can still read
  // it after the entry or the bridge is gone.
  Open open;
  std::shared_ptr<void> work;
};

CommandBridge::CommandBridge(const Permissions& permissions, CommandHandler commands,
                             EventLoop& loop, ServerData* server_data)
    : permissions_(permissions),
      commands_(std::move(commands)),
      loop_(loop),
      server_data_(server_data) {}

CommandBridge::~CommandBridge() {
  // Closed before the members go: dropping the kept work may make a responder answer.
  for (const auto& pending : pending_) *pending->open = false;
}

Responder CommandBridge::open(const Incoming& call, std::string command, Reply reply) {
  const auto open = std::make_shared<bool>(true);
  pending_.push_back(std::make_unique<Pending>(Pending{call.document, open, nullptr}));
  return Responder(
      [open, id = call.id, reply = std::move(reply)](bool success, std::string value) {
        // The first answer wins; the flag is cleared before `reply` runs, so an answer made from
        // inside it is dropped.
        if (!*open) return;
        *open = false;
        reply(answer_text(id, success, value));
      },
      std::move(command));
}

void CommandBridge::handle(const Incoming& call, const PageOperationRunner& page_operations,
                           Reply reply) {
  forget_answered();
  // The size is tested first, so an oversized text is never parsed. Such a call still gets a
  // responder, with an empty command name, to carry its error.
  auto request = call.request.size() > call_size_limit ? std::nullopt : parse_request(call.request);
  Responder responder = open(call, request ? request->command : std::string(), std::move(reply));
  // Taken before the handler runs, which may change `pending_`: its last entry could then be
  // another call's, or none.
  const Open open = pending_.back()->open;
  if (call.request.size() > call_size_limit) {
    responder.reject(call_too_large());
  } else if (!request) {
    responder.reject(call_unreadable());
  } else {
    // A copy, because `request` is moved into `route` and the catch blocks still need the name.
    const std::string command = request->command;
    try {
      keep(open, route(call, std::move(*request), responder, page_operations));
    } catch (const std::exception& e) {
      responder.reject(command_failed(command, e.what()));
    } catch (...) {
      responder.reject(command_failed(command, "unknown exception"));
    }
  }
  forget_answered();
}

std::shared_ptr<void> CommandBridge::route(const Incoming& incoming, Request request,
                                           Responder responder,
                                           const PageOperationRunner& page_operations) {
  const std::string& command = request.command;
  switch (permissions_.decide(command, incoming.caller)) {
    case Decision::refused:
      responder.reject(command_not_allowed(command));
      return nullptr;
    case Decision::undeclared:
      responder.reject(command_not_found(command));
      return nullptr;
    case Decision::allowed:
      break;
  }
  if (is_page_operation(command)) {
    auto result = page_operations(command, request.args);
    if (result) {
      responder.resolve(result.value());
    } else {
      responder.reject(result.error().message);
    }
    return nullptr;
  }
  Call call{command,     std::move(request.args), incoming.caller, responder, &loop_, nullptr,
            server_data_};
  // With no handler set, the command counts as not taken and is answered as not found.
  const bool taken = commands_ && commands_(call);
  if (!taken) {
    responder.reject(command_not_found(command));
  } else if (!responder.answered() && !call.pending) {
    // A handler that took the call but neither answered nor left work would keep the page waiting.
    responder.reject(command_gave_no_answer(command));
  }
  // Work left by a call already answered is not kept; it goes with `call` here.
  return responder.answered() ? nullptr : std::move(call.pending);
}

void CommandBridge::keep(const Open& open, std::shared_ptr<void> work) {
  // The call's document may have ended while its handler ran (a page
  // operation that closed the window): then its work goes at once.
  if (!work) return;
  // Compares the pointers, not the values: `open` makes a new flag for each call, so at most one
  // entry matches and `work` is moved once.
  for (const auto& pending : pending_)
    if (pending->open == open) pending->work = std::move(work);
}

void CommandBridge::end_document(DocumentId document) {
  // Dropping a call's work may answer it (its responder goes), so the
  // answers are closed before anything is dropped.
  std::vector<std::unique_ptr<Pending>> ended;
  for (auto& pending : pending_) {
    if (pending->document != document) continue;
    *pending->open = false;
    ended.push_back(std::move(pending));
  }
  // Takes out the emptied slots before `ended` is destroyed at the closing brace, so code run by
  // dropping the work finds no null entry.
  std::erase(pending_, nullptr);
}

std::size_t CommandBridge::calls_in_flight() const {
  // Counts open flags, not entries, since a call answered later stays in the list until the next
  // sweep.
  return static_cast<std::size_t>(std::count_if(
      pending_.begin(), pending_.end(), [](const auto& pending) { return *pending->open; }));
}

void CommandBridge::forget_answered() {
  // Held here until the list is whole again, for the same reason as in `end_document`.
  std::vector<std::unique_ptr<Pending>> answered;
  for (auto& pending : pending_)
    if (!*pending->open) answered.push_back(std::move(pending));
  std::erase(pending_, nullptr);
}

}  // namespace shell
