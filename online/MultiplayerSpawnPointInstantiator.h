#pragma once
// The level object a level author places for a player spawn pad of online
// play. On a match server it makes the replicated pad (MultiplayerSpawnPoint)
// at its own place, for its team (-1: any team), under the level's world
// root, so the pad goes with the level, and gives it its level sections;
// every peer then drops the placeholder model that shows the pad while
// editing. In the level editor, and while the catalogue is photographed, it
// stays as it is.
//
// A level's animations may build a robot on its pad: the local player's robot
// or the living enemy robot closest to the instantiator, hidden and then
// assembled there; the player's robot and, by the last action, the enemy's
// are first moved onto the pad.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "levels/objects/LevelEditorFields.h"

class FirstPersonMover;
class MultiplayerSpawnPoint;

class MultiplayerSpawnPointInstantiator : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  static constexpr const char* TemplatePath = "Prefabs/LevelObjects/Multiplayer/MultiplayerSpawnPointInstantiator";

  // The team the pad serves; -1 serves any team.
  int TeamIndex = -1;
  // What shows the pad while editing.
  engine::Ref<engine::GameObject> PlaceHolderModel;

  // The level object's template, once.
  static void RegisterTemplates();
  // The pad this made (server), or none.
  MultiplayerSpawnPoint* GetSpawnPoint() const { return _spawnPoint.get(); }

  // The local player's robot moves onto the pad and is built there. Nothing
  // happens without an active pad or a robot, here and in the two below.
  void SpawnPlayerHere();
  // The living enemy robot closest to this instantiator is built where it stands.
  void SpawnClosestEnemyCharacter();
  // That robot moves onto the pad and is built there.
  void SpawnAndMoveClosestEnemyCharacter();

  VORNAK_LEVEL_EDITOR_FIELDS(MultiplayerSpawnPointInstantiator)

 protected:
  void Start() override;

 private:
  // The robot, its body, armour and weapons hidden, is built on the pad,
  // when `move` on its spot and turned the pad's way.
  void buildOnPad(FirstPersonMover* robot, bool move);
  FirstPersonMover* closestLivingEnemyRobot() const;

  engine::Ref<MultiplayerSpawnPoint> _spawnPoint;
};
