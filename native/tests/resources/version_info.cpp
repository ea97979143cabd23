/*
 * Parses a version resource into a tree by recursion, where a node holds a key, a value and
 * children within a stated length. The whole input must be used up by the root. Text values are
 * decoded from their bytes on request.
 */
#include "version_info.hpp"

#include <stdexcept>

namespace resources {
namespace {

// Next multiple of 4, counted from the start of the data: 5 becomes 8, and 8 stays.
std::size_t round_up(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

VersionNode read_node(ByteReader& in) {
  const std::size_t start = in.offset();
  // The stored length counts from the node's first byte, including this field.
  const std::size_t end = start + in.u16();
  VersionNode node;
  node.value_length = in.u16();
  node.type = in.u16();
  for (char16_t c = static_cast<char16_t>(in.u16()); c != 0; c = static_cast<char16_t>(in.u16())) {
    node.key.push_back(c);
  }
  in.seek(round_up(in.offset()));
  const ByteView value =
      in.take(node.type == 1 ? node.value_length * std::size_t{2} : node.value_length);
  node.value.assign(value.begin(), value.end());
  // Padding after the last child may reach or pass `end`, which stops the loop without reading
  // another node.
  for (std::size_t next = round_up(in.offset()); next < end; next = round_up(in.offset())) {
    in.seek(next);
    node.children.push_back(read_node(in));
  }
  // Catches a value or a child that runs beyond this node's stated length.
  if (in.offset() > end) {
    throw std::runtime_error("version node at " + std::to_string(start) + " passes its end");
  }
  in.seek(end);
  return node;
}

}  // namespace

std::u16string VersionNode::text() const {
  if (type != 1 || value.size() < 2 || value[value.size() - 1] != 0 ||
      value[value.size() - 2] != 0) {
    throw std::runtime_error("version node value is not NUL-terminated text");
  }
  std::u16string out;
  // Stops before the final NUL: a value of 6 bytes gives two characters.
  for (std::size_t i = 0; i + 2 < value.size(); i += 2) {
    out.push_back(static_cast<char16_t>(value[i] | value[i + 1] << 8));
  }
  return out;
}

VersionNode read_version_info(ByteView data) {
  ByteReader in(data);
  VersionNode root = read_node(in);
  if (!in.at_end()) {
    throw std::runtime_error("bytes after the version tree");
  }
  return root;
}

}  // namespace resources
