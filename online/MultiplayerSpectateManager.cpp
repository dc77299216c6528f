/*
 * Decides whose camera a player without a living robot looks through. Kill news, changes in the
 * player count and the keys read in Update mostly end in spectatePlayer, which switches the old
 * view off and lets follow choose: the wanted player, else the nearest living one, else free
 * flight. The followed id and robot record that choice, and the event handlers compare against
 * them to see whether a death concerns the view. When the local player gets a robot,
 * ExitSpectatorMode gives the view back to it. Most of the work is order: a camera has to be found
 * before it is switched off.
 */
#include "online/MultiplayerSpectateManager.h"

#include <algorithm>

#include "arena/PlayerCameraManager.h"
#include "arena/PlayerCameraMover.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/mapping/InputMapping.h"
#include "engine/render/Camera.h"
#include "flow/GameModeManager.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "input/TouchControlsUI.h"
#include "net/schema/events/MultiplayerKillEvent.h"
#include "online/CurrentlySpectatingUI.h"
#include "online/FlyingCameraController.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerPlayerList.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

using Plain = engine::Delegate<void()>;

void dispatch(const char* name) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(name);
}

// With show false only the scheme changes; controls that are hidden stay hidden.
void setTouchScheme(TouchControlsScheme scheme, bool show) {
  GameUIRoot* ui = GameUIRoot::Instance();
  TouchControlsUI* touch = ui != nullptr ? ui->TouchControlsUI.get() : nullptr;
  if (touch == nullptr) return;
  if (show) touch->Show();
  touch->EnableControlScheme(scheme);
}

// A camera from the plain game-camera template, for a view that has none.
engine::Camera* newGameCamera() {
  // Can return null, when nothing was made or the made object has no camera, so callers have to be
  // ready for that.
  engine::GameObject* made = engine::Instantiate(PlayerCameraManager::DefaultGameCameraTemplate, nullptr);
  return made != nullptr ? made->GetComponent<engine::Camera>() : nullptr;
}

bool isActive(const engine::Camera* camera) { return camera != nullptr && camera->gameObject()->activeInHierarchy(); }

}  // namespace

void MultiplayerSpectateManager::Start() {
  // Listening starts before the first tidy-up. With the mode off, ExitSpectatorMode only drops a
  // leftover flying camera and takes the touch controls out of the Spectate scheme.
  listen(true);
  ExitSpectatorMode();
}

// Takes the handlers off again, as they are bound to this object and must not be called once it is
// gone.
void MultiplayerSpectateManager::OnDestroy() { listen(false); }

void MultiplayerSpectateManager::listen(bool on) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag makes a repeated call do nothing, so no handler is added twice. Without an event
  // manager it stays unchanged and a later call can still succeed.
  if (events == nullptr || _isListening == on) return;
  _isListening = on;
  using OnCharacter = engine::Delegate<void(Character*)>;
  using OnKill = engine::Delegate<void(MultiplayerKillEvent*)>;
  // One list of events serves both directions, so whatever is added is also removed. An event
  // added below needs no second entry.
  const auto hear = [&](const char* name, const auto& callback) {
    if (on) {
      events->AddEventListener(name, callback);
    } else {
      events->RemoveEventListener(name, callback);
    }
  };
  hear(GlobalEvents::CharacterAdded, OnCharacter::Bind(this, &MultiplayerSpectateManager::onCharacterAdded));
  hear(GlobalEvents::NumMultiplayerPlayersChanged, Plain::Bind(this, &MultiplayerSpectateManager::onNumPlayersChanged));
  hear(GlobalEvents::MultiplayerKillEventReceived,
       OnKill::Bind(this, &MultiplayerSpectateManager::onKillEventReceived));
  hear(GlobalEvents::CharacterKilled, OnCharacter::Bind(this, &MultiplayerSpectateManager::onCharacterKilled));
  hear(GlobalEvents::ClientGainedControlOfCharacter,
       Plain::Bind(this, &MultiplayerSpectateManager::onClientGainedControlOfCharacter));
}

FlyingCameraController* MultiplayerSpectateManager::GetCameraController() {
  // Made on first use and then kept. It starts inactive with movement disabled; switchToFreeFly
  // turns both on.
  if (!_cameraController) {
    engine::GameObject* flyer = engine::GameObject::Create("SpectatorFlyingCamera");
    _cameraController = flyer->AddComponent<FlyingCameraController>();
    _cameraController->SetIsMovementDisabled(true);
    flyer->SetActive(false);
  }
  return _cameraController.get();
}

bool MultiplayerSpectateManager::IsFreeFlying() const {
  const FlyingCameraController* flyer = _cameraController.get();
  // Being in spectator mode is not enough: the flyer and its camera must both be active. A flyer
  // whose camera was just switched off does not count as flying.
  return flyer != nullptr && flyer->gameObject()->activeInHierarchy() && isActive(flyer->referenceCamera());
}

Character* MultiplayerSpectateManager::localRobot() const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // The id remembered from the last robot goes before the one the login gives. With both empty the
  // answer is no robot.
  const std::string& id = _ourPlayFabID.empty() ? MultiplayerLoginManager::GetLocalPlayFabID() : _ourPlayFabID;
  return tracker != nullptr && !id.empty() ? tracker->TryGetLivingCharacterWithPlayFabID(id) : nullptr;
}

// Finds the view now on screen by trying candidates in order: followed robot, free flight, living
// robots, the local player, the main camera. Inactive cameras are passed over, so it has to be
// asked before the old view is switched off.
engine::Camera* MultiplayerSpectateManager::viewCamera() const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // The followed robot's camera, even once he has fallen.
  if (const Character* followed = _followedRobot.get(); followed != nullptr && isActive(followed->GetPlayerCamera()))
    return followed->GetPlayerCamera();
  if (IsFreeFlying()) return _cameraController->referenceCamera();
  if (tracker != nullptr) {
    for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters())
      if (robot && isActive(robot->GetPlayerCamera())) return robot->GetPlayerCamera();
    // The local player's robot, fallen or not, until another view takes over.
    if (const Character* player = tracker->GetPlayer(); player != nullptr && isActive(player->GetPlayerCamera()))
      return player->GetPlayerCamera();
  }
  const PlayerCameraManager* cameras = PlayerCameraManager::Instance();
  engine::Camera* main = cameras != nullptr ? cameras->GetMainCamera() : engine::Camera::main();
  return isActive(main) ? main : nullptr;
}

// A list that exists but is hidden counts as none. Stepping and number keys then do nothing in
// Update, and topLivingPlayer falls back to the order of the known players.
const MultiplayerPlayerList* MultiplayerSpectateManager::shownPlayerList() const {
  const GameUIRoot* ui = GameUIRoot::Instance();
  const MultiplayerPlayerList* list = ui != nullptr ? ui->MultiplayerPlayerList.get() : nullptr;
  return list != nullptr && list->IsVisible() ? list : nullptr;
}

// May return an empty id when nobody is left; spectatePlayer then looks for the nearest player or
// goes to free flight.
std::string MultiplayerSpectateManager::topLivingPlayer() const {
  if (const MultiplayerPlayerList* list = shownPlayerList()) return list->GetTopAlivePlayer();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return {};
  for (const std::string& id : MultiplayerPlayerInfoManager::GetPlayFabIDs())
    if (tracker->TryGetLivingCharacterWithPlayFabID(id) != nullptr) return id;
  return {};
}

void MultiplayerSpectateManager::EnterSpectatorMode() {
  if (_isInMultiplayerSpectatorMode) return;
  engine::Debug::LogWarning("Player is EnterSpectatorMode");
  const SettingsManager* settings = SettingsManager::Instance();
  GameUIRoot* ui = GameUIRoot::Instance();
  // Without a settings manager the interface counts as wanted.
  if (ui != nullptr && (settings == nullptr || !settings->ShouldHideGameUI())) {
    if (ui->CurrentlySpectatingUI) ui->CurrentlySpectatingUI->Show();
    if (ui->MultiplayerPlayerList && GameModeManager::ShouldShowPlayerListInSpectateMode())
      ui->MultiplayerPlayerList->Show();
  }
  // The view so far goes under the free-fly camera, so there is always one to leave.
  engine::Camera* view = viewCamera();
  if (view == nullptr) view = newGameCamera();
  GetCameraController()->ReparentCameraToController(view);
  dispatch(GlobalEvents::DestroyTemporaryPlayerCameras);
  // Set before the call to spectatePlayer, which returns at once while the mode is off.
  _isInMultiplayerSpectatorMode = true;
  // The killer is used for one entry only. A moved-from string has no guaranteed content, hence
  // the explicit clear. Without a killer the id is empty and the nearest player is chosen.
  const std::string killer = std::move(_lastKillerPlayFabID);
  _lastKillerPlayFabID.clear();
  spectatePlayer(killer, SpectateTransitionType::None);
  setTouchScheme(TouchControlsScheme::Spectate, true);
}

void MultiplayerSpectateManager::SpectatePlayerIfNotNull(const std::string& playFabID) {
  // An empty id is ignored here, whereas spectatePlayer would take it as a request for the nearest
  // player.
  if (!playFabID.empty()) spectatePlayer(playFabID, SpectateTransitionType::None);
}

void MultiplayerSpectateManager::StartSpectatingForAdmin(const std::string& playFabID) {
  if (playFabID.empty()) return;
  if (!IsSpectatingAdmin(playFabID)) _spectatingAdminPlayfabIDs.push_back(playFabID);
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // A player with no living robot is only put on the list; otherwise the robot is killed so that
  // its player is free to watch.
  if (Character* robot = tracker != nullptr ? tracker->TryGetLivingCharacterWithPlayFabID(playFabID) : nullptr)
    robot->Kill(nullptr, DamageSourceType::SpidertronGrenade, -1);
}

bool MultiplayerSpectateManager::IsSpectatingAdmin(const std::string& playFabID) const {
  return std::find(_spectatingAdminPlayfabIDs.begin(), _spectatingAdminPlayfabIDs.end(), playFabID) !=
         _spectatingAdminPlayfabIDs.end();
}

void MultiplayerSpectateManager::spectatePlayer(const std::string& playFabID, SpectateTransitionType transition) {
  if (!_isInMultiplayerSpectatorMode) return;
  engine::Camera* oldView = viewCamera();
  // Off before follow switches another camera on, so the two are not active together. The pointer
  // is still needed afterwards, as the start of the flight and as the place from which the nearest
  // player is measured.
  if (oldView != nullptr) oldView->gameObject()->SetActive(false);
  follow(playFabID, transition, oldView, true);
  announceChange();
}

void MultiplayerSpectateManager::follow(const std::string& playFabID, SpectateTransitionType transition,
                                        engine::Camera* oldView, bool firstPass) {
  // A new choice ends the wait for an earlier flight; the flag is raised again below only if this
  // choice starts a flight of its own.
  _spectateCameraTransferInProgress = false;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  Character* robot =
      tracker != nullptr && !playFabID.empty() ? tracker->TryGetLivingCharacterWithPlayFabID(playFabID) : nullptr;
  if (robot != nullptr) {
    _currentlySpectatedPlayFabID = playFabID;
    _followedRobot = robot;
    if (_cameraController) _cameraController->gameObject()->SetActive(false);
    if (auto* mover = dynamic_cast<FirstPersonMover*>(robot)) mover->SetCameraHolderEnabled(true);
    robot->SetPlayerCameraEnabled(true);
    _lastTransition = {transition, playFabID};
    // From one player's camera to another's the view flies over; input waits for it.
    PlayerCameraMover* to = robot->GetCameraMover();
    PlayerCameraMover* from = oldView != nullptr ? oldView->GetComponent<PlayerCameraMover>() : nullptr;
    // A flight needs two different movers and a camera root on the old one. A view without a
    // PlayerCameraMover, or the same robot chosen again, changes without a flight.
    if (to != nullptr && from != nullptr && from != to && from->CameraRoot) {
      // Raised before the flight starts so that the completion callback cannot come first. Update
      // takes no input while it is set.
      _spectateCameraTransferInProgress = true;
      to->FlyFrom(from, Plain::Bind(this, &MultiplayerSpectateManager::onCameraFlightComplete));
    }
    return;
  }
  // Only the first pass looks for a nearest player. If that one cannot be followed either, the
  // second pass goes to free flight, so the call goes at most one level deep. Without an old view
  // there is nothing to measure from, and free flight follows directly.
  if (firstPass && oldView != nullptr && tracker != nullptr)
    if (const Character* nearest = tracker->GetNearestAliveMultiplayerPlayer(oldView->transform())) {
      follow(nearest->GetPlayFabID(), SpectateTransitionType::Nearest, oldView, false);
      return;
    }
  switchToFreeFly(oldView);
}

void MultiplayerSpectateManager::switchToFreeFly(engine::Camera* oldView) {
  // An empty id is what sends Update to its branch for a view with nobody to step from.
  _currentlySpectatedPlayFabID.clear();
  _followedRobot = nullptr;
  _lastTransition = {};
  // A call that came through spectatePlayer out of free flight does not stop here: the flyer's
  // camera was switched off a moment ago, so the code below has to enable it again.
  if (IsFreeFlying()) return;
  FlyingCameraController* flyer = GetCameraController();
  if (oldView != nullptr) oldView->gameObject()->SetActive(false);
  flyer->gameObject()->SetActive(true);
  if (flyer->referenceCamera() == nullptr) {
    // A view taken over earlier is gone: the free-fly camera gets a camera of its own.
    if (engine::Camera* made = newGameCamera()) flyer->ReparentCameraToController(made);
  }
  flyer->SetCameraEnabled();
  flyer->SetIsMovementDisabled(false);
  // Free flight begins where the last view stood, so the picture does not jump.
  if (oldView != nullptr) flyer->MatchTransform(*oldView->transform());
}

void MultiplayerSpectateManager::announceChange() { dispatch(GlobalEvents::CurrentlySpectatingPlayerChanged); }

void MultiplayerSpectateManager::ExitSpectatorMode() {
  Character* own = localRobot();
  if (!_isInMultiplayerSpectatorMode) {
    // A camera left under the flyer is destroyed only if it is not the living robot's own;
    // destroying that one would leave the player without a view.
    if (own != nullptr && _cameraController && _cameraController->parentedCamera() != nullptr &&
        !own->IsTheSameCamera(_cameraController->parentedCamera()))
      _cameraController->DestroyParentedCamera();
    GameUIRoot* ui = GameUIRoot::Instance();
    TouchControlsUI* touch = ui != nullptr ? ui->TouchControlsUI.get() : nullptr;
    // Only the Spectate scheme is replaced, so any other scheme in use is left alone.
    if (touch != nullptr && touch->GetTouchControlsScheme() == TouchControlsScheme::Spectate)
      touch->EnableControlScheme(TouchControlsScheme::Robot);
    return;
  }
  engine::Debug::LogWarning("Player is ExitSpectatorMode");
  // The pose is read before the followed robot is cleared and the other cameras go off, since
  // viewCamera depends on both. The branch for a player without a robot uses it below.
  const engine::Camera* view = viewCamera();
  const engine::Vector3 viewPosition = view != nullptr ? view->transform()->position() : engine::Vector3::zero();
  const engine::Quaternion viewRotation =
      view != nullptr ? view->transform()->rotation() : engine::Quaternion::identity();
  if (GameUIRoot* ui = GameUIRoot::Instance(); ui != nullptr && ui->CurrentlySpectatingUI)
    ui->CurrentlySpectatingUI->Hide();
  _currentlySpectatedPlayFabID.clear();
  _followedRobot = nullptr;
  _lastTransition = {};
  _isInMultiplayerSpectatorMode = false;
  _spectateCameraTransferInProgress = false;
  setTouchScheme(TouchControlsScheme::Robot, false);
  // Switches off the cameras of other players' robots. The player's own is skipped, and so are
  // characters without a PlayFab id.
  if (const CharacterTracker* tracker = CharacterTracker::Instance())
    for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters())
      if (robot && robot.get() != own && !robot->GetPlayFabID().empty()) robot->SetPlayerCameraEnabled(false);
  FlyingCameraController* flyer = GetCameraController();
  if (own != nullptr) {
    // When the robot's own camera hangs under the flyer, destroying the flyer's camera would
    // destroy it too. It is therefore spared here and moved back next, before the flyer forgets
    // its camera and goes off.
    if (!own->IsCameraChildOf(flyer->transform())) flyer->DestroyParentedCamera();
    own->MovePlayerCameraBack(0.0f);
    flyer->SetCameraReference(nullptr);
    flyer->gameObject()->SetActive(false);
    if (auto* mover = dynamic_cast<FirstPersonMover*>(own)) mover->SetCameraHolderEnabled(true);
    own->SetPlayerCameraEnabled(true);
    engine::Debug::LogWarning("Player is Alive!");
  } else {
    // With no living robot the view stays where it was: the flyer takes a camera, or a new one,
    // and stands at the saved pose. Movement is disabled further down, so it holds still.
    engine::Camera* camera = flyer->referenceCamera();
    if (camera == nullptr) camera = newGameCamera();
    flyer->ReparentCameraToController(camera);
    flyer->SetCameraEnabled();
    flyer->transform()->SetPosition(viewPosition);
    flyer->transform()->SetRotation(viewRotation);
  }
  flyer->SetIsMovementDisabled(true);
  dispatch(GlobalEvents::SpectateModePaused);
}

void MultiplayerSpectateManager::Update() {
  if (!_isInMultiplayerSpectatorMode || _spectateCameraTransferInProgress) return;
  if (MultiplayerMatchManager::IsMatchOver()) return;  // the view stays
  using Actions = PlayerInputController::InputMapCustomActions;
  const engine::mapping::Player* player = engine::mapping::InputMapping::GetPlayer(0);
  // True in the one frame in which either the touch or the keyboard version of the action goes
  // down; without an input player it is always false.
  const auto pressed = [player](int touchAction, int keyboardAction) {
    return player != nullptr && (player->GetButtonDown(touchAction) || player->GetButtonDown(keyboardAction));
  };
  const bool next = pressed(Actions::ActionID_SwingWeapon, Actions::ActionID_KB_SwingWeapon);
  const bool previous = pressed(Actions::ActionID_SecondaryAttack, Actions::ActionID_KB_SecondaryAttack);
  // Jump steps on too, but only from a gamepad (on a keyboard it is the space bar).
  const InputManager* inputs = InputManager::Instance();
  const bool jump =
      inputs != nullptr && inputs->IsControllerActive() && pressed(Actions::ActionID_Jump, Actions::ActionID_KB_Jump);
  const MultiplayerPlayerList* list = shownPlayerList();
  using engine::Input;
  using engine::KeyCode;
  // Stepping needs both a visible list and a followed player. If the list has no next or previous
  // player to offer, the code goes on to the number keys and free flight.
  if (list != nullptr && !_currentlySpectatedPlayFabID.empty()) {
    // Stepping through the list's players.
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::RightArrow) || next || jump) {
      const std::string id = list->GetNextAlivePlayer(_currentlySpectatedPlayFabID);
      if (!id.empty()) {
        spectatePlayer(id, SpectateTransitionType::Next);
        return;
      }
    }
    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::LeftArrow) || previous) {
      const std::string id = list->GetPreviousAlivePlayer(_currentlySpectatedPlayFabID);
      if (!id.empty()) {
        spectatePlayer(id, SpectateTransitionType::Previous);
        return;
      }
    }
  } else {
    // With nobody followed, Up enters the list at its bottom and Down at its top, as if stepping
    // in from outside it.
    if (list != nullptr && Input::GetKeyDown(KeyCode::UpArrow)) {
      spectatePlayer(list->GetBottomAlivePlayer(), SpectateTransitionType::Previous);
      return;
    }
    if (list != nullptr && Input::GetKeyDown(KeyCode::DownArrow)) {
      spectatePlayer(list->GetTopAlivePlayer(), SpectateTransitionType::Next);
      return;
    }
    // Next or previous with nobody to step from: the player nearest to the view (or free flight).
    if (next || previous) {
      spectatePlayer(std::string(), SpectateTransitionType::None);
      return;
    }
  }
  if (list != nullptr)
    for (const auto& [key, index] : KeyCodesToArrayIndices)
      if (Input::GetKeyDown(key)) {
        // The key counts as used even when its slot is empty, so it does not go on to start free
        // flight as well.
        const std::string id = list->GetPlayerAt(index);
        if (!id.empty()) spectatePlayer(id, SpectateTransitionType::None);
        return;
      }
  bool flyOff = false;
  for (const engine::KeyCode key : KeysToTriggerFreeFlyMode) flyOff = flyOff || engine::Input::GetKeyDown(key);
  if (player != nullptr && !IsFreeFlying()) {
    const GameUIRoot* ui = GameUIRoot::Instance();
    const TouchControlsUI* touch = ui != nullptr ? ui->TouchControlsUI.get() : nullptr;
    // Visible touch controls decide which pair of axes is read.
    const bool onTouch = touch != nullptr && touch->gameObject()->activeInHierarchy();
    const float vertical =
        player->GetAxis(onTouch ? Actions::ActionID_MoveVertical : Actions::ActionID_KB_MoveVertical);
    const float horizontal =
        player->GetAxis(onTouch ? Actions::ActionID_MoveHorizontal : Actions::ActionID_KB_MoveHorizontal);
    // Any movement at all is enough, as there is no threshold: a reading of 0.01 already leaves
    // the followed player.
    flyOff = flyOff || vertical != 0.0f || horizontal != 0.0f;
  }
  if (!flyOff || IsFreeFlying()) return;
  // Goes to free flight directly, because spectatePlayer with an empty id would pick the nearest
  // player instead. That also means the change has to be announced here.
  switchToFreeFly(viewCamera());
  announceChange();
}

void MultiplayerSpectateManager::onKillEventReceived(MultiplayerKillEvent* kill) {
  if (kill == nullptr) return;
  const std::string& local = _ourPlayFabID.empty() ? MultiplayerLoginManager::GetLocalPlayFabID() : _ourPlayFabID;
  const std::string victim = kill->VictimPlayFabID();
  const std::string killer = kill->KillerPlayFabID();
  if (!killer.empty()) {
    // The player's own death is only remembered, for EnterSpectatorMode to use. The death of the
    // watched player moves the view to the killer at once: watching A when B kills A leads to B.
    // Other kills change nothing.
    if (!local.empty() && victim == local) {
      _lastKillerPlayFabID = killer;
    } else if (!victim.empty() && victim == _currentlySpectatedPlayFabID) {
      _lastKillerPlayFabID = killer;
      spectatePlayer(killer, SpectateTransitionType::None);
    }
    return;
  }
  // With no killer to follow, the view goes to the top living player.
  if (!victim.empty() && victim == _currentlySpectatedPlayFabID)
    spectatePlayer(topLivingPlayer(), SpectateTransitionType::None);
}

void MultiplayerSpectateManager::onCharacterKilled(Character* character) {
  // Where kills are tracked, onKillEventReceived moves the view, and acting here too would switch
  // it twice for one death.
  if (character == nullptr || !_isInMultiplayerSpectatorMode || GameModeManager::ShouldTrackMultiplayerKills()) return;
  // Without kill news (co-op), the view leaves a fallen player's camera at once.
  const bool followed = character == _followedRobot.get();
  // Also catches a fallen character whose camera had been taken under the flyer, though nobody was
  // being followed.
  const bool underFlyer = _cameraController && character->IsCameraChildOf(_cameraController->transform());
  if (followed || underFlyer) spectatePlayer(std::string(), SpectateTransitionType::None);
}

void MultiplayerSpectateManager::onNumPlayersChanged() {
  // Chooses the same player again, which moves the view on if that player is no longer alive. The
  // id is copied because spectatePlayer takes a reference, and the member it would refer to is
  // assigned or cleared during the call.
  if (!_currentlySpectatedPlayFabID.empty())
    spectatePlayer(std::string(_currentlySpectatedPlayFabID), SpectateTransitionType::None);
}

void MultiplayerSpectateManager::onCharacterAdded(Character* character) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // Robots of other players are added too; only the local player's ends the spectating.
  if (character == nullptr || tracker == nullptr || tracker->GetPlayer() != character) return;
  // Stored before leaving the mode, since localRobot looks the robot up by this id.
  _ourPlayFabID = MultiplayerLoginManager::GetLocalPlayFabID();
  ExitSpectatorMode();
}

// This event brings no character to compare, so it acts each time. If the mode is already off, the
// second call merely tidies up.
void MultiplayerSpectateManager::onClientGainedControlOfCharacter() {
  _ourPlayFabID = MultiplayerLoginManager::GetLocalPlayFabID();
  ExitSpectatorMode();
}
