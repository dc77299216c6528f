#pragma once
// The network id of an entity: a connection part and an entity part, packed
// into 64 bits (connection part in the low half). The zero id means "none".

#include <cstdint>
#include <functional>

namespace engine::net {

struct NetworkId {
  std::uint32_t connection = 0;
  std::uint32_t entity = 0;

  constexpr NetworkId() = default;
  constexpr NetworkId(std::uint32_t connectionPart, std::uint32_t entityPart)
      : connection(connectionPart), entity(entityPart) {}

  static constexpr NetworkId FromPacked(std::uint64_t packed) {
    return NetworkId(static_cast<std::uint32_t>(packed & 0xFFFFFFFFu), static_cast<std::uint32_t>(packed >> 32));
  }
  constexpr std::uint64_t Packed() const {
    return static_cast<std::uint64_t>(connection) | (static_cast<std::uint64_t>(entity) << 32);
  }
  constexpr bool IsZero() const { return connection == 0 && entity == 0; }
  constexpr explicit operator bool() const { return !IsZero(); }
  friend constexpr bool operator==(NetworkId, NetworkId) = default;
};

}  // namespace engine::net

template <>
struct std::hash<engine::net::NetworkId> {
  std::size_t operator()(engine::net::NetworkId id) const noexcept { return std::hash<std::uint64_t>{}(id.Packed()); }
};
