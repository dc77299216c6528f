// The difficulty configuration panel: its options and cost lines, and when
// it slides out and in (by an enemy selection or by its expand button).
#include "editor/dialogs/DifficultyConfigurationPanel.h"

#include <gtest/gtest.h>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/LevelEnemySpawner.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "engine/ui/RectTransform.h"
#include "levels/data/LevelEditorDataManager.h"
#include "tests/editor/workspace/EditorFixture.h"

namespace {

// Builds a level with two difficulty configurations, a factory holding one sword robot that costs
// 5, the difficulty manager and the panel, then checks the panel's texts and its sliding. Costs
// flow from the factory's template values into the option and label texts, and a dropdown choice
// flows back into the manager's current index. The level data and the manager exist before the
// panel is initialized.
class DifficultyPanelTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
    engine::Template sword("PanelSword", [](engine::GameObject&, const engine::TemplateValues&) {});
    sword.mutableValues().Set("CharacterType", static_cast<double>(EnemyType::Swordsman1));
    sword.mutableValues().Set("SpawnCost", 5.0);
    sword.mutableValues().Set("SpawnID", std::string("Sword1"));
    factory->Enemies.push_back({EnemyType::Swordsman1, sword});
    data = engine::GameObject::Create("Data")->AddComponent<LevelEditorDataManager>();
    data->LoadOrCreateLevelDataFor("Panel");
    data->GetCurrentLevelData()->DifficultyConfigurations = std::vector<LevelEditorDifficultyData>{
        LevelEditorDifficultyData(DifficultyTier::Bronze), LevelEditorDifficultyData(DifficultyTier::Silver)};
    budget = engine::GameObject::Create("Budget")->AddComponent<LevelEditorDifficultyManager>();
    budget->Initialize();
    engine::RectTransform* rect = engine::RectTransform::Create("Panel");
    // This is the position the panel takes when it is out; the tests expect it back at exactly (0,
    // 0) after expanding.
    rect->SetAnchoredPosition({0.0f, 0.0f});
    panel = rect->gameObject()->AddComponent<DifficultyConfigurationPanel>();
    // Set before Initialize, because the panel is expected at this position as soon as set-up
    // ends.
    panel->HiddenPosition = {-300.0f, 0.0f};
    panel->DifficultiesDropdown = engine::GameObject::Create("Dropdown")->AddComponent<engine::Dropdown>();
    panel->EnemyCostLabel = engine::GameObject::Create("Cost")->AddComponent<engine::Text>();
    panel->Initialize();
  }
  // Returns a reference into the current level, so edits reach the data the panel reads. The index
  // is unchecked: set-up makes 0 and 1 valid, and the optional list must hold a value.
  LevelEditorDifficultyData& Configuration(int i) {
    return (*data->GetCurrentLevelData()->DifficultyConfigurations)[i];
  }
  engine::Vector2 Position() const {
    // The cast holds because the panel was added to an object made by RectTransform::Create.
    return static_cast<const engine::RectTransform*>(panel->transform())->anchoredPosition();
  }

  EnemyFactory* factory = nullptr;
  LevelEditorDataManager* data = nullptr;
  LevelEditorDifficultyManager* budget = nullptr;
  DifficultyConfigurationPanel* panel = nullptr;
};

TEST_F(DifficultyPanelTest, OptionsNameEachConfigurationsTierAndCostAndTheCostLinesCountArmourTwice) {
  // Three robots, one of them armoured, cost (3 + 1) * 5 = 20, since the armoured one is counted a
  // second time. The label still says 3, the number of robots.
  Configuration(1).EnemiesInLevel = {EnemyCount{EnemyType::Swordsman1, 3, 1}};
  const auto options = DifficultyConfigurationPanel::GetDropDownOptionData(*data->GetCurrentLevelData());
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0].text, "1 - Bronze (0)");
  EXPECT_EQ(options[1].text, "2 - Silver (20)");
  EXPECT_EQ(DifficultyConfigurationPanel::GetCostLabelText(Configuration(1).EnemiesInLevel), "3 x Sword1 = 20");
  EXPECT_EQ(DifficultyConfigurationPanel::GetCostLabelText({}), "");
  EXPECT_EQ(DifficultyConfigurationPanel::GetCostLabelText(
                {EnemyCount{EnemyType::Swordsman1, 1, 0}, EnemyCount{EnemyType::FleetCaptain4, 2, 0}}),
            "1 x Sword1 = 5\n2 x #" + std::to_string(static_cast<int>(EnemyType::FleetCaptain4)) + " = 0")
      << "a kind without a robot is named by its number and costs nothing";

  panel->RefreshPanel();
  EXPECT_EQ(panel->DifficultiesDropdown->options().size(), 2u);
  // The value is set silently and the handler is then called by hand, so the test does not depend
  // on the dropdown's own notification.
  panel->DifficultiesDropdown->SetValueWithoutNotify(1);
  panel->OnDropdownValueChanged();
  EXPECT_EQ(budget->GetCurrentDifficultyIndex(), 1);
  EXPECT_EQ(panel->EnemyCostLabel->text(), "3 x Sword1 = 20");
}

TEST_F(DifficultyPanelTest, TheButtonKeepsThePanelOutWhateverIsSelectedAndClosingClearsBothWays) {
  EXPECT_FALSE(panel->IsOpen()) << "it starts in";
  EXPECT_EQ(Position(), engine::Vector2(-300.0f, 0.0f));
  panel->OnExpandClicked();
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(Position(), engine::Vector2(0.0f, 0.0f));
  events->Dispatch(GlobalEvents::LevelEditorSelectionChanged);
  EXPECT_TRUE(panel->IsOpen()) << "no enemy selected, but the button opened it";
  // The second click has to clear the hold that the first one set. The selection event after it
  // shows this: if the hold had stayed, the panel would slide out again with no enemy selected.
  panel->OnExpandClicked();
  EXPECT_FALSE(panel->IsOpen());
  events->Dispatch(GlobalEvents::LevelEditorSelectionChanged);
  EXPECT_FALSE(panel->IsOpen()) << "no enemy selected";
  // The panel is opened again first, so that HideIfOpen has something to close.
  panel->OnExpandClicked();
  panel->HideIfOpen();
  EXPECT_FALSE(panel->IsOpen());
}

}  // namespace
