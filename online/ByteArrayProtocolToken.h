#pragma once
// A raw block of bytes (a chunk of a streamed level).

#include <cstdint>
#include <vector>

#include "engine/net/ProtocolToken.h"

class ByteArrayProtocolToken : public engine::net::IProtocolToken {
 public:
  std::vector<std::uint8_t> ByteArray;

  ByteArrayProtocolToken() = default;
  explicit ByteArrayProtocolToken(std::vector<std::uint8_t> bytes) : ByteArray(std::move(bytes)) {}

  void Write(engine::net::Packet& packet) const override;
  void Read(engine::net::Packet& packet) override;
};
