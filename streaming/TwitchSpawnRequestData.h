#pragma once
// One audience spawn request, shared by reference between the queue, the
// round record, the audience flyer that carries it out and the robots spawned
// from it: who asked, which robot (and rider), on whose side, armoured or
// not, the bits that order the queue, and the emote to show over the robot.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "services/chat/ChatMessage.h"

// One request's line in the extension's view of the spawn queue.
struct ExtensionQueuedEnemy {
  std::string username;
  int bitsPlaced = 0;
  std::string enemyType;
  bool isAlly = false;
  std::optional<std::string> rider;
  bool hasArmor = false;
};

struct TwitchSpawnRequestData {
  // The viewer's name as the chat gives it; empty for the game's own spawns.
  std::string UserName;
  // The robot to spawn (a template of the enemy factory), and its rider or none.
  const engine::Template* EnemyTemplate = nullptr;
  const engine::Template* RiderTemplate = nullptr;
  bool IsAlliedWithPlayer = false;
  bool IsArmored = false;
  // Bits the viewer applied: the queue's order, highest first.
  int BitsSpent = 0;
  bool IsCheerBot = false;
  bool AutoSpawnedByGame = false;
  // -1: anywhere; above 0: a place at most this far from the player on each axis, when one is found.
  float MaxDistanceFromPlayer = -1.0f;
  std::optional<services::chat::ChatEmote> EmoteData;

  // Set one second after the robot was created.
  void MarkSpawned() { _hasBeenSpawned = true; }
  bool HasBeenSpawned() const { return _hasBeenSpawned; }
  ExtensionQueuedEnemy ExtensionEnemyFromSpawnData() const;

 private:
  bool _hasBeenSpawned = false;
};

using TwitchSpawnRequestHandle = std::shared_ptr<TwitchSpawnRequestData>;

// Added to every robot and rider made from a request, so later code finds the request.
class TwitchSpawnRequestReference : public engine::Behaviour {
 public:
  TwitchSpawnRequestHandle Request;
};
