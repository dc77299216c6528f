/*
 * Finds the seat the local player could climb into on each frame and shows one of two prompts for
 * it. Refresh picks the seat, then either ties the touch use button to it or takes a label from
 * the pool, and withdraws the other prompt. _currentRidableTarget remembers the button's seat and
 * _pressEHint the label in use. cleanUp gives up both, when the mode forbids mounting and when the
 * manager is destroyed.
 */
#include "ai/enemies/RidingManager.h"

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameModeManager.h"
#include "input/ControllerActionGlyph.h"
#include "input/InputManager.h"
#include "input/TouchControlsUI.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/UIFactory.h"

namespace {

// The prompt of the use action over the seat: the key, mouse or pad button
// bound to it (the key the player chose, where the platform remaps), or its
// name, "E" until the prompt has read the bindings, beside the word "Ride"
// in the player's language. Its look is data/ui/ride_hint.json.
void BuildHint(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  root.AddComponent<PooledObject>();
  root.AddComponent<FollowWorldTransform>()->WorldPositionOffset = {0.0f, 0.8f, 0.0f};
  // The panels and labels built here are all closed to raycasts, so the prompt does not catch
  // pointer clicks.
  UIFactory::Panel("KeyBackground", rect)->SetRaycastTarget(false);
  engine::Image* icon = UIFactory::Panel("KeyIcon", rect);
  icon->SetRaycastTarget(false);
  engine::Text* key = UIFactory::Label("Key", rect, "E");
  key->SetRaycastTarget(false);
  auto* prompt = root.AddComponent<ControllerActionGlyph>();
  prompt->ActionName = "Use";
  prompt->ImageToRenderAs = icon;
  prompt->FallBackText = key;
  engine::Text* label = UIFactory::Label("Label", rect, "Ride");
  label->SetRaycastTarget(false);
  label->gameObject()->AddComponent<LocalizedTextField>();
  UIFactory::ApplyLayout(*rect, "ride_hint");
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
      engine::AnimationLibrary::LoadController("RideHint"));
}

}  // namespace

void RidingManager::Awake() {
  Singleton<RidingManager>::Awake();
  if (!PressEHintTemplatePool.Template.valid()) {
    PressEHintTemplatePool.Template = engine::Template("UI/PressEToRideHint", BuildHint);
    PressEHintTemplatePool.AddPoolReference = true;
  }
}

void RidingManager::returnHint() {
  // A label already destroyed elsewhere reads as null, and then only the reference is cleared.
  if (engine::Transform* hint = _pressEHint.get()) PressEHintTemplatePool.DestroyObject(hint->gameObject());
  _pressEHint = nullptr;
}

void RidingManager::cleanUp() {
  returnHint();
  // The button is released with the seat it was tied to, so this has to happen before the
  // reference is cleared. The UI may already be gone at shutdown.
  if (engine::Transform* followed = _currentRidableTarget.get()) {
    const GameUIRoot* ui = GameUIRoot::Instance();
    if (TouchControlsUI* touch = ui != nullptr ? ui->TouchControlsUI.get() : nullptr)
      touch->SetUseButtonVisible(false, followed);
  }
  _currentRidableTarget = nullptr;
}

void RidingManager::Refresh() {
  if (!GameModeManager::AllowsMountingRidableRobots()) {
    cleanUp();
    return;
  }
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const InputManager* input = InputManager::Instance();
  auto* player = dynamic_cast<FirstPersonMover*>(tracker != nullptr ? tracker->GetPlayer() : nullptr);
  FirstPersonMover* mount = nullptr;
  // A player can only have come from the tracker, so the tracker is not null when it is used
  // below. While the cursor is enabled no mount is looked for, which also takes down a prompt
  // already showing.
  if (player != nullptr && player->IsAttachedAndAlive() && !player->IsRidingOtherCharacter() &&
      (input == nullptr || !input->IsCursorEnabled()))
    mount = tracker->GetClosestRidableCharacterThatCanBeMounted(player);
  const CharacterModel* model = mount != nullptr ? mount->GetCharacterModel() : nullptr;
  // A mount without a model or rider container leaves the target null and is treated as no mount
  // at all.
  engine::Transform* target = model != nullptr ? model->RiderContainer.get() : nullptr;
  const bool touch = InputManager::CurrentInterfaceMode() == InterfaceInputMode::TouchControls;

  GameUIRoot* ui = GameUIRoot::Instance();
  // Runs before _currentRidableTarget is updated, because hiding the button needs the seat from
  // the previous frame.
  if (TouchControlsUI* touchControls = ui != nullptr ? ui->TouchControlsUI.get() : nullptr) {
    if (touch && target != nullptr) {
      touchControls->SetUseButtonFollowTarget(target);
      touchControls->SetUseButtonVisible(true, target);
    } else if (engine::Transform* followed = _currentRidableTarget.get()) {
      touchControls->SetUseButtonVisible(false, followed);
    }
  }
  // Stays null outside touch mode, so it says nothing about the label. A switch from touch to
  // keyboard hides the button above, then clears this.
  _currentRidableTarget = touch ? target : nullptr;

  // Switching to touch also returns a label that was showing.
  if (touch || target == nullptr) {
    returnHint();
    return;
  }
  // Without this return every frame with a target would take another label from the pool.
  if (_pressEHint) return;  // keeps following the mount it was made for
  engine::Transform* hint = PressEHintTemplatePool.InstantiateNewObject();
  if (hint == nullptr) return;
  if (ui != nullptr && ui->InstantiatedUIObject) hint->SetParent(ui->InstantiatedUIObject.get(), false);
  if (auto* follower = hint->gameObject()->GetComponent<FollowWorldTransform>()) follower->SetTargetTransform(target);
  if (auto* animator = hint->gameObject()->GetComponent<engine::Animator>()) animator->Play("Show");
  _pressEHint = hint;
}
