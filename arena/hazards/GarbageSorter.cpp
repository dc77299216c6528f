/*
 * Catches wanted garbage, pulls it to the arm's grip, swings it round and lets it go, one piece at
 * a time. The trigger path only takes a piece or queues it; Update does the motion, and
 * _targetRotationY and _movingGarbage together say which step it is in. Turning comes first in
 * Update, so pulling, dropping and taking from the queue wait until the arm is within one degree
 * of its target. The event for destroyed garbage resets this shared state from outside.
 */
#include "arena/hazards/GarbageSorter.h"

#include <algorithm>
#include <cmath>

#include "arena/GarbageShute.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "voxels/bodyparts/GarbageTarget.h"

using engine::Vector3;

void GarbageSorter::Awake() {
  _garbageWaitingTobeMoved.clear();
  // Rest is half a turn from the drop direction, so a drop angle of 0 gives 180.
  _targetRotationY = GetRestRotationY();
}

void GarbageSorter::Start() {
  setLightVisible(false);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::AllGarbageDestroyed,
                             engine::Delegate<void()>::Bind(this, &GarbageSorter::onAllGarbageDestroyed));
    // Remembered so that OnDestroy removes the listener only if one was added.
    _listening = true;
  }
}

void GarbageSorter::OnDestroy() {
  if (!_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::AllGarbageDestroyed,
                                engine::Delegate<void()>::Bind(this, &GarbageSorter::onAllGarbageDestroyed));
  _listening = false;
}

void GarbageSorter::setLightVisible(bool visible) {
  if (engine::Light* light = SortingLight.get()) light->gameObject()->SetActive(visible);
}

void GarbageSorter::OnSomethingEnteredTrigger(engine::Collider& other) {
  // The piece is found through its rigidbody, so different colliders of one piece lead to the same
  // transform below.
  engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr) return;
  const GarbageTarget* garbage = CacheManager::GetGarbageTarget(body->transform());
  // Sorted pieces are refused as well, so one that has been let go is not picked up again if it
  // crosses the trigger.
  if (garbage == nullptr || garbage->State == GarbageState::BeingSorted || garbage->State == GarbageState::Sorted)
    return;
  const bool weapon =
      std::find(SortWeaponTypes.begin(), SortWeaponTypes.end(), garbage->SortingWeaponType) != SortWeaponTypes.end();
  const bool part = std::find(SortBodyPartTypes.begin(), SortBodyPartTypes.end(), garbage->SortingBodyPartType) !=
                    SortBodyPartTypes.end();
  // A match in either list is enough; two empty lists sort nothing.
  if (!weapon && !part) return;
  engine::Transform* piece = body->transform();
  if (!_currentGarbageToMove) {
    startMovingGarbage(piece);
    return;
  }
  if (_currentGarbageToMove.get() == piece) return;
  const bool queued =
      std::any_of(_garbageWaitingTobeMoved.begin(), _garbageWaitingTobeMoved.end(),
                  [piece](const engine::Ref<engine::Transform>& waiting) { return waiting.get() == piece; });
  if (!queued) _garbageWaitingTobeMoved.emplace_back(piece);
}

void GarbageSorter::startMovingGarbage(engine::Transform* piece) {
  _currentGarbageToMove = piece;
  // Kinematic while held, so that gravity and pushes do not fight the steps Update takes with it.
  if (engine::Rigidbody* body = piece->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  piece->SetParent(SortingArm.get(), true);
  GarbageTarget* garbage = piece->GetComponent<GarbageTarget>();
  if (garbage != nullptr) {
    garbage->DisableCollodiers();
    garbage->State = GarbageState::BeingSorted;
  }
  if (engine::ParticleSystem* magnet = MagnetParticleSystem.get()) magnet->Play();
  setLightVisible(true);
}

void GarbageSorter::Update() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  if (flow != nullptr && flow->HasRoundStarted()) return;
  engine::Transform* self = transform();
  const Vector3 euler = self->localEulerAngles();
  // The angle difference wraps at 360: with a drop angle of 270 the rest target is 450, which
  // equals a local angle of 90.
  const float delta = engine::Mathf::DeltaAngle(euler.y, _targetRotationY);
  if (std::fabs(delta) > 1.0f) {
    const float y =
        engine::Mathf::MoveTowardsAngle(euler.y, _targetRotationY, RotationSpeed * engine::Time::deltaTime());
    self->SetLocalEulerAngles(Vector3(euler.x, y, euler.z));
    return;
  }
  while (!_currentGarbageToMove && !_garbageWaitingTobeMoved.empty()) {
    const engine::Ref<engine::Transform> next = _garbageWaitingTobeMoved.front();
    _garbageWaitingTobeMoved.erase(_garbageWaitingTobeMoved.begin());
    if (next) startMovingGarbage(next.get());
  }
  engine::Transform* piece = _currentGarbageToMove.get();
  if (piece == nullptr) {
    _currentGarbageToMove = nullptr;
    return;
  }
  // Set while a gripped piece is swung round; getting here with it set means the arm has reached
  // the drop direction.
  if (_movingGarbage) {
    _movingGarbage = false;
    setLightVisible(false);
    const GarbageWorldRoot* room = GarbageWorldRoot::Instance();
    piece->SetParent(room != nullptr ? room->transform() : nullptr, true);
    if (engine::Rigidbody* body = piece->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
    if (GarbageTarget* garbage = piece->GetComponent<GarbageTarget>()) {
      garbage->EnableColliders();
      garbage->State = GarbageState::Sorted;
    }
    _currentGarbageToMove = nullptr;
    _targetRotationY = GetRestRotationY();
    return;
  }
  const engine::Transform* grip = SortingArmGripTarget.get();
  if (grip == nullptr) return;
  const Vector3 toGrip = grip->position() - piece->position();
  const float distance = toGrip.magnitude();
  if (distance >= 0.1f) {
    // Capped at the distance left so the piece cannot overshoot; at speed 2 a 0.02 second frame
    // moves it 0.04.
    const float step = std::min(GarbageMoveSpeed * engine::Time::deltaTime(), distance);
    piece->SetPosition(piece->position() + toGrip / distance * step);
  } else {
    _targetRotationY = TargetDropRotationY;
    _movingGarbage = true;
  }
}

void GarbageSorter::onAllGarbageDestroyed() {
  _currentGarbageToMove = nullptr;
  _garbageWaitingTobeMoved.clear();
  _movingGarbage = false;
  _targetRotationY = GetRestRotationY();
}
