/*
 * Places an image over the bow target, driven by two global events and a late per-frame update.
 * The entered event supplies a state whose controller is kept, and later calls fetch the state
 * through that controller. Entering places and shows the object, the late update follows the
 * target, and exiting hides the object.
 */
#include "input/aim/LockOnBowAimCrosshair.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/animation/Animation.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimState.h"
#include "robots/Character.h"
#include "ui/widgets/FollowWorldPosition.h"

using Callback = engine::Delegate<void(AssistBowAimingState*)>;

void LockOnBowAimCrosshair::Reset() {
  _image = GetComponent<engine::Image>();
  _followWorldPosition = GetComponent<FollowWorldPosition>();
  _animation = GetComponent<engine::Animation>();
}

void LockOnBowAimCrosshair::Start() {
  // One missing reference makes Reset look up all three again, including those already set.
  if (!_image || !_followWorldPosition || !_animation) Reset();
  // The listeners registered below stay in place while the object is inactive, which is how the
  // entered event can show it again.
  gameObject()->SetActive(false);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<AssistBowAimingState*>(GlobalEvents::AutoAimBowStateEntered,
                                                    Callback::Bind(this, &LockOnBowAimCrosshair::OnBowStateEntered));
    events->AddEventListener<AssistBowAimingState*>(GlobalEvents::AutoAimBowStateExited,
                                                    Callback::Bind(this, &LockOnBowAimCrosshair::OnBowStateExited));
    _listening = true;
  }
}

void LockOnBowAimCrosshair::OnDestroy() {
  // The flag is set only after registration, so an object destroyed before its Start has nothing
  // to remove.
  if (!_listening) return;
  _listening = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener<AssistBowAimingState*>(GlobalEvents::AutoAimBowStateEntered,
                                                       Callback::Bind(this, &LockOnBowAimCrosshair::OnBowStateEntered));
    events->RemoveEventListener<AssistBowAimingState*>(GlobalEvents::AutoAimBowStateExited,
                                                       Callback::Bind(this, &LockOnBowAimCrosshair::OnBowStateExited));
  }
}

AssistBowAimingState* LockOnBowAimCrosshair::bowAssistState() const {
  return _bowAssistOwner ? _bowAssistOwner->GetState<AssistBowAimingState>() : nullptr;
}

void LockOnBowAimCrosshair::OnBowStateEntered(AssistBowAimingState* state) {
  engine::Debug::Log("Aim crosshair entered");
  if (!_bowAssistOwner && state != nullptr) _bowAssistOwner = &state->GetContext();
  // Moved before it is shown, so that it does not first appear at the previous target's place.
  updatePosition();
  gameObject()->SetActive(true);
  if (_animation) _animation->Play();
}

void LockOnBowAimCrosshair::OnBowStateExited(AssistBowAimingState* /*state*/) {
  engine::Debug::Log("Aim crosshair exited");
  gameObject()->SetActive(false);
}

void LockOnBowAimCrosshair::updatePosition() {
  const AssistBowAimingState* bow = bowAssistState();
  if (bow == nullptr || !_followWorldPosition) return;
  const Character* target = bow->GetTargetEnemy();
  if (target == nullptr || !bow->HavePlayer()) return;
  _followWorldPosition->SetTargetPosition(target->GetPositionForAIToAimAt(true, bow->GetPlayerPosition()));
  _followWorldPosition->UpdatePosition();
}

void LockOnBowAimCrosshair::LateUpdate() {
  const AssistBowAimingState* bow = bowAssistState();
  if (bow == nullptr) return;
  Character* target = bow->GetTargetEnemy();
  if (target == nullptr || !target->IsAlive()) {
    // Only the image is switched off. An inactive object would get no more late updates and could
    // not notice the next living target.
    if (_image) _image->SetEnabled(false);
  } else {
    if (_image) _image->SetEnabled(true);
    // The last target is kept while there is none, so the sequence A, none, A plays the animation
    // once here, while A, B, A plays it three times.
    if (target != _lastEnemyTarget.get()) {
      if (_animation) _animation->Play();
      _lastEnemyTarget = target;
    }
  }
  updatePosition();
}
