#pragma once
// A last-bot-standing transport bot: a flying robot with a clamp that grabs
// a player's robot by the top of its head, carries it to the gathering
// circle in the arena ring and, once fighting has started, flies it to its
// drop-off point, lets go, climbs away and is removed 10 s later. A bot can
// also wait for a player who has no robot yet: once the player has
// confirmed his upgrades (or after 30 s, with what he has confirmed) the
// server makes his robot in the clamp.
//
// The server moves the bot in its owner simulation and replicates its pose,
// whether it holds a robot and which one. Every peer mirrors the grab: the
// carried robot is parented to the clamp and kept there every frame, and
// released (upright, keeping its heading) when the flag clears. The bot's
// body follows the carried player's win count.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/util/MinMaxRange.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "net/schema/events/EntityEventListener.h"
#include "net/schema/states/BattleRoyaleTransportBotState.h"

class BattleRoyaleManager;
class BattleRoyaleTransportBotPathfindingHint;
class FirstPersonMover;
namespace engine {
class Sprite;
namespace net {
class NetConnection;
}
}  // namespace engine

// One row of the bodies by win count.
struct BattleRoyaleGarbageBotPerWin {
  int MinWins = 0;
  engine::Template GarbageBotBodyTemplate;
  bool HasPropeller = false;
  // The picture the win tracking panel shows for the row.
  std::shared_ptr<engine::Sprite> PreviewImage;
};

// The transport bots' bodies by the carried player's win count
// (data/templates/BattleRoyaleGarbageBotCustomizationManager.json).
class BattleRoyaleGarbageBotCustomizationManager : public Singleton<BattleRoyaleGarbageBotCustomizationManager> {
 public:
  // Rows by rising MinWins; the first is meant to cover 0 wins.
  std::vector<BattleRoyaleGarbageBotPerWin> GarbageBotPerWinList;

  // The last row whose MinWins is at most the count. A count below the
  // first row takes the first row (with one warning), so a body is always
  // built; none only without rows.
  const BattleRoyaleGarbageBotPerWin* GetGarbageBotInfo(int numWins) const;
  // The first row above the count, or none.
  const BattleRoyaleGarbageBotPerWin* GetUpcomingGarbageBotInfo(int numWins) const;
  const engine::Template* GetGarbageBotBodyTemplate(int numWins) const;
  bool HasPropeller(int numWins) const;

  // The manager with its rows (a body of its own per row).
  static const engine::Template& MakeTemplate();

 private:
  mutable bool _hasWarnedOfMissingRow = false;
};

class BattleRoyaleTransportBot : public EntityEventListener<IBattleRoyaleTransportBotState> {
 public:
  static constexpr float kMaxApproachSeconds = 16.0f;
  static constexpr float kSecondsBeforeRemovalAfterDelivery = 10.0f;
  // A waiting player gets his robot after this long even without confirmed upgrades.
  static constexpr float kMaxSecondsToWaitForUpgrades = 30.0f;
  // How far below a bot without a spawn target the ground is looked for (m).
  static constexpr float kFallbackGroundSearch = 100.0f;

  // ---- tuning values (data/templates/BattleRoyaleTransportBot.json)
  engine::Ref<engine::Transform> GarbageHeadAttachPoint;
  engine::Vector3 PostDeliveryAscendSpeed{0.0f, 8.0f, 0.0f};
  engine::Vector3 DestinationOffset;
  float PickupPlayerMoveSpeed = 12.0f;
  float MoveSpeedToCircle = 10.0f;
  float WaitBeforeSpawningDeadPlayer = 2.0f;
  MinMaxRange WaitBetweenRaycasts{0.3f, 0.6f};
  float AllowedFallDistanceBeforeAutoPickup = 4.0f;
  engine::Ref<engine::Text> LastBotStandingWinsLabel;
  engine::Ref<engine::Transform> BodyContainer;
  engine::Ref<engine::Transform> Propeller;

  // The attached entity's state; null when detached (a test may set a plain one).
  IBattleRoyaleTransportBotState* state = nullptr;

  static void RegisterNetworkTemplate();
  static const engine::Template& MakeTemplate();
  // Server, at the end of the waiting: a bot per connected player, with the
  // player's win count, sent to his robot (or to wait for his new one) and
  // then to a gathering point of the level's transport-bot location.
  static void CreateBotsForPlayersServer(BattleRoyaleManager& manager);
  // Server, when fighting starts: each bot's drop-off point is a spawn
  // target of the level, shuffled, one per bot while they last. A bot left
  // without one (a level with fewer targets than players, or none) lets its
  // player down on the ground near where it hovers (FallbackDropOffTarget),
  // with one warning, instead of holding him in its clamp for good.
  static void AssignDropOffTargetsServer(const std::vector<engine::Ref<BattleRoyaleTransportBot>>& bots);
  // The `index`th place of the bots left without a target, from the bot at
  // `from`: round a ring of FallbackDropOffRadius (eight places a ring, the
  // next ring as far again), on the ground below (the level's environment
  // straight down); none where no ground is below (over a chasm). A bot
  // takes the next place that has ground, else lets go where it hovers.
  static std::optional<engine::Vector3> FallbackDropOffTarget(const engine::Vector3& from, int index);
  static constexpr int FallbackDropOffPlaces = 32;
  static constexpr float FallbackDropOffRadius = 4.0f;

  // ---- server commands
  void MoveToPickUpTargetCharacter(FirstPersonMover* targetCharacter, const engine::Vector3& positionToBringCharacter);
  void WaitThenSpawnCharacterWithConnection(engine::net::NetConnection* connection,
                                            const engine::Vector3& positionToBringCharacter);
  void GrabCharacter(FirstPersonMover* character, const engine::Vector3& travelTarget);
  void SetPlayerDropOffTarget(const engine::Vector3& position);
  void SetNumWins(int numWins);

  bool IsDetached() const { return _isDetached; }
  bool IsCarryingPlayer() const { return static_cast<bool>(_carryingPlayer); }
  FirstPersonMover* GetCarriedPlayer() const { return _carryingPlayer.get(); }
  bool HasDeliveredPlayer() const { return _hasDeliveredPlayer; }
  bool IsTravellingToDropOffPoint() const { return _isTravellingToDropOffPoint; }
  bool HasPlayerDropOffTarget() const { return _hasPlayerDropOffTarget; }
  const engine::Vector3& PlayerDropOffTarget() const { return _playerDropOffTarget; }

  // One owner step (server), `frameTime` seconds long at server time `now`.
  void SimulateOwnerStep(float frameTime, float now);
  // Every frame on every peer: grab what the state names, keep it on the clamp.
  void TryGrab();
  void KeepOnClamp();
  void Release();

  // The offset of a drop-off travel by `w` from a carried robot at `from`
  // whose bot hangs `height` above it: w with its vertical part at full,
  // three quarters, half, a quarter and none, the first whose path is clear;
  // else one unit along w (nothing for a tiny w). `clear` tests a path
  // from a point along an offset.
  static engine::Vector3 ReachableOffset(
      const engine::Vector3& from, const engine::Vector3& w, float height,
      const std::function<bool(const engine::Vector3& origin, const engine::Vector3& offset)>& clear);
  // The physics test of a drop-off path: no hit but on the waiting-room level.
  static bool IsPathClear(const engine::Vector3& origin, const engine::Vector3& offset);

  // Server, for the waiting player, found by his connection: he has
  // confirmed his upgrade choice; he has gone (no connection, no record, or
  // marked disconnected).
  bool HasConfirmedUpgrades() const;
  bool HasPlayerDisconnected() const;

  void Attached() override;
  void Detached() override;
  void SimulateOwner() override;

 protected:
  void Update() override;

 private:
  void grab(FirstPersonMover* robot);
  void refreshWinsLabel();
  void refreshBody();
  void onHasPickedUpTargetChanged();
  void approachStep(float frameTime, float now);
  void waitForNewRobotStep(float frameTime);
  void carryToDropOffStep(float frameTime);
  void createPlayerAndParentToUs();
  engine::net::NetConnection* targetPlayerConnection() const;
  void restartTravelPlan();
  engine::Routine buildBodyAfterASecond();

  engine::Ref<FirstPersonMover> _carryingPlayer;
  engine::Ref<FirstPersonMover> _targetPlayerToPickUp;
  float _targetPlayerMinYBeforePickup = 0.0f;
  engine::Vector3 _travelTargetPosition;
  bool _hasTravelTargetPosition = false;
  engine::Vector3 _playerDropOffTarget;
  bool _hasPlayerDropOffTarget = false;
  bool _isTravellingToDropOffPoint = false;
  engine::Vector3 _travelSpeed;
  engine::Vector3 _travelStartPosition;
  float _timeTravelledForCurrentMoveStep = 0.0f;
  float _travelToPlayerStartTime = 0.0f;
  float _timeToTravelToPlayer = 0.0f;
  float _initialTravelDistance = 0.0f;
  engine::Ref<BattleRoyaleTransportBotPathfindingHint> _pathfindingHintOverride;
  bool _hasDeliveredPlayer = false;
  bool _isDetached = false;
  bool _hasAddedCallbacks = false;
  float _waitBeforeSpawningPlayer = 0.0f;
  float _timeWaitedForPlayer = 0.0f;
  // The waiting player's connection, by id (a connection that goes is not read).
  std::uint32_t _targetPlayerConnectionId = 0;
  bool _hasTargetPlayerConnection = false;
  float _timeToCheckPlayerRaycast = 0.0f;
};
