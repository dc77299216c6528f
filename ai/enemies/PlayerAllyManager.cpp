/*
 * Rebuilds two stored humans as robots and keeps one reference to each. SpawnPreviousHuman does
 * the work: it places the robot, settles who steers it, tags it, stores the reference and then
 * hands over the upgrades. The timed respawn in Update and the direct one in RespawnAllyAt both go
 * through it and add a construction sequence. What the robots are built from is read through
 * escapedHumanData. The emote path is separate: Initialize subscribes, a global event starts a
 * one-second routine, and OnDestroy unsubscribes.
 */
#include "ai/enemies/PlayerAllyManager.h"

#include "engine/core/Template.h"

#include "arena/OutsideArenaSpawnPoint.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/HumanFactSet.h"
#include "core/persistence/records/MetagameData.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetEntity.h"
#include "flow/CloneSpawner.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "modes/EmoteManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/StoryAllyNameTag.h"

namespace {

// Adding and removing the listener both build the callback here from the same object and method,
// so the removal names the listener that was added.
GlobalEventManager::TypedCallback<FirstPersonMover*> emoteListener(
    PlayerAllyManager* manager, void (PlayerAllyManager::*method)(FirstPersonMover*)) {
  return GlobalEventManager::TypedCallback<FirstPersonMover*>::Bind(manager, method);
}

}  // namespace

void PlayerAllyManager::Awake() {
  Singleton<PlayerAllyManager>::Awake();
  if (!StoryAllyNameTagPool.Template.valid()) {
    StoryAllyNameTagPool.Template = StoryAllyNameTag::MakeTemplate();
    // Set only along with the built-in template; a pool that arrives with its own template keeps
    // its own setting.
    StoryAllyNameTagPool.AddPoolReference = true;
  }
}

void PlayerAllyManager::Initialize() {
  if (_hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag stays false here, so a later call can still subscribe. Once it is true, further calls
  // do nothing, as a second listener would start two routines for one emote.
  if (events == nullptr) return;
  events->AddEventListener<FirstPersonMover*>(GlobalEvents::CharacterPlayedEmote,
                                              emoteListener(this, &PlayerAllyManager::onCharacterPlayedEmote));
  _hasAddedEventListeners = true;
}

void PlayerAllyManager::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener<FirstPersonMover*>(GlobalEvents::CharacterPlayedEmote,
                                                   emoteListener(this, &PlayerAllyManager::onCharacterPlayedEmote));
  _hasAddedEventListeners = false;
}

// The pointer leads into the stored progress itself, so a write through it would change the
// player's record. Without a progress manager it is null, and callers fall back to default facts
// or no upgrades.
EscapedHumanData* PlayerAllyManager::escapedHumanData(bool isFirstHuman) {
  MetagameProgressManager* progress = MetagameProgressManager::Instance();
  if (progress == nullptr) return nullptr;
  return isFirstHuman ? &progress->GetFirstEscapedHumanData() : &progress->GetSecondEscapedHumanData();
}

// A robot that still exists but has died counts the same as one that was destroyed or never
// spawned.
bool PlayerAllyManager::isMissingOrDead(const FirstPersonMover* human) { return human == nullptr || !human->IsAlive(); }

// The reference for this human is overwritten without destroying the robot it named before.
// Callers that must not end up with two robots of one human check isMissingOrDead first, as Update
// and RespawnAllyAt do.
FirstPersonMover* PlayerAllyManager::SpawnPreviousHuman(bool isFirstHuman, bool isMainPlayer,
                                                        OutsideArenaSpawnPoint* spawnPoint) {
  EscapedHumanData* data = escapedHumanData(isFirstHuman);
  if (spawnPoint == nullptr) spawnPoint = LevelManager::GetOutsideArenaSpawnPointForInitialSpawn(isFirstHuman);
  if (spawnPoint == nullptr) {
    engine::Debug::LogError("[PlayerAllyManager] the level has no outside-arena spawn point for the {} escaped human",
                            isFirstHuman ? "first" : "second");
    return nullptr;
  }
  GameFlowManager* flow = GameFlowManager::Instance();
  if (flow == nullptr) return nullptr;
  // Without a record the spawn still goes ahead, with the colour and name of a default fact set.
  const HumanFactSet facts = data != nullptr && data->HumanFacts != nullptr ? *data->HumanFacts : HumanFactSet();
  const HumanFavouriteColor& color = HumanFactsManager::GetFavColor(facts.FavouriteColorIndex);
  // A spawn point can name a separate transform to spawn at; otherwise its own is used.
  const engine::Transform* at = spawnPoint->SpawnPoint ? spawnPoint->SpawnPoint.get() : spawnPoint->transform();
  const engine::Template* model = spawnPoint->CharacterModelOverride;
  FirstPersonMover* robot = flow->SpawnPlayer(CloneSpawningData(at, false, isMainPlayer, color.ColorValue, model));
  // Nothing has been recorded yet, so after a failed spawn the old reference and upgrades stand.
  if (robot == nullptr) return nullptr;
  if (!isMainPlayer) {
    robot->DisableMainPlayerInput();
    robot->SetCameraHolderEnabled(false);
    if (engine::net::NetEntity* entity = robot->entity()) entity->TakeControl();
    // The human beside the player fights with the AI the player's robot
    // takes when no human steers it.
    robot->EnableAI();
    if (ICharacterState* state = !robot->IsDetached() ? robot->state() : nullptr) state->SetIsAIControlled(true);
  }
  createStoryAllyNameTag(robot, facts);
  robot->gameObject()->SetName(robot->gameObject()->name() + (isFirstHuman ? " 1" : " 2"));
  (isFirstHuman ? _firstHuman : _secondHuman) = robot;
  // Must come after the reference is stored: RefreshPlayerUpgrades tells the humans apart by
  // comparing with _firstHuman. Called earlier, a newly spawned first human would get the second
  // human's upgrades.
  RefreshPlayerUpgrades(robot);
  return robot;
}

void PlayerAllyManager::RespawnAllyAt(OutsideArenaSpawnPoint* outsideArenaSpawnPoint) {
  const bool firstMissing = isMissingOrDead(_firstHuman.get());
  const bool secondMissing = isMissingOrDead(_secondHuman.get());
  // Past this line exactly one human is missing, so firstMissing alone picks it: true respawns the
  // first, false the second.
  if (firstMissing == secondMissing) return;
  if (FirstPersonMover* robot = SpawnPreviousHuman(firstMissing, false, outsideArenaSpawnPoint))
    if (CutSceneManager* cutscenes = CutSceneManager::Instance()) cutscenes->StartConstructionSequence(robot, true);
}

// There is one timer for both humans, and calling again before it runs out starts the wait anew.
void PlayerAllyManager::ScheduleRespawnOfAlly() { _timeToRespawnAlly = engine::Time::time() + TimeBeforeAllyRespawn; }

void PlayerAllyManager::Update() {
  // Zero or less means no respawn is pending. Scheduled at time 20 with a wait of 5, the respawn
  // happens in the first update after time 25.
  if (_timeToRespawnAlly <= 0.0f || engine::Time::time() <= _timeToRespawnAlly) return;
  // Cleared before the spawn is tried, so a failed spawn is not repeated every frame.
  _timeToRespawnAlly = -1.0f;
  // Only a human that is gone comes back: a second robot of a living human
  // would leave two copies of one mind in the level.
  bool first = true;
  // With both humans missing the first one comes back and the second stays missing, whereas
  // RespawnAllyAt does nothing in that case.
  if (!isMissingOrDead(_firstHuman.get())) {
    if (!isMissingOrDead(_secondHuman.get())) return;
    first = false;
  }
  if (FirstPersonMover* robot = SpawnPreviousHuman(first, false, nullptr))
    if (CutSceneManager* cutscenes = CutSceneManager::Instance()) cutscenes->StartConstructionSequence(robot, true);
}

bool PlayerAllyManager::IsFirstEscapedHuman(const Character* character) const {
  // The null test matters: with no first human the reference is null too, and a null character
  // would compare equal to it.
  return character != nullptr && character == _firstHuman.get();
}

bool PlayerAllyManager::IsSecondHumanAlive() const { return !isMissingOrDead(_secondHuman.get()); }

bool PlayerAllyManager::IsStoryModeAlly(const Character* character) {
  const PlayerAllyManager* manager = Instance();
  // The main player is ruled out before the comparison because his robot can be one of the two
  // stored references.
  if (manager == nullptr || character == nullptr || character->IsMainPlayer()) return false;
  return character == manager->_firstHuman.get() || character == manager->_secondHuman.get();
}

std::string PlayerAllyManager::GetHumanFullName(const FirstPersonMover* playerCharacter) const {
  // Null is tested here as well, so that a null robot gets the second human's name even while
  // _firstHuman is empty.
  const EscapedHumanData* data = escapedHumanData(playerCharacter != nullptr && playerCharacter == _firstHuman.get());
  return data != nullptr && data->HumanFacts != nullptr ? data->HumanFacts->GetFullName() : std::string();
}

void PlayerAllyManager::RefreshPlayerUpgrades(FirstPersonMover* humanCharacter) {
  if (humanCharacter == nullptr) return;
  // A robot that is not the first human is handled as the second, whether or not _secondHuman
  // points at it.
  const bool first = humanCharacter == _firstHuman.get();
  const EscapedHumanData* data = escapedHumanData(first);
  // Bound to the member map and not to a local one, because its address is handed to the upgrade
  // collection below. Refreshing again refills the map at that same address.
  std::map<UpgradeType, int>& copy = first ? _firstHumanUpgrades : _secondHumanUpgrades;
  copy = data != nullptr ? data->Upgrades : std::map<UpgradeType, int>();
  if (auto* upgrades = humanCharacter->GetComponent<PlayerUpgradeCollection>())
    upgrades->SetUpgradeCollectionOverride(&copy);
}

void PlayerAllyManager::SetSecondHumanAndCreateNametag(FirstPersonMover* firstPersonMover) {
  // The robot referred to before is left in the scene, and upgrades are not touched here; they
  // take a separate call to RefreshPlayerUpgrades. A null robot just clears the reference, since
  // the tag method returns early on null.
  _secondHuman = firstPersonMover;
  const EscapedHumanData* data = escapedHumanData(false);
  createStoryAllyNameTag(firstPersonMover,
                         data != nullptr && data->HumanFacts != nullptr ? *data->HumanFacts : HumanFactSet());
}

void PlayerAllyManager::DestroyAllPlayerAllies() {
  // In modes that fail this test the references are kept along with the robots.
  if (!GameModeManager::ShouldDestroyFirstPersonmoverGarbageThatIsDetached()) return;
  for (engine::Ref<FirstPersonMover>* human : {&_firstHuman, &_secondHuman}) {
    if (FirstPersonMover* robot = human->get()) engine::Destroy(robot->gameObject());
    *human = nullptr;
  }
}

void PlayerAllyManager::CreateLevelEditorAllyNameTag(Character* playerCharacter) {
  if (playerCharacter == nullptr || CutSceneManager::IsInCutscene()) return;
  playerCharacter->SetHasNameTag(true);
  PlayerAllyManager* manager = Instance();
  if (manager == nullptr || !manager->StoryAllyNameTagPool.Template.valid()) return;
  StoryAllyNameTag::CreateFromPool(manager->StoryAllyNameTagPool, playerCharacter,
                                   LocalizationManager::GetTranslatedString("Ally"),
                                   manager->LevelEditorAllyNameTagColor);
}

void PlayerAllyManager::createStoryAllyNameTag(Character* playerCharacter, const HumanFactSet& humanFacts) {
  // During a cutscene the robot gets neither the tag nor the mark. Outside one it is marked even
  // if the pool has no template to show.
  if (playerCharacter == nullptr || CutSceneManager::IsInCutscene()) return;
  playerCharacter->SetHasNameTag(true);
  if (!StoryAllyNameTagPool.Template.valid()) return;
  StoryAllyNameTag::CreateFromPool(StoryAllyNameTagPool, playerCharacter, humanFacts.GetFullName(),
                                   HumanFactsManager::GetFavColor(humanFacts.FavouriteColorIndex).ColorValue);
}

// ---- the ally copies the emotes it sees -------------------------------------------------------

void PlayerAllyManager::onCharacterPlayedEmote(FirstPersonMover* character) {
  if (character == nullptr || !GameModeManager::IsStoryChapter3()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const auto* ally = tracker != nullptr ? dynamic_cast<FirstPersonMover*>(tracker->GetPlayerAlly()) : nullptr;
  // The ally must not answer its own emote, or a copied emote that raises this event would lead to
  // another copy a second later, without end.
  if (character == ally) return;
  // The ID is read now, since a second later the robot may be playing something else or nothing.
  const EmoteDefinition* emote = character->GetEmotePlaying();
  StartRoutine(mirrorEmoteLater(emote != nullptr ? emote->EmoteID : std::string()));
}

// The ID is taken by value so that the coroutine owns it; a reference would point to the caller's
// temporary, which is gone once the routine first waits.
engine::Routine PlayerAllyManager::mirrorEmoteLater(std::string emoteID) {
  co_await engine::Wait::Seconds(1.0f);
  // The ally is looked up again after the wait, as it may have died or been respawned in the
  // meantime.
  const CharacterTracker* tracker = CharacterTracker::Instance();
  auto* ally = tracker != nullptr ? dynamic_cast<FirstPersonMover*>(tracker->GetPlayerAlly()) : nullptr;
  if (EmoteManager* emotes = EmoteManager::Instance()) emotes->TriggerEmoteForPlayer(ally, emotes->FindEmote(emoteID));
}
