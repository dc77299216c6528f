/*
 * Maps each registered screen's channel to a material and keeps the main channel's material, which
 * can change while the game runs. Screens add themselves, are painted on the spot and are
 * repainted whenever that material is set. A separate pair of lists collects cameras and
 * renderers, which are torn down on the event for leaving to the main menu.
 */
#include "arena/lift/ArenaTVManager.h"

#include <algorithm>

#include "arena/lift/ArenaTV.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"

void ArenaTVManager::Awake() {
  Singleton::Awake();
  _arenaTVs.clear();
  // Main shows the same picture as Commentators until another material is set.
  _mainChannelMaterial = CommentatorsMaterial;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::ExitingToMainMenu,
                             engine::Delegate<void()>::Bind(this, &ArenaTVManager::CleanUpAllRenderTextures));
    _hasAddedListener = true;
  }
}

void ArenaTVManager::OnDestroy() {
  if (!_hasAddedListener) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::ExitingToMainMenu,
                                engine::Delegate<void()>::Bind(this, &ArenaTVManager::CleanUpAllRenderTextures));
  _hasAddedListener = false;
}

void ArenaTVManager::AddManagedTV(ArenaTV* tv) {
  if (tv == nullptr) return;
  _arenaTVs.emplace_back(tv);
  refreshTexture(tv);
}

void ArenaTVManager::RemoveManagedTV(ArenaTV* tv) {
  // Entries that no longer point at a screen are dropped in the same pass.
  std::erase_if(_arenaTVs, [tv](const engine::Ref<ArenaTV>& listed) { return listed.get() == tv || !listed; });
}

void ArenaTVManager::refreshTexture(ArenaTV* tv) const {
  if (tv == nullptr) return;
  switch (tv->Channel) {
    case ArenaTVChannel::Commentators: tv->SetRenderMaterial(CommentatorsMaterial); break;
    case ArenaTVChannel::Main: tv->SetRenderMaterial(_mainChannelMaterial); break;
    case ArenaTVChannel::WorkshopLevel: tv->SetRenderMaterial(WorkshopLevelInfoMaterial); break;
    // These channels have no material here, so the screen keeps the one it has.
    case ArenaTVChannel::None:
    case ArenaTVChannel::HumanFacts: break;
  }
}

void ArenaTVManager::SetMainChannelMaterial(const std::shared_ptr<engine::Material>& material) {
  _mainChannelMaterial = material;
  // Every listed screen is repainted, but only those on Main can get a different picture from this
  // change. An empty reference passes null, which refreshTexture ignores.
  for (const engine::Ref<ArenaTV>& tv : _arenaTVs) refreshTexture(tv.get());
}

void ArenaTVManager::OnLevelEditorCameraChanged(bool cameraUseHighDefTexture, bool isUnlit) {
  if (cameraUseHighDefTexture)
    SetMainChannelMaterial(isUnlit ? HighDefArenaCameraMaterial_Unlit : HighDefArenaCameraMaterial);
  else
    SetMainChannelMaterial(isUnlit ? CommentatorsMaterial_Unlit : CommentatorsMaterial);
}

void ArenaTVManager::AddCameraWithRenderTextureToCleanUpOnExit(engine::Camera* camera) {
  if (camera != nullptr) _camerasWithRenderTexturesToCleanUpOnExit.emplace_back(camera);
}

void ArenaTVManager::AddRendererWithRenderTextureToCleanUpOnExit(engine::Renderer* renderer) {
  if (renderer != nullptr) _renderersWithRenderTexturesToCleanUpOnExit.emplace_back(renderer);
}

void ArenaTVManager::CleanUpAllRenderTextures() {
  // A reference that no longer yields a renderer is skipped, so objects that went away before the
  // exit do no harm to the pass.
  for (const engine::Ref<engine::Renderer>& listed : _renderersWithRenderTexturesToCleanUpOnExit) {
    engine::Renderer* renderer = listed.get();
    if (renderer == nullptr) continue;
    engine::Debug::Log("Destroying renderer! " + renderer->gameObject()->name());
    engine::Destroy(renderer->gameObject());
  }
  for (const engine::Ref<engine::Camera>& listed : _camerasWithRenderTexturesToCleanUpOnExit) {
    engine::Camera* camera = listed.get();
    if (camera == nullptr) continue;
    engine::Debug::Log("Destroying camera! " + camera->gameObject()->name());
    // Release and detach come before Destroy, while the camera still gives access to its texture.
    // A camera without a target has nothing to release and is destroyed all the same.
    if (engine::RenderTexture* target = camera->targetTexture()) target->Release();
    camera->SetTargetTexture(nullptr);
    engine::Destroy(camera->gameObject());
  }
  // Emptied, so a second exit does not try again the objects already gone.
  _renderersWithRenderTexturesToCleanUpOnExit.clear();
  _camerasWithRenderTexturesToCleanUpOnExit.clear();
}
