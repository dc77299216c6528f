/*
 * Runs the chase from Step, which sends the robot towards its target again on each frame, and the
 * pick-up and route from onArrived, which moves on by one point per arrival. AssignTarget has to
 * come first, as it sets the target and registers the global listeners. Those listeners only set
 * flags or swap the target, and the next Step acts on them. Just the primary chaser picks up the
 * player or follows the route; the others trail him at an offset.
 */
#include "ai/controllers/AIGarbageRobotEscapeController.h"

#include <algorithm>

#include "ai/enemies/GarbageRobot.h"
#include "arena/ArenaLiftManager.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/EnemySpeaker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/GarbageBotEscapeScene.h"
#include "story/chapters/HideoutBuilding.h"
#include "story/cutscenes/CutSceneManager.h"
#include "voxels/bodyparts/GarbageTarget.h"

using engine::Vector3;

namespace {

using Callback = GlobalEventManager::Callback;

}  // namespace

void AIGarbageRobotEscapeController::OnEnable() {
  AIController::OnEnable();
  _garbageRobot = GetComponent<GarbageRobot>();
}

void AIGarbageRobotEscapeController::OnDestroy() {
  AIController::OnDestroy();
  // The callbacks are bound to this object, so they must be gone before it is. The lift listener
  // is registered for a single call and needs removing only while that call is still due.
  listen(false);
  if (_isWaitingForLiftArrival)
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->RemoveEventListener(GlobalEvents::ArenaLiftArrivedAtArena,
                                  Callback::Bind(this, &AIGarbageRobotEscapeController::onLiftArrivedAtArena));
}

void AIGarbageRobotEscapeController::listen(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Makes repeated calls harmless: a second AssignTarget doesn't register the callbacks twice.
  if (events == nullptr || add == _isListening) return;
  const Callback picked = Callback::Bind(this, &AIGarbageRobotEscapeController::onAnyonePickedUpPlayer);
  const Callback shaft = Callback::Bind(this, &AIGarbageRobotEscapeController::onPlayerEnteredHideoutShaft);
  if (add) {
    events->AddEventListener(GlobalEvents::EscapeBotPickedUpPlayer, picked);
    events->AddEventListener(GlobalEvents::PlayerEnteredHideoutShaft, shaft);
  } else {
    events->RemoveEventListener(GlobalEvents::EscapeBotPickedUpPlayer, picked);
    events->RemoveEventListener(GlobalEvents::PlayerEnteredHideoutShaft, shaft);
  }
  _isListening = add;
}

void AIGarbageRobotEscapeController::AssignTarget(GarbageTarget* garbageTarget, bool isPrimaryPlayerChaser,
                                                  const Vector3& nonPrimaryOffset) {
  // Looked up here as well, so that the flight below works even when the target is assigned before
  // OnEnable has run.
  if (!_garbageRobot) _garbageRobot = GetComponent<GarbageRobot>();
  _garbageTarget = garbageTarget;
  _isPrimaryPlayerChaser = isPrimaryPlayerChaser;
  _nonPrimaryTargetOffset = nonPrimaryOffset;
  _garbageTargetFirstPersonMover = garbageTarget != nullptr ? garbageTarget->GetComponent<FirstPersonMover>() : nullptr;
  if (garbageTarget != nullptr) flyTo(garbageTarget->transform()->position() + TargetOffset);
  listen(true);
}

// Each flight reports to the same onArrived, which tells the stages apart by the controller's
// flags and not by the position flown to.
void AIGarbageRobotEscapeController::flyTo(const Vector3& position) {
  if (GarbageRobot* robot = _garbageRobot.get())
    robot->SetTargetMovePosition(position,
                                 GarbageRobot::ArrivedCallback::Bind(this, &AIGarbageRobotEscapeController::onArrived));
}

void AIGarbageRobotEscapeController::Step() {
  if (_hasBeenDisabled) return;
  GarbageRobot* robot = _garbageRobot.get();
  if (robot == nullptr) return;
  // With the default values a robot at speed 8 gains 3 per second and reaches 14 after two
  // seconds. The minimum stops the last step from overshooting, and a robot that is already faster
  // keeps its speed.
  if (_hasAnyonePickedUpPlayer && robot->MaxSpeed < MaxMoveSpeed)
    robot->MaxSpeed = std::min(MaxMoveSpeed, robot->MaxSpeed + MoveSpeedIncreasePerSecond * engine::Time::deltaTime());
  const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  // Comes before any flyTo, so the stop isn't undone in the same frame; once the lift target is
  // the arena again, the calls below set the robot flying.
  if (lifts != nullptr && lifts->GetLiftTarget() != ArenaLiftPosition::Arena) {
    robot->StopMoving();
    return;
  }
  const GarbageTarget* target = _garbageTarget.get();
  if (!_isPrimaryPlayerChaser) {
    if (target != nullptr) flyTo(target->transform()->position() + TargetOffset + _nonPrimaryTargetOffset);
    return;
  }
  FirstPersonMover* player = _garbageTargetFirstPersonMover.get();
  // The player hangs by the head under the robot for as long as it holds
  // him (after the drop into the shaft he falls freely).
  const auto& held = robot->GetAttachedGarbage();
  // The null test matters when the target itself is gone: an emptied handle in the list would
  // otherwise equal it and count as holding the player.
  const bool holdsPlayer = std::any_of(held.begin(), held.end(), [&](const engine::Ref<GarbageTarget>& piece) {
    return piece.get() != nullptr && piece.get() == target;
  });
  if (_isCarryingPlayer && holdsPlayer && player != nullptr && player->IsAlive() && robot->GarbageAttachPoint) {
    const CharacterModel* model = player->GetCharacterModel();
    const engine::Transform* head = model != nullptr ? model->HeadTopAttachPoint.get() : nullptr;
    const Vector3 headPosition = head != nullptr ? head->position() : player->transform()->position();
    // Shifts the whole body by the gap between attach point and head. With the attach point at
    // height 10, the head at 7 and the body's origin at 5, the origin moves to 8 and the head to
    // 10.
    player->transform()->SetPosition(player->transform()->position() + robot->GarbageAttachPoint->position() -
                                     headPosition);
  }
  // A waypoint takes precedence over the chase; its position is read on each frame, so a moving
  // waypoint is followed.
  if (const engine::Transform* waypoint = _waypointMoveTarget.get()) {
    flyTo(waypoint->position());
    return;
  }
  // The flag stays set after the drop into the shaft, so with no waypoint left the robot doesn't
  // start chasing the player again.
  if (_isCarryingPlayer) return;
  if (target != nullptr) flyTo(target->transform()->position() + TargetOffset);
}

void AIGarbageRobotEscapeController::onArrived() {
  if (!_isPrimaryPlayerChaser || _hasBeenDisabled) return;
  if (!_isCarryingPlayer) {
    const FirstPersonMover* player = _garbageTargetFirstPersonMover.get();
    // There is nobody to pick up. Step goes on flying to the target meanwhile, so arrival may be
    // reported again; the waiting flag keeps that from adding a second listener.
    if (player == nullptr || !player->IsAlive()) {
      // The next robot of the player comes up in the lift.
      if (!_isWaitingForLiftArrival)
        if (GlobalEventManager* events = GlobalEventManager::Instance()) {
          events->AddEventListenerOnce(GlobalEvents::ArenaLiftArrivedAtArena,
                                       Callback::Bind(this, &AIGarbageRobotEscapeController::onLiftArrivedAtArena));
          _isWaitingForLiftArrival = true;
        }
      return;
    }
    // The pick-up runs straight on into advanceRoute, so the first waypoint is set by the same
    // arrival.
    pickUpPlayer();
  }
  advanceRoute();
}

void AIGarbageRobotEscapeController::pickUpPlayer() {
  GarbageRobot* robot = _garbageRobot.get();
  FirstPersonMover* player = _garbageTargetFirstPersonMover.get();
  if (robot == nullptr) return;
  _isCarryingPlayer = true;
  robot->PickUpGarbageTarget(_garbageTarget.get());
  if (engine::ParticleSystem* particles = robot->CollectParticleSystem.get()) particles->Play();
  if (player != nullptr) player->SetGrabbedByGarbageBot();
  robot->SetCenterGarbageEnabled(false);
  // Reaches the other chasers and this one alike: it is through this event that
  // onAnyonePickedUpPlayer lets each of them speed up.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::EscapeBotPickedUpPlayer);
}

// Walks two routes in turn, the scene's points and then the hideout's. A null travel target marks
// the end of a route: the first end hands over to the hideout, the second drops the player.
void AIGarbageRobotEscapeController::advanceRoute() {
  GarbageBotEscapeScene* scene = CutSceneManager::GetGarbageBotEscapeScene();
  if (HideoutBuilding* hideout = _hideoutTarget.get()) {
    // The first arrival with a hideout set is the one at its first point, so the scene is told of
    // the entrance here, and only once.
    if (!_hasDispatchedArrivedAtHideout) {
      _hasDispatchedArrivedAtHideout = true;
      if (scene != nullptr) scene->OnGarbageRobotArrivedAtHideoutEntrance();
    }
    hideout->AdvanceToNextTravelTarget();
    _waypointMoveTarget = hideout->GetCurrentTravelTarget();
    if (_waypointMoveTarget) return;
    // No hideout point is left. The player is released from the grabbed state before the robot
    // lets go of him, and the scene hears of it last.
    if (FirstPersonMover* player = _garbageTargetFirstPersonMover.get()) player->UnSetGrabbedByGarbageBot();
    if (GarbageRobot* robot = _garbageRobot.get()) robot->DropAllGarbage(GarbageState::NotGarbage);
    if (scene != nullptr) scene->OnGarbageRobotDroppedPlayer();
    return;
  }
  if (scene == nullptr) return;
  scene->AdvanceToNextTravelTarget();
  _waypointMoveTarget = scene->GetCurrentTravelTarget();
  if (_waypointMoveTarget) return;
  // The hideout's current point is taken without advancing, or its first point would be skipped.
  _hideoutTarget = scene->HideoutBuilding.get();
  if (HideoutBuilding* hideout = _hideoutTarget.get()) _waypointMoveTarget = hideout->GetCurrentTravelTarget();
}

void AIGarbageRobotEscapeController::onLiftArrivedAtArena() {
  _isWaitingForLiftArrival = false;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  FirstPersonMover* player = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  // Both handles are replaced together, since one decides whether the player is alive and the
  // other is what gets picked up and flown to. Without a player robot both become null and the
  // next arrival waits for the lift again.
  _garbageTargetFirstPersonMover = player;
  _garbageTarget = player != nullptr ? CacheManager::GetGarbageTarget(player->transform()) : nullptr;
}

void AIGarbageRobotEscapeController::onPlayerEnteredHideoutShaft() {
  // Nothing resets this flag; Step and onArrived both return on it, so no later arrival can start
  // the robot again.
  _hasBeenDisabled = true;
  if (GarbageRobot* robot = _garbageRobot.get()) {
    robot->StopMoving();
    if (auto* speaker = robot->GetComponent<EnemySpeaker>()) speaker->SetEnabled(false);
  }
}

void AIGarbageRobotEscapeController::OnDeath() {
  AIController::OnDeath();
  if (!_isPrimaryPlayerChaser) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  const Character* self = GetCharacter();
  // Only the role is handed over. The successor keeps the target from its own AssignTarget and its
  // own carrying flag, so it flies to the player without its offset from its next Step and has to
  // pick him up itself.
  for (Character* other : tracker->GetAllLivingCharactersOfType(EnemyType::EscapeGarbageRobot)) {
    if (other == self) continue;
    if (auto* successor = other->GetComponent<AIGarbageRobotEscapeController>()) {
      successor->_isPrimaryPlayerChaser = true;
      return;
    }
  }
}
