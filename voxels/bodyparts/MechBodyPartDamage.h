#pragma once
// The damage of one body part carried between levels: whether it is severed
// or damaged and which voxels were cut away.

#include <vector>

#include "core/persistence/JsonMapping.h"
#include "voxels/CubrixPoint.h"
#include "voxels/MechBodyPartType.h"
#include "voxels/bodyparts/MechBodyPartID.h"

struct MechBodyPartDamage {
  MechBodyPartID BodyPartID;
  bool IsSevered = false;
  bool IsDamaged = false;
  std::vector<Cubrix::CubrixPoint> HiddenVoxels;
};

template <>
struct JsonRecordTraits<MechBodyPartID> {
  static constexpr std::string_view name = "MechBodyPartID";
  template <class V>
  static void members(V& v) {
    v.field("Name", &MechBodyPartID::Name);
    v.field("Type", &MechBodyPartID::Type);
  }
};

template <>
struct JsonRecordTraits<Cubrix::CubrixPoint> {
  static constexpr std::string_view name = "CubrixPoint";
  template <class V>
  static void members(V& v) {
    v.field("X", &Cubrix::CubrixPoint::X);
    v.field("Y", &Cubrix::CubrixPoint::Y);
    v.field("Z", &Cubrix::CubrixPoint::Z);
  }
};

VORNAK_JSON_RECORD(MechBodyPartDamage, BodyPartID, IsSevered, IsDamaged, HiddenVoxels)
