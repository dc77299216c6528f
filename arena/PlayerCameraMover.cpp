/*
 * Keeps the player camera clear of level geometry and plays the flight from one robot's camera to
 * another's. A trigger contact only arms the boom; LateUpdate then casts a ray each frame, moves
 * the camera along its local z axis, and disarms once nothing is in the way. A flight takes over
 * the same transform, so its flag stops the boom until the tween completes. Being held for an
 * upgrade and photo mode also suspend the boom.
 */
#include "arena/PlayerCameraMover.h"

#include <array>
#include <cmath>

#include "arena/CameraShaker.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/TweenHash.h"
#include "core/util/TweenMover.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "robots/Tags.h"
#include "ui/photo/PhotoManager.h"

using engine::Quaternion;
using engine::Vector3;

void PlayerCameraMover::Awake() { _cameraShaker = GetComponent<CameraShaker>(); }

void PlayerCameraMover::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::PlayerGrabbedForUpgrade,
                             engine::Delegate<void()>::Bind(this, &PlayerCameraMover::onGrabbedForUpgrade));
    events->AddEventListener(GlobalEvents::PlayerReleasedFromUpgradeGrip,
                             engine::Delegate<void()>::Bind(this, &PlayerCameraMover::onReleasedFromUpgradeGrip));
    // Records that both listeners were really added, so OnDestroy removes nothing when no manager
    // existed here.
    _hasAddedListeners = true;
  }
}

void PlayerCameraMover::OnDestroy() {
  if (!_hasAddedListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::PlayerGrabbedForUpgrade,
                                engine::Delegate<void()>::Bind(this, &PlayerCameraMover::onGrabbedForUpgrade));
    events->RemoveEventListener(GlobalEvents::PlayerReleasedFromUpgradeGrip,
                                engine::Delegate<void()>::Bind(this, &PlayerCameraMover::onReleasedFromUpgradeGrip));
  }
  _hasAddedListeners = false;
}

void PlayerCameraMover::OnTriggerStay(engine::Collider& other) {
  if (!_isPlayerHeldForUpgrade && Tags::IsEnvironment(other.gameObject()->tag())) _hasCollidedWithEnvironment = true;
}

// Adds up the local pitch from the camera up to and including CameraRoot, or to the top of the
// hierarchy if that is not set or not an ancestor. The result is used in a tangent, so whole turns
// in the sum do no harm: 350 degrees counts as -10.
float PlayerCameraMover::getTotalCameraXAngle() const {
  float total = 0.0f;
  const engine::Transform* root = CameraRoot.get();
  for (const engine::Transform* link = transform(); link != nullptr; link = link->parent()) {
    total += link->localEulerAngles().x;
    if (link == root) break;
  }
  return total;
}

void PlayerCameraMover::LateUpdate() {
  if (_isConsciousnessTransferInProgress || _isPlayerHeldForUpgrade || PhotoManager::IsInPhotoMode()) return;
  const engine::Transform* center = CenteredCameraRoot.get();
  if (center == nullptr || !_hasCollidedWithEnvironment) return;
  const engine::Transform* parent = transform()->parent();
  if (parent == nullptr) return;

  const float theta = getTotalCameraXAngle();
  // Measured from the parent, the camera's resting place, and not from the camera itself.
  // Otherwise a camera already pulled in would shorten its own boom on the next frame.
  const Vector3 rest = parent->position();
  const Vector3 centre = center->position();
  // Finds where the line of sight from the resting place crosses the robot's vertical centre line.
  // With a level distance of 4 and a downward pitch of 30 degrees, the pivot drops 4 * tan(30) =
  // 2.31 and the boom is 4.62 long.
  Vector3 pivot(centre.x, rest.y, centre.z);
  const float levelLength = (rest - pivot).magnitude();
  pivot.y -= levelLength * std::tan(theta * engine::Mathf::Deg2Rad);
  const float boom = (rest - pivot).magnitude();

  std::array<engine::RaycastHit, 16> hits;
  // Cast from the pivot back towards the camera, to twice the boom's length, with at most 16 hits
  // kept. The loop picks the nearest environment hit itself and so does not rely on their order.
  const int count = engine::Physics::RaycastNonAlloc(pivot, -transform()->forward(), hits, 2.0f * boom);
  bool found = false;
  float nearest = 0.0f;
  for (int i = 0; i < count; ++i) {
    const engine::Collider* collider = hits[static_cast<std::size_t>(i)].collider();
    if (collider == nullptr || !Tags::IsEnvironment(collider->gameObject()->tag())) continue;
    const float d = hits[static_cast<std::size_t>(i)].distance();
    if (!found || d < nearest) nearest = d;
    found = true;
  }
  if (found && nearest > 0.0f) {
    // With a boom of 4 and a wall at 3, the pull is 1 + 0.2 = 1.2 and the camera goes to (0, 0.12,
    // 1.2). A wall at 0.5 would ask for 3.7, leaving only 0.3 to the pivot, so the pull is cut to
    // 3.5. A hit more than 0.2 beyond the boom gives a negative pull and counts as clear.
    float pullIn = (boom - nearest) + ShortenedDistanceAddition;
    if (pullIn > 0.0f) {
      if (boom - pullIn <= MinDistanceFromCenter) pullIn = boom - MinDistanceFromCenter;
      transform()->SetLocalPosition(Vector3(0.0f, pullIn * PositionYChangePerDistance, pullIn));
      // The contact flag stays set on purpose of the next frame: a pulled-in camera may no longer
      // touch the wall, yet the ray must still be checked before it goes home.
      return;
    }
  }
  transform()->SetLocalPosition(Vector3::zero());
  _hasCollidedWithEnvironment = false;
}

::TweenMover* PlayerCameraMover::GetTweenMover() {
  // Made on first use and reused by later flights.
  if (!TweenMover) {
    engine::GameObject* holder = engine::GameObject::Create("CameraTweenMover");
    holder->transform()->SetParent(transform(), true);
    TweenMover = holder->AddComponent<::TweenMover>();
  }
  return TweenMover.get();
}

void PlayerCameraMover::FlyFrom(PlayerCameraMover* flyFromCamera, const engine::Delegate<void()>& onComplete) {
  // With no source camera nothing starts, and onComplete is not called either.
  if (flyFromCamera == nullptr) return;
  _isConsciousnessTransferInProgress = true;
  if (CameraShaker* shaker = _cameraShaker.get()) shaker->SetEnabled(false);
  // Stored relative to the parent, and before the camera is moved to the other robot's pose, since
  // afterwards its own place could no longer be read.
  _homeLocalPosition = transform()->localPosition();
  _homeLocalRotation = transform()->localRotation();
  _flyFromPosition = flyFromCamera->transform()->position();
  _flyFromRotation = flyFromCamera->transform()->rotation();
  _flyComplete = onComplete;
  transform()->SetPositionAndRotation(_flyFromPosition, _flyFromRotation);

  TweenHash settings;
  settings.TimeToTravel = 1.0f;
  settings.EaseType = EaseType::easeInOutQuad;
  settings.IgnoreTimeScale = true;
  GetTweenMover()->TweenNumberTo(0.0f, 1.0f, settings,
                                 engine::Delegate<void()>::Bind(this, &PlayerCameraMover::onFlyComplete),
                                 engine::Delegate<void(float)>::Bind(this, &PlayerCameraMover::onFlyStep));
}

void PlayerCameraMover::onFlyStep(float u) {
  const engine::Transform* parent = transform()->parent();
  // Worked out anew at each step from the parent's present pose, so the flight ends at the robot
  // even if it moves meanwhile.
  const Vector3 homePosition = (parent != nullptr ? parent->position() : Vector3::zero()) + _homeLocalPosition;
  const Quaternion homeRotation =
      (parent != nullptr ? parent->rotation() : Quaternion::identity()) * _homeLocalRotation;
  const float t = engine::Mathf::Clamp01(u);
  transform()->SetPositionAndRotation(Vector3::Lerp(_flyFromPosition, homePosition, t),
                                      Quaternion::Lerp(_flyFromRotation, homeRotation, t));
}

void PlayerCameraMover::onFlyComplete() {
  // Copied and cleared before the call, so clearing cannot wipe out anything the callback stores.
  // The callback runs while the transfer flag is still set and the shaker still off.
  const engine::Delegate<void()> complete = _flyComplete;
  _flyComplete = nullptr;
  if (complete) complete();
  _isConsciousnessTransferInProgress = false;
  if (CameraShaker* shaker = _cameraShaker.get()) shaker->SetEnabled(true);
}
