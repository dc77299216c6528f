// Death and mind transfer of a humanoid robot: the body goes limp and becomes
// garbage, and the player's mind passes to the killer or the nearest enemy
// while transfers remain, or to the story ally in the third chapter, else the
// camera shows the death; a story ally's mind passes to its killer.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ai/controllers/AIController.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "arena/PlayerCameraManager.h"
#include "arena/PlayerCameraMover.h"
#include "combat/abilities/EnergySource.h"
#include "combat/melee/AttackManager.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "input/PlayerInputController.h"
#include "levels/triggers/SectionMember.h"
#include "net/schema/commands/FPMoveCommandInput.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/GarbagePusher.h"
#include "robots/RobotTemplates.h"
#include "story/chapters/Chapter4BluescreenMessageUI.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "voxels/bodyparts/ArmorManager.h"
#include "voxels/bodyparts/DamageSerializationManager.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/ReplaceVoxelColorOnDeath.h"
#include "voxels/bodyparts/VoxelMaterialManager.h"

using engine::Vector3;
using engine::net::Network;

namespace {

// Lengths up to 0.00001 give the zero vector instead of a division by almost nothing, so two
// robots on the same spot yield no direction rather than a huge or invalid one. For example, (3,
// 0, 4) has length 5 and becomes (0.6, 0, 0.8).
Vector3 unitOrZero(const Vector3& v) {
  const float length = v.magnitude();
  return length > 0.00001f ? v / length : Vector3::zero();
}

// A missing upgrade manager or station counts as no repair. onDeath asks this twice: a repair
// under way holds back both the player's mind transfer and the move to the level's root.
bool isRepairInProgress() {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const UpgradeStation* station = upgrades != nullptr ? upgrades->UpgradeStation.get() : nullptr;
  return station != nullptr && station->IsRepairInProgress();
}

// The bodies a mind is on its way into: it flies (or waits behind the
// chapter's message) until it lands, and only then can it move on.
std::vector<engine::Ref<FirstPersonMover>>& bodiesAwaitingTheirMind() {
  // One list serves all robots, made on first use. It holds refs rather than raw pointers, so a
  // body destroyed while it waits reads as null and does not leave a dangling entry.
  static std::vector<engine::Ref<FirstPersonMover>> bodies;
  return bodies;
}

bool isAwaitingItsMind(const FirstPersonMover* body) {
  std::vector<engine::Ref<FirstPersonMover>>& bodies = bodiesAwaitingTheirMind();
  // Entries of destroyed bodies are dropped on each query, so a robot need not sign itself off
  // when it is destroyed.
  std::erase_if(bodies, [](const engine::Ref<FirstPersonMover>& b) { return b.get() == nullptr; });
  return std::any_of(bodies.begin(), bodies.end(),
                     [body](const engine::Ref<FirstPersonMover>& b) { return b.get() == body; });
}

// Removing a body that is not in the list does nothing, so callers need not ask first.
void forgetAwaitingItsMind(const FirstPersonMover* body) {
  std::erase_if(bodiesAwaitingTheirMind(),
                [body](const engine::Ref<FirstPersonMover>& b) { return b.get() == nullptr || b.get() == body; });
}

}  // namespace

// The killer settled in step 1 is the one later steps use: a robot kicked by a server-side
// opponent that falls into a hazard arrives here with a null killer, and from then on the kicker
// decides the rider's throw, the mind's target and what the base class is told. The steps depend
// on their order: step 6 still needs _characterModel, which step 13 gives up, and step 13 takes
// over the parent that step 10 may have changed.
void FirstPersonMover::onDeath(Character* killer, DamageSourceType damageSourceType, int attackID) {
  // 1. A hazard finishing a robot that was kicked over counts for the kicker.
  if (Network::IsServer() && killer == nullptr && GetCharacterWhoKickedUsServer() != nullptr &&
      (_isFalling || _isOnFloorFromKick || _isGettingUpFromKick) &&
      AttackManager::IsDamageFromEnvironmentHazard(damageSourceType))
    killer = GetCharacterWhoKickedUsServer();

  // 2-4.
  turnMeleeWeaponDamageOff();
  destroyStunnedIdleParticles();
  StopRiding();
  // The rider is kept in a local pointer, so it can still be thrown off whatever StopRiding does
  // to characterRidingUs.
  if (FirstPersonMover* rider = characterRidingUs.get()) {
    rider->StopRiding();
    // With a killer the rider is thrown straight away from him, with length 1. Without one the
    // direction is random but always upward, and it is not normalised: x = 1 and z = 1 with the
    // fixed 0.5 give a length of 1.5.
    const Vector3 direction =
        killer != nullptr ? unitOrZero(rider->transform()->position() - killer->transform()->position())
                          : Vector3(engine::Random::Range(-1.0f, 1.0f), 0.5f, engine::Random::Range(-1.0f, 1.0f));
    rider->SendFalling(direction, 0.5f, 1.0f, 0.5f, nullptr);
    characterRidingUs = nullptr;
  }
  StopJetpackingAndAimingBow();

  // 5.
  destroyGarbagePusher();
  if (engine::CharacterController* controller = _characterController.get()) controller->SetEnabled(false);

  // 6.
  if (CharacterModel* model = _characterModel.get()) {
    model->DropAllWeaponModels();
    dropWeapon(_currentWeapon);
    model->DisableItemsOnDeath();
    // Both animators must stop, or they would go on posing a body that is meant to hang limp.
    if (engine::Animator* upper = model->UpperAnimator.get()) upper->SetEnabled(false);
    if (engine::Animator* legs = model->LegsAnimator.get()) legs->SetEnabled(false);
    if (engine::GameObject* floor = model->FloorCollider.get()) floor->SetActive(false);
    model->MakeAllCollidersNonTriggers();
    model->OnCharacterDied();
  }

  // 7.
  unequipNockedArrow();

  // 8. The mind moves on: a story ally's into its killer, the player's into
  // the killer, the nearest enemy or the story ally; else the death camera.
  if (!CutSceneManager::ShouldGameIgnoreCharactersDying()) {
    // The ally case comes first, and at most one of the two branches runs. If any condition of the
    // player's branch fails, for instance because a repair is in progress, there is neither a
    // transfer nor a death camera from here.
    if (PlayerAllyManager::IsStoryModeAlly(this) && GameModeManager::ConsciousnessTransferToKillerEnabled())
      transferStoryAllyMind(killer);
    else if (HasEverHadLocalControl() && IsMainPlayer() && (IsDetached() || !IsAIControlled()) && GetCameraHolder() &&
             !isRepairInProgress())
      transferPlayerMindOnDeath(killer);
  }

  // 9.
  if (IsMainPlayer()) {
    // IsMainPlayer is asked afresh after step 8, because a transfer there takes the role from this
    // robot through SetToNotBeMainPlayer. Moving this block ahead of step 8 would announce
    // PlayerDied even when the mind goes on in another body.
    ArmorManager::ClearPlayerArmorData();
    if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::PlayerDied);
  }

  // 10.
  if (!isRepairInProgress()) transform()->SetParent(LevelSpecificWorldRoot::GetTransform(), true);

  // 11.
  Character::onDeath(killer, damageSourceType, attackID);

  // 12.
  if (auto* garbage = GetComponent<GarbageTarget>()) garbage->State = GarbageState::DestroyOnCollectStart;
  // The robot's root object is taken out of the physics simulation; the fall is left to the
  // separate rigidbody that the model gets in step 13.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);

  // 13. The body falls apart as garbage.
  if (CharacterModel* model = _characterModel.get()) {
    if (GameModeManager::ShouldDetachBodyParts()) {
      // The model becomes a sibling of the robot and keeps its place in the world, so it no longer
      // moves or vanishes with the robot's own object.
      model->transform()->SetParent(transform()->parent(), true);
      engine::GameObject* wreck = model->gameObject();
      auto* body = wreck->GetComponent<engine::Rigidbody>();
      // A rigidbody or garbage target already on the model is reused, and one is added only where
      // it is missing, so the model does not end up with two.
      if (body == nullptr) body = wreck->AddComponent<engine::Rigidbody>();
      body->SetIsKinematic(false);
      body->SetUseGravity(true);
      // The wreck starts with the robot's last velocity, so a robot killed while running tumbles
      // on instead of stopping dead.
      body->SetVelocity(_velocity);
      auto* garbage = wreck->GetComponent<GarbageTarget>();
      if (garbage == nullptr) garbage = wreck->AddComponent<GarbageTarget>();
      garbage->MarkReadyToCollect();
      garbage->IsInterestingGarbage = true;
    } else {
      // In modes that keep bodies whole there is no wreck: the model is just hidden and stays
      // under the robot.
      model->gameObject()->SetActive(false);
    }
    // Both branches end by letting go of the model, so code that runs later on this dead robot
    // must expect _characterModel to be null.
    _characterModel = nullptr;
  }
}

// The target is the killer if he may receive a mind, else the nearest suitable enemy. A killer on
// the player's team is refused by getMindTransferTarget, so when the player kills the ally the
// mind goes to an enemy instead. Unlike the player's transfer there is no camera flight: the new
// body is taken over at once.
void FirstPersonMover::transferStoryAllyMind(Character* killer) {
  FirstPersonMover* target = getMindTransferTarget(killer);
  if (target == nullptr) return;
  GameDataManager* data = GameDataManager::Instance();
  // Killed by the player, the ally's mind takes one of the player's transfers.
  if (killer != nullptr && killer->IsMainPlayer()) {
    // Missing game data counts as no transfers left. The check comes before any change to the
    // target, so a refusal leaves it untouched. With 2 transfers left the ally moves on and 1
    // remains; with 0 the ally simply dies.
    if (data == nullptr || data->GetNumConsciousnessTransfersLeft() <= 0) return;
    data->SetNumConsciousnessTransfersLeft(data->GetNumConsciousnessTransfersLeft() - 1);
  }
  target->ReplaceEyeColorWithPlayerColor(true);
  target->MindTransferSecondHumanIntoCharacter();
  if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && AudioLibrary::Instance() != nullptr)
    audio->PlayClipAtTransform(AudioLibrary::Instance()->ActivateClone, target->transform());
  if (data != nullptr) data->SetAllyEnemyTypeOfTransferTarget(target->CharacterType);
  // The ally stays under AI control in its new body, whereas a body taken by the player has its AI
  // switched off.
  target->EnableAI();
}

// The choices are tried in order: killer or nearest enemy, then story ally, then death camera.
// With no transfers left the first is skipped and the others still get their chance, but once it
// is entered it ends the method, with or without a target.
void FirstPersonMover::transferPlayerMindOnDeath(Character* killer) {
  GameDataManager* data = GameDataManager::Instance();
  if (GameModeManager::ConsciousnessTransferToKillerEnabled() && data != nullptr &&
      data->GetNumConsciousnessTransfersLeft() > 0) {
    // Without a target the player just dies, without a death camera.
    FirstPersonMover* target = getMindTransferTarget(killer);
    if (target == nullptr) return;
    TransferConsciousnessTo(target, false);
    // The old body's damage is cleared before the new body's is copied in, so that the stored
    // player damage describes only the robot the player now inhabits.
    data->ClearPlayerDamageData();
    if (DamageSerializationManager* damage = DamageSerializationManager::Instance())
      damage->CopyDamageFromEnemyToPlayerData(target);
    // One transfer is spent as the flight begins, not when it lands: with 3 left, 2 are stored
    // while the mind may still be on its way. The ally path below spends none.
    data->SetNumConsciousnessTransfersLeft(data->GetNumConsciousnessTransfersLeft() - 1);
    data->SetEnemyTypeOfTransferTarget(target->CharacterType);
    return;
  }
  if (GameModeManager::ConsciousnessTransferToAlliesEnabled()) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    auto* ally = dynamic_cast<FirstPersonMover*>(tracker != nullptr ? tracker->GetPlayerAlly() : nullptr);
    // The ally must carry a PlayerInputController, since landing hands the steering to the player;
    // an ally without one leads to the death camera.
    if (ally != nullptr && ally->GetComponent<PlayerInputController>() != nullptr) {
      TransferConsciousnessTo(ally, true);
      return;
    }
  }
  ReparentCameraAndAnimateForDeath(killer);
}

void FirstPersonMover::destroyStunnedIdleParticles() {
  engine::Transform* sparks = _stunnedIdleParticles.get();
  // The reference is cleared before anything else, so a second call finds nothing and cannot give
  // the same sparks back twice.
  _stunnedIdleParticles = nullptr;
  if (sparks == nullptr) return;
  // Off the robot first, so the pooled sparks outlive a body that is destroyed.
  sparks->SetParent(nullptr, true);
  // The sparks return to the pool for reuse; only when there is no attack manager, and so no pool
  // to reach, are they destroyed.
  if (AttackManager* attacks = AttackManager::Instance()) {
    attacks->StunIdleParticlesPool.DestroyObject(sparks->gameObject());
  } else {
    engine::Destroy(sparks->gameObject());
  }
}

void FirstPersonMover::StopJetpackingAndAimingBow() {
  SetJetpackEngaged(false);
  stopSlowMoAiming();
  SetPlayerStartedAttack(false);
  unequipNockedArrow();
}

// The killer qualifies if he is a living robot, accepts mind transfers and is not on the player's
// team. A null killer, or one that is not a FirstPersonMover, fails the cast and leads to the
// enemy nearest to this robot's position. The result can be null, so callers must check it.
FirstPersonMover* FirstPersonMover::getMindTransferTarget(Character* killer) const {
  if (auto* robot = dynamic_cast<FirstPersonMover*>(killer);
      robot != nullptr && robot->IsAlive() && !robot->DisableMindTransfers && !robot->IsPlayerTeam)
    return robot;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetClosestLivingEnemyMindTransferTarget(transform()->position()) : nullptr;
}

// Sets up the switch of bodies and starts the flight; finishMindTransfer completes it on landing.
// In between, the target is already the main player but takes no player input. The call may return
// with the flight still under way, or already finished if a camera is missing.
void FirstPersonMover::TransferConsciousnessTo(FirstPersonMover* transferTarget, bool isAlly) {
  if (transferTarget == nullptr) return;
  // A living body the mind has not reached yet cannot send it on: a zone that
  // fires again while the mind is in flight would otherwise hand it from robot
  // to robot, making each of them the player's. A dying one still passes it on.
  if (IsAlive() && isAwaitingItsMind(this)) return;
  // Keeps the list to bodies still waiting. When A sends its mind to B, the list holds B; if B
  // dies in flight, B is removed and its successor C is added; when the mind lands in C, C is
  // removed and may send it on again.
  forgetAwaitingItsMind(this);
  bodiesAwaitingTheirMind().emplace_back(transferTarget);
  transferTarget->MatchSpeedAndUpgradesToPlayerAfterTransfer(isAlly);
  // This must be read before SetToNotBeMainPlayer, which turns the player's input off. It decides
  // at landing whether the old body gets its AI back.
  const bool hadPlayerInput = IsPlayerInputEnabled();
  // The old body gives up the role before the new one takes it: this call sets the tracker's
  // player to null, so in the reverse order the new player would be wiped out again. Passing true
  // leaves the AI as it is until the mind has landed.
  SetToNotBeMainPlayer(true);
  transferTarget->SetToBeMainPlayer();
  // SetToBeMainPlayer has just switched the input on; it goes off again so the player cannot steer
  // the new body while the camera is still flying. OnMindTransferFinished switches it back on.
  transferTarget->DisableMainPlayerInput();
  transferTarget->transform()->SetParent(nullptr, true);
  if (GameDataManager* data = GameDataManager::Instance()) {
    const std::set<MechBodyPartType> covered = transferTarget->GetBodyPartTypesCoveredByArmor();
    data->UpdatePlayerArmorData(std::vector<MechBodyPartType>(covered.begin(), covered.end()));
  }
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch(GlobalEvents::ConsciousnessTransferStarted);
    events->Dispatch<Character*>(GlobalEvents::ConsciousnessTransferStartedForCharacter, transferTarget);
  }
  for (FirstPersonMover* body : {this, transferTarget}) {
    body->resetToLastPostCommandRotationState();
    body->_rotationSmoothingState.reset();
    // Rotation smoothing stays off for both bodies during the flight. Landing restores it in two
    // places: OnMindTransferFinished for the new body and finishMindTransfer for the old one.
    body->_rotationSmoothingDisabled = true;
  }
  // An activator rides with the flying camera, so the triggers it passes know a mind goes by.
  engine::Transform* activator = nullptr;
  if (PlayerCameraManager* cameras = PlayerCameraManager::Instance())
    activator = cameras->SpawnConsciousnessTransferTriggerActivator();
  if (activator != nullptr)
    if (PlayerCameraMover* mover = transferTarget->GetCameraMover()) {
      activator->SetParent(mover->transform(), false);
      activator->SetLocalPosition(Vector3::zero());
    }
  // The callback below may run long after this method has returned, so it holds refs, which read
  // as null if the activator or the target has been destroyed meanwhile.
  engine::Ref<engine::Transform> activatorRef(activator);
  engine::Ref<FirstPersonMover> target(transferTarget);
  const GameUIRoot* ui = GameUIRoot::Instance();
  Chapter4BluescreenMessageUI* message = ui != nullptr ? ui->Chapter4BluescreenMessageUI.get() : nullptr;
  if (GameModeManager::ShouldShowChapter4TransferMessage() && message != nullptr) {
    // The world stands still while the chapter's message is read.
    if (TimeManager* time = TimeManager::Instance()) time->SetBaseTimeScale(0.0f);
    message->Show(engine::Delegate<void()>::Bind(this, [this, target, activatorRef] {
      if (TimeManager* time = TimeManager::Instance()) {
        time->SetBaseTimeScale(1.0f);
        time->SetTimeScaleForSeconds(0.02f, 1.0f, false);
      }
      // This path passes fixed flags: the landing fills the new body's energy, as for a body that
      // is no ally, the old body gets its AI, and the player's HUD is left alone.
      flyMindTo(target.get(), false, true, activatorRef.get(), false);
    }));
    return;
  }
  // At a time scale of 0.02 the world runs at a fiftieth of its normal speed while the mind sets
  // off.
  if (TimeManager* time = TimeManager::Instance()) time->SetTimeScaleForSeconds(0.02f, 1.0f, false);
  flyMindTo(transferTarget, isAlly, hadPlayerInput, activator, true);
}

void FirstPersonMover::flyMindTo(FirstPersonMover* transferTarget, bool isAlly, bool enableOldBodyAI,
                                 engine::Transform* activator, bool showPlayerHUD) {
  if (transferTarget == nullptr) return;
  engine::Ref<FirstPersonMover> target(transferTarget);
  engine::Ref<engine::Transform> activatorRef(activator);
  // The landing is one closure, so it does the same work whether the camera calls it after a
  // flight or it runs at once. It captures by value because the parameters are gone by the time a
  // flight ends.
  const auto land = [this, target, isAlly, enableOldBodyAI, activatorRef, showPlayerHUD] {
    // If the new body was destroyed in flight only the handover is skipped; the activator still
    // goes back to its pool and the HUD can still come back.
    if (FirstPersonMover* newBody = target.get()) finishMindTransfer(newBody, isAlly, enableOldBodyAI);
    if (engine::Transform* used = activatorRef.get()) {
      // The activator must leave the camera before it goes back to the pool, or it would go on
      // riding with that camera. It is then parked 1000 units below the origin, away from the
      // triggers it flew through.
      used->SetParent(nullptr, false);
      used->SetPosition(Vector3(0.0f, -1000.0f, 0.0f));
      if (PlayerCameraManager* cameras = PlayerCameraManager::Instance())
        cameras->ConsciousnessTransferTriggerActivatorPool.DestroyObject(used->gameObject());
    }
    if (showPlayerHUD)
      if (GameUIRoot* root = GameUIRoot::Instance()) root->SetPlayerHUDVisible(true);
  };
  PlayerCameraMover* toCamera = transferTarget->GetCameraMover();
  PlayerCameraMover* fromCamera = GetCameraMover();
  // Without both cameras there is nothing to fly, so the transfer completes within this call and
  // the new body is not left waiting without input.
  if (toCamera == nullptr || fromCamera == nullptr) {
    land();
    return;
  }
  toCamera->FlyFrom(fromCamera, engine::Delegate<void()>::Bind(this, land));
}

void FirstPersonMover::finishMindTransfer(FirstPersonMover* newBody, bool isAlly, bool oldBodyHadPlayerInput) {
  // EnableAI acts on the old body: it takes over a robot the player was steering. If the player
  // had no input there, its AI is left as it was.
  if (oldBodyHadPlayerInput) EnableAI();
  newBody->OnMindTransferFinished(isAlly);
  _rotationSmoothingDisabled = false;
  // Sent last, once the new body has its input and the old one is settled, so listeners see the
  // finished state.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::ConsciousnessTransferComplete);
}

void FirstPersonMover::OnMindTransferFinished(bool isAlly) {
  // From here on this body may send the mind on again; while it stays listed,
  // TransferConsciousnessTo refuses as long as the body lives.
  forgetAwaitingItsMind(this);
  // Only a captured enemy starts with full energy; the story ally keeps what it has.
  if (!isAlly) MaxOutCurrentEnergy();
  // The AI goes off before the player's input comes on, so the two do not steer the same body
  // together.
  if (AIController* ai = GetComponent<AIController>()) ai->SetEnabled(false);
  EnableMainPlayerInput(true);
  _rotationSmoothingDisabled = false;
  DisengageFromRidingPartners();
  ReplaceEyeColorWithPlayerColor(false);
  RemoveFromAllSections();
  RefreshWeaponAnimatorProperties();
  SetImmuneToDamageForASecond();
}

// Does nothing for a dead robot, which matters for the delayed call from
// matchSpeedAndUpgradesToPlayerAfter, since the robot may die during the wait.
void FirstPersonMover::MatchSpeedAndUpgradesToPlayerAfterTransfer(bool isAlly) {
  if (!IsAlive()) return;
  const GameFlowManager* flow = GameFlowManager::Instance();
  const engine::Template* player = flow != nullptr ? flow->PlayerTemplate : nullptr;
  if (player != nullptr) {
    const engine::TemplateValues& values = player->values();
    // The robot's own value is the fallback, so a speed the player's template does not give stays
    // unchanged.
    AttackSpeed = values.GetFloat("AttackSpeed", AttackSpeed);
    MaxSpeed = values.GetFloat("MaxSpeed", MaxSpeed);
    RefreshWeaponAnimatorProperties();
  }
  // An ally takes over the speeds only. Any other body also gets dash and kick at level 1 if it
  // lacks them.
  if (isAlly) return;
  if (UpgradeCollection* upgrades = GetUpgradeCollection()) {
    upgrades->AddUpgradeIfMissing(UpgradeType::Dash, 1);
    upgrades->AddUpgradeIfMissing(UpgradeType::KickUnlock, 1);
  }
}

void FirstPersonMover::SetToBeMainPlayer() {
  SetCameraHolderEnabled(true);
  SetPlayerCameraEnabled(true);
  // The networked state is changed only by a running server and only for a robot that is not
  // detached.
  if (Network::IsServer() && Network::IsRunning() && !IsDetached()) {
    if (IFirstPersonMoverState* moverState = GetState()) moverState->SetIsAIControlled(false);
  }
  EnableMainPlayerInput(true);
  if (AIController* ai = GetComponent<AIController>()) ai->SetEnabled(false);
  IsPlayerTeam = true;
  IsNeutral = false;
  if (EnergySource* energy = Character::GetEnergySource()) energy->HasInfiniteEnergy = false;
  // The tracker is updated before the event goes out, so a listener that asks it for the player
  // already finds this robot.
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->SetPlayer(this);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<Character*>(GlobalEvents::CharacterControlGained, this);
}

// With skipAIDisable true the AI is left as it is; with false it is switched on, so the body does
// not stand idle.
void FirstPersonMover::SetToNotBeMainPlayer(bool skipAIDisable) {
  SetCameraHolderEnabled(false);
  SetPlayerCameraEnabled(false);
  DisableMainPlayerInput();
  if (!skipAIDisable) EnableAI();
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->SetPlayer(nullptr);
}

void FirstPersonMover::MindTransferSecondHumanIntoCharacter() {
  IsPlayerTeam = true;
  IsNeutral = false;
  // The speeds and upgrades follow 0.1 seconds later in a routine, while the team change takes
  // effect at once.
  StartRoutine(matchSpeedAndUpgradesToPlayerAfter(0.1f));
  transform()->SetParent(nullptr, true);
  RemoveFromAllSections();
  DisengageFromRidingPartners();
  if (PlayerAllyManager* allies = PlayerAllyManager::Instance()) allies->SetSecondHumanAndCreateNametag(this);
}

engine::Routine FirstPersonMover::matchSpeedAndUpgradesToPlayerAfter(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  // False marks the body as no ally, so the ally's new robot receives dash and kick as well as the
  // player's speeds.
  MatchSpeedAndUpgradesToPlayerAfterTransfer(false);
}

void FirstPersonMover::RemoveFromAllSections() {
  if (SectionMember* member = GetComponent<SectionMember>()) member->SetSectionIDs("");
}

bool FirstPersonMover::IsPlayerInputEnabled() const {
  const auto* input = GetComponent<PlayerInputController>();
  return input != nullptr && input->enabled();
}

void FirstPersonMover::EnableAI() {
  AIController* ai = GetComponent<AIController>();
  // A robot a human steered (the player's) carries no AI while he steers it;
  // left behind, it gets the one the player's template names.
  if (ai == nullptr && GetComponent<PlayerInputController>() != nullptr && RobotTemplates::AddAIController != nullptr) {
    RobotTemplates::AddAIController(*gameObject(), RobotTemplates::Mech_Player.values());
    // The component is looked up again because AddAIController has just been asked to add it. A
    // robot with neither an AI nor a PlayerInputController gets nothing and stays without AI.
    ai = GetComponent<AIController>();
  }
  if (ai != nullptr) ai->SetEnabled(true);
}

void FirstPersonMover::MaxOutCurrentEnergy() {
  if (EnergySource* energy = Character::GetEnergySource()) energy->SetCurrentEnergy(energy->GetMaxEnergy());
}

void FirstPersonMover::SetImmuneToDamageForASecond() {
  // A robot that is already immune is left alone, so the timer below does not end an immunity
  // granted for another reason. The base class is asked directly, so being held by a garbage bot
  // does not count here.
  if (Character::IsImmuneToDamage()) return;
  MakeImmuneToDamage();
  // The protection lasts 1.5 seconds, somewhat longer than the method's name says.
  StartRoutine(makeNotImmuneToDamageAfter(1.5f));
}

engine::Routine FirstPersonMover::makeNotImmuneToDamageAfter(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  MakeNotImmuneToDamage();
}

// A grab by a garbage bot protects for as long as it lasts, separately from the base class's flag,
// so ending the timed immunity does not expose a robot that is still held.
bool FirstPersonMover::IsImmuneToDamage() const { return _isGrabbedByGarbageBot || Character::IsImmuneToDamage(); }

// The transfer key of the story's third chapter: the player's mind moves into
// the living story ally whose AI runs.
void FirstPersonMover::tryTransferConsciousness(IFPMoveCommandInput& moveCommand, bool isFirstExecution) {
  // The same command can be executed more than once, so only its first execution may start a
  // transfer. The key is also ignored while the camera has a look-at target.
  if (!isFirstExecution || !moveCommand.TransferConsciousnessDown() || !GameModeManager::IsStoryChapter3() ||
      !IsAlive() || !IsMainPlayer() || GetCameraLookAtTarget() != nullptr)
    return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  auto* ally = dynamic_cast<FirstPersonMover*>(tracker != nullptr ? tracker->GetPlayerAlly() : nullptr);
  const AIController* allyAI = ally != nullptr ? ally->GetComponent<AIController>() : nullptr;
  if (ally != nullptr && ally->IsAlive() && allyAI != nullptr && allyAI->enabled()) TransferConsciousnessTo(ally, true);
}

// The main player carries a garbage pusher while the player's setting asks for one.
void FirstPersonMover::refreshPlayerGarbagePusher() {
  const SettingsManager* settings = SettingsManager::Instance();
  // Missing settings count as not wanted, so a pusher that exists is then removed. Nothing happens
  // when wish and state already agree, so the method can be called at any time without making a
  // second pusher.
  const bool wanted = settings != nullptr && settings->GetPlayerPushesGarbage();
  if (!_garbagePusher && wanted) {
    engine::GameObject* made = engine::Instantiate(EnemyFactory::GarbagePusherTemplate, transform());
    // If no pusher could be made, _garbagePusher stays empty and the next call tries again.
    if (made == nullptr) return;
    if (auto* pusher = made->GetComponent<GarbagePusher>()) pusher->SetOwner(this);
    _garbagePusher = made;
  } else if (_garbagePusher && !wanted) {
    destroyGarbagePusher();
  }
}

void FirstPersonMover::destroyGarbagePusher() {
  if (engine::GameObject* pusher = _garbagePusher.get()) engine::Destroy(pusher);
  // Clearing the reference makes a repeated call harmless and lets refreshPlayerGarbagePusher
  // build a new one later.
  _garbagePusher = nullptr;
}

void FirstPersonMover::onPlayerPushesGarbageSettingUpdated() {
  if (IsMainPlayer()) refreshPlayerGarbagePusher();
}

void FirstPersonMover::ReplaceEyeColorWithPlayerColor(bool flashEyes) {
  const VoxelMaterialManager* materials = VoxelMaterialManager::Instance();
  if (materials != nullptr) replaceEyeColor(materials->PlayerEyeColor, flashEyes);
}

void FirstPersonMover::ReplaceEyeColorWithEnemyColor(bool flashEyes) {
  const VoxelMaterialManager* materials = VoxelMaterialManager::Instance();
  if (materials != nullptr) replaceEyeColor(materials->EnemyEyeColor, flashEyes);
}

void FirstPersonMover::replaceEyeColor(const engine::Color& color, bool flashEyes) {
  // The argument true includes inactive children, so the eyes are found even while their part of
  // the model is switched off. A robot without this component keeps its colour and does not flash.
  auto* eyes = GetComponentInChildren<ReplaceVoxelColorOnDeath>(true);
  if (eyes == nullptr) return;
  // The colour is set before the flash, so that the glow starts with the new colour already in
  // place.
  eyes->OverrideNewColor(color);
  if (flashEyes) eyes->FlashEyeGlow();
}
