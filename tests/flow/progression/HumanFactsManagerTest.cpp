// The humans' identities: the names sheet, random identities, the colour
// table's lookups, the next colour and the level editor's colour choices.
#include "flow/progression/HumanFactsManager.h"

#include <gtest/gtest.h>

#include "core/persistence/GameDataManager.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "tests/core/persistence/PersistenceFixture.h"

namespace {

using Names = std::vector<std::string>;

// Each column feeds its own list, and empty cells are skipped, so a place in a list says nothing
// about the row it came from. The first line is dropped whatever it holds, even when it looks like
// names. Capitalising also lowers the remaining letters: "mARIA" becomes "Maria".
TEST(HumanFactsSheetTest, CellsAreTrimmedAndCapitalisedColumnByColumn) {
  const struct Case {
    const char* name;
    const char* sheet;
    HumanFactsCollection expected;
  } cases[] = {
      {"the header names nothing", "Anna\tBea\tCole\tDiver\n", {}},
      {"empty cells add nothing", "M\tF\tL\tO\nanna\t\tSMITH\t\n", {{"Anna"}, {}, {"Smith"}, {}}},
      {"CR-LF like LF",
       "M\tF\tL\tO\r\nanna\tmARIA\tsmith\twelder\r\n\r\nbo\t\t\t\r\n",
       {{"Anna", "Bo"}, {"Maria"}, {"Smith"}, {"Welder"}}},
      {"a padded occupation alone", "M\tF\tL\tO\n\t\t\t  welder\n   \n", {{}, {}, {}, {"Welder"}}},
      {"a short row", "M\tF\tL\tO\nivo\tedda\n", {{"Ivo"}, {"Edda"}, {}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HumanFactsCollection parsed = HumanFactsManager::ParseSpreadSheet(c.sheet);
    EXPECT_EQ(parsed.FirstNamesM, c.expected.FirstNamesM);
    EXPECT_EQ(parsed.FirstNamesF, c.expected.FirstNamesF);
    EXPECT_EQ(parsed.LastNames, c.expected.LastNames);
    EXPECT_EQ(parsed.Occupations, c.expected.Occupations);
  }
}

// The manager is created but not initialised, so a test can load the shipped sheet or set its
// colours by hand. The content path is set for the test and cleared again in TearDown because it
// is global.
class HumanFactsManagerTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    MakeRepository(false);
    humans = engine::GameObject::Create("Humans")->AddComponent<HumanFactsManager>();
  }
  void TearDown() override {
    PersistenceFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
  HumanFactsManager* humans = nullptr;
};

// The lists must not be empty, or there would be nothing to draw from; the test stops early if one
// is.
TEST_F(HumanFactsManagerTest, TheShippedSheetGivesEveryFieldOfARandomHuman) {
  humans->Initialize();
  const HumanFactsCollection& names = humans->GetCollection();
  ASSERT_FALSE(names.FirstNamesM.empty());
  ASSERT_FALSE(names.FirstNamesF.empty());
  ASSERT_FALSE(names.LastNames.empty());
  ASSERT_FALSE(names.Occupations.empty());
  // A range this narrow shows that both ends can occur as whole ages and that nothing outside them
  // does.
  humans->AgeRange = {20.0f, 21.0f};
  for (int i = 0; i < 40; ++i) {
    // Called on the class, yet it draws from the manager made in SetUp, whose age range was just
    // changed.
    const auto facts = HumanFactsManager::GetRandomFactSet();
    // The first name has to come from the list that matches the drawn gender.
    const auto& firsts = facts->GenderIsFemale ? names.FirstNamesF : names.FirstNamesM;
    EXPECT_NE(std::find(firsts.begin(), firsts.end(), facts->FirstName), firsts.end()) << facts->FirstName;
    EXPECT_FALSE(facts->LastName.empty());
    EXPECT_FALSE(facts->Occupation.empty());
    EXPECT_TRUE(facts->Age == 20 || facts->Age == 21) << facts->Age;
    EXPECT_GE(facts->FavouriteColorIndex, 0);
    // The index is used to look up a colour, so it must stay below the number of colours.
    EXPECT_LT(facts->FavouriteColorIndex, HumanFactsManager::GetNumFavColors());
  }
}

TEST_F(HumanFactsManagerTest, ColoursByIndex) {
  humans->FavouriteColors = {{engine::Color(1, 0, 0, 1), "ColorRed"}, {engine::Color(0, 0, 1, 1), "ColorBlue"}};
  humans->ColorsToTextColors = {{"ColorBlue", engine::Color(0.5f, 0.5f, 1, 1)}};
  {
    engine::LogCapture log(true);
    // Two colours allow the indices 0 and 1. Anything else is logged as an error and answered with
    // the first colour, so the caller still gets a usable one.
    EXPECT_EQ(HumanFactsManager::GetFavColor(2).ColorName, "ColorRed");
    EXPECT_EQ(HumanFactsManager::GetFavColor(-1).ColorName, "ColorRed");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Unsupported color: 2"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Unsupported color: -1"));
  }
  EXPECT_EQ(HumanFactsManager::GetTextColorForColor(humans->FavouriteColors[1]), engine::Color(0.5f, 0.5f, 1, 1));
  // Red has no entry among the text colours and falls back to its own colour.
  EXPECT_EQ(HumanFactsManager::GetTextColorForColor(humans->FavouriteColors[0]), engine::Color(1, 0, 0, 1));

  // Multiplayer indices: 0 is the human's own colour, i is colour i - 1.
  auto* data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
  data->Initialize();
  // The human's own colour is set to blue, the second one, so that it can be told apart from the
  // first-colour fallback above.
  data->GetHumanFacts()->FavouriteColorIndex = 1;
  EXPECT_EQ(HumanFactsManager::GetMultiplayerColorIndexToColor(0).ColorName, "ColorBlue");
  EXPECT_EQ(HumanFactsManager::GetMultiplayerColorIndexToColor(1).ColorName, "ColorRed");
  // Index 9 would be colour 8, which does not exist; here the fallback is the human's own blue,
  // not the first colour.
  EXPECT_EQ(HumanFactsManager::GetMultiplayerColorIndexToColor(9).ColorName, "ColorBlue");

  // The next colour wraps to the first.
  HumanFactsManager::ChangeToRandomFavColor();
  // From index 1 the next would be 2, which is past the end of two colours and becomes 0. The step
  // is fixed, so the result can be checked exactly.
  EXPECT_EQ(data->GetHumanFacts()->FavouriteColorIndex, 0);
  EXPECT_EQ(HumanFactsManager::GetCurrentColor().ColorName, "ColorRed");
}

TEST_F(HumanFactsManagerTest, TheEditorsColourChoicesAreBuiltOnce) {
  const auto& options = humans->GetColorDropdownOptions();
  // One more than the colours because "Default" comes first, so option i stands for colour i - 1.
  ASSERT_EQ(options.size(), humans->FavouriteColors.size() + 1);
  EXPECT_EQ(options[0].text, "Default");
  EXPECT_EQ(options[0].image, nullptr);
  EXPECT_EQ(options[1].text, humans->FavouriteColors[0].ColorName);
  ASSERT_NE(options[1].image, nullptr);
  // The same address means that the second call returned the stored list, and the same image below
  // means that no new picture was made for it.
  EXPECT_EQ(&humans->GetColorDropdownOptions(), &options);
  EXPECT_EQ(humans->GetColorDropdownOptions()[1].image, options[1].image);
}

}  // namespace
