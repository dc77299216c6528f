/*
 * Switches the inner container off and on; showing it also initializes the stream pop-out first
 * and moves controller focus to the first button.
 */
#include "ui/title/SocialButtonPanel.h"

#include "input/InputManager.h"
#include "ui/title/DevStreamSocialPopout.h"

void SocialButtonPanel::HideOnStartup() {
  if (InnerContainer) InnerContainer->SetActive(false);
}

void SocialButtonPanel::ShowAndSelectFirstButton() {
  if (DevStreamPopout) DevStreamPopout->Initialize();
  if (InnerContainer) InnerContainer->SetActive(true);
  if (!FirstButton) return;
  if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(FirstButton.get());
}
