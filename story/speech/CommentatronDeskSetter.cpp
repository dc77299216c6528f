/*
 * Copies the desk flag to the animator on start and again from the placed object's change
 * callback.
 */
#include "story/speech/CommentatronDeskSetter.h"

#include <string>

#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"

void CommentatronDeskSetter::Start() {
  refreshDesk();
  if (!GameFlowManager::IsInEditorMode()) return;
  if (ObjectPlacedInLevel* placed = GetComponentInParent<ObjectPlacedInLevel>())
    placed->AddValueChangedListener(
        ObjectPlacedInLevel::FieldNameCallback::Bind(this, &CommentatronDeskSetter::onValueChanged));
}

// The field name is ignored, so a change to any field writes the flag again.
void CommentatronDeskSetter::onValueChanged(const std::string&) { refreshDesk(); }

void CommentatronDeskSetter::refreshDesk() {
  if (engine::Animator* animator = CommentatronAnimator.get()) animator->SetBool("HasDesk", CommentatronHasDesk);
}
