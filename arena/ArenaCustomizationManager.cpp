/*
 * Writes the look in use into the shared arena materials and then tells listeners. A refresh runs
 * at once or is noted in two flags that the next Update consumes, so several requests in one frame
 * cost one refresh.
 */
#include "arena/ArenaCustomizationManager.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "levels/objects/ArenaObjects.h"

ArenaAppearance ArenaCustomizationManager::GetActiveAppearance() const {
  if (const LevelEditorArenaSettings* settings = arenaSettingsInLevel.get()) return settings->GetAppearance();
  return DefaultAppearance;
}

void ArenaCustomizationManager::RefreshArenaAppearance(bool refreshAudience) {
  const ArenaAppearance look = GetActiveAppearance();
  // A style outside the list is skipped while lights and floor are still applied: with three
  // materials, 0 to 2 count and -1 or 3 do not.
  if (look.ArenaStyle >= 0 && look.ArenaStyle < static_cast<int>(ArenaStyleMaterials.size())) {
    if (engine::Material* style = ArenaStyleMaterials[static_cast<std::size_t>(look.ArenaStyle)].get())
      style->SetColor("_EmissionColor", look.HighlightColor * look.HighlightEmission);
  }
  if (LightsMaterial) LightsMaterial->SetColor("_EmissionColor", look.LightsColor * look.LightsEmission);
  if (FloorMaterial) {
    FloorMaterial->SetColor("_Color", look.FloorColor);
    FloorMaterial->SetFloat("_Glossiness", look.FloorSmoothness);
    FloorMaterial->SetFloat("_Metallic", look.FloorMetallic);
  }
  if (refreshAudience) ++_audienceRefreshCount;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::ArenaSettingsRefreshed);
}

void ArenaCustomizationManager::RefreshArenaAppearanceNextFrame(bool refreshAudience) {
  _refreshNextFrame = true;
  // Requests merge: one that wants the audience is enough, even if a later one does not.
  _refreshAudienceNextFrame = _refreshAudienceNextFrame || refreshAudience;
}

void ArenaCustomizationManager::Update() {
  if (!_refreshNextFrame) return;
  const bool audience = _refreshAudienceNextFrame;
  // Both flags are cleared before the refresh dispatches its event, so a request made by a
  // listener is kept for the next frame instead of being wiped.
  _refreshNextFrame = false;
  _refreshAudienceNextFrame = false;
  RefreshArenaAppearance(audience);
}

void ArenaCustomizationManager::OnArenaSettingsDestroyed(LevelEditorArenaSettings* settings) {
  // Settings that are no longer the current ones must not clear their successor.
  if (settings != nullptr && arenaSettingsInLevel.get() == settings) arenaSettingsInLevel = nullptr;
}
