/*
 * Swaps a model's animator controllers for the construction ones and later undoes this separately
 * for legs and upper body. Only the legs' controller is saved; the upper body is handed back by
 * letting the model choose again. Both restores do nothing if the model has gone.
 */
#include "story/ConstructionProps.h"

#include "engine/animation/Animator.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"

void ConstructionProps::OverrideAnimationControllers(FirstPersonMover* robot) {
  _robot = robot;
  // The robot's model, else the model these props are fitted to.
  CharacterModel* model = robot != nullptr ? robot->GetCharacterModel() : nullptr;
  if (model == nullptr) model = GetComponentInParent<CharacterModel>();
  _model = model;
  if (model == nullptr) return;
  // Props without a construction controller leave that animator as it is.
  engine::Animator* upper = model->UpperAnimator.get();
  if (upper != nullptr && UpperConstructionController) upper->SetRuntimeAnimatorController(UpperConstructionController);
  if (engine::Animator* legs = model->LegsAnimator.get()) {
    // Read before the swap below, since afterwards the animator would report the construction
    // controller as its own.
    _legsController = legs->sharedController();
    if (LowerConstructionController) legs->SetRuntimeAnimatorController(LowerConstructionController);
  }
  model->SetUpperAnimatorSettingDisabled(true);
}

void ConstructionProps::RestoreLegsAnimator() {
  CharacterModel* model = _model.get();
  engine::Animator* legs = model != nullptr ? model->LegsAnimator.get() : nullptr;
  // With no saved controller, as when OverrideAnimationControllers found no model or legs
  // animator, the legs are left alone.
  if (legs != nullptr && _legsController) legs->SetRuntimeAnimatorController(_legsController);
}

void ConstructionProps::RestoreUpperAnimator() {
  CharacterModel* model = _model.get();
  FirstPersonMover* robot = _robot.get();
  if (model == nullptr || robot == nullptr || robot->IsDetached()) return;
  model->SetUpperAnimatorSettingDisabled(false);
  robot->RefreshWeaponAnimatorProperties();
}
