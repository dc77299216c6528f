/*
 * Uses the Button on its own object when none was assigned, and passes each click to the
 * MobileServicesManager facade, doing nothing while no facade exists.
 */
#include "platform/MobileServicesButton.h"

#include "engine/core/GameObject.h"
#include "platform/MobileServicesManager.h"

void MobileServicesButton::Start() {
  if (!_button) _button = engine::Ref<engine::Button>(gameObject()->GetComponent<engine::Button>());
  if (_button) _button->onClick.AddListener(engine::Delegate<void()>::Bind(this, &MobileServicesButton::OnClick));
}

void MobileServicesButton::OnClick() {
  if (MobileServicesManager* facade = MobileServicesManager::Instance()) facade->OnMobileServicesButtonClick();
}
