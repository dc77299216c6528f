#pragma once
// A list of unsigned 64-bit ids (workshop levels of a custom game).

#include <cstdint>
#include <vector>

#include "engine/net/ProtocolToken.h"

class ULongListToken : public engine::net::IProtocolToken {
 public:
  std::vector<std::uint64_t> LongList;

  ULongListToken() = default;
  explicit ULongListToken(std::vector<std::uint64_t> ids) : LongList(std::move(ids)) {}

  void Write(engine::net::Packet& packet) const override;
  void Read(engine::net::Packet& packet) override;
};
