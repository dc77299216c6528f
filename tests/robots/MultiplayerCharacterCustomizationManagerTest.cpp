// The online body and colour picks: which bodies the dropdown offers and
// which template an index gives, positions against list indices once a body
// in the middle is locked, the colour options, a saved colour index beyond
// the list, and the achievement lookup.
#include "robots/MultiplayerCharacterCustomizationManager.h"

#include <gtest/gtest.h>

#include "core/persistence/ExperimentalBranchManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "platform/GameplayAchievementManager.h"
#include "tests/platform/AchievementsKit.h"
#include "tests/ui/settings/SettingsFixture.h"

namespace {

// Checks how a customization manager turns its list of bodies into dropdown options, saved
// settings and templates. A body's place in CharacterModels is the index that the settings store,
// and each dropdown option carries it as IntValue, while the option's own position shifts whenever
// an earlier body is left out. SetUp fills the list with four bodies; completing an achievement
// opens the locked one, and a flag on the branch object reveals the last. Colours use a similar
// scheme, with one extra option ahead of the real ones.
class MultiplayerCharacterCustomizationManagerTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    Start(true);
    achievements = engine::GameObject::Create("Achievements")->AddComponent<GameplayAchievementManager>();
    branch = engine::GameObject::Create("Branch")->AddComponent<ExperimentalBranchManager>();
    manager = engine::GameObject::Create("Customization")->AddComponent<MultiplayerCharacterCustomizationManager>();
    // 0 plain, 1 locked, 2 plain, 3 the emperor.
    for (const auto& [name, achievement] : std::vector<std::pair<const char*, const char*>>{
             {"Robot", ""}, {"Knight", "BeatChapter2"}, {"Scout", ""}, {"Emperor", ""}}) {
      CharacterModelCustomizationEntry entry;
      entry.Name = name;
      entry.UnlockedByAchievementID = achievement;
      // The builder does nothing, since the tests tell templates apart by name alone.
      entry.CharacterModelTemplate = engine::Template(name, [](engine::GameObject&, const engine::TemplateValues&) {});
      manager->CharacterModels.push_back(std::move(entry));
    }
  }
  // Collects list indices in the order offered. The cast to a reference throws if an option is of
  // another type, so a wrong kind of option fails the test instead of yielding a made-up index.
  std::vector<int> OfferedIndices(bool ignoreLocks) const {
    std::vector<int> indices;
    for (const auto& option : manager->GetCharacterModelDropdownOptions(ignoreLocks))
      indices.push_back(dynamic_cast<const DropdownIntOptionData&>(*option).IntValue);
    return indices;
  }
  // Dereferences without a check, so it relies on the manager returning a template for every index
  // passed in, out of range ones included.
  const std::string& TemplateName(int index) const { return manager->GetCharacterModel(index)->name(); }

  GameplayAchievementManager* achievements = nullptr;
  ExperimentalBranchManager* branch = nullptr;
  MultiplayerCharacterCustomizationManager* manager = nullptr;
};

TEST_F(MultiplayerCharacterCustomizationManagerTest, OfferedBodiesAndTheTemplateOfAnIndex) {
  EXPECT_EQ(OfferedIndices(false), (std::vector<int>{0, 2})) << "locked and hidden emperor left out";
  EXPECT_EQ(OfferedIndices(true), (std::vector<int>{0, 1, 2})) << "ignoring locks, the emperor stays hidden";
  EXPECT_EQ(TemplateName(2), "Scout");
  EXPECT_EQ(TemplateName(1), "Knight") << "a locked body can still be built";
  // 3 is in the list but still hidden, -1 and 4 lie just outside the four entries, and 99 lies far
  // beyond; each must fall back to body 0.
  for (int fallback : {3, -1, 4, 99}) EXPECT_EQ(TemplateName(fallback), "Robot") << fallback;

  // The flag changes after the manager has already answered, so its answers must follow the
  // current value and not one kept from the first call.
  branch->ShowChapter5 = true;
  EXPECT_EQ(OfferedIndices(false), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(TemplateName(3), "Emperor");

  achievements->Achievements = {achievementskit::Simple("BeatChapter2")};
  achievements->Achievements[0]->CompleteThisAchievement(true);
  // The knight comes back between 0 and 2, not at the end: options keep the order of the list.
  EXPECT_EQ(OfferedIndices(false), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(MultiplayerCharacterCustomizationManagerTest, DropdownPositionsAndListIndicesDifferOnceAMiddleBodyIsLocked) {
  // Offered: position 0 -> body 0, position 1 -> body 2.
  manager->SetCharacterModelIndexFromDropdownIndex(1);
  EXPECT_EQ(settings->GetMultiplayerCharacterModelIndex(), 2);
  EXPECT_EQ(manager->GetDropdownIndex(), 1);
  manager->SetCharacterModelIndexFromDropdownIndex(7);
  EXPECT_EQ(settings->GetMultiplayerCharacterModelIndex(), 0) << "a position out of range saves body 0";
  // Written straight to the settings, because a locked body has no dropdown position through which
  // it could be picked.
  settings->SetMultiplayerCharacterModelIndex(1);
  EXPECT_EQ(manager->GetDropdownIndex(), 0) << "a saved body no longer offered shows the first option";
}

TEST_F(MultiplayerCharacterCustomizationManagerTest, ColourOptionsAndTheSavedColour) {
  const auto random = manager->GetColorDropdownOptions(true);
  const auto plain = manager->GetColorDropdownOptions(false);
  // The extra option comes first, so option i stands for colour i - 1. That is why saving 3
  // further down must give GetFavColor(2).
  ASSERT_EQ(random.size(), static_cast<std::size_t>(HumanFactsManager::GetNumFavColors() + 1));
  ASSERT_EQ(plain.size(), random.size());
  EXPECT_NE(random[0]->text, plain[0]->text) << "only the first caption differs";
  for (std::size_t i = 1; i < random.size(); ++i) {
    EXPECT_EQ(random[i]->text, plain[i]->text);
    ASSERT_NE(random[i]->image, nullptr);
  }

  manager->SetMultiplayerFavColorIndex(3);
  EXPECT_EQ(manager->GetMultiplayerFavColorIndex(), 3);
  EXPECT_EQ(manager->GetMultiplayerFavColor(), HumanFactsManager::GetFavColor(2).ColorValue);
  // 0 is the extra option and the number of colours plus one is the first index past the end; with
  // 500 and -3 they all resolve to the current colour instead of reading outside the table.
  for (int index : {0, HumanFactsManager::GetNumFavColors() + 1, 500, -3}) {
    manager->SetMultiplayerFavColorIndex(index);
    EXPECT_EQ(manager->GetMultiplayerFavColor(), HumanFactsManager::GetCurrentColor().ColorValue) << index;
  }
}

TEST_F(MultiplayerCharacterCustomizationManagerTest, TheBodyAnAchievementUnlocks) {
  CharacterModelCustomizationEntry later;
  later.Name = "LaterKnight";
  later.UnlockedByAchievementID = "BeatChapter2";
  // Two entries now share the id, the knight at place 1 and this one at place 4, so the lookup's
  // choice between duplicates becomes visible.
  manager->CharacterModels.push_back(later);
  const CharacterModelCustomizationEntry* entry = manager->GetCharacterModelUnlockedByAchievement("BeatChapter2");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Name, "LaterKnight") << "a later entry with the same id wins";
  EXPECT_EQ(manager->GetCharacterModelUnlockedByAchievement("NoSuchAchievement"), nullptr);
  EXPECT_EQ(manager->GetCharacterModelUnlockedByAchievement(""), nullptr);
}

}  // namespace
