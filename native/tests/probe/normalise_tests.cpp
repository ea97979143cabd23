#include <gtest/gtest.h>

#include "normalise.hpp"

namespace orvane {
namespace {

struct Row {
  std::string name;
  std::string address;
  std::string base;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be shown as
// raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class Normalise : public ::testing::TestWithParam<Row> {};

TEST_P(Normalise, GivesTheBaseUrl) { EXPECT_EQ(normalise(GetParam().address), GetParam().base); }

INSTANTIATE_TEST_SUITE_P(
    Table, Normalise,
    ::testing::Values(
        Row{"BareAddress", "192.168.1.140", "http://192.168.1.140:8080"},
        Row{"SpacesAndSlashAround", "  192.168.1.140/  ", "http://192.168.1.140:8080"},
        Row{"OwnPort", "192.168.1.140:9000", "http://192.168.1.140:9000"},
        Row{"SlashesAfterThePort", "192.168.1.140:8080///", "http://192.168.1.140:8080"},
        Row{"SchemeWithoutPort", "http://192.168.1.140", "http://192.168.1.140:8080"},
        Row{"BaseUrl", "http://192.168.1.140:8080", "http://192.168.1.140:8080"},
        Row{"SchemeInCapitals", "HTTP://192.168.1.140//", "HTTP://192.168.1.140:8080"},
        Row{"Https", "https://192.168.1.140", "https://192.168.1.140:8080"},
        Row{"PathBeforeThePort", "192.168.1.140/painel", "http://192.168.1.140/painel:8080"},
        Row{"Ipv6Literal", "[fe80::1]", "http://[fe80::1]"},
        Row{"SpaceBeforeTheSlash", "192.168.1.140 /", "http://192.168.1.140 :8080"},
        Row{"Empty", "", "http://:8080"},
        Row{"AsciiWhiteSpaceOnly", " \t\r\n\v\f ", "http://:8080"},
        // Every other White_Space character, at both ends.
        Row{"UnicodeWhiteSpaceAround",
            "\u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009"
            "\u200A\u2028\u2029\u202F\u205F\u3000192.168.1.140\u3000\u00A0\u0085",
            "http://192.168.1.140:8080"},
        // Not White_Space, though they look empty.
        Row{"LookalikesAreNotWhiteSpace", "\u200B192.168.1.140\uFEFF",
            "http://\u200B192.168.1.140\uFEFF:8080"},
        // A byte that is not UTF-8 is kept, and stops the trim.
        Row{"InvalidByteAtTheEnd", "192.168.1.140\xFF ", "http://192.168.1.140\xFF:8080"},
        Row{"InvalidByteAtTheStart", " \xA0servidor", "http://\xA0servidor:8080"},
        Row{"SpaceInside", "a b", "http://a b:8080"},
        Row{"UserInformation", "operador@servidor", "http://operador@servidor:8080"},
        Row{"Query", "servidor?canal=1", "http://servidor?canal=1:8080"},
        Row{"EmptyPort", "servidor:", "http://servidor:"},
        Row{"PieceUpToTheNextSeparator", "a://b://c:1", "a://b://c:1:8080"},
        Row{"PortBeforeTheNextSeparator", "a://b:1://c", "a://b:1://c"},
        Row{"EmptyScheme", "://servidor", "://servidor:8080"}),
    [](const auto& row) { return row.param.name; });

// A base URL that is stored and normalised again must not gain a second port or scheme.
TEST(NormaliseOfABaseUrl, GivesItBack) {
  for (const std::string address : {"192.168.1.140", "HTTP://servidor.local//", "  10.0.0.7:9000/",
                                    "[::1]:8080", "https://orvane"}) {
    const std::string base = normalise(address);
    EXPECT_EQ(normalise(base), base) << address;
  }
}

}  // namespace
}  // namespace orvane
