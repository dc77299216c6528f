#pragma once
// A level platform that travels back and forth on a straight line between its
// start and its end. Its motion is never streamed: the server writes a few
// numbers into the platform's MovingPlatformState (the ends, the time of one
// length, the server times at which the current timeline began and stops) and
// every peer puts the platform, every physics step, where those numbers and
// the network server time say. The state lives on a separate network entity,
// the MovingPlatformStateHolder, which the server creates and each client
// binds to its own copy of the platform by the platform's unique index.
//
// Robots standing on a platform ride it through the displacement queries
// (GetPositionDiff, GetMoveVelocityPerFrameDelta, IsCurrentlyMoving); the
// arena lift derives from it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/ITriggerActivationReceiver.h"
#include "net/schema/events/GlobalEventListener.h"
#include "net/schema/states/MovingPlatformState.h"

class MovingPlatformStateHolder;

class MovingPlatform : public GlobalEventListener,
                       public IStringToggleList,
                       public ITriggerActivationReceiver,
                       public IHasLevelEditorFields {
 public:
  // ---- level-editor values
  float TravelX = 0.0f;
  float TravelY = 0.0f;
  float TravelZ = 0.0f;
  float TimeToTravel = 0.0f;
  bool GoToStartOnLevelOver = false;
  bool GoToStartOnDeath = false;
  bool StartInactive = false;
  bool GoToEndOnLevelOver = false;
  bool StopAtStart = false;
  bool StopAtEnd = false;
  std::string MoveTriggerZones;
  bool EnableTriggerAtEndPos = true;
  bool EnableTriggerAtStartPos = true;
  bool EnableTriggerAfterLevelEnd = false;
  bool EaseInOut = false;
  // The end marker: shown in the level editor, hidden in play.
  engine::Ref<engine::Transform> EndLocationPreview;

  // The editor's lower limit of TimeToTravel; level files below it are raised to it.
  static constexpr float kMinTimeToTravel = 0.1f;

  VORNAK_LEVEL_EDITOR_FIELDS(MovingPlatform)

  // ---- the closed-form motion (pure functions of a state and a server time)

  // Quadratic ease in and out of a fraction u of a length.
  static float EaseInOutProfile(float u);
  // Whole lengths completed at server time t: rounded half to even when the
  // timeline has stopped by t, else rounded down; a quotient that is not a
  // finite 32-bit value gives INT32_MIN.
  static std::int32_t GetLengthsCompleted(const IMovingPlatformState& s, float t);
  static bool IsStoppedAt(const IMovingPlatformState& s, float t) { return s.EndTime() >= 0.0f && t >= s.EndTime(); }
  // Where the state puts the platform at server time t. A travel time that
  // is not positive keeps it at its start.
  static engine::Vector3 GetPositionForTime(const IMovingPlatformState& s, float t, bool easeInOut);

  // The server's rewrites of a timeline, relative to the server time `now`.
  static void SnapToStart(IMovingPlatformState& s, float now);
  static void SnapToEnd(IMovingPlatformState& s, float now);
  // Resumes from where it stands, in the direction it was going, without end.
  static void StartMovingBackAndForth(IMovingPlatformState& s, float now);
  // Jumps to the start and runs one length in travelTime, then stops.
  static void OverrideTimeAndMoveStartToEndAndStop(IMovingPlatformState& s, float travelTime, float now);
  // New travel time, snap to the nearer end, then back and forth.
  static void OverrideTimeAndStartMoving(IMovingPlatformState& s, float travelTime, float now, bool easeInOut);

  // ---- queries (world positions, network server times)

  engine::Vector3 GetPositionDiff(float startTime, float endTime) const;
  engine::Vector3 GetMoveVelocityPerFrameDelta(float time) const;
  bool IsCurrentlyMoving() const;
  bool IsMoving() const;
  bool IsMovingOrStoppedWithin(float seconds) const;
  float GetTimeSinceMovingStarted() const;
  float GetTimeToTravel() const;
  bool IsAtStartPosition() const;
  bool IsAtEndPosition() const;
  bool IsDetached() const;
  bool HasState() const { return _state != nullptr; }
  IMovingPlatformState* GetState() const { return _state; }

  // Moves the platform to where it stood at that server time, remembering
  // where it is now; true only when it moved. Not again until restored.
  bool RewindToServerTime(float serverTime);
  void RestoreFromRewind();

  // ---- server commands
  void CreateStateIfNetworkRunning();
  void SetNewPositions(const engine::Vector3& startPosition, const engine::Vector3& endPosition);
  void ServerSnapToStart();
  void ServerSnapToEnd();
  void OverrideTimeAndStartMoving(float newTimeToTravel);
  void OverrideTimeAndMoveStartToEndAndStop(float newTimeToTravel);
  void goToEndAndStop();
  bool isCloserToStartPositionThanEndPosition() const;

  virtual std::int32_t GetUniqueIndex();
  void SetNetworkState(IMovingPlatformState* state) { _state = state; }
  void SetPlatformStateHolder(MovingPlatformStateHolder* holder);

  // ---- level editor and triggers
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string& fieldName) override { return true; }
  void ActivateFromTrigger(const std::string& zoneID) override;
  int GetTriggerPriority() override { return 0; }

  // The network frame: one tick of the running session (1/60 s without one).
  static float NetworkFrameDuration();

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  virtual void onArrivedAtEndPos() {}
  virtual void onArrivedAtStartOrEnd() {}
  virtual void onMovingStarted() {}

  void snapToEnd() { ServerSnapToEnd(); }
  void serverStartMovingBackAndForth();
  void serverMoveToStartPositionAndStop();
  void serverMoveFromCurrentPositionToEndAndStop();
  void serverMoveFromStartToEndInGivenTimeAndStop(float travelTime);
  void serverOverrideTimeAndStartMoving(float travelTime);
  void startPlatformsOnBeginAttempt();

  // Whether a positioned state is bound and the network runs and is connected.
  bool hasPositionedState() const;

 private:
  void recordDirection();
  void serverOnMovingStarted();
  void placeEndMarker();
  void trackTurnarounds(float t);
  engine::Routine waitThenStartMovingServer();

  void onArenaLiftArrivedAtArena() { startPlatformsOnBeginAttempt(); }
  void onPlayerKilled();
  void onLevelDefeated();
  void onGameRestarted();

  bool _serverLastWasMovingTowardsEnd = true;
  bool _hasRefreshedUniqueIndex = false;
  std::int32_t _uniqueLevelIndex = 0;
  IMovingPlatformState* _state = nullptr;
  engine::Ref<MovingPlatformStateHolder> _stateHolder;
  bool _isRewound = false;
  engine::Vector3 _positionBeforeRewind = engine::Vector3::zero();
  bool _hasAddedServerListeners = false;
};
