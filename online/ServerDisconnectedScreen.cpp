/*
 * Builds a hidden full screen with a cover, a message and one button, and leaves the match for the
 * main menu when that button is pressed.
 */
#include "online/ServerDisconnectedScreen.h"

#include "core/SceneTransitionManager.h"
#include "engine/ui/Button.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/UIFactory.h"

ServerDisconnectedScreen* ServerDisconnectedScreen::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("ServerDisconnectedScreen", parent);
  UIFactory::Panel("Cover", root);
  UIFactory::Label("Message", root);
  engine::Button* mainMenu = UIFactory::MakeButton("MainMenuButton", root);
  UIFactory::ApplyLayout(*root, "server_disconnected_screen");
  ServerDisconnectedScreen* screen = UIFactory::Make<ServerDisconnectedScreen>(root, [](ServerDisconnectedScreen&) {});
  // Wired after the component is made, because the listener binds to that object.
  mainMenu->onClick.AddListener(engine::Delegate<void()>::Bind(screen, &ServerDisconnectedScreen::OnMainMenuClicked));
  root->gameObject()->SetActive(false);
  return screen;
}

void ServerDisconnectedScreen::Show() {
  gameObject()->SetActive(true);
  // Comes after activation, so the cursor state is worked out with the screen already showing.
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->RefreshCursorEnabled();
}

void ServerDisconnectedScreen::OnMainMenuClicked() {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}
