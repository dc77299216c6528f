/*
 * Runs a robot that takes hold of a player, opens the upgrade menu or hands out armor, plays a
 * finish and lets go. A key press leads to ActivateUpgradeStation, the end of the spine's turn to
 * onRotationComplete, and the end of the camera flight to onCameraMoved. Purchases made meanwhile
 * only set flags; onUpgradeUIClosed leads to the code that reads them and picks a clone, repair,
 * upgrade or plain release. Clip events come back through UpgradeRobotAnimator, which forwards
 * them to the station. _isHoldingPlayer and _grabbedPlayer carry the hold from grab to release.
 */
#include "combat/upgrades/UpgradeStation.h"

#include <cmath>

#include "combat/abilities/EnergySource.h"
#include "combat/upgrades/MultiplayerUpgradeBotController.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/util/TweenMover.h"
#include "engine/Log.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/WorldTextRenderer.h"
#include "flow/CloneManager.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/progression/ChallengeManager.h"
#include "input/InputManager.h"
#include "input/TouchControlsUI.h"
#include "modes/ArenaCoopManager.h"
#include "net/schema/events/ClientRequestsUpgradeBotRelease.h"
#include "online/MultiplayerLoginManager.h"
#include "platform/ArpuManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/RepairIncinerator.h"
#include "story/chapters/MoveLocalToZero.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/photo/PhotoManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/TutorialOverlay.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "voxels/bodyparts/ArmorManager.h"

namespace {

UpgradeUI* upgradeMenu() {
  const GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->UpgradeUI.get() : nullptr;
}

void playGlobal(std::string_view clipName) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return;
  if (const auto* clips = library->GetAudioClips(clipName)) audio->PlayClipGlobal(clips);
}

// Leaves height out: offsets of 3 in x and 4 in z give 5, whatever the two y values are.
float horizontalDistance(const engine::Vector3& a, const engine::Vector3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The yaw in degrees of the direction from `from` to `to` (0 along +z, clockwise seen from above).
float yawTowards(const engine::Vector3& from, const engine::Vector3& to) {
  // The x offset goes in first, which puts zero on +z: a target straight along +x gives atan2(1,
  // 0), 90 degrees, and one along -z gives 180.
  return std::atan2(to.x - from.x, to.z - from.z) * engine::Mathf::Rad2Deg;
}

bool isCoopClient() { return GameModeManager::IsCoop() && engine::net::Network::IsClient(); }

}  // namespace

// ---- the robot ---------------------------------------------------------------

UpgradeStation* UpgradeStation::Create(const engine::Vector3& position, float yaw, bool isArmorOnly) {
  engine::GameObject* root = engine::GameObject::Create(isArmorOnly ? "ArmorStation" : "UpgradeStation");
  // Stays inactive until the references below are set, so the station is switched on fully wired.
  root->SetActive(false);
  root->transform()->SetPositionAndRotation(position, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
  auto child = [](engine::Transform* parent, const char* name, const engine::Vector3& local) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    object->transform()->SetLocalPosition(local);
    return object;
  };
  // Activation distance is measured from this point, 1.6 units in front of the robot, and not from
  // the robot's centre.
  engine::GameObject* press = child(root->transform(), "PressETarget", engine::Vector3(0.0f, 1.0f, 1.6f));
  engine::GameObject* model = child(root->transform(), "Model", engine::Vector3::zero());
  engine::GameObject* spine = child(model->transform(), "Spine", engine::Vector3(0.0f, 2.2f, 0.0f));
  engine::GameObject* arm = child(spine->transform(), "ArmR", engine::Vector3(0.9f, 0.9f, 0.4f));
  engine::GameObject* hand = child(arm->transform(), "Hand", engine::Vector3(0.0f, -1.1f, 1.2f));
  child(spine->transform(), "Head", engine::Vector3(0.0f, 1.3f, 0.0f));
  // The sign floats above the robot's head, read by a player in front of it.
  engine::GameObject* sign = child(model->transform(), "Sign", engine::Vector3(0.0f, 4.6f, 0.2f));
  sign->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 180.0f, 0.0f));
  auto* label = sign->AddComponent<engine::WorldTextRenderer>();
  label->SetLineHeight(0.45f);
  label->SetColor(engine::Color(1.0f, 0.86f, 0.3f, 1.0f));
  engine::GameObject* camera = child(root->transform(), "UpgradeCamera", engine::Vector3(0.6f, 3.2f, 4.2f));
  // The mount stands 4.2 units in front and is turned by 180 degrees, so it looks back at the
  // robot and the player in its hand.
  camera->transform()->SetLocalEulerAngles(engine::Vector3(12.0f, 180.0f, 0.0f));
  engine::GameObject* cloneTarget = child(root->transform(), "RepairCloneTarget", engine::Vector3(0.0f, 0.0f, 4.0f));
  engine::GameObject* jet = child(root->transform(), "Incinerator", engine::Vector3(-0.8f, 2.0f, 1.0f));
  engine::GameObject* flame = child(jet->transform(), "FlameJet", engine::Vector3::zero());
  flame->SetActive(false);
  auto* incinerator = jet->AddComponent<::RepairIncinerator>();
  incinerator->FlameJetParticleSystem = flame->AddComponent<engine::ParticleSystem>();
  auto* animator = model->AddComponent<engine::Animator>(engine::AnimationLibrary::LoadController("UpgradeRobot"));
  auto* station = root->AddComponent<UpgradeStation>();
  station->IsArmorOnly = isArmorOnly;
  station->PressETarget = press->transform();
  station->RobotAnimator = animator;
  station->RobotSpine = spine->AddComponent<TweenMover>();
  station->FacePlayerHash.TimeToTravel = 0.35f;
  station->FaceForwardHash.TimeToTravel = 0.5f;
  // Both turns must be local: ActivateUpgradeStation subtracts the station's own yaw from the
  // angle it passes, and the way back is a turn to zero, which means "straight ahead" only
  // relative to the station.
  station->FacePlayerHash.IsLocal = true;
  station->FaceForwardHash.IsLocal = true;
  station->PlayerHandParent = hand->transform();
  station->UpgradeCamera = camera->transform();
  station->RepairCloneTargetLocation = cloneTarget->transform();
  station->RepairIncinerator = incinerator;
  station->UpgradeLabel = label;
  // Sits on the model beside the Animator, whose clip events it passes on to the station.
  model->AddComponent<UpgradeRobotAnimator>()->UpgradeStation = station;
  root->SetActive(true);
  return station;
}

// ---- lifecycle ---------------------------------------------------------------

void UpgradeStation::Start() {
  // In the level editor the station listens to no events, so it ignores the use key; its look is
  // still set once by the refresh below.
  if (!GameFlowManager::IsInEditorMode()) subscribe(true);
  engine::Transform* uiParent = nullptr;
  if (const GameUIRoot* root = GameUIRoot::Instance()) uiParent = root->InstantiatedUIObject.get();
  engine::GameObject* prompt = nullptr;
  if (UpgradePressETemplate) {
    prompt = engine::Instantiate(*UpgradePressETemplate, uiParent);
  } else {
    // Without a template an empty object stands in, so the show and hide steps in Update work
    // unchanged, with nothing to see.
    prompt = engine::GameObject::Create("UpgradePressE");
    if (uiParent != nullptr) prompt->transform()->SetParent(uiParent, false);
  }
  prompt->SetActive(false);
  _myUpgradePressE = prompt;
  refreshUpgradeRobot();
}

// The prompt hangs under the UI root and not under the station, so disabling the station would
// leave it on screen.
void UpgradeStation::OnDisable() { hidePrompt(); }

// Undoes what reaches outside this object: the listeners bound to this pointer, the prompt under
// the UI root, and the controller's link back to the station.
void UpgradeStation::OnDestroy() {
  subscribe(false);
  if (_myUpgradePressE) engine::Destroy(_myUpgradePressE.get());
  _myUpgradePressE = nullptr;
  if (_multiplayerController) _multiplayerController->UnbindStation(this);
}

// Adds or removes the listeners, and does nothing when the wanted state is already reached, so
// OnDestroy may call it even if Start never subscribed. The delegates are built anew on each call,
// so removal depends on an equal object and method being recognised as the same listener. A new
// event needs a line in both branches.
void UpgradeStation::subscribe(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || add == _hasSubscribed) return;
  using Plain = engine::Delegate<void()>;
  const Plain refresh = Plain::Bind(this, &UpgradeStation::refreshUpgradeRobot);
  const Plain refreshArmor = Plain::Bind(this, &UpgradeStation::refreshArmorOnlyRobot);
  const Plain restarted = Plain::Bind(this, &UpgradeStation::onGameRestarted);
  const Plain awaiting = Plain::Bind(this, &UpgradeStation::onAwaitingConfirmationChanged);
  const auto completed = engine::Delegate<void(UpgradeDescription*)>::Bind(this, &UpgradeStation::onUpgradeCompleted);
  const auto pressed = engine::Delegate<void(FirstPersonMover*)>::Bind(this, &UpgradeStation::onPlayerPressUseKey);
  if (add) {
    events->AddEventListener(GlobalEvents::AvailableSkillPointsChanged, refresh);
    events->AddEventListener(GlobalEvents::MultiplayerSkillPointsUpdated, refresh);
    events->AddEventListener(GlobalEvents::UILanguageChanged, refresh);
    events->AddEventListener(GlobalEvents::ArenaLiftArrivedAtArena, refreshArmor);
    events->AddEventListener(GlobalEvents::SectionMadeVisible, refreshArmor);
    events->AddEventListener(GlobalEvents::GameRestarted, restarted);
    events->AddEventListener<UpgradeDescription*>(GlobalEvents::UpgradeCompleted, completed);
    events->AddEventListener(GlobalEvents::MultiplayerUpgradesAwaitingServerConfirmationChanged, awaiting);
    events->AddEventListener<FirstPersonMover*>(GlobalEvents::PlayerPressUseKey, pressed);
  } else {
    events->RemoveEventListener(GlobalEvents::AvailableSkillPointsChanged, refresh);
    events->RemoveEventListener(GlobalEvents::MultiplayerSkillPointsUpdated, refresh);
    events->RemoveEventListener(GlobalEvents::UILanguageChanged, refresh);
    events->RemoveEventListener(GlobalEvents::ArenaLiftArrivedAtArena, refreshArmor);
    events->RemoveEventListener(GlobalEvents::SectionMadeVisible, refreshArmor);
    events->RemoveEventListener(GlobalEvents::GameRestarted, restarted);
    events->RemoveEventListener<UpgradeDescription*>(GlobalEvents::UpgradeCompleted, completed);
    events->RemoveEventListener(GlobalEvents::MultiplayerUpgradesAwaitingServerConfirmationChanged, awaiting);
    events->RemoveEventListener<FirstPersonMover*>(GlobalEvents::PlayerPressUseKey, pressed);
    // This one has no partner above, because ActivateUpgradeStation adds it once per grab. It may
    // still be waiting if the station is destroyed while the menu is open.
    events->RemoveEventListener(GlobalEvents::UpgradeUIClosed, Plain::Bind(this, &UpgradeStation::onUpgradeUIClosed));
  }
  _hasSubscribed = add;
}

// ---- the robot's look ----------------------------------------------------------

void UpgradeStation::refreshUpgradeRobot() {
  // Stays false in modes without an upgrade bot. An armor-only station counts as having something
  // to offer without asking the manager; the others ask what the local player can buy, so in co-op
  // the sign may differ from one machine to the next.
  bool hasUpgrades = false;
  if (GameModeManager::IsUpgradeBotUsed()) {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    hasUpgrades = IsArmorOnly || (upgrades != nullptr && upgrades->HasAnyUpgradesAvailable(
                                                             MultiplayerLoginManager::GetLocalPlayFabIDForUpgrades()));
  }
  if (engine::Animator* animator = RobotAnimator.get(); animator != nullptr && animator->isActiveAndEnabled())
    animator->SetBool("HasUpgrades", hasUpgrades);
  if (engine::WorldTextRenderer* label = UpgradeLabel.get()) {
    // The sign is blank during a hold, which is why a grab and a release both refresh it after
    // changing the flag.
    if (_isHoldingPlayer) {
      label->SetText(std::string());
    } else {
      const char* key = IsArmorOnly ? "Want Armor?" : (hasUpgrades ? "Upgrade Available!" : "Go Fight!");
      label->SetText(LocalizationManager::GetTranslatedString(key, -1));
    }
  }
}

// Lets the lift and section events pass the other stations by. It matters because
// refreshUpgradeRobot skips an inactive animator: a station in a section that was hidden can get
// its flag only once it is shown.
void UpgradeStation::refreshArmorOnlyRobot() {
  if (IsArmorOnly) refreshUpgradeRobot();
}

// ---- who may use it ------------------------------------------------------------

bool UpgradeStation::notActivatable() const {
  // Answers the part of the question that does not depend on where the player stands; Update and
  // the use key both ask it before getCanBeActivated.
  if (!gameObject()->activeInHierarchy() || GameFlowManager::IsInEditorMode() || !GameModeManager::IsUpgradeBotUsed())
    return true;
  // The co-op deadline is checked against the network server's time and not the local clock, so
  // that machines judge it by the same time.
  if (const ArenaCoopManager* coop = ArenaCoopManager::Instance();
      coop != nullptr && coop->IsTooLateToGetUpgrades(TimeManager::GetNetworkServerTime()))
    return true;
  const GameFlowManager* flow = GameFlowManager::Instance();
  const bool roundStarted = flow != nullptr && flow->HasRoundStarted();
  // Once the round has started a plain station is closed, while armor-only stations and those in
  // co-op or adventure levels stay usable.
  return roundStarted && !IsArmorOnly && !GameModeManager::IsCoop() && !GameModeManager::IsAdventureLevel();
}

float UpgradeStation::GetHorizontalActivationDistanceToPlayer(const engine::Vector3& position) const {
  const engine::Transform* target = PressETarget ? PressETarget.get() : transform();
  return horizontalDistance(target->position(), position);
}

// The part that depends on the player. Horizontal distance and height are tested separately, and
// both must be below the limit: with a limit of 3, a player 2.9 away and 2.9 higher passes,
// although the straight line is about 4.1. An enabled cursor blocks the grab as well.
bool UpgradeStation::getCanBeActivated(const Character* player) const {
  if (player == nullptr || _isHoldingPlayer || _grabbedPlayer) return false;
  const engine::Vector3 position = player->transform()->position();
  const engine::Transform* target = PressETarget ? PressETarget.get() : transform();
  const float horizontal = GetHorizontalActivationDistanceToPlayer(position);
  if (horizontal >= MaxActivationDistance) return false;
  if (std::fabs(target->position().y - position.y) >= MaxActivationDistance) return false;
  if (const InputManager* input = InputManager::Instance(); input != nullptr && input->IsCursorEnabled()) return false;
  // A pause after each release. ReleasePlayerAfterUpgrade puts the player down right in front of
  // the robot, where he could otherwise be grabbed again at once. With a release at 10 and a wait
  // of 2, the station opens just after 12.
  if (engine::Time::time() <= _lastPlayerReleaseTime + WaitBetweenGrabs) return false;
  if (!GameModeManager::IsCoop()) return true;
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (upgrades == nullptr) return true;
  // In co-op the nearest active station wins, so that one key press does not start two grabs. Only
  // distance is compared, so a nearer station that is busy still keeps this one closed. The test
  // is strict: at exactly equal distances neither blocks the other.
  for (const engine::Ref<UpgradeStation>& other : upgrades->CoopUpgradeStations) {
    if (!other || other.get() == this || !other->gameObject()->activeInHierarchy()) continue;
    if (other->GetHorizontalActivationDistanceToPlayer(position) < horizontal) return false;
  }
  return true;
}

// A waiting overlay blocks the next grab by use key and makes the release schedule
// showWaitingTutorial.
bool UpgradeStation::HasTutorialWaiting() const {
  return _showBowTutorialOnClose || _showJetPackTutorialOnClose || _showKickTutorialOnClose ||
         _showHammerTutorialOnClose || _showFlameBreathTutorialOnClose || _showAimTimeTutorialOnClose;
}

void UpgradeStation::hidePrompt() {
  if (_myUpgradePressE) _myUpgradePressE->SetActive(false);
}

void UpgradeStation::Update() {
  if (notActivatable()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  FirstPersonMover* player = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  if (player == nullptr) return;
  const bool canBeActivated = getCanBeActivated(player);
  const bool touch = InputManager::CurrentInterfaceMode() == InterfaceInputMode::TouchControls;
  // On touch screens the shared use button replaces the prompt. Its range is tested in three
  // dimensions from the station's root, unlike the horizontal test from PressETarget, and the same
  // limit is passed on below for hiding the button again.
  if (touch) {
    if (!canBeActivated) return;
    hidePrompt();
    const engine::Vector3 offset = transform()->position() - player->transform()->position();
    if (offset.magnitude() >= _distanceToHideUseButton) return;
    const GameUIRoot* root = GameUIRoot::Instance();
    TouchControlsUI* touchControls = root != nullptr ? root->TouchControlsUI.get() : nullptr;
    if (touchControls == nullptr) return;
    // Outside co-op a button that is already showing is left alone, as something else may be using
    // it. In co-op it is set again on each pass, so it can move to another station when that one
    // becomes the nearest.
    if (!GameModeManager::IsCoop() && (touchControls->IsUseButtonActive() || ArpuManager::ShouldBlockUpgradeStation()))
      return;
    engine::Debug::Log("Setting use button active");
    touchControls->SetUseButtonVisible(true, nullptr);
    touchControls->SetUseButtonFollowTarget(PressETarget ? PressETarget.get() : transform());
    touchControls->HideUseButtonIfPlayerGoesTooFarAway(player, this, _distanceToHideUseButton);
    return;
  }
  if (!_myUpgradePressE) return;
  if (!canBeActivated) {
    hidePrompt();
    return;
  }
  // Stops here while the prompt is up, so the "Show" animation starts once per appearance and not
  // on each frame.
  if (_myUpgradePressE->activeSelf()) return;
  _myUpgradePressE->SetActive(true);
  if (engine::Animator* animator = _myUpgradePressE->GetComponent<engine::Animator>()) animator->Play("Show");
}

// ---- the grab ------------------------------------------------------------------

void UpgradeStation::onPlayerPressUseKey(FirstPersonMover* robot) {
  // Network clients never grab: the server's replicated state does.
  if (engine::net::Network::IsClient()) return;
  // The event reaches each subscribed station, so each one must find out for itself whether this
  // robot is within its reach.
  if (robot == nullptr || notActivatable()) return;
  if (!getCanBeActivated(robot) || HasTutorialWaiting() || !robot->IsAlive()) return;
  ActivateUpgradeStation(robot);
}

// False in single player, where no controller is set, and on clients, so code guarded by it runs
// only where the grab state is decided.
bool UpgradeStation::IsMultiplayerServer() const { return _multiplayerController && engine::net::Network::IsServer(); }

// Starts the hold and makes no range or busy check of its own; onPlayerPressUseKey has done both
// before it calls. Menu and cursor are touched only for the main player, while the robot's own
// state is prepared for whoever is grabbed.
void UpgradeStation::ActivateUpgradeStation(FirstPersonMover* player) {
  if (player == nullptr) return;
  if (IsMultiplayerServer()) _multiplayerController->OnServerGrabbedPlayer(player);
  _grabbedPlayer = player;
  _isHoldingPlayer = true;
  // Purchase events reach all subscribed stations, so a purchase made at another one may have left
  // this set.
  _playUpgradeAnimationOnUIClosed = false;
  if (player->IsMainPlayer()) {
    if (PhotoManager* photo = PhotoManager::Instance()) photo->_isPhotoModeActivatable = false;
    if (GameUIRoot* root = GameUIRoot::Instance()) {
      root->SetEscMenuDisabled(true);
      root->SetCursorEnabledLockedOn(true);
    }
    // Remembers that this station took the inputs, so the release gives back only what was taken
    // here.
    _hasDisabledMainPlayerInputs = true;
  }
  player->PauseRotationSmoothing();
  // Input held at the moment of the grab would otherwise carry on in the robot's grip, so jet
  // pack, attack and a drawn arrow are all ended by hand.
  player->SetJetPackKeyHeld(false);
  player->SetJetpackEngaged(false);
  player->SetPlayerStartedAttack(false);
  player->SetAttackKeyHeld(false);
  if (player->IsArrowNocked()) player->CancelArrowDrawn();
  refreshUpgradeRobot();
  if (engine::Animator* animator = RobotAnimator.get()) animator->SetBool("GrabPlayer", true);

  // Brings the turn into the range above -180 up to 180, so the spine takes the short way round.
  // With the player at bearing 10 and the station at yaw 350 the difference is -340, which becomes
  // 20. With the player at -90 and the station at 0 it goes to 270 and back to -90, a quarter turn
  // to the other side.
  float d = yawTowards(transform()->position(), player->transform()->position()) - transform()->eulerAngles().y;
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  const auto rotated = engine::Delegate<void()>::Bind(this, &UpgradeStation::onRotationComplete);
  // The next step waits for the turn to end; without a spine it runs at once, so the grab does not
  // stall.
  if (RobotSpine) {
    RobotSpine->RotateTo(engine::Vector3(0.0f, d, 0.0f), FacePlayerHash, rotated);
  } else {
    onRotationComplete();
  }
  // Registered for one call per grab, so a station that has grabbed nobody does not react when the
  // menu closes. An armor-only station opens no menu and schedules onUpgradeUIClosed itself, and
  // on a multiplayer server the release runs through the controller.
  if (!IsArmorOnly && !IsMultiplayerServer()) {
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->AddEventListenerOnce(GlobalEvents::UpgradeUIClosed,
                                   engine::Delegate<void()>::Bind(this, &UpgradeStation::onUpgradeUIClosed));
  }
  if (player->IsMainPlayer()) {
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::PlayerGrabbedForUpgrade);
  }
}

// Second step of the grab. The turn takes time, so the player may have gone or died since. A dead
// or detached one is let go without a finish, and on a server the controller is told before the
// local hold is dropped; a living one is hung on the hand.
void UpgradeStation::onRotationComplete() {
  FirstPersonMover* player = _grabbedPlayer.get();
  if (player == nullptr) return;
  if (!player->IsAttachedAndAlive()) {
    if (IsMultiplayerServer()) _multiplayerController->ServerReleaseGrabbedPlayer(false);
    if (RobotSpine) RobotSpine->RotateTo(engine::Vector3::zero(), FaceForwardHash);
    ReleasePlayerWithNoAnimation();
    return;
  }
  engine::Transform* hand = PlayerHandParent ? PlayerHandParent.get() : transform();
  // The parent must be set before the glide starts, because the glide brings the local position to
  // zero, and that is the hand only once the player is its child.
  player->transform()->SetParent(hand, true);
  player->PlayGrabbedForUpgradeAnimation();
  // Cleared a second time since ActivateUpgradeStation: movement is simulated until the call below
  // disables it, so keys may have been pressed during the turn.
  player->SetJetPackKeyHeld(false);
  player->SetJetpackEngaged(false);
  player->SetPlayerStartedAttack(false);
  player->SetAttackKeyHeld(false);
  player->SetMovementSimulationDisabled(true);
  // The component stays on the player and is used again at his next grab.
  MoveLocalToZero* glide = player->gameObject()->GetComponent<MoveLocalToZero>();
  if (glide == nullptr) glide = player->gameObject()->AddComponent<MoveLocalToZero>();
  glide->StartMoving(MoveToHandTime);
  if (RobotSpine) RobotSpine->RotateTo(engine::Vector3::zero(), FaceForwardHash);
  // Lasts until startReleasingPlayerWithUpgradeBotAnimation sets the override back to nullopt.
  if (EnergySource* energy = player->GetEnergySource()) energy->SetFillRateOverride(EnergyFillRateWhileInHands);
  // A robot without its animated model goes on as its grab clip would.
  if (!RobotAnimator) ReparentPlayerCamera();
}

// Third step, called by the grab clip, or directly when there is no animator. For a robot that is
// not the main player it does nothing, so onCameraMoved, and with it the menu, is reached only on
// the machine whose own player is held.
void UpgradeStation::ReparentPlayerCamera() {
  FirstPersonMover* player = _grabbedPlayer.get();
  if (player == nullptr || !player->IsMainPlayer()) return;
  if (player->GetPlayerCamera() == nullptr) {
    // No camera to fly (a robot without its camera holder): straight on.
    onCameraMoved();
    return;
  }
  engine::Transform* mount = UpgradeCamera ? UpgradeCamera.get() : transform();
  player->ReparentCamera(mount, CameraMoveTime_Grab, true,
                         engine::Delegate<void()>::Bind(this, &UpgradeStation::onCameraMoved));
  player->PlayGrabbedForUpgradeCameraAnimation();
}

// Last step of the grab. A plain station opens the menu and waits for it to close. An armor-only
// one has no menu, so it prepares the gift, sets the finish and schedules the close itself.
void UpgradeStation::onCameraMoved() {
  if (!IsArmorOnly) {
    if (UpgradeUI* menu = upgradeMenu()) menu->Show(false, false, false);
    return;
  }
  playGlobal("UpgradeButtonClicked");
  // The action keeps its own reference to the player and tests it when it runs, since he may be
  // gone by then. It runs in releasePlayerAndRestoreCamera, so the armor appears after the
  // finishing clip and not before.
  engine::Ref<FirstPersonMover> held = _grabbedPlayer;
  _upgradeReleaseAction = [held]() {
    if (ArmorManager* armor = ArmorManager::Instance(); armor != nullptr && held) armor->ApplyArmorTo(held.get(), true);
  };
  // No purchase event will come to set this, and without it the close would end in a plain
  // release.
  _playUpgradeAnimationOnUIClosed = true;
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const float delay = upgrades != nullptr ? upgrades->CloseUIDelay : 0.0f;
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
    scheduler->Schedule(engine::Delegate<void()>::Bind(this, &UpgradeStation::onUpgradeUIClosed), delay);
}

// ---- what the finish will be -----------------------------------------------------

void UpgradeStation::onUpgradeCompleted(UpgradeDescription* upgrade) {
  if (upgrade == nullptr) return;
  // Only notes the finish. The flags are read later in the order clone, repair, upgrade, so a
  // Jetpack followed by a Clone sets two of them and still ends with the clone clip.
  if (upgrade->UpgradeType == UpgradeType::Clone) {
    _playCloneAnimationOnUIClosed = true;
  } else if (upgrade->UpgradeType == UpgradeType::Repair) {
    _playRepairAnimationOnUIClosed = true;
  } else {
    _playUpgradeAnimationOnUIClosed = true;
  }
  if (ChallengeManager::CurrentChallengeHasModifier(GameplayModifierType::UpgradesAreRandom))
    _playRandomUpgradeSpeechOnUIClosed = true;
  // The holding station teaches what was just bought.
  if (_isHoldingPlayer) ShowUpgradeSpecificTutorial(upgrade);
}

// An online purchase is at first only a request, and the menu may close before the server confirms
// it. A change in the pending list therefore counts as a reason for the upgrade finish.
void UpgradeStation::onAwaitingConfirmationChanged() { _playUpgradeAnimationOnUIClosed = true; }

// Shows nothing yet: the overlay would cover the menu, so it only notes which one is due after the
// release. Types without a case have no overlay, and one that the settings list as seen is not
// noted again.
void UpgradeStation::ShowUpgradeSpecificTutorial(const UpgradeDescription* upgrade) {
  const SettingsManager* settings = SettingsManager::Instance();
  if (upgrade == nullptr || settings == nullptr) return;
  switch (upgrade->UpgradeType) {
    case UpgradeType::BowUnlock:
      if (!settings->HasSeenTutorialOverlayBow()) _showBowTutorialOnClose = true;
      break;
    case UpgradeType::Jetpack:
      if (!settings->HasSeenJetpackTutorial()) _showJetPackTutorialOnClose = true;
      break;
    case UpgradeType::KickUnlock:
      if (!settings->HasSeenKickTutorial()) _showKickTutorialOnClose = true;
      break;
    case UpgradeType::Hammer:
      if (!settings->HasSeenHammerTutorial()) _showHammerTutorialOnClose = true;
      break;
    case UpgradeType::FlameBreath:
      if (!settings->HasSeenFlameBreathTutorial()) _showFlameBreathTutorialOnClose = true;
      break;
    case UpgradeType::AimTime:
      if (!settings->HasSeenAimTimeTutorial()) _showAimTimeTutorialOnClose = true;
      break;
    default: break;
  }
}

// ---- the release -------------------------------------------------------------------

void UpgradeStation::onUpgradeUIClosed() {
  FirstPersonMover* player = _grabbedPlayer.get();
  // On a co-op client the server decides when the hold ends. The client asks for the release and
  // returns without letting go, and a close in any other grab state sends nothing.
  if (isCoopClient() && player != nullptr && player->IsMainPlayer()) {
    if (_multiplayerController &&
        _multiplayerController->GetGrabState() == MultiplayerUpgradeBotGrabState::HasGrabbedPlayer) {
      ClientRequestsUpgradeBotRelease::Post(engine::net::GlobalTargets::OnlyServer,
                                            engine::net::Delivery::ReliableOrdered, _playUpgradeAnimationOnUIClosed);
      // The wish for the finish has travelled with the request, so it must not also start one here
      // later.
      _playUpgradeAnimationOnUIClosed = false;
    }
    return;
  }
  startReleasingPlayerWithUpgradeBotAnimation();
}

// For callers that want the upgrade finish without a purchase having been noted here. A waiting
// clone or repair flag still takes precedence.
void UpgradeStation::PerformUpgradeAndimationAndReleasePlayer() {
  _playUpgradeAnimationOnUIClosed = true;
  startReleasingPlayerWithUpgradeBotAnimation();
}

void UpgradeStation::ReleasePlayerWithNoAnimation() { releasePlayerAndRestoreCamera(false); }

// Chooses one finish and clears its flag before starting it, so it cannot play again at the next
// close. With an animator, the clip's events carry out the rest; with no flag set, the player is
// released at once.
void UpgradeStation::startReleasingPlayerWithUpgradeBotAnimation() {
  FirstPersonMover* player = _grabbedPlayer.get();
  if (player == nullptr) {
    // The player vanished during the hold; the station must still be freed, or it would refuse all
    // later grabs.
    if (_isHoldingPlayer) ReleasePlayerWithNoAnimation();
    return;
  }
  if (EnergySource* energy = player->GetEnergySource()) energy->SetFillRateOverride(std::nullopt);
  // The cursor is given back now, before a clip that takes some time. The flag stays set, because
  // the escape menu and photo mode are restored only in releasePlayerAndRestoreCamera.
  if (_hasDisabledMainPlayerInputs) {
    if (GameUIRoot* root = GameUIRoot::Instance()) {
      root->SetCursorEnabledLockedOn(false);
      root->RefreshCursorEnabled();
    }
  }
  engine::Animator* animator = RobotAnimator.get();
  if (_playCloneAnimationOnUIClosed) {
    _playCloneAnimationOnUIClosed = false;
    // Dropped along with the clone flag, or an upgrade bought in the same visit would leave a
    // second finish for the next one.
    _playUpgradeAnimationOnUIClosed = false;
    player->RestoreCameraAnimation();
    player->MovePlayerCameraBack(CameraMoveTime_Clone);
    if (animator != nullptr) {
      animator->Play("MakeClone");
    } else {
      // Without an animator no clip event will come, so the step the clip would trigger is called
      // directly.
      ReleasePlayerAfterClone();
    }
    return;
  }
  if (_playRepairAnimationOnUIClosed) {
    // Kept apart from _grabbedPlayer, which the release clears: the flames and the kill still need
    // the old body afterwards, until RepairCompleted.
    _playerBeingRepaired = player;
    _repairInProgress = true;
    _playRepairAnimationOnUIClosed = false;
    _playUpgradeAnimationOnUIClosed = false;
    // The repair ends in the death of this body, so its immunity has to go first.
    player->MakeNotImmuneToDamage();
    // Noted now, while the old body is still whole.
    _repairHadArmor = ArmorManager::HasAnyArmor(player);
    player->RestoreCameraAnimation();
    if (animator != nullptr) animator->Play("PerformRepair");
    return;
  }
  if (_playUpgradeAnimationOnUIClosed) {
    _playUpgradeAnimationOnUIClosed = false;
    if (animator != nullptr) {
      animator->Play("PerformUpgrade");
    } else {
      ReleasePlayerAfterUpgrade();
    }
    return;
  }
  ReleasePlayerWithNoAnimation();
}

// Puts the player down in front of the station, facing it, at the horizontal distance he had in
// the hand. With the station at the origin, yaw 90 and a distance of 2, he ends at x 2, z 0 with
// yaw 270.
void UpgradeStation::ReleasePlayerAfterUpgrade() {
  FirstPersonMover* player = _grabbedPlayer.get();
  if (player == nullptr) return;
  const engine::Vector3 stationPosition = transform()->position();
  // Must be measured before the rollback and the release, which may both move him.
  const float r = horizontalDistance(player->transform()->position(), stationPosition);
  player->transform()->SetEulerAngles(engine::Vector3(0.0f, transform()->eulerAngles().y + 180.0f, 0.0f));
  player->RollbackAsIfKicked();
  // This clears _grabbedPlayer, so the lines below go on with the local pointer.
  releasePlayerAndRestoreCamera(true);
  refreshUpgradeRobot();
  const engine::Vector3 forward = transform()->forward();
  const engine::Vector3 placed = player->transform()->position();
  // Set last, once he is no longer a child of the hand. His current height is kept, and only x and
  // z are corrected.
  player->transform()->SetPosition(
      engine::Vector3(stationPosition.x + r * forward.x, placed.y, stationPosition.z + r * forward.z));
}

// The common end of a hold: it runs the pending action, frees the body, clears the hold, gives
// inputs back and then tells the listeners. The flag only selects how long the camera takes to
// return.
void UpgradeStation::releasePlayerAndRestoreCamera(bool performedUpgrade) {
  // Starts the pause that getCanBeActivated checks.
  _lastPlayerReleaseTime = engine::Time::time();
  if (_upgradeReleaseAction) {
    // Copied and cleared before the call, so an action that led back here could not run twice.
    const engine::Delegate<void()> action = _upgradeReleaseAction;
    _upgradeReleaseAction = nullptr;
    action();
  }
  FirstPersonMover* player = _grabbedPlayer.get();
  // During a repair the old body is just dropped: physics takes over and the hand lets go of all
  // it holds. The camera and movement steps of the other branch are left out.
  if (_repairInProgress && _playerBeingRepaired) {
    FirstPersonMover* repaired = _playerBeingRepaired.get();
    if (engine::Rigidbody* body = repaired->gameObject()->GetComponent<engine::Rigidbody>())
      body->SetIsKinematic(false);
    if (engine::Transform* hand = PlayerHandParent.get()) {
      // Runs backwards because each step removes a child from the list. Going forwards, removing
      // index 0 would move the next child into its place and the loop would pass over it.
      for (int i = hand->childCount() - 1; i >= 0; --i) hand->GetChild(i)->SetParent(nullptr, true);
    }
  } else if (player != nullptr && !player->IsDetached()) {
    player->ClearCameraLookAtTarget();
    player->MovePlayerCameraBack(performedUpgrade ? CameraMoveTime_ReleaseAfterUpgrade : CameraMoveTime_Release);
    player->RestoreCameraAnimation();
    player->transform()->SetParent(nullptr, true);
    // Keeps the heading and drops the tilt taken over from the hand: angles of (20, 135, 10)
    // become (0, 135, 0).
    player->transform()->SetEulerAngles(engine::Vector3(0.0f, player->transform()->eulerAngles().y, 0.0f));
    player->RefreshSizeUpgrades();
    player->StopGrabbedForUpgradeAnimation();
    // Undoes the pause from ActivateUpgradeStation, and the next line undoes the movement stop
    // from onRotationComplete. A robot that missed these would stay frozen after the release.
    player->ResumeRotationSmoothing();
    player->SetMovementSimulationDisabled(false);
  }
  if (engine::Animator* animator = RobotAnimator.get()) animator->SetBool("GrabPlayer", false);
  _grabbedPlayer = nullptr;
  _isHoldingPlayer = false;
  // Has to follow the clearing of _isHoldingPlayer, or the sign would stay blank.
  refreshUpgradeRobot();
  if (_hasDisabledMainPlayerInputs) {
    // Cleared before the menu is hidden, when the hold is already over. If hiding it leads to
    // onUpgradeUIClosed, that call finds neither a player nor a hold and returns without a second
    // release.
    _hasDisabledMainPlayerInputs = false;
    if (UpgradeUI* menu = upgradeMenu(); menu != nullptr && menu->IsVisible()) menu->Hide();
    if (GameUIRoot* root = GameUIRoot::Instance()) {
      root->SetEscMenuDisabled(false);
      root->SetCursorEnabledLockedOn(false);
    }
    if (PhotoManager* photo = PhotoManager::Instance()) photo->_isPhotoModeActivatable = true;
  }
  if (HasTutorialWaiting()) {
    if (DelegateScheduler* scheduler = DelegateScheduler::Instance()) {
      // The overlay waits one second, so it does not appear in the middle of the release.
      scheduler->Schedule(engine::Delegate<void()>::Bind(this, &UpgradeStation::showWaitingTutorial), 1.0f);
    } else {
      showWaitingTutorial();
    }
  }
  if (_playRandomUpgradeSpeechOnUIClosed) {
    _playRandomUpgradeSpeechOnUIClosed = false;
    if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
      speech->PlaySequence("UpgradeBotSelectedUpgrade", true, 0.0f, gameObject());
  }
  // Sent last, so listeners find the station free and the inputs restored.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::PlayerReleasedFromUpgradeGrip);
}

// The first waiting tutorial, in a fixed order; it is marked seen at once.
void UpgradeStation::showWaitingTutorial() {
  GameUIRoot* root = GameUIRoot::Instance();
  SettingsManager* settings = SettingsManager::Instance();
  TutorialOverlay* overlay = nullptr;
  if (_showBowTutorialOnClose) {
    _showBowTutorialOnClose = false;
    if (root != nullptr) overlay = root->TutorialOverlayBow.get();
    if (settings != nullptr) settings->MarkTutorialOverlayBowSeen();
  } else if (_showJetPackTutorialOnClose) {
    _showJetPackTutorialOnClose = false;
    if (root != nullptr) overlay = root->TutorialOverlayJetpack.get();
    if (settings != nullptr) settings->MarkTutorialOverlayJetpackSeen();
  } else if (_showKickTutorialOnClose) {
    _showKickTutorialOnClose = false;
    if (root != nullptr) overlay = root->TutorialOverlayKick.get();
    if (settings != nullptr) settings->MarkTutorialOverlayKickSeen();
  } else if (_showHammerTutorialOnClose) {
    _showHammerTutorialOnClose = false;
    if (root != nullptr) overlay = root->TutorialOverlayHammer.get();
    if (settings != nullptr) settings->MarkTutorialOverlayHammerSeen();
  } else if (_showFlameBreathTutorialOnClose) {
    _showFlameBreathTutorialOnClose = false;
    if (root != nullptr) overlay = root->TutorialOverlayFlameBreath.get();
    if (settings != nullptr) settings->MarkTutorialOverlayFlameBreathSeen();
  } else if (_showAimTimeTutorialOnClose) {
    _showAimTimeTutorialOnClose = false;
    if (root != nullptr) overlay = root->TutorialOverlayAimTime.get();
    if (settings != nullptr) settings->MarkTutorialOverlayAimTimeSeen();
  }
  // Nothing is shown without a UI root, or when a restart during the delay has cleared the flags.
  if (overlay != nullptr) overlay->Show();
}

// ---- repair ------------------------------------------------------------------------

void UpgradeStation::RepairStartFlameKilling() {
  if (RepairIncinerator) RepairIncinerator->StartIncinerating();
}

void UpgradeStation::RepairStopFlameKilling() {
  if (RepairIncinerator) RepairIncinerator->StopIncincerating();
}

// Acts only on a body that is still alive, since the flames may have killed it already. No
// attacker is passed, so the death is put down to the repair fire alone.
void UpgradeStation::RepairDropAndKillPlayer() {
  if (FirstPersonMover* repaired = _playerBeingRepaired.get(); repaired != nullptr && repaired->IsAlive())
    repaired->Kill(nullptr, DamageSourceType::RepairFire, -1);
}

// Ends the state begun in startReleasingPlayerWithUpgradeBotAnimation. Until then a release takes
// the repair branch, which skips the camera and movement steps.
void UpgradeStation::RepairCompleted() {
  if (RepairIncinerator) RepairIncinerator->Disable();
  _playerBeingRepaired = nullptr;
  _repairInProgress = false;
}

// ---- co-op ---------------------------------------------------------------------------

void UpgradeStation::SetMultiplayerController(MultiplayerUpgradeBotController* controller) {
  _multiplayerController = controller;
}

// Guards the camera event of the grab clip, which can still arrive after the player has died, left
// or been released.
bool UpgradeStation::HasLivingGrabbedPlayer() const {
  return _isHoldingPlayer && _grabbedPlayer && _grabbedPlayer->IsAttachedAndAlive();
}

void UpgradeStation::ServerReleaseAnyGrabbedPlayer() {
  // Goes through the controller and not through a local release, so the shared grab state changes
  // as well.
  if (_multiplayerController && !_multiplayerController->IsDetached() && _multiplayerController->HasAnyGrabbedPlayer())
    _multiplayerController->ServerReleaseGrabbedPlayer(false);
}

// Frees a station whose player has left. Both forms are covered: the reference is already empty,
// or the object is there but detached from the network.
void UpgradeStation::ReleasePlayerIfDisconnected() {
  if (_isHoldingPlayer && (!_grabbedPlayer || _grabbedPlayer->IsDetached())) ReleasePlayerWithNoAnimation();
}

// The station outlives a restart, so finishes and overlays noted in the old game would otherwise
// turn up in the new one. The refresh comes last, because the sign stays blank while a hold is
// flagged.
void UpgradeStation::onGameRestarted() {
  _playUpgradeAnimationOnUIClosed = false;
  _playCloneAnimationOnUIClosed = false;
  _playRepairAnimationOnUIClosed = false;
  _playRandomUpgradeSpeechOnUIClosed = false;
  _showBowTutorialOnClose = false;
  _showJetPackTutorialOnClose = false;
  _showKickTutorialOnClose = false;
  _showHammerTutorialOnClose = false;
  _showFlameBreathTutorialOnClose = false;
  _showAimTimeTutorialOnClose = false;
  _playerBeingRepaired = nullptr;
  _repairInProgress = false;
  _isHoldingPlayer = false;
  refreshUpgradeRobot();
}

// ---- the animator's events ------------------------------------------------------------

void UpgradeRobotAnimator::Awake() {
  // The strings are the event names stored in the animation clips and must match them exactly.
  // Renaming a method is harmless as long as its string stays.
  RegisterMessage("ReparentPlayerCamera", &UpgradeRobotAnimator::ReparentPlayerCamera);
  RegisterMessage("StartWelding", &UpgradeRobotAnimator::StartWelding);
  RegisterMessage("StopWelding", &UpgradeRobotAnimator::StopWelding);
  RegisterMessage("ReleasePlayerAfterUpgrade", &UpgradeRobotAnimator::ReleasePlayerAfterUpgrade);
  RegisterMessage("ReleasePlayerAfterClone", &UpgradeRobotAnimator::ReleasePlayerAfterClone);
  RegisterMessage("RepairCreateRepairClone", &UpgradeRobotAnimator::RepairCreateRepairClone);
  RegisterMessage("RepairStartFlameKilling", &UpgradeRobotAnimator::RepairStartFlameKilling);
  RegisterMessage("StopFlameKilling", &UpgradeRobotAnimator::StopFlameKilling);
  RegisterMessage("RepairDropAndKillPlayer", &UpgradeRobotAnimator::RepairDropAndKillPlayer);
  RegisterMessage("RepairCreateAndSwitchToCloneCamera", &UpgradeRobotAnimator::RepairCreateAndSwitchToCloneCamera);
  RegisterMessage("RepairSayRepairCompleted", &UpgradeRobotAnimator::RepairSayRepairCompleted);
}

void UpgradeRobotAnimator::ReparentPlayerCamera() {
  if (UpgradeStation && UpgradeStation->HasLivingGrabbedPlayer()) UpgradeStation->ReparentPlayerCamera();
}

void UpgradeRobotAnimator::StartWelding() {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return;
  // Played at the robot's own place, unlike the global sounds of playGlobal.
  if (const auto* clips = library->GetAudioClips("Welding")) audio->PlayClipAtTransform(clips, transform());
}

void UpgradeRobotAnimator::ReleasePlayerAfterUpgrade() {
  if (UpgradeStation) UpgradeStation->ReleasePlayerAfterUpgrade();
}

void UpgradeRobotAnimator::ReleasePlayerAfterClone() {
  if (UpgradeStation) UpgradeStation->ReleasePlayerAfterUpgrade();
}

void UpgradeRobotAnimator::RepairCreateRepairClone() {
  if (CloneManager* clones = CloneManager::Instance()) clones->CreateRepairClone();
}

void UpgradeRobotAnimator::RepairStartFlameKilling() {
  if (UpgradeStation) UpgradeStation->RepairStartFlameKilling();
}

void UpgradeRobotAnimator::StopFlameKilling() {
  if (UpgradeStation) UpgradeStation->RepairStopFlameKilling();
}

void UpgradeRobotAnimator::RepairDropAndKillPlayer() {
  if (UpgradeStation) UpgradeStation->RepairDropAndKillPlayer();
}

void UpgradeRobotAnimator::RepairCreateAndSwitchToCloneCamera() {
  if (UpgradeStation) UpgradeStation->RepairCreateAndSwitchToCloneCamera();
}

void UpgradeRobotAnimator::RepairSayRepairCompleted() {
  // The announcement is heard even if the station is gone. Otherwise the repair state ends with
  // it, and the next release is an ordinary one.
  playGlobal("AnnounceRepairComplete");
  if (UpgradeStation) UpgradeStation->RepairCompleted();
}
