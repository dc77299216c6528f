#pragma once
// Our packet layout. Every datagram starts with the protocol magic, the
// protocol version and the packet kind; a peer of another version is refused.
//
//   data packet: sequence(16) ack(16) ackBits(32) serverFrame(32) reliableAck(16)
//                (the server's frame counts up from 0; a negative one is malformed)
//                then messages, each a 4-bit kind, until End:
//     Reliable   seq(16) bits(16) payload: kind(4) + body, delivered in order once
//     Unreliable bits(16) payload: an event
//     Command    bits(16) payload: kind(4) + a controller's move command; each
//                command goes in every packet while it is one of the last
//                kCommandRedundancy made, the owner takes each sequence once
//     State      entity id, bits(16), count(5), count x (index, value)
//   handshake packets carry one token block: length(16) then class id + content.

#include <cstdint>
#include <limits>

namespace engine::net::wire {

constexpr std::uint32_t kMagic = 0x564E;  // 16 bits
constexpr std::uint32_t kVersion = 2;     // 8 bits
constexpr int kKindBits = 4;
// The server's frame stops here (414 days at 60 ticks a second) rather than overflow.
constexpr int kMaxServerFrame = std::numeric_limits<std::int32_t>::max();

enum class PacketKind : std::uint8_t {
  Invalid = 0,
  ConnectRequest = 1,
  Accept = 2,
  Refuse = 3,
  Disconnect = 4,
  Data = 5
};

enum class MessageKind : std::uint8_t { End = 0, Reliable = 1, Unreliable = 2, State = 3, Command = 4 };

// How many of a controller's newest commands each packet carries: a lost packet's commands come with the next ones
// instead of waiting for a resend; a command is lost only when every packet it rode in is lost.
constexpr int kCommandRedundancy = 12;

enum class ReliableKind : std::uint8_t {
  GlobalEvent = 1,
  EntityEvent = 2,
  Create = 3,
  Destroy = 4,
  Control = 5,
  Command = 6,
  CommandResult = 7,
  SceneLoad = 8,
  SceneLoaded = 9,
};

constexpr int kHeaderBits = 16 + 8 + kKindBits;
constexpr int kDataHeaderBits = kHeaderBits + 16 + 16 + 32 + 32 + 16;
// The largest reliable payload that fits a packet beside the header and framing.
constexpr int kMaxMessageBits = 1200 * 8 - kDataHeaderBits - (kKindBits + 32) - kKindBits;
constexpr int kTypeIdBits = 16;
constexpr int kTargetBits = 3;

}  // namespace engine::net::wire
