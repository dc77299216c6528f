#pragma once
// A level platform that moves back and forth between two ends. Its motion is
// not streamed: the server writes a few numbers into the platform's
// MovingPlatformState (the ends, the time of one pass, the server times at
// which the motion began and stops) and every peer computes the same position
// for the same server time.
//
// What is here so far: the position for a time, the server's operations
// that rewrite the motion, and what robots standing on a platform ask of it
// (whether it moves, how far it moves between two server times, and moving
// it back to where it was at a command's time while that command runs); the
// holder entity, the physics step and the stop-at-end options come with the
// hazard code.

#include <algorithm>
#include <cmath>
#include <string>

#include "core/TimeManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Physics.h"
#include "net/schema/states/MovingPlatformState.h"

class MovingPlatform : public engine::Behaviour {
 public:
  // Whether the platform eases in and out of each pass.
  bool UseEaseInOut = false;

  // The replicated motion this platform follows (set by its holder entity).
  void SetMotionState(IMovingPlatformState* motion) { _motion = motion; }
  IMovingPlatformState* GetMotionState() const { return _motion; }

  // Connected to a session and not stopped at the current server time.
  bool IsCurrentlyMoving() const {
    if (_motion == nullptr || !engine::net::Network::IsConnected()) return false;
    return !isStoppedAt(TimeManager::GetNetworkServerTime());
  }
  // Connected, with a motion, and not stopped at (server time - seconds).
  bool IsMovingOrStoppedWithin(float seconds) const {
    if (_motion == nullptr || !engine::net::Network::IsConnected()) return false;
    return !isStoppedAt(TimeManager::GetNetworkServerTime() - seconds);
  }
  // Where the motion puts the platform at endTime minus where at startTime; zero without a motion.
  engine::Vector3 GetPositionDiff(float startTime, float endTime) const {
    if (_motion == nullptr) return engine::Vector3::zero();
    return GetPositionForTime(*_motion, endTime, UseEaseInOut) - GetPositionForTime(*_motion, startTime, UseEaseInOut);
  }
  // The displacement over the network tick that starts at `time`.
  engine::Vector3 GetMoveVelocityPerFrameDelta(float time) const {
    const engine::net::NetSession* session = engine::net::Network::session();
    const float tick = 1.0f / static_cast<float>(session != nullptr ? session->config().simulationRate : 60);
    return GetPositionDiff(time, time + tick);
  }
  // Moves the platform to where it was at that server time, remembering
  // where it is; true only when it moved. Not again until restored.
  bool RewindToServerTime(float serverTime) {
    if (_isRewound || _motion == nullptr || !engine::net::Network::IsConnected()) return false;
    const engine::Vector3 then = GetPositionForTime(*_motion, serverTime, UseEaseInOut);
    const engine::Vector3 now = transform()->position();
    if ((then - now).sqrMagnitude() <= 1e-10f) return false;
    _positionBeforeRewind = now;
    _isRewound = true;
    transform()->SetPosition(then);
    engine::Physics::SyncTransforms();
    return true;
  }
  void RestoreFromRewind() {
    if (!_isRewound) return;
    _isRewound = false;
    transform()->SetPosition(_positionBeforeRewind);
    engine::Physics::SyncTransforms();
  }

  // Quadratic ease in and out of a fraction of a pass.
  static float EaseInOut(float f) {
    return f < 0.5f ? 2.0f * f * f : 1.0f - (2.0f - 2.0f * f) * (2.0f - 2.0f * f) / 2.0f;
  }

  // Where the state puts the platform at server time t. A stopped platform
  // (t at or past a non-negative EndTime) rounds its pass count, so it rests
  // exactly at an end; a pass time of 0 or less keeps it at its start.
  static engine::Vector3 GetPositionForTime(const IMovingPlatformState& s, float t, bool easeInOut) {
    if (!(s.TimeToTravel() > 0.0f)) return s.StartPosition();
    const Phase phase = PhaseAt(s, t);
    const float f = easeInOut ? EaseInOut(phase.fraction) : phase.fraction;
    const engine::Vector3 path = s.EndPosition() - s.StartPosition();
    return IsOdd(phase.passes) ? s.EndPosition() - path * f : s.StartPosition() + path * f;
  }
  // The number of whole passes completed at server time t (its parity tells the direction).
  static long PassCount(const IMovingPlatformState& s, float t) {
    if (!(s.TimeToTravel() > 0.0f)) return 0;
    return static_cast<long>(PhaseAt(s, t).passes);
  }

  // ---- server: the motion changes only by rewriting the state, relative to server time now
  static void SnapToStart(IMovingPlatformState& s, float now) {
    s.SetStartTime(now);
    s.SetEndTime(now);
  }
  static void SnapToEnd(IMovingPlatformState& s, float now) {
    s.SetEndTime(now);
    s.SetStartTime(now - s.TimeToTravel());
  }
  // Back and forth without end, from where the platform is and in the direction it last went.
  static void StartMovingBackAndForth(IMovingPlatformState& s, float now) {
    const float travel = s.TimeToTravel();
    float intoCycle = 0.0f;
    if (travel > 0.0f) {
      const Phase phase = PhaseAt(s, now);
      intoCycle = (IsOdd(phase.passes) ? travel : 0.0f) + phase.fraction * travel;
    }
    s.SetStartTime(now - intoCycle);
    s.SetEndTime(-1.0f);
  }
  static void OverrideTimeAndMoveStartToEndAndStop(IMovingPlatformState& s, float travelTime, float now) {
    s.SetStartTime(now);
    s.SetTimeToTravel(travelTime);
    s.SetEndTime(now + travelTime);
  }
  static void OverrideTimeAndStartMoving(IMovingPlatformState& s, float travelTime, float now, bool easeInOut) {
    const engine::Vector3 at = GetPositionForTime(s, now, easeInOut);
    s.SetTimeToTravel(travelTime);
    if (engine::Vector3::Distance(at, s.EndPosition()) < engine::Vector3::Distance(at, s.StartPosition()))
      SnapToEnd(s, now);
    else
      SnapToStart(s, now);
    StartMovingBackAndForth(s, now);
  }

  // ---- a platform object placed in a level: one pass from where it starts
  // to its far end over TimeToTravel seconds of game time, with the hooks a
  // derived platform (the level elevator) listens to.
  float TimeToTravel = 1.0f;
  // The far end, from the start, in the platform's parent space (template-set).
  engine::Vector3 EndPositionOffset;

  bool IsAtEndPosition() const { return _phase == PlatformPhase::AtEnd; }
  bool IsMoving() const { return _phase == PlatformPhase::Moving; }
  bool isCloserToStartPositionThanEndPosition() const {
    const engine::Vector3 at = transform()->localPosition();
    return engine::Vector3::Distance(at, _startPosition) < engine::Vector3::Distance(at, endPosition());
  }
  // Puts the platform at its far end at once.
  void snapToEnd() {
    transform()->SetLocalPosition(endPosition());
    _phase = PlatformPhase::AtEnd;
  }
  // Starts a pass towards the far end taking travelTime seconds.
  void OverrideTimeAndStartMoving(float travelTime) {
    TimeToTravel = travelTime;
    _moveStartTime = engine::Time::time();
    _phase = PlatformPhase::Moving;
    onMovingStarted();
  }
  // Game time since the platform last started moving.
  float GetTimeSinceMovingStarted() const { return engine::Time::time() - _moveStartTime; }
  // A zone the platform listens to fired; the plain platform has none.
  virtual void ActivateFromTrigger(const std::string& /*zoneID*/) {}
  virtual bool IsOptionSelected(const std::string& /*option*/, const std::string& /*fieldName*/) { return false; }

 protected:
  void Start() override { _startPosition = transform()->localPosition(); }
  void FixedUpdate() override {
    if (_phase != PlatformPhase::Moving) return;
    const float f = TimeToTravel > 0.0f ? std::clamp(GetTimeSinceMovingStarted() / TimeToTravel, 0.0f, 1.0f) : 1.0f;
    transform()->SetLocalPosition(_startPosition +
                                  (endPosition() - _startPosition) * (UseEaseInOut ? EaseInOut(f) : f));
    if (f < 1.0f) return;
    _phase = PlatformPhase::AtEnd;
    onArrivedAtEndPos();
  }
  virtual void onMovingStarted() {}
  virtual void onArrivedAtEndPos() {}

 private:
  enum class PlatformPhase : unsigned char { AtStart, Moving, AtEnd };
  engine::Vector3 endPosition() const { return _startPosition + EndPositionOffset; }
  engine::Vector3 _startPosition;
  PlatformPhase _phase = PlatformPhase::AtStart;
  float _moveStartTime = 0.0f;

 private:
  bool isStoppedAt(float t) const { return _motion->EndTime() >= 0.0f && t >= _motion->EndTime(); }

  IMovingPlatformState* _motion = nullptr;
  bool _isRewound = false;
  engine::Vector3 _positionBeforeRewind = engine::Vector3::zero();

  // Whole passes done at server time t and the fraction of the current one; a
  // stopped platform (t at or past a non-negative EndTime) rounds its pass
  // count so it rests exactly at an end. Needs a positive pass time.
  struct Phase {
    float passes;
    float fraction;
  };
  static Phase PhaseAt(const IMovingPlatformState& s, float t) {
    const float travel = s.TimeToTravel();
    const bool stopped = s.EndTime() >= 0.0f && t >= s.EndTime();
    if (stopped) t = s.EndTime();
    const float e = t - s.StartTime();
    const float q = e / travel;
    const float n = stopped ? std::nearbyint(q) : std::floor(q);
    return {n, std::clamp((e - n * travel) / travel, 0.0f, 1.0f)};
  }
  static bool IsOdd(float n) { return std::fmod(std::fabs(n), 2.0f) == 1.0f; }
};
