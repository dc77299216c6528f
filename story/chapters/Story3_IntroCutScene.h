#pragma once
// The chapter-3 intro, in which each escaped human chooses his upgrades.
//
// What is here so far: whether the second human is choosing, and the two
// buttons of the upgrade menu's story form (hooks the cutscene sets); the
// cutscene itself comes with the story code.

#include <functional>

#include "core/Singleton.h"

class Story3_IntroCutScene : public Singleton<Story3_IntroCutScene> {
 public:
  bool _isSelectingUpgradesForHuman2 = false;
  // After the second human the mission starts, else the second human's selection begins.
  std::function<void()> OnConfirm;
  // Back to the first human's selection.
  std::function<void()> OnBackToHuman1;

  static bool IsSelectingUpgradesForHuman2() {
    const Story3_IntroCutScene* intro = Instance();
    return intro != nullptr && intro->_isSelectingUpgradesForHuman2;
  }
  void OnUpgradeConfirmButtonClicked() {
    if (OnConfirm) OnConfirm();
  }
  void StartUpgradeSequenceForHuman1() {
    if (OnBackToHuman1) OnBackToHuman1();
  }
};
