// The bridge's native end: size, permission, route, the barrier against
// exceptions, and one answer per call, now or later.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/command_bridge.hpp"
#include "shell/local_origin.hpp"

namespace {

using shell::Json;

const std::string local_page = std::string(shell::local_origin) + "/index.html";
constexpr const char* server_page = "http://192.168.1.140:8080/";

// Waiting belongs to the handlers; these only see which loop they are given.
class UnusedLoop final : public shell::EventLoop {
 public:
  shell::LoopHandlePtr watch(shell::Descriptor, shell::Interest,
                             std::function<void(shell::Readiness)>) override {
    return nullptr;
  }
  shell::LoopHandlePtr after(std::chrono::milliseconds, std::function<void()>) override {
    return nullptr;
  }
};

// Work a handler leaves with the bridge: it answers when the test says so,
// and tells when it is dropped.
struct Later {
  Later(shell::Responder r, bool& d) : responder(std::move(r)), dropped(d) {}
  Later(const Later&) = delete;
  Later& operator=(const Later&) = delete;
  ~Later() { dropped = true; }
  shell::Responder responder;
  bool& dropped;
};

class CommandBridge : public ::testing::Test {
 protected:
  // The program's side: "eco" answers its arguments at once, "depois"
  // answers later, "mudo" takes the call and never answers, "falha" throws;
  // "esquecido" is declared but not taken.
  bool commands(shell::Call& call) {
    EXPECT_EQ(call.loop, &loop_);
    handled_.push_back(call.command);
    if (call.command == "eco") {
      call.responder.resolve(call.args);
      return true;
    }
    if (call.command == "depois") {
      auto later = std::make_shared<Later>(call.responder, dropped_[call.args.value("n", 0)]);
      waiting_.push_back(later);
      call.pending = later;
      return true;
    }
    if (call.command == "fecha") {
      // As a window that closes while its call runs.
      bridge_->end_document(1);
      call.pending = std::make_shared<Later>(call.responder, dropped_[0]);
      return true;
    }
    if (call.command == "mudo") return true;
    if (call.command == "falha") return call.args.at("ausente").get<bool>();
    return false;
  }

  static Json request(int id, const std::string& command, const Json& args = Json::object()) {
    return Json{{"id", id}, {"cmd", command}, {"args", args}};
  }

  // Sends one call from `page` in document `document`; its answers land in
  // `answers_[document]`.
  void send(const std::string& text, shell::DocumentId document = 1,
            const std::string& page = local_page, int id = 1) {
    const shell::Incoming call{document, {"principal", "principal", page}, id, text};
    bridge_->handle(
        call,
        // The window's operations: "janela" for any, or the width asked for.
        [](std::string_view, const Json& args) -> shell::Result<Json> {
          if (args.contains("width")) return Json(args.value("width", 0));
          return Json("janela");
        },
        [this, document](std::string answer) {
          answers_[document].push_back(Json::parse(answer));
        });
  }

  const std::vector<Json>& answers(shell::DocumentId document = 1) { return answers_[document]; }

  // Declared before the bridge, which outlives them otherwise: the work it
  // drops at its end still reports there.
  std::map<shell::DocumentId, std::vector<Json>> answers_;
  std::vector<std::weak_ptr<Later>> waiting_;
  std::map<int, bool> dropped_;
  UnusedLoop loop_;
  std::vector<std::string> handled_;
  // "restrito" is declared in a set that no grant names.
  shell::Permissions permissions_{{{.permission_sets = {"core:window:default", "teste:comandos"},
                                    .windows = {"principal"},
                                    .webviews = {},
                                    .local_only = true}},
                                  {{"eco", "teste:comandos"},
                                   {"depois", "teste:comandos"},
                                   {"fecha", "teste:comandos"},
                                   {"mudo", "teste:comandos"},
                                   {"falha", "teste:comandos"},
                                   {"esquecido", "teste:comandos"},
                                   {"restrito", "teste:restrito"}}};
  std::unique_ptr<shell::CommandBridge> bridge_ = std::make_unique<shell::CommandBridge>(
      permissions_, [this](shell::Call& call) { return commands(call); }, loop_);
};

Json answer(int id, bool ok, const Json& value) {
  return Json{{"id", id}, {"ok", ok}, {"value", value}};
}

TEST_F(CommandBridge, AnswersEveryCallOnceWithItsRouteOrItsRefusal) {
  struct Case {
    std::string request;
    std::string page;
    Json expected;  // the answer to id 1
  };
  const std::string padding_for_limit(shell::call_size_limit, 'a');
  const Case cases[] = {
      {request(1, "eco", {{"x", 1}}).dump(), local_page, answer(1, true, {{"x", 1}})},
      {request(1, "eco").dump(), server_page, answer(1, false, "Command eco not allowed by ACL")},
      {request(1, "nada").dump(), local_page, answer(1, false, "Command nada not found")},
      {request(1, "nada").dump(), server_page, answer(1, false, "Command nada not allowed by ACL")},
      {request(1, "esquecido").dump(), local_page, answer(1, false, "Command esquecido not found")},
      {request(1, "restrito").dump(), local_page,
       answer(1, false, "Command restrito not allowed by ACL")},
      {request(1, "core:window:title").dump(), local_page, answer(1, true, "janela")},
      {request(1, "core:window:title").dump(), server_page,
       answer(1, false, "Command core:window:title not allowed by ACL")},
      {request(1, "core:app:name").dump(), local_page,
       answer(1, false, "Command core:app:name not allowed by ACL")},
      {request(1, "mudo").dump(), local_page, answer(1, false, "Command mudo gave no answer")},
      {request(1, "falha").dump(), local_page,
       answer(1, false,
              "Command falha failed: [json.exception.out_of_range.403] key 'ausente' not found")},
      {"{\"id\":1,\"cmd\":", local_page, answer(1, false, "the call could not be read")},
      {R"({"cmd":"eco"})", local_page, answer(1, false, "the call could not be read")},
      {request(1, "eco", {{"x", padding_for_limit}}).dump(), local_page,
       answer(1, false, "the call is larger than the bridge's limit of 1048576 bytes")},
  };
  for (const auto& c : cases) {
    answers_.clear();
    send(c.request, 1, c.page);
    ASSERT_EQ(answers().size(), 1u) << c.request.substr(0, 80);
    EXPECT_EQ(answers()[0], c.expected) << c.request.substr(0, 80);
  }
  EXPECT_EQ(bridge_->calls_in_flight(), 0u);
  // What is undeclared or refused never reaches the program.
  EXPECT_EQ(handled_, (std::vector<std::string>{"eco", "esquecido", "mudo", "falha"}));
}

TEST_F(CommandBridge, LimitsTheCallInBytesNotCharacters) {
  const std::string frame = request(1, "eco", {{"x", ""}}).dump();
  // Three bytes a character: a third of the limit in characters already
  // fills it.
  const std::size_t room = shell::call_size_limit - frame.size();
  std::string euros;
  for (std::size_t i = 0; i < room / 3; ++i) euros += "\xE2\x82\xAC";
  const std::string fits = request(1, "eco", {{"x", euros + std::string(room % 3, 'a')}}).dump();
  ASSERT_EQ(fits.size(), shell::call_size_limit);
  send(fits);
  send(request(1, "eco", {{"x", euros + std::string(room % 3 + 1, 'a')}}).dump());
  ASSERT_EQ(answers().size(), 2u);
  EXPECT_TRUE(answers()[0]["ok"].get<bool>());
  EXPECT_EQ(answers()[1], answer(1, false, shell::call_too_large()));
}

TEST_F(CommandBridge, ExceptionsOfPageOperationsBecomeTheirError) {
  // A width that is no number: the reader throws inside the operation.
  send(request(1, "core:window:inner_size", {{"width", "larga"}}).dump());
  ASSERT_EQ(answers().size(), 1u);
  EXPECT_FALSE(answers()[0]["ok"].get<bool>());
  EXPECT_TRUE(answers()[0]["value"].get<std::string>().starts_with(
      "Command core:window:inner_size failed: [json.exception.type_error.302]"))
      << answers()[0];
}

TEST_F(CommandBridge, CallsAnsweredLaterEachGetTheirOwnAnswerOnce) {
  send(request(1, "depois", {{"n", 1}}).dump(), 1, local_page, 1);
  send(request(2, "depois", {{"n", 2}}).dump(), 1, local_page, 2);
  EXPECT_TRUE(answers().empty());
  EXPECT_EQ(bridge_->calls_in_flight(), 2u);

  // The second finishes first; a second answer to a call goes nowhere.
  waiting_[1].lock()->responder.resolve("segunda");
  waiting_[1].lock()->responder.reject("de novo");
  waiting_[0].lock()->responder.reject("primeira");
  EXPECT_EQ(answers(),
            (std::vector<Json>{answer(2, true, "segunda"), answer(1, false, "primeira")}));
  EXPECT_EQ(bridge_->calls_in_flight(), 0u);

  // What answered is let go at the next call.
  send(request(3, "eco").dump(), 1, local_page, 3);
  EXPECT_TRUE(dropped_[1] && dropped_[2]);
}

TEST_F(CommandBridge, AnEndedDocumentGetsNoAnswerAndItsWorkIsDropped) {
  send(request(1, "depois", {{"n", 1}}).dump(), 1, local_page, 1);
  send(request(1, "depois", {{"n", 2}}).dump(), 2, local_page, 1);
  bridge_->end_document(1);
  EXPECT_TRUE(dropped_[1]);
  EXPECT_FALSE(dropped_[2]);
  EXPECT_TRUE(waiting_[0].expired());
  EXPECT_EQ(bridge_->calls_in_flight(), 1u);

  waiting_[1].lock()->responder.resolve("ainda");
  EXPECT_TRUE(answers(1).empty());
  EXPECT_EQ(answers(2), std::vector<Json>{answer(1, true, "ainda")});
}

TEST_F(CommandBridge, ACallWhoseDocumentEndsWhileItRunsIsDroppedAtOnce) {
  send(request(1, "fecha").dump());
  EXPECT_TRUE(dropped_[0]);
  EXPECT_TRUE(answers().empty());
  EXPECT_EQ(bridge_->calls_in_flight(), 0u);
}

TEST_F(CommandBridge, EndingDropsEveryCallInFlightUnanswered) {
  send(request(1, "depois", {{"n", 1}}).dump());
  send(request(2, "depois", {{"n", 2}}).dump(), 3);
  bridge_.reset();
  EXPECT_TRUE(dropped_[1] && dropped_[2]);
  EXPECT_TRUE(answers(1).empty());
  EXPECT_TRUE(answers(3).empty());
}

TEST(Responder, DroppedUnansweredRejectsOnceWhenItsLastCopyGoes) {
  std::vector<std::pair<bool, std::string>> sent;
  {
    shell::Responder responder(
        [&](bool success, std::string text) { sent.emplace_back(success, std::move(text)); },
        "testar_servidor");
    const shell::Responder copy = responder;
    { const shell::Responder dropped = copy; }
    EXPECT_TRUE(sent.empty());
  }
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].first);
  EXPECT_EQ(sent[0].second, "\"Command testar_servidor gave no answer\"");
}

}  // namespace
