/*
 * Maps token classes to one-byte ids and frames tokens for the wire. Registration fills a
 * process-wide table, which writers search by a token's class and readers by the id they receive.
 * Both ways of reading, from inside a packet or from a separate byte block, go through
 * ReadContent, which creates the token and lets it read itself.
 */
#include "engine/net/ProtocolToken.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/Log.h"

namespace engine::net {
namespace {

struct TokenClasses {
  std::vector<ProtocolTokenRegistry::Factory> factories;  // index = id - 1
  std::unordered_map<std::type_index, std::uint8_t> ids;
};

TokenClasses& Classes() {
  // Built on first use, so registration also works from another file's static initialisers.
  static TokenClasses classes;
  return classes;
}

}  // namespace

std::uint8_t ProtocolTokenRegistry::RegisterType(std::type_index type, Factory factory) {
  auto& classes = Classes();
  if (const auto it = classes.ids.find(type); it != classes.ids.end()) return it->second;
  // The id must fit one byte and 0 is kept for "none", which leaves 1 to 255.
  if (classes.factories.size() >= 255) throw std::length_error("too many protocol token classes");
  classes.factories.push_back(std::move(factory));
  const auto id = static_cast<std::uint8_t>(classes.factories.size());
  classes.ids.emplace(type, id);
  return id;
}

std::uint8_t ProtocolTokenRegistry::IdOf(const IProtocolToken& token) {
  const auto& ids = Classes().ids;
  // typeid gives the token's actual class, so a class derived from a registered one needs its own
  // registration.
  const auto it = ids.find(std::type_index(typeid(token)));
  return it == ids.end() ? 0 : it->second;
}

TokenPtr ProtocolTokenRegistry::Create(std::uint8_t classId) {
  const auto& factories = Classes().factories;
  if (classId == 0 || classId > factories.size()) return nullptr;
  return factories[classId - 1u]();
}

int ProtocolTokenRegistry::Count() { return static_cast<int>(Classes().factories.size()); }

void ProtocolTokenRegistry::Clear() {
  Classes().factories.clear();
  // Both containers are emptied together, because an id left behind would point at a missing
  // factory. Numbering then restarts at 1.
  Classes().ids.clear();
}

namespace {

// Reads a token's content and checks it stayed within the size cap.
TokenPtr ReadContent(Packet& packet, std::uint8_t classId) {
  TokenPtr token = ProtocolTokenRegistry::Create(classId);
  if (!token) {
    packet.Fail();
    return nullptr;
  }
  const int start = packet.readPosition();
  token->Read(packet);
  // The size is measured after Read, from how far the cursor moved; the cap is 944 bytes, or 7552
  // bits.
  if (!packet.ok() || packet.readPosition() - start > MaxTokenBytes() * 8) {
    packet.Fail();
    return nullptr;
  }
  return token;
}

}  // namespace

void WriteToken(Packet& packet, const IProtocolToken* token) {
  const std::uint8_t id = token ? ProtocolTokenRegistry::IdOf(*token) : 0;
  if (token && id == 0) Debug::LogError("protocol token of an unregistered class sent as none");
  if (id == 0) {
    packet.WriteBool(false);
    return;
  }
  packet.WriteBool(true);
  packet.WriteByte(id);
  token->Write(packet);
}

TokenPtr ReadToken(Packet& packet) {
  // Null here can mean absent or a packet that ran out; packet.ok() tells them apart.
  if (!packet.ReadBool()) return nullptr;
  const std::uint8_t id = packet.ReadByte();
  if (!packet.ok()) return nullptr;
  return ReadContent(packet, id);
}

std::vector<std::uint8_t> TokenToBytes(const IProtocolToken& token) {
  const std::uint8_t id = ProtocolTokenRegistry::IdOf(token);
  if (id == 0) return {};
  // The capacity enforces the cap on the whole block, so the id byte leaves 943 bytes for content.
  Packet packet(MaxTokenBytes());
  packet.WriteByte(id);
  token.Write(packet);
  if (!packet.ok()) return {};
  const auto bytes = packet.bytes();
  return {bytes.begin(), bytes.end()};
}

bool TokenFromBytes(std::span<const std::uint8_t> bytes, TokenPtr& out) {
  out = nullptr;
  // An empty block means no token and counts as success, so callers must check the result as well
  // as out.
  if (bytes.empty()) return true;
  if (bytes.size() > static_cast<std::size_t>(MaxTokenBytes())) return false;
  Packet packet(bytes, MaxTokenBytes());
  const std::uint8_t id = packet.ReadByte();
  out = ReadContent(packet, id);
  return out != nullptr;
}

}  // namespace engine::net
