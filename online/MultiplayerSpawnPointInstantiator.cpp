/*
 * Turns a placed level object into a replicated spawn pad on a match server and lets level
 * animations build robots on it. Start makes the pad, places it and hands over team and sections,
 * then removes the placeholder. The three animation actions choose a robot and meet in buildOnPad,
 * which hides it and starts the pad's construction sequence. They rely on the pad reference that
 * Start stores, so they do nothing where no pad was made.
 */
#include "online/MultiplayerSpawnPointInstantiator.h"

#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "levels/triggers/SectionMember.h"
#include "modes/MatchManagerParts.h"
#include "net/schema/NetTemplates.h"
#include "online/MultiplayerSpawnPoint.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

// The first list holds the field the level editor offers, the second the methods a level animation
// may call by name. A new action needs an entry here as well as its declaration.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    MultiplayerSpawnPointInstantiator, void,
    ({VORNAK_FIELD(MultiplayerSpawnPointInstantiator, TeamIndex, IncludeInLevelEditor::Plain())}),
    ({VORNAK_ANIMATION_METHOD(MultiplayerSpawnPointInstantiator, SpawnPlayerHere, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(MultiplayerSpawnPointInstantiator, SpawnClosestEnemyCharacter, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(MultiplayerSpawnPointInstantiator, SpawnAndMoveClosestEnemyCharacter,
                              CallFromAnimation{})}))

void MultiplayerSpawnPointInstantiator::RegisterTemplates() {
  // The template registry itself serves as the flag: a path already found there is not registered
  // twice.
  if (engine::Template::Find(TemplatePath) != nullptr) return;
  engine::Template::Register(
      engine::Template(TemplatePath, [](engine::GameObject& root, const engine::TemplateValues&) {
        auto* instantiator = root.AddComponent<MultiplayerSpawnPointInstantiator>();
        instantiator->PlaceHolderModel = engine::GameObject::Create("PlaceHolderModel", root.transform());
      }));
}

void MultiplayerSpawnPointInstantiator::Start() {
  if (GameModeManager::IsInLevelEditor() || LevelEditorScreenshotManager::IsTakingScreenshots()) return;
  // Only a match server makes pads: a single-player game plays no online mode.
  if (engine::net::Network::IsServer() && !engine::net::Network::IsSinglePlayer() &&
      GameModeManager::UsesMultiplayerSpawnPoints()) {
    // Only this branch sets _spawnPoint. On a client or in single player it stays empty, and
    // buildOnPad returns early.
    _spawnPoint = matchmanagers::InstantiateOnServer<MultiplayerSpawnPoint>(NetTemplates::MultiplayerSpawnPoint,
                                                                            "MultiplayerSpawnPoint");
    if (MultiplayerSpawnPoint* pad = _spawnPoint.get()) {
      // Parented first and placed second: InitializeServer sets position and rotation after the
      // pad has its parent, so the new parent cannot shift it.
      pad->transform()->SetParent(LevelSpecificWorldRoot::GetTransform());
      pad->InitializeServer(TeamIndex, transform()->position(), transform()->rotation());
      // The pad shows and hides with the level sections its instantiator belongs to.
      if (const SectionMember* member = GetComponent<SectionMember>(); member != nullptr && !member->Sections.empty()) {
        // The pad has no SectionMember of its own when it attaches, so its sections are written
        // here. CopyTo then gives the server's pad the member itself, while clients make theirs in
        // onSectionIDChanged.
        if (IMultiplayerSpawnSpoint* s = pad->state()) s->SetSectionID(member->Sections);
        member->CopyTo(*pad->gameObject());
      }
    }
  }
  // Stands outside the server branch, so peers that make no pad drop the placeholder too.
  if (engine::GameObject* model = PlaceHolderModel.get()) engine::Destroy(model);
}

void MultiplayerSpawnPointInstantiator::SpawnPlayerHere() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  buildOnPad(tracker != nullptr ? tracker->GetPlayerRobot() : nullptr, true);
}

void MultiplayerSpawnPointInstantiator::SpawnClosestEnemyCharacter() { buildOnPad(closestLivingEnemyRobot(), false); }

void MultiplayerSpawnPointInstantiator::SpawnAndMoveClosestEnemyCharacter() {
  buildOnPad(closestLivingEnemyRobot(), true);
}

void MultiplayerSpawnPointInstantiator::buildOnPad(FirstPersonMover* robot, bool move) {
  MultiplayerSpawnPoint* pad = _spawnPoint.get();
  // All conditions are tested before the robot is touched. Hiding it first and then finding no pad
  // would leave it without body and weapons, as only the construction shows them again.
  if (pad == nullptr || !pad->isActiveAndEnabled() || robot == nullptr) return;
  robot->HideBodyArmorAndWeapons();
  // The place comes from the spawn spot but the facing from the pad itself; buildPad moves the
  // spot without turning it, so the two agree.
  if (move) robot->transform()->SetPositionAndRotation(pad->GetSpawnPosition(), pad->transform()->rotation());
  pad->PlayConstructionSequenceForPlayer(robot);
}

// A plain scan for the smallest distance, measured from this object and not from the player. The
// first candidate is taken whatever its distance, and a later one must be strictly nearer: with 8,
// 5 and 5 the second wins. Returns null when no enemy qualifies.
FirstPersonMover* MultiplayerSpawnPointInstantiator::closestLivingEnemyRobot() const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return nullptr;
  const engine::Vector3 here = transform()->position();
  FirstPersonMover* closest = nullptr;
  float nearest = 0.0f;
  for (const engine::Ref<Character>& living : tracker->GetAllLivingCharacters()) {
    // The cast gives null both for an empty reference and for a character of another kind, so one
    // test below drops both.
    auto* robot = dynamic_cast<FirstPersonMover*>(living.get());
    if (robot == nullptr || !robot->IsAlive() || !robot->gameObject()->activeInHierarchy() ||
        !CharacterTracker::IsEnemy(robot))
      continue;
    const float distance = engine::Vector3::Distance(robot->transform()->position(), here);
    if (closest == nullptr || distance < nearest) {
      closest = robot;
      nearest = distance;
    }
  }
  return closest;
}
