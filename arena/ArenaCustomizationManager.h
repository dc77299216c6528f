#pragma once
// The arena's look as a level sets it: the style's material variant, banner,
// highlight and light emissions, the floor's material and how much of the
// arena and its audience is shown. The level's settings object is used when
// there is one, else the manager's defaults. What is here so far: applying
// the materials and telling who listens; the audience set-up and the upgrade
// room's fade come with the arena code.

#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

class LevelEditorArenaSettings;

// The values an arena look is made of.
struct ArenaAppearance {
  int ArenaStyle = 0;
  int BannerStyle = 0;
  engine::Color FloorColor{0.3f, 0.3f, 0.32f, 1.0f};
  float FloorMetallic = 0.2f;
  float FloorSmoothness = 0.4f;
  engine::Color HighlightColor{0.2f, 0.6f, 1.0f, 1.0f};
  float HighlightEmission = 1.0f;
  engine::Color LightsColor{1.0f, 0.95f, 0.85f, 1.0f};
  float LightsEmission = 1.0f;
  bool SimpleLowerArena = false;
  bool SimpleUpperArena = false;
  bool HideUpperAudience = false;
  bool HideMiddleAudience = false;
  bool HideLowerAudience = false;
};

class ArenaCustomizationManager : public Singleton<ArenaCustomizationManager> {
 public:
  // The level's settings object, or none (written by it on its first frame).
  engine::Ref<LevelEditorArenaSettings> arenaSettingsInLevel;
  // The look without a settings object.
  ArenaAppearance DefaultAppearance;
  // Set on the template: the arena's material per style, the shared lights
  // material and the floor's.
  std::vector<std::shared_ptr<engine::Material>> ArenaStyleMaterials;
  std::shared_ptr<engine::Material> LightsMaterial;
  std::shared_ptr<engine::Material> FloorMaterial;

  // The look in use: the level's settings, else the defaults.
  ArenaAppearance GetActiveAppearance() const;
  // Applies the look in use, then dispatches "ArenaSettingsRefreshed".
  void RefreshArenaAppearance(bool refreshAudience);
  // One refresh on the manager's next frame.
  void RefreshArenaAppearanceNextFrame(bool refreshAudience);
  void OnArenaSettingsDestroyed(LevelEditorArenaSettings* settings);
  // How many refreshes set the audience up again.
  int AudienceRefreshCount() const { return _audienceRefreshCount; }

 protected:
  void Update() override;

 private:
  bool _refreshNextFrame = false;
  bool _refreshAudienceNextFrame = false;
  int _audienceRefreshCount = 0;
};
