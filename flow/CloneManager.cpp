/*
 * Keeps two things in step: the number of spare clones, held in the game data or by the co-op
 * manager, and the list of bodies standing in the world. Buying, repairing, killing and activating
 * a clone each change the count at once, while the body may follow later through the scheduler or
 * a routine. A game restart discards the bodies and rebuilds them from the count. The order of the
 * list matters, because an index gives a clone its place and the last body is the next to become
 * the player.
 */
#include "flow/CloneManager.h"

#include "ai/controllers/AIManager.h"
#include "arena/ArenaLiftManager.h"
#include "arena/CloneArea.h"
#include "arena/lift/AudienceManager.h"
#include "combat/melee/AttackManager.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/WorldRoot.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/ChallengeManager.h"
#include "levels/objects/StoryLevelObjects.h"
#include "modes/ArenaCoopManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/CloneUpgradeRoomController.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"
#include "voxels/bodyparts/ArmorManager.h"

namespace {

void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// Without a level manager the arena counts as visible, which leads callers to the clone area and
// not to spawn points.
bool levelHidesArena() {
  const LevelManager* levels = LevelManager::Instance();
  return levels != nullptr && levels->IsCurrentLevelHidingTheArena();
}

void speak(const char* name, bool queue, float delay) {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->PlaySequence(name, queue, delay, nullptr);
}

}  // namespace

void CloneManager::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::GameRestarted,
                             GlobalEventManager::Callback::Bind(this, &CloneManager::onGameRestarted));
    // Remembers that the listener was really added, so OnDestroy removes nothing that was never
    // registered.
    _listens = true;
  }
}

// The callback has to name the same object and method as in Start for the removal to find it.
void CloneManager::OnDestroy() {
  if (!_listens) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::GameRestarted,
                                GlobalEventManager::Callback::Bind(this, &CloneManager::onGameRestarted));
}

int CloneManager::GetNumClones() const {
  if (GameModeManager::UsesSharedCoopClones()) {
    const ArenaCoopManager* coop = ArenaCoopManager::Instance();
    return coop != nullptr ? coop->GetNumSharedClones() : 0;
  }
  GameDataManager* data = GameDataManager::Instance();
  return data != nullptr ? data->GetNumClones() : 0;
}

// Gives 0 outside modes with challenge clones, so ResetData then clears the count completely.
int CloneManager::GetNumStartingClones() const {
  if (!GameModeManager::UsesChallengeExtraClones()) return 0;
  const ChallengeManager* challenges = ChallengeManager::Instance();
  return challenges != nullptr ? challenges->GetChallengeStartClones() : 0;
}

// Makes no bodies itself; those of the starting clones appear when the next restart event reads
// the count.
void CloneManager::ResetData() {
  if (GameDataManager* data = GameDataManager::Instance()) data->SetNumClones(GetNumStartingClones());
  RemoveAllClones();
}

// References whose body is already gone are skipped, but the list is emptied in any case.
void CloneManager::RemoveAllClones() {
  for (const engine::Ref<Character>& clone : _clones)
    if (clone) engine::Destroy(clone->gameObject());
  _clones.clear();
}

// The restart number goes up before anything else, even when no bodies are rebuilt, so that a
// build still waiting from CreateClone notices the restart. With consciousness transfer to the
// killer on, the old bodies go and none replace them.
void CloneManager::onGameRestarted() {
  ++_restarts;
  RemoveAllClones();
  if (GameModeManager::ConsciousnessTransferToKillerEnabled()) return;
  // Read once, because refundClone lowers the count inside the loop. With 4 clones and 2 spawn
  // points, indexes 2 and 3 are both refunded and the count ends at 2. Reading it again each time
  // would stop after index 2, leaving a count of 3 for 2 bodies.
  const int count = GetNumClones();
  for (int index = 0; index < count; ++index) {
    if (levelHidesArena()) {
      if (const AdventureCloneSpawnPoint* point = GetAdventureCloneSpawnPoint(index)) {
        SpawnClone(point->transform(), point->transform()->localEulerAngles());
        continue;
      }
      // No adventure clone spawn point takes this clone.
      refundClone();
      speak("AdventureClonesNotCreated", false, 0.0f);
      continue;
    }
    createCloneBody();
    if (!_clones.empty() && _clones.back()) _clones.back()->transform()->SetPosition(GetClonePosition(index));
  }
}

// Takes back a clone that was counted but has nowhere to stand, so the count does not promise a
// body that will never exist.
void CloneManager::refundClone() {
  if (GameDataManager* data = GameDataManager::Instance()) data->IncreaseNumClones(-1);
  dispatch(GlobalEvents::CloneCountDecreasedDueToLackOfSpawnPoints);
}

// Tries the custom spawner, then the clone area, then a plain spawn without a point. The position
// is left to the callers, which move the last body of the list to its place.
void CloneManager::createCloneBody() {
  if (CloneBodySpawner) {
    if (Character* body = CloneBodySpawner()) _clones.emplace_back(body);
    return;
  }
  // The leading colons are needed because the member CloneArea hides the class of the same name
  // here.
  if (::CloneArea* area = CloneArea.get()) {
    area->SpawnCloneInCloneArea();
    return;
  }
  SpawnClone(nullptr, engine::Vector3(0.0f, 180.0f, 0.0f));
}

// Returns null and appends nothing if there is no flow manager or the spawn fails. It leaves the
// count alone, so callers must have counted the clone already.
FirstPersonMover* CloneManager::SpawnClone(const engine::Transform* spawnPoint,
                                           const engine::Vector3& cloneEulerAngles) {
  GameFlowManager* flow = GameFlowManager::Instance();
  if (flow == nullptr) return nullptr;
  FirstPersonMover* clone = flow->SpawnPlayer(spawnPoint, true, false, nullptr);
  if (clone == nullptr) return nullptr;
  if (WorldRoot* root = WorldRoot::Instance()) clone->transform()->SetParent(root->transform(), true);
  clone->transform()->SetEulerAngles(cloneEulerAngles);
  clone->IsPlayerTeam = true;
  clone->IsNeutral = true;
  // Adds the controller only if the spawned robot lacks one, so a body never gets a second from
  // here.
  if (clone->GetComponent<CloneUpgradeRoomController>() == nullptr)
    clone->gameObject()->AddComponent<CloneUpgradeRoomController>();
  _clones.emplace_back(clone);
  return clone;
}

// In a level that hides the arena, an index without a spawn point falls through to the clone area.
// Without an area either, clones stand in a row 1.5 units apart, so index 2 gets x = 3.0.
engine::Vector3 CloneManager::GetClonePosition(int cloneIndex) const {
  if (levelHidesArena())
    if (const AdventureCloneSpawnPoint* point = GetAdventureCloneSpawnPoint(cloneIndex))
      return point->transform()->position();
  if (const ::CloneArea* area = CloneArea.get()) return area->GetClonePosition(cloneIndex);
  return engine::Vector3(1.5f * static_cast<float>(cloneIndex), 0.0f, 0.0f);
}

// Fetches the sorted points anew at each call, so an index refers to the points active at that
// moment. With 3 points, index 2 gives the last one and index 3 gives null.
AdventureCloneSpawnPoint* CloneManager::GetAdventureCloneSpawnPoint(int cloneIndex) {
  if (cloneIndex < 0) return nullptr;
  const std::vector<AdventureCloneSpawnPoint*> points = AdventureCloneSpawnPoint::GetSortedActiveSpawnPoints();
  return static_cast<std::size_t>(cloneIndex) < points.size() ? points[static_cast<std::size_t>(cloneIndex)] : nullptr;
}

bool CloneManager::HasSpawnPointForClone() const {
  // The number of bodies is also the index of the next one: with 2 bodies standing, the point at
  // index 2 has to exist.
  return !levelHidesArena() || GetAdventureCloneSpawnPoint(GetNumCloneBodies()) != nullptr;
}

// Dead references are skipped but still use up their index, so the other clones keep their own
// places.
void CloneManager::PutAllClonesBackToStartingPositions() {
  for (std::size_t i = 0; i < _clones.size(); ++i)
    if (_clones[i]) _clones[i]->transform()->SetPosition(GetClonePosition(static_cast<int>(i)));
}

// The count rises before any body exists. Where the arena is hidden, the clone is either built by
// the routine at the next free point or refunded on the spot; otherwise the build below runs,
// usually after a delay.
void CloneManager::CreateClone(bool cloneInitiateByPlayer) {
  if (GameDataManager* data = GameDataManager::Instance()) data->IncreaseNumClones(1);
  _lastCloneInitiatedByPlayer = cloneInitiateByPlayer;
  if (levelHidesArena()) {
    if (AdventureCloneSpawnPoint* point = GetAdventureCloneSpawnPoint(GetNumCloneBodies())) {
      StartRoutine(adventureCloneSequence(point, cloneInitiateByPlayer));
      return;
    }
    refundClone();
    if (!SpeechAudioManager::IsAnyoneSpeaking()) speak("AdventureClonesNotCreated", false, 0.0f);
    return;
  }
  // The restart number is captured by value at purchase. If it was 4 then and a restart has made
  // it 5 when the build runs, no body is added, but the announcement and the CloneCreated event
  // still go out.
  const auto build = [this, restartsWhenCounted = _restarts] {
    // The clone area walks the new body out of its door to the row's last place.
    if (_restarts != restartsWhenCounted) {
      // A restart since the clone was counted has rebuilt every body from the count, this one's too.
    } else if (::CloneArea* area = CloneArea.get(); area != nullptr && !CloneBodySpawner) {
      area->CreateNewClone(_lastCloneInitiatedByPlayer);
    } else {
      createCloneBody();
      // The new body is the last in the list, so its place is the size less one: the third body
      // gets index 2.
      if (!_clones.empty() && _clones.back())
        _clones.back()->transform()->SetPosition(GetClonePosition(static_cast<int>(_clones.size()) - 1));
    }
    if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) {
      speech->PlayOneOffAudioClip("AnnounceCloneCreated", 0.0f);
      if (_lastCloneInitiatedByPlayer &&
          !ChallengeManager::CurrentChallengeHasModifier(GameplayModifierType::UpgradesAreRandom))
        speech->PlaySequence("PlayerCreatedClone", true, 2.0f, nullptr);
    }
    dispatch(GlobalEvents::CloneCreated);
  };
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  DelegateScheduler* scheduler = DelegateScheduler::Instance();
  // With a custom spawner or no scheduler the body is there before CreateClone returns, so callers
  // then need not wait.
  if (scheduler == nullptr || CloneBodySpawner) {
    build();
    return;
  }
  // The 0.8 s is added to the menu's closing delay: a CloseUIDelay of 0.5 would build the clone
  // after 1.3 s.
  scheduler->Schedule(engine::Delegate<void()>::Bind(this, build),
                      (upgrades != nullptr ? upgrades->CloseUIDelay : 0.0f) + 0.8f);
}

// The player (when he bought it) watches the new clone being built at its
// point: the camera turns to the point, after 2 s the body stands there with
// light, welding sparks and sound, and the camera follows it for 1.5 s.
engine::Routine CloneManager::adventureCloneSequence(engine::Ref<AdventureCloneSpawnPoint> point, bool byPlayer) {
  // The player and the point are held as references, not raw pointers, because either may be
  // destroyed during a wait and must be tested again afterwards.
  const CharacterTracker* tracker = CharacterTracker::Instance();
  engine::Ref<Character> player(tracker != nullptr ? tracker->GetPlayer() : nullptr);
  if (byPlayer && player && point) player->SetCameraLookAtTarget(point->transform());
  co_await engine::Wait::Seconds(2.0f);
  if (!point) {
    // The level went away meanwhile: the clone it would have held is refunded.
    if (player) player->ClearCameraLookAtTarget();
    refundClone();
    co_return;
  }
  // This raw pointer is used only up to the next wait; after that the routine touches nothing but
  // the player reference.
  engine::Transform* at = point->transform();
  FirstPersonMover* clone = SpawnClone(at, at->localEulerAngles());
  const engine::Vector3 position = at->position();
  if (AdventureSpawnLightEffect.valid())
    engine::Instantiate(AdventureSpawnLightEffect, nullptr, position + engine::Vector3(0.0f, 1.5f, 0.0f),
                        at->rotation());
  if (AttackManager* attacks = AttackManager::Instance())
    attacks->CreateWeldingVFX(position + engine::Vector3(0.0f, 1.0f, 0.0f));
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library != nullptr && audio != nullptr)
    if (const AudioClipDefinition* clip = library->GetAudioClip(AdventureSpawnSound))
      audio->PlayClipAtPosition(*clip, position);
  dispatch(GlobalEvents::CloneCreated);
  // If the spawn failed, the camera keeps looking at the point until it is released below.
  if (byPlayer && player && clone != nullptr) player->SetCameraLookAtTarget(clone->transform());
  co_await engine::Wait::Seconds(1.5f);
  if (byPlayer && player) player->ClearCameraLookAtTarget();
}

// Counts the clone like a purchase, but without the menu delay and without dispatching
// CloneCreated from here.
void CloneManager::CreateRepairClone() {
  if (GameDataManager* data = GameDataManager::Instance()) data->IncreaseNumClones(1);
  // The clone area brings the repair clone out and flings it to the station.
  if (::CloneArea* area = CloneArea.get(); area != nullptr && !CloneBodySpawner) {
    area->CreateNewRepairClone();
    return;
  }
  createCloneBody();
  if (!_clones.empty() && _clones.back())
    _clones.back()->transform()->SetPosition(GetClonePosition(static_cast<int>(_clones.size()) - 1));
}

// Lowers the count by exactly one, while the list loses every body that is dead or gone.
void CloneManager::OnPlayerKilledClone(bool killedByPlayer) {
  if (GameDataManager* data = GameDataManager::Instance()) data->IncreaseNumClones(-1);
  if (!SpeechAudioManager::IsAnyoneSpeaking()) speak("PlayerKilledClone", true, 1.0f);
  // Runs from the back because erasing shifts the later entries down: with two dead bodies side by
  // side, a forward loop would step over the second. The test comes before the decrement, so the
  // unsigned index never wraps inside the body and an empty list ends the loop at once.
  for (std::size_t i = _clones.size(); i-- > 0;)
    if (!_clones[i] || !_clones[i]->IsAlive()) _clones.erase(_clones.begin() + static_cast<std::ptrdiff_t>(i));
  dispatch(GlobalEvents::CloneDestroyed);
  if (killedByPlayer) dispatch(GlobalEvents::CloneDestroyedByPlayer);
}

// The event goes out before the count drops. The clone is paid for here, so ActivateNextClone must
// not lower the count again.
void CloneManager::ActivateNextCloneAfterWait(float delay) {
  dispatch(GlobalEvents::CloneAboutToBeActivated);
  if (GameDataManager* data = GameDataManager::Instance()) data->IncreaseNumClones(-1);
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance()) {
    scheduler->Schedule(engine::Delegate<void()>::Bind(this, &CloneManager::ActivateNextClone), delay);
  } else {
    ActivateNextClone();
  }
}

void CloneManager::ActivateNextClone() {
  // Bodies destroyed by other means since they were built are dropped first.
  std::erase_if(_clones, [](const engine::Ref<Character>& clone) { return !clone || !clone->IsAlive(); });
  if (_clones.empty()) {
    // Nothing can take the mind: the run is lost rather than left waiting.
    if (GameFlowManager* flow = GameFlowManager::Instance()) {
      flow->SetIsWaitingToSpawnClone(false);
      flow->LoseGameAndShowUI(nullptr, true);
    }
    return;
  }
  Character* next = _clones.back().get();
  // Taken off the list before it becomes the player, so that a later RemoveAllClones or
  // repositioning does not touch the player's body.
  _clones.pop_back();
  if (engine::net::NetEntity* entity = next->entity()) entity->TakeControl();
  // The body gained control while it was still a clone, so gaining control
  // switched neither its camera nor the player's keys on: making it the main
  // player does both.
  if (auto* body = dynamic_cast<FirstPersonMover*>(next)) {
    body->SetToBeMainPlayer();
    body->PlayCloneActivationAnimation();
  } else {
    // A body of another type, which a custom spawner may supply, has no main-player switch, so its
    // team flags and the tracker are set by hand.
    next->IsPlayerTeam = true;
    next->IsNeutral = false;
    if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->SetPlayer(next);
  }
  if (AudienceManager* crowd = AudienceManager::Instance()) crowd->PlayAudienceReaction(AudienceReactionType::Idle);
  if (ArenaLiftManager* lifts = ArenaLiftManager::Instance()) {
    lifts->PushEnemiesAwayFromLift();
    lifts->SetToUpgradeRoom();
  }
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  UpgradeStation* station = upgrades != nullptr ? upgrades->UpgradeStation.get() : nullptr;
  if (station != nullptr && station->RepairHadArmor()) {
    if (ArmorManager* armor = ArmorManager::Instance()) armor->ApplyArmorTo(next, true);
    // Cleared after one use, so the armour goes to this clone and not to the next one activated as
    // well.
    station->UnsetRepairHadArmor();
  }
  // A running repair silences only the spoken announcement; the CloneActivated event is still
  // dispatched.
  const bool repairing = station != nullptr && station->IsRepairInProgress();
  if (!repairing)
    if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
      speech->PlayOneOffAudioClip("AnnounceCloneActivated", 0.5f);
  dispatch(GlobalEvents::CloneActivated);
  // Comes last, when the new player is in place and the activation event has gone out.
  if (GameModeManager::ShouldActivatePreviouslyActivatedEnemiesOnCloneActivated())
    if (AIManager* ai = AIManager::Instance()) ai->ActivateEnemiesWhoWerePreviouslyActivated();
}
