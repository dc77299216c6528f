/*
 * Lets the streamer set how many audience enemies a round spawns and, for each enemy kind, its
 * maximum and lowest tier. Values go straight between the widgets and SettingsManager: opening the
 * menu reads them, and each change is stored at once, with no apply step. Show rebuilds the grid,
 * refills the round-size block and makes one row per spawn ID. Filling the widgets must not count
 * as a change by the streamer, so the block uses a flag and the rows set their values without
 * notifying.
 */
#include "streaming/TwitchEnemySettingsMenu.h"

#include "ai/enemies/EnemyFactory.h"
#include "engine/core/Delegate.h"
#include "flow/levels/LevelTableNames.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

// ---- the round-size block

void TwitchEnemiesPerRoundSlider::Initialize() {
  // The menu calls Initialize on this same block at each rebuild, so the listeners are bound only
  // the first time. Binding again would run the handlers once more per change for every reopening.
  if (!_hasBoundSliders) {
    if (StartEnemiesSlider)
      StartEnemiesSlider->onValueChanged.AddListener(
          engine::Delegate<void(float)>::Bind(this, [this](float) { OnStartEnemiesSliderChanged(); }));
    if (EnemiesPerRoundSlider)
      EnemiesPerRoundSlider->onValueChanged.AddListener(
          engine::Delegate<void(float)>::Bind(this, [this](float) { OnPerTierSliderChanged(); }));
    _hasBoundSliders = true;
  }
  // While this is set both handlers return at once, so loading the stored values into the sliders
  // can't write anything back to the settings.
  _isInitializing = true;
  if (const SettingsManager* settings = SettingsManager::Instance()) {
    if (StartEnemiesSlider) StartEnemiesSlider->SetValue(static_cast<float>(settings->GetTwitchSpawnsStartNumber()));
    if (EnemiesPerRoundSlider)
      EnemiesPerRoundSlider->SetValue(static_cast<float>(settings->GetTwitchSpawnsAddedPerDifficultyPerTier()));
  }
  // The handlers skipped their own label update during the fill, so it is done here.
  refreshLabel();
  _isInitializing = false;
}

void TwitchEnemiesPerRoundSlider::OnStartEnemiesSliderChanged() {
  if (_isInitializing || !StartEnemiesSlider) return;
  // Stores the number before refreshing the label, whose text comes from TwitchEnemySpawnManager
  // and not from the slider.
  if (SettingsManager* settings = SettingsManager::Instance())
    settings->SetTwitchSpawnsStartNumber(static_cast<int>(StartEnemiesSlider->value()));
  refreshLabel();
}

// Follows the same path as the start number: ignored during the fill, then stored, then shown in
// the label.
void TwitchEnemiesPerRoundSlider::OnPerTierSliderChanged() {
  if (_isInitializing || !EnemiesPerRoundSlider) return;
  if (SettingsManager* settings = SettingsManager::Instance())
    settings->SetTwitchSpawnsAddedPerDifficultyTier(static_cast<int>(EnemiesPerRoundSlider->value()));
  refreshLabel();
}

void TwitchEnemiesPerRoundSlider::refreshLabel() {
  if (!TierLabel) return;
  // Shows the round size at the lowest and the highest selectable tier, so counts of 5 and 17 read
  // "5 - 17".
  TierLabel->SetText(std::to_string(TwitchEnemySpawnManager::GetNumEnemiesToSpawn(DifficultyTier::Bronze)) + " - " +
                     std::to_string(TwitchEnemySpawnManager::GetNumEnemiesToSpawn(DifficultyTier::Insanium)));
}

// ---- one kind's row

void TwitchEnemySettingDiplay::Initialize(TwitchEnemySettingsMenu* ownerMenu, const std::string& enemySpawnID) {
  // Meant to run once per row. It adds listeners without a guard, which works because rebuild
  // makes new copies and initializes each a single time.
  _ownerMenu = ownerMenu;
  _enemySpawnID = enemySpawnID;
  if (EnemyLabel) EnemyLabel->SetText(enemySpawnID);
  const SettingsManager* settings = SettingsManager::Instance();
  if (engine::Dropdown* dropdown = MinTierForSpawnDropdown.get()) {
    // Drops options already in the dropdown, which would shift the indexes away from
    // SelectableDifficultyTiers.
    dropdown->ClearOptions();
    std::vector<std::string> names;
    // Adds the names in the order of SelectableDifficultyTiers, so an option's index is also its
    // index in that list. GetIndexForTier and the change handler both rely on this.
    for (const DifficultyTier tier : SelectableDifficultyTiers)
      names.push_back(LocalizationManager::GetTranslatedString(LevelTableNames::DifficultyTierName(tier)));
    dropdown->AddOptions(names);
    const DifficultyTier stored =
        settings != nullptr ? settings->GetMinTierForTwitchEnemy(enemySpawnID) : DifficultyTier::None;
    // Set without notifying, so showing the stored tier doesn't store it again. A tier outside the
    // list, such as None, gives -1 here.
    dropdown->SetValueWithoutNotify(GetIndexForTier(stored));
    dropdown->onValueChanged.AddListener(
        engine::Delegate<void(int)>::Bind(this, [this](int) { OnMinTierForSpawnDropdownChanged(); }));
  }
  // Without a settings manager the row still appears, with a maximum of 0.
  const int maximum = settings != nullptr ? settings->GetMaxNumTwitchEnemiesPerRound(enemySpawnID) : 0;
  if (MaxCountLabel) MaxCountLabel->SetText(std::to_string(maximum));
  if (engine::Slider* slider = MaxEnemiesSlider.get()) {
    slider->SetValueWithoutNotify(static_cast<float>(maximum));
    slider->onValueChanged.AddListener(
        engine::Delegate<void(float)>::Bind(this, [this](float) { OnSliderValueChanged(); }));
  }
}

void TwitchEnemySettingDiplay::OnSliderValueChanged() {
  if (!MaxEnemiesSlider) return;
  // The slider is set to whole numbers in Create, so the cast loses nothing.
  const int maximum = static_cast<int>(MaxEnemiesSlider->value());
  if (SettingsManager* settings = SettingsManager::Instance())
    settings->SetMaxNumTwitchEnemiesPerRound(_enemySpawnID, maximum);
  if (MaxCountLabel) MaxCountLabel->SetText(std::to_string(maximum));
}

void TwitchEnemySettingDiplay::OnMinTierForSpawnDropdownChanged() {
  if (!MinTierForSpawnDropdown) return;
  const int index = MinTierForSpawnDropdown->value();
  // Guards the lookup below, since -1 can stand for no matching tier. With the list from Create,
  // index 2 stores Gold.
  if (index < 0 || index >= static_cast<int>(SelectableDifficultyTiers.size())) return;
  if (SettingsManager* settings = SettingsManager::Instance())
    settings->SetMinTierForTwitchEnemy(_enemySpawnID, SelectableDifficultyTiers[static_cast<std::size_t>(index)]);
}

// Turns a tier into its dropdown index, the reverse of the lookup in the change handler. With the
// list from Create, Diamond gives 3, and a tier that isn't selectable gives -1.
int TwitchEnemySettingDiplay::GetIndexForTier(DifficultyTier getMinTierForTwitchEnemy) const {
  for (std::size_t i = 0; i < SelectableDifficultyTiers.size(); ++i)
    if (SelectableDifficultyTiers[i] == getMinTierForTwitchEnemy) return static_cast<int>(i);
  return -1;
}

// ---- the menu

TwitchEnemySettingsMenu* TwitchEnemySettingsMenu::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("TwitchEnemySettingsMenu", parent);
  engine::RectTransform* panel = UIFactory::Panel("Panel", root)->rectTransform();
  UIFactory::Label("Title", panel, "Audience Spawns");
  engine::RectTransform* block = UIFactory::Rect("EnemiesPerRound", panel);
  engine::Slider* start = UIFactory::MakeSlider("StartEnemiesSlider", block, 0.0f, 30.0f);
  engine::Slider* perTier = UIFactory::MakeSlider("EnemiesPerRoundSlider", block, 0.0f, 10.0f);
  // Whole steps keep the slider in line with the integer settings, as the handlers cast its value
  // to int.
  start->SetWholeNumbers(true);
  perTier->SetWholeNumbers(true);
  engine::Text* range = UIFactory::Label("TierLabel", block);
  // Holds only the rows made by rebuild, which destroys everything in it. The row template is
  // therefore a child of the panel and not of the grid.
  engine::RectTransform* grid = UIFactory::Rect("GridContainer", panel);
  // The row template: an inactive child each kind's row copies.
  engine::RectTransform* row = UIFactory::Rect("TwitchEnemyDisplayTemplate", panel);
  engine::Text* name = UIFactory::Label("EnemyLabel", row);
  engine::Slider* maximum = UIFactory::MakeSlider("MaxEnemiesSlider", row, 0.0f, 20.0f);
  maximum->SetWholeNumbers(true);
  engine::Text* count = UIFactory::Label("MaxCountLabel", row);
  engine::Dropdown* tiers = UIFactory::MakeDropdown("MinTierForSpawnDropdown", row);
  auto* display = row->gameObject()->AddComponent<TwitchEnemySettingDiplay>();
  display->MaxEnemiesSlider = maximum;
  display->MinTierForSpawnDropdown = tiers;
  display->EnemyLabel = name;
  display->MaxCountLabel = count;
  // This order sets both the order of the dropdown options and the meaning of their indexes, so a
  // tier added here becomes selectable without further changes in the rows.
  display->SelectableDifficultyTiers = {DifficultyTier::Bronze,  DifficultyTier::Silver,   DifficultyTier::Gold,
                                        DifficultyTier::Diamond, DifficultyTier::Titanium, DifficultyTier::Uranium,
                                        DifficultyTier::Insanium};
  row->gameObject()->SetActive(false);
  auto* rounds = block->gameObject()->AddComponent<TwitchEnemiesPerRoundSlider>();
  rounds->StartEnemiesSlider = start;
  rounds->EnemiesPerRoundSlider = perTier;
  rounds->TierLabel = range;
  UIFactory::ApplyLayout(*root, "twitch_enemy_settings");
  return UIFactory::Make<TwitchEnemySettingsMenu>(root, [&](TwitchEnemySettingsMenu& menu) {
    menu.TwitchEnemyDisplayTemplate = display;
    menu.GridContainer = grid;
    menu.EnemiesPerRoundSlider = rounds;
  });
}

// Rebuilds at every opening, so settings changed elsewhere and new spawn IDs show up.
void TwitchEnemySettingsMenu::Show() {
  gameObject()->SetActive(true);
  rebuild();
}

void TwitchEnemySettingsMenu::rebuild() {
  engine::RectTransform* grid = GridContainer.get();
  if (grid == nullptr) return;
  // Works on a copy of the child list, because destroying a row takes it out of the grid during
  // the loop.
  const std::vector<engine::Transform*> oldRows = grid->children();
  // Destroys at once, so the old rows are gone before new ones join the grid and GetRows never
  // returns both.
  for (engine::Transform* child : oldRows) engine::DestroyImmediate(child->gameObject());
  // Comes before the factory check, so the round-size block is filled even when no rows can be
  // made.
  if (TwitchEnemiesPerRoundSlider* rounds = EnemiesPerRoundSlider.get()) rounds->Initialize();
  const EnemyFactory* factory = EnemyFactory::Instance();
  TwitchEnemySettingDiplay* rowTemplate = TwitchEnemyDisplayTemplate.get();
  if (factory == nullptr || rowTemplate == nullptr) return;
  for (const std::string& spawnID : factory->GetAllTwitchSpawnIDs()) {
    engine::GameObject* copy = engine::Instantiate(*rowTemplate->gameObject(), grid);
    // The copy comes from an inactive template and has to be switched on to be seen.
    copy->SetActive(true);
    if (auto* row = copy->GetComponent<TwitchEnemySettingDiplay>()) row->Initialize(this, spawnID);
  }
}

// Reads the rows from the grid each time, so there is no second list to keep in step. The pointers
// hold only until the next rebuild, which destroys the rows. Without a grid the result is empty.
std::vector<TwitchEnemySettingDiplay*> TwitchEnemySettingsMenu::GetRows() const {
  std::vector<TwitchEnemySettingDiplay*> rows;
  if (const engine::RectTransform* grid = GridContainer.get())
    for (engine::Transform* child : grid->children())
      if (auto* row = child->gameObject()->GetComponent<TwitchEnemySettingDiplay>()) rows.push_back(row);
  return rows;
}
