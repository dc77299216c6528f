/*
 * Hides marked objects on a server build, either as each one awakes or in a sweep over the scene;
 * both routes share one helper and may reach the same object.
 */
#include "online/HideFromMultiplayerServer.h"

#include "core/GameVersionManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace {

void hide(HideFromMultiplayerServer& marker) {
  if (marker.UnassignMaterial)
    for (engine::Renderer* renderer : marker.gameObject()->GetComponentsInChildren<engine::Renderer>(true))
      renderer->SetSharedMaterials({});
  marker.gameObject()->SetActive(false);
}

}  // namespace

void HideFromMultiplayerServer::Awake() {
  if (GameVersionManager::IsMultiplayerServerBuild()) hide(*this);
}

int HideFromMultiplayerServer::HideAllInScene() {
  if (!GameVersionManager::IsMultiplayerServerBuild()) return 0;
  int hidden = 0;
  for (HideFromMultiplayerServer* marker : engine::FindObjectsOfType<HideFromMultiplayerServer>(true)) {
    hide(*marker);
    // Counts markers found, including those whose object was already inactive.
    ++hidden;
  }
  return hidden;
}
