/*
 * Brings clones into the arena through a door, in timed routines that pause between steps. The
 * ordinary sequence slides the clone to its place in the row and, when the player started it,
 * turns the player's camera to follow. The repair sequence is quicker: it moves the clone to a
 * fixed place, then sends it jumping to the upgrade station's target. Both spawn through the same
 * helper, and both look at their references again after a wait, since a robot may be gone by then.
 */
#include "arena/CloneArea.h"

#include <algorithm>

#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/util/SimplePositionMover.h"
#include "core/util/TweenMover.h"
#include "flow/CloneManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/ArmorManager.h"

engine::Vector3 CloneArea::GetClonePosition(int cloneIndex) const {
  // Places run in a line from the end point, index 0 on the point itself and index 2 two spacings
  // along. Without an end point the area's own position is the start.
  const engine::Vector3 end = PlayerEndPoint ? PlayerEndPoint->position() : transform()->position();
  return end + DistanceBetweenClones * static_cast<float>(cloneIndex);
}

FirstPersonMover* CloneArea::SpawnCloneInCloneArea() {
  CloneManager* clones = CloneManager::Instance();
  if (clones == nullptr) return nullptr;
  return clones->SpawnClone(PlayerSpawnPoint ? PlayerSpawnPoint.get() : transform(), CloneRotation);
}

void CloneArea::CreateNewClone(bool initiatedByPlayer) { StartRoutine(RunCloneSequence(initiatedByPlayer)); }

void CloneArea::CreateNewRepairClone() { StartRoutine(RunRepairCloneSequence()); }

void CloneArea::setDoorOpen(bool open) {
  if (engine::Animator* door = DoorAnimator.get()) door->Play(open ? "Open" : "Close");
  // The blocker is the opposite of the door: active while closed, inactive while open.
  if (engine::GameObject* blocker = DoorCollider.get()) blocker->SetActive(!open);
}

engine::Routine CloneArea::RunCloneSequence(bool initiatedByPlayer) {
  setDoorOpen(true);
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // Held as a reference across the waits, so the checks below can notice a player that has gone.
  const engine::Ref<Character> player(tracker != nullptr ? tracker->GetPlayer() : nullptr);
  if (initiatedByPlayer && player)
    if (engine::Animator* door = DoorAnimator.get()) player->SetCameraLookAtTarget(door->transform());
  co_await engine::Wait::Seconds(0.5f);

  const engine::Ref<FirstPersonMover> clone(SpawnCloneInCloneArea());
  if (FirstPersonMover* body = clone.get()) {
    // Keeps the robot's own movement from working against the mover; it is switched on again at
    // the end of the routine, three seconds later.
    body->SetMovementSimulationDisabled(true);
    const CloneManager* clones = CloneManager::Instance();
    const int count = clones != nullptr ? clones->GetNumClones() : 1;
    auto* mover = body->gameObject()->AddComponent<SimplePositionMover>();
    // The count is read after the spawn, so a count of 3 gives index 2. The lower bound keeps a
    // count of zero from giving a negative index.
    mover->StartMoving(GetClonePosition(std::max(count - 1, 0)), 1.5f);
    if (initiatedByPlayer && player) player->SetCameraLookAtTarget(body->transform());
  }
  co_await engine::Wait::Seconds(0.5f);

  setDoorOpen(false);
  co_await engine::Wait::Seconds(0.5f);

  // Undoes the camera targets set above under the same condition, so a sequence the player did not
  // start leaves the camera alone.
  if (initiatedByPlayer && player) player->ClearCameraLookAtTarget();
  co_await engine::Wait::Seconds(2.0f);

  if (FirstPersonMover* body = clone.get()) body->SetMovementSimulationDisabled(false);
}

engine::Routine CloneArea::RunRepairCloneSequence() {
  setDoorOpen(true);
  const engine::Ref<FirstPersonMover> clone(SpawnCloneInCloneArea());
  if (FirstPersonMover* body = clone.get()) {
    TweenMover* tween = body->gameObject()->GetComponent<TweenMover>();
    // An existing mover is reused, so a second one is not added to the same robot.
    if (tween == nullptr) tween = body->gameObject()->AddComponent<TweenMover>();
    TweenHash quick;
    quick.TimeToTravel = 0.5f;
    tween->MoveTo(GetClonePosition(8), quick);
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    const UpgradeStation* station = upgrades != nullptr ? upgrades->UpgradeStation.get() : nullptr;
    if (station != nullptr && station->RepairHadArmor())
      if (ArmorManager* armour = ArmorManager::Instance()) armour->ApplyArmorTo(body, true);
  }
  // Slightly longer than the 0.5 second tween, so the move is over before the jump starts.
  co_await engine::Wait::Seconds(0.51f);

  if (FirstPersonMover* body = clone.get()) {
    if (AudioManager* audio = AudioManager::Instance())
      if (const AudioLibrary* library = AudioLibrary::Instance())
        audio->PlayClipAtTransform(library->PushEnergy, body->transform());
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    const UpgradeStation* station = upgrades != nullptr ? upgrades->UpgradeStation.get() : nullptr;
    if (const engine::Transform* target = station != nullptr ? station->RepairCloneTargetLocation.get() : nullptr)
      body->TriggerJumpTargetPoint(target->position(), -1.0f);
  }
  // Outside the clone check, so the door closes even when the spawn failed or the clone has gone.
  setDoorOpen(false);
}
