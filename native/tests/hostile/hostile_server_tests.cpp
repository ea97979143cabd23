// The probe against servers that stall at every phase, trickle, lie about
// lengths, break chunked encoding, never end their headers, loop redirects,
// send enormous or deeply nested JSON, and put NUL bytes and invalid UTF-8
// anywhere. Whatever they do, the probe answers in time with one of its own
// messages, and keeps no thread or descriptor.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "held_resources.hpp"
#include "http_get.hpp"
#include "probe_case.hpp"
#include "probe_outcome.hpp"

namespace orvane {
namespace {

using namespace std::chrono_literals;
using harness::Action;
using harness::always;
using harness::Hold;
using harness::outcome_text;
using harness::Pause;
using harness::ProbeCase;
using harness::Request;
using harness::Router;
using harness::Script;
using harness::ScriptedServer;
using harness::Send;
using harness::with_base;

// Its 19 bytes are the number behind the rows below: "Content-Length: 19" and the chunk size "13",
// which is 19 in hexadecimal. A change to this text has to change both.
constexpr std::string_view role_answer = R"({"papel":"playout"})";
const std::string not_a_server(not_an_orvane_server);
// "{base}" stands for the server's own address, known only once its port is bound; with_base puts
// it in.
const std::string result = R"({"base":"{base}","papel":"playout"})";

// The wrapping tells the phase of a failure. Rows that break off before the blank line expect it
// around the description; rows that stall or break inside the body mostly expect the bare
// description, such as "timeout: global".
std::string no_answer(std::string_view description) {
  return "O servidor não respondeu (" + std::string(description) + ").";
}

// Sends `bytes` and then nothing, with the connection left open.
Router stall_after(std::string bytes) { return always({Send{std::move(bytes)}, Hold{}}); }

// Sends `bytes` and closes.
Router sends(std::string bytes) { return always({Send{std::move(bytes)}}); }

// Every test runs in a process of its own that builds all the cases: the
// large answers are built only once their server is asked.
Router sends_built(std::string (*build)()) {
  // Captures only the function pointer, so copying the case costs nothing, and the bytes are made
  // afresh for each request.
  return [build](const Request&) { return Script{Send{build()}}; };
}
Router stall_after_built(std::string (*build)()) {
  // The Hold after the bytes keeps the end of the connection from settling the matter: the client
  // must stop by a limit of its own.
  return [build](const Request&) { return Script{Send{build()}, Hold{}}; };
}

// `head` at once, then `bytes` one at a time, a second apart.
Router trickle(std::string head, std::string_view bytes) {
  // A Script is a list of steps. With an empty `head` the first step sends nothing and the trickle
  // begins with the first byte of `bytes`.
  Script script{Send{std::move(head)}};
  for (const char c : bytes) {
    script.emplace_back(std::in_place_type<Send>, std::string(1, c));
    // Bytes keep arriving every second, so a limit on silence between reads would be renewed each
    // time; only a limit on the whole exchange ends it. For the 19-byte role answer the last byte
    // goes out after 18 pauses, some 18 s, and the limit has to run out before that.
    script.emplace_back(std::in_place_type<Pause>, 1s);
  }
  return always(std::move(script));
}

// Ends after a header line, without the blank line, so that callers can add headers; each of them
// must write the blank line itself when the head is to end.
const std::string ok_head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
// Built from ok_head, so it must stay below it: strings of one source file are initialised in the
// order of their definitions.
const std::string whole_response =
    ok_head + "Content-Length: 19\r\nConnection: close\r\n\r\n" + std::string(role_answer);

// `rest` starts right after the blank line and is sent as it stands. The caller writes the sizes,
// line ends and last chunk, which lets a row get any of them wrong.
std::string chunked(std::string_view rest) {
  return ok_head + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + std::string(rest);
}

using HostileServer = harness::ProbeOfScriptedServer;

TEST_P(HostileServer, ProbeAnswersWithinItsCeiling) {
  probe_the_row();
  // The comparison with an empty string makes a failure print what was found unlike a probe
  // answer, rather than a bare false.
  EXPECT_EQ(hostile::unlike_a_probe_answer(*outcome_, address_), "");
}

// The blank line divides these rows: a stall before it expects the message wrapped by no_answer, a
// stall after it the bare "timeout: global". A 100 Continue with its blank line still counts as
// before, since the final response has yet to begin.
INSTANTIATE_TEST_SUITE_P(
    Stalls, HostileServer,
    ::testing::Values(
        ProbeCase{"AfterTheRequest", always({Hold{}}), no_answer("timeout: global")},
        ProbeCase{"InsideTheStatusLine", stall_after("HTTP/1.1 20"), no_answer("timeout: global")},
        ProbeCase{"AfterTheStatusLine", stall_after("HTTP/1.1 200 OK\r\n"),
                  no_answer("timeout: global")},
        ProbeCase{"InsideAHeader", stall_after("HTTP/1.1 200 OK\r\nContent-Ty"),
                  no_answer("timeout: global")},
        ProbeCase{"BeforeTheBlankLine", stall_after(ok_head + "Content-Length: 19\r\n"),
                  no_answer("timeout: global")},
        ProbeCase{"AfterAnInterimResponse", stall_after("HTTP/1.1 100 Continue\r\n\r\n"),
                  no_answer("timeout: global")},
        ProbeCase{"BeforeTheBody", stall_after(ok_head + "Content-Length: 19\r\n\r\n"),
                  "timeout: global"},
        ProbeCase{"InsideTheBody", stall_after(ok_head + "Content-Length: 19\r\n\r\n{\"pa"),
                  "timeout: global"},
        // The whole role answer is in, but a body without a length ends only
        // when the connection does.
        ProbeCase{"AfterAWholeBodyWithoutLength",
                  stall_after(ok_head + "\r\n" + std::string(role_answer)), "timeout: global"},
        ProbeCase{"InsideAChunkSize", stall_after(chunked("1")), "timeout: global"},
        ProbeCase{"InsideAChunk", stall_after(chunked("13\r\n{\"papel\"")), "timeout: global"},
        ProbeCase{"BeforeTheLastChunk",
                  stall_after(chunked("13\r\n" + std::string(role_answer) + "\r\n")),
                  "timeout: global"},
        ProbeCase{"AfterARedirect",
                  [](const Request& request) -> Script {
                    // Only the first target redirects, any other one stalls. The redirect itself
                    // is complete, its length being 0, so the time runs out while waiting for the
                    // second response, and the message is that of a head that never came.
                    if (request.target == "/api/papel")
                      return {Send{
                          "HTTP/1.1 302 Found\r\nLocation: /parado\r\nContent-Length: 0\r\n\r\n"}};
                    return {Hold{}};
                  },
                  no_answer("timeout: global")}),
    [](const auto& row) { return row.param.name; });

// The first row drips the head too, so time runs out before the blank line and the message is
// wrapped. The second sends the head at once and drips only the body, hence the bare description.
INSTANTIATE_TEST_SUITE_P(Trickles, HostileServer,
                         ::testing::Values(ProbeCase{"TheHead", trickle("", whole_response),
                                                     no_answer("timeout: global")},
                                           ProbeCase{"TheBody",
                                                     trickle(ok_head + "Content-Length: 19\r\n\r\n",
                                                             role_answer),
                                                     "timeout: global"}),
                         [](const auto& row) { return row.param.name; });

// A length that can be read cuts the body: with 2 only {" is left, which is no JSON.
// 18446744073709551616 is 2^64, one past the largest 64-bit number, and the row expects the body
// to be read up to the close. "-1" and "muito" fail the head, so their message is wrapped. With
// two lengths the outcome is that of the cut body, not of the 19 whole bytes. Chunked encoding
// beats a length of 2, so the full answer comes through.
INSTANTIATE_TEST_SUITE_P(
    LyingLengths, HostileServer,
    ::testing::Values(
        ProbeCase{"ShorterThanTheBody",
                  sends(ok_head + "Content-Length: 2\r\n\r\n" + std::string(role_answer)),
                  not_a_server},
        ProbeCase{"ZeroWithABody",
                  sends(ok_head + "Content-Length: 0\r\n\r\n" + std::string(role_answer)),
                  not_a_server},
        ProbeCase{"FarLongerThanTheBody",
                  sends(ok_head + "Content-Length: 99999999999\r\n\r\n" + std::string(role_answer)),
                  "protocol: {libcurl}"},
        ProbeCase{"PastTheLargestNumber",
                  sends(ok_head + "Content-Length: 18446744073709551616\r\n\r\n" +
                        std::string(role_answer)),
                  result},
        ProbeCase{"Negative",
                  sends(ok_head + "Content-Length: -1\r\n\r\n" + std::string(role_answer)),
                  no_answer("protocol: {libcurl}")},
        ProbeCase{"NotANumber",
                  sends(ok_head + "Content-Length: muito\r\n\r\n" + std::string(role_answer)),
                  no_answer("protocol: {libcurl}")},
        ProbeCase{"TwoThatDisagree",
                  sends(ok_head + "Content-Length: 19\r\nContent-Length: 2\r\n\r\n" +
                        std::string(role_answer)),
                  not_a_server},
        ProbeCase{"WithChunkedToo",
                  sends(ok_head + "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n13\r\n" +
                        std::string(role_answer) + "\r\n0\r\n\r\n"),
                  result}),
    [](const auto& row) { return row.param.name; });

// Adds whole lines, so the size may overshoot: lines of 21 bytes up to 200000 make 9524 lines,
// 200004 bytes. `line` must not be empty, or the loop would not end. No blank line follows, so a
// head or trailer made of these stays open.
std::string many_lines(std::string_view line, std::size_t bytes) {
  std::string lines;
  while (lines.size() < bytes) lines += line;
  return lines;
}

// A chunk is its size in hexadecimal, a line end, that many bytes and another line end. With size
// 2 the data ends after {" and the next byte should be a line end but is "p". Without the chunk of
// size 0 the body is incomplete even though all 19 bytes came. An extension after ";" is skipped
// whatever it holds, so that row still gives the result.
INSTANTIATE_TEST_SUITE_P(
    BrokenChunks, HostileServer,
    ::testing::Values(
        ProbeCase{"SizeNotHex", sends(chunked("zz\r\n")), "protocol: {libcurl}"},
        ProbeCase{"SizePastTheLargestNumber", sends(chunked("fffffffffffffffffffff\r\n{}")),
                  "protocol: {libcurl}"},
        ProbeCase{"NoLineEndAfterTheData",
                  sends(chunked("13\r\n" + std::string(role_answer) + "0\r\n\r\n")),
                  "protocol: {libcurl}"},
        ProbeCase{"DataLongerThanItsSize",
                  sends(chunked("2\r\n" + std::string(role_answer) + "\r\n0\r\n\r\n")),
                  "protocol: {libcurl}"},
        ProbeCase{"ClosedBeforeTheLastChunk",
                  sends(chunked("13\r\n" + std::string(role_answer) + "\r\n")),
                  "protocol: {libcurl}"},
        ProbeCase{"GarbageExtension",
                  sends(chunked(std::string("13;\x01\xff=\"\r\n", 9) + std::string(role_answer) +
                                "\r\n0\r\n\r\n")),
                  result},
        ProbeCase{"EndlessTrailer", sends_built([] {
                    // Trailer lines count together with the head. The head takes 98 bytes; 3116
                    // lines of 21 bytes bring the total to 65534, still within 65536, and the next
                    // one makes the 65555 of the message. The body is whole by then, yet the
                    // failure is worded as one of the head.
                    return chunked("13\r\n" + std::string(role_answer) + "\r\n0\r\n" +
                                   many_lines("X-Rasto: abcdefghij\r\n", 200000));
                  }),
                  no_answer("response header is too big: 65555 > 65536")}),
    [](const auto& row) { return row.param.name; });

// The totals in the messages follow from the lengths of the lines, since the count is taken a
// whole line at a time. Changing a header's text in a row changes its expected number.
INSTANTIATE_TEST_SUITE_P(
    EndlessHeads, HostileServer,
    ::testing::Values(
        ProbeCase{"ManyShortHeaders", stall_after_built([] {
                    // The status line has 17 bytes and each header 8: after 8190 headers the total
                    // is 65537, the first one past 65536.
                    return "HTTP/1.1 200 OK\r\n" + many_lines("X-a: b\r\n", 1 << 20);
                  }),
                  no_answer("{libcurl's limit, else: response header is too big: 65537 > 65536}")},
        // Lines that begin like a status line are still lines of one head.
        ProbeCase{"HeadersThatLookLikeStatusLines", stall_after_built([] {
                    // Status line and headers have 17 bytes each here. 3855 lines make 65535,
                    // which still fits, and the 3856th makes 65552. Had the count begun again at
                    // each line that looks like a status line, the limit would not be reached.
                    return "HTTP/1.1 200 OK\r\n" + many_lines("HTTP/1.1 200: b\r\n", 1 << 20);
                  }),
                  no_answer("response header is too big: 65552 > 65536")},
        ProbeCase{"HeaderLineLikeAnErrorStatus",
                  sends(ok_head + "HTTP/1.1 404 Not Found: sim\r\nContent-Length: 19\r\n\r\n" +
                        std::string(role_answer)),
                  result},
        ProbeCase{"EndlessInterimResponses", stall_after_built([] {
                    // Each interim response has 25 bytes, so 12288 of them make exactly 307200,
                    // which is allowed. The next status line, 23 bytes with its line end, brings
                    // the total to 307223. This is a limit over all heads together, as each head
                    // alone is tiny.
                    return many_lines("HTTP/1.1 100 Continue\r\n\r\n", 8 << 20);
                  }),
                  no_answer("protocol: Too large response headers: 307223 > 307200")},
        ProbeCase{"HeadersUnderTheLimitForever", always([] {
                    Script script{Send{"HTTP/1.1 200 OK\r\n"}};
                    for (int i = 0; i < 40; ++i) {
                      script.emplace_back(std::in_place_type<Send>,
                                          "X-Lento: " + std::to_string(i) + "\r\n");
                      script.emplace_back(std::in_place_type<Pause>, 100ms);
                    }
                    return script;
                  }()),
                  no_answer("timeout: global")}),
    [](const auto& row) { return row.param.name; });

Router redirect_to(std::string location) {
  return [location = std::move(location)](const Request& request) -> Script {
    // Any target but the first gets a good role answer. A redirect that is followed to another
    // path on this server therefore shows up as a result, not as one more error.
    if (request.target != "/api/papel") return harness::respond("200 OK", "", role_answer);
    return harness::respond("302 Found", "Location: " + location + "\r\n", "");
  };
}

// The rows split by where the redirect stops: at its scheme, at an address that cannot be parsed,
// at the count of redirects, or at the connection. "HTTP" in capitals is accepted as a scheme,
// which the refused connection shows. An empty Location is not followed, and the empty body of the
// 302 is judged as the answer.
INSTANTIATE_TEST_SUITE_P(
    Redirects, HostileServer,
    ::testing::Values(
        ProbeCase{"ToItself", redirect_to("/api/papel"), no_answer("too many redirects")},
        ProbeCase{"ToTheSameUrlWithAQuery",
                  [](const Request&) {
                    // Relative to the first address this gives /api/papel?outra=1, a target that
                    // redirect_to would answer with the role. This router redirects whatever it is
                    // asked, so the chain goes on until the limit.
                    return harness::respond("307 Temporary Redirect", "Location: ?outra=1\r\n", "");
                  },
                  no_answer("too many redirects")},
        ProbeCase{"ToHttps", redirect_to("https://127.0.0.1/api/papel"),
                  no_answer("TLS required, but transport is unsecured")},
        ProbeCase{"ToAFile", redirect_to("file:///etc/passwd"),
                  no_answer("unsupported scheme: file")},
        ProbeCase{
            "ToTheLocalOrigin", redirect_to("orvane://app.localhost/index.html"),
            no_answer(
                "protocol: The redirect target URL could not be parsed: Unsupported URL scheme")},
        ProbeCase{
            "ToData", redirect_to("data:application/json,{\"papel\":\"gc\"}"),
            no_answer(
                "protocol: The redirect target URL could not be parsed: Unsupported URL scheme")},
        ProbeCase{"ToGopher", redirect_to("gopher://127.0.0.1:1/"),
                  no_answer("unsupported scheme: gopher")},
        ProbeCase{"ToSchemeInCapitals", redirect_to("HTTP://127.0.0.1:1/x"),
                  no_answer("io: " + harness::refused_connection_words())},
        ProbeCase{"EmptyLocation", redirect_to(""), not_a_server},
        ProbeCase{"UnclosedIpv6", redirect_to("http://[::1/x"),
                  no_answer("The redirect target URL could not be parsed: Bad IPv6 address")},
        ProbeCase{"ToAClosedPort", redirect_to("http://127.0.0.1:1/api/papel"),
                  no_answer("io: " + harness::refused_connection_words())},
        ProbeCase{"WithNul", redirect_to(std::string("/a\0b", 4)),
                  no_answer("protocol: Nul byte in header")}),
    [](const auto& row) { return row.param.name; });

// The length is counted from the body, so the HTTP side is sound and only the JSON decides the
// outcome.
std::string json_response(std::string body) {
  return ok_head + "Content-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// The last of two equal keys wins, so TwoRoles gives "playout". A NUL written as an escape is
// valid JSON and comes back escaped. 1e400 and a number of 100000 digits are both beyond a double
// and are refused.
INSTANTIATE_TEST_SUITE_P(
    Json, HostileServer,
    ::testing::Values(
        ProbeCase{"NearlyTenMibObject", sends_built([] {
                    // The loop adds 8 bytes at a time and stops at 10485697; the tail's 21 bytes
                    // make 10485718, 42 short of 10 MiB. The "0" of the tail closes the list after
                    // its last comma, so the object is valid.
                    std::string body = R"({"lixo":[)";
                    while (body.size() < 10 * 1024 * 1024 - 64) body += "1234567,";
                    return json_response(body + R"(0],"papel":"playout"})");
                  }),
                  result},
        ProbeCase{"ArraysFiveMillionDeep", sends_built([] {
                    return json_response(std::string(5000000, '[') + std::string(5000000, ']'));
                  }),
                  not_a_server},
        ProbeCase{"ObjectsDeepInsidePapel", sends_built([] {
                    // Complete JSON with `papel` at the top level: only the limit of 128 levels
                    // refuses it. A parser or destructor that recursed once per level could
                    // exhaust the stack on input like this.
                    std::string body = R"({"papel":)";
                    for (int i = 0; i < 400000; ++i) body += R"({"a":)";
                    return json_response(body + "1" + std::string(400000, '}') + "}");
                  }),
                  not_a_server},
        ProbeCase{"UnclosedDeepArrays", sends_built([] {
                    return json_response("{\"papel\":" + std::string(9000000, '['));
                  }),
                  not_a_server},
        ProbeCase{"NumberPastDouble", sends(json_response(R"({"papel":1e400})")), not_a_server},
        ProbeCase{"LongNumber",
                  sends(json_response(R"({"papel":)" + std::string(100000, '9') + "}")),
                  not_a_server},
        ProbeCase{"TwoRoles", sends(json_response(R"({"papel":"gc","papel":"playout"})")), result},
        ProbeCase{"LoneSurrogateEscape", sends(json_response(R"({"papel":"\ud800"})")),
                  not_a_server},
        ProbeCase{"EscapedNul", sends(json_response(R"({"papel":"a\u0000b"})")),
                  R"({"base":"{base}","papel":"a\u0000b"})"}),
    [](const auto& row) { return row.param.name; });

// A check on a connection that the system completed but nobody accepts.
TEST(HostileListener, ThatNeverAcceptsIsATimeout) {
  const harness::ProxyVariables direct;
  const harness::Socket listener = harness::bind_loopback_port();
  // The port has to listen: one that is only bound refuses the connection at once, and the outcome
  // would be a refusal instead of a timeout.
  harness::start_listening(listener, 1);
  const auto outcome = probe("127.0.0.1:" + std::to_string(harness::local_port(listener)));
  EXPECT_EQ(outcome_text(outcome), no_answer("timeout: global"));
}

TEST(HostileRedirects, BetweenTwoServersEndAtTheLimit) {
  const harness::ProxyVariables direct;
  // The first server needs the second one's port before that server exists, so it reads this
  // variable when a request comes. It is atomic because the servers answer while the test's own
  // thread is busy in the probe.
  std::atomic<int> port_of_b = 0;
  ScriptedServer a([&port_of_b](const Request&) {
    return harness::respond(
        "302 Found", "Location: http://127.0.0.1:" + std::to_string(port_of_b) + "/b\r\n", "");
  });
  ScriptedServer b([&a](const Request&) {
    return harness::respond("302 Found", "Location: " + a.url() + "/a\r\n", "");
  });
  // Must come before the probe, or the first redirect would name port 0.
  port_of_b = b.port();
  const auto outcome = probe("127.0.0.1:" + std::to_string(a.port()));
  EXPECT_EQ(outcome_text(outcome), no_answer("too many redirects"));
  // The first request and ten redirects, between the two.
  EXPECT_EQ(a.requests().size() + b.requests().size(), 11u);
}

// NUL bytes and invalid UTF-8, each put in one place of an otherwise good
// answer. In the head any of the probe's messages will do; in the body the
// content type decides, as the role answer's rules say.
struct BadBytes {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  std::string name;
  // A std::string with its own length, since one of the values is a NUL.
  std::string bytes;
};

// The NUL is built by count, because a literal holding only "\0" would convert to an empty string.
// It is also the only entry that is valid UTF-8, which is why body_outcome treats it apart.
const BadBytes bad_bytes[] = {
    {"Nul", std::string(1, '\0')}, {"Ff", "\xFF"},
    {"CutSequence", "\xC3"},       {"Surrogate", "\xED\xA0\x80"},
    {"Overlong", "\xC0\xAF"},      {"PastTheLastCodePoint", "\xF4\x90\x80\x80"},
};

struct Position {
  std::string name;
  // Must hold one "@": place() replaces only the first, and without one its replace would throw.
  // "{length}" is optional and marks a length to be counted.
  std::string response;  // "@" marks the place
  // When true the exact outcome is checked; when false only that it is one of the probe's
  // messages.
  bool in_body;
};

const std::string answer_at = "{\"papel\":\"playout\"}";

std::vector<Position> positions() {
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
  // The bad bytes are one to four long, so the length of a body that holds them cannot be written
  // in advance. Rows that break the length or the chunks themselves carry fixed numbers instead.
  const std::string rest = "Content-Length: {length}\r\nConnection: close\r\n\r\n" + answer_at;
  std::vector<Position> list{
      {"Version", "HTTP/1@.1 200 OK\r\n" + rest, false},
      {"Status", "HTTP/1.1 2@00 OK\r\n" + rest, false},
      {"Reason", "HTTP/1.1 200 O@K\r\n" + rest, false},
      {"HeaderName", head + "X-N@ome: valor\r\n" + rest, false},
      {"HeaderValue", head + "X-Nome: va@lor\r\n" + rest, false},
      {"ContentType", "HTTP/1.1 200 OK\r\nContent-Type: application/j@son\r\n" + rest, false},
      {"ContentLength", head + "Content-Length: 1@9\r\nConnection: close\r\n\r\n" + answer_at,
       false},
      {"Location", "HTTP/1.1 302 Found\r\nLocation: /api/papel@\r\nContent-Length: 0\r\n\r\n",
       false},
      {"ChunkSize",
       head + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n1@3\r\n" + answer_at +
           "\r\n0\r\n\r\n",
       false},
      {"ChunkExtension",
       head + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n13;@\r\n" + answer_at +
           "\r\n0\r\n\r\n",
       false},
  };
  const std::pair<std::string, std::string> bodies[] = {
      {"BeforeTheObject", "@" + answer_at},         {"BetweenTokens", "{\"papel\":@\"playout\"}"},
      {"InsideTheKey", "{\"pa@pel\":\"playout\"}"}, {"InsideTheRole", "{\"papel\":\"play@out\"}"},
      {"AfterTheObject", answer_at + "@"},
  };
  // Five bodies under two types make ten rows, beside the ten for the head. The suffixes do more
  // than name the test: body_outcome reads "AsText" and "InsideTheRole" back from the name, so
  // renaming a row changes what is expected of it.
  for (const auto& type : {"application/json", "text/plain"})
    for (const auto& [name, body] : bodies)
      list.push_back({name + (std::string_view(type) == "text/plain" ? "AsText" : "AsJson"),
                      "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(type) + "\r\n" +
                          "Content-Length: {length}\r\nConnection: close\r\n\r\n" + body,
                      true});
  return list;
}

struct BadBytesCase {
  Position position;
  BadBytes bad;
};

// GoogleTest finds this by the argument's namespace, so it must stay in that of BadBytesCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadBytesCase& c, std::ostream* out) { *out << c.position.name << c.bad.name; }

std::string place(const BadBytesCase& c) {
  std::string response = c.position.response;
  response.replace(response.find('@'), 1, c.bad.bytes);
  // Counted after the bad bytes are in: the 19-byte answer with three bytes before it gives 22.
  // The 4 skips the blank line. "{length}" stands in the head, so filling it in afterwards leaves
  // the count right.
  const std::size_t body_length = response.size() - (response.find("\r\n\r\n") + 4);
  constexpr std::string_view length = "{length}";
  // Chunked rows and those with a fixed length have no "{length}" and are left as they are.
  if (const auto at = response.find(length); at != std::string::npos)
    response.replace(at, length.size(), std::to_string(body_length));
  return response;
}

// In the body: a text/ type turns each bad byte into "?", any other type
// refuses the body; a NUL is valid UTF-8 but no JSON outside a string or
// raw inside one.
std::string body_outcome(const BadBytesCase& c) {
  const bool as_text = c.position.name.ends_with("AsText");
  const bool nul = c.bad.bytes == std::string(1, '\0');
  // The encoding is judged before the JSON, so for a type other than text/ the place of the bad
  // bytes makes no difference.
  if (!as_text && !nul) return "io: stream did not contain valid UTF-8";
  if (as_text && !nul && c.position.name.starts_with("InsideTheRole"))
    return R"({"base":"{base}","papel":"play)" + std::string(c.bad.bytes.size(), '?') + "out\"}";
  return not_a_server;
}

class HostileBytes : public ::testing::TestWithParam<BadBytesCase> {
 protected:
  harness::ProxyVariables direct_;
};

TEST_P(HostileBytes, ProbeAnswersWithOneOfItsMessages) {
  const std::string response = place(GetParam());
  ScriptedServer server(sends(response));
  const std::string address = "127.0.0.1:" + std::to_string(server.port());

  const auto outcome = probe(address);
  EXPECT_EQ(hostile::unlike_a_probe_answer(outcome, address), "") << outcome_text(outcome);
  if (GetParam().position.in_body) {
    // with_base fills in the address only where the text holds "{base}"; the error messages pass
    // unchanged.
    EXPECT_EQ(outcome_text(outcome), with_base(body_outcome(GetParam()), server.url()));
  }
}

// Every position with every kind of bad byte: 20 times 6, 120 cases.
std::vector<BadBytesCase> bad_bytes_cases() {
  std::vector<BadBytesCase> cases;
  for (const auto& position : positions())
    for (const auto& bad : bad_bytes) cases.push_back({position, bad});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Everywhere, HostileBytes, ::testing::ValuesIn(bad_bytes_cases()),
                         [](const auto& row) {
                           // Position and kind together keep the names unique, as GoogleTest
                           // requires, for example InsideTheRoleAsTextSurrogate.
                           return row.param.position.name + row.param.bad.name;
                         });

// Hundreds of checks against servers that misbehave quickly, and some that
// stall until a short limit runs out: afterwards the process holds the
// threads and descriptors it held before, and a good server still answers.
TEST(HostileChecks, LeaveNoThreadOrDescriptorBehind) {
  const harness::ProxyVariables direct;
  {
    // What the system makes once, on the first checks (Winsock's own
    // handles, a thread pool), is not the checks' to give back.
    const ScriptedServer warm_up(always(harness::respond("200 OK", "", role_answer)));
    ASSERT_TRUE(probe("127.0.0.1:" + std::to_string(warm_up.port())));
    const harness::Socket refused = harness::bind_loopback_port();
    ASSERT_FALSE(probe("127.0.0.1:" + std::to_string(harness::local_port(refused))));
    const ScriptedServer stalls(always({Send{"HTTP/1.1 200 OK\r\n"}, Hold{}}));
    // Calls http_get directly because probe takes no limits; with 200 ms the timeout path is
    // warmed up without the wait of a full probe.
    const auto outcome = http_get(stalls.url() + "/api/papel", ProxySettings{},
                                  HttpLimits{200ms, 10, 64 * 1024, 10 * 1024 * 1024});
    ASSERT_TRUE(std::holds_alternative<HttpFailure>(outcome));
  }
  // Taken after the block above has closed its servers and sockets, so that they are not counted
  // as held before.
  const hostile::Held before = hostile::held_now();
  {
    std::vector<std::unique_ptr<ScriptedServer>> servers;
    // The loop copies each router, as the elements of a braced list are const, and moves the copy
    // into its server. The last router sends 131072 bytes of headers, past the 65536 allowed, so
    // it fails on size at once and does not slow the rounds.
    for (auto router :
         {sends(chunked("zz\r\n")), sends(chunked("13\r\n" + std::string(role_answer) + "\r\n")),
          sends(ok_head + "Content-Length: 50\r\n\r\n{}"),
          sends(std::string("HTTP/1.1 200 OK\r\nX: a\0b\r\n\r\n", 27)), sends("ORVANE\r\n\r\n"),
          always({}), always({harness::Reset{}}),
          always({Send{ok_head + "Content-Length: 19\r\n\r\n{\"pa"}, harness::Reset{}}),
          redirect_to("/api/papel"), redirect_to("file:///etc/passwd"),
          sends(json_response(std::string(100000, '['))),
          sends(json_response("{\"papel\":\"\xFF\"}")),
          stall_after("HTTP/1.1 200 OK\r\n" + many_lines("X-a: b\r\n", 1 << 17))})
      servers.push_back(std::make_unique<ScriptedServer>(std::move(router)));

    int checks = 0;
    for (int round = 0; round < 25; ++round) {
      for (const auto& server : servers) {
        const std::string address = "127.0.0.1:" + std::to_string(server->port());
        const auto outcome = probe(address);
        ASSERT_FALSE(outcome) << address;
        ASSERT_EQ(hostile::unlike_a_probe_answer(outcome, address), "");
        ++checks;
      }
    }
    // 13 servers in 25 rounds make 325 checks; the floor catches a list that has shrunk too far to
    // show a slow leak.
    EXPECT_GE(checks, 300);

    // The probe's own path to a timeout, with a limit short enough to repeat.
    ScriptedServer stalls(always({Send{"HTTP/1.1 200 OK\r\n"}, Hold{}}));
    const harness::Socket unaccepted = harness::bind_loopback_port();
    // Nobody takes connections off this queue, so it needs room for the 20 that the loop leaves in
    // it.
    harness::start_listening(unaccepted, 64);
    const HttpLimits short_limits{200ms, 10, 64 * 1024, 10 * 1024 * 1024};
    // 20 rounds on two ports at 200 ms each take about 8 s. One port accepts and then stalls, the
    // other never accepts, so both ways of waiting are given up repeatedly.
    for (int i = 0; i < 20; ++i) {
      for (const int port : {stalls.port(), harness::local_port(unaccepted)}) {
        const auto outcome = http_get("http://127.0.0.1:" + std::to_string(port) + "/api/papel",
                                      ProxySettings{}, short_limits);
        // Must come before std::get, which would throw on an outcome of another kind; the
        // assertion ends the test first.
        ASSERT_TRUE(std::holds_alternative<HttpFailure>(outcome));
        ASSERT_EQ(std::get<HttpFailure>(outcome).description, "timeout: global");
      }
    }
  }
  // The servers of the block above are gone by now, so what remains beyond `before` would come
  // from the checks.
  const hostile::Held after = hostile::held_now();
  EXPECT_EQ(after.threads, before.threads);
  // Threads must match exactly, descriptors only within the drift that the platform reports. The
  // counts are unsigned, and as doubles their difference may be negative without wrapping round.
  EXPECT_NEAR(static_cast<double>(after.descriptors), static_cast<double>(before.descriptors),
              static_cast<double>(after.descriptor_drift));

  // Started after the second count, so its own thread and sockets do not disturb the comparison.
  ScriptedServer good(always(harness::respond("200 OK", "", role_answer)));
  EXPECT_TRUE(probe("127.0.0.1:" + std::to_string(good.port())));
}

}  // namespace
}  // namespace orvane
