/*
 * Connects the replicated level state to the match manager. Attaching hands this behaviour over,
 * and detaching withdraws its state.
 */
#include "online/MultiplayerLevelState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/net/NetworkModule.h"
#include "modes/MatchManagerParts.h"
#include "net/schema/NetTemplates.h"
#include "online/MultiplayerMatchManager.h"

namespace {

const engine::Template& levelStateTemplate() {
  static const engine::Template levelState("LevelState", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<MultiplayerLevelState>();
  });
  return levelState;
}

}  // namespace

void MultiplayerLevelState::RegisterNetworkTemplate() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The type key ties the template to the LevelState metadata.
  matchmanagers::RegisterTemplate(NetTemplates::LevelState, LevelState_Meta::Instance().typeKey(),
                                  levelStateTemplate());
}

void MultiplayerLevelState::Attached() {
  _isDetached = false;
  if (MultiplayerMatchManager* match = MultiplayerMatchManager::Instance()) match->OnLevelStateCreated(*this);
}

void MultiplayerLevelState::Detached() {
  _isDetached = true;
  // The match is cleared only if it still holds this very state, so an old level state that
  // detaches late cannot wipe out a newer one.
  if (state() != nullptr && MultiplayerMatchManager::GetLevelState() == state())
    MultiplayerMatchManager::SetLevelState(nullptr);
}

void MultiplayerLevelState::AddLevelIDCallback(const engine::Delegate<void()>& callback) {
  // The name selects the replicated property to watch; without a state the callback is dropped,
  // not kept for later.
  if (ILevelState* levelState = state()) levelState->AddCallback("CurrentLevelID", callback);
}
