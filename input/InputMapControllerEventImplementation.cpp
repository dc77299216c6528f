/*
 * Keeps the main player's gamepad list and the matching on-screen messages in step with connect
 * and disconnect events. SetAndRefreshMainPlayer is the entry point: it waits for the mapping
 * layer if need be, then CheckAndSetPlayerController subscribes the three controller handlers and
 * takes a first pad count. The connect and disconnect handlers compare the current count with
 * _previousControllerCount, so a message depends on a change to or from zero pads, not on the
 * event alone. _desconnectedMessageShown links the two, and OnDestroy takes back the
 * subscriptions.
 */
#include "input/InputMapControllerEventImplementation.h"

#include "core/GameVersionManager.h"
#include "engine/Log.h"
#include "engine/math/Color.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/MessageMenu.h"
#include "ui/text/LocalizedStrings.h"

using engine::mapping::ControllerStatusChangedEventArgs;
using engine::mapping::InputMapping;

namespace {
// The handlers look the player up by this name on each event instead of relying on the stored
// pointer.
constexpr const char* MainPlayerName = "Player0";
}

void InputMapControllerEventImplementation::SetAndRefreshMainPlayer() {
  using Listener = engine::Event<>::Listener;
  // Removal is done with a newly bound listener, here and in unsubscribe, so it relies on two
  // bindings of the same object and method counting as the same listener.
  const Listener again = Listener::Bind(this, &InputMapControllerEventImplementation::SetAndRefreshMainPlayer);
  if (InputMapping::isReady()) {
    engine::Debug::Log("[Controller] the controller system is ready");
    // True only if an earlier call had to wait; a call that finds the layer ready at once has
    // nothing to remove.
    if (_waitingForReady) {
      InputMapping::Initialized().RemoveListener(again);
      _waitingForReady = false;
    }
    CheckAndSetPlayerController();
    return;
  }
  engine::Debug::Log("[Controller] the controller system is <color=red>not ready</color>; waiting for it");
  // Removing before adding keeps a single registration when this is called several times before
  // the layer is ready.
  InputMapping::Initialized().RemoveListener(again);
  InputMapping::Initialized().AddListener(again);
  _waitingForReady = true;
}

void InputMapControllerEventImplementation::CheckAndSetPlayerController() {
  _mainPlayer = InputMapping::GetPlayer(MainPlayerName);
  // The player pointer is refreshed on each call, but the handlers are added once. With no player
  // the flag stays false, so a later call can still subscribe.
  if (_callbacksInitialized || _mainPlayer == nullptr) return;
  using Listener = engine::Event<const ControllerStatusChangedEventArgs&>::Listener;
  InputMapping::ControllerConnectedEvent().AddListener(
      Listener::Bind(this, &InputMapControllerEventImplementation::OnControllerConnected));
  InputMapping::ControllerDisconnectedEvent().AddListener(
      Listener::Bind(this, &InputMapControllerEventImplementation::OnControllerDisconnected));
  InputMapping::ControllerPreDisconnectEvent().AddListener(
      Listener::Bind(this, &InputMapControllerEventImplementation::OnControllerPreDisconnect));
  _callbacksInitialized = true;
  // Pads the player already holds form the baseline. Starting with one pad stores 1, so unplugging
  // it is seen as a change from 1 to 0.
  _previousControllerCount = _mainPlayer->controllers.joystickCount();
}

void InputMapControllerEventImplementation::OnControllerConnected(const ControllerStatusChangedEventArgs& args) {
  engine::Debug::Log("Controller OnControllerConnected");
  if (_mainPlayer == nullptr) CheckAndSetPlayerController();
  engine::mapping::Player* player = InputMapping::GetPlayer(MainPlayerName);
  _mainPlayer = player;
  if (player != nullptr && player->id() >= 0) {
    engine::mapping::Controller* controller = InputMapping::GetController(args.controllerType, args.controllerId);
    // A pad that the player already holds is not added a second time.
    if (controller != nullptr && !player->controllers.ContainsController(controller))
      player->controllers.AddController(controller, true);
  }
  // Counted after the pad has been added, so the new pad is included: with a stored count of 0 and
  // one pad added, this gives 1 and the check below sees the return from zero.
  const int count = _mainPlayer != nullptr ? _mainPlayer->controllers.joystickCount() : 0;
  GameUIRoot* ui = GameUIRoot::Instance();
  // A first pad plugged in during a session that never lost one passes the count test but not the
  // flag, so it is not announced as reconnected. Clearing the flag limits the message to one for
  // each loss.
  if (_previousControllerCount == 0 && count > 0 && ui != nullptr && _desconnectedMessageShown) {
    _desconnectedMessageShown = false;
    if (MessageMenu* message = ui->MessageMenu.get()) {
      // The disconnect dialog may still be open, and console builds show it with the NoButton
      // layout, so it is closed here before the new one is shown.
      message->Hide(MessageMenu::PressedButton::None);
      MessageMenu::Args dialog;
      dialog.Title = LocalizedStrings::CONTROLLER_RECONNECTED();
      dialog.Description = LocalizedStrings::CONTROLLER_RECONNECTED_DESCRIPTION();
      message->Show(std::move(dialog));
    }
  }
  _previousControllerCount = count;
}

void InputMapControllerEventImplementation::OnControllerDisconnected(const ControllerStatusChangedEventArgs& /*args*/) {
  engine::Debug::Log("Controller OnControllerDisconnected");
  engine::mapping::Player* player = InputMapping::GetPlayer(MainPlayerName);
  _mainPlayer = player;
  // Leaving here keeps the old count, so the next event still compares with the last count taken
  // from a valid player.
  if (InputMapping::playerCount() == 0 || player == nullptr || player->id() < 0) return;
  engine::Debug::Log("[Controller] players: {}, main player id: {}", InputMapping::playerCount(), player->id());
  const int count = player->controllers.joystickCount();
  // Only the loss of the last pad matters: going from 2 to 1 just stores 1, and going from 1 to 0
  // opens the menu and the dialog.
  if (_previousControllerCount > 0 && count == 0) {
    GameUIRoot* ui = GameUIRoot::Instance();
    if (ui != nullptr) ui->TryToShowEscapeMenu();
    if (ui != nullptr && ui->MessageMenu) {
      MessageMenu::Args dialog;
      dialog.Title = LocalizedStrings::CONTROLLER_DISCONNECTED();
      dialog.Description = LocalizedStrings::CONTROLLER_DISCONNECTED_DESCRIPTION();
      if (GameVersionManager::IsConsoleBuild()) {
        dialog.OutlineColor = engine::Color(1, 0, 0, 1);
        dialog.ButtonLayout = MessageMenu::ButtonLayout::NoButton;
      } else if (GameVersionManager::IsMobileBuild()) {
        dialog.OutlineColor = engine::Color(1, 0, 0, 1);
      }
      ui->MessageMenu->Show(std::move(dialog));
    }
    // Arms the reconnect message in OnControllerConnected.
    _desconnectedMessageShown = true;
  }
  _previousControllerCount = count;
}

// Only logs; the count and the messages are left to OnControllerDisconnected.
void InputMapControllerEventImplementation::OnControllerPreDisconnect(const ControllerStatusChangedEventArgs& args) {
  engine::Debug::Log("A controller is being disconnected! Name = {} Id = {} Type = {}", args.name, args.controllerId,
                     engine::mapping::ControllerTypeName(args.controllerType));
}

void InputMapControllerEventImplementation::unsubscribe() {
  // Done ahead of the flag check because an object destroyed while still waiting holds this
  // listener but none of the controller handlers.
  InputMapping::Initialized().RemoveListener(
      engine::Event<>::Listener::Bind(this, &InputMapControllerEventImplementation::SetAndRefreshMainPlayer));
  if (!_callbacksInitialized) return;
  using Listener = engine::Event<const ControllerStatusChangedEventArgs&>::Listener;
  InputMapping::ControllerConnectedEvent().RemoveListener(
      Listener::Bind(this, &InputMapControllerEventImplementation::OnControllerConnected));
  InputMapping::ControllerDisconnectedEvent().RemoveListener(
      Listener::Bind(this, &InputMapControllerEventImplementation::OnControllerDisconnected));
  InputMapping::ControllerPreDisconnectEvent().RemoveListener(
      Listener::Bind(this, &InputMapControllerEventImplementation::OnControllerPreDisconnect));
  // Makes a second call stop at the check above, and lets CheckAndSetPlayerController subscribe
  // again.
  _callbacksInitialized = false;
}

void InputMapControllerEventImplementation::OnDestroy() { unsubscribe(); }
