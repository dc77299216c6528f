#pragma once
// The scene markers of the last-bot-standing transport bots.
//
// BattleRoyaleTransportBotLocation, placed in the arena level, is where the
// waiting room is attached; its target locations are the gathering circle
// in the ring and its spawn offset is where, relative to a player, a bot
// appears. BattleRoyaleTransportBotPathfindingHint is a waypoint approaching
// bots steer to when the way to their player is blocked; it registers with
// the match's manager and hides itself outside the level editor.
// BattleRoyaleWaitingRoomTransportBotAnchor, in the waiting-room level, is
// the waiting room's point that is put on the transport-bot location once
// the levels have spawned.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class BattleRoyaleTransportBotLocation : public engine::Behaviour {
 public:
  static constexpr const char* TemplatePath = "Prefabs/LevelObjects/BattleRoyale/BattleRoyaleTransportBotLocation";
  engine::Vector3 SpawnOffsetFromTarget{0.0f, 12.0f, 0.0f};
  std::vector<engine::Ref<engine::Transform>> TargetLocations;

  // The gathering point of the bot with that number (the targets in turn;
  // the location itself without targets).
  engine::Vector3 GetGatheringPoint(int botNumber) const;

  // The level object: the location with a ring of eight gathering points.
  static const engine::Template& MakeTemplate();
};

class BattleRoyaleTransportBotPathfindingHint : public engine::Behaviour {
 public:
  // Placed by the game's own levels only: the level editor's library leaves it out.
  static constexpr const char* TemplatePath = "Prefabs/LevelObjects/BattleRoyale/BRTransportBotPathfindingHint";
  static const engine::Template& MakeTemplate();

 protected:
  void Start() override;
};

class BattleRoyaleWaitingRoomTransportBotAnchor : public engine::Behaviour {
 public:
  // Placed by the game's own levels only: the level editor's library leaves it out.
  static constexpr const char* TemplatePath = "Prefabs/LevelObjects/BattleRoyale/BRWaitingRoomTransportAnchor";
  // Moves the additional (waiting-room) level so this anchor sits on the
  // scene's first transport-bot location; nothing without one.
  void PlaceWaitingRoom();

  static const engine::Template& MakeTemplate();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _isListening = false;
};
