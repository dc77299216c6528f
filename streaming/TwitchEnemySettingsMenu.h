#pragma once
// The streamer's menu of audience spawn settings: per robot kind, how many
// viewers may spawn per round and from which tier; and how many robots a
// round takes (a start number plus a number per tier). Every change is saved
// in the settings record, which the audience spawner reads.

#include <string>
#include <vector>

#include "core/persistence/records/DifficultyTier.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class TwitchEnemySettingsMenu;

// The two round-size sliders and the range of round sizes they give.
class TwitchEnemiesPerRoundSlider : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> StartEnemiesSlider;
  engine::Ref<engine::Slider> EnemiesPerRoundSlider;
  engine::Ref<engine::Text> TierLabel;

  void Initialize();
  void OnStartEnemiesSliderChanged();
  void OnPerTierSliderChanged();

 private:
  void refreshLabel();
  bool _isInitializing = false;
  bool _hasBoundSliders = false;
};

// One robot kind's row.
class TwitchEnemySettingDiplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> MaxEnemiesSlider;
  engine::Ref<engine::Dropdown> MinTierForSpawnDropdown;
  std::vector<DifficultyTier> SelectableDifficultyTiers;
  engine::Ref<engine::Text> EnemyLabel;
  engine::Ref<engine::Text> MaxCountLabel;

  void Initialize(TwitchEnemySettingsMenu* ownerMenu, const std::string& enemySpawnID);
  void OnSliderValueChanged();
  void OnMinTierForSpawnDropdownChanged();
  // The tier's place among the offered tiers, -1 when it is not offered.
  int GetIndexForTier(DifficultyTier getMinTierForTwitchEnemy) const;
  const std::string& GetEnemySpawnID() const { return _enemySpawnID; }

 private:
  engine::Ref<TwitchEnemySettingsMenu> _ownerMenu;
  std::string _enemySpawnID;
};

class TwitchEnemySettingsMenu : public engine::Behaviour {
 public:
  engine::Ref<TwitchEnemySettingDiplay> TwitchEnemyDisplayTemplate;
  engine::Ref<engine::RectTransform> GridContainer;
  engine::Ref<TwitchEnemiesPerRoundSlider> EnemiesPerRoundSlider;

  // The menu as the screen root holds it (hidden), its look from data/ui/twitch_enemy_settings.json.
  static TwitchEnemySettingsMenu* Create(engine::RectTransform* parent);

  void Show();
  void Hide() { gameObject()->SetActive(false); }
  std::vector<TwitchEnemySettingDiplay*> GetRows() const;

 private:
  void rebuild();
};
