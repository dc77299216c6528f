#pragma once
// The arena's big screens: which picture their main channel shows, the
// high-definition or the normal one, lit or unlit (a level's arena camera
// chooses).

#include <memory>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class ArenaTVManager : public Singleton<ArenaTVManager> {
 public:
  // The screens' main channel and its four picture materials (set on the template).
  engine::Ref<engine::Renderer> MainChannelRenderer;
  std::shared_ptr<engine::Material> NormalPictureMaterial;
  std::shared_ptr<engine::Material> HighDefPictureMaterial;
  std::shared_ptr<engine::Material> NormalUnlitPictureMaterial;
  std::shared_ptr<engine::Material> HighDefUnlitPictureMaterial;

  void OnLevelEditorCameraChanged(bool useHighDefTexture, bool useUnlitTexture) {
    _isUsingHighDefTexture = useHighDefTexture;
    _isUsingUnlitTexture = useUnlitTexture;
    const std::shared_ptr<engine::Material>& material =
        useHighDefTexture ? (useUnlitTexture ? HighDefUnlitPictureMaterial : HighDefPictureMaterial)
                          : (useUnlitTexture ? NormalUnlitPictureMaterial : NormalPictureMaterial);
    if (MainChannelRenderer && material) MainChannelRenderer->SetSharedMaterial(material);
  }
  bool IsUsingHighDefTexture() const { return _isUsingHighDefTexture; }
  bool IsUsingUnlitTexture() const { return _isUsingUnlitTexture; }

 private:
  bool _isUsingHighDefTexture = false;
  bool _isUsingUnlitTexture = false;
};
