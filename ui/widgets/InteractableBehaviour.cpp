/*
 * Ties a canvas group's interactable flag to the pause menu's open event for as long as the
 * component is enabled.
 */
#include "ui/widgets/InteractableBehaviour.h"

#include "engine/core/GameObject.h"
#include "ui/root/EscMenu.h"

namespace {

// Adding and removing both build the delegate here, from the same object and method, so the two
// match.
engine::Delegate<void(bool)> listener(InteractableBehaviour* self) {
  return engine::Delegate<void(bool)>::Bind(self, &InteractableBehaviour::disableInteractions);
}

}  // namespace

void InteractableBehaviour::OnEnable() {
  EscMenu::OnEscMenuOpen().AddListener(listener(this));
  if (!_canvasGroup) {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
  }
}

void InteractableBehaviour::OnDisable() { EscMenu::OnEscMenuOpen().RemoveListener(listener(this)); }

void InteractableBehaviour::disableInteractions(bool disable) {
  if (_canvasGroup) _canvasGroup->SetInteractable(!disable);
}
