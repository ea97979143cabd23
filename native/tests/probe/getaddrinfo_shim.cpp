// Preloaded into a probe to stand for a name server: one name whose lookup
// does not end in any useful time, one that does not exist, and the system's
// own lookup for every other.
#include <dlfcn.h>
#include <netdb.h>
#include <unistd.h>

#include <string_view>

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result) {
  const std::string_view name = node != nullptr ? node : "";
  if (name == "pendura.invalid") {
    // Long past any limit, yet bounded, should a test leave the process be.
    ::sleep(60);
  }
  if (name == "inexistente.invalid") return EAI_NONAME;
  using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
  static const auto system_lookup = reinterpret_cast<Lookup>(::dlsym(RTLD_NEXT, "getaddrinfo"));
  return system_lookup(node, service, hints, result);
}
