#include "http_get.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>

#include "curl_handles.hpp"
#include "system_text.hpp"

namespace orvane {

namespace {

using Phase = HttpFailure::Phase;

std::string url_reason(CURLUcode code) {
  switch (code) {
    case CURLUE_MALFORMED_INPUT:
    case CURLUE_BAD_HOSTNAME:
    case CURLUE_BAD_PATH:
    case CURLUE_BAD_QUERY:
    case CURLUE_BAD_FRAGMENT:
    case CURLUE_BAD_LOGIN:
    case CURLUE_BAD_USER:
    case CURLUE_BAD_PASSWORD:
      return "invalid uri character";
    case CURLUE_NO_HOST:
      return "empty host";
    case CURLUE_BAD_PORT_NUMBER:
      return "invalid port";
    case CURLUE_BAD_IPV6:
      return "invalid IPv6 address";
    case CURLUE_BAD_SCHEME:
      return "invalid scheme";
    default:
      return curl_url_strerror(code);
  }
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

// "HTTP/1.1 404 Not Found" gives 404; libcurl has checked the form already.
long status_of(std::string_view status_line) {
  const std::size_t space = status_line.find(' ');
  long status = 0;
  if (space != std::string_view::npos) {
    std::from_chars(status_line.data() + space + 1, status_line.data() + status_line.size(),
                    status);
  }
  return status;
}

// What the callbacks learn of one exchange, and the failure they stopped it
// with, if any.
class Exchange {
 public:
  explicit Exchange(const HttpLimits& limits) : limits_(limits) {}
  const HttpLimits& limits() const { return limits_; }

  static std::size_t on_header(char* data, std::size_t size, std::size_t count,
                               void* self) noexcept {
    return static_cast<Exchange*>(self)->header({data, size * count});
  }
  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self) noexcept {
    return static_cast<Exchange*>(self)->body({data, size * count});
  }

  bool final_head_done() const { return final_head_done_; }
  // Whether the last head sent the client to an https address.
  bool redirected_to_https() const { return location_https_; }

  // libcurl gathers each header line in a buffer of its own, which refuses a
  // line longer than CURL_MAX_HTTP_HEADER before this side sees it; that line
  // alone is past the limit.
  HttpFailure head_line_refused() const {
    return {Phase::head, head_too_big(head_bytes_ + CURL_MAX_HTTP_HEADER)};
  }
  std::optional<HttpFailure> take_failure() { return std::move(stopped_); }
  std::string take_body() { return std::move(body_); }

 private:
  static constexpr std::size_t stop_transfer = 0;

  std::size_t header(std::string_view line) {
    // libcurl hands over one line at a time, the status line first. Only the
    // first line of a head is its status line: a header line that merely
    // begins with "HTTP/" must not start the count afresh.
    if (at_status_line_) {
      status_ = status_of(line);
      head_bytes_ = 0;
      location_seen_ = false;
      location_https_ = false;
      at_status_line_ = false;
    }
    head_bytes_ += line.size();
    if (head_bytes_ > limits_.max_head_bytes) return stop(Phase::head, head_too_big(head_bytes_));
    if (starts_with_ignoring_case(line, "location:")) {
      location_seen_ = true;
      std::string_view target = line.substr(std::string_view("location:").size());
      target.remove_prefix(std::min(target.find_first_not_of(" \t"), target.size()));
      location_https_ = starts_with_ignoring_case(target, "https:");
    }
    if (line != "\r\n" && line != "\n") return line.size();

    // libcurl follows a 3xx with a Location; another head comes after it.
    const bool informational = status_ < 200;
    const bool followed = status_ >= 300 && status_ < 400 && location_seen_;
    if (informational || followed) {
      at_status_line_ = true;
      return line.size();
    }
    final_head_done_ = true;
    if (status_ >= 400 && status_ <= 599) {
      return stop(Phase::head, "http status: " + std::to_string(status_));
    }
    return line.size();
  }

  std::size_t body(std::string_view data) {
    if (body_.size() + data.size() > limits_.max_body_bytes) {
      return stop(Phase::body, "the response body is larger than request limit: " +
                                   std::to_string(limits_.max_body_bytes));
    }
    body_.append(data);
    return data.size();
  }

  std::string head_too_big(std::size_t bytes) const {
    return "response header is too big: " + std::to_string(bytes) + " > " +
           std::to_string(limits_.max_head_bytes);
  }

  std::size_t stop(Phase phase, std::string description) {
    stopped_ = HttpFailure{phase, std::move(description)};
    return stop_transfer;
  }

  const HttpLimits limits_;
  long status_ = 0;
  bool at_status_line_ = true;
  std::size_t head_bytes_ = 0;
  bool location_seen_ = false;
  bool location_https_ = false;
  bool final_head_done_ = false;
  std::string body_;
  std::optional<HttpFailure> stopped_;
};

// Sets options until one fails, and remembers that one.
class Options {
 public:
  explicit Options(CURL* handle) : handle_(handle) {}
  template <class Value>
  void set(CURLoption option, Value value) {
    if (result_ == CURLE_OK) result_ = curl_easy_setopt(handle_, option, value);
  }
  CURLcode result() const { return result_; }

 private:
  CURL* handle_;
  CURLcode result_ = CURLE_OK;
};

std::string scheme_of(const char* url) {
  const CurlUrl parsed(curl_url());
  if (!parsed || url == nullptr ||
      curl_url_set(parsed.get(), CURLUPART_URL, url, CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return {};
  const CurlString scheme = url_part(parsed.get(), CURLUPART_SCHEME);
  return scheme ? std::string(scheme.get()) : std::string();
}

// The system's own text and number for a socket or lookup error, when
// libcurl kept the number.
std::optional<std::string> os_failure(CURL* handle) {
  long os_error = 0;
  curl_easy_getinfo(handle, CURLINFO_OS_ERRNO, &os_error);
  if (os_error == 0) return std::nullopt;
  return "io: " + system_text(static_cast<int>(os_error)) + " (os error " +
         std::to_string(os_error) + ")";
}

std::string describe(CURLcode code, CURL* handle, const char* error_buffer,
                     bool redirected_to_https) {
  const std::string curl_text = *error_buffer != '\0' ? error_buffer : curl_easy_strerror(code);
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "timeout: global";
    case CURLE_TOO_MANY_REDIRECTS:
      return "too many redirects";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return os_failure(handle).value_or("io: " + curl_text);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      // Without a system error, what failed was decoding the stream, for
      // example a malformed chunk.
      return os_failure(handle).value_or("protocol: " + curl_text);
    case CURLE_UNSUPPORTED_PROTOCOL: {
      // Either the URL asked for a scheme other than http (the typed one or
      // a redirect's), or the server answered in a form libcurl refuses.
      char* url = nullptr;
      curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &url);
      const std::string scheme = scheme_of(url);
      // A libcurl built without TLS refuses to parse an https redirect at
      // all, so the address it stopped at is still the http one.
      if (scheme == "https" || (scheme == "http" && redirected_to_https))
        return "TLS required, but transport is unsecured";
      if (scheme != "http") return "unsupported scheme: " + scheme;
      return "protocol: " + curl_text;
    }
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_BAD_CONTENT_ENCODING:
      return "protocol: " + curl_text;
    default:
      return curl_text;
  }
}

// One GET on a multi handle of its own, so that no connection is shared
// with another check. libcurl says which sockets to watch and when to call
// it back; the loop does the waiting.
class Transfer final : public HttpGet {
 public:
  Transfer(shell::EventLoop& loop, const HttpLimits& limits, std::function<void(HttpOutcome)> done)
      : loop_(loop), exchange_(limits), done_(std::move(done)) {}
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  ~Transfer() override { release(); }

  // The outcome arrives later in every case, a failure to set up included.
  void begin(const std::string& url, const ProxySettings& proxy) {
    if (auto failure = set_up(url, proxy)) finish_later(std::move(*failure));
  }

 private:
  std::optional<HttpFailure> set_up(const std::string& url, const ProxySettings& proxy) {
    parsed_.reset(curl_url());
    if (!parsed_) return HttpFailure{Phase::head, curl_easy_strerror(CURLE_OUT_OF_MEMORY)};
    if (const auto code =
            curl_url_set(parsed_.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
        code != CURLUE_OK) {
      return HttpFailure{Phase::head, "http: " + url_reason(code)};
    }
    easy_.reset(curl_easy_init());
    multi_.reset(curl_multi_init());
    if (!easy_ || !multi_) return HttpFailure{Phase::head, curl_easy_strerror(CURLE_FAILED_INIT)};

    Options options(easy_.get());
    options.set(CURLOPT_CURLU, parsed_.get());
    options.set(CURLOPT_ERRORBUFFER, error_buffer_);
    options.set(CURLOPT_PROTOCOLS_STR, "http");
    options.set(CURLOPT_REDIR_PROTOCOLS_STR, "http");
    options.set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    options.set(CURLOPT_FOLLOWLOCATION, 1L);
    options.set(CURLOPT_MAXREDIRS, exchange_limits().max_redirects);
    options.set(CURLOPT_TIMEOUT_MS, static_cast<long>(exchange_limits().total.count()));
    // The threaded resolver runs the name lookup; when the limit runs out
    // first, or the GET is dropped, its thread is left behind instead of
    // joined, which could take as long as the system's lookup does.
    options.set(CURLOPT_QUICK_EXIT, 1L);
    options.set(CURLOPT_NOSIGNAL, 1L);
    options.set(CURLOPT_USERAGENT, "orvane");
    // Set even when empty, so that libcurl reads no proxy variable itself.
    options.set(CURLOPT_PROXY, proxy.proxy.c_str());
    options.set(CURLOPT_NOPROXY, proxy.no_proxy.c_str());
    // No CURLOPT_ACCEPT_ENCODING: the body arrives as sent, so its limit
    // counts the bytes on the wire.
    options.set(CURLOPT_HEADERFUNCTION, static_cast<curl_write_callback>(&Exchange::on_header));
    options.set(CURLOPT_HEADERDATA, &exchange_);
    options.set(CURLOPT_WRITEFUNCTION, static_cast<curl_write_callback>(&Exchange::on_body));
    options.set(CURLOPT_WRITEDATA, &exchange_);
    if (options.result() != CURLE_OK) {
      return HttpFailure{Phase::head, curl_easy_strerror(options.result())};
    }
    if (curl_multi_setopt(multi_.get(), CURLMOPT_SOCKETFUNCTION, &Transfer::on_socket) !=
            CURLM_OK ||
        curl_multi_setopt(multi_.get(), CURLMOPT_SOCKETDATA, this) != CURLM_OK ||
        curl_multi_setopt(multi_.get(), CURLMOPT_TIMERFUNCTION, &Transfer::on_timer) != CURLM_OK ||
        curl_multi_setopt(multi_.get(), CURLMOPT_TIMERDATA, this) != CURLM_OK) {
      return HttpFailure{Phase::head, curl_easy_strerror(CURLE_FAILED_INIT)};
    }
    // Adding the handle asks for the first timer, which starts the exchange.
    if (curl_multi_add_handle(multi_.get(), easy_.get()) != CURLM_OK) {
      return HttpFailure{Phase::head, curl_easy_strerror(CURLE_FAILED_INIT)};
    }
    added_ = true;
    return std::nullopt;
  }

  const HttpLimits& exchange_limits() const { return exchange_.limits(); }

  static int on_socket(CURL*, curl_socket_t socket, int what, void* self, void*) noexcept {
    static_cast<Transfer*>(self)->watch(socket, what);
    return 0;
  }
  static int on_timer(CURLM*, long timeout_ms, void* self) noexcept {
    static_cast<Transfer*>(self)->arm(timeout_ms);
    return 0;
  }

  void watch(curl_socket_t socket, int what) {
    if (what == CURL_POLL_REMOVE) {
      watches_.erase(socket);
      return;
    }
    const shell::Interest interest = what == CURL_POLL_IN    ? shell::Interest::read
                                     : what == CURL_POLL_OUT ? shell::Interest::write
                                                             : shell::Interest::read_and_write;
    watches_[socket] = loop_.watch(socket, interest, [this, socket](shell::Readiness ready) {
      int events = 0;
      if (ready.readable || ready.failed) events |= CURL_CSELECT_IN;
      if (ready.writable) events |= CURL_CSELECT_OUT;
      if (ready.failed) events |= CURL_CSELECT_ERR;
      act(socket, events);
    });
  }

  // libcurl may not be called back from inside its own timer callback: even
  // a timer of zero waits for the loop's next turn.
  void arm(long timeout_ms) {
    if (timeout_ms < 0) {
      timer_.reset();
      return;
    }
    timer_ =
        loop_.after(std::chrono::milliseconds(timeout_ms), [this] { act(CURL_SOCKET_TIMEOUT, 0); });
  }

  void act(curl_socket_t socket, int events) {
    int running = 0;
    curl_multi_socket_action(multi_.get(), socket, events, &running);
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
      if (message->msg == CURLMSG_DONE) {
        finish(outcome(message->data.result));
        return;
      }
    }
  }

  HttpOutcome outcome(CURLcode code) {
    if (auto stopped = exchange_.take_failure()) return std::move(*stopped);
    if (code == CURLE_OUT_OF_MEMORY && !exchange_.final_head_done()) {
      return exchange_.head_line_refused();
    }
    if (code != CURLE_OK) {
      return HttpFailure{
          exchange_.final_head_done() ? Phase::body : Phase::head,
          describe(code, easy_.get(), error_buffer_, exchange_.redirected_to_https())};
    }
    char* content_type = nullptr;
    curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_TYPE, &content_type);
    return HttpResponse{content_type != nullptr ? content_type : "", exchange_.take_body()};
  }

  void finish_later(HttpOutcome result) {
    timer_ = loop_.after(std::chrono::milliseconds(0),
                         [this, result = std::move(result)] { finish(result); });
  }

  // Nothing of the exchange survives its outcome: handles and connections
  // go first. `done` may destroy this object, so nothing of it is touched
  // afterwards.
  void finish(HttpOutcome result) {
    release();
    const auto done = std::move(done_);
    done(std::move(result));
  }

  void release() {
    // Removing the handle calls back into this object (sockets to forget),
    // so it goes while every member is still here.
    if (added_) curl_multi_remove_handle(multi_.get(), easy_.get());
    added_ = false;
    easy_.reset();
    multi_.reset();
    parsed_.reset();
    watches_.clear();
    timer_.reset();
  }

  shell::EventLoop& loop_;
  Exchange exchange_;
  std::function<void(HttpOutcome)> done_;
  // Declared before the handles, so that they outlive them.
  char error_buffer_[CURL_ERROR_SIZE] = {};
  CurlUrl parsed_;
  std::map<curl_socket_t, shell::LoopHandlePtr> watches_;
  shell::LoopHandlePtr timer_;
  CurlMulti multi_;
  CurlEasy easy_;
  bool added_ = false;
};

}  // namespace

std::unique_ptr<HttpGet> http_get(shell::EventLoop& loop, const std::string& url,
                                  const ProxySettings& proxy, const HttpLimits& limits,
                                  std::function<void(HttpOutcome)> done) {
  auto transfer = std::make_unique<Transfer>(loop, limits, std::move(done));
  transfer->begin(url, proxy);
  return transfer;
}

}  // namespace orvane
