/*
 * Turns a fired zone or an animation call into a change of the running game, through the manager
 * singletons looked up at the moment of acting. A missing manager makes a method end or skip that
 * step instead of failing. Receivers that may act only once keep their own activation flag and
 * share no state with each other. Robots are reached through handles that are tested again just
 * before use, because acting on one robot can remove another. The level loader alone hands over a
 * callback, so its finished trigger fires from there and not from the zone's call.
 */
#include "levels/triggers/GameplayReceivers.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <cctype>
#include "ai/controllers/AIManager.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "arena/GarbageManager.h"
#include "arena/PlayerCameraManager.h"
#include "arena/cameras/LevelEditorCinematicCamera.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "levels/triggers/EventTriggers.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/GarbageTarget.h"

// Each table names a class, its base, the fields the level editor may set and the methods that can
// be called by name. The extra parentheses around the brace lists are needed because the
// preprocessor splits macro arguments at commas that only braces enclose. Members left out, such
// as the box, UITemplate and IsForStoryModeAlly, are set on the template instead.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(GarbageCleanArea, SimpleTriggerReceiver,
                                  ({VORNAK_FIELD(GarbageCleanArea, CleanupEfficiency, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(GarbageCleanArea, OnlyInsideBox, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(GarbageCleanArea, DestroyWhenOutOfSight,
                                                 IncludeInLevelEditor::Plain())}),
                                  ({VORNAK_ANIMATION_METHOD(GarbageCleanArea, CleanUpGarbage, CallFromAnimation{})}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(KillAllRobots, SimpleTriggerReceiver,
                                  ({VORNAK_FIELD(KillAllRobots, KillEnemies, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(KillAllRobots, KillAllies, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(KillAllRobots, KillClones, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(KillAllRobots, KillPlayers, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(KillAllRobots, IgnoreAIDisabledBots, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(KillAllRobots, ExplodeTargets, IncludeInLevelEditor::Plain())}),
                                  ({VORNAK_ANIMATION_METHOD(KillAllRobots, KillThem, CallFromAnimation{})}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(LevelEditorLoseChallenge, SimpleTriggerReceiver, ({}),
                                  ({VORNAK_ANIMATION_METHOD(LevelEditorLoseChallenge, LoseChallenge,
                                                            CallFromAnimation{})}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(LevelEditorWinChallenge, SimpleTriggerReceiver, ({}),
                                  ({VORNAK_ANIMATION_METHOD(LevelEditorWinChallenge, WinChallenge,
                                                            CallFromAnimation{})}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorPlayMusic, SimpleTriggerReceiver,
    ({VORNAK_FIELD(LevelEditorPlayMusic, MusicTrack, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPlayMusic, LoopMusic, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPlayMusic, FadeInDuration, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelEditorPlayMusic, FadeOutDuration, IncludeInLevelEditor::Plain().Animated())}),
    ({VORNAK_ANIMATION_METHOD(LevelEditorPlayMusic, PlayMusic, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(LevelEditorPlayMusic, FadeOutMusic, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(LevelEditorPlayMusic, StopAllMusic, CallFromAnimation{}),
      VORNAK_INSPECTOR_METHOD(LevelEditorPlayMusic, TestMusic, IncludeInLevelEditor::Plain()),
      VORNAK_INSPECTOR_METHOD(LevelEditorPlayMusic, StopMusic, IncludeInLevelEditor::Plain())}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorScreenShaker, SimpleTriggerReceiver,
    ({VORNAK_FIELD(LevelEditorScreenShaker, ShakeAmount, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorScreenShaker, ShakeDuration, IncludeInLevelEditor::Plain())}),
    ({VORNAK_ANIMATION_METHOD(LevelEditorScreenShaker, ShakeScreen, CallFromAnimation{})}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorSkillPointSetter, SimpleTriggerReceiver,
    ({VORNAK_FIELD(LevelEditorSkillPointSetter, SkillPoints, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorSkillPointSetter, IsAddition, IncludeInLevelEditor::Plain())}),
    ({VORNAK_ANIMATION_METHOD(LevelEditorSkillPointSetter, SetSkillPoints, CallFromAnimation{})}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(UIVFXSpawner, SimpleTriggerReceiver,
                                  ({VORNAK_FIELD(UIVFXSpawner, ScaleMultiplier, IncludeInLevelEditor::Plain())}),
                                  ({VORNAK_ANIMATION_METHOD(UIVFXSpawner, SpawnVFX, CallFromAnimation{}),
                                    VORNAK_INSPECTOR_METHOD(UIVFXSpawner, TestVFX, IncludeInLevelEditor::Plain())}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    WorldImpactCharacterPusher, SimpleTriggerReceiver,
    ({VORNAK_FIELD(WorldImpactCharacterPusher, VelocityToAdd, IncludeInLevelEditor::Plain())}),
    ({VORNAK_ANIMATION_METHOD(WorldImpactCharacterPusher, pushAllActiveCharacters, CallFromAnimation{})}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(LevelLoader, SimpleTriggerReceiver,
                                  ({VORNAK_FIELD(LevelLoader, LevelID, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(LevelLoader, SetAsCurrent, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(LevelLoader, AllowRepeatedLoading, IncludeInLevelEditor::Plain())}),
                                  ({VORNAK_ANIMATION_METHOD(LevelLoader, LoadLevel, CallFromAnimation{})}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(LevelUnloader, SimpleTriggerReceiver,
                                  ({VORNAK_FIELD(LevelUnloader, UnloadEnemies, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(LevelUnloader, CleanUpGarbage, IncludeInLevelEditor::Plain())}),
                                  ({VORNAK_ANIMATION_METHOD(LevelUnloader, UnloadLevel, CallFromAnimation{})}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    MindTransferIntoClosestCharacter, SimpleTriggerReceiver, ({}),
    ({VORNAK_ANIMATION_METHOD(MindTransferIntoClosestCharacter, StartMindTransfer, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(MindTransferIntoClosestCharacter, ReassignMainPlayerInCutscene, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(MindTransferIntoClosestCharacter, SaveCurrentEnemyTypesToSnapshot, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(MindTransferIntoClosestCharacter, RestoreCurrentEnemyTypesToSnapshot,
                              CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(MindTransferIntoClosestCharacter, RespawnPlayerHere, CallFromAnimation{})}))

namespace {

// The living robots as they are now (the list may change while we act).
std::vector<engine::Ref<Character>> livingRobots() {
  // The list is returned by value, so a caller may kill or destroy robots while looping over it
  // without upsetting the iteration. Without a tracker it is empty and the callers' loops do
  // nothing.
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return {};
  return tracker->GetAllLivingCharacters();
}

}  // namespace

// ---------------------------------------------------------------- garbage

void GarbageCleanArea::CleanUpGarbage() {
  // The bounds are read while the box's object is switched on, and the last line of the method
  // switches it off again, so an early return added in between would leave it on.
  engine::BoxCollider* box = BoxCollider.get();
  if (box != nullptr) box->gameObject()->SetActive(true);
  engine::Bounds area = box != nullptr ? box->bounds() : engine::Bounds();
  // The volume is grown first, so a piece lying just past the faces of the box still counts as
  // inside. Without a box this area is only a placeholder that the loop does not consult.
  area.Expand(1.0f);
  if (const GarbageManager* garbage = GarbageManager::Instance()) {
    for (GarbageTarget* target : garbage->GetAllGarbageReadyForCollection()) {
      // Each piece makes its own roll. With CleanupEfficiency 0.25 a roll of 0.4 leaves the piece
      // alone, while a roll of 0.1 lets it go on to the box test.
      if (target == nullptr || engine::Random::value() > CleanupEfficiency) continue;
      // Asking for the inside of the box when there is no box removes nothing, rather than
      // everything.
      if (OnlyInsideBox && (box == nullptr || !area.Contains(target->transform()->position()))) continue;
      if (DestroyWhenOutOfSight) {
        target->DestroyWhenOutOfSight();
      } else {
        target->DestroyInstance();
      }
    }
  }
  if (box != nullptr) box->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- kill

void KillAllRobots::KillThem() {
  if (!engine::net::Network::IsServer()) return;
  for (const engine::Ref<Character>& handle : livingRobots()) {
    Character* robot = handle.get();
    // An earlier kill or explosion in this loop may have destroyed or switched off a later robot,
    // so the handle and the active state are tested for each one.
    if (robot == nullptr || !robot->gameObject()->activeInHierarchy()) continue;
    const bool player = robot->IsPlayer();
    // Players are exempt from this test, so a player without running AI can still be a target.
    if (IgnoreAIDisabledBots && !player && !robot->IsAIEnabled()) continue;
    // One matching flag is enough. With only KillAllies set, an ordinary ally dies while the
    // player and a neutral robot on the player's team stay; with only KillClones set, a clone dies
    // whichever team it is on.
    const bool target = (KillEnemies && !robot->IsPlayerTeam) || (KillClones && robot->IsClone()) ||
                        (KillAllies && robot->IsPlayerTeam && !robot->IsNeutral && !player) || (KillPlayers && player);
    if (!target) continue;
    if (ExplodeTargets) {
      robot->ExplodeCharacter();
    } else {
      // No killer is passed, and the damage source marks the death as scripted.
      robot->Kill(nullptr, DamageSourceType::ScriptedKill, -1);
    }
  }
}

// ---------------------------------------------------------------- win and lose

void LevelEditorLoseChallenge::LoseChallenge() {
  // Once per object: a second zone (or the same once-only-less zone again)
  // would otherwise end the run twice and save a second high-score row.
  if (_hasActivated || !GameModeManager::IsAdventureOrChallenge() || !engine::net::Network::IsServer()) return;
  // The flow manager is looked up before the flag is set, so a call that comes while there is none
  // does not use up this object's single activation.
  GameFlowManager* flow = GameFlowManager::Instance();
  if (flow == nullptr) return;
  _hasActivated = true;
  // Enemy AI is stopped before the loss is declared. A missing AI manager does not hold up the
  // loss.
  if (AIManager* ai = AIManager::Instance()) ai->DeactivateEnemyAI();
  flow->LoseGameAndShowUI(nullptr, true);
}

// Two guards work together here: _hasActivated stops this object from firing again, and
// HasWonRound stops a different win object once the round counts as won.
void LevelEditorWinChallenge::WinChallenge() {
  GameFlowManager* flow = GameFlowManager::Instance();
  if (flow == nullptr || flow->HasWonRound() || _hasActivated || !GameModeManager::IsAdventureOrChallenge() ||
      !engine::net::Network::IsServer())
    return;
  // Set before the calls below, so a nested call that reaches this object again returns at the
  // guard.
  _hasActivated = true;
  if (AIManager* ai = AIManager::Instance()) ai->DeactivateEnemyAI();
  flow->CelebrateVictoryAndStartReturnToElevator(true);
}

// ---------------------------------------------------------------- music

void LevelEditorPlayMusic::PlayMusic() {
  // With no track chosen, or a name the library does not know, the method returns before touching
  // the audio manager, and the music now playing goes on.
  if (MusicTrack.empty()) return;
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library == nullptr || audio == nullptr) return;
  const AudioClipDefinition* clip = library->GetAudioClip(MusicTrack);
  if (clip == nullptr) return;
  // The clip is started first and the fade is then laid over it. A FadeInDuration of 0 asks for no
  // fade at all.
  audio->PlayMusicClip(*clip, true, LoopMusic);
  if (FadeInDuration > 0.0f) audio->FadeInMusic(FadeInDuration);
}

// FadeOutDuration is read when the call comes, so a value changed by an animation counts from the
// next call on.
void LevelEditorPlayMusic::FadeOutMusic() {
  if (AudioManager* audio = AudioManager::Instance()) audio->FadeOutMusic(FadeOutDuration);
}

void LevelEditorPlayMusic::StopAllMusic() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic();
}

// The name must match the string tested by ShouldShowDropdownOptions and HasDropDownForValue, so
// renaming the field means changing all three as well as the field table. Another name throws,
// while a missing library only gives an empty list.
DropdownOptionList LevelEditorPlayMusic::GetDropdownOptions(const std::string& fieldName) {
  if (fieldName != "MusicTrack") throw std::invalid_argument("Unknown fieldName: " + fieldName);
  DropdownOptionList options;
  if (const AudioLibrary* library = AudioLibrary::Instance())
    for (const std::string& name : library->GetMusicClipNames())
      options.push_back(std::make_shared<DropdownOptionData>(name));
  return options;
}

// ---------------------------------------------------------------- camera and skill points

void LevelEditorScreenShaker::ShakeScreen() {
  // There is no server test here, so a client whose zone fires shakes its camera too.
  if (const PlayerCameraManager* cameras = PlayerCameraManager::Instance())
    cameras->ShakeCamera(ShakeAmount, ShakeDuration);
}

void LevelEditorSkillPointSetter::SetSkillPoints() {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  // With 3 points available and SkillPoints at -5, adding gives -2, which is stored as 0. Without
  // IsAddition the 3 is ignored, and a SkillPoints of 4 is stored as 4.
  const int value = IsAddition ? data->GetAvailableSkillPoints() + SkillPoints : SkillPoints;
  if (!GameModeManager::IsAdventureOrChallenge()) return;
  data->SetAvailableSkillPoints(std::max(value, 0));
}

// ---------------------------------------------------------------- screen effect

void UIVFXSpawner::SpawnVFX() {
  // Unscaled time is used so that slowed or paused game time does not stretch the gap between
  // effects.
  const float now = engine::Time::unscaledTime();
  // The starting value of -1 means nothing has been shown yet, so the first call passes however
  // early it comes. After a spawn at 10.0 s a call at 10.1 s is dropped and one at 10.3 s goes
  // through.
  if (_lastTimeSpawned >= 0.0f && now - _lastTimeSpawned < 0.2f) return;
  _lastTimeSpawned = now;
  if (UITemplate == nullptr) return;
  const GameUIRoot* ui = GameUIRoot::Instance();
  // Without a UI root the effect is still created, only without a parent.
  engine::Transform* container = ui != nullptr ? ui->InstantiatedUIObject.get() : nullptr;
  engine::GameObject* effect = engine::Instantiate(*UITemplate, container);
  if (effect == nullptr) return;
  effect->transform()->SetAsFirstSibling();
  // A follower that the template already carries is reused, so the effect does not end up with two
  // components steering its position.
  auto* follow = effect->GetComponent<FollowWorldTransform>();
  if (follow == nullptr) follow = effect->AddComponent<FollowWorldTransform>();
  follow->SetTargetTransform(transform());
  follow->BaseScaleMultiplier = ScaleMultiplier;
}

// ---------------------------------------------------------------- push

void WorldImpactCharacterPusher::pushAllActiveCharacters() {
  // The push is worked out once and is the same for everything it hits. A forward of (0, 0, 1) and
  // a VelocityToAdd of 5 give (0, 0, 5); a negative value pushes backwards.
  const engine::Vector3 push = transform()->forward() * VelocityToAdd;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  for (const engine::Ref<Character>& handle : tracker->GetAllLivingCharacters()) {
    Character* robot = handle.get();
    if (robot == nullptr || !robot->gameObject()->activeInHierarchy()) continue;
    robot->AddVelocity(push);
  }
  // The push is added to the motion a piece already has, so (1, 0, 0) becomes (1, 0, 5) under a
  // push of (0, 0, 5). Pieces without a rigid body are passed over.
  if (const GarbageManager* garbage = GarbageManager::Instance())
    for (GarbageTarget* target : garbage->GetAllGarbageReadyForCollection())
      if (engine::Rigidbody* body = target != nullptr ? target->GetComponent<engine::Rigidbody>() : nullptr)
        body->SetVelocity(body->velocity() + push);
}

// ---------------------------------------------------------------- level loading

void LevelLoader::Awake() {
  // The base class wakes first. The finished trigger is optional and is kept under its base type,
  // the only one the header declares, which is why onLevelLoaded has to cast it.
  SimpleTriggerReceiver::Awake();
  _loadedTrigger = GetComponent<LevelLoaderFinishedTrigger>();
}

// In an adventure level "Ice Cave||SEP||ab 12" loses its spaces, splits into "IceCave" and "ab12",
// and gives "ab12". Text that does not split into exactly two parts comes back untouched, spaces
// included, so a plain "Ice Cave" stays as it is.
std::string LevelLoader::ResolveLevelID(const std::string& levelID) {
  if (!GameModeManager::IsAdventureLevel()) return levelID;
  std::string compact;
  // The cast is required: std::isspace is undefined for negative values, which bytes outside ASCII
  // can be where char is signed.
  for (const char c : levelID)
    if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
  static const std::string separator = "||SEP||";
  std::vector<std::string> parts;
  std::size_t from = 0;
  // Each round takes the text up to the next separator and moves past it. The remainder is added
  // after the loop, so text without a separator still gives one part.
  for (std::size_t at = compact.find(separator); at != std::string::npos; at = compact.find(separator, from)) {
    parts.push_back(compact.substr(from, at - from));
    from = at + separator.size();
  }
  parts.push_back(compact.substr(from));
  return parts.size() == 2 ? parts[1] : levelID;
}

void LevelLoader::LoadLevel() {
  // A playtest leaves the flag unset as well, since nothing has been loaded.
  if (GameModeManager::IsLevelPlaytest()) return;
  if (_hasActivated && !AllowRepeatedLoading) return;
  // Set before the swap begins, so a second firing while the level is still loading does not start
  // another load unless AllowRepeatedLoading permits it.
  _hasActivated = true;
  LevelManager* levels = LevelManager::Instance();
  if (levels == nullptr) return;
  const std::string levelID = ResolveLevelID(LevelID);
  const auto loaded = engine::Delegate<void()>::Bind(this, &LevelLoader::onLevelLoaded);
  // Both branches take the same callback, so the finished trigger fires whether or not the new
  // level becomes the current one. Level roots that wait for destruction are dealt with
  // separately, by LevelUnloader.
  if (SetAsCurrent)
    levels->SwapInLevelWithoutCleaningUpOldOne(levelID, loaded);
  else
    levels->SwapInLevelAsNotCurrentLevelWithoutCleaningUpOldOne(levelID, loaded);
}

// Does nothing when the object has no finished trigger, or when that trigger is gone by the time
// the level arrives.
void LevelLoader::onLevelLoaded() {
  if (auto* finished = dynamic_cast<LevelLoaderFinishedTrigger*>(_loadedTrigger.get())) finished->DispatchTheTrigger();
}

void LevelUnloader::UnloadLevel() {
  if (_hasActivated) return;
  _hasActivated = true;
  if (UnloadEnemies) {
    // The loop runs over a copy of the list, because destroying robots here may change the
    // tracker's own.
    for (const engine::Ref<Character>& robot : livingRobots()) {
      Character* character = robot.get();
      if (character == nullptr || character->IsMainPlayer()) continue;
      // A robot that is attached to the session is destroyed through the network, so its removal
      // is not just local. One with no entity, or no longer attached and alive, is destroyed as a
      // plain object.
      if (engine::net::NetEntity* entity = character->entity(); entity != nullptr && character->IsAttachedAndAlive())
        engine::net::Network::Destroy(entity);
      else
        engine::Destroy(character->gameObject());
    }
  }
  if (CleanUpGarbage) {
    if (GarbageManager* garbage = GarbageManager::Instance()) garbage->DestroyAllGarbage();
  }
  // This step depends on neither flag and comes last, after the robots and the garbage have been
  // handled.
  if (LevelManager* levels = LevelManager::Instance()) levels->CleanUpLevelRootsWaitingForDestruction();
}

// ---------------------------------------------------------------- mind transfer

namespace {

// Any one of the three conditions is enough. Both StartMindTransfer and
// ReassignMainPlayerInCutscene ask this first; the snapshot and respawn methods do not.
bool mindTransferAllowed() {
  return GameModeManager::ConsciousnessTransferToKillerEnabled() || GameModeManager::Is(GameMode::Story) ||
         GameModeManager::IsLevelPlaytest();
}

// Null stands for a missing tracker as well as for no suitable enemy, and the callers stop on it
// either way.
FirstPersonMover* closestTransferTarget(const engine::Vector3& position) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetClosestLivingEnemyMindTransferTarget(position) : nullptr;
}

// The level cinematic camera the robot's player camera hangs under, if any.
LevelEditorCinematicCamera* cinematicCameraAbove(const Character& robot) {
  // The search starts at the camera's parent, so a cinematic component on the camera's own object
  // would not be found by it. A camera without a parent is not under a cinematic one.
  const engine::Camera* camera = robot.GetPlayerCamera();
  if (camera == nullptr || camera->transform()->parent() == nullptr) return nullptr;
  return camera->transform()->parent()->gameObject()->GetComponentInParent<LevelEditorCinematicCamera>();
}

}  // namespace

void MindTransferIntoClosestCharacter::StartMindTransfer() {
  if (!mindTransferAllowed()) return;
  FirstPersonMover* target = closestTransferTarget(transform()->position());
  if (target == nullptr) return;
  // This needs no null test, because a target could only have been found through an existing
  // tracker.
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (!IsForStoryModeAlly) {
    if (FirstPersonMover* player = tracker->GetPlayerRobot()) player->TransferConsciousnessTo(target, false);
    return;
  }
  const PlayerAllyManager* allies = PlayerAllyManager::Instance();
  // The second human takes over a robot only while not already alive in one. A missing ally
  // manager counts as not alive.
  if (allies == nullptr || !allies->IsSecondHumanAlive()) target->MindTransferSecondHumanIntoCharacter();
}

// Every condition is tested before the first change, so a call that cannot finish leaves the
// present player and the cutscene as they were.
void MindTransferIntoClosestCharacter::ReassignMainPlayerInCutscene() {
  if (!mindTransferAllowed()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  FirstPersonMover* player = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  if (player == nullptr) return;
  // The cinematic is found through the old player's camera, so this has to come before that camera
  // is moved back.
  LevelEditorCinematicCamera* cinematic = cinematicCameraAbove(*player);
  if (cinematic == nullptr || !cinematic->HasTakenOverPlayerCamera()) return;
  FirstPersonMover* target = closestTransferTarget(transform()->position());
  if (target == nullptr) return;
  // The old player gives up the role before the target takes it, which avoids two main players at
  // once.
  player->SetToNotBeMainPlayer(true);
  player->MovePlayerCameraBack(0.0f);
  target->SetToBeMainPlayer();
  target->MatchSpeedAndUpgradesToPlayerAfterTransfer(false);
  target->OnMindTransferFinished(false);
  // Input is switched off after the target has become the main player, because the cutscene is
  // still running. The cinematic is turned on again last, when the new player is in place.
  target->DisableMainPlayerInput();
  cinematic->TurnOnAfterMidCutscenePlayerReassignment();
}

// The snapshot is kept by the game data manager and not by this object, so the receiver that
// restores it need not be the one that saved it.
void MindTransferIntoClosestCharacter::SaveCurrentEnemyTypesToSnapshot() {
  if (GameDataManager* data = GameDataManager::Instance()) data->SaveMindTransferTypeSnapshot();
}

void MindTransferIntoClosestCharacter::RestoreCurrentEnemyTypesToSnapshot() {
  if (GameDataManager* data = GameDataManager::Instance()) data->RestoreMindTransferTypeSnapshot();
}

void MindTransferIntoClosestCharacter::RespawnPlayerHere() {
  CharacterTracker* tracker = CharacterTracker::Instance();
  GameFlowManager* flow = GameFlowManager::Instance();
  if (IsForStoryModeAlly) {
    // The existing ally is removed before its replacement is spawned, so the two do not stand side
    // by side.
    if (tracker != nullptr) tracker->DestroyExistingPlayerAlly();
    if (flow != nullptr) flow->SpawnPlayerAllyWithMidnTransfer(transform());
    return;
  }
  LevelEditorCinematicCamera* cinematic = nullptr;
  if (FirstPersonMover* player = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr) {
    // The lookup and the camera's move back must both happen before the old robot is destroyed,
    // since the camera is reached through that robot.
    cinematic = cinematicCameraAbove(*player);
    if (cinematic != nullptr) {
      player->SetToNotBeMainPlayer(true);
      player->MovePlayerCameraBack(0.0f);
    }
    // Only a living player robot is removed here; one that is already dead is left where it lies.
    if (player->IsAlive()) engine::Destroy(player->gameObject());
  }
  if (flow == nullptr) return;
  FirstPersonMover* spawned = flow->SpawnPlayer(transform(), true, true, nullptr);
  // Outside a cinematic the new player keeps its input and the work is done. Within one, input is
  // switched off and the cinematic is turned on again even if no robot was spawned.
  if (cinematic == nullptr) return;
  if (spawned != nullptr) spawned->DisableMainPlayerInput();
  cinematic->TurnOnAfterMidCutscenePlayerReassignment();
}
