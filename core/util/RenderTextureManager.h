#pragma once
// Sizes the arena's screen render textures for the build: smaller on
// consoles and phones.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderTexture.h"

class RenderTextureManager : public engine::Behaviour {
 public:
  struct Resolution {
    int x = 0;
    int y = 0;
  };
  std::vector<std::shared_ptr<engine::RenderTexture>> InLevelRenderTextures;
  std::vector<std::shared_ptr<engine::RenderTexture>> UiElementRenderTexture;
  std::vector<std::shared_ptr<engine::RenderTexture>> ArenaRenderTexture;
  Resolution arenaConsoleResolution{512, 256};
  Resolution arenaPcResolutuion{1024, 512};

  // The sizing step of creation, for a build that is or is not for consoles and phones.
  void ApplyResolution(bool consoleOrMobile);

 protected:
  void Start() override;
};
