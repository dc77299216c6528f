/*
 * Receives the events of the upper-body animation clips and turns them into game actions. Most are
 * passed straight to the owner's CharacterModel; the sounds, flame jets, slam shockwave and spike
 * wave are carried out here with the help of the scene's managers. OwnerModel is the shared state,
 * and it is checked for null wherever it is used, as are the managers, so an event does as much as
 * the present objects allow.
 */
#include "robots/UpperBodyAnimator.h"

#include "arena/FloorSpikeManager.h"
#include "arena/GarbageManager.h"
#include "arena/PlayerCameraManager.h"
#include "combat/melee/AttackManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/Transform.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/RepairIncinerator.h"
#include "story/cutscenes/ConstructionProps.h"

using engine::Vector3;

// Binds each event name to its method. The strings must match the names in the clips exactly, and
// a new clip event needs a line here as well as a method.
UpperBodyAnimator::UpperBodyAnimator() {
  RegisterMessage("OnSwordSwingStarted", &UpperBodyAnimator::OnSwordSwingStarted);
  RegisterMessage("OnSwordCutFinished", &UpperBodyAnimator::OnSwordCutFinished);
  RegisterMessage("OnDualWieldingSwingStarted", &UpperBodyAnimator::OnDualWieldingSwingStarted);
  RegisterMessage("OnSecondaryWeaponSwingStarted", &UpperBodyAnimator::OnSecondaryWeaponSwingStarted);
  RegisterMessage("OnAirCleaveIntroFinished", &UpperBodyAnimator::OnAirCleaveIntroFinished);
  RegisterMessage("OnClawCrawlingDragJumpImpulse", &UpperBodyAnimator::OnClawCrawlingDragJumpImpulse);
  RegisterMessage("OnHeavyAttackExtraDash", &UpperBodyAnimator::OnHeavyAttackExtraDash);
  RegisterMessage("EnableShieldBashKickProbe", &UpperBodyAnimator::EnableShieldBashKickProbe);
  RegisterMessage("DisableShieldBashKickProbe", &UpperBodyAnimator::DisableShieldBashKickProbe);
  RegisterMessage("DropSword", &UpperBodyAnimator::DropSword);
  RegisterMessage("PlayWeldingSound", &UpperBodyAnimator::PlayWeldingSound);
  RegisterMessage("EngageBussinessFlamethrowers", &UpperBodyAnimator::EngageBussinessFlamethrowers);
  RegisterMessage("SpawnDualWieldingSlamShockwave", &UpperBodyAnimator::SpawnDualWieldingSlamShockwave);
  RegisterMessage("CreateSpikeWave", &UpperBodyAnimator::CreateSpikeWave);
}

// An upper body without a model (a bare model in the editor) ignores the events.
#define VORNAK_RELAY(event, call)                              \
  void UpperBodyAnimator::event() {                            \
    if (CharacterModel* model = OwnerModel.get()) model->call; \
  }
// Each line defines one method that forwards to the owner's model. The two probe events share a
// single model method and differ only in the flag they pass.
VORNAK_RELAY(OnSwordSwingStarted, OnSwordSwingStarted())
VORNAK_RELAY(OnSwordCutFinished, OnSwordCutFinished())
VORNAK_RELAY(OnDualWieldingSwingStarted, OnDualWieldingSwingStarted())
VORNAK_RELAY(OnSecondaryWeaponSwingStarted, OnSecondaryWeaponSwingStarted())
VORNAK_RELAY(OnAirCleaveIntroFinished, OnAirCleaveIntroFinished())
VORNAK_RELAY(OnClawCrawlingDragJumpImpulse, OnClawCrawlingDragJumpImpulse())
VORNAK_RELAY(OnHeavyAttackExtraDash, OnHeavyAttackExtraDash())
VORNAK_RELAY(EnableShieldBashKickProbe, SetShieldKickProbeEnabled(true))
VORNAK_RELAY(DisableShieldBashKickProbe, SetShieldKickProbeEnabled(false))
VORNAK_RELAY(DropSword, DropSword())
#undef VORNAK_RELAY

void UpperBodyAnimator::PlayWeldingSound() {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtPosition(&library->Welding, transform()->position());
}

// Lights every incinerator, then detaches the props, and leaves the reverse of both steps to a
// routine that runs 1.5 s later.
void UpperBodyAnimator::EngageBussinessFlamethrowers() {
  const CharacterModel* model = OwnerModel.get();
  // A model without construction props has no jets to light.
  ConstructionProps* props = model != nullptr ? model->ConstructionProps.get() : nullptr;
  if (props == nullptr) return;
  for (const engine::Ref<RepairIncinerator>& incinerator : props->Incinerators)
    if (incinerator) incinerator->StartIncinerating();
  props->UnparentThingsForIncineration();
  StartRoutine(waitThenDisengageBussinessFlamethrowers());
}

// Undoes EngageBussinessFlamethrowers in the same order: first the flames stop, then the detached
// objects are put back.
engine::Routine UpperBodyAnimator::waitThenDisengageBussinessFlamethrowers() {
  co_await engine::Wait::Seconds(1.5f);
  // The model and its props are looked up again because either may have gone during the wait; then
  // there is nothing left to restore.
  const CharacterModel* model = OwnerModel.get();
  ConstructionProps* props = model != nullptr ? model->ConstructionProps.get() : nullptr;
  if (props == nullptr) co_return;
  for (const engine::Ref<RepairIncinerator>& incinerator : props->Incinerators)
    if (incinerator) incinerator->StopIncincerating();
  props->RestoreUnparentedIncinerationObjects();
}

// Plays the slam's effects and knocks over the living robots within the shockwave range. Effect,
// sound, knockdown, camera shake and debris each depend on their own manager, so a missing one
// leaves out only its own part.
void UpperBodyAnimator::SpawnDualWieldingSlamShockwave() {
  CharacterModel* model = OwnerModel.get();
  const engine::Transform* spawnPoint = model != nullptr ? model->ShockwaveSpawnPoint.get() : nullptr;
  // Past this check the model is known to exist too, since the spawn point was read from it; the
  // loop below relies on that for GetOwner.
  if (spawnPoint == nullptr) return;
  const Vector3 p = spawnPoint->position();
  // One range serves both the robots knocked over and the garbage thrown about, so tuning it
  // changes the two together.
  const float range = AttackManager::Tuning().DualWieldingShockwaveRange;
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateDualWieldingSlamShockwaveVFX(p);
  AudioManager* audio = AudioManager::Instance();
  if (const AudioLibrary* library = AudioLibrary::Instance(); audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(&library->DualWieldingSmashExplosion, p);
  if (const CharacterTracker* tracker = CharacterTracker::Instance()) {
    // The slammer is not skipped: standing in its own slam fells it too.
    for (Character* robot : tracker->GetAllLivingCharactersInRange(p, range)) {
      const Vector3 offset = robot->transform()->position() - p;
      const float distance = offset.magnitude();
      // A robot standing on the shockwave point has no direction away from it and gets the zero
      // vector, which avoids dividing by a distance near zero.
      const Vector3 direction = distance < 1e-5f ? Vector3::zero() : offset / distance;
      // Passes the slammer's owner along with the fall, for the slammer itself as for the other
      // robots.
      robot->SendFalling(direction, 3.0f, 1.0f, 1.0f, model->GetOwner());
    }
  }
  if (const PlayerCameraManager* cameras = PlayerCameraManager::Instance()) cameras->ShakeCamera(0.2f, 1.0f);
  if (GarbageManager* garbage = GarbageManager::Instance()) garbage->SendGarbageFlyingAround(p, range, 50.0f);
}

// Sends the wave out from the shockwave point along the owner's facing. The clip raises the event
// whether or not the robot has the upgrade, so the HammerSpikeWave check here decides if anything
// happens.
void UpperBodyAnimator::CreateSpikeWave() {
  const CharacterModel* model = OwnerModel.get();
  const engine::Transform* spawnPoint = model != nullptr ? model->ShockwaveSpawnPoint.get() : nullptr;
  const FirstPersonMover* owner = model != nullptr ? model->GetOwner() : nullptr;
  if (spawnPoint == nullptr || owner == nullptr || !owner->HasUpgrade(UpgradeType::HammerSpikeWave)) return;
  FloorSpikeManager::CreateSpikeWave(spawnPoint->position(), owner->transform()->forward(),
                                     owner->transform()->right());
}
