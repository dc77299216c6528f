#pragma once
// The editor's slide-out panel of a level's difficulty configurations: it
// lists them with their tiers and costs, switches the one being edited,
// adds one or deletes the current one, and breaks the current one's cost
// down per enemy kind. It slides out by itself while an enemy is selected
// (unless an animation is), or stays out while its expand button opened it;
// it and the animation panel close each other.

#include <string>
#include <vector>

#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Dropdown.h"

class EnemyCount;
class LevelEditorDifficultyData;
class LevelEditorLevelData;
class TweenMover;

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class DifficultyConfigurationPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> ExpandImage;
  engine::Vector2 HiddenPosition;
  TweenHash ShowHash;
  TweenHash HideHash;
  engine::Ref<engine::Dropdown> DifficultiesDropdown;
  engine::Ref<engine::Text> EnemyCostLabel;

  // The panel with its configurations, its new and delete buttons, the cost
  // lines and the expand tab on its lower edge, under the parent; it slides
  // down from behind the toolbar.
  static DifficultyConfigurationPanel* Create(engine::RectTransform* parent);

  void Initialize();
  void ShowPanel();
  void HidePanel();
  void RefreshPanel();
  void HideIfOpen();

  void OnExpandClicked();
  void OnNewButtonClicked();
  void OnDeleteButtonClicked();
  void OnDropdownValueChanged();

  bool IsOpen() const { return _isExpandedFromButton || _isAutoExpanded; }

  // One option per configuration: "2 - Silver (40)", its number from 1, its
  // tier and the cost of all its enemies.
  static std::vector<engine::Dropdown::OptionData> GetDropDownOptionData(const LevelEditorLevelData& levelData);
  static std::string OptionText(int index, const LevelEditorDifficultyData& configuration);
  // A line per kind, "3 x Sword1 = 20" (armoured ones counting twice).
  static std::string GetCostLabelText(const std::vector<EnemyCount>& enemyCountList);

 protected:
  void OnDestroy() override;

 private:
  void onSelectionChanged();
  void onDifficultiesChanged() { RefreshPanel(); }
  void refreshCostLabel();
  void slideTo(const engine::Vector2& position, const TweenHash& settings, float arrowAngle);

  engine::Vector2 _visibilePosition;
  bool _isExpandedFromButton = false;
  bool _isAutoExpanded = false;
  bool _hasAddedEventListeners = false;
};
