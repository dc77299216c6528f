#pragma once
// The player's spare robots ("clones"). The count lives in the current game
// data; each clone is an idle, neutral player robot waiting in the upgrade
// room's clone area. The bodies are rebuilt from the count on every
// "GameRestarted", extended when a clone is bought, pruned when the player
// kills one, and consumed one at a time when the main player dies: the last
// body in the list becomes the main player after the hand-over wait. In a
// level played outside the arena the clones stand at the level's adventure
// clone spawn points instead, lowest spawn order first, and a clone with no
// point of its own is taken off the count again.
#include <functional>
#include <vector>

#include <string>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class AdventureCloneSpawnPoint;
class Character;
class CloneArea;
class FirstPersonMover;

class CloneManager : public Singleton<CloneManager> {
 public:
  // Set in the scene: where clones are built and stand.
  engine::Ref<::CloneArea> CloneArea;
  // Builds the body of a new clone in place of the clone area (a scene
  // without one, such as a test's); may be empty.
  std::function<Character*()> CloneBodySpawner;
  // Shown and played where a clone is built at an adventure clone spawn point.
  engine::Template AdventureSpawnLightEffect;
  std::string AdventureSpawnSound = "ActivateClone";

  // The clone count: the current game data's, or the shared co-op count.
  int GetNumClones() const;
  // The challenge's start clones when the mode uses them, else 0.
  int GetNumStartingClones() const;
  // A new run: the count back to the starting clones, no bodies.
  void ResetData();
  void RemoveAllClones();
  // One more clone: the count at once, the body after the upgrade menu has closed.
  void CreateClone(bool cloneInitiateByPlayer);
  // One more clone, built by the clone area's repair sequence.
  void CreateRepairClone();
  // Spawns one clone body at the point, facing the Euler angles, and appends it.
  FirstPersonMover* SpawnClone(const engine::Transform* spawnPoint, const engine::Vector3& cloneEulerAngles);
  engine::Vector3 GetClonePosition(int cloneIndex) const;
  // The level's adventure clone spawn point for a clone, none past the last.
  static AdventureCloneSpawnPoint* GetAdventureCloneSpawnPoint(int cloneIndex);
  // Levels showing the arena always have room; others need a point for the next body.
  bool HasSpawnPointForClone() const;
  void PutAllClonesBackToStartingPositions();
  // The player killed a clone: one clone fewer, the dead bodies dropped.
  void OnPlayerKilledClone(bool killedByPlayer);
  // "CloneAboutToBeActivated", one clone off the count now, the hand-over after the delay.
  void ActivateNextCloneAfterWait(float delay);
  // The last waiting body becomes the main player ("CloneActivated"); with no
  // body left the run is lost.
  void ActivateNextClone();
  int GetNumCloneBodies() const { return static_cast<int>(_clones.size()); }
  const std::vector<engine::Ref<Character>>& GetClones() const { return _clones; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onGameRestarted();
  void createCloneBody();
  void refundClone();
  engine::Routine adventureCloneSequence(engine::Ref<AdventureCloneSpawnPoint> point, bool byPlayer);

  bool _lastCloneInitiatedByPlayer = false;
  bool _listens = false;
  // Restarts so far: a clone counted before a restart gets its body from the
  // restart's rebuild, so its own delayed build must not make a second one.
  int _restarts = 0;
  std::vector<engine::Ref<Character>> _clones;
};
