#pragma once
// The voxels a fire has set burning, per robot and body part, with the seconds
// each has left before it burns away. Times travel relative to the writer's
// game time and are made absolute again with the reader's, so the two peers'
// clocks need not agree.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/net/NetworkId.h"
#include "engine/net/ProtocolToken.h"
#include "voxels/bodyparts/MechBodyPartID.h"

class FireSpreadToken : public engine::net::IProtocolToken {
 public:
  using PartMap = std::map<MechBodyPartID, std::vector<VoxelBeingDestroyed>>;
  struct IdOrder {
    bool operator()(engine::net::NetworkId a, engine::net::NetworkId b) const { return a.Packed() < b.Packed(); }
  };
  using Dictionary = std::map<engine::net::NetworkId, PartMap, IdOrder>;

  Dictionary FireSpreadDictionary;

  // The game clock both sides measure against (game time by default).
  static std::function<float()> CurrentTime;
  // The particle delay a received voxel starts with (the weapons code sets it
  // to the time between fire particles with its random offset).
  static std::function<float()> TimeToEmitParticle;

  void Write(engine::net::Packet& packet) const override;
  // Any failure leaves an empty dictionary.
  void Read(engine::net::Packet& packet) override;
};
