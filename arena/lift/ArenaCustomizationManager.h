#pragma once
// Restyles the arena from the level's arena settings (or the default ones):
// writes the highlight, light and floor values into the shared materials so
// every renderer that shares them changes at once, tweens the upgrade room's
// glow towards the new colour, has the audience rebuilt and announces
// "ArenaSettingsRefreshed" for the swappers. Requests made during a frame are
// folded into one refresh on the next.

#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/util/TweenHash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

class LevelEditorArenaSettings;

class ArenaCustomizationManager : public Singleton<ArenaCustomizationManager> {
 public:
  std::string ResourcePathToArenaSettings = "arena/ArenaSettings";
  std::shared_ptr<engine::Material> SharedArenaWhiteLightsMaterial;
  std::shared_ptr<engine::Material> SharedFloorMaterial;
  std::vector<std::shared_ptr<engine::Material>> SharedArenaMaterials;
  std::vector<std::shared_ptr<engine::Material>> SharedUpgradeRoomMaterials;
  float UpgradeRoomMinEmission = 0.5f;
  TweenHash UpgradeRoomColorChangeHash;
  engine::Ref<engine::Light> ConstructionAreaTVLight;

  void Initialize() { RefreshArenaAppearanceNextFrame(true); }
  void RefreshArenaAppearanceNextFrame(bool refreshAudience);
  void RefreshArenaAppearance(bool shouldRefreshAudience);
  void OnArenaSettingsLoaded(LevelEditorArenaSettings* settings);
  void OnArenaSettingsDestroyed(const LevelEditorArenaSettings* settings);
  LevelEditorArenaSettings* GetActiveSettings();
  LevelEditorArenaSettings* GetDefaultSettings();
  engine::Material* GetArenaSharedMaterial();
  engine::Material* GetUpgradeRoomSharedMaterial();
  void LerpUpgradeRoomMaterialTo(const engine::Color& target);
  void onLerpUpgradeRoomMaterialTo(float value);
  void OnArenaSettingsButtonClickedInLevelEditor();

  // How many refreshes reached the audience (the audience rebuilds itself then).
  int GetAudienceRefreshCount() const { return _audienceRefreshCount; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void scheduleRefreshWithAudience();
  void refreshWithAudience() { RefreshArenaAppearance(true); }
  engine::Material* materialAtStyle(const std::vector<std::shared_ptr<engine::Material>>& materials);

  engine::Ref<LevelEditorArenaSettings> _defaultArenaSettingsTemplate;
  bool _refreshSettingsNextFrame = false;
  bool _refreshAudienceNextFrame = false;
  engine::Ref<LevelEditorArenaSettings> _arenaSettingsInLevel;
  engine::Color _upgradeLightColorFrom{0, 0, 0, 0};
  engine::Color _upgradeLightColorTo{0, 0, 0, 0};
  bool _hasAddedListeners = false;
  int _audienceRefreshCount = 0;
};
