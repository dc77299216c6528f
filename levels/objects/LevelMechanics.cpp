/*
 * Runs four level mechanics that share no state with one another. The elevator polls in
 * FixedUpdate: it leaves its start once the whole living team is inside, opens its doors on
 * arrival and shuts them after the cabin empties. The block breaks through one method, reached by
 * a local hit or by the server's event. The gravity override marks itself dirty and pushes its
 * values to PhysicsManager on the next Update. Hit-area references list themselves and register
 * with LevelManager while enabled.
 */
#include "levels/objects/LevelMechanics.h"

#include <algorithm>

#include "ai/controllers/AIManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "core/SceneTransitionManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/StoryModeMusicMonitor.h"
#include "core/util/StringUtils.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "engine/physics/BoxCollider.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/LevelSectionManager.h"
#include "levels/triggers/SectionMember.h"
#include "levels/triggers/SimpleTriggerReceiver.h"
#include "net/schema/events/DestructibleBlockDestroyedEvent.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/CutSceneManager.h"
#include "voxels/bodyparts/MindSpaceBodyPart.h"

// The bounds expansions, the block's parts and the hit area are set on the template, so they
// aren't registered here.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorElevator, MovingPlatform,
    ({VORNAK_FIELD(LevelEditorElevator, StartWithDoorsClosed, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorElevator, EndWithDoorsClosed, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorElevator, GoToEndIfStartSectionDisabled, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorElevator, OpenDoorsTrigger, IncludeInLevelEditor::Plain())}),
    ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorDestructibleBlock, void,
    ({VORNAK_FIELD(LevelEditorDestructibleBlock, ExplosionForce, IncludeInLevelEditor::Plain())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    SetGarbageGravity, void,
    ({VORNAK_FIELD(SetGarbageGravity, GarbageGravityX, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(SetGarbageGravity, GarbageGravityY, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(SetGarbageGravity, GarbageGravityZ, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(SetGarbageGravity, OverrideGravity, IncludeInLevelEditor::Plain().Animated())}),
    ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    MeleeImpactAreaReference, void,
    ({VORNAK_FIELD(MeleeImpactAreaReference, DisableDamage, IncludeInLevelEditor::Plain())}), ({}))

namespace {

constexpr const char* kAreDoorsOpen = "AreDoorsOpen";

std::vector<std::string> nonEmptyParts(const std::string& list) {
  std::vector<std::string> parts = StringUtils::GetNonEmptySplitOfCommaSeparatedString(list);
  std::erase_if(parts, [](const std::string& part) { return part.empty(); });
  return parts;
}

bool disconnecting() {
  const SceneTransitionManager* transitions = SceneTransitionManager::Instance();
  return transitions != nullptr && transitions->IsDisconnecting();
}

}  // namespace

// ---------------------------------------------------------------- elevator

void LevelEditorElevator::Start() {
  MovingPlatform::Start();
  _timeToCheckIfWeCanCloseTheDoors = -1.0f;
  if (!GameFlowManager::IsInEditorMode()) {
    AIManager::AddReceiverToTriggerZones(this, nonEmptyParts(OpenDoorsTrigger));
    if (GoToEndIfStartSectionDisabled) {
      const SectionMember* member = GetComponent<SectionMember>();
      const LevelSectionManager* sections = LevelSectionManager::Instance();
      if (member != nullptr) {
        const std::vector<std::string> listed = member->GetSectionGUIDs();
        // The size test guards listed[1]. The platform starts at its end when its own section is
        // shown but the second listed one is not; a missing section manager counts as not shown.
        if (listed.size() >= 2 && member->ShouldShowSection() &&
            (sections == nullptr || !sections->IsShown(listed[1]))) {
          snapToEnd();
          if (EndWithDoorsClosed) CloseDoors();
        }
      }
    }
  }
  if (!StartWithDoorsClosed) {
    OpenDoors();
  } else {
    CloseDoors();
  }
}

void LevelEditorElevator::OnEnable() {
  MovingPlatform::OnEnable();
  // The door state is kept in _areDoorsOpen, not in the animator, so an animator whose bool no
  // longer matches is brought back in line on every enable.
  refreshAnimator();
}

void LevelEditorElevator::refreshAnimator() {
  engine::Animator* animator = GetComponent<engine::Animator>();
  if (animator != nullptr && animator->GetBool(kAreDoorsOpen) != _areDoorsOpen)
    animator->SetBool(kAreDoorsOpen, _areDoorsOpen);
}

// Each call starts its own routine, which reports the doors as fully open 1.5 seconds later. That
// event follows the timer, not the animator's state.
void LevelEditorElevator::OpenDoors() {
  _areDoorsOpen = true;
  refreshAnimator();
  StartRoutine(dispatchWhenFullyOpen());
}

void LevelEditorElevator::CloseDoors() {
  _areDoorsOpen = false;
  refreshAnimator();
}

engine::Routine LevelEditorElevator::dispatchWhenFullyOpen() {
  co_await engine::Wait::Seconds(1.5f);
  if (GlobalEventManager* bus = GlobalEventManager::Instance())
    bus->Dispatch(GlobalEvents::LevelEditorElevatorDoorsFullyOpened);
}

// A zone listed in OpenDoorsTrigger is used up here: it opens the doors and never reaches
// MovingPlatform's own trigger handling.
void LevelEditorElevator::ActivateFromTrigger(const std::string& zoneID) {
  if (IsCommaSeparatedEntry(OpenDoorsTrigger, zoneID)) {
    OpenDoors();
    CutSceneManager::SetLastObjectOpenedFromTrigger(transform());
    return;
  }
  MovingPlatform::ActivateFromTrigger(zoneID);
}

bool LevelEditorElevator::IsOptionSelected(const std::string& option, const std::string& fieldName) {
  if (fieldName == "OpenDoorsTrigger") return IsCommaSeparatedEntry(OpenDoorsTrigger, option);
  return MovingPlatform::IsOptionSelected(option, fieldName);
}

std::vector<ToggleListOption> LevelEditorElevator::GetOptions(const std::string&) {
  return AIManager::GetEnableAIZoneIDOptions();
}

// Tests the character's position as a single point against a grown copy of the cabin's box, so the
// collider itself stays as it is. Without a BoxCollider everyone counts as outside, and the
// departure test in FixedUpdate can't succeed.
bool LevelEditorElevator::isInside(const Character& character, float expansion) const {
  const engine::BoxCollider* cabin = GetComponent<engine::BoxCollider>();
  if (cabin == nullptr) return false;
  engine::Bounds box = cabin->bounds();
  box.Expand(expansion);
  return box.Contains(character.transform()->position());
}

void LevelEditorElevator::FixedUpdate() {
  // The base step runs even when the checks below return early.
  MovingPlatform::FixedUpdate();
  if (GameFlowManager::IsInEditorMode() || !engine::net::Network::IsRunning() || disconnecting()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  std::vector<Character*> team;
  if (tracker != nullptr) team = tracker->GetAllPlayersAndAllies();
  // Dead members are dropped, so a fallen ally can't hold the elevator back.
  std::erase_if(team, [](const Character* character) { return character == nullptr || !character->IsAlive(); });

  if (!IsAtEndPosition()) {
    // The empty-team test matters: with nobody in the list, the loop below would find no one
    // missing and the elevator would leave empty.
    if (IsMoving() || !isCloserToStartPositionThanEndPosition() || team.empty()) return;
    for (const Character* member : team)
      if (!isInside(*member, BoundsCheckExpansion)) return;
    if (AIManager* ai = AIManager::Instance()) ai->ClearPlayerTeamOverrideMoveTarget();
    OverrideTimeAndStartMoving(TimeToTravel);
    return;
  }
  // At the end one living member inside is enough to keep the doors open, where leaving the start
  // took all of them. An empty team counts as nobody inside.
  const bool anyoneInside = std::any_of(team.begin(), team.end(),
                                        [&](const Character* c) { return isInside(*c, BoundsCheckExpansionLeave); });
  if (anyoneInside) {
    if (!_areDoorsOpen) OpenDoors();
    return;
  }
  if (!_areDoorsOpen) return;
  const float now = engine::Time::time();
  // A negative value means no closing time is set. If the first step with an empty cabin comes at
  // 10.0, the time becomes 12.0, and the first such step after 12.0 shuts the doors and resets the
  // field to -1.
  if (_timeToCheckIfWeCanCloseTheDoors < 0.0f) {
    _timeToCheckIfWeCanCloseTheDoors = now + 2.0f;
  } else if (now > _timeToCheckIfWeCanCloseTheDoors) {
    CloseDoors();
    _timeToCheckIfWeCanCloseTheDoors = -1.0f;
  }
}

void LevelEditorElevator::onMovingStarted() {
  CloseDoors();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && library != nullptr)
    audio->PlayMusicClip(library->UpgradeRoomMusic);
}

void LevelEditorElevator::onArrivedAtEndPos() {
  OpenDoors();
  if (StoryModeMusicMonitor* music = StoryModeMusicMonitor::Instance()) music->PlayChapter3NonElevatorMusic();
}

// ---------------------------------------------------------------- destructible block

void LevelEditorDestructibleBlock::Start() {
  for (const engine::Ref<MindSpaceBodyPart>& part : BodyParts)
    if (MindSpaceBodyPart* p = part.get())
      p->BodyPartDamaged.AddListener(
          decltype(p->BodyPartDamaged)::Listener::Bind(this, &LevelEditorDestructibleBlock::onBodyPartDamaged));
  _subscribed = true;
}

void LevelEditorDestructibleBlock::OnDestroy() {
  if (_subscribed) {
    for (const engine::Ref<MindSpaceBodyPart>& part : BodyParts)
      if (MindSpaceBodyPart* p = part.get())
        p->BodyPartDamaged.RemoveListener(
            decltype(p->BodyPartDamaged)::Listener::Bind(this, &LevelEditorDestructibleBlock::onBodyPartDamaged));
  }
}

// Runs on the peer where a part reports damage. Only a networked server, not a single-player one,
// tells the clients. It then breaks its own block directly, since OnEvent accepts the event only
// on a client.
void LevelEditorDestructibleBlock::onBodyPartDamaged(int, engine::Vector3 attackDirection, Character* damagingCharacter,
                                                     DamageSourceType) {
  auto* attacker = dynamic_cast<FirstPersonMover*>(damagingCharacter);
  using engine::net::Network;
  if (Network::IsServer() && Network::IsRunning() && !Network::IsSinglePlayer()) {
    const ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
    try {
      // An attacker who is not a FirstPersonMover is sent as a default NetworkId, which OnEvent
      // reads as no attacker.
      DestructibleBlockDestroyedEvent::Post(engine::net::GlobalTargets::AllClients,
                                            engine::net::Delivery::ReliableOrdered,
                                            attacker != nullptr ? attacker->GetNetworkID() : engine::net::NetworkId{},
                                            attackDirection, placed != nullptr ? placed->GetUniqueIndex() : 0);
    } catch (const engine::net::NetException& e) {
      // A failed post is only logged, so the block still breaks on the server.
      engine::Debug::LogWarning("[LevelEditorDestructibleBlock] could not tell the clients: {}", e.what());
    }
  }
  // Marked destroyed first, so the peer whose hit did it plays no sound.
  _isBodyPartDestroyed = true;
  DestroyBlockAndBounceWeapon(attacker, attackDirection);
}

void LevelEditorDestructibleBlock::DestroyBlockAndBounceWeapon(Character* attacker,
                                                               const engine::Vector3& attackDirection) {
  // The flag is still unset when the server's event is the first this peer hears of the break, so
  // the impact sound plays here. A repeated call stays silent.
  if (!_isBodyPartDestroyed) {
    const AudioLibrary* library = AudioLibrary::Instance();
    if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && library != nullptr)
      audio->PlayClipAtPosition(&library->MindSpaceSwordImpact, transform()->position());
    _isBodyPartDestroyed = true;
  }
  const bool several = BodyParts.size() > 1;
  for (const engine::Ref<MindSpaceBodyPart>& handle : BodyParts) {
    MindSpaceBodyPart* part = handle.get();
    // Parts already off the body are skipped, so a client that broke the block itself doesn't
    // throw them again when the event arrives.
    if (part == nullptr || part->IsDisconnectedFromBody()) continue;
    engine::Vector3 impulse = attackDirection * ExplosionForce;
    // A single part flies along the attack direction; several scatter. With ExplosionForce 2 and
    // direction (0, 0, 1) the base impulse is (0, 0, 2), and the random share takes x and y to
    // between -2 and 2 and z to between 0 and 4.
    if (several) {
      impulse.x += engine::Random::Range(-ExplosionForce, ExplosionForce);
      impulse.y += engine::Random::Range(-ExplosionForce, ExplosionForce);
      impulse.z += engine::Random::Range(-ExplosionForce, ExplosionForce);
    }
    part->DetachSelfAndChildrenFromParent(impulse, nullptr);
  }
  if (engine::GameObject* cube = ColliderCube.get()) cube->SetActive(false);
  if (auto* mover = dynamic_cast<FirstPersonMover*>(attacker)) mover->OnWeaponCollidedWithEnvironment();
  if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::DestructibleBlockDestroyed);
}

// Searches the scene on every call instead of keeping an index. A block without an
// ObjectPlacedInLevel can't be found.
LevelEditorDestructibleBlock* LevelEditorDestructibleBlock::FindWithUniqueIndex(int uniqueIndex) {
  for (LevelEditorDestructibleBlock* block : engine::FindObjectsOfType<LevelEditorDestructibleBlock>()) {
    const ObjectPlacedInLevel* placed = block->GetComponent<ObjectPlacedInLevel>();
    if (placed != nullptr && placed->GetUniqueIndex() == uniqueIndex) return block;
  }
  return nullptr;
}

void LevelEditorDestructibleBlock::OnEvent(DestructibleBlockDestroyedEvent& evnt) {
  if (!engine::net::Network::IsClient() || evnt.FromSelf()) {
    engine::Debug::LogWarning("[LevelEditorDestructibleBlock] dropped a block event that did not come from the server");
    return;
  }
  const ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  // The event names its block only by unique index, so a block with another index, or with no
  // placed object, ignores it.
  if (placed == nullptr || placed->GetUniqueIndex() != evnt.UniqueLevelID()) return;
  // The block breaks even if the attacker stays null; only the weapon's reaction is left out.
  Character* attacker = nullptr;
  if (evnt.MeleeAttackNetworkID() != engine::net::NetworkId{})
    attacker = CharacterTracker::GetCharacterWithNetworkID(evnt.MeleeAttackNetworkID());
  DestroyBlockAndBounceWeapon(attacker, evnt.AttackDirection());
}

// ---------------------------------------------------------------- garbage gravity

void SetGarbageGravity::Start() {
  _needsUpdate = true;
  if (GameModeManager::IsInLevelEditorOrTakingScreenshots()) return;
  if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>()) {
    placed->AddFloatValueAnimationChangedListener(
        ObjectPlacedInLevel::FieldNameCallback::Bind(this, &SetGarbageGravity::onAnimatedValueChanged));
    placed->AddBoolValueAnimationChangedListener(
        ObjectPlacedInLevel::FieldNameCallback::Bind(this, &SetGarbageGravity::onAnimatedValueChanged));
  }
}

void SetGarbageGravity::Update() {
  if (!_needsUpdate) return;
  // Several animated changes before this point cost a single push.
  _needsUpdate = false;
  PhysicsManager* physics = PhysicsManager::Instance();
  if (physics == nullptr) return;
  if (OverrideGravity) {
    // The fields are multiples of the default gravity's strength, not absolute values. With a
    // default y of -10, the field defaults (0, -1, 0) give (0, -10, 0), and (0, 0.5, 0) gives an
    // upward pull of (0, 5, 0).
    const float g = std::fabs(physics->GetDefaultGravity().y);
    physics->OverrideRigidbodyGravity(engine::Vector3{GarbageGravityX, GarbageGravityY, GarbageGravityZ} * g);
  } else {
    physics->RestoreRigidBodyGravity();
  }
}

void SetGarbageGravity::restore() {
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->RestoreRigidBodyGravity();
}

// Both paths give the gravity back, as the override is held by the shared PhysicsManager and would
// outlast this object.
void SetGarbageGravity::OnDisable() { restore(); }
void SetGarbageGravity::OnDestroy() { restore(); }

// ---------------------------------------------------------------- hazard hit-area reference

std::vector<MeleeImpactAreaReference*>& MeleeImpactAreaReference::meleeImpactAreaReferences() {
  // Created on first use, so it is ready whatever the order in which statics are set up. It holds
  // raw pointers, so OnDisable has to erase each one before its object goes away.
  static std::vector<MeleeImpactAreaReference*> references;
  return references;
}

void MeleeImpactAreaReference::OnEnable() {
  meleeImpactAreaReferences().push_back(this);
  if (LevelManager* levels = LevelManager::Instance()) {
    const ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
    // Tracked under the placed object's unique index. OnDisable passes the same index and area, so
    // neither may change while the reference is enabled.
    if (placed != nullptr) levels->TrackNonMovingMeleeImpactArea(placed->GetUniqueIndex(), ImpactArea.get());
  }
}

void MeleeImpactAreaReference::OnDisable() {
  std::erase(meleeImpactAreaReferences(), this);
  if (LevelManager* levels = LevelManager::Instance()) {
    const ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
    if (placed != nullptr) levels->UnTrackNonMovingMeleeImpactArea(placed->GetUniqueIndex(), ImpactArea.get());
  }
}

void MeleeImpactAreaReference::Start() {
  if (DisableDamage) {
    if (MeleeImpactArea* area = ImpactArea.get()) area->gameObject()->SetActive(false);
  }
}
