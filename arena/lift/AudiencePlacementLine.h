#pragma once
// A row of seats in the stands, from one point to another, in one of the
// three tiers; and the holder of the normal and VIP rows.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class AudiencePlacementLine : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> StartPos;
  engine::Ref<engine::Transform> EndPos;
  bool IsLower = false;
  bool IsMiddle = false;
  bool IsTop = false;

  // The seats every `spacing` metres, both ends included (appended to `seats`).
  void AppendSeats(float spacing, std::vector<engine::Vector3>& seats) const;
};

class AudienceRoot2019 : public engine::Behaviour {
 public:
  std::vector<engine::Ref<AudiencePlacementLine>> NormalPlacementLines;
  std::vector<engine::Ref<AudiencePlacementLine>> VipPlacementLines;
};
