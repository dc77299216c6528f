#pragma once
// Bounds the token readers apply to counts read off the wire: a count must not
// be negative, must fit in what remains of the packet and must not exceed what
// a token of the package's maximum size could hold.

#include "engine/net/Packet.h"
#include "engine/net/ProtocolToken.h"

namespace ProtocolTokenLimits {

// The most elements of the given wire size that fit in one token.
constexpr int MaxElements(int bytesPerElement) { return engine::net::MaxTokenBytes() / bytesPerElement; }

// Reads a 32-bit count of elements of bytesPerElement each; 0 and a failed
// packet when the count is negative or impossible.
inline int ReadCount(engine::net::Packet& packet, int bytesPerElement) {
  return packet.ReadCount(bytesPerElement * 8, MaxElements(bytesPerElement));
}

}  // namespace ProtocolTokenLimits
