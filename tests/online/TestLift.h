#pragma once
// A lift for the online tests: the arena at the origin, the upgrade room 20
// below (where the lift stands) and the start area 40 below, with its manager.

#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "engine/core/GameObject.h"

namespace onlinetest {

inline ArenaLiftManager* MakeLift() {
  using engine::Vector3;
  engine::GameObject* object = engine::GameObject::Create("Lift");
  object->SetActive(false);
  object->transform()->SetPosition(Vector3(0, -20, 0));
  ArenaLift* lift = object->AddComponent<ArenaLift>();
  lift->UpPosition = engine::GameObject::Create("Up")->transform();
  lift->UpgradeRoomPosition = engine::GameObject::Create("UpgradeRoom")->transform();
  lift->UpgradeRoomPosition->SetPosition(Vector3(0, -20, 0));
  lift->StartPosition = engine::GameObject::Create("StartArea")->transform();
  lift->StartPosition->SetPosition(Vector3(0, -40, 0));
  object->SetActive(true);
  auto* lifts = engine::GameObject::Create("LiftManager")->AddComponent<ArenaLiftManager>();
  lifts->Lift = lift;
  return lifts;
}

}  // namespace onlinetest
