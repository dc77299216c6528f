#pragma once
// A last-bot-standing upgrade-drop station, driven by its replicated
// UpgradeDropRobotState: it falls from the sky, lights up, and a robot that
// stands alone inside its outline for the claim time receives its upgrade
// group, welded on by the station's arm. Two or more robots inside contest
// it and stop the countdown. A station outside the arena's bounds is blasted
// by the automated lasers and explodes.
//
// The server decides every status change in its owner step (the robots in
// the claim area are listed by the server each step); every peer shows the
// status in its change handler: outline, beacon, icon, looks by rarity or
// contest, beam texts, countdown lights, sounds and the animator; clients
// count the claim down on the beams every frame. Spent is never written.

#include <string>
#include <vector>

#include "combat/upgrades/UpgradeTypeAndLevelList.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "net/schema/events/EntityEventListener.h"
#include "net/schema/states/UpgradeDropRobotState.h"

class Character;
class FirstPersonMover;
class UpgradeDropRobotStationLaserTarget;

enum class UpgradeDropRobotStationStatus : int {
  None = 0,
  Falling = 1,
  Available = 2,
  Contested = 3,
  UpgradeInProgress = 4,
  Spent = 5,
  Exploding = 6,
};

// One text on the station's beams.
class UpgradeDropRobotStationBeamText : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Label;
  int CountDownNumberRepetitions = 3;
  std::string CountdownSpaceText = " ";

  void SetText(const std::string& labelText);
  void SetColor(const engine::Color& color);
  // Nothing below 1; else the count, CountDownNumberRepetitions times, separated.
  void SetCountDownNumber(int count);
};

class UpgradeDropRobotStation : public EntityEventListener<IUpgradeDropRobotState> {
 public:
  // ---- the template's parts and tuning (data/templates/UpgradeDropRobotStation.json)
  engine::Ref<engine::Transform> FallingRoot;
  float TimeToFallFromSky = 3.0f;
  float TimeToClaimUpgrade = 5.0f;
  float TimeToClaimFinalUpgrade = 8.0f;
  float TimeToWaitAfterUpgradingToDestroy = 4.0f;
  float TimeBeforeCreditingUpgrade = 1.5f;
  std::vector<engine::Ref<engine::Renderer>> OutlineRenderers;
  std::vector<engine::Ref<engine::GameObject>> OutlinePosts;
  std::vector<engine::Ref<engine::Renderer>> RobotBoxRenderers;
  std::vector<engine::Ref<engine::Renderer>> CountdownLights;
  engine::Ref<engine::GameObject> Beacon;
  engine::Ref<UpgradeDropRobotStationLaserTarget> LaserTarget;
  engine::Ref<engine::Light> PointLight;
  engine::Ref<engine::Transform> IconParent;
  engine::Ref<engine::Transform> WeldingBeam;
  float WeldingTimeToLive = 0.6f;
  engine::Ref<engine::Transform> ArmInner;
  engine::Color LightColor_Common = engine::Color(0.4f, 0.8f, 1.0f, 1.0f);
  engine::Color LightColor_Rare = engine::Color(1.0f, 0.6f, 0.1f, 1.0f);
  engine::Color LightColor_Contested = engine::Color(1.0f, 0.1f, 0.1f, 1.0f);
  engine::Color BeamTextColor_Common = engine::Color(0.8f, 0.95f, 1.0f, 1.0f);
  engine::Color BeamTextColor_Rare = engine::Color(1.0f, 0.8f, 0.3f, 1.0f);
  engine::Color BeamTextColor_Contested = engine::Color(1.0f, 0.3f, 0.3f, 1.0f);
  std::shared_ptr<engine::Material> BeaconAvailableMaterial, BeaconNonPowerAvailableMaterial, BeaconContestedMaterial;
  std::shared_ptr<engine::Material> SidesAvailableMaterial_Rare, SidesAvailableMaterial_Common, SidesContestedMaterial;
  std::shared_ptr<engine::Material> RobotMaterial_Common, RobotMaterial_Rare, RobotMaterial_Contested;
  std::vector<engine::Ref<UpgradeDropRobotStationBeamText>> BeamTextLabels;

  // The attached entity's state; null when detached (a test may set a plain one).
  IUpgradeDropRobotState* state = nullptr;

  static void RegisterNetworkTemplate();
  static const engine::Template& MakeTemplate();

  // By the drop manager right after spawning.
  void SetUpgrades(const UpgradeTypeAndLevelList& upgradeList);
  const UpgradeTypeAndLevelList& GetUpgrades() const { return _upgrades; }
  // Only while the entity exists and is attached (a plain state counts in tests).
  bool IsStatus(UpgradeDropRobotStationStatus status) const;
  UpgradeDropRobotStationStatus GetStatus() const;
  bool IsDetached() const { return _isDetached; }

  // Server: explodes unless exploding, spent or upgrading.
  void OnTriggeredByAutoLaserArea();
  // The laser's blast went off here: the server removes the station after a
  // second; a client hides the falling part and plays "Exploding".
  void OnAutoLaserExplodedThis();
  // From the upgrading animation: the arm welds the served robot.
  void CreateWeldingEffect();

  // Server, each owner step: the robots standing in the claim area now (the
  // step empties the list when it ends).
  void AddRobotInDropArea(Character* robot);
  // One server step at server time `now`.
  void ServerStep(float now);
  // The robots inside the outline's box, listed by the server each step.
  void CollectRobotsInDropAreaServer();
  // The status handler (every peer).
  void RefreshStatus();
  // One client frame at server time `now`.
  void ClientFrame(float now);

  void Attached() override;
  void Detached() override;
  void SimulateOwner() override;

 protected:
  void Update() override;

 private:
  void setStatusServer(UpgradeDropRobotStationStatus status);
  void claimServer(FirstPersonMover* robot, float now);
  engine::Routine creditUpgradesAfterWait(std::string playerId);
  engine::Routine destroyAfterWait(float seconds);
  void startDestructionServer(float seconds);
  void applyLook(const std::shared_ptr<engine::Material>& beacon, const std::shared_ptr<engine::Material>& sides,
                 const std::shared_ptr<engine::Material>& robot, const engine::Color& light);
  void setBeamTexts(const std::string& text, const engine::Color& color);
  void setCountdownLights(int lit);
  void aimArm();
  void playSound(const char* clip);
  void setAnimatorBool(const char* name, bool value);
  void laserTarget();
  float claimTime() const;

  UpgradeTypeAndLevelList _upgrades;
  std::vector<engine::Ref<Character>> _robotsInDropArea;
  bool _isDetached = false;
  bool _hasBeenContested = false;
  bool _hasPlayedContestedDialogue = false;
  bool _hasPlayedThreeOrMoreDialogue = false;
  engine::Ref<engine::Animator> _animator;
  bool _isWaitingForDestruction = false;
  float _timeStartedFalling = 0.0f;
  int _secondsWaitedLastFrame = -1;
  engine::Ref<engine::GameObject> _iconInstance;
  bool _hasPlacedIcon = false;
  float _timeToHideWeldingBeam = -1.0f;
  bool _isWaitingForState = false;
  bool _hasAddedCallbacks = false;
  bool _hasShownCountdownNumbers = false;
};
