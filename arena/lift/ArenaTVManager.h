#pragma once
// Owns the arena TVs' channel materials and the list of screens: paints each
// screen by its channel, repaints them all when the main channel's picture
// changes (a story scene or the level editor's arena camera), and releases
// the render textures of the cameras and renderers registered with it when
// the game is left for the main menu.

#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class ArenaTV;

class ArenaTVManager : public Singleton<ArenaTVManager> {
 public:
  std::shared_ptr<engine::Material> CommentatorsMaterial;
  std::shared_ptr<engine::Material> CommentatorsMaterial_Unlit;
  std::shared_ptr<engine::Material> WorkshopLevelInfoMaterial;
  std::shared_ptr<engine::Material> HighDefArenaCameraMaterial;
  std::shared_ptr<engine::Material> HighDefArenaCameraMaterial_Unlit;

  void AddManagedTV(ArenaTV* tv);
  void RemoveManagedTV(ArenaTV* tv);
  void refreshTexture(ArenaTV* tv) const;
  void SetMainChannelMaterial(const std::shared_ptr<engine::Material>& material);
  void ClearMainChannelMaterial() { SetMainChannelMaterial(CommentatorsMaterial); }
  void OnLevelEditorCameraChanged(bool cameraUseHighDefTexture, bool isUnlit);

  void AddCameraWithRenderTextureToCleanUpOnExit(engine::Camera* camera);
  void AddRendererWithRenderTextureToCleanUpOnExit(engine::Renderer* renderer);
  // Destroys the registered renderers' objects and the cameras' objects
  // (their target textures released first), then forgets them all.
  void CleanUpAllRenderTextures();

  const std::shared_ptr<engine::Material>& GetMainChannelMaterial() const { return _mainChannelMaterial; }
  std::size_t GetManagedTVCount() const { return _arenaTVs.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<ArenaTV>> _arenaTVs;
  std::shared_ptr<engine::Material> _mainChannelMaterial;
  std::vector<engine::Ref<engine::Camera>> _camerasWithRenderTexturesToCleanUpOnExit;
  std::vector<engine::Ref<engine::Renderer>> _renderersWithRenderTexturesToCleanUpOnExit;
  bool _hasAddedListener = false;
};
