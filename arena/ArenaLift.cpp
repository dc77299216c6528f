/*
 * Runs the arena lift between start area, upgrade room and arena on top of MovingPlatform. The
 * server's calls set _targetPosition before the platform moves, and the start and arrival steps
 * read it to choose walls, events and network messages. Clients take the target from the server's
 * started event and then run the same start step for walls and sounds. Things that happen during a
 * ride are timed from its travel time through the scheduler, not from where the lift is.
 */
#include "arena/ArenaLift.h"

#include <cmath>

#include "arena/ArenaLiftManager.h"
#include "arena/DirectionalLightManager.h"
#include "arena/GarbageManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "net/schema/events/ArenaLiftArrivedEvent.h"
#include "net/schema/events/ArenaLiftStartedEvent.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

using engine::Vector3;
using engine::net::Network;

namespace {

void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// A single-player game has no clients to tell, so it is left out even where IsServer is true.
bool isServerOfNetworkedGame() { return Network::IsServer() && !Network::IsSinglePlayer(); }

// Lift news comes from the server only: an event this peer made itself, or
// one raised by any other connection, is dropped.
bool isRaisedByServer(const engine::net::NetEvent& liftEvent) {
  // The null test on the sender matters: without it, an event with no sender would match a session
  // with no server connection, since two nulls compare equal.
  const engine::net::NetSession* session = Network::session();
  return session != nullptr && session->IsClient() && liftEvent.raisedBy() != nullptr &&
         liftEvent.raisedBy() == session->server();
}

// Without a scheduler the call is dropped, not made at once.
void schedule(const engine::Delegate<void()>& call, float seconds) {
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance()) scheduler->Schedule(call, seconds);
}

}  // namespace

ArenaLift::ArenaLift() {
  // The lift stops at both ends and never starts by itself.
  StartInactive = true;
  StopAtStart = true;
  StopAtEnd = true;
}

void ArenaLift::Start() {
  MovingPlatform::Start();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::GameRestarted,
                             engine::Delegate<void()>::Bind(this, &ArenaLift::onGameRestarted));
    // Stays false when there was no event manager, so that OnDestroy removes only what was really
    // added.
    _hasAddedRestartListener = true;
  }
}

// The listener is bound to this object, so it has to be gone before the lift is. It is removed by
// binding the same object and method again, and the base class cleans up last, the reverse of
// Start.
void ArenaLift::OnDestroy() {
  if (_hasAddedRestartListener) {
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->RemoveEventListener(GlobalEvents::GameRestarted,
                                  engine::Delegate<void()>::Bind(this, &ArenaLift::onGameRestarted));
    _hasAddedRestartListener = false;
  }
  MovingPlatform::OnDestroy();
}

// ---- placement ------------------------------------------------------------------------------------

void ArenaLift::placeAt(const engine::Transform* lower, bool atEnd) {
  // Comes first because the end positions are read back from the platform's state below, and a
  // lift placed early may not have one yet.
  CreateStateIfNetworkRunning();
  // Without an upper mark the lift's present place serves as the upper end. Without a lower mark
  // both ends fall together: with up at height 10 and no lower, the lift stands at 10 whichever
  // end is asked for.
  const Vector3 up = UpPosition ? UpPosition->position() : transform()->position();
  SetNewPositions(lower != nullptr ? lower->position() : up, up);
  if (atEnd)
    ServerSnapToEnd();
  else
    ServerSnapToStart();
  // Stand there now, so that what is placed on the lift this frame stands on it.
  if (const IMovingPlatformState* s = GetState())
    transform()->SetPosition(atEnd ? s->EndPosition() : s->StartPosition());
}

// Puts the lift in place without a ride: the shadow strength is set instead of tweened, the walls
// are off, and listeners get ArenaLiftPositionSet instead of the started events. Like the other
// placements in a game, it does nothing on a client.
void ArenaLift::SetToStartArea() {
  if (!Network::IsServer()) return;
  placeAt(StartPosition.get(), false);
  _targetPosition = ArenaLiftPosition::StartArea;
  if (DirectionalLightManager* light = DirectionalLightManager::Instance())
    light->SetShadowStrengthTo(UndergroundSunShadowStrength);
  setWallsActive(false);
  dispatch(GlobalEvents::ArenaLiftPositionSet);
}

// The upgrade room becomes the lower end, so a following GoToArena rides up from there with
// MoveUpHash.
void ArenaLift::SetToUpgradeRoom() {
  if (!Network::IsServer()) return;
  placeAt(UpgradeRoomPosition.get(), false);
  _targetPosition = ArenaLiftPosition::UpgradeRoom;
  if (DirectionalLightManager* light = DirectionalLightManager::Instance())
    light->SetShadowStrengthTo(UndergroundSunShadowStrength);
  setWallsActive(false);
  dispatch(GlobalEvents::ArenaLiftPositionSet);
}

void ArenaLift::SetToArena() {
  // Tested before the server check: in the level editor only the transform moves, and target,
  // walls, light and events stay untouched.
  if (GameModeManager::IsInLevelEditor()) {
    if (UpPosition) transform()->SetPosition(UpPosition->position());
    return;
  }
  if (!Network::IsServer()) return;
  // The lift stands at the upper end, but the upgrade room is still given as the lower one, ready
  // for the ride down.
  placeAt(UpgradeRoomPosition.get(), true);
  _targetPosition = ArenaLiftPosition::Arena;
  if (DirectionalLightManager* light = DirectionalLightManager::Instance())
    light->SetShadowStrengthTo(ArenaSunShadowStrength);
  setWallsActive(false);
  dispatch(GlobalEvents::ArenaLiftPositionSet);
}

// ---- trips ----------------------------------------------------------------------------------------

void ArenaLift::startTrip(const TweenHash& settings, float shadowStrength) {
  // Light and lift get the same settings, so the shadows change along with the ride.
  if (DirectionalLightManager* light = DirectionalLightManager::Instance())
    light->TweenArenaShadowStrengthTo(shadowStrength, settings);
  OverrideTimeAndStartMoving(settings.TimeToTravel);
}

void ArenaLift::GoToArena() {
  // A repeated call is dropped both on the way and after arrival, because the target changes as
  // soon as a ride begins.
  if (!Network::IsServer() || _targetPosition == ArenaLiftPosition::Arena) return;
  // Has to be chosen before the next line overwrites the target, which still tells where the lift
  // comes from: the start area gives MoveUpFromStartHash, the upgrade room MoveUpHash.
  const TweenHash& settings = _targetPosition == ArenaLiftPosition::StartArea ? MoveUpFromStartHash : MoveUpHash;
  _targetPosition = ArenaLiftPosition::Arena;
  startTrip(settings, ArenaSunShadowStrength);
  dispatch(GlobalEvents::ArenaLiftStartedUp);
  dispatch(GlobalEvents::ArenaLiftStarted);
}

void ArenaLift::GoToUpgradeRoom() {
  if (!Network::IsServer() || _targetPosition == ArenaLiftPosition::UpgradeRoom) return;
  // Set before the ride starts, because onMovingStarted takes the direction for the clients and
  // the walls from it.
  _targetPosition = ArenaLiftPosition::UpgradeRoom;
  startTrip(MoveDownHash, UndergroundSunShadowStrength);
  dispatch(GlobalEvents::ArenaLiftStartedDown);
  dispatch(GlobalEvents::ArenaLiftStarted);
}

// Also called on clients, by ProcessArenaLiftStartedEvent. The server test keeps them from sending
// the event on.
void ArenaLift::onMovingStarted() {
  const float travelTime = GetTimeToTravel();
  if (isServerOfNetworkedGame()) {
    if (ArenaLiftStartedEvent* started = ArenaLiftStartedEvent::Create(engine::net::GlobalTargets::AllClients)) {
      started->SetProperties(_targetPosition == ArenaLiftPosition::Arena);
      started->Send();
    }
  }
  // Only the ride up raises the walls, while the call that lowers them is scheduled for both
  // directions.
  if (_targetPosition == ArenaLiftPosition::Arena) setWallsActive(true);
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) {
    audio->PlayClipAtTransform(library->LiftStarted, transform());
    // Kept so that playArrivalSound can stop the hum before the lift arrives.
    _liftHumAudio = audio->PlayClipAtTransform(library->LiftTravel, transform());
  }
  // For a ride of 4 s the halfway event comes after 2 s, the walls go after 3 s and the arrival
  // sound plays after 3.7 s.
  schedule(engine::Delegate<void()>::Bind(this, &ArenaLift::playArrivalSound), travelTime - 0.3f);
  schedule(engine::Delegate<void()>::Bind(this, &ArenaLift::dispatchPassedHalfway), travelTime * 0.5f);
  schedule(engine::Delegate<void()>::Bind(this, &ArenaLift::deactivateWalls), travelTime * 0.75f);
}

void ArenaLift::playArrivalSound() {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(library->LiftArrived);
  // A hum that is gone, or whose object is switched off, is left alone.
  if (WorldAudioSource* hum = _liftHumAudio.get(); hum != nullptr && hum->gameObject()->activeSelf()) {
    hum->StopPlaying();
    _liftHumAudio = nullptr;
  }
}

void ArenaLift::dispatchPassedHalfway() { dispatch(GlobalEvents::ArenaLiftPassedHalfwayPoint); }

void ArenaLift::setWallsActive(bool active) {
  if (engine::Transform* walls = WallColliders.get()) walls->gameObject()->SetActive(active);
}

// ---- arrivals (server) ----------------------------------------------------------------------------

void ArenaLift::onArrivedAtEndPos() {
  // The flag is raised before the marks are checked, so with a mark missing the ends stay as they
  // are and the next arrival does not try again while the flag stands.
  if (!_hasStoppedMovingForTheFirstTime) {
    _hasStoppedMovingForTheFirstTime = true;
    // A lift that came up from the start area goes down to the upgrade room next.
    if (UpgradeRoomPosition && UpPosition) SetNewPositions(UpgradeRoomPosition->position(), UpPosition->position());
  }
  // Done at every arrival at the upper end, not just the first.
  putBackPlayersBelowTheFloor();
}

// Lifts living players who ended up under the lift floor back to the height of the spawn point.
// Someone within the lift's outline keeps x and z; anyone else is moved to the spawn point itself.
// Without a tracker or a spawn point nobody is moved.
void ArenaLift::putBackPlayersBelowTheFloor() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const engine::Transform* spawn = PlayerSpawnPoint.get();
  if (tracker == nullptr || spawn == nullptr) return;
  const Vector3 spawnPosition = spawn->position();
  for (Character* robot : tracker->GetAllLivingCharacters()) {
    if (robot == nullptr || !robot->IsAlivePlayer()) continue;
    const Vector3 at = robot->transform()->position();
    // The margin spares players who are only slightly lower: with the spawn point at height 10, a
    // player at 8.5 stays and one at 8.4 is moved.
    if (!(at.y < spawnPosition.y - 1.5f)) continue;
    if (IsPositionInsideElevatorXZ(at, 0.0f))
      robot->transform()->SetPosition(Vector3(at.x, spawnPosition.y, at.z));
    else
      robot->transform()->SetPosition(spawnPosition);
  }
}

// The flow manager hears of the arrival first, then listeners get the general event, then the one
// for the place. With the start area as target, neither place event is sent. Clients are told
// last.
void ArenaLift::onArrivedAtStartOrEnd() {
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->OnLiftArrived();
  dispatch(GlobalEvents::ArenaLiftArrived);
  if (_targetPosition == ArenaLiftPosition::UpgradeRoom) dispatch(GlobalEvents::ArenaLiftArrivedAtUpgradeRoom);
  if (_targetPosition == ArenaLiftPosition::Arena) dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
  if (isServerOfNetworkedGame()) {
    if (ArenaLiftArrivedEvent* arrived = ArenaLiftArrivedEvent::Create(engine::net::GlobalTargets::AllClients)) {
      arrived->SetProperties(_targetPosition == ArenaLiftPosition::Arena);
      arrived->Send();
    }
  }
}

// ---- clients --------------------------------------------------------------------------------------

void ArenaLift::ProcessArenaLiftStartedEvent(const ArenaLiftStartedEvent& liftEvent) {
  if (!isRaisedByServer(liftEvent)) return;
  // A client's target comes from this message, since GoToArena and GoToUpgradeRoom return early
  // there. The message only says arena or not, so everything else is read as the upgrade room. It
  // must be set before onMovingStarted, which raises the walls by it.
  _targetPosition = liftEvent.TargetIsArena() ? ArenaLiftPosition::Arena : ArenaLiftPosition::UpgradeRoom;
  dispatch(liftEvent.TargetIsArena() ? GlobalEvents::ArenaLiftStartedUp : GlobalEvents::ArenaLiftStartedDown);
  dispatch(GlobalEvents::ArenaLiftStarted);
  const GameFlowManager* flow = GameFlowManager::Instance();
  // A missing flow manager counts as nobody having died, so the clean-up below can still be
  // scheduled.
  const bool playerDied = flow != nullptr && flow->HasPlayerDied();
  if (_targetPosition == ArenaLiftPosition::Arena && Network::IsClient() && !playerDied && !IsDetached())
    schedule(engine::Delegate<void()>::Bind(this, &ArenaLift::destroyAllGarbage), GetTimeToTravel() * 0.5f);
  onMovingStarted();
}

void ArenaLift::ProcessArenaLiftArrivedEvent(const ArenaLiftArrivedEvent& liftEvent) {
  // The direction in this message is not read: the target was already set when the ride started.
  if (!isRaisedByServer(liftEvent)) return;
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->OnLiftArrived();
}

void ArenaLift::destroyAllGarbage() {
  if (GarbageManager* garbage = GarbageManager::Instance()) garbage->DestroyAllGarbage();
}

// ---- who is in the lift ---------------------------------------------------------------------------

bool ArenaLift::IsPositionInsideElevatorXZ(const Vector3& position, float padding) const {
  const Vector3 lift = transform()->position();
  // Compares along the world's x and z axes, so neither height nor the lift's rotation counts. The
  // edge itself is outside: with a limit of 5 and a padding of 1, a distance of 5.9 is in and 6 is
  // not.
  return std::fabs(position.x - lift.x) < RestrictPlayerToLocalPosX + padding &&
         std::fabs(position.z - lift.z) < RestrictPlayerToLocalPosZ + padding;
}

// Only living players count, not other characters. Without a tracker the answer is no.
bool ArenaLift::IsAnyoneInTheLift() const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return false;
  for (const Character* robot : tracker->GetAllLivingCharacters())
    if (robot != nullptr && robot->IsAlivePlayer() && IsPositionInsideElevatorXZ(robot->transform()->position(), 0.0f))
      return true;
  return false;
}

bool ArenaLift::AreAllPlayersInTheLift() const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return false;
  // Keeps an empty arena from counting as everyone aboard: with no living player the loop finds
  // nobody outside, and the answer must still be false.
  bool anyPlayer = false;
  for (const Character* robot : tracker->GetAllLivingCharacters()) {
    if (robot == nullptr || !robot->IsAlivePlayer()) continue;
    anyPlayer = true;
    if (!IsPositionInsideElevatorXZ(robot->transform()->position(), 0.0f)) return false;
  }
  return anyPlayer;
}

// Asks about the tracker's one player and, unlike the two checks above, does not test whether that
// player is alive. A positive padding accepts positions a little outside the lift.
bool ArenaLift::IsMainPlayerTransformInsideElevatorXZ(float padding) const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  return player != nullptr && IsPositionInsideElevatorXZ(player->transform()->position(), padding);
}
