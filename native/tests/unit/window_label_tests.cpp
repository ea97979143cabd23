#include <gtest/gtest.h>

#include <string>

#include "window_label.hpp"

namespace {

std::string label_of(const std::string& address) {
  const auto url = shell::Url::parse(address);
  EXPECT_TRUE(url) << address;
  return url ? orvane::window_label(*url) : std::string();
}

struct LabelCase {
  const char* address;
  const char* label;
};

}  // namespace

TEST(WindowLabel, FollowsThePathAlone) {
  const LabelCase cases[] = {
      // Query and fragment play no part, nor does the server.
      {"http://192.168.1.140:8080/relatorios/diario?dia=1", "jrelatorios-diario"},
      {"http://192.168.1.140:8080/relatorios/diario?dia=2", "jrelatorios-diario"},
      {"http://10.0.0.7/relatorios/diario", "jrelatorios-diario"},
      {"http://servidor:8080/relatorios/diario#hoje", "jrelatorios-diario"},
      {"http://servidor:8080/relatorios/diario?x=1#hoje", "jrelatorios-diario"},
      // Paths that differ only in punctuation share a window.
      {"http://servidor/relatorios-diario", "jrelatorios-diario"},
      {"http://servidor/relatorios_diario/", "jrelatorios-diario"},
      {"http://servidor/relatorios//diario.html", "jrelatorios--diario-html"},
      // Nothing but punctuation: all such pages share the window "j".
      {"http://servidor/", "j"},
      {"http://servidor", "j"},
      {"http://servidor/-/_/.?q=abc", "j"},
      {"http://servidor/?q=abc#x", "j"},
      // Percent-encoding is kept, not decoded.
      {"http://servidor/relat%C3%B3rio", "jrelat-C3-B3rio"},
      // A raw character outside ASCII is one character, so one "-".
      {"http://servidor/relat\xC3\xB3rio", "jrelat-rio"},
      {"http://servidor/a\xE2\x82\xAC"
       "b",
       "ja-b"},
      {"http://servidor/a\xF0\x9F\x93\xBA"
       "b",
       "ja-b"},
      // Bytes that form no character count one each.
      {"http://servidor/a\xB3"
       "b",
       "ja-b"},
      {"http://servidor/a\xC3\xB3\xB3"
       "b",
       "ja--b"},
      // Letters keep their case.
      {"http://servidor/Relatorios/Diario", "jRelatorios-Diario"},
      {"about:blank", "jblank"},
  };
  for (const auto& c : cases) EXPECT_EQ(label_of(c.address), c.label) << c.address;
}

TEST(WindowLabel, HoldsOnlyLabelCharactersAndNeverNamesTheMainWindow) {
  const char* addresses[] = {"http://servidor/principal", "http://servidor/%20a%20/",
                             "http://servidor/\xC3\xA7\xC3\xA3o", "http://servidor/~user/x;y=1"};
  for (const char* address : addresses) {
    const auto label = label_of(address);
    EXPECT_NE(label, "principal") << address;
    EXPECT_EQ(label.front(), 'j') << address;
    EXPECT_EQ(label.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                      "0123456789-"),
              std::string::npos)
        << address << " gave " << label;
    EXPECT_NE(label.back(), '-') << address;
  }
}
