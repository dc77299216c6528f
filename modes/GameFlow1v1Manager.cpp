#include "modes/GameFlow1v1Manager.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "modes/MatchManagerParts.h"
#include "net/schema/NetTemplates.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"

namespace {

const engine::Template& managerTemplate() {
  static const engine::Template manager(
      "GameFlow1v1Manager",
      [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<GameFlow1v1Manager>(); });
  return manager;
}

}  // namespace

void GameFlow1v1Manager::RegisterNetworkTemplate() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  matchmanagers::RegisterTemplate(NetTemplates::GameFlow1v1Manager, GameFlow1v1ManagerState_Meta::Instance().typeKey(),
                                  managerTemplate());
}

GameFlow1v1Manager* GameFlow1v1Manager::CreateNetworked() {
  GameFlow1v1Manager* manager =
      matchmanagers::InstantiateOnServer<GameFlow1v1Manager>(NetTemplates::GameFlow1v1Manager, "GameFlow1v1Manager");
  return manager != nullptr && manager->state != nullptr ? manager : nullptr;
}

void GameFlow1v1Manager::Attached() {
  _isDetached = false;
  state = EntityEventListener<IGameFlow1v1ManagerState>::state();
  if (state == nullptr) return;
  if (!_hasAddedStateCallbacks) {
    _hasAddedStateCallbacks = true;
    state->AddCallback("MatchProgress",
                       engine::Delegate<void()>::Bind(this, &GameFlow1v1Manager::onMatchProgressUpdated));
  }
  matchmanagers::HideConnectingScreen();
}

std::string GameFlow1v1Manager::GetWinnerName() const {
  if (state == nullptr) return std::string();
  const std::string winner = state->WinnerName();
  return winner == "Nobody" ? LocalizationManager::GetTranslatedString("Nobody") : winner;
}

void GameFlow1v1Manager::Detached() {
  _isDetached = true;
  state = nullptr;
}

void GameFlow1v1Manager::onMatchProgressUpdated() {
  if (state == nullptr) return;
  if (IsProgress(MatchProgress1v1::MatchSettled))
    if (const CharacterTracker* tracker = CharacterTracker::Instance())
      for (const engine::Ref<Character>& character : tracker->GetAllLivingCharacters())
        if (character) character->DisableInput();
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->SetPlayerHUDVisible(true);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::Multiplayer1v1GameProgressUpdated);
}
