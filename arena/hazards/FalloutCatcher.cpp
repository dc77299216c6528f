#include "arena/hazards/FalloutCatcher.h"

#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "core/CacheManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/CloneManager.h"
#include "flow/levels/LevelManager.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"

void FalloutCatcher::OnTriggerStay(engine::Collider& other) {
  engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr) return;
  Character* robot = CacheManager::GetCharacter(body->transform());
  if (robot == nullptr || !robot->IsAlive()) return;
  if (const auto* humanoid = dynamic_cast<const FirstPersonMover*>(robot);
      humanoid != nullptr && humanoid->IsUsingAbility(UpgradeType::EnergyLaser))
    return;
  if (robot->IsClone()) {
    if (CloneManager* clones = CloneManager::Instance()) clones->PutAllClonesBackToStartingPositions();
    return;
  }
  const LevelManager* levels = LevelManager::Instance();
  if (IgnoreDuringGarbageEscape && levels != nullptr && levels->LastSpawnedLevelHasTag(LevelTags::GarbageEscape))
    return;
  const bool hidesArena = levels != nullptr && levels->IsCurrentLevelHidingTheArena();
  const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  const ArenaLift* lift = lifts != nullptr ? lifts->Lift.get() : nullptr;
  // A player over the lift's floor is left to fall into it, untouched: stopped
  // every step, one that had lost the lift's floor under it hung in the air for ever.
  const bool overTheLift = RestrictXZ && robot->IsPlayerTeam && !hidesArena && lift != nullptr &&
                           lifts->IsPositionInsideElevatorXZ(robot->transform()->position(), 2.0f);
  if (overTheLift) return;
  robot->SetVelocity(engine::Vector3::zero());
  if (hidesArena && robot->IsPlayerTeam) {
    // Outside the arena a player is rebuilt at the story's outside spawn point;
    // without one it stays where it is.
    return;
  }
  if (!robot->IsPlayerTeam || lift == nullptr) return;
  robot->transform()->SetPosition(lift->transform()->position() + engine::Vector3(0.0f, lift->LiftFloorLocalY, 0.0f));
}
