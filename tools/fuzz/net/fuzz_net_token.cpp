// Decodes arbitrary bytes as a token block, as a framed token, and as the
// properties of a state and an event.
#include <cstddef>
#include <cstdint>

#include "FuzzSchema.h"
#include "tests/engine/net/TestTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::net;
  static const bool registered = [] {
    testing::RegisterTokens();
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
  {
    Packet packet(bytes);
    testing::RobotState state(testing::RobotStateMeta());
    state.ReadAll(packet);
  }
  {
    Packet packet(bytes);
    testing::PingEvent event(testing::PingEventMeta());
    event.ReadAll(packet);
  }
  return 0;
}
