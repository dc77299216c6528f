/*
 * Computes a platform's position from a handful of timeline numbers and a clock instead of
 * accumulating movement. The static functions at the top read or rewrite those numbers, and the
 * server commands further down call them with the current network server time. FixedUpdate then
 * puts the transform where the formula says, and on the server also watches for turnarounds, which
 * can stop the platform and fire the arrival hooks. Parity carries the direction throughout: an
 * even count of completed lengths means heading for the end, an odd one heading back. Server code
 * that rewrites the timeline must keep that parity or call recordDirection, or a turnaround is
 * reported that never happened.
 */
#include "arena/MovingPlatform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/controllers/AIManager.h"
#include "arena/MovingPlatformStateHolder.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/util/NotImplementedException.h"
#include "core/util/StringUtils.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "net/schema/NetTemplates.h"

using engine::Vector3;
using engine::net::Network;

// TimeToTravel alone has a lower limit, because the motion formula divides by it.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    MovingPlatform, void,
    ({VORNAK_FIELD(MovingPlatform, TravelX, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, TravelY, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, TravelZ, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, TimeToTravel, IncludeInLevelEditor::AtLeast(MovingPlatform::kMinTimeToTravel)),
      VORNAK_FIELD(MovingPlatform, GoToStartOnLevelOver, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, GoToStartOnDeath, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, StartInactive, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, GoToEndOnLevelOver, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, StopAtStart, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, StopAtEnd, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, MoveTriggerZones, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, EnableTriggerAtEndPos, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, EnableTriggerAtStartPos, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, EnableTriggerAfterLevelEnd, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(MovingPlatform, EaseInOut, IncludeInLevelEditor::Plain())}),
    ({}))

namespace {

// World units; the two end tests compare strictly below it.
constexpr float kAtEndDistance = 0.1f;

bool isNetworkRunningAndConnected() { return Network::IsRunning() && Network::IsConnected(); }

// Every StartTime and EndTime in a state is on this clock, so values from another clock must not
// be mixed in.
float now() { return TimeManager::GetNetworkServerTime(); }

bool isEditorOrScreenshots() { return GameModeManager::IsInLevelEditorOrTakingScreenshots(); }

}  // namespace

// ---- the closed-form motion ---------------------------------------------------------------

float MovingPlatform::EaseInOutProfile(float u) {
  // Two parabolas meeting at u = 0.5, where both give 0.5. For example u = 0.25 gives 0.125 and u
  // = 0.75 gives 0.875. The halves mirror each other, which lets a platform turn round in
  // mid-length without a jump.
  const float v = 2.0f * u;
  if (v < 1.0f) return 0.5f * v * v;
  return -0.5f * ((v - 1.0f) * (v - 3.0f) - 1.0f);
}

// A stopped timeline is measured up to its EndTime, a running one up to t. The commands here place
// their stops on whole lengths, so a stopped quotient of 0.9999999 is float error and has to count
// as 1. Rounding it down would give 0 and the wrong direction. A running quotient of 0.9999999 is
// still inside the first length and does round down.
std::int32_t MovingPlatform::GetLengthsCompleted(const IMovingPlatformState& s, float t) {
  const bool stopped = IsStoppedAt(s, t);
  const float elapsed = (stopped ? s.EndTime() : t) - s.StartTime();
  const float q = elapsed / s.TimeToTravel();
  const float rounded = stopped ? std::nearbyint(q) : std::floor(q);  // the default rounding is half to even
  // 2^31 is exactly representable; anything at or above it (or not finite) has no int.
  if (!std::isfinite(rounded) || rounded >= 2147483648.0f || rounded < -2147483648.0f)
    return std::numeric_limits<std::int32_t>::min();
  // Converting a float that does not fit the integer type is undefined in C++, so the range test
  // has to come first.
  return static_cast<std::int32_t>(rounded);
}

// Splits the elapsed time into n whole lengths and a remainder x, then walks x from whichever end
// that length began at. With a travel time of 4 and 13 elapsed, n is 3 and x is 1, so the platform
// is a quarter of the way back from the end.
Vector3 MovingPlatform::GetPositionForTime(const IMovingPlatformState& s, float t, bool easeInOut) {
  const float travel = s.TimeToTravel();
  if (!(travel > 0.0f)) return s.StartPosition();
  const std::int32_t n = GetLengthsCompleted(s, t);
  const float elapsed = (IsStoppedAt(s, t) ? s.EndTime() : t) - s.StartTime();
  const float x = elapsed - travel * static_cast<float>(n);
  const Vector3 path = s.EndPosition() - s.StartPosition();
  const Vector3 displacement = easeInOut ? path * EaseInOutProfile(x / travel) : path * (x / travel);
  // Testing for zero matters: before StartTime n is negative, and in C++ -1 % 2 is -1, not 1. With
  // a travel time of 4 and -1 elapsed, n is -1 and x is 3, which gives a quarter of the path from
  // the start.
  return (n % 2 == 0) ? s.StartPosition() + displacement : s.EndPosition() - displacement;
}

// Equal times mean stopped with zero lengths done, which the formula places at the start.
void MovingPlatform::SnapToStart(IMovingPlatformState& s, float now) {
  s.SetStartTime(now);
  s.SetEndTime(now);
}

// One full length lies between the two times, so the count is 1 and the platform stands at the
// end, facing back. It reads the travel time, so a new one must be stored before this call.
void MovingPlatform::SnapToEnd(IMovingPlatformState& s, float now) {
  s.SetEndTime(now);
  s.SetStartTime(now - s.TimeToTravel());
}

// Keeps only the position within a round trip of two lengths and drops the completed trips. With a
// travel time of 4, StartTime 100 and now 113, n is 3 and the remainder 1; n is odd, so intoCycle
// becomes 5 and StartTime 108. Position and direction are unchanged.
void MovingPlatform::StartMovingBackAndForth(IMovingPlatformState& s, float now) {
  const float travel = s.TimeToTravel();
  float intoCycle = 0.0f;
  if (travel > 0.0f) {
    const std::int32_t n = GetLengthsCompleted(s, now);
    intoCycle = (IsStoppedAt(s, now) ? s.EndTime() : now) - s.StartTime() - travel * static_cast<float>(n);
    if (n % 2 != 0) intoCycle += travel;
  }
  // Written only after intoCycle is computed, since that calculation reads the old StartTime and
  // EndTime.
  s.SetStartTime(now - intoCycle);
  // A negative EndTime means no stop, because IsStoppedAt requires it to be at least zero.
  s.SetEndTime(-1.0f);
}

void MovingPlatform::OverrideTimeAndMoveStartToEndAndStop(IMovingPlatformState& s, float travelTime, float now) {
  s.SetStartTime(now);
  s.SetTimeToTravel(travelTime);
  s.SetEndTime(now + travelTime);
}

void MovingPlatform::OverrideTimeAndStartMoving(IMovingPlatformState& s, float travelTime, float now, bool easeInOut) {
  // The position must be taken before the travel time changes, since the same times with another
  // travel time describe another place. A tie between the ends goes to the end.
  const Vector3 at = GetPositionForTime(s, now, easeInOut);
  s.SetTimeToTravel(travelTime);
  if ((at - s.StartPosition()).sqrMagnitude() < (at - s.EndPosition()).sqrMagnitude())
    SnapToStart(s, now);
  else
    SnapToEnd(s, now);
  StartMovingBackAndForth(s, now);
}

float MovingPlatform::NetworkFrameDuration() {
  const engine::net::NetSession* session = Network::session();
  // The fallback also covers a configured rate of zero, which would otherwise be divided by.
  const int rate = session != nullptr && session->config().simulationRate > 0 ? session->config().simulationRate : 60;
  return 1.0f / static_cast<float>(rate);
}

// ---- queries --------------------------------------------------------------------------------

bool MovingPlatform::IsDetached() const {
  const MovingPlatformStateHolder* holder = _stateHolder.get();
  return holder == nullptr || holder->IsDetached() || _state == nullptr;
}

// HasStoredPositions matters because a state can be bound before its ends have been written.
bool MovingPlatform::hasPositionedState() const {
  return _state != nullptr && isNetworkRunningAndConnected() && _state->HasStoredPositions();
}

// Works from the timeline and not the transform, so the result does not depend on whether this
// step has already moved the platform or a rewind is in force.
Vector3 MovingPlatform::GetPositionDiff(float startTime, float endTime) const {
  if (IsDetached()) return Vector3::zero();
  return GetPositionForTime(*_state, endTime, EaseInOut) - GetPositionForTime(*_state, startTime, EaseInOut);
}

// A displacement per network frame, not per second: at 60 ticks, a platform doing 6 units a second
// yields about 0.1.
Vector3 MovingPlatform::GetMoveVelocityPerFrameDelta(float time) const {
  return GetPositionDiff(time, time + NetworkFrameDuration());
}

bool MovingPlatform::IsCurrentlyMoving() const {
  if (!Network::IsConnected() || _state == nullptr) return false;
  return !IsStoppedAt(*_state, now());
}

bool MovingPlatform::IsMoving() const {
  if (!Network::IsRunning() || _state == nullptr) return false;
  // A client whose match connection dropped sees every platform standing.
  if (Network::IsClient() && !Network::IsConnected()) return false;
  return !IsStoppedAt(*_state, now());
}

// Asks the stop test about an earlier moment. With EndTime 100, now 100.3 and seconds 0.5, it
// tests 99.8, before the stop, and returns true.
bool MovingPlatform::IsMovingOrStoppedWithin(float seconds) const {
  if (!Network::IsConnected() || _state == nullptr) return false;
  return !IsStoppedAt(*_state, now() - seconds);
}

// Counts from the timeline's StartTime, which snapping to the end or resuming in mid-length sets
// in the past. The result can therefore be larger than the time since the last command.
float MovingPlatform::GetTimeSinceMovingStarted() const {
  return _state != nullptr ? now() - _state->StartTime() : 0.0f;
}

// The state's value wins because the override commands change it there and leave the TimeToTravel
// field alone.
float MovingPlatform::GetTimeToTravel() const { return _state != nullptr ? _state->TimeToTravel() : TimeToTravel; }

// Compares the transform, so the answer reflects where the platform was last placed, not a
// timeline rewritten since then.
bool MovingPlatform::IsAtStartPosition() const {
  if (IsDetached()) return false;
  return Vector3::Distance(transform()->position(), _state->StartPosition()) < kAtEndDistance;
}

bool MovingPlatform::IsAtEndPosition() const {
  if (IsDetached()) return false;
  return Vector3::Distance(transform()->position(), _state->EndPosition()) < kAtEndDistance;
}

// Returns true without a state; at equal distances it returns false, which callers treat as nearer
// the end.
bool MovingPlatform::isCloserToStartPositionThanEndPosition() const {
  if (_state == nullptr) return true;
  const Vector3 at = transform()->position();
  return (at - _state->StartPosition()).sqrMagnitude() < (at - _state->EndPosition()).sqrMagnitude();
}

bool MovingPlatform::RewindToServerTime(float serverTime) {
  // A second rewind is refused because it would overwrite the saved position with an already
  // rewound one.
  if (_isRewound || IsDetached() || !hasPositionedState()) return false;
  // Only back in time: a command stamped ahead of the server (a client's
  // clock running fast, or a forged frame) rewinds to the present, where the
  // platform already stands, so it never pulls the floor forward.
  const float present = now() + NetworkFrameDuration();
  const Vector3 then = GetPositionForTime(*_state, std::min(serverTime, present), EaseInOut);
  const Vector3 current = transform()->position();
  // The limit is on a squared length, so it is about 0.00001 units. Returning here leaves
  // _isRewound unset, and a later restore then does nothing.
  if ((then - current).sqrMagnitude() < 9.9999994e-11f) return false;
  _positionBeforeRewind = current;
  _isRewound = true;
  transform()->SetPosition(then);
  return true;
}

// Puts back the saved position without recomputing it. FixedUpdate does not look at _isRewound, so
// a rewind should be restored before the next physics step.
void MovingPlatform::RestoreFromRewind() {
  if (!_isRewound) return;
  _isRewound = false;
  transform()->SetPosition(_positionBeforeRewind);
}

// ---- creation and the physics step ------------------------------------------------------------

void MovingPlatform::Start() {
  // Level files may carry travel times below the editor's limit.
  if (!(TimeToTravel >= kMinTimeToTravel)) TimeToTravel = kMinTimeToTravel;

  std::vector<std::string> zones = StringUtils::GetNonEmptySplitOfCommaSeparatedString(MoveTriggerZones);
  std::erase_if(zones, [](const std::string& zone) { return zone.empty(); });
  // Registered ahead of the editor check below, so it happens in the level editor as well.
  AIManager::AddReceiverToTriggerZones(this, zones);
  if (isEditorOrScreenshots()) return;

  if (engine::Transform* marker = EndLocationPreview.get()) marker->gameObject()->SetActive(false);
  // Comes before the listeners and the announcement below, so that on the server both find the
  // state already created.
  if (Network::IsRunning() && Network::IsServer()) CreateStateIfNetworkRunning();

  if (Network::IsServer()) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::ArenaLiftArrivedAtArena,
                               engine::Delegate<void()>::Bind(this, &MovingPlatform::onArenaLiftArrivedAtArena));
      events->AddEventListener(GlobalEvents::PlayerKilled,
                               engine::Delegate<void()>::Bind(this, &MovingPlatform::onPlayerKilled));
      events->AddEventListener(GlobalEvents::LevelDefeated,
                               engine::Delegate<void()>::Bind(this, &MovingPlatform::onLevelDefeated));
      events->AddEventListener(GlobalEvents::GameRestarted,
                               engine::Delegate<void()>::Bind(this, &MovingPlatform::onGameRestarted));
      // Lets OnDestroy remove listeners only if they were added, whatever the network's status is
      // by then.
      _hasAddedServerListeners = true;
    }
    // Duels and last-bot-standing start their platforms with the level.
    if (GameModeManager::IsNonCoopMultiplayer()) StartRoutine(waitThenStartMovingServer());
  }

  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<MovingPlatform*>(GlobalEvents::MovingPlatformCreated, this);
}

// The delegates are bound to this object, so they must be removed before it goes away. Only the
// server destroys the holder's entity; a client just drops its references.
void MovingPlatform::OnDestroy() {
  if (_hasAddedServerListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->RemoveEventListener(GlobalEvents::ArenaLiftArrivedAtArena,
                                  engine::Delegate<void()>::Bind(this, &MovingPlatform::onArenaLiftArrivedAtArena));
      events->RemoveEventListener(GlobalEvents::PlayerKilled,
                                  engine::Delegate<void()>::Bind(this, &MovingPlatform::onPlayerKilled));
      events->RemoveEventListener(GlobalEvents::LevelDefeated,
                                  engine::Delegate<void()>::Bind(this, &MovingPlatform::onLevelDefeated));
      events->RemoveEventListener(GlobalEvents::GameRestarted,
                                  engine::Delegate<void()>::Bind(this, &MovingPlatform::onGameRestarted));
    }
    _hasAddedServerListeners = false;
  }
  if (MovingPlatformStateHolder* holder = _stateHolder.get(); holder != nullptr && Network::IsServer()) {
    if (engine::net::NetEntity* entity = holder->entity()) Network::Destroy(entity);
  }
  _stateHolder = nullptr;
  _state = nullptr;
}

engine::Routine MovingPlatform::waitThenStartMovingServer() {
  co_await engine::Wait::Seconds(2.0f);
  startPlatformsOnBeginAttempt();
}

void MovingPlatform::FixedUpdate() {
  if (GameModeManager::IsInLevelEditor()) {
    placeEndMarker();
    return;
  }
  if (isEditorOrScreenshots()) return;
  if (!hasPositionedState() || IsDetached()) return;
  // Aims one network frame ahead of the clock. RewindToServerTime caps its time with the same
  // offset, so the two must change together, or a rewind to the present would move the platform.
  const float t = now() + NetworkFrameDuration();
  transform()->SetPosition(GetPositionForTime(*_state, t, EaseInOut));
  if (Network::IsServer()) trackTurnarounds(t);
}

void MovingPlatform::trackTurnarounds(float t) {
  const std::int32_t n = GetLengthsCompleted(*_state, t);
  const bool headingForEnd = n % 2 == 0;
  // Same direction as last time, so no end was reached since then.
  if (headingForEnd == _serverLastWasMovingTowardsEnd) return;
  // Stored before the snaps and hooks below, which may rewrite the timeline and record a direction
  // of their own.
  _serverLastWasMovingTowardsEnd = headingForEnd;
  if (!headingForEnd) {
    // After this snap the count is 1, still odd, so the stop is not taken for another turnaround
    // on the next step.
    if (StopAtEnd) ServerSnapToEnd();
    onArrivedAtEndPos();
  } else if (StopAtStart) {
    ServerSnapToStart();
  }
  onArrivedAtStartOrEnd();
}

// The travel values are in the platform's local space, so its rotation and scale affect the path.
void MovingPlatform::placeEndMarker() {
  if (engine::Transform* marker = EndLocationPreview.get())
    marker->SetLocalPosition(Vector3(TravelX, TravelY, TravelZ));
}

std::int32_t MovingPlatform::GetUniqueIndex() {
  if (!_hasRefreshedUniqueIndex) {
    // Set even if the component is absent, so the lookup runs once and the index then stays 0.
    _hasRefreshedUniqueIndex = true;
    if (const ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>())
      _uniqueLevelIndex = placed->GetUniqueIndex();
  }
  return _uniqueLevelIndex;
}

void MovingPlatform::SetPlatformStateHolder(MovingPlatformStateHolder* holder) { _stateHolder = holder; }

// ---- server commands ------------------------------------------------------------------------

void MovingPlatform::CreateStateIfNetworkRunning() {
  // An existing holder ends the call, so calling again cannot create a second network entity.
  if (!Network::IsRunning() || !Network::IsServer() || _stateHolder) return;
  engine::net::NetEntity* entity = Network::Instantiate(NetTemplates::MovingPlatformStateHolder, Vector3::zero());
  MovingPlatformStateHolder* holder = entity != nullptr && entity->gameObject() != nullptr
                                          ? entity->gameObject()->GetComponent<MovingPlatformStateHolder>()
                                          : nullptr;
  if (holder == nullptr) {
    engine::Debug::LogError("MovingPlatform: the state holder template is not registered");
    return;
  }
  _stateHolder = holder;
  holder->SetOwner(this);
  if (_state == nullptr) return;
  const float t = now();
  _state->SetUniqueIndex(GetUniqueIndex());
  // Equal start and end times leave the new platform standing at its start until a command moves
  // it.
  _state->SetStartTime(t);
  _state->SetEndTime(t);
  _state->SetTimeToTravel(TimeToTravel);
  _state->SetStartPosition(transform()->position());
  if (GameFlowManager::Instance() != nullptr && !GameModeManager::IsInLevelEditor()) {
    // The marker must be in place before its world position is read as the end of the path.
    // Without a marker, the same local offset is transformed directly.
    placeEndMarker();
    const Vector3 end = EndLocationPreview ? EndLocationPreview->position()
                                           : transform()->TransformPoint(Vector3(TravelX, TravelY, TravelZ));
    _state->SetEndPosition(end);
  }
  // Set last because hasPositionedState, and through it FixedUpdate, relies on it to know that the
  // ends are filled in.
  _state->SetHasStoredPositions(true);
}

// Leaves the timeline alone, so the platform goes to the same fraction of the new path on its next
// physics step.
void MovingPlatform::SetNewPositions(const Vector3& startPosition, const Vector3& endPosition) {
  if (_state == nullptr) {
    engine::Debug::LogError("MovingPlatform.SetNewPositions called with null state!");
    return;
  }
  _state->SetStartPosition(startPosition);
  _state->SetEndPosition(endPosition);
  _state->SetHasStoredPositions(true);
}

// Brings the remembered direction in line with a rewritten timeline, so that trackTurnarounds does
// not mistake the rewrite for an arrival.
void MovingPlatform::recordDirection() {
  _serverLastWasMovingTowardsEnd = GetLengthsCompleted(*_state, now()) % 2 == 0;
}

void MovingPlatform::ServerSnapToStart() {
  if (IsDetached()) return;
  SnapToStart(*_state, now());
  recordDirection();
}

void MovingPlatform::ServerSnapToEnd() {
  if (IsDetached()) return;
  SnapToEnd(*_state, now());
  recordDirection();
}

// Resuming keeps the parity of the length count, so no direction needs recording here.
void MovingPlatform::serverStartMovingBackAndForth() {
  if (_state == nullptr) return;
  StartMovingBackAndForth(*_state, now());
  serverOnMovingStarted();
}

// Rewrites the timeline so that it passes through the current position and stops after an even
// number of lengths, which is the start.
void MovingPlatform::serverMoveToStartPositionAndStop() {
  if (_state == nullptr) return;
  if (IsAtStartPosition()) {
    ServerSnapToStart();
    return;
  }
  const float t = now();
  IMovingPlatformState& s = *_state;
  const float travel = s.TimeToTravel();
  const std::int32_t n = GetLengthsCompleted(s, t);
  const bool stopped = IsStoppedAt(s, t);
  const float x = (stopped ? s.EndTime() : t) - s.StartTime() - travel * static_cast<float>(n);
  // Moves a finished timeline forward as if it had stopped just now, so the time spent standing is
  // not counted as travel. It must follow the calculation of x, which needs the old StartTime.
  if (stopped) s.SetStartTime(t - (s.EndTime() - s.StartTime()));
  float remaining = travel - x;
  // With a travel time of 4, StartTime 100 and t 101, x is 1: StartTime becomes 94 and EndTime
  // 102, two whole lengths. At t the new timeline has 7 elapsed, a quarter of the path from the
  // start, so nothing jumps.
  if (n % 2 == 0) {
    // Heading for the end, x into that length: turn round.
    s.SetStartTime(s.StartTime() - 2.0f * (travel - x));
    remaining = x;
  }
  s.SetEndTime(t + remaining);
  recordDirection();
  serverOnMovingStarted();
}

// The mirror case: the stop falls after an odd number of lengths, which is the end.
void MovingPlatform::serverMoveFromCurrentPositionToEndAndStop() {
  if (_state == nullptr) return;
  if (IsAtEndPosition()) {
    ServerSnapToEnd();
    return;
  }
  const float t = now();
  IMovingPlatformState& s = *_state;
  const float travel = s.TimeToTravel();
  const std::int32_t n = GetLengthsCompleted(s, t);
  const bool stopped = IsStoppedAt(s, t);
  const float x = (stopped ? s.EndTime() : t) - s.StartTime() - travel * static_cast<float>(n);
  if (stopped) s.SetStartTime(t - (s.EndTime() - s.StartTime()));
  float remaining = travel - x;
  // With a travel time of 4, StartTime 100 and t 105, x is 1: StartTime becomes 102 and EndTime
  // 106, one whole length.
  if (n % 2 != 0) {
    // Heading back, x into the return: turn round.
    s.SetStartTime(s.StartTime() + 2.0f * x);
    remaining = x;
  }
  s.SetEndTime(t + remaining);
  recordDirection();
  serverOnMovingStarted();
}

void MovingPlatform::goToEndAndStop() { serverMoveFromCurrentPositionToEndAndStop(); }

// The new travel time stays in the state, so later movements use it too.
void MovingPlatform::serverMoveFromStartToEndInGivenTimeAndStop(float travelTime) {
  if (_state == nullptr) return;
  OverrideTimeAndMoveStartToEndAndStop(*_state, travelTime, now());
  recordDirection();
  serverOnMovingStarted();
}

void MovingPlatform::OverrideTimeAndMoveStartToEndAndStop(float newTimeToTravel) {
  serverMoveFromStartToEndInGivenTimeAndStop(newTimeToTravel);
}

void MovingPlatform::serverOverrideTimeAndStartMoving(float travelTime) {
  if (_state == nullptr) return;
  // Has to precede the snap, because SnapToEnd sets StartTime one travel time back. With the old
  // value there, the platform would not stand exactly at the end.
  _state->SetTimeToTravel(travelTime);
  if (isCloserToStartPositionThanEndPosition())
    ServerSnapToStart();
  else
    ServerSnapToEnd();
  serverStartMovingBackAndForth();
}

void MovingPlatform::OverrideTimeAndStartMoving(float newTimeToTravel) {
  serverOverrideTimeAndStartMoving(newTimeToTravel);
}

// The hook runs first, so a timeline it changes is the one tested below.
void MovingPlatform::serverOnMovingStarted() {
  onMovingStarted();
  if (_state == nullptr || !StopAtStart) return;
  // A departure that has just begun at the start has StartTime at about now and is left to run. A
  // timeline begun at least 0.1 s away from now, with the platform at its start, is stopped there.
  if (IsAtStartPosition() && std::fabs(now() - _state->StartTime()) >= 0.1f) ServerSnapToStart();
}

void MovingPlatform::startPlatformsOnBeginAttempt() {
  // StartInactive platforms stay put here and wait for a trigger or another command.
  if (!StartInactive) serverStartMovingBackAndForth();
}

// ---- server reactions -------------------------------------------------------------------------

void MovingPlatform::onPlayerKilled() {
  if (GoToStartOnDeath) serverMoveToStartPositionAndStop();
}

void MovingPlatform::onLevelDefeated() {
  // If both options are set, going to the start wins.
  if (GoToStartOnLevelOver)
    serverMoveToStartPositionAndStop();
  else if (GoToEndOnLevelOver)
    serverMoveFromCurrentPositionToEndAndStop();
}

// Applies only to single-level playtests in which the current level hides the arena.
void MovingPlatform::onGameRestarted() {
  if (!GameModeManager::Is(GameMode::SingleLevelPlaytest) || StartInactive) return;
  if (GameModeManager::IsCurrentLevelHidingTheArena()) serverStartMovingBackAndForth();
}

// Does not look at zoneID, so every zone has the same effect. A platform standing between its ends
// ignores the trigger, as does one at an end whose option is off.
void MovingPlatform::ActivateFromTrigger(const std::string& zoneID) {
  if (!Network::IsServer()) return;
  const GameFlowManager* flow = GameFlowManager::Instance();
  if (!EnableTriggerAfterLevelEnd && flow != nullptr && flow->HasWonRound()) return;
  if (IsCurrentlyMoving()) return;
  if ((IsAtStartPosition() && EnableTriggerAtStartPos) || (IsAtEndPosition() && EnableTriggerAtEndPos))
    serverStartMovingBackAndForth();
}

// ---- level editor -----------------------------------------------------------------------------

std::vector<ToggleListOption> MovingPlatform::GetOptions(const std::string& fieldName) {
  return AIManager::GetEnableAIZoneIDOptions();
}

bool MovingPlatform::IsOptionSelected(const std::string& option, const std::string& fieldName) {
  if (fieldName != "MoveTriggerZones")
    throw NotImplementedException("IsOptionSelected not implemented for other field name!");
  // Whole entries are compared, so a zone named A1 does not match an entry A10, as a plain
  // substring search would.
  const std::vector<std::string> zones = StringUtils::GetNonEmptySplitOfCommaSeparatedString(MoveTriggerZones);
  return std::find(zones.begin(), zones.end(), option) != zones.end();
}
