// The facts card: its heading before and after the run's first win, the
// current human's facts, and the half second it stays switched on.
#include "flow/progression/HumanFactsUI.h"

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/ui/RectTransform.h"
#include "flow/progression/HumanFactsManager.h"
#include "tests/flow/FlowFixture.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

// The card is driven only by global events and by the data behind it: the current human, the
// colour table, the translations and whether the run has a win. SetUp builds the story scene with
// one endless level, sets the language to English and creates the card without initialising the
// localization. The test can therefore show that a refresh does nothing until translations exist,
// and that afterwards each event fills the labels and switches the card on for a short time.
class HumanFactsUITest : public flowtest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Table("EndlessLevels", "Bridge-Bronze\tBronze\tBridge\tSwordsman1\t1\t\tLevelEditor\t\t\n");
    BuildScene();
    engine::Device::SetSystemLanguage("English");
    localization = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->Initialize();
    card = HumanFactsUI::Create(engine::RectTransform::Create("Canvas"));
    step();
  }
  // Looks at the whole chain of parents, so a card under a switched-off parent counts as hidden.
  bool Shown() const { return card->gameObject()->activeInHierarchy(); }

  LocalizationManager* localization = nullptr;
  HumanFactsUI* card = nullptr;
};

TEST_F(HumanFactsUITest, TheCardShowsTheCurrentHumanForHalfASecondOnEachRefresh) {
  flow->SetCurrentGameMode(GameMode::Endless);
  auto facts = std::make_shared<HumanFactSet>();
  facts->FirstName = "Ada";
  facts->LastName = "Quill";
  facts->Occupation = "Engineer";
  facts->Age = 41;
  facts->FavouriteColorIndex = 2;
  data->SetHumanFacts(facts);              // dispatches "HumanFactsGenerated"
  EXPECT_EQ(card->NameLabel->text(), "");  // no translations yet: nothing is refreshed

  // With the translations loaded, the next event fills in the human that was set before; the facts
  // need not be set again.
  localization->Initialize();
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(card->NextHumanLabel->text(), "Next human:");
  EXPECT_EQ(card->NameLabel->text(), "Ada Quill");
  EXPECT_EQ(card->OccupationLabel->text(), "Engineer");
  EXPECT_EQ(card->AgeLabel->text(), "41");
  const HumanFavouriteColor& colour = HumanFactsManager::GetFavColor(2);
  EXPECT_EQ(card->FavColorLabel->text(), LocalizationManager::GetTranslatedString(colour.ColorName));
  // The label shows the translated name in the readable text colour, which can differ from the
  // favourite colour itself.
  EXPECT_EQ(card->FavColorLabel->color(), HumanFactsManager::GetTextColorForColor(colour));
  // Longer than the half second, so the card must have switched itself off.
  stepSeconds(0.7);
  EXPECT_FALSE(Shown());

  data->SetCurrentLevelID("Bridge-Bronze");
  // The win is recorded for the current level, so its id has to be set first.
  levels->MarkCurrentLevelAsWon();
  events->Dispatch(GlobalEvents::ArenaLiftArrived);
  EXPECT_TRUE(Shown());
  // A second event shows the card again after it has hidden, and the win has changed its heading.
  EXPECT_EQ(card->NextHumanLabel->text(), "Current human:");
}

}  // namespace
