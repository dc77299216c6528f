#pragma once
// The player's spare robots ("clones"). What is here so far: the count kept in
// the current game data, the bodies the game's spawner builds for them, and
// handing the mind to the next waiting body when the player's robot dies; the
// clone area's sequence, adventure spawn points and the announcements come
// with the game-flow code.

#include <functional>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"

class Character;

class CloneManager : public Singleton<CloneManager> {
 public:
  // Builds the body of a new clone (set by the game's spawner); may be empty.
  std::function<Character*()> CloneBodySpawner;
  // In levels that hide the arena: whether an adventure spawn point is free for the next clone.
  bool HasAdventureCloneSpawnPoint = true;

  // One more clone; a body is built at once when a spawner is set.
  void CreateClone(bool byPlayer);
  // One more clone, built for a repair at the upgrade station.
  void CreateRepairClone();
  bool HasSpawnPointForClone() const;
  // The bodies built and not yet given a mind, oldest first.
  const std::vector<engine::Ref<Character>>& GetWaitingClones() const { return _waitingClones; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void onCharacterKilled(Character* character);
  void addCloneBody();

  std::vector<engine::Ref<Character>> _waitingClones;
  bool _lastCloneByPlayer = false;
};
