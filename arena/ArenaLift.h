#pragma once
// The lift that carries the players between the rooms under the arena (the
// start area where a fresh human is built, the upgrade room) and the arena
// floor. It is a networked moving platform whose segment always runs from a
// lower stop (the platform's start) up to the arena stop `UpPosition` (its
// end); only the server places it, starts it and sees it arrive, and clients
// hear of its trips through ArenaLiftStartedEvent and ArenaLiftArrivedEvent.
// Its departures and arrivals are the beats the game flow, the cameras, the
// audience, saving and several hazards act on.

#include "arena/ArenaLiftPosition.h"
#include "arena/MovingPlatform.h"
#include "core/util/TweenHash.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

class ArenaLiftArrivedEvent;
class ArenaLiftStartedEvent;
class WorldAudioSource;

class ArenaLift : public MovingPlatform {
 public:
  ArenaLift();

  engine::Ref<engine::Transform> UpPosition;
  engine::Ref<engine::Transform> UpgradeRoomPosition;
  engine::Ref<engine::Transform> StartPosition;
  TweenHash MoveUpHash;
  TweenHash MoveUpFromStartHash;
  TweenHash MoveDownHash;
  float ArenaSunShadowStrength = 1.0f;
  float UndergroundSunShadowStrength = 0.0f;
  // Active while the players are held inside the lift.
  engine::Ref<engine::Transform> WallColliders;
  engine::Ref<engine::Collider> LiftFloorCollider;
  engine::Ref<engine::Transform> PlayerSpawnPoint;
  // Half extents of the lift's area along world x, y and z.
  float RestrictPlayerToLocalPosX = 2.5f;
  float RestrictPlayerToLocalPosY = 2.5f;
  float RestrictPlayerToLocalPosZ = 2.5f;
  float LiftFloorLocalY = 0.0f;

  // The fixed key by which clients match the replicated state to the lift.
  static constexpr std::int32_t kUniqueIndex = -500;

  // ---- placement and trips (server; clients ignore them)
  void SetToStartArea();
  void SetToUpgradeRoom();
  void SetToArena();
  void GoToArena();
  void GoToUpgradeRoom();
  ArenaLiftPosition GetTargetPosition() const { return _targetPosition; }

  // ---- clients
  void ProcessArenaLiftStartedEvent(const ArenaLiftStartedEvent& liftEvent);
  void ProcessArenaLiftArrivedEvent(const ArenaLiftArrivedEvent& liftEvent);

  // ---- who is in the lift (height ignored, both comparisons strict)
  bool IsPositionInsideElevatorXZ(const engine::Vector3& position, float padding) const;
  bool IsAnyoneInTheLift() const;
  bool AreAllPlayersInTheLift() const;
  bool IsMainPlayerTransformInsideElevatorXZ(float padding) const;

  std::int32_t GetUniqueIndex() override { return kUniqueIndex; }

  bool HasStoppedMovingForTheFirstTime() const { return _hasStoppedMovingForTheFirstTime; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void onArrivedAtEndPos() override;
  void onArrivedAtStartOrEnd() override;
  void onMovingStarted() override;

 private:
  // Places the segment lower -> UpPosition and the lift at its start or end.
  void placeAt(const engine::Transform* lower, bool atEnd);
  void startTrip(const TweenHash& settings, float shadowStrength);
  void setWallsActive(bool active);
  void playArrivalSound();
  void dispatchPassedHalfway();
  void deactivateWalls() { setWallsActive(false); }
  void destroyAllGarbage();
  void onGameRestarted() { _hasStoppedMovingForTheFirstTime = false; }
  void putBackPlayersBelowTheFloor();

  ArenaLiftPosition _targetPosition = ArenaLiftPosition::StartArea;
  engine::Ref<WorldAudioSource> _liftHumAudio;
  bool _hasStoppedMovingForTheFirstTime = false;
  bool _hasAddedRestartListener = false;
};
