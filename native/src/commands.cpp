#include "commands.hpp"

#include "address_check.hpp"
#include "normalise.hpp"
#include "probe.hpp"
#include "product.hpp"

namespace orvane {

namespace {

void testar_servidor(shell::Call& call) {
  const auto address = call.string_argument("endereco");
  if (!address) {
    call.responder.reject(address.error().message);
    return;
  }
  // Where the check and the window would read two servers, neither asks.
  if (auto refusal = address_refusal(normalise(address.value()))) {
    call.responder.reject(*refusal);
    return;
  }
  // The check waits on the loop, so the windows keep drawing meanwhile; the
  // bridge keeps it until it answers.
  call.pending = probe(*call.loop, address.value(),
                       [responder = call.responder](const ProbeOutcome& outcome) mutable {
                         if (outcome) {
                           responder.resolve(outcome.value().to_json());
                         } else {
                           responder.reject(outcome.error().message);
                         }
                       });
}

// The operator removed the server: what its pages stored goes with it, so
// that nothing of it greets whatever answers on that address later.
void esquecer_servidor(shell::Call& call) {
  const auto base = call.string_argument("base");
  if (!base) {
    call.responder.reject(base.error().message);
    return;
  }
  if (!call.server_data) {
    call.responder.resolve(nullptr);
    return;
  }
  call.server_data->forget(base.value(),
                           [responder = call.responder]() mutable { responder.resolve(nullptr); });
}

}  // namespace

std::vector<shell::CommandDeclaration> declared_commands() {
  return {{"produto", commands_set},
          {"testar_servidor", commands_set},
          {"esquecer_servidor", commands_set}};
}

bool handle_command(shell::Call& call) {
  if (call.command == "produto") {
    call.responder.resolve(std::string(this_product.key));
    return true;
  }
  if (call.command == "testar_servidor") {
    testar_servidor(call);
    return true;
  }
  if (call.command == "esquecer_servidor") {
    esquecer_servidor(call);
    return true;
  }
  return false;
}

}  // namespace orvane
