// The probe against loopback servers that answer well, badly or not at all.
#include <gtest/gtest.h>

#include <chrono>

#include "probe_case.hpp"

namespace orvane {
namespace {

using namespace std::chrono_literals;
using harness::always;
using harness::Hold;
using harness::outcome_text;
using harness::Pause;
using harness::ProbeCase;
using harness::Request;
using harness::respond;
using harness::Router;
using harness::Script;
using harness::ScriptedServer;
using harness::Send;

// The body limit that the table tests from both sides, at this size and at one byte more. The
// 10485760 in the expected messages is this number.
constexpr std::size_t ten_mib = 10 * 1024 * 1024;
// Ends in its own CRLF, because the heads below are joined by plain concatenation with nothing put
// between the fields.
constexpr std::string_view json_type = "Content-Type: application/json\r\n";
// 19 bytes long. The rows that announce Content-Length: 19 and stop after the 9 bytes of {"papel":
// therefore leave the client waiting for 10 more.
constexpr std::string_view role_answer = R"({"papel":"playout"})";

Router answer(std::string_view status, std::string_view headers, std::string_view body) {
  return always(respond(status, headers, body));
}

Router answer_json(std::string_view body) { return answer("200 OK", json_type, body); }

// /api/papel sends the client through `hops` redirects before the answer.
Router redirect_chain(int hops) {
  // Keeps no count between requests: the hop number travels in the target, so a repeated request
  // gets the same response.
  return [hops](const Request& request) {
    constexpr std::string_view prefix = "/salto/";
    // A target without the prefix, such as the first /api/papel, is hop 0. With hops = 2 the
    // client is sent from there to /salto/1, then to /salto/2, where hop equals hops and the
    // answer comes, after exactly two redirects.
    const int hop =
        request.target.starts_with(prefix) ? std::stoi(request.target.substr(prefix.size())) : 0;
    if (hop == hops) return respond("200 OK", json_type, role_answer);
    return respond("302 Found", "Location: /salto/" + std::to_string(hop + 1) + "\r\n", "");
  };
}

// Every request gets this same redirect, whatever its target. The rows give it locations whose
// scheme the probe must refuse.
Router redirect_to(std::string_view location) {
  return answer("302 Found", "Location: " + std::string(location) + "\r\n", "");
}

// `papel` holding arrays, so that the whole document is `levels` deep.
std::string nested_papel(int levels) {
  // The object itself is one level, so the arrays make up the other levels - 1: three levels give
  // {"papel":[[]]}. Needs at least 2, since with 1 the key would have no value and the text would
  // not be JSON.
  return R"({"papel":)" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
}

// A response whose head is exactly `size` bytes long, blank line included.
Router head_of_size(std::size_t size) {
  const std::string start = "HTTP/1.1 200 OK\r\n" + std::string(json_type) +
                            "Content-Length: " + std::to_string(role_answer.size()) +
                            "\r\nConnection: close\r\nX-Enchimento: ";
  // The first CRLF ends the padded field and the second is the blank line, which counts towards
  // the size.
  const std::string end = "\r\n\r\n";
  // The padding is what the fixed parts leave over. They take 102 and 4 bytes, so a head of 65536
  // gets 65430 letters and one of 65537 gets one more. A size below 106 would wrap around in the
  // unsigned subtraction and make the string's constructor throw.
  const std::string padding(size - start.size() - end.size(), 'a');
  return always({Send{start + padding + end + std::string(role_answer)}});
}

// A role answer padded with white space to `size` bytes, made when asked for.
std::string padded_role_answer(std::size_t size) {
  // JSON allows white space after the value, so the answer stays valid at whatever size is asked,
  // and only the limit can refuse it. The size must be at least the answer's own 19 bytes; for ten
  // MiB, 10485741 spaces are added.
  return std::string(role_answer) + std::string(size - role_answer.size(), ' ');
}

// The ways a client learns where the body ends: an announced length, a final chunk of size zero,
// or the closing of the connection. The limit has to hold for the last two as well, where no total
// is announced beforehand.
enum class Framing { length, chunked, close };

// The router captures just the size and the framing. The body is built inside it for each request,
// so the table does not hold ten MiB per row for the whole run.
Router padded_answer(std::size_t size, Framing framing) {
  return [size, framing](const Request&) -> Script {
    const std::string body = padded_role_answer(size);
    const std::string start = "HTTP/1.1 200 OK\r\n" + std::string(json_type);
    switch (framing) {
      case Framing::length:
        return respond("200 OK", json_type, body);
      case Framing::chunked: {
        // Chunk sizes are written in hexadecimal: 10485761 bytes are announced as a00001. The
        // buffer has ample room for the 16 digits of a 64-bit size and the closing zero.
        char chunk_size[32];
        std::snprintf(chunk_size, sizeof chunk_size, "%zx", body.size());
        // The whole body goes as a single chunk, followed by the empty chunk that ends a chunked
        // message.
        return {Send{start + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
                     chunk_size + "\r\n" + body + "\r\n0\r\n\r\n"}};
      }
      // Neither a length nor chunks are announced, so the client has to read until the connection
      // closes.
      case Framing::close:
        return {Send{start + "\r\n" + body}};
    }
    // No Framing value leads here; it gives the lambda a result on the path after the switch.
    return {};
  };
}

using ProbeOfServer = harness::ProbeOfScriptedServer;

TEST_P(ProbeOfServer, AnswersAsTheServerDeserves) {
  probe_the_row();
  // probe_the_row has filled server_ by now: the rows for which it would return before doing so
  // are already skipped in SetUp.
  const auto requests = server_->requests();
  // Must stop the test here, since front() of an empty list is undefined.
  ASSERT_FALSE(requests.empty());
  // Looks at the first request alone, as redirect rows make more, and rows with a libcurl
  // placeholder add a GET by libcurl after the probe's.
  EXPECT_EQ(requests.front().target, "/api/papel");
}

const std::string not_a_server(not_an_orvane_server);

// Several rows test a limit from both sides: 128 levels of nesting and 129, ten redirects and
// eleven, a head of 65536 bytes and of 65537. Failures up to the end of the head are wrapped in "O
// servidor não respondeu (...)", while failures in reading the body stand bare: silence from the
// start gives the wrapped "timeout: global", and silence in mid-body the bare one. A body that was
// read but is no JSON object with a `papel` key gives not_a_server. The row's name becomes part of
// the test's name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ProbeOfServer,
    ::testing::Values(
        ProbeCase{"RoleOfAnotherProduct", answer_json(R"({"papel":"ingest"})"),
                  R"({"base":"{base}","papel":"ingest"})"},
        ProbeCase{"NullRole", answer_json(R"({"papel":null})"),
                  R"({"base":"{base}","papel":null})"},
        ProbeCase{"NumericRole", answer_json(R"({"papel":7})"), R"({"base":"{base}","papel":7})"},
        ProbeCase{"ObjectRoleAndOtherKeys",
                  answer_json(R"({"versao":"2.1","papel":{"nome":"gc","canais":[1,2]}})"),
                  R"({"base":"{base}","papel":{"nome":"gc","canais":[1,2]}})"},
        ProbeCase{"WhiteSpaceAroundTheObject", answer_json(" \r\n\t{\"papel\":\"mam\"}\n "),
                  R"({"base":"{base}","papel":"mam"})"},
        ProbeCase{"NoRoleKey", answer_json(R"({"role":"playout"})"), not_a_server},
        ProbeCase{"EmptyBody", answer_json(""), not_a_server},
        ProbeCase{"NoContent", always({Send{"HTTP/1.1 204 No Content\r\n\r\n"}}), not_a_server},
        ProbeCase{"JsonArray", answer_json(R"([{"papel":"playout"}])"), not_a_server},
        ProbeCase{"HtmlPage",
                  answer("200 OK", "Content-Type: text/html\r\n",
                         "<!doctype html><html><body>Orvane</body></html>"),
                  not_a_server},
        ProbeCase{"ObjectFollowedByGarbage", answer_json(R"({"papel":"playout"} x)"), not_a_server},
        ProbeCase{"TwoObjects", answer_json(R"({"papel":"playout"}{"papel":"gc"})"), not_a_server},
        ProbeCase{
            "NestedToTheLimit", answer_json(nested_papel(128)),
            R"({"base":"{base}","papel":)" + std::string(127, '[') + std::string(127, ']') + "}"},
        ProbeCase{"NestedPastTheLimit", answer_json(nested_papel(129)), not_a_server},
        ProbeCase{"NotFound", answer("404 Not Found", json_type, role_answer),
                  "O servidor não respondeu (http status: 404)."},
        ProbeCase{"ServerError", answer("500 Internal Server Error", json_type, role_answer),
                  "O servidor não respondeu (http status: 500)."},
        ProbeCase{"TenRedirects", redirect_chain(10), R"({"base":"{base}","papel":"playout"})"},
        ProbeCase{"ElevenRedirects", redirect_chain(11),
                  "O servidor não respondeu (too many redirects)."},
        ProbeCase{"RedirectToHttps", redirect_to("https://127.0.0.1/api/papel"),
                  "O servidor não respondeu (TLS required, but transport is unsecured)."},
        ProbeCase{"RedirectToFtp", redirect_to("ftp://127.0.0.1/papel"),
                  "O servidor não respondeu (unsupported scheme: ftp)."},
        ProbeCase{"AcceptsAndSendsNothing", always({Hold{}}),
                  "O servidor não respondeu (timeout: global)."},
        ProbeCase{
            "BodyTooSlow",
            always({Send{"HTTP/1.1 200 OK\r\nContent-Length: 19\r\n\r\n{\"papel\":"}, Hold{}}),
            "timeout: global"},
        ProbeCase{"BodyOfTenMibExactly", padded_answer(ten_mib, Framing::length),
                  R"({"base":"{base}","papel":"playout"})"},
        ProbeCase{"ChunkedBodyOverTenMib", padded_answer(ten_mib + 1, Framing::chunked),
                  "the response body is larger than request limit: 10485760"},
        ProbeCase{"CloseDelimitedBodyOverTenMib", padded_answer(ten_mib + 1, Framing::close),
                  "the response body is larger than request limit: 10485760"},
        ProbeCase{"HeadOf64KibExactly", head_of_size(65536),
                  R"({"base":"{base}","papel":"playout"})"},
        ProbeCase{"HeadOver64Kib", head_of_size(65537),
                  "O servidor não respondeu (response header is too big: 65537 > 65536)."},
        ProbeCase{
            "Latin1AsText",
            answer("200 OK", "Content-Type: text/plain; charset=iso-8859-1\r\n",
                   "{\"nome\":\"Jo\xE3o\",\"local\":\"S\xE3o Paulo\",\"papel\":\"m\xFAsica\"}"),
            R"({"base":"{base}","papel":"m?sica"})"},
        ProbeCase{"Latin1AsJson", answer_json("{\"nome\":\"Jo\xE3o\",\"papel\":\"gc\"}"),
                  "io: stream did not contain valid UTF-8"},
        ProbeCase{"NotHttp", always({Send{"ORVANE\r\n\r\n"}}),
                  "O servidor não respondeu (protocol: {libcurl})."},
        ProbeCase{"ClosesWithoutAnswer", always({}),
                  "O servidor não respondeu (protocol: {libcurl})."},
        ProbeCase{"ResetsWithoutAnswer", always({harness::Reset{}}),
                  "O servidor não respondeu (io: " + harness::reset_connection_words() + ")."},
        ProbeCase{"ResetDuringBody",
                  always({Send{"HTTP/1.1 200 OK\r\nContent-Length: 19\r\n\r\n{\"papel\":"},
                          Pause{100ms}, harness::Reset{}}),
                  "io: " + harness::reset_connection_words()},
        ProbeCase{"BodyShorterThanAnnounced",
                  always({Send{"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n{}"}}),
                  "protocol: {libcurl}"},
        ProbeCase{"MalformedChunk",
                  always({Send{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"}}),
                  "protocol: {libcurl}"},
        ProbeCase{"HeaderLineOverLibcurlsBuffer",
                  always({Send{"HTTP/1.1 200 OK\r\nX-Enchimento: " + std::string(200000, 'a') +
                               "\r\n\r\n"}}),
                  "O servidor não respondeu ({libcurl's limit, else: response header is too big: "
                  "102417 > "
                  "65536})."},
        ProbeCase{"Latin1WithoutContentType", answer("200 OK", "", "{\"papel\":\"m\xFAsica\"}"),
                  "io: stream did not contain valid UTF-8"}),
    [](const auto& table_row) { return table_row.param.name; });

// An address that must fail before any request is made, with the message it must give.
struct AddressCase {
  std::string name;
  std::string address;  // {port}: a server that would answer; {refused}: nothing listens
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the name where it would otherwise
// print the row's raw bytes.
void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

class ProbeOfAddress : public ::testing::TestWithParam<AddressCase> {
 protected:
  // A member, so that it lives through the whole test body; GoogleTest builds a new fixture for
  // each row.
  harness::ProxyVariables direct_;
};

// Sets up both a server that would answer well and a port that refuses, so that each row can name
// the one it needs. A probe that wrongly went ahead with an https or ftp address would reach the
// server and be seen there.
TEST_P(ProbeOfAddress, FailsWithoutAnExchange) {
  ScriptedServer server(answer_json(role_answer));
  // Must stay in scope until the probe is done: while it is open, the system gives its port to no
  // other listener.
  const harness::Socket refused = harness::bind_loopback_port();
  std::string address = GetParam().address;
  for (const auto& [placeholder, port] :
       {std::pair{"{port}", server.port()}, std::pair{"{refused}", harness::local_port(refused)}}) {
    if (const auto at = address.find(placeholder); at != std::string::npos) {
      // The pair holds a plain character pointer, so a string_view is needed to measure the
      // placeholder: 9 characters for "{refused}".
      address.replace(at, std::string_view(placeholder).size(), std::to_string(port));
    }
  }
  EXPECT_EQ(outcome_text(probe(address)), GetParam().expected);
  // The message alone would not show that the address was turned down before anything was sent.
  EXPECT_TRUE(server.requests().empty());
}

// The https and ftp rows name a live port, so their failure can come only from the scheme. Spaces
// at the ends are dropped, which leaves "  " with an empty host, but a space within the host is an
// invalid character. 99999 is past 65535, the highest port there is.
INSTANTIATE_TEST_SUITE_P(
    Table, ProbeOfAddress,
    ::testing::Values(
        AddressCase{"ConnectionRefused", "127.0.0.1:{refused}",
                    "O servidor não respondeu (io: " + harness::refused_connection_words() + ")."},
        AddressCase{"Https", "https://127.0.0.1:{port}",
                    "O servidor não respondeu (TLS required, but transport is unsecured)."},
        AddressCase{"Ftp", "ftp://127.0.0.1:{port}",
                    "O servidor não respondeu (unsupported scheme: ftp)."},
        AddressCase{"SpaceInsideTheHost", "127.0.0.1 /",
                    "O servidor não respondeu (http: invalid uri character)."},
        AddressCase{"Empty", "  ", "O servidor não respondeu (http: empty host)."},
        AddressCase{"PortOutOfRange", "127.0.0.1:99999",
                    "O servidor não respondeu (http: invalid port)."},
        AddressCase{"UnclosedIpv6Bracket", "[::1",
                    "O servidor não respondeu (http: invalid IPv6 address)."}),
    [](const auto& table_row) { return table_row.param.name; });

// The address has outer spaces, a path and a closing slash. The spaces must go, and the path must
// be joined to /api/papel with a single slash, which gives /painel/api/papel.
TEST(RoleQuery, IsOnePlainGetAfterTheBaseUrl) {
  const harness::ProxyVariables direct;
  ScriptedServer server(answer_json(role_answer));
  ASSERT_TRUE(probe(" 127.0.0.1:" + std::to_string(server.port()) + "/painel/ "));

  const auto requests = server.requests();
  // Exactly one, so a retry or an extra request before the GET fails the test; it also guards the
  // access to requests[0].
  ASSERT_EQ(requests.size(), 1u);
  const std::string& head = requests[0].head;
  EXPECT_TRUE(head.starts_with("GET /painel/api/papel HTTP/1.1\r\n")) << head;
  // The line breaks on both sides pin the whole field: without the last one, an expected port 4000
  // would also match 40001.
  EXPECT_NE(head.find("\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"),
            std::string::npos)
      << head;
  // The body limit counts bytes as they arrive, so none may come compressed.
  EXPECT_EQ(head.find("Accept-Encoding"), std::string::npos) << head;
}

}  // namespace
}  // namespace orvane
