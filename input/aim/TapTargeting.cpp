/*
 * Recognises short taps and turns them into a manual lock. Update first checks that tap targeting
 * is allowed, then records a deadline and start position when a touch begins. When the touch ends,
 * isTap judges it against that record and findTapTarget picks an enemy through the player's
 * camera. The lock is then handed to the auto-aim controller, whose data also supplies the tap
 * count, the cast radius and the on/off switches.
 */
#include "input/aim/TapTargeting.h"

#include "core/PhysicsManager.h"
#include "core/persistence/GameplayVariablesData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "flow/TutorialLevelCoordinator.h"
#include "input/TouchControlsUI.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimState.h"
#include "input/aim/CameraAimTargetingRightPad.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/settings/SettingsManager.h"

using engine::Vector2;
using engine::Vector3;

TapTargeting::TapTargeting() {
  // Room for ten touch indices, so neither map rehashes until it holds more than that.
  touchLenghts.reserve(10);
  _touchStartPositions.reserve(10);
}

void TapTargeting::Start() { _mechBodyMask = engine::LayerMask::GetMask("BodyPart"); }

bool TapTargeting::isTap(int index, const Vector2& endPosition) const {
  const auto length = touchLenghts.find(index);
  // Without a recorded press there is no tap. The comparison is strict: a press at 10.0 s sets the
  // deadline to 10.5, so a release at 10.4 passes and one at exactly 10.5 does not.
  if (length == touchLenghts.end() || !(length->second > engine::Time::unscaledTime())) return false;
  if (!_touchControl || !_touchControl->CheckIfTouchIsOverUIButton(endPosition)) return false;
  const auto start = _touchStartPositions.find(index);
  return start == _touchStartPositions.end() || !_touchControl->IsNearControl(start->second);
}

// Needs a non-null controller, which Update checks before any touch is handled.
Character* TapTargeting::findTapTarget(const Vector2& screenPosition) {
  const AutoAimController& aim = *_autoAimController;
  const engine::Camera* camera = aim.GetPlayerViewCamera();
  if (camera == nullptr) return nullptr;
  _raycast = camera->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0.0f));
  _rayHits.fill(engine::RaycastHit{});
  const int count =
      engine::Physics::SphereCastNonAlloc(_raycast.origin(), aim.GetGameVarData().TapTargetingTouchRadius,
                                          _raycast.direction(), _rayHits, RAYCAST_MAX_DISTANCE, _mechBodyMask);
  const Character* player = aim.Player();
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = _rayHits[static_cast<std::size_t>(i)];
    const engine::Collider* collider = hit.collider();
    engine::Rigidbody* body = hit.rigidbody();
    if (collider == nullptr || body == nullptr) continue;
    // A hit at distance zero is treated as having no usable contact point, so the centre of the
    // collider's bounds stands in for it.
    const Vector3 point = hit.distance() > 0.0f ? hit.point() : collider->bounds().center();
    // Drops hits behind the ray's origin: with the ray pointing along +z, a point 2 units back
    // gives a dot product of -2.
    if (Vector3::Dot(point - _raycast.origin(), _raycast.direction()) < 0.0f) continue;
    Character* c = body->GetComponentInParent<Character>();
    if (c == nullptr || c->IsPlayerTeam || c->IsNeutral || c == player || !c->IsAlive()) continue;
    // Environment between the ray's origin and the character's aim point rules out this hit only;
    // the loop goes on to the next one.
    if (engine::Physics::Linecast(_raycast.origin(), c->GetPositionForAIToAimAt(false),
                                  PhysicsManager::GetEnvironmentLayerMask(), engine::Physics::QTI::Ignore))
      continue;
    return c;
  }
  return nullptr;
}

void TapTargeting::Update() {
  AutoAimController* aim = _autoAimController.get();
  if (aim == nullptr || engine::Input::touchCount() == 0 || CutSceneManager::IsInCutscene()) return;
  const SettingsManager* settings = SettingsManager::Instance();
  // A tutorial in progress overrides the player's setting, and a missing settings manager counts
  // as allowed.
  if (settings != nullptr && !settings->GetTapToLockOnEnabled() && !TutorialLevelCoordinator::IsTutorialInProgress())
    return;
  const GameplayVariablesData& data = aim->GetGameVarData();
  const bool active =
      aim->AutoLockingEnabled() ? data.AutoTarOn_ActiveTapTargeting : data.AutoTarOff_ActiveTapTargeting;
  if (!active || aim->GetPlayerViewCamera() == nullptr) return;
  const float now = engine::Time::unscaledTime();
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    // Applies to the beginning and the end of a touch alike, so with two taps configured the first
    // tap is not even recorded.
    if (touch.tapCount != data.NumberOfTapsToTarget) continue;
    if (touch.phase == engine::TouchPhase::Began) {
      touchLenghts[i] = now + SINGLE_TAP_DURATION;
      _touchStartPositions[i] = touch.position;
      continue;
    }
    if (touch.phase != engine::TouchPhase::Ended || !isTap(i, touch.position)) continue;
    Character* target = findTapTarget(touch.position);
    if (target == nullptr) continue;
    if (_autoAimTargetingRightPad) _autoAimTargetingRightPad->DoubleTapHappened();
    // The lock is requested before the state switch, so the new state is entered after the target
    // has been chosen. The loop then continues: if two taps end in the same frame, the one with
    // the higher index is applied last.
    aim->LockOnEnemy(target, false);
    aim->SwitchAimingState<TapTargetLockedState>();
  }
}
