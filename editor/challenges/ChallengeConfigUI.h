#pragma once
// The challenge editor's settings panel for the challenge being edited.
//
// What is here so far: the challenge's upgrade lists that the upgrade menu's
// configuration form edits, its saved version number, storing it after each
// change (through a hook the challenge editor sets), and the button that
// opens the upgrade menu in its configuration form; the rest of the panel
// comes with the challenge editor.

#include <functional>
#include <vector>

#include "core/persistence/records/ChallengeEditorData.h"
#include "engine/core/Behaviour.h"

class ChallengeConfigUI : public engine::Behaviour {
 public:
  LevelEditorChallengeData CurrentChallengeData;
  // Stores the challenge (set by the challenge editor); the count of saves is kept either way.
  std::function<void(const LevelEditorChallengeData&)> ChallengeSaver;

  LevelEditorChallengeData& GetCurrentChallengeData() { return CurrentChallengeData; }
  void BumpSavedVersionNumber() { ++CurrentChallengeData.SavedVersionNumber; }
  void SaveChallengeData() {
    ++_saveCount;
    if (ChallengeSaver) ChallengeSaver(CurrentChallengeData);
  }
  int GetSaveCount() const { return _saveCount; }
  // Opens the upgrade menu in its configuration form.
  void OnConfigureUpgradesClicked();

 private:
  int _saveCount = 0;
};
