#pragma once
// What the endless result screens (single player and co-op) share: their
// pause-menu, cursor and navigation switches, the intro that shows a screen
// with the controller on its next-human button, and hiding their elements
// while photo mode is on.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "input/InputManager.h"
#include "ui/photo/PhotoManager.h"
#include "ui/root/GameUIRoot.h"

namespace resultscreen {

inline void RefreshCursor() {
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->RefreshCursorEnabled();
}

inline void SetPauseMenuDisabled(bool disabled) {
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->SetEscMenuDisabled(disabled);
}

inline void SetNavigation(engine::Button* button, engine::Navigation::Mode mode) {
  if (button == nullptr) return;
  engine::Navigation navigation = button->navigation();
  navigation.mode = mode;
  button->SetNavigation(navigation);
}

// Shows the screen, plays its "Intro" and puts the controller on the button.
inline void PlayIntro(engine::GameObject& screen, engine::Animator* animator, engine::Button* nextHumanButton) {
  screen.SetActive(true);
  if (animator != nullptr && animator->gameObject()->activeInHierarchy()) animator->Play("Intro");
  if (InputManager* input = InputManager::Instance(); input != nullptr && nextHumanButton != nullptr)
    input->SetControllerSelectTarget(nextHumanButton->gameObject());
}

inline void SetActiveUnlessInPhotoMode(const std::vector<engine::Ref<engine::GameObject>>& elements) {
  const bool visible = !PhotoManager::IsInPhotoMode();
  for (const engine::Ref<engine::GameObject>& element : elements)
    if (element) element->SetActive(visible);
}

}  // namespace resultscreen
