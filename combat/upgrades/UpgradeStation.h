#pragma once
// The upgrade robot of the upgrade room. The player walks up and presses use:
// the robot turns to him, lifts him into its hand, moves his camera to a
// close-up and opens the upgrade menu. When the menu closes it plays the
// matching finish (welding an upgrade, making a clone, or the repair in which
// the damaged robot is burnt and a fresh clone takes over) and sets the
// player down in front of it. An armour-only station hands out armour instead
// of opening the menu. In co-op a replicated MultiplayerUpgradeBotController
// drives each station so that the server decides whom it holds.

#include <string>

#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class WorldTextRenderer;
class Template;
}  // namespace engine

class Character;
class FirstPersonMover;
class MultiplayerUpgradeBotController;
class RepairIncinerator;
class TweenMover;
class UpgradeDescription;

class UpgradeStation : public engine::Behaviour {
 public:
  // The id by which a co-op controller finds this station.
  int MultiplayerID = 0;
  // The station gives armour instead of opening the menu.
  bool IsArmorOnly = false;
  // The point the use prompt follows and activation distances are measured from.
  engine::Ref<engine::Transform> PressETarget;
  // The horizontal and the vertical distance limit (world units).
  float MaxActivationDistance = 3.0f;
  // Bools "GrabPlayer" and "HasUpgrades"; states "PerformUpgrade", "MakeClone", "PerformRepair".
  engine::Ref<engine::Animator> RobotAnimator;
  engine::Ref<TweenMover> RobotSpine;
  TweenHash FacePlayerHash;
  TweenHash FaceForwardHash;
  // The hand that holds the player and how long he glides into it.
  engine::Ref<engine::Transform> PlayerHandParent;
  float MoveToHandTime = 0.5f;
  // The close-up camera mount and the camera flight times.
  engine::Ref<engine::Transform> UpgradeCamera;
  float CameraMoveTime_Grab = 1.0f;
  float CameraMoveTime_Release = 0.5f;
  float CameraMoveTime_ReleaseAfterUpgrade = 0.5f;
  float CameraMoveTime_Clone = 1.0f;
  // The robot's sign: text standing in the world above the robot.
  engine::Ref<engine::WorldTextRenderer> UpgradeLabel;
  // Seconds after a release before the station grabs again.
  float WaitBetweenGrabs = 1.0f;
  // The held player's energy fill rate.
  float EnergyFillRateWhileInHands = 2.0f;
  // Where the repair clone is sent (read by the clone area).
  engine::Ref<engine::Transform> RepairCloneTargetLocation;
  engine::Ref<::RepairIncinerator> RepairIncinerator;
  // The on-screen use prompt, made under the UI root at start.
  static inline engine::Ref<engine::Template> UpgradePressETemplate;

  // The upgrade robot as the upgrade room places it: its press point, its
  // animated model (the "UpgradeRobot" animator and its events), spine, arm
  // and holding hand, the close-up camera mount, the repair clone's target
  // and the flame jet, facing `yaw` degrees.
  static UpgradeStation* Create(const engine::Vector3& position, float yaw, bool isArmorOnly = false);

  void ActivateUpgradeStation(FirstPersonMover* player);
  void PerformUpgradeAndimationAndReleasePlayer();
  void ReleasePlayerWithNoAnimation();
  void ReleasePlayerAfterUpgrade();
  void ReleasePlayerAfterClone() { ReleasePlayerAfterUpgrade(); }
  void ReparentPlayerCamera();
  void RepairStartFlameKilling();
  void RepairStopFlameKilling();
  void RepairDropAndKillPlayer();
  void RepairCreateAndSwitchToCloneCamera() { releasePlayerAndRestoreCamera(true); }
  void RepairCompleted();
  // Marks the tutorial of a newly bought weapon or ability for after the release.
  void ShowUpgradeSpecificTutorial(const UpgradeDescription* upgrade);
  void ServerReleaseAnyGrabbedPlayer();
  void ReleasePlayerIfDisconnected();

  FirstPersonMover* GetGrabbedPlayer() const { return _grabbedPlayer.get(); }
  bool IsHoldingPlayer() const { return _isHoldingPlayer; }
  // Held, attached and alive.
  bool HasLivingGrabbedPlayer() const;
  bool IsRepairInProgress() const { return _repairInProgress; }
  // For callers that mark a repair without a robot in the hand.
  void SetRepairInProgress(bool inProgress) { _repairInProgress = inProgress; }
  bool RepairHadArmor() const { return _repairHadArmor; }
  void UnsetRepairHadArmor() { _repairHadArmor = false; }
  FirstPersonMover* GetPlayerBeingRepaired() const { return _playerBeingRepaired.get(); }
  bool HasForceUpgrade() const { return IsArmorOnly; }
  bool IsMultiplayerServer() const;
  float GetHorizontalActivationDistanceToPlayer(const engine::Vector3& position) const;
  void SetMultiplayerController(MultiplayerUpgradeBotController* controller);
  MultiplayerUpgradeBotController* GetMultiplayerController() const { return _multiplayerController.get(); }
  // The use prompt (inactive until a player may use the station).
  engine::GameObject* GetUsePrompt() const { return _myUpgradePressE.get(); }
  // Whether a tutorial waits to be shown after the release.
  bool HasTutorialWaiting() const;
  // Whether the finish of the next release welds an upgrade.
  bool WillPlayUpgradeAnimation() const { return _playUpgradeAnimationOnUIClosed; }
  void SetPlayUpgradeAnimationOnUIClosed(bool play) { _playUpgradeAnimationOnUIClosed = play; }
  void StartReleasingPlayer() { startReleasingPlayerWithUpgradeBotAnimation(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void refreshUpgradeRobot();
  void refreshArmorOnlyRobot();
  bool notActivatable() const;
  bool getCanBeActivated(const Character* player) const;
  void onPlayerPressUseKey(FirstPersonMover* robot);
  void onRotationComplete();
  void onCameraMoved();
  void onUpgradeCompleted(UpgradeDescription* upgrade);
  void onAwaitingConfirmationChanged();
  void onUpgradeUIClosed();
  void onGameRestarted();
  void startReleasingPlayerWithUpgradeBotAnimation();
  void releasePlayerAndRestoreCamera(bool performedUpgrade);
  void showWaitingTutorial();
  void hidePrompt();
  void subscribe(bool add);

  engine::Ref<FirstPersonMover> _grabbedPlayer;
  bool _isHoldingPlayer = false;
  float _lastPlayerReleaseTime = -1000.0f;
  bool _playUpgradeAnimationOnUIClosed = false;
  bool _playCloneAnimationOnUIClosed = false;
  bool _playRepairAnimationOnUIClosed = false;
  bool _playRandomUpgradeSpeechOnUIClosed = false;
  bool _showBowTutorialOnClose = false;
  bool _showJetPackTutorialOnClose = false;
  bool _showKickTutorialOnClose = false;
  bool _showHammerTutorialOnClose = false;
  bool _showFlameBreathTutorialOnClose = false;
  bool _showAimTimeTutorialOnClose = false;
  engine::Ref<FirstPersonMover> _playerBeingRepaired;
  bool _repairInProgress = false;
  bool _repairHadArmor = false;
  engine::Ref<engine::GameObject> _myUpgradePressE;
  engine::Delegate<void()> _upgradeReleaseAction;
  engine::Ref<MultiplayerUpgradeBotController> _multiplayerController;
  bool _hasDisabledMainPlayerInputs = false;
  float _distanceToHideUseButton = 10.0f;
  bool _hasSubscribed = false;
};

// On the robot's animated model: the clips call these by name at set times,
// and each is relayed to the station.
class UpgradeRobotAnimator : public engine::Behaviour {
 public:
  engine::Ref<::UpgradeStation> UpgradeStation;

  void ReparentPlayerCamera();
  void StartWelding();
  void StopWelding() {}
  void ReleasePlayerAfterUpgrade();
  void ReleasePlayerAfterClone();
  void RepairCreateRepairClone();
  void RepairStartFlameKilling();
  void StopFlameKilling();
  void RepairDropAndKillPlayer();
  void RepairCreateAndSwitchToCloneCamera();
  void RepairSayRepairCompleted();

 protected:
  void Awake() override;
};
