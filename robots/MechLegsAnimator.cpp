/*
 * Passes named animation events from the legs clips to the character model. The constructor ties
 * each event name to a method, and each method then makes one call on OwnerModel with a bool. For
 * the foot events the bool tells the side, true being right; for the probe events it tells on or
 * off, and the side is in the method called. OwnerModel is looked up at each event, so one that
 * arrives before it is set has no effect.
 */
#include "robots/MechLegsAnimator.h"

#include "robots/CharacterModel.h"
#include "robots/RaptorCharacterModel.h"

// The strings are the contract with the clips: changing one cuts off the event of that name, while
// a method can be renamed freely as long as its registration follows.
MechLegsAnimator::MechLegsAnimator() {
  RegisterMessage("OnFootAboutToBeDownRight", &MechLegsAnimator::OnFootAboutToBeDownRight);
  RegisterMessage("OnFootAboutToBeDownLeft", &MechLegsAnimator::OnFootAboutToBeDownLeft);
  RegisterMessage("OnFootDownRight", &MechLegsAnimator::OnFootDownRight);
  RegisterMessage("OnFootDownLeft", &MechLegsAnimator::OnFootDownLeft);
  RegisterMessage("EnableRightLegKickProbe", &MechLegsAnimator::EnableRightLegKickProbe);
  RegisterMessage("DisableRightLegKickProbe", &MechLegsAnimator::DisableRightLegKickProbe);
  RegisterMessage("EnableLeftLegKickProbe", &MechLegsAnimator::EnableLeftLegKickProbe);
  RegisterMessage("DisableLeftLegKickProbe", &MechLegsAnimator::DisableLeftLegKickProbe);
  RegisterMessage("EnableTailKickProbe", &MechLegsAnimator::EnableTailKickProbe);
  RegisterMessage("DisableTailKickProbe", &MechLegsAnimator::DisableTailKickProbe);
}

// Legs without a model (a bare legs object in the editor) ignore the events.
void MechLegsAnimator::OnFootAboutToBeDownRight() {
  if (CharacterModel* model = OwnerModel.get()) model->OnFootAboutToBeDown(true);
}
void MechLegsAnimator::OnFootAboutToBeDownLeft() {
  if (CharacterModel* model = OwnerModel.get()) model->OnFootAboutToBeDown(false);
}
void MechLegsAnimator::OnFootDownRight() {
  if (CharacterModel* model = OwnerModel.get()) model->OnFootDown(true);
}
void MechLegsAnimator::OnFootDownLeft() {
  if (CharacterModel* model = OwnerModel.get()) model->OnFootDown(false);
}
void MechLegsAnimator::EnableRightLegKickProbe() {
  if (CharacterModel* model = OwnerModel.get()) model->SetRightLegKickProbeEnabled(true);
}
void MechLegsAnimator::DisableRightLegKickProbe() {
  if (CharacterModel* model = OwnerModel.get()) model->SetRightLegKickProbeEnabled(false);
}
void MechLegsAnimator::EnableLeftLegKickProbe() {
  if (CharacterModel* model = OwnerModel.get()) model->SetLeftLegKickProbeEnabled(true);
}
void MechLegsAnimator::DisableLeftLegKickProbe() {
  if (CharacterModel* model = OwnerModel.get()) model->SetLeftLegKickProbeEnabled(false);
}
// Only a raptor has a tail; on other models the tail events do nothing.
void MechLegsAnimator::EnableTailKickProbe() {
  // dynamic_cast gives null both for a null model and for one of another class, so this one test
  // covers both cases.
  if (auto* raptor = dynamic_cast<RaptorCharacterModel*>(OwnerModel.get())) raptor->SetTailkickProbeEnabled(true);
}
void MechLegsAnimator::DisableTailKickProbe() {
  if (auto* raptor = dynamic_cast<RaptorCharacterModel*>(OwnerModel.get())) raptor->SetTailkickProbeEnabled(false);
}
