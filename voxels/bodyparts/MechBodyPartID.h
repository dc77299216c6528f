#pragma once
// The identity of a body part inside its robot: the name of the part's parent
// object and the part's kind. Keys saved damage, snapshots and damage events.
#include <cstddef>
#include <functional>
#include <string>

#include "voxels/bodyparts/MechBodyPartType.h"

class MechBodyPartID {
 public:
  std::string Name;
  MechBodyPartType Type = MechBodyPartType::None;

  MechBodyPartID() = default;
  MechBodyPartID(std::string name, MechBodyPartType type) : Name(std::move(name)), Type(type) {}

  // Name, one blank, the name of the type value.
  std::string ToString() const;
  std::size_t GetHashCode() const { return std::hash<std::string>{}(ToString()); }
  friend bool operator==(const MechBodyPartID& a, const MechBodyPartID& b) {
    return a.Type == b.Type && a.Name == b.Name;
  }
};

template <>
struct std::hash<MechBodyPartID> {
  std::size_t operator()(const MechBodyPartID& id) const noexcept { return id.GetHashCode(); }
};
