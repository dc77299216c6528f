/*
 * Carries the arena's hidden state both ways between the toggle and the level data manager; the
 * direction from level to toggle uses SetIsOnWithoutNotify, so opening a level is not taken for an
 * edit by OnToggleChanged.
 */
#include "editor/dialogs/HideArenaToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "levels/data/LevelEditorDataManager.h"

void HideArenaToggle::Start() { gameObject()->SetActive(false); }

void HideArenaToggle::OnToggleChanged() {
  const engine::Toggle* toggle = GetComponent<engine::Toggle>();
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (toggle != nullptr && data != nullptr) data->SetArenaIsHidden(toggle->isOn());
}

void HideArenaToggle::onLevelOpened() {
  engine::Toggle* toggle = GetComponent<engine::Toggle>();
  const LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (toggle != nullptr && data != nullptr) toggle->SetIsOnWithoutNotify(data->IsCurrentLevelHidingTheArena());
}
