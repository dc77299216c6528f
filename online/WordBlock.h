#pragma once
// A block of 32-bit words that travels as one run of bytes: the same bytes,
// least significant first, that a WriteInt of each word gives, for one packet
// call a block instead of one a word. Lists of ints and floats go through it.

#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "engine/net/Packet.h"

class WordBlock {
 public:
  static constexpr int kWords = 64;

  void Put(int index, std::uint32_t word) {
    std::uint8_t* const at = &_bytes[static_cast<std::size_t>(index) * 4];
    at[0] = static_cast<std::uint8_t>(word);
    at[1] = static_cast<std::uint8_t>(word >> 8);
    at[2] = static_cast<std::uint8_t>(word >> 16);
    at[3] = static_cast<std::uint8_t>(word >> 24);
  }
  void PutInt(int index, std::int32_t value) { Put(index, static_cast<std::uint32_t>(value)); }
  void PutFloat(int index, float value) { Put(index, std::bit_cast<std::uint32_t>(value)); }

  std::uint32_t Get(int index) const {
    const std::uint8_t* const at = &_bytes[static_cast<std::size_t>(index) * 4];
    return at[0] | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) | (std::uint32_t{at[3]} << 24);
  }
  std::int32_t GetInt(int index) const { return static_cast<std::int32_t>(Get(index)); }
  float GetFloat(int index) const { return std::bit_cast<float>(Get(index)); }

  // The first `words` words (at most kWords).
  void WriteTo(engine::net::Packet& packet, int words) const {
    packet.WriteBytes(std::span(_bytes).first(static_cast<std::size_t>(words) * 4));
  }
  // False (and the packet failed) when fewer bytes remain.
  bool ReadFrom(engine::net::Packet& packet, int words) {
    return packet.ReadBytes(std::span(_bytes).first(static_cast<std::size_t>(words) * 4));
  }

 private:
  std::array<std::uint8_t, 4 * kWords> _bytes{};
};
