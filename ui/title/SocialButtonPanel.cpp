#include "ui/title/SocialButtonPanel.h"

#include "input/InputManager.h"

void SocialButtonPanel::ShowAndSelectFirstButton() {
  gameObject()->SetActive(true);
  if (!FirstButton) return;
  if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(FirstButton.get());
}
