#pragma once
// The identity of a body part inside its robot (the name of the part's parent
// object and the part's kind; the record itself travels in fire messages and
// saves) and its text form: Name, one blank, the name of the kind. Also the
// voxel the fire code queues to burn away.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "voxels/MechBodyPartType.h"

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

// The value's name ("Torso"); empty for a value outside the list.
std::string_view MechBodyPartTypeName(MechBodyPartType type);

inline MechBodyPartID MakeMechBodyPartID(std::string name, MechBodyPartType type) {
  return MechBodyPartID(std::move(name), static_cast<int>(type));
}
inline MechBodyPartType TypeOf(const MechBodyPartID& id) { return static_cast<MechBodyPartType>(id.Type); }
// Name, one blank, then the name of the type value (its number when it has none).
std::string ToString(const MechBodyPartID& id);
// The string hash of the text form.
std::size_t GetHashCode(const MechBodyPartID& id);
