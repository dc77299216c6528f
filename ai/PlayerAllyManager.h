#pragma once
// Keeps the player's allies. What is here so far: the name tag an ally made in
// play gets (outside cutscenes); the ally list and tags come with the AI code.
#include "robots/Character.h"
#include "story/CutSceneManager.h"

class PlayerAllyManager {
 public:
  static void CreateLevelEditorAllyNameTag(Character* character) {
    if (character == nullptr || CutSceneManager::IsInCutscene()) return;
    character->SetHasNameTag(true);
  }
};
