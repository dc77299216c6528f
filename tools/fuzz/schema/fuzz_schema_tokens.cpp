// Decodes arbitrary bytes as each protocol token of online play (a byte block
// and a framed token), and as the properties of the humanoid robot state and
// of the humanoid move command's input and result. Nothing may crash, read
// out of bounds or allocate without bound.
#include <cstddef>
#include <cstdint>

#include "engine/net/Packet.h"
#include "engine/net/ProtocolToken.h"
#include "net/schema/commands/FPMoveCommand.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "online/ProtocolTokenRegistration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::net;
  static const bool registered = [] {
    ProtocolTokenRegistration::RegisterAll();
    return true;
  }();
  (void)registered;
  const std::span<const std::uint8_t> bytes(data, size);
  TokenPtr token;
  TokenFromBytes(bytes, token);
  if (size > static_cast<std::size_t>(Packet::kMaxBytes)) return 0;
  {
    Packet packet(bytes);
    ReadToken(packet);
  }
  // The first byte picks a token class for the content that follows.
  if (size > 0) {
    if (TokenPtr t = ProtocolTokenRegistry::Create(static_cast<std::uint8_t>(data[0] % 9))) {
      Packet packet(bytes.subspan(1));
      t->Read(packet);
    }
  }
  {
    Packet packet(bytes);
    FirstPersonMoverState state(FirstPersonMoverState_Meta::Instance());
    state.ReadAll(packet);
  }
  {
    Packet packet(bytes);
    FPMoveCommandInput input(FPMoveCommandInput_Meta::Instance());
    input.ReadAll(packet);
    FPMoveCommandResult result(FPMoveCommandResult_Meta::Instance());
    result.ReadAll(packet);
  }
  return 0;
}
