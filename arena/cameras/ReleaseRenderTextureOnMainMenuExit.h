#pragma once
// Hands a camera and a renderer that draw into a render texture to the arena
// TV manager once, so their textures are released when the game is left.

#include "arena/lift/ArenaTVManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

class ReleaseRenderTextureOnMainMenuExit : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::Renderer> Renderer;

 protected:
  void Awake() override { tryRegister(); }
  void Update() override { tryRegister(); }

 private:
  void tryRegister() {
    if (_hasRegistered) return;
    ArenaTVManager* tvs = ArenaTVManager::Instance();
    if (tvs == nullptr) return;
    _hasRegistered = true;
    if (Camera) tvs->AddCameraWithRenderTextureToCleanUpOnExit(Camera.get());
    if (Renderer) tvs->AddRendererWithRenderTextureToCleanUpOnExit(Renderer.get());
  }

  bool _hasRegistered = false;
};
