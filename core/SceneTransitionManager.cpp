/*
 * Leaves the game by ending the network session and loading the gameplay scene again. An exit with
 * no running session loads at once; otherwise the request only starts the shutdown, and the
 * session's end notification does the loading. The exit flag joins the two halves, while the
 * mutex-guarded flag records shutdowns begun here or elsewhere.
 */
#include "core/SceneTransitionManager.h"

#include <exception>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/StringUtils.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "ui/root/GameUIRoot.h"

namespace {

// A session that is neither running nor connected counts as none, so callers need one null test.
engine::net::NetSession* runningSession() {
  engine::net::NetSession* session = engine::net::NetSession::Active();
  return session != nullptr && (session->IsRunning() || session->IsConnected()) ? session : nullptr;
}

}  // namespace

void SceneTransitionManager::DisconnectAndExitToMainMenu() {
  if (_isDisconnecting) return;
  _isExitingToMainMenu = true;
  // Sent before the session check, so listeners hear it on both paths.
  if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::ExitingToMainMenu);
  _isDisconnecting = true;
  LastDisconnectTime = engine::Time::realtimeSinceStartup();
  LastDisconnectHadNetworkRunning = false;

  engine::net::NetSession* session = runningSession();
  if (session == nullptr) {
    _isDisconnecting = false;
    engine::Debug::Log(StringUtils::AddColor("[SceneTransitionManager] False", engine::Color::red()));
    engine::SceneManager::LoadScene(GameplaySceneName);
    return;
  }
  InstantiateSceneTransitionOverlay();
  LastDisconnectHadNetworkRunning = true;
  engine::Debug::Log("SceneTransitionManager Shutting down!!");
  {
    // The lock ends before Shutdown is called, because onShutDownComplete takes the same
    // non-recursive mutex and would block if it ran inside that call.
    const std::lock_guard<std::mutex> lock(mutex);
    if (isNetworkDisconnectInProgress) return;  // that shutdown's end reloads the scene
    isNetworkDisconnectInProgress = true;
  }
  try {
    session->Shutdown();
  } catch (const std::exception& e) {
    _isDisconnecting = false;
    engine::Debug::Log(StringUtils::AddColor(e.what(), engine::Color::red()));
    engine::SceneManager::LoadScene(GameplaySceneName);
  }
}

engine::GameObject* SceneTransitionManager::InstantiateSceneTransitionOverlay() {
  if (SceneTransitionCoverScreen == nullptr) return nullptr;
  engine::Transform* parent = nullptr;
  if (GameUIRoot* root = GameUIRoot::Instance()) parent = root->gameObject()->transform();
  engine::GameObject* cover = engine::Instantiate(*SceneTransitionCoverScreen, parent);
  cover->transform()->SetAsLastSibling();
  return cover;
}

void SceneTransitionManager::NetworkShutdownBegin() {
  const std::lock_guard<std::mutex> lock(mutex);
  isNetworkDisconnectInProgress = true;
}

// Clears the progress flag for every shutdown, but loads the scene only when an exit was requested
// here.
void SceneTransitionManager::onShutDownComplete() {
  {
    const std::lock_guard<std::mutex> lock(mutex);
    isNetworkDisconnectInProgress = false;
  }
  if (!_isDisconnecting) return;
  engine::Debug::Log(
      StringUtils::AddColor("[SceneTransitionManager] Network shutdown completed", engine::Color::red()));
  _isDisconnecting = false;
  engine::SceneManager::LoadScene(GameplaySceneName);
}
