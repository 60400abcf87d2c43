#include "scc_login_prompts.h"

namespace scc {

std::optional<ChosenServer> AskConnectDialog(CSccApp&) { return std::nullopt; }

std::optional<LoginAnswer> AskLoginDialog(CSccApp&, const WireMessage&, const LoginRequest&) {
  return std::nullopt;
}

}  // namespace scc
