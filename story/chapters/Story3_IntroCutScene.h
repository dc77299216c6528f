#pragma once
// The start of chapter three in the hideout. On the chapter's first start a
// cutscene shows both escaped humans' robots; then each human chooses his
// upgrades in turn on the upgrade screen (the first, then the second, with a
// way back to the first), and the mission starts: the first human is built
// as the player's robot at his outside-arena spawn point and, five seconds
// later, the second as the ally. Once the fleet beacon has been entered the
// cutscene is skipped and the spawned robots simply start.

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine
class FirstPersonMover;

class Story3_IntroCutScene : public Singleton<Story3_IntroCutScene> {
 public:
  // The cutscene's own camera.
  engine::Ref<engine::Camera> Camera;
  // State "Intro", flag "UpgradingSecondRobot".
  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::Transform> FirstHumanContainer;
  engine::Ref<engine::Transform> SecondHumanContainer;

  // The upgrade screen edits the second human.
  bool _isSelectingUpgradesForHuman2 = false;

  Story3_IntroCutScene();

  static bool IsSelectingUpgradesForHuman2() {
    const Story3_IntroCutScene* intro = Instance();
    return intro != nullptr && intro->_isSelectingUpgradesForHuman2;
  }
  // Key frames of the intro.
  void StartIntroMusic();
  void RefreshHideoutRobotAnimations();
  void SetCitySkybox();
  void SetIndoorSkybox();
  // From the intro's animation, and the upgrade screen's story back button.
  void StartUpgradeSequenceForHuman1();
  void StartUpgradeSequenceForHuman2();
  // The upgrade screen's confirm button.
  void OnUpgradeConfirmButtonClicked();

  FirstPersonMover* GetFirstHumanRobot() const { return _firstHumanRobot.get(); }
  FirstPersonMover* GetSecondHumanRobot() const { return _secondHumanRobot.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onGameRestarted();
  void startMission();
  void setSkillPointsForCurrentHuman();
  engine::Routine openUpgradeScreenAfter(float wait);
  // Runs on the cutscene manager: this object is gone by then.
  static engine::Routine spawnAllyAfter(float wait);
  void openUpgradeScreen();
  void setUpgradingSecondRobot(bool value);

  engine::Ref<FirstPersonMover> _firstHumanRobot;
  engine::Ref<FirstPersonMover> _secondHumanRobot;
  bool _hasAddedEventListeners = false;
};
