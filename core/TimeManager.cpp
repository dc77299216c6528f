/*
 * Works out the engine's time scale from a clamped base scale, a temporary distortion and the
 * pause state. Callers change those fields, and refreshActualTimeScale turns them into one value,
 * while Update counts a distortion down and follows its curves. The timers read the real-time
 * clock, since a scaled clock would slow down with the very effect it measures. The network
 * getters stand apart and fall back to local engine time when no session is running.
 */
#include "core/TimeManager.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"

namespace {
float RealNow() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

void TimeManager::Awake() {
  Singleton<TimeManager>::Awake();
  _lastRealTimeSinceStartup = RealNow();
  // A reloaded scene starts unpaused at the base scale: a game left from the
  // pause menu would otherwise keep the engine's paused scale and stand still.
  refreshActualTimeScale();
}

void TimeManager::SetBaseTimeScale(float baseTimeScale) {
  _baseTimeScale = std::clamp(baseTimeScale, MinBaseTimeScale, MaxBaseTimeScale);
  refreshActualTimeScale();
}

void TimeManager::SetTimeScaleForSeconds(float timeScale, float waitBeforeRestore, bool applyAttackAnimationCurve) {
  _hasDistortedTimeScale = true;
  _distortedTimeScale = timeScale;
  _timeUntilTimescaleRestored = waitBeforeRestore;
  _applyAttackAnimationCurve = applyAttackAnimationCurve;
  if (applyAttackAnimationCurve) {
    _timeOfApplyingAttackAnimationCutve = RealNow();
    // The curve's first value replaces the passed timeScale, which therefore counts only when no
    // curve is applied.
    _distortedTimeScale = AttackAnimationCurve.Evaluate(0.0f);
  }
  refreshActualTimeScale();
}

void TimeManager::MarkEnemyCloseProximitySwingTime() {
  _timeOfLastCloseEnemySwing = RealNow();
  // Lengthens a shorter distortion to the one second in which Update samples the swing curve: 0.4
  // becomes 1, while 2.5 stays.
  _timeUntilTimescaleRestored = std::max(_timeUntilTimescaleRestored, 1.0f);
  const float start = EnemyAttackAnimationCurve.Evaluate(0.0f);
  // The slower scale wins, so a swing cannot speed up a distortion already running.
  _distortedTimeScale = _hasDistortedTimeScale ? std::min(start, _distortedTimeScale) : start;
  _hasDistortedTimeScale = true;
  refreshActualTimeScale();
}

void TimeManager::endDistortion() {
  _hasDistortedTimeScale = false;
  _applyAttackAnimationCurve = false;
  _distortedTimeScale = 1.0f;
  _timeUntilTimescaleRestored = 0.0f;
}

void TimeManager::RestoreTimeScale() {
  endDistortion();
  refreshActualTimeScale();
}

void TimeManager::OnGamePaused() {
  _isGamePaused = true;
  // A negative value means no override, so one left from an earlier pause does not carry over.
  _pausedOverrideTimeScale = -1.0f;
  refreshActualTimeScale();
  if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::GamePaused);
}

void TimeManager::OnGameUnPaused() {
  // After a crash the game stays paused, and no unpause event goes out.
  if (const ErrorManager* errors = ErrorManager::Instance(); errors != nullptr && errors->HasCrashed()) return;
  _isGamePaused = false;
  refreshActualTimeScale();
  if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::GameUnpaused);
}

void TimeManager::SetOverridePausedTimeScale(float value) {
  _pausedOverrideTimeScale = value;
  refreshActualTimeScale();
}

void TimeManager::RestoreOverridePausedTimeScale() { SetOverridePausedTimeScale(-1.0f); }

void TimeManager::refreshActualTimeScale() {
  // The fields keep their new values even when this returns early, so a later permitted refresh
  // applies them.
  if (!GameModeManager::TimeScaleChangesAllowed()) return;
  float scale = 0.0f;
  if (_isGamePaused) {
    if (_pausedOverrideTimeScale > 0.0f) {
      scale = _pausedOverrideTimeScale;
    } else if (_hasDistortedTimeScale && _distortedTimeScale <= 0.1f) {
      return;  // deep slow motion stays while paused
    } else {
      scale = PausedTimeScale;
    }
  } else {
    // The distortion multiplies the base: 0.8 with a distortion of 0.5 gives 0.4.
    scale = _hasDistortedTimeScale ? _baseTimeScale * _distortedTimeScale : _baseTimeScale;
  }
  engine::Time::SetTimeScale(scale);
}

void TimeManager::Update() {
  const float now = RealNow();
  const float realDelta = now - _lastRealTimeSinceStartup;
  if (_isGamePaused) {
    // Both curves resume where they stood when the pause began.
    _timeOfApplyingAttackAnimationCutve += realDelta;
    // A swing 0.3 seconds old stays 0.3 seconds old, because its stamp moves along with the clock.
    // The restore countdown is also skipped during a pause.
    _timeOfLastCloseEnemySwing += realDelta;
  } else if (_hasDistortedTimeScale) {
    _timeUntilTimescaleRestored -= realDelta;
    const float sinceSwing = now - _timeOfLastCloseEnemySwing;
    if (_applyAttackAnimationCurve) {
      _distortedTimeScale = AttackAnimationCurve.Evaluate(now - _timeOfApplyingAttackAnimationCutve);
      if (sinceSwing <= 1.0f) {
        _distortedTimeScale = std::min(_distortedTimeScale, EnemyAttackAnimationCurve.Evaluate(sinceSwing));
      }
      refreshActualTimeScale();
    } else if (sinceSwing <= 1.0f) {
      _distortedTimeScale = EnemyAttackAnimationCurve.Evaluate(sinceSwing);
      refreshActualTimeScale();
    }
    // Tested after the curves, so on the expiring frame the base scale replaces the value just
    // sampled.
    if (_timeUntilTimescaleRestored <= 0.0f) {
      endDistortion();
      refreshActualTimeScale();
    }
  }
  // Stored on paused frames too; otherwise the first frame after a pause would take the whole
  // pause off the countdown.
  _lastRealTimeSinceStartup = now;
}

float TimeManager::GetNetworkServerTime() {
  const engine::net::NetSession* session = engine::net::NetSession::Active();
  if (session == nullptr || !session->IsRunning()) return engine::Time::time();
  return session->ServerTime();
}

int TimeManager::GetNetworkServerFrame() {
  const engine::net::NetSession* session = engine::net::NetSession::Active();
  if (session == nullptr || !session->IsRunning()) return engine::Time::frameCount();
  return session->ServerFrame();
}
