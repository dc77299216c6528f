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

// The identity of a body part inside its robot: its name and kind.
struct MechBodyPartID {
  std::string Name;
  int Type = 0;  // a MechBodyPartType value

  MechBodyPartID() = default;
  MechBodyPartID(std::string name, int type) : Name(std::move(name)), Type(type) {}
  friend bool operator==(const MechBodyPartID& a, const MechBodyPartID& b) {
    return a.Name == b.Name && a.Type == b.Type;
  }
  friend bool operator<(const MechBodyPartID& a, const MechBodyPartID& b) {
    return std::tie(a.Type, a.Name) < std::tie(b.Type, b.Name);
  }
};

// A voxel queued to burn away.
struct VoxelBeingDestroyed {
  struct Point {
    std::int32_t X = 0, Y = 0, Z = 0;
  };
  Point VoxelPoint;
  float TimeToDestroy = 0.0f;  // game time at which it burns away
  float TimeToSpreadFire = 0.0f;
  float ProbabilityOfSpread = 0.0f;
  float TimeToEmitParticle = 0.0f;
  int FireSpreadDefinition = 0;
};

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
