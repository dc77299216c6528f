#pragma once
// The register of every garbage piece in the scene and the rules over it:
// removal by the player's garbage setting, below the world and out of sight;
// the collection at the end of a won level (the shute opens, garbage robots
// come out, carry the pieces to the shute's drop points and the shute closes
// when the last robot is back); leftover garbage moved into the garbage room
// between levels; shockwaves that throw garbage about; and, in multiplayer,
// the garbage positions the clients see, which the server's robots fly to.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "online/Vector3ListToken.h"

class ClientGarbageInfoEvent;
class ConveyorBelt;
class GarbageForceField;
class GarbageShute;
class GarbageTarget;
class ServerRequestsGarbageInfoEvent;
namespace engine::net {
class NetConnection;
}

class GarbageManager : public Singleton<GarbageManager> {
 public:
  engine::Ref<GarbageShute> Shute;
  float EndLevelWaitBeforeCollecting = 2.0f;
  std::vector<engine::Ref<engine::Transform>> GarbageRobotSpawnLocations;
  int MinNumGarbageRobots = 2;
  int MaxNumGarbageRobots = 6;
  std::vector<engine::Ref<engine::Transform>> GarbageDropPoints;
  std::vector<engine::Ref<engine::Transform>> DoorClosedDropPoints;
  engine::Ref<::GarbageForceField> GarbageForceField;
  // The garbage room's belts.
  std::vector<engine::Ref<ConveyorBelt>> GarbageConveyorBelts;
  int RemoveSomeGarbageMaxGarbage = 40;
  int MaxAmountOfGarbageToAutoMoveToGarbageRoom = 30;

  static constexpr std::size_t kMaxReportedGarbage = 10;

  // ---- collection and the shute
  void ScheduleGarbageCollection();
  void StartGarbageCollection();
  void OpenGarbageShute();
  void CloseGarbageShute();
  void OnRobotArrivedBack() { onGarbageRobotGone(); }
  void OnRobotKilled() { onGarbageRobotGone(); }
  void ResetGarbageDoors();
  void DisableGarbageForcefield();
  // Every belt of the garbage room runs at that multiple of its speed.
  void SetGarbageConveyorBeltSpeedMultiplier(float multiplier);
  bool IsCollectionScheduled() const { return _timeToStartGarbageCollection > 0.0f; }
  int GetNumGarbageRobots() const { return _numGarbageRobots; }
  // The squad's size for that many enemies spawned, within the tuned bounds
  // and the places robots come out of.
  int GetGarbageRobotCount(int enemiesSpawned) const {
    const int wanted = enemiesSpawned < MinNumGarbageRobots   ? MinNumGarbageRobots
                       : enemiesSpawned > MaxNumGarbageRobots ? MaxNumGarbageRobots
                                                              : enemiesSpawned;
    const int places = static_cast<int>(GarbageRobotSpawnLocations.size());
    return wanted < places ? wanted : places;
  }

  // ---- what garbage robots ask
  engine::Transform* GetFlyBackTarget() const;
  std::optional<engine::Vector3> GetNextAvailableGarbageTarget() const;
  std::vector<engine::Vector3> GetAllValidGarbageBotPositions() const;
  engine::Transform* GetTargetGarbageDropTransform();
  // Garbage robots beyond this x (5 past the open door's end) avoid obstacles.
  float GetMinXToEnagageObstacleAvoidance() const;
  bool HasServerCollectedGarbageInfoFromAllClients() const;
  std::vector<GarbageTarget*> GetUnclaimedGarbageAround(const engine::Vector3& point, float radius) const;
  std::vector<GarbageTarget*> GetAllGarbageReadyForCollection() const;

  // ---- removal and moving
  void DestroyAllGarbage();
  void DestroyAllGarbageExceedingCount(int garbageCountToKeepAround);
  void MoveUnclaimedGarbageToGarbageRoom();
  void UnparentTransformAndMakeIntoGarbage(engine::Transform* transform);
  void SendGarbageFlyingAround(const engine::Vector3& shockwavePosition, float garbagePushRange, float flyVelocity);
  void OnGarbageBecameReadyToCollect();
  void OnGarbageRobotPickedUpOrDroppedGarbage();

  // ---- multiplayer
  void ProcessServerRequestsGarbageInfoEvent(const ServerRequestsGarbageInfoEvent& request);
  // Server: a client's report, stored under its connection; false when rejected.
  bool ProcessClientGarbageInfoEvent(const ClientGarbageInfoEvent& report);
  // The token of a ClientGarbageInfoEvent: the first ten of the valid garbage positions.
  static std::shared_ptr<Vector3ListToken> MakeGarbageInfo(const std::vector<engine::Vector3>& validGarbage);

  // ---- the register (pieces call these)
  void OnGarbageCreated(GarbageTarget* target);
  void OnGarbageDestroyed(GarbageTarget* target);
  std::size_t GetRegisteredCount() const { return _garbageTargets.size(); }

  // The checks the frame update runs on their timers.
  void tryAutoRemoveOldGarbage();
  void destroyGarbageOutOfSight();
  void destroyGarbageThatHasFallenOffMap();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void onGarbageRobotGone();
  void onShuteClosed();
  void spawnGarbageRobots();
  void assignEscapeTarget(engine::Transform& robot, bool isPrimaryPlayerChaser);
  void onPlayerJoinedMultiplayerMatch(engine::net::NetConnection* connection);

  float _timeToStartGarbageCollection = -1.0f;
  std::vector<engine::Ref<GarbageTarget>> _garbageTargets;
  int _garbageDropIndex = 0;
  int _numGarbageRobots = 0;
  bool _closingDoorsDisabled = false;
  float _timeToTryAutoRemovingGarbage = -1.0f;
  float _timeToTryToRemoveGarbageOutOfSight = 0.0f;
  float _timeToAutoRemoveGarbageThatHasFallenOffMap = 0.0f;
  std::map<std::string, std::vector<engine::Vector3>> _garbagePositionsOnClients;
  float _timeToRefreshClientGarbagePositions = -1.0f;
  bool _hasAddedEventListeners = false;
  // Reused by the removal passes so a steady frame allocates nothing.
  std::vector<GarbageTarget*> _scratch;
};
