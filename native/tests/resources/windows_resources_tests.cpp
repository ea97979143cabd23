// Each product's compiled Windows resources, read back from its .res file
// byte by byte.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "built_products.hpp"
#include "bytes.hpp"
#include "icon_directory.hpp"
#include "icon_set.hpp"
#include "png_image.hpp"
#include "res_file.hpp"
#include "version_info.hpp"

namespace resources {
namespace {

// Windows itself fixes these type numbers, and both find and the expected table match on them.
constexpr std::uint16_t rt_icon = 3;
constexpr std::uint16_t rt_group_icon = 14;
constexpr std::uint16_t rt_version = 16;
constexpr std::uint16_t rt_manifest = 24;
// 1033 is 0x0409: sublanguage 1 shifted left ten bits gives 1024, plus 9 for English.
constexpr std::uint16_t en_us = 1033;

// Each product's .res file, read once; a file that does not parse fails
// every test of its product with the reason.
class WindowsResources : public ::testing::TestWithParam<BuiltProduct> {
 protected:
  const BuiltProduct& product() const { return GetParam(); }

  // The map is static because gtest builds a new fixture for each test. If read_res throws, the
  // key stays absent, so the next test of that product reads the file again and fails in turn. Map
  // nodes do not move when others are added, which keeps the returned references valid.
  const std::vector<Resource>& compiled() const {
    static std::map<std::string, std::vector<Resource>> tables;
    auto found = tables.find(product().key);
    if (found == tables.end()) {
      found =
          tables.emplace(product().key, read_res(read_file(product().dir / "orvane.res"))).first;
    }
    return found->second;
  }

  // Returns the first entry whose type and name both match, whatever its language. A missing entry
  // throws, which gtest turns into a failure of the calling test, so callers use the reference
  // without a check.
  const Resource& find(std::uint16_t type, std::uint16_t name) const {
    for (const auto& entry : compiled()) {
      // Wrapping the number in a ResourceId compares variants, so an entry named by the text "1"
      // is unequal to the number 1.
      if (entry.type == ResourceId{type} && entry.name == ResourceId{name}) {
        return entry;
      }
    }
    throw std::runtime_error("no resource " + std::to_string(type) + "/" + std::to_string(name));
  }
};

std::string describe(const ResourceId& id) {
  if (const auto* number = std::get_if<std::uint16_t>(&id)) {
    return std::to_string(*number);
  }
  const auto& text = std::get<std::u16string>(id);
  return "\"" + std::string(text.begin(), text.end()) + "\"";
}

// Compares the table by position, so an extra, absent or misplaced resource fails even when each
// expected one could be found.
TEST_P(WindowsResources, HoldExactlyTheIconsTheGroupTheVersionAndTheManifest) {
  struct Expected {
    std::uint16_t type;
    std::uint16_t name;
    std::uint16_t language;
  };
  // The empty entry that opens every 32-bit .res file, then the script's.
  const std::vector<Expected> expected = {
      {0, 0, 0},
      {rt_icon, 1, en_us},
      {rt_icon, 2, en_us},
      {rt_icon, 3, en_us},
      {rt_icon, 4, en_us},
      {rt_icon, 5, en_us},
      {rt_icon, 6, en_us},
      {rt_group_icon, 32512, en_us},
      {rt_version, 1, en_us},
      {rt_manifest, 1, en_us},
  };
  const std::vector<Resource>& table = compiled();
  // Must stop the test here, since the loop below indexes table by the positions of expected.
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Resource& entry = table[i];
    SCOPED_TRACE("entry " + std::to_string(i) + ": " + describe(entry.type) + "/" +
                 describe(entry.name));
    EXPECT_EQ(entry.type, ResourceId{expected[i].type});
    EXPECT_EQ(entry.name, ResourceId{expected[i].name});
    EXPECT_EQ(entry.language, expected[i].language);
  }
  EXPECT_TRUE(table.front().data.empty());
}

TEST_P(WindowsResources, IconImagesAreTheRenderedPngsAndTheGroupListsThem) {
  const IconDirectory group =
      read_icon_directory(find(rt_group_icon, 32512).data, IconDirectoryForm::group);
  EXPECT_EQ(group.reserved, 0);
  EXPECT_EQ(group.type, 1);
  ASSERT_EQ(group.entries.size(), icon_sizes.size());

  for (std::size_t i = 0; i < icon_sizes.size(); ++i) {
    const unsigned size = icon_sizes[i];
    // Icon ids count from 1 while positions count from 0, so position 0 holds id 1 and position 5
    // holds id 6.
    const auto id = static_cast<std::uint16_t>(i + 1);
    SCOPED_TRACE("image " + std::to_string(id) + ", " + std::to_string(size) + " px");
    const Resource& image = find(rt_icon, id);
    ASSERT_TRUE(has_png_signature(image.data));
    const PngHeader header = read_png_header(image.data);
    EXPECT_EQ(header.width, size);
    EXPECT_EQ(header.height, size);
    // Equality with the rendered file covers the pixels too; the header checks above single out a
    // wrong size.
    EXPECT_EQ(image.data, read_file(rendered_png(product().icons_dir, size)));

    const IconDirectoryEntry& entry = group.entries[i];
    EXPECT_EQ(entry.id, id);
    expect_entry_of_size(entry, size);
    EXPECT_EQ(entry.bytes, image.data.size());
  }
}

TEST_P(WindowsResources, VersionHasTheFixedPartTheSixStringsAndTheTranslation) {
  const VersionNode root = read_version_info(find(rt_version, 1).data);
  EXPECT_EQ(root.key, u"VS_VERSION_INFO");
  EXPECT_EQ(root.type, 0);

  // Thirteen 32-bit values in stored order, 13 x 4 = 52 bytes, which the reader below takes one
  // after another. A version fills two of them, with major in the high half of the first and minor
  // in the low half, so 0.1 is 0x00000001.
  const std::pair<const char*, std::uint32_t> fixed_part[] = {
      {"signature", 0xFEEF04BD},
      {"structure version", 0x00010000},
      {"file version 0.1", 0x00000001},
      {"file version .0.0", 0x00000000},
      {"product version 0.1", 0x00000001},
      {"product version .0.0", 0x00000000},
      {"flags mask", 0},
      {"flags", 0},
      {"operating system VOS_NT_WINDOWS32", 0x00040004},
      {"file type VFT_APP", 1},
      {"subtype", 0},
      {"date, high", 0},
      {"date, low", 0},
  };
  ByteReader fixed(root.value);
  for (const auto& [field, value] : fixed_part) {
    EXPECT_EQ(fixed.u32(), value) << field;
  }
  EXPECT_TRUE(fixed.at_end()) << "the fixed part is not 52 bytes";

  ASSERT_EQ(root.children.size(), 2u);
  const VersionNode& strings = root.children[0];
  EXPECT_EQ(strings.key, u"StringFileInfo");
  ASSERT_EQ(strings.children.size(), 1u) << "more than one string table";
  const VersionNode& table = strings.children[0];
  // Eight hex digits: language 0000, then code page 04B0, which is 1200, UTF-16. The Translation
  // value below must state the same pair, because Windows programs build this key from it to look
  // strings up.
  EXPECT_EQ(table.key, u"000004B0");

  // The names are ASCII, so they widen byte by byte.
  const std::u16string name(product().name.begin(), product().name.end());
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"CompanyName", u"orvane"}, {u"FileDescription", name},
      {u"FileVersion", u"0.1.0"},  {u"LegalCopyright", u"© 2026 Orvane"},
      {u"ProductName", name},      {u"ProductVersion", u"0.1.0"},
  };
  // A vector lets the comparison catch a wrong order or a repeated key, which a map would hide.
  std::vector<std::pair<std::u16string, std::u16string>> found;
  for (const auto& entry : table.children) {
    EXPECT_TRUE(entry.children.empty());
    found.emplace_back(entry.key, entry.text());
  }
  EXPECT_EQ(found, expected);

  const VersionNode& variables = root.children[1];
  EXPECT_EQ(variables.key, u"VarFileInfo");
  ASSERT_EQ(variables.children.size(), 1u);
  const VersionNode& translation = variables.children[0];
  EXPECT_EQ(translation.key, u"Translation");
  EXPECT_EQ(translation.type, 0);
  EXPECT_EQ(translation.value, (Bytes{0x00, 0x00, 0xB0, 0x04})) << "language 0, code page 1200";
}

TEST_P(WindowsResources, ManifestDeclaresOnlyTheCommonControlsDependency) {
  const Bytes& data = find(rt_manifest, 1).data;
  const std::string text(data.begin(), data.end());

  std::vector<std::string> elements;
  // Needs a letter straight after the bracket, so closing tags and the XML declaration do not
  // count. One further element lengthens the list and fails the comparison.
  const std::regex element(R"(<([A-Za-z][\w:.-]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), element);
       it != std::sregex_iterator(); ++it) {
    elements.push_back((*it)[1]);
  }
  EXPECT_EQ(elements, (std::vector<std::string>{"assembly", "dependency", "dependentAssembly",
                                                "assemblyIdentity"}));

  std::smatch identity;
  ASSERT_TRUE(std::regex_search(text, identity, std::regex(R"(<assemblyIdentity([^>]*)/>)")));
  std::map<std::string, std::string> attributes;
  // A named copy, because the regex iterators below point into the string they search.
  const std::string listed = identity[1];
  // The raw string needs its own delimiter, since the pattern contains a closing parenthesis
  // followed by a quote, which would end a plain one.
  const std::regex attribute(R"re(([\w:]+)="([^"]*)")re");
  for (auto it = std::sregex_iterator(listed.begin(), listed.end(), attribute);
       it != std::sregex_iterator(); ++it) {
    attributes[(*it)[1]] = (*it)[2];
  }
  EXPECT_EQ(attributes, (std::map<std::string, std::string>{
                            {"type", "win32"},
                            {"name", "Microsoft.Windows.Common-Controls"},
                            {"version", "6.0.0.0"},
                            {"processorArchitecture", "*"},
                            {"publicKeyToken", "6595b64144ccf1df"},
                            {"language", "*"},
                        }));
  // The element list ignores attributes, so the root's namespace and manifest version are matched
  // here as exact text.
  EXPECT_NE(
      text.find(R"(<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">)"),
      std::string::npos);
}

// Runs each test above once per built product. gtest wants unique suffixes of letters, digits and
// underscores, so key_of has to give such names.
INSTANTIATE_TEST_SUITE_P(Products, WindowsResources, ::testing::ValuesIn(built_products()),
                         [](const auto& row) { return key_of(row.param); });

}  // namespace
}  // namespace resources
