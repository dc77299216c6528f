#pragma once
// The owner of the game's time scale. A base scale (player setting, editor,
// slow aiming), a temporary slow-motion distortion (kills, heavy hits, an
// enemy's close swing, cutscenes) and the pause state combine through one rule
// that writes the engine's scale; multiplayer modes never change it.
// Distortions and their curves run in real time, so slow motion lasts as long
// in real seconds at any scale, and stand still while the game is paused.
//
// Also the source of the network session's server time and frame, with the
// local game time and frame count when no session runs.

#include "core/Singleton.h"
#include "engine/animation/AnimationCurve.h"

class TimeManager : public Singleton<TimeManager> {
 public:
  float MinBaseTimeScale = 0.1f;
  float MaxBaseTimeScale = 2.0f;
  float PausedTimeScale = 0.0f;
  // Real seconds since the distortion began -> time-scale factor (tuned per
  // scene; the defaults ease from a quarter speed back to full in a second).
  engine::AnimationCurve AttackAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.25f, 1.0f, 1.0f);
  engine::AnimationCurve EnemyAttackAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.25f, 1.0f, 1.0f);

  void SetBaseTimeScale(float baseTimeScale);
  float GetBaseTimeScale() const { return _baseTimeScale; }
  bool HasModifiedBaseTimeScale() const { return _baseTimeScale != 1.0f; }

  void SetTimeScaleForSeconds(float timeScale, float waitBeforeRestore, bool applyAttackAnimationCurve);
  void MarkEnemyCloseProximitySwingTime();
  void RestoreTimeScale();

  void OnGamePaused();
  void OnGameUnPaused();
  void SetOverridePausedTimeScale(float value);
  void RestoreOverridePausedTimeScale();
  // Paused, with no paused override above 0.
  bool IsGamePaused() const { return _isGamePaused && !(_pausedOverrideTimeScale > 0.0f); }

  bool hasDistortedTimeScale() const { return _hasDistortedTimeScale; }
  float timeUntilTimescaleRestored() const { return _timeUntilTimescaleRestored; }

  static float GetNetworkServerTime();
  static int GetNetworkServerFrame();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void refreshActualTimeScale();
  void endDistortion();

  float _baseTimeScale = 1.0f;
  bool _hasDistortedTimeScale = false;
  float _distortedTimeScale = 1.0f;
  float _timeUntilTimescaleRestored = 0.0f;
  bool _applyAttackAnimationCurve = false;
  float _timeOfApplyingAttackAnimationCutve = 0.0f;
  float _timeOfLastCloseEnemySwing = -1000.0f;
  bool _isGamePaused = false;
  float _pausedOverrideTimeScale = -1.0f;
  float _lastRealTimeSinceStartup = 0.0f;
};
