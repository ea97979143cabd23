// Base URLs that the check and the window would read as different servers
// are refused, with the reason in the operator's words; the rest pass.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "address_check.hpp"
#include "normalise.hpp"

namespace orvane {
namespace {

// One case of the table: `name` becomes the test's name, and `refusal` holds the exact text
// expected, or nothing when the address must pass.
struct Row {
  std::string name;
  std::string address;  // as typed
  std::optional<std::string> refusal;
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// This reason wins over the one for credentials: the row BackslashBeforeAt has both a backslash
// and an @, and expects this text.
const std::string backslash = "O endereço tem uma barra invertida (\\). Use a barra comum (/).";
const std::string control =
    "O endereço tem caracteres de controle, como tabulação ou quebra de linha.";
const std::string credentials =
    "O endereço não pode levar usuário e senha. Digite só o endereço do servidor: ele mesmo "
    "pede o login, se precisar.";
// Expected for a % inside the brackets of an IPv6 literal, whether it is written "%25eth0" or
// plainly "%lo"; a % in a host name gets the next text instead.
const std::string zone =
    "O endereço IPv6 não pode levar a zona da placa de rede (%). Use um endereço sem zona ou o "
    "nome do servidor.";
const std::string encoded = "O nome do servidor não pode ter caracteres codificados (%).";
// Concerns the host alone: "estúdio.local" is refused, while "/relatório" after a plain host
// passes.
const std::string non_ascii =
    "O nome do servidor só pode ter letras sem acento, números, pontos e hífens.";

class AddressRefusal : public ::testing::TestWithParam<Row> {};

TEST_P(AddressRefusal, RefusesWhatTheTwoReadApart) {
  EXPECT_EQ(address_refusal(normalise(GetParam().address)), GetParam().refusal);
}

// Each refusal text has at least one row, and the rows that pass sit close to the refused ones, so
// a rule made too wide shows up as well as one made too narrow. The last argument names the tests
// after the rows, so a new row needs a unique name of letters and digits, without spaces or
// hyphens.
INSTANTIATE_TEST_SUITE_P(Table, AddressRefusal,
                         ::testing::Values(
                             // The check's client reads "127.0.0.1:9001\" as a user name and asks
                             // port 9000; the engine reads "\" as "/" and opens port 9001.
                             Row{"BackslashBeforeAt", "127.0.0.1:9001\\@127.0.0.1:9000", backslash},
                             Row{"BackslashInPath", "http://127.0.0.1:9000\\painel", backslash},
                             Row{"TabInPort", "127.0.0.1:90\t01", control},
                             Row{"LineBreakInHost", "127.0.0.1\n.example:9000", control},
                             Row{"UserAndPassword", "operador:senha@192.168.1.140:8080",
                                 credentials},
                             Row{"UserOnly", "http://operador@192.168.1.140", credentials},
                             Row{"AtAfterAnotherAt", "a@b@192.168.1.140", credentials},
                             Row{"IPv6Zone", "[fe80::1%25eth0]:8080", zone},
                             Row{"IPv6ZoneUnencoded", "http://[::1%lo]:9000", zone},
                             Row{"EncodedHost", "127%2e0.0.1:9000", encoded},
                             Row{"NonAsciiHost", "estúdio.local:9000", non_ascii},
                             // What both read alike passes, the spaces and odd ports that the
                             // check then fails among them.
                             Row{"BareAddress", "192.168.1.140", std::nullopt},
                             Row{"Ipv6Literal", "[fe80::1]", std::nullopt},
                             Row{"Ipv6LiteralWithPort", "http://[::1]:9000", std::nullopt},
                             Row{"HostName", "http://playout-1.estudio.local:9000", std::nullopt},
                             Row{"PathAfterTheHost", "192.168.1.140/painel", std::nullopt},
                             Row{"AtInThePath", "192.168.1.140:8080/x@y", std::nullopt},
                             Row{"AtInTheQuery", "192.168.1.140:8080?@127.0.0.1", std::nullopt},
                             Row{"NonAsciiInThePath", "192.168.1.140:8080/relatório", std::nullopt},
                             Row{"SpaceBeforeTheSlash", "192.168.1.140 /", std::nullopt},
                             Row{"Empty", "", std::nullopt}),
                         [](const ::testing::TestParamInfo<Row>& row) { return row.param.name; });

}  // namespace
}  // namespace orvane
