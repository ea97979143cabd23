#include "commands.hpp"

#include "config.hpp"

namespace orvane {

bool handle_command(shell::Call& call) {
  if (call.command == "produto") {
    call.responder.resolve(std::string(product_key));
    return true;
  }
  return false;
}

}  // namespace orvane
