/*
 * Turns events about players and cutscenes into name tags for robots. The handlers find the robot
 * concerned and call updateNameTag, which looks up the player's name and starts a delayed routine.
 * That routine tests the robot again after its wait, so several events for one robot still lead to
 * a single tag. The robot's own name-tag flag is the shared state: it is set here and cleared when
 * the tag is released.
 */
#include "ui/widgets/CharacterNameTagManager.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/cutscenes/CutSceneManager.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "ui/widgets/EnemyNameTag.h"

namespace {

using CharacterCallback = GlobalEventManager::TypedCallback<Character*>;
using RecordCallback = GlobalEventManager::TypedCallback<IPlayerInfoState*>;

}  // namespace

void CharacterNameTagManager::Start() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->AddEventListener(GlobalEvents::CharacterGotPlayFabID,
                           CharacterCallback::Bind(this, &CharacterNameTagManager::onCharacterGotPlayFabID));
  events->AddEventListener(GlobalEvents::MultiplayerPlayerNameChanged,
                           RecordCallback::Bind(this, &CharacterNameTagManager::onPlayerInfoChanged));
  events->AddEventListener(GlobalEvents::MultiplayerPlayerInfoStateAdded,
                           RecordCallback::Bind(this, &CharacterNameTagManager::onPlayerInfoChanged));
  events->AddEventListener(GlobalEvents::CutsceneExited,
                           GlobalEventManager::Callback::Bind(this, &CharacterNameTagManager::onCutsceneExited));
  // Set only after the listeners are registered; without an event manager it stays false and
  // OnDestroy has nothing to remove.
  _listening = true;
}

void CharacterNameTagManager::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (!_listening || events == nullptr) return;
  events->RemoveEventListener(GlobalEvents::CharacterGotPlayFabID,
                              CharacterCallback::Bind(this, &CharacterNameTagManager::onCharacterGotPlayFabID));
  events->RemoveEventListener(GlobalEvents::MultiplayerPlayerNameChanged,
                              RecordCallback::Bind(this, &CharacterNameTagManager::onPlayerInfoChanged));
  events->RemoveEventListener(GlobalEvents::MultiplayerPlayerInfoStateAdded,
                              RecordCallback::Bind(this, &CharacterNameTagManager::onPlayerInfoChanged));
  events->RemoveEventListener(GlobalEvents::CutsceneExited,
                              GlobalEventManager::Callback::Bind(this, &CharacterNameTagManager::onCutsceneExited));
  _listening = false;
}

void CharacterNameTagManager::onCharacterGotPlayFabID(Character* character) {
  if (character != nullptr && !character->GetPlayFabID().empty()) updateNameTag(character);
}

// The record and the robot's id can arrive in either order. If no living robot has this id yet,
// nothing happens here, and onCharacterGotPlayFabID handles the robot when its id arrives.
void CharacterNameTagManager::onPlayerInfoChanged(IPlayerInfoState* record) {
  if (record == nullptr || record->PlayFabID().empty()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  if (Character* character = tracker->TryGetLivingCharacterWithPlayFabID(record->PlayFabID())) updateNameTag(character);
}

// A cutscene's start released every tag: the robots still in the match get theirs back.
void CharacterNameTagManager::onCutsceneExited() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  for (const engine::Ref<Character>& living : tracker->GetAllLivingCharacters()) {
    Character* character = living.get();
    if (character != nullptr && !character->GetPlayFabID().empty()) updateNameTag(character);
  }
}

void CharacterNameTagManager::updateNameTag(Character* character) {
  if (!GameModeManager::ShouldCreateNameTagsForOtherPlayers()) return;
  MultiplayerPlayerInfoManager::TryGetDisplayName(character->GetPlayFabID(), [&](const std::string* name) {
    // A null name starts nothing. The routine gets its own robot reference and its own copy of the
    // name, as it runs on after this call.
    if (name != nullptr && !character->HasNameTag())
      StartRoutine(addNameTagDelayed(engine::Ref<Character>(character), *name));
  });
}

engine::Routine CharacterNameTagManager::addNameTagDelayed(engine::Ref<Character> character, std::string name) {
  if (engine::net::Network::IsServer()) co_return;
  co_await engine::Wait::Seconds(1.0f);
  Character* robot = character.get();
  // Tested after the wait because a second is long enough for a cutscene to start or the robot to
  // go. It also stops doubles: if events at 0.0 and 0.4 seconds each start a routine, the first
  // adds the tag at 1.0 and the second finds it at 1.4 and ends.
  if (CutSceneManager::IsInCutscene() || robot == nullptr || robot->HasLocalControl() || robot->IsDetached() ||
      robot->IsAIControlled() || robot->HasNameTag())
    co_return;
  TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance();
  if (spawner == nullptr) co_return;
  EnemyNameTagConfig config;
  // Outside co-op this overrides the tag's own choice of colour, so even a robot on the player's
  // team gets the enemy colour and no ally label.
  config.ForceEnemyColor = !GameModeManager::IsCoop();
  config.HideIfNotVisible = true;
  config.HideAtDistance = HideNameTagsAtDistance;
  // The flag is set only when a tag was really made; after a null result a later event can try
  // again.
  if (EnemyNameTag::CreateFromPool(spawner->TwitchEnemyNameTagPool, robot, name, &config) != nullptr)
    robot->SetHasNameTag(true);
}
