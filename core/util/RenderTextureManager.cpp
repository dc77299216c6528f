/*
 * Start asks which kind of build is running, and ApplyResolution gives each texture in the arena
 * list the matching size.
 */
#include "core/util/RenderTextureManager.h"

#include "core/GameVersionManager.h"
#include "engine/Log.h"

void RenderTextureManager::Start() { ApplyResolution(GameVersionManager::IsConsoleOrMobileBuild()); }

void RenderTextureManager::ApplyResolution(bool consoleOrMobile) {
  engine::Debug::Log(consoleOrMobile ? "RenderTextureManager Updateing Resolution of Arena RenderTexture for Console"
                                     : "RenderTextureManager Updateing Resolution of Arena RenderTexture for PC");
  const Resolution size = consoleOrMobile ? arenaConsoleResolution : arenaPcResolutuion;
  for (const auto& texture : ArenaRenderTexture) {
    if (!texture) continue;
    // Released first, so that the new size is set on a texture that has been let go.
    texture->Release();
    texture->SetSize(size.x, size.y);
  }
}
