// Decodes arbitrary bytes as each protocol token of online play (a byte block
// and a framed token), and as the properties of one type of the game's
// network schema, every state, event, command and command data type alike.
// Nothing may crash, read out of bounds, allocate without bound or hit
// undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "engine/net/NetCommand.h"
#include "engine/net/NetObject.h"
#include "engine/net/Packet.h"
#include "engine/net/ProtocolToken.h"
#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetTypeCatalogue.h"
#include "online/ProtocolTokenRegistration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::net;
  static const std::vector<const TypeDescriptor*> types = [] {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    ProtocolTokenRegistration::RegisterAll();
    return NetTypeCatalogue::All();
  }();
  const std::span<const std::uint8_t> bytes(data, size);
  TokenPtr token;
  TokenFromBytes(bytes, token);
  if (size > static_cast<std::size_t>(Packet::kMaxBytes)) return 0;
  {
    Packet packet(bytes);
    ReadToken(packet);
  }
  if (size < 2) return 0;
  // The first byte picks a token class for the content that follows.
  if (TokenPtr t =
          ProtocolTokenRegistry::Create(static_cast<std::uint8_t>(data[0] % (ProtocolTokenRegistry::Count() + 1)))) {
    Packet packet(bytes.subspan(1));
    t->Read(packet);
  }
  // The second byte picks a schema type for the rest.
  if (types.empty()) return 0;
  const TypeDescriptor& meta = *types[data[1] % types.size()];
  NetObject* object = meta.Create();
  if (!object) return 0;
  Packet packet(bytes.subspan(2));
  if (auto* command = dynamic_cast<NetCommand*>(object)) {
    if (command->input().ReadAll(packet)) command->result().ReadAll(packet);
  } else {
    object->ReadAll(packet);
  }
  meta.Return(object);
  return 0;
}
