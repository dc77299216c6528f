#include "online/MultiplayerConnectingScreen.h"

#include "core/SceneTransitionManager.h"

void MultiplayerConnectingScreen::DisconnectAndExit() {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    transitions->DisconnectAndExitToMainMenu();
  }
}
