/*
 * Puts one enemy at a level's spawn point, as a preview in the level editor or as a live robot in
 * play, and keeps a link to it afterwards. Start picks one of the two paths, and OnDestroy cleans
 * up after the one that was taken. The play path first decides whether this spawn applies at all,
 * then creates the robot, configures it, adds a rider where the robot can carry one, and registers
 * listeners. From then on, callbacks drive it: level animations can carry the robot or hold its
 * ability button, and a player animator taking the robot over makes the spawner let go. The robot
 * reference can be empty at any of these moments, so it is checked before use.
 */
#include "ai/enemies/LevelEnemySpawner.h"

#include <algorithm>
#include <map>
#include <string>

#include "ai/behaviours/LevelEnemySpawnerStealthEnabler.h"
#include "ai/behaviours/StealthAIManager.h"
#include "ai/behaviours/StealthGameEnemyAIController.h"
#include "ai/controllers/AIController.h"
#include "ai/controllers/AIManager.h"
#include "ai/controllers/AISwordsmanController.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "ai/enemies/RidableCharacter.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/SectionMember.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/ArmorManager.h"

// The first list holds the fields offered to the level editor, the second the methods a level
// animation may call. DisableInWorkshopLevels also affects spawning but is not in the list.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEnemySpawner, void,
    ({VORNAK_FIELD(LevelEnemySpawner, DifficultyGroupIndex, IncludeInLevelEditor::Plain(true)),
      VORNAK_FIELD(LevelEnemySpawner, TriggerZones, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawner, RiderType, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawner, IsAlly, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawner, ApplyArmor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawner, IgnoreForVictoryCount, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawner, DisableMindTransfers, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawner, DisableMindTransfersIfInactive, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawner, SharedAcrossDifficulties, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawner, DontSpawnForTwitchMode, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawner, DontMoveUntilPlayerRange, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawner, OnlyTargetPlayer, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawner, OnlyTargetPlayerAllies, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawner, ColorOverride, IncludeInLevelEditor::Plain())}),
    ({VORNAK_ANIMATION_METHOD(LevelEnemySpawner, StartUsingAbility, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(LevelEnemySpawner, StopUsingAbility, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(LevelEnemySpawner, ClearRangeToStartMove, CallFromAnimation{})}))

namespace {

// Every entry of a comma-separated list, empty ones kept.
std::vector<std::string> SplitAtCommas(const std::string& list) {
  // "a,,b" gives "a", "" and "b", and "a," gives "a" and "". An empty list still gives one empty
  // entry, so the result is never an empty vector.
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type comma = list.find(',', start);
    parts.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// Spawned robots face the lift that brings the player into the arena; while
// the arena has no lift they face the arena's middle.
engine::Vector3 ArenaLookAtPoint(const engine::Vector3& from) { return engine::Vector3(0.0f, from.y, 0.0f); }

// Without an event manager the event is dropped silently, which lets callers skip the check.
void Dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

}  // namespace

// Keeps the field and the placed object's inspector value in step. The value is addressed by class
// and field name as strings, so renaming either must be followed here.
void LevelEnemySpawner::SetDifficultyGroupIndex(int groupIndex) {
  DifficultyGroupIndex = groupIndex;
  if (auto* placed = GetComponent<ObjectPlacedInLevel>())
    placed->SetCustomInspectorIntValue("LevelEnemySpawner", "DifficultyGroupIndex", groupIndex);
}

// ---------------------------------------------------------------- animations

void LevelEnemySpawner::StartUsingAbility() {
  // The flag is set even when no robot can take the press. The press itself is sent once, here,
  // and Update then reports the button as held on each later frame.
  _isHoldingUseAbilityButton = true;
  if (Character* robot = _enemyCharacter.get(); robot != nullptr && robot->IsAttachedAndAlive())
    robot->SetUseAbilityButtonDown(true);
}

void LevelEnemySpawner::StopUsingAbility() {
  // Cleared along with the release below; otherwise the next Update would report the button as
  // held again.
  _isHoldingUseAbilityButton = false;
  if (Character* robot = _enemyCharacter.get(); robot != nullptr && robot->IsAttachedAndAlive())
    robot->SetUseAbilityButtonHeld(false);
}

void LevelEnemySpawner::ClearRangeToStartMove() {
  Character* robot = _enemyCharacter.get();
  if (robot == nullptr) return;
  // Overwrites the range that SpawnInPlay took from DontMoveUntilPlayerRange. Robots run by
  // another kind of controller are left as they are.
  if (auto* ai = robot->GetComponent<AISwordsmanController>()) ai->PlayerRangeToStartMove = -1.0f;
}

// ---------------------------------------------------------------- inspector

std::vector<ToggleListOption> LevelEnemySpawner::GetOptions(const std::string&) {
  return AIManager::GetEnableAIZoneIDOptions();
}

bool LevelEnemySpawner::IsOptionSelected(const std::string& option, const std::string&) {
  // The selected zones live in one comma-separated string, so an option counts as selected when it
  // is an entry of that string.
  return IsCommaSeparatedEntry(TriggerZones, option);
}

std::optional<LevelEnemySpawner::ControllerShape> LevelEnemySpawner::GetEnemyTemplateController() const {
  if (EnemyTemplate == nullptr) return std::nullopt;
  // Measuring means building a whole robot, so the result is kept for the life of the program and
  // shared by all spawners. The key is the template's name, which must therefore be unique. A
  // template without a controller is remembered too, as an empty shape, and is not built again.
  static std::map<std::string, std::optional<ControllerShape>> measured;
  const auto known = measured.find(EnemyTemplate->name());
  if (known != measured.end()) return known->second;
  // Built under an inactive holder, so nothing on it wakes.
  engine::GameObject* holder = engine::GameObject::Create("EnemyTemplateMeasure");
  holder->SetActive(false);
  std::optional<ControllerShape> shape;
  if (engine::GameObject* robot = engine::Instantiate(*EnemyTemplate, holder->transform())) {
    if (const auto* controller = robot->GetComponentInChildren<engine::CharacterController>(true))
      shape = ControllerShape{controller->center(), controller->radius(), controller->height()};
  }
  // Takes the measured robot away with the holder. The shape holds copied numbers, so nothing
  // returned refers to the destroyed objects.
  engine::DestroyImmediate(holder);
  measured.emplace(EnemyTemplate->name(), shape);
  return shape;
}

// ---------------------------------------------------------------- start

bool LevelEnemySpawner::isInEditorMode() const {
  // Taking a level screenshot counts as editing, so it shows previews instead of live robots.
  // Without a flow manager the answer is otherwise no.
  return LevelEditorScreenshotManager::_isScreenshotting ||
         (GameFlowManager::Instance() != nullptr && GameFlowManager::IsInEditorMode());
}

void LevelEnemySpawner::Start() {
  if (isInEditorMode()) {
    startInEditor();
  } else {
    SpawnInPlay();
  }
}

void LevelEnemySpawner::startInEditor() {
  // Remembered because OnDestroy has to undo this path even if the editor mode has ended by then.
  _startedInEditor = true;
  buildPreview();
  // Comes after buildPreview, so the difficulty manager receives a spawner whose preview is
  // already in place. A spawner whose preview could not be made is still tracked and announced.
  if (LevelEditorDifficultyManager* difficulties = LevelEditorDifficultyManager::Instance())
    difficulties->TrackEnemySpawner(this);
  Dispatch(GlobalEvents::LevelEditorEnemySpawned);
}

void LevelEnemySpawner::buildPreview() {
  EnemyFactory* factory = EnemyFactory::Instance();
  if (factory == nullptr || EnemyTemplate == nullptr) return;
  // The preview is requested by character type, whereas SpawnInPlay hands the factory the template
  // itself.
  const EnemyType kind = EnemyTemplateAudienceInfo::Of(*EnemyTemplate).CharacterType;
  engine::Transform* preview = factory->SpawnEnemy(kind, engine::Vector3::zero(), engine::Vector3::zero());
  if (preview == nullptr) return;
  preview->SetParent(transform(), true);
  // Parenting comes first, since these are local values: zeroing them puts the preview exactly on
  // the spawner, where it follows as the spawner is moved.
  preview->SetLocalPosition(engine::Vector3::zero());
  preview->SetLocalEulerAngles(engine::Vector3::zero());
  // Without a rigidbody the physics simulation cannot push the preview away from its spawner.
  if (auto* body = preview->gameObject()->GetComponent<engine::Rigidbody>()) engine::DestroyImmediate(body);
  const auto* placed = GetComponent<ObjectPlacedInLevel>();
  // A newly placed spawner joins the difficulty being edited: placed while index 2 is current, it
  // gets 2. One loaded from a save keeps its stored index. This must precede the visibility test
  // at the end, which depends on the index.
  if (placed != nullptr && !placed->WasLoadedFromSaveFile())
    SetDifficultyGroupIndex(LevelEditorDifficultyManager::CurrentDifficultyIndexNow());
  _enemyModel = preview;
  _enemyCharacter = preview->gameObject()->GetComponent<Character>();
  _enemyFirstPersonMover = preview->gameObject()->GetComponent<FirstPersonMover>();
  if (ApplyArmor) {
    if (ArmorManager* armor = ArmorManager::Instance()) armor->ApplyArmorTo(_enemyCharacter.get(), false);
  }
  preview->gameObject()->SetActive(IsPartOfDifficultyGroup(LevelEditorDifficultyManager::CurrentDifficultyIndexNow()));
}

void LevelEnemySpawner::SpawnInPlay() {
  const LevelManager* levels = LevelManager::Instance();
  // Without a level manager the index is 0, so only spawners of group 0 and shared ones continue.
  // At difficulty 1, a spawner of group 0 stops at the next line unless it is shared.
  const int difficulty = levels != nullptr ? levels->GetCurrentWorkshopLevelDifficultyIndex() : 0;
  if (difficulty != DifficultyGroupIndex && !SharedAcrossDifficulties) return;
  // In a network game only the server spawns; offline play passes. A client leaves here, before
  // any listener is registered.
  if (engine::net::Network::IsRunning() && !engine::net::Network::IsServer()) return;
  if (!GameModeManager::CanSpawnEnemies()) return;
  if (DontSpawnForTwitchMode && GameModeManager::IsTwitchMode()) return;
  if (DisableInWorkshopLevels && GameModeManager::IsPlayingWorkshopLevelOrChallenge()) return;

  EnemyFactory* factory = EnemyFactory::Instance();
  if (factory == nullptr || EnemyTemplate == nullptr) return;
  const engine::Vector3 position = transform()->position();
  // The look-at point has the spawner's own height, so the robot turns without tilting: from (10,
  // 3, -4) it faces (0, 3, 0).
  engine::Transform* spawned = factory->SpawnEnemy(*EnemyTemplate, position, ArenaLookAtPoint(position));
  if (spawned == nullptr) return;
  _enemyTransform = spawned;
  // May be null for a template without a Character. The steps that configure the character are
  // then skipped, while sections, trigger zones and the spawn event still apply.
  Character* robot = spawned->gameObject()->GetComponent<Character>();
  _enemyCharacter = robot;
  _enemyFirstPersonMover = spawned->gameObject()->GetComponent<FirstPersonMover>();

  if (robot != nullptr) {
    robot->SetIgnoreForVictoryCount(IgnoreForVictoryCount);
    // Combined with the present value, so a robot that already refuses mind transfers keeps
    // refusing. The flag on the next line is replaced outright.
    robot->DisableMindTransfers = robot->DisableMindTransfers || DisableMindTransfers;
    robot->DisableMindTransfersIfInactive = DisableMindTransfersIfInactive;
    if (IsAlly) robot->IsPlayerTeam = true;
    if (ApplyArmor) {
      if (ArmorManager* armor = ArmorManager::Instance()) armor->ApplyArmorTo(robot, false);
      if (auto* state = robot->state(); state != nullptr && !robot->IsDetached()) state->SetSpawnWithArmor(true);
    }
    if (auto* ai = robot->GetComponent<AIController>()) {
      ai->SetTargetOverrides(OnlyTargetPlayer, OnlyTargetPlayerAllies);
      // Only the swordsman controller has this range. A stealth controller gets the same distance
      // separately, through Initialize.
      if (auto* swordsman = dynamic_cast<AISwordsmanController*>(ai))
        swordsman->PlayerRangeToStartMove = DontMoveUntilPlayerRange;
    }
  }
  const auto* stealth = GetComponent<LevelEnemySpawnerStealthEnabler>();
  const bool usesStealth = stealth != nullptr && stealth->UseStealthGameAI;
  if (usesStealth && robot != nullptr) attachStealthController(*robot, *stealth);
  if (const auto* sections = GetComponent<SectionMember>()) {
    // The robot is a separate object from its spawn point, so it needs its own membership, copied
    // from the spawner's.
    auto* member = spawned->gameObject()->AddComponent<SectionMember>();
    member->SetScaleTransitionsDisabled(true);
    member->CopyFrom(*sections);
  }
  if (AIManager* manager = AIManager::Instance()) manager->OnEnemySpawnedWhileCombatActive(spawned);
  FirstPersonMover* rider = nullptr;
  if (auto* ridable = spawned->gameObject()->GetComponent<RidableCharacter>()) {
    // A null result is what tells the rest of the method that there is no rider, including the
    // name tag choice further down.
    rider = ridable->SpawnRider(static_cast<EnemyType>(RiderType), IsAlly);
    if (rider != nullptr) {
      if (ApplyArmor)
        if (ArmorManager* armor = ArmorManager::Instance()) armor->ApplyArmorTo(rider, false);
      rider->DisableMindTransfers = DisableMindTransfers;
      rider->DisableMindTransfersIfInactive = DisableMindTransfersIfInactive;
      // The stealth controller is attached to the mount alone; the rider's own AI is merely told
      // that a stealth controller governs activation.
      if (usesStealth)
        if (auto* riderAI = rider->GetComponent<AIController>())
          riderAI->SetHasStealthControllerControllingActivation();
      if (IsAlly) {
        rider->IsPlayerTeam = true;
        PlayerAllyManager::CreateLevelEditorAllyNameTag(rider);
      }
      // The rider counts as a robot of its own spawned from this spawn point.
      Dispatch(GlobalEvents::EnemySpawnedFromLevelSpawnPoint);
    }
  }
  // A ridden ally already got its tag through the rider, so the mount is tagged only when it has
  // none and the pair does not show two.
  if (IsAlly && robot != nullptr && rider == nullptr) robot->SetHasNameTag(true);
  // Only the spawned robot is passed on, not its rider. With no zones set, the list holds a single
  // empty entry.
  AIManager::SetUpTriggerZones(spawned, SplitAtCommas(TriggerZones));
  if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>()) {
    placed->AddAnimationStartedListener(
        ObjectPlacedInLevel::AnimationCallback::Bind(this, &LevelEnemySpawner::onAnimationStarted));
    placed->AddAnimationStoppedListener(
        ObjectPlacedInLevel::AnimationCallback::Bind(this, &LevelEnemySpawner::onAnimationStopped));
  }
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<Character*>(GlobalEvents::PlayerAnimatorTookControlOfPlayer,
                                         GlobalEventManager::TypedCallback<Character*>::Bind(
                                             this, &LevelEnemySpawner::onPlayerAnimatorTookControlOfPlayer));
    // Lets OnDestroy remove the listener only where one was added; the early returns above leave
    // this false.
    _listensToPlayerAnimator = true;
  }
  // Sent last, when the robot is fully configured. A plain robot causes one such event, a ridden
  // one two: the rider's first, then the mount's.
  Dispatch(GlobalEvents::EnemySpawnedFromLevelSpawnPoint);
}

void LevelEnemySpawner::attachStealthController(Character& robot, const LevelEnemySpawnerStealthEnabler& enabler) {
  const StealthAIManager* manager = StealthAIManager::Instance();
  if (manager == nullptr || !manager->StealthAITemplate.valid()) {
    engine::Debug::LogWarning("{}: no stealth controller template; the enemy fights as a plain one",
                              gameObject()->name());
    return;
  }
  // The controller sits on a child object of the robot, so it moves with it; its local pose is
  // zeroed below.
  engine::GameObject* made = engine::Instantiate(manager->StealthAITemplate, robot.transform());
  auto* controller = made != nullptr ? made->GetComponent<StealthGameEnemyAIController>() : nullptr;
  if (controller == nullptr) return;
  made->transform()->SetLocalPosition(engine::Vector3::zero());
  made->transform()->SetLocalEulerAngles(engine::Vector3::zero());
  // The cast yields null for a robot that is not a FirstPersonMover, and that null is passed on to
  // Initialize.
  controller->Initialize(robot.GetComponent<AIController>(), dynamic_cast<FirstPersonMover*>(&robot), &enabler,
                         DontMoveUntilPlayerRange);
}

void LevelEnemySpawner::onAnimationStarted(LevelEditorAnimation* animation) {
  // An animation that moves this object carries the robot along.
  Character* robot = _enemyCharacter.get();
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  if (animation == nullptr || robot == nullptr || placed == nullptr || !animation->HasTransformTracksForObject(placed))
    return;
  // Read before the list changes, because only the step from no carrying animation to one may
  // attach the robot. A second animation just joins the list; attaching again would record the
  // spawner itself as the parent to return to.
  const bool first = _movingAnimations.empty();
  // Each animation is listed once, so a repeated start is still balanced by a single stop.
  if (std::find(_movingAnimations.begin(), _movingAnimations.end(), animation) == _movingAnimations.end())
    _movingAnimations.emplace_back(animation);
  if (!first) return;
  // Has to be saved before the reparenting on the next line, which replaces it.
  _robotParentBeforeAnimation = robot->transform()->parent();
  robot->transform()->SetParent(transform(), true);
  // The robot's own movement is switched off while it is carried, so that it does not work against
  // the animation.
  robot->SetMovementSimulationDisabled(true);
}

void LevelEnemySpawner::onAnimationStopped(LevelEditorAnimation* animation) {
  const auto found = std::find(_movingAnimations.begin(), _movingAnimations.end(), animation);
  // An animation that does not move this object was never listed, so its stop has no effect here.
  if (found == _movingAnimations.end()) return;
  _movingAnimations.erase(found);
  // Entries whose animation has been destroyed will get no stop of their own. Left in, they would
  // keep the list from emptying and the robot attached.
  std::erase_if(_movingAnimations, [](const engine::Ref<LevelEditorAnimation>& a) { return !a; });
  Character* robot = _enemyCharacter.get();
  // The robot is released only when the last carrying animation ends. With A and B both running,
  // stopping A leaves B in the list and the robot attached; stopping B then frees it.
  if (!_movingAnimations.empty() || robot == nullptr) return;
  robot->transform()->SetParent(_robotParentBeforeAnimation.get(), true);
  robot->SetMovementSimulationDisabled(false);
}

void LevelEnemySpawner::onPlayerAnimatorTookControlOfPlayer(Character* character) {
  // The event can concern any character, so each spawner reacts only to its own robot. The null
  // check comes first because a spawner without a robot would otherwise match a null character.
  if (character == nullptr || character != _enemyCharacter.get()) return;
  // From here on the ability button, the animations and the cleanup in OnDestroy no longer reach
  // the robot, so destroying the spawner leaves the taken-over character alive.
  _enemyCharacter = nullptr;
  _enemyFirstPersonMover = nullptr;
}

void LevelEnemySpawner::Update() {
  if (!_isHoldingUseAbilityButton) return;
  // Repeated on each frame until StopUsingAbility clears the flag, so a single animation call
  // keeps the ability in use.
  if (Character* robot = _enemyCharacter.get()) robot->SetUseAbilityButtonHeld(true);
}

void LevelEnemySpawner::OnDestroy() {
  // The preview is a child of this object and goes with it, so the editor path only has to stop
  // the tracking and announce the deletion.
  if (_startedInEditor) {
    if (LevelEditorDifficultyManager* difficulties = LevelEditorDifficultyManager::Instance())
      difficulties->StopTrackingEnemySpawner(this);
    Dispatch(GlobalEvents::LevelEditorEnemyDeleted);
    return;
  }
  if (_listensToPlayerAnimator) {
    // The manager may already be gone at shutdown. The callback is bound to the same object and
    // method as at registration, so that it matches the one added.
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->RemoveEventListener<Character*>(GlobalEvents::PlayerAnimatorTookControlOfPlayer,
                                              GlobalEventManager::TypedCallback<Character*>::Bind(
                                                  this, &LevelEnemySpawner::onPlayerAnimatorTookControlOfPlayer));
  }
  Character* robot = _enemyCharacter.get();
  // The robot stays if it is dead, if it is the main player, or if this spawner belongs to the
  // primary level root.
  if (robot == nullptr || !robot->IsAlive() || robot->IsMainPlayer() ||
      LevelManager::IsChildOfPrimaryLevelRoot(transform()))
    return;
  // A robot that is alive but not attached does not take the DestroyIfAlive route; its object is
  // destroyed directly instead.
  if (robot->IsAttachedAndAlive()) {
    robot->DestroyIfAlive();
  } else {
    engine::Destroy(robot->gameObject());
  }
}
