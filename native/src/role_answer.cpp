#include "role_answer.hpp"

#include <optional>
#include <vector>

#include "utf8.hpp"

namespace orvane {

namespace {

constexpr int max_nesting = 128;
constexpr char replacement_byte = '?';

using Json = nlohmann::ordered_json;

// Reads the document as a stream of events and keeps only the top-level
// object's `papel`: the rest of a large answer is checked but never built,
// and a document nested too deeply is dropped at the level where it goes too
// far instead of being read to its end.
class PapelReader : public nlohmann::json_sax<Json> {
 public:
  // The last `papel` of the top-level object, as parsing the whole document
  // would have kept it.
  std::optional<Json> take_papel() && { return top_is_object_ ? std::move(papel_) : std::nullopt; }

  bool null() override { return add(Json(nullptr)); }
  bool boolean(bool value) override { return add(Json(value)); }
  bool number_integer(number_integer_t value) override { return add(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
  bool string(string_t& value) override { return add(Json(std::move(value))); }
  bool binary(binary_t& value) override { return add(Json::binary(value)); }

  bool start_object(std::size_t) override { return open(Json::object()); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& name) override {
    if (!building_.empty()) {
      key_ = std::move(name);
    } else if (depth_ == 1) {
      next_is_papel_ = name == "papel";
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool add(Json value) {
    place(std::move(value));
    return true;
  }

  // Puts `value` where the document has it, if that is inside `papel`, and
  // gives the place it took.
  Json* place(Json value) {
    if (!building_.empty()) {
      Json& container = *building_.back();
      if (container.is_array()) {
        container.push_back(std::move(value));
        return &container.back();
      }
      return &(container[key_] = std::move(value));
    }
    if (depth_ == 1 && next_is_papel_) {
      next_is_papel_ = false;
      papel_ = std::move(value);
      return &*papel_;
    }
    if (depth_ == 0) top_is_object_ = value.is_object();
    return nullptr;
  }

  bool open(Json empty) {
    // `depth_` counts the containers around the one that opens.
    if (depth_ >= max_nesting) return false;
    const bool inside_papel = !building_.empty() || (depth_ == 1 && next_is_papel_);
    Json* placed = place(std::move(empty));
    if (inside_papel) building_.push_back(placed);
    ++depth_;
    return true;
  }

  bool close() {
    --depth_;
    if (!building_.empty()) building_.pop_back();
    return true;
  }

  int depth_ = 0;
  bool top_is_object_ = false;
  bool next_is_papel_ = false;  // the key just read in the top-level object
  std::optional<Json> papel_;
  std::vector<Json*> building_;  // the containers of `papel` still open
  std::string key_;              // the key just read inside `papel`
};

// Exactly one JSON value with white space around it, and its `papel` if it is
// an object that has one.
std::optional<Json> papel_of_one_value(std::string_view text) {
  // The library skips a leading byte order mark, which is not white space,
  // and takes a NUL byte for the end of the text, which would let anything
  // after one pass unread. No JSON text holds a raw NUL.
  if (text.starts_with("\xEF\xBB\xBF") || text.find('\0') != std::string_view::npos)
    return std::nullopt;
  PapelReader reader;
  if (!Json::sax_parse(text, &reader)) return std::nullopt;
  return std::move(reader).take_papel();
}

}  // namespace

nlohmann::ordered_json ProbeResult::to_json() const { return {{"base", base}, {"papel", papel}}; }

shell::Result<ProbeResult> read_role_answer(std::string_view body, std::string_view content_type,
                                            std::string base) {
  std::string replaced;
  std::string_view text = body;
  if (content_type.starts_with("text/")) {
    replaced = utf8::replace_invalid(body, replacement_byte);
    text = replaced;
  } else if (!utf8::is_valid(body)) {
    return shell::Error{"io: stream did not contain valid UTF-8"};
  }

  auto papel = papel_of_one_value(text);
  if (!papel) return shell::Error{std::string(not_an_orvane_server)};
  return ProbeResult{std::move(base), std::move(*papel)};
}

}  // namespace orvane
