// The carriers a moving platform's solid parts bring along: the robot pusher
// and the garbage move area.
#include "arena/platforms/MovingPlatformCharacterPusher.h"
#include "arena/platforms/PlatformMoveArea.h"
#include "core/CacheManager.h"
#include "core/TimeManager.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Rigidbody.h"
#include "robots/Character.h"

using engine::net::Network;

// ---- robot pusher ----------------------------------------------------------------------------------

FirstPersonMover* MovingPlatformCharacterPusher::GetObjectFromCollider(engine::Collider& collider) {
  // A robot's body parts carry colliders of their own: only the robot's own collider counts.
  return CacheManager::GetFirstPersonMover(collider.transform());
}

void MovingPlatformCharacterPusher::ActionOnEachObject(FirstPersonMover* robot) {
  robot->SetMovingPlatformCollidedWithThisFrame(MovingPlatform.get());
}

void MovingPlatformCharacterPusher::FixedUpdate() {
  const ::MovingPlatform* platform = MovingPlatform.get();
  // While the platform rests nobody is reported, though the trigger events keep the list current.
  // Without a platform the pass still runs and reports null.
  if (platform == nullptr || platform->IsCurrentlyMoving()) ActionOnEachFixedUpdate();
}

// ---- garbage move area -----------------------------------------------------------------------------

void PlatformMoveArea::Awake() {
  // The base version empties the list of tracked entries and has to be called, as this override
  // replaces it.
  PerformActionOnEachObjectThatIsInsideTrigger::Awake();
  _objectsMoved.clear();
  _garbageMoved.clear();
}

GarbageTarget* PlatformMoveArea::GetObjectFromCollider(engine::Collider& collider) {
  // Looks up the garbage by its rigidbody, so several colliders on one body lead to the same
  // target.
  engine::Rigidbody* body = collider.attachedRigidbody();
  return body != nullptr ? CacheManager::GetGarbageTarget(body->transform()) : nullptr;
}

void PlatformMoveArea::ActionOnEachObject(GarbageTarget* garbage) {
  if (garbage == nullptr) return;
  // The tracked list has one entry per collider. Without this check a piece with three colliders
  // inside would move by three times the delta.
  for (const engine::Ref<GarbageTarget>& moved : _garbageMoved)
    if (moved.get() == garbage) return;
  _objectsMoved.emplace_back(garbage->transform());
  _garbageMoved.emplace_back(garbage);
}

void PlatformMoveArea::FixedUpdate() {
  if (!Network::IsRunning() || !Network::IsConnected()) return;
  const ::MovingPlatform* platform = MovingPlatform.get();
  if (platform != nullptr && platform->IsCurrentlyMoving()) {
    // Fills the two lists, in which the same index means the same piece of garbage.
    ActionOnEachFixedUpdate();
    const engine::Vector3 delta = platform->GetMoveVelocityPerFrameDelta(TimeManager::GetNetworkServerTime());
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = _objectsMoved.size(); i-- > 0;) {
      engine::Transform* moved = _objectsMoved[i].get();
      if (moved == nullptr) continue;
      const GarbageTarget* garbage = _garbageMoved[i].get();
      if (garbage != nullptr && garbage->State == GarbageState::BeingSorted) {
        // Both lists lose the same index, or later entries would pair up wrongly.
        _objectsMoved.erase(_objectsMoved.begin() + static_cast<std::ptrdiff_t>(i));
        _garbageMoved.erase(_garbageMoved.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      const FirstPersonMover* robot = CacheManager::GetFirstPersonMover(moved);
      if (robot != nullptr && robot->IsAlive()) continue;  // the robot controller moves living robots
      moved->SetPosition(moved->position() + delta);
    }
  }
  // Emptied each step, so garbage that has left the area is not carried on.
  _objectsMoved.clear();
  _garbageMoved.clear();
}
