#pragma once
// A single-player session with the schema registered, and helpers that send
// one property through the encoder the way a peer would receive it.

#include <gtest/gtest.h>

#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "engine/net/Packet.h"
#include "net/schema/NetworkInternal_User.h"

class SchemaSession : public ::testing::Test {
 protected:
  void SetUp() override {
    NetworkInternal_User::Install();
    ASSERT_TRUE(session.StartSinglePlayer());
    engine::net::NetSession::SetActive(&session);
  }
  void TearDown() override {
    session.Shutdown();
    engine::net::ClearProcessNetworkState();
  }
  engine::net::NetSession session;
};

// Writes every property of `from` and reads them into `to` (both of one type).
inline void SendAll(const engine::net::NetObject& from, engine::net::NetObject& to) {
  engine::net::Packet packet(8192);
  from.WriteAll(packet);
  ASSERT_TRUE(packet.ok());
  engine::net::Packet in(packet.bytes(), 8192);
  ASSERT_TRUE(to.ReadAll(in));
}

// The wire bits of one property: its bit count and its value as an integer.
struct WireValue {
  int bits;
  std::uint64_t value;
};
inline WireValue WireOf(const engine::net::NetObject& object, int index) {
  engine::net::Packet packet(8192);
  object.WriteProperty(packet, index);
  engine::net::Packet in(packet.bytes(), 8192);
  const int bits = packet.bitPosition();
  return {bits, in.ReadBits(bits > 64 ? 64 : bits)};
}
