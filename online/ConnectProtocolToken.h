#pragma once
// What a client tells a match server when it connects: the kind of game it
// asked for, the exclusivity of the match, the matchmaker's ticket and the
// co-op challenge id.

#include <string>

#include "engine/net/ProtocolToken.h"
#include "online/GameRequestType.h"

class ConnectProtocolToken : public engine::net::IProtocolToken {
 public:
  ::GameRequestType GameRequestType = ::GameRequestType::RandomDuel;
  int Exclusivity = 0;
  std::string MatchMakingTicket;
  std::string ChallengeID;

  void Write(engine::net::Packet& packet) const override {
    packet.WriteInt(static_cast<int>(GameRequestType));
    packet.WriteInt(Exclusivity);
    packet.WriteString(MatchMakingTicket);
    packet.WriteString(ChallengeID);
  }
  void Read(engine::net::Packet& packet) override {
    GameRequestType = static_cast<::GameRequestType>(packet.ReadInt());
    Exclusivity = packet.ReadInt();
    MatchMakingTicket = packet.ReadString();
    ChallengeID = packet.ReadString();
  }
};
