#pragma once
// The level editor's workspace. What is here so far: showing and hiding it as
// the UI root does, whether one of its dialogs is open (set by the dialogs),
// the container of floating texts that follow level objects and its
// challenge settings panel; the workspace comes with the level editor.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ChallengeConfigUI;

class LevelEditorUI : public engine::Behaviour {
 public:
  engine::Ref<::ChallengeConfigUI> ChallengeConfigUI;

  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }

  static bool IsAnyDialogueOpen() { return _isAnyDialogueOpen; }
  static void SetAnyDialogueOpen(bool open) { _isAnyDialogueOpen = open; }
  // Where floating texts over level objects go (none: the scene root).
  static engine::Transform* FloatingTextsContainer() { return _floatingTextsContainer.get(); }
  static void SetFloatingTextsContainer(engine::Transform* container) { _floatingTextsContainer = container; }

 private:
  static inline bool _isAnyDialogueOpen = false;
  static inline engine::Ref<engine::Transform> _floatingTextsContainer;
};
