/*
 * Slides a panel in and out of view and lets the user choose, add and delete the level's
 * difficulty configurations. The panel opens by its expand button or when an enemy is selected,
 * and two flags record which of these it was. Opening rebuilds the dropdown and the cost list from
 * the edited level; choosing an entry passes its index to LevelEditorDifficultyManager, which
 * holds the current configuration. Initialize has to run while the panel is at its laid-out place,
 * because it records that place as the open position.
 */
#include "editor/dialogs/DifficultyConfigurationPanel.h"

#include "ai/enemies/EnemyFactory.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "core/util/TweenMover.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/animation/LevelEditorAnimationPanel.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/levels/LevelTableNames.h"
#include "levels/data/LevelEditorDataManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Null without a data manager; RefreshPanel then shows an empty list.
LevelEditorLevelData* editedLevel() {
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  return data != nullptr ? data->GetCurrentLevelData() : nullptr;
}

void deselectEverything() {
  if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
    placement->DeselectEverything();
}

}  // namespace

DifficultyConfigurationPanel* DifficultyConfigurationPanel::Create(engine::RectTransform* parent) {
  using Click = engine::Delegate<void()>;
  engine::RectTransform* root = UIFactory::Panel("DifficultyConfigurationPanel", parent)->rectTransform();
  // slideTo looks for this component; without it the panel would jump instead of slide.
  root->gameObject()->AddComponent<TweenMover>();
  UIFactory::Label("TitleLabel", root, LocalizationManager::GetTranslatedString("Difficulty"));
  engine::Dropdown* dropdown = UIFactory::MakeDropdown("DifficultiesDropdown", root);
  engine::Button* add = UIFactory::MakeButton("NewButton", root, LocalizationManager::GetTranslatedString("New"));
  engine::Button* remove =
      UIFactory::MakeButton("DeleteButton", root, LocalizationManager::GetTranslatedString("Delete"));
  engine::Text* cost = UIFactory::Label("EnemyCostLabel", root);
  cost->SetSupportRichText(false);
  engine::Button* expand = UIFactory::MakeButton("ExpandButton", root);
  engine::RectTransform* arrow = UIFactory::Label("ExpandImage", expand->rectTransform(), "^")->rectTransform();
  // The layout must be applied before the setup below, which reads the panel's position and height
  // from it. A panel at (0, 0) with height 120 gets the hidden position (0, 120), its own height
  // further up.
  UIFactory::ApplyLayout(*root, "difficulty_configuration_panel");
  auto* panel = UIFactory::Make<DifficultyConfigurationPanel>(root, [&](DifficultyConfigurationPanel& p) {
    p.ExpandImage = arrow;
    // Slid in, the panel's lower edge meets the top of the screen's level view.
    p.HiddenPosition = root->anchoredPosition() + engine::Vector2(0.0f, root->sizeDelta().y);
    // Opening slows down towards its end over 0.25 seconds; closing speeds up and takes 0.2.
    p.ShowHash.EaseType = EaseType::easeOutQuad;
    p.ShowHash.TimeToTravel = 0.25f;
    p.HideHash.EaseType = EaseType::easeInQuad;
    p.HideHash.TimeToTravel = 0.2f;
    p.DifficultiesDropdown = dropdown;
    p.EnemyCostLabel = cost;
  });
  expand->onClick.AddListener(Click::Bind(panel, &DifficultyConfigurationPanel::OnExpandClicked));
  add->onClick.AddListener(Click::Bind(panel, &DifficultyConfigurationPanel::OnNewButtonClicked));
  remove->onClick.AddListener(Click::Bind(panel, &DifficultyConfigurationPanel::OnDeleteButtonClicked));
  // The index passed by the event is ignored, as the handler reads the value from the dropdown
  // itself.
  dropdown->onValueChanged.AddListener(
      engine::Delegate<void(int)>::Bind(panel, [panel](int) { panel->OnDropdownValueChanged(); }));
  return panel;
}

void DifficultyConfigurationPanel::Initialize() {
  if (!_hasAddedEventListeners)
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::LevelEditorSelectionChanged,
                               engine::Delegate<void()>::Bind(this, &DifficultyConfigurationPanel::onSelectionChanged));
      events->AddEventListener(
          GlobalEvents::LevelEditorDifficultyConfigurationsChanged,
          engine::Delegate<void()>::Bind(this, &DifficultyConfigurationPanel::onDifficultiesChanged));
      _hasAddedEventListeners = true;
    }
  // The open position must be stored before HidePanel starts moving the panel away from it.
  if (const auto* rect = dynamic_cast<const engine::RectTransform*>(transform()))
    _visibilePosition = rect->anchoredPosition();
  HidePanel();
}

void DifficultyConfigurationPanel::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(
        GlobalEvents::LevelEditorSelectionChanged,
        engine::Delegate<void()>::Bind(this, &DifficultyConfigurationPanel::onSelectionChanged));
    events->RemoveEventListener(
        GlobalEvents::LevelEditorDifficultyConfigurationsChanged,
        engine::Delegate<void()>::Bind(this, &DifficultyConfigurationPanel::onDifficultiesChanged));
  }
}

// The arrow turns at once while the panel travels: 0 degrees leaves "^" upright for an open panel,
// 180 turns it over for a hidden one. Without a mover the position is set directly.
void DifficultyConfigurationPanel::slideTo(const engine::Vector2& position, const TweenHash& settings,
                                           float arrowAngle) {
  if (engine::RectTransform* arrow = ExpandImage.get())
    arrow->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, arrowAngle));
  if (TweenMover* mover = gameObject()->GetComponent<TweenMover>())
    mover->AnchoredPositionTo(position, settings);
  else if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
    rect->SetAnchoredPosition(position);
}

// Does not set either expanded flag. The callers do, since only they know whether the button or
// the selection opened the panel.
void DifficultyConfigurationPanel::ShowPanel() {
  slideTo(_visibilePosition, ShowHash, 0.0f);
  RefreshPanel();
}

// Clearing both flags gives control back to the selection: after a manual close, the next
// selection change may open the panel again.
void DifficultyConfigurationPanel::HidePanel() {
  slideTo(HiddenPosition, HideHash, 180.0f);
  _isExpandedFromButton = false;
  _isAutoExpanded = false;
}

void DifficultyConfigurationPanel::HideIfOpen() {
  if (IsOpen()) HidePanel();
}

void DifficultyConfigurationPanel::onSelectionChanged() {
  // A panel opened by its button stays open whatever is selected, until it is closed again.
  if (_isExpandedFromButton) return;
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  // Opening by itself needs a selected enemy and no selected animation. If either condition fails,
  // a panel that had opened by itself closes again.
  if (placement == nullptr || !placement->HasEnemySelected() || LevelEditorAnimationManager::HasSelectedAnimation()) {
    HidePanel();
    return;
  }
  ShowPanel();
  _isAutoExpanded = true;
}

void DifficultyConfigurationPanel::OnExpandClicked() {
  if (IsOpen()) {
    HidePanel();
    return;
  }
  // Set before the panel is shown, so that a selection change from here on does not close it.
  _isExpandedFromButton = true;
  ShowPanel();
  // The animation panel is closed in exchange, so opening this one by hand does not leave both
  // open.
  if (auto* animations = engine::FindObjectOfType<LevelEditorAnimationPanel>()) animations->HideIfOpen();
}

void DifficultyConfigurationPanel::RefreshPanel() {
  engine::Dropdown* dropdown = DifficultiesDropdown.get();
  const LevelEditorLevelData* level = editedLevel();
  if (dropdown != nullptr) {
    // The options go in before the value, because the index refers to the new list. No edited
    // level gives an empty list.
    dropdown->SetOptions(level != nullptr ? GetDropDownOptionData(*level)
                                          : std::vector<engine::Dropdown::OptionData>{});
    // Set without notifying, because the change handler deselects everything. Otherwise, selecting
    // an enemy could open the panel, and this refresh could then drop that very selection.
    dropdown->SetValueWithoutNotify(LevelEditorDifficultyManager::CurrentDifficultyIndexNow());
    dropdown->RefreshShownValue();
  }
  refreshCostLabel();
}

void DifficultyConfigurationPanel::refreshCostLabel() {
  engine::Text* label = EnemyCostLabel.get();
  if (label == nullptr) return;
  const LevelEditorDifficultyManager* budget = LevelEditorDifficultyManager::Instance();
  const LevelEditorDifficultyData* selected = budget != nullptr ? budget->GetSelectedDifficultyData() : nullptr;
  // Without a manager or a selected configuration the label is emptied, so no costs from an
  // earlier configuration remain.
  label->SetText(selected != nullptr ? GetCostLabelText(selected->EnemiesInLevel) : std::string());
}

void DifficultyConfigurationPanel::OnDropdownValueChanged() {
  const engine::Dropdown* dropdown = DifficultiesDropdown.get();
  LevelEditorDifficultyManager* budget = LevelEditorDifficultyManager::Instance();
  // The new index must be set first: the cost label refreshed at the end reads the manager's
  // selected configuration.
  if (dropdown != nullptr && budget != nullptr) budget->SetCurrentDifficultyIndex(dropdown->value());
  // Objects of the configuration left must not stay selected.
  deselectEverything();
  refreshCostLabel();
}

void DifficultyConfigurationPanel::OnNewButtonClicked() {
  // The dropdown is not rebuilt here; the panel listens for the event that the configurations
  // changed.
  if (LevelEditorDifficultyManager* budget = LevelEditorDifficultyManager::Instance())
    budget->AddNewDifficultyConfiguration();
}

void DifficultyConfigurationPanel::OnDeleteButtonClicked() {
  // Deselects first, so that nothing belonging to the configuration is still selected when it is
  // deleted.
  deselectEverything();
  if (LevelEditorDifficultyManager* budget = LevelEditorDifficultyManager::Instance())
    budget->DeleteCurrentDifficultyConfiguration();
}

// Indices count from 0 but are shown from 1: index 1 with a total cost of 12 reads "2 - ", the
// tier's name, then " (12)". Without a manager the cost shows as 0.
std::string DifficultyConfigurationPanel::OptionText(int index, const LevelEditorDifficultyData& configuration) {
  const LevelEditorDifficultyManager* budget = LevelEditorDifficultyManager::Instance();
  const int cost = budget != nullptr ? budget->GetCostOfAllEnemies(configuration.EnemiesInLevel) : 0;
  return std::to_string(index + 1) + " - " +
         std::string(LevelTableNames::DifficultyTierName(configuration.DifficultyTier)) + " (" + std::to_string(cost) +
         ")";
}

std::vector<engine::Dropdown::OptionData> DifficultyConfigurationPanel::GetDropDownOptionData(
    const LevelEditorLevelData& levelData) {
  std::vector<engine::Dropdown::OptionData> options;
  // A level may have no list of configurations at all, which gives no options.
  if (!levelData.DifficultyConfigurations) return options;
  const auto& configurations = *levelData.DifficultyConfigurations;
  options.reserve(configurations.size());
  // Each option stands at the index of its configuration. OnDropdownValueChanged relies on this
  // when it hands the dropdown's value to the manager as an index, so entries must not be skipped
  // or sorted here.
  for (std::size_t i = 0; i < configurations.size(); ++i)
    options.emplace_back(OptionText(static_cast<int>(i), configurations[i]));
  return options;
}

std::string DifficultyConfigurationPanel::GetCostLabelText(const std::vector<EnemyCount>& enemyCountList) {
  const LevelEditorDifficultyManager* budget = LevelEditorDifficultyManager::Instance();
  const EnemyFactory* factory = EnemyFactory::Instance();
  std::string text;
  for (const EnemyCount& entry : enemyCountList) {
    // A kind without a robot has no spawn name: its number stands in.
    const engine::Template* robot = factory != nullptr ? factory->GetEnemyTemplate(entry.EnemyType) : nullptr;
    std::string name = robot != nullptr ? EnemyTemplateAudienceInfo::Of(*robot).SpawnID : std::string();
    // Also covers a missing factory and a robot whose spawn name is empty, so a line always names
    // its kind somehow.
    if (name.empty()) name = "#" + std::to_string(static_cast<int>(entry.EnemyType));
    const int each = budget != nullptr ? budget->GetEnemyCost(entry.EnemyType) : 0;
    // The break goes before each line but the first, so the text does not end in an empty line.
    if (!text.empty()) text += '\n';
    // With a cost of 3 each, a count of 2 and none armored, the line reads "2 x ", the name, then
    // " = 6".
    text += std::to_string(entry.Count) + " x " + name + " = " +
            std::to_string(each * (entry.Count + entry.CountWithArmor));
  }
  return text;
}
