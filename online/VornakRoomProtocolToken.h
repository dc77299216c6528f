#pragma once
// The room token of a hosted game: the game version the room was made for.
// Registered so that class ids line up on every peer; the client never makes
// or reads one.

#include <string>

#include "engine/net/ProtocolToken.h"

class VornakRoomProtocolToken : public engine::net::IProtocolToken {
 public:
  std::string VersionIdentifier;

  void Write(engine::net::Packet& packet) const override { packet.WriteString(VersionIdentifier); }
  void Read(engine::net::Packet& packet) override { VersionIdentifier = packet.ReadString(); }
};
