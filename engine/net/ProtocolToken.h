#pragma once
// Protocol tokens: byte-level payloads that write and read their own content
// with the Packet primitives. Token classes are registered once at network
// start, in a fixed order: the position (from 1) is the class id on the wire,
// so every peer must register the same classes in the same order.
//
// Framing inside a packet (event and state properties): one presence bit, then
// (when present) the 8-bit class id and the token's content. As a byte block of
// its own (connect, accept, refuse and disconnect tokens): the 8-bit class id
// and the content, no presence bit, at most MaxTokenBytes() long.
//
//   class ConnectToken : public engine::net::IProtocolToken {
//     void Write(Packet& p) const override { p.WriteString(ticket); }
//     void Read(Packet& p) override { ticket = p.ReadString(); }
//   };
//   ProtocolTokenRegistry::Register<ConnectToken>();   // id 1

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/net/Packet.h"

namespace engine::net {

// The token interface. Read must tolerate any input: the packet's bounds
// checks turn a short or malformed token into a failed packet.
class IProtocolToken {
 public:
  virtual ~IProtocolToken() = default;
  virtual void Write(Packet& packet) const = 0;
  virtual void Read(Packet& packet) = 0;
};

using TokenPtr = std::shared_ptr<IProtocolToken>;

// The registered token classes, in registration order.
class ProtocolTokenRegistry {
 public:
  using Factory = std::function<TokenPtr()>;

  // Registers T and returns its class id. Registering a class again keeps its
  // id; more than 255 classes is an error (std::length_error).
  template <class T>
  static std::uint8_t Register() {
    return RegisterType(std::type_index(typeid(T)), [] { return std::make_shared<T>(); });
  }
  static std::uint8_t RegisterType(std::type_index type, Factory factory);

  // 0 when the token's class is not registered.
  static std::uint8_t IdOf(const IProtocolToken& token);
  // A new token of the class id, or null when the id is unknown.
  static TokenPtr Create(std::uint8_t classId);
  static int Count();
  static void Clear();
};

// The largest token content a peer accepts: the packet size less 256 bytes.
constexpr int MaxTokenBytes() { return Packet::kMaxBytes - 256; }

// Presence bit, class id and content. A token of an unregistered class is
// written as absent (and logged).
void WriteToken(Packet& packet, const IProtocolToken* token);
// Null when absent. An unknown class id, a short token or one larger than
// MaxTokenBytes() fails the packet and gives null.
TokenPtr ReadToken(Packet& packet);

// Byte block: class id then content. Empty when the class is unregistered or
// the block would exceed MaxTokenBytes().
std::vector<std::uint8_t> TokenToBytes(const IProtocolToken& token);
// Null for an empty block; nullopt-like failure (null plus false) for a bad one.
bool TokenFromBytes(std::span<const std::uint8_t> bytes, TokenPtr& out);

}  // namespace engine::net
