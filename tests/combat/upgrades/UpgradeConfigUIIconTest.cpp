// The challenge editor's upgrade configuration: left clicks add and remove
// start upgrades (stepping a repeatable one's count), right clicks forbid and
// allow, and every change is saved at once into the challenge being edited
// while the catalogue stays as it is.
#include <gtest/gtest.h>

#include "combat/upgrades/UpgradeConfigUIIcon.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "tests/combat/upgrades/MenuFixture.h"

namespace {

using Button = engine::PointerEventData::InputButton;

// Plays the challenge editor's clicks on the upgrade menu and checks what they do to the
// challenge. SetUp registers one empty challenge, hands it to the configuration and only then
// opens the menu. Click sends a pointer event to one icon, and the result is read from the
// challenge being edited, from its stored copy through Stored, and from the icon's own look. Start
// upgrades, removed start upgrades and forbidden upgrades are kept in separate lists.
class UpgradeConfigUIIconTest : public upgradestest::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Enter(GameMode::LevelEditor);
    challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeEditorDataManager>();
    challenges->Initialize();
    challenge = std::make_shared<LevelEditorChallengeData>();
    challenges->AddChallenge(challenge);
    config->PopulateWithChallenge(challenge);
    menu->Show(true, false, false);
  }
  // Null both when there is no such icon and when the icon is of another class; Click turns either
  // into a failure.
  UpgradeConfigUIIcon* ConfigIcon(UpgradeType type, int level = 1) const {
    return dynamic_cast<UpgradeConfigUIIcon*>(Icon(type, level));
  }
  void Click(UpgradeType type, Button button, int level = 1) {
    engine::PointerEventData click;
    click.button = button;
    UpgradeConfigUIIcon* icon = ConfigIcon(type, level);
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on after this
    // failure.
    ASSERT_NE(icon, nullptr);
    icon->OnPointerClick(click);
  }
  LevelEditorChallengeData& Challenge() { return *config->GetCurrentlyEditedChallenge(); }
  // The challenge as stored now.
  static LevelEditorChallengeData Stored() {
    const auto stored = ChallengeEditorDataManager::TryLoadChallengeEditorData();
    // Stored reads the first challenge, which is the one SetUp added. With nothing stored it
    // returns a default challenge, so a missing save shows up as default values and not as a
    // crash.
    return stored && !stored->Challenges.empty() ? *stored->Challenges[0] : LevelEditorChallengeData();
  }
  // Type and level must both match: an entry for GoodForm at level 2 is not found when asked for
  // level 1.
  static bool Has(const std::vector<UpgradeTypeAndLevel>& list, UpgradeType type, int level) {
    for (const UpgradeTypeAndLevel& entry : list)
      if (entry.UpgradeType == type && entry.Level == level) return true;
    return false;
  }

  ChallengeEditorDataManager* challenges = nullptr;
  LevelEditorChallengeDataPtr challenge;
};

TEST_F(UpgradeConfigUIIconTest, EveryIconIsAConfigurationIconDrawnOwnedOrBuyableAndBuysNothing) {
  ASSERT_FALSE(menu->GetIcons().empty());
  for (const auto& icon : menu->GetIcons()) {
    ASSERT_NE(dynamic_cast<UpgradeConfigUIIcon*>(icon.get()), nullptr);
    EXPECT_NE(icon->GetColorState(), 2);
  }
  EXPECT_EQ(ConfigIcon(UpgradeType::SwordUnlock)->GetColorState(), 1);  // a normal start upgrade
  EXPECT_EQ(ConfigIcon(UpgradeType::KickUnlock)->GetColorState(), 0);
  EXPECT_EQ(menu->TitleText->text(), "CONFIGURE UPGRADES");
  // The ordinary button handler must not buy from a configuration icon, so the player's level
  // stays 0.
  ConfigIcon(UpgradeType::KickUnlock)->OnButtonClicked();
  EXPECT_EQ(Level(UpgradeType::KickUnlock), 0);
}

TEST_F(UpgradeConfigUIIconTest, ALimitThreeRepeatableCyclesItsCountInTheChallengeAndTheCatalogueKeepsLevelOne) {
  UpgradeConfigUIIcon* good = ConfigIcon(UpgradeType::GoodForm);
  // The count goes 1, 2, 3 and then back to 0, since GoodForm's MaxRepetitions is 3. The
  // description's Level is checked after each click because the count belongs to the challenge;
  // changing the shared description would break look-ups by level.
  for (const char* expected : {"1/3", "2/3", "3/3", "0/3"}) {
    Click(UpgradeType::GoodForm, Button::Left);
    EXPECT_EQ(good->LimitedAmountText->text(), expected);
    EXPECT_EQ(Get(UpgradeType::GoodForm)->Level, 1);
  }
  // At count 0 the entry is removed, not kept with level 0.
  EXPECT_TRUE(Challenge().AdditionalStartUpgrades.empty());
  Click(UpgradeType::GoodForm, Button::Left);
  Click(UpgradeType::GoodForm, Button::Left);
  // Two more clicks bring the count to 2, which is stored as the Level of a single entry.
  EXPECT_TRUE(Has(Challenge().AdditionalStartUpgrades, UpgradeType::GoodForm, 2));
  ASSERT_NE(upgrades->GetUpgrade(UpgradeType::GoodForm, 1), nullptr);
  EXPECT_EQ(upgrades->GetUpgrade(UpgradeType::GoodForm, 1)->Level, 1);
  EXPECT_FALSE(upgrades->IsUnlocked(UpgradeType::GoodForm, 1, std::string()));
  // Each click was saved at once, with a raised version.
  EXPECT_EQ(Challenge().SavedVersionNumber, 6);
  EXPECT_EQ(Stored().SavedVersionNumber, 6);
  EXPECT_TRUE(Has(Stored().AdditionalStartUpgrades, UpgradeType::GoodForm, 2));
}

TEST_F(UpgradeConfigUIIconTest, ANormalStartUpgradeIsTakenAwayThenAddedAgain) {
  // SwordUnlock comes from the catalogue's PlayerStartUpgrades, so it has no entry in the
  // challenge to erase. Taking it away has to be recorded in a list of its own.
  Click(UpgradeType::SwordUnlock, Button::Left);
  EXPECT_TRUE(Has(Challenge().RemovedFromStartUpgrades, UpgradeType::SwordUnlock, 1));
  EXPECT_EQ(ConfigIcon(UpgradeType::SwordUnlock)->GetColorState(), 0);
  Click(UpgradeType::SwordUnlock, Button::Left);
  EXPECT_TRUE(Has(Challenge().AdditionalStartUpgrades, UpgradeType::SwordUnlock, 1));
  EXPECT_EQ(ConfigIcon(UpgradeType::SwordUnlock)->GetColorState(), 1);
  // A plain upgrade toggles in and out of the additional list.
  Click(UpgradeType::KickUnlock, Button::Left);
  EXPECT_TRUE(Has(Challenge().AdditionalStartUpgrades, UpgradeType::KickUnlock, 1));
  Click(UpgradeType::KickUnlock, Button::Left);
  EXPECT_FALSE(Has(Challenge().AdditionalStartUpgrades, UpgradeType::KickUnlock, 1));
  // Exactly one entry is expected after both round trips; a second would mean that taking away the
  // plain KickUnlock was recorded here too.
  EXPECT_TRUE(Challenge().RemovedFromStartUpgrades.size() == 1);
}

TEST_F(UpgradeConfigUIIconTest, RightClicksForbidAndAllowAndAForbiddenParentForbidsItsChildren) {
  Click(UpgradeType::KickUnlock, Button::Right);
  EXPECT_TRUE(Has(Challenge().DisabledUpgrades, UpgradeType::KickUnlock, 1));
  // Only KickUnlock is in the list. BowUnlock and GoodForm name it as a requirement, and their
  // overlays are derived from that.
  for (UpgradeType child : {UpgradeType::KickUnlock, UpgradeType::BowUnlock, UpgradeType::GoodForm})
    EXPECT_TRUE(Shown(ConfigIcon(child)->DisabledForChallengeOverlay.get())) << UpgradeTypeName(child);
  // BlockSwords is BowUnlock's other requirement but needs only the sword itself, so the ban does
  // not pass from a child to its second parent.
  EXPECT_FALSE(Shown(ConfigIcon(UpgradeType::BlockSwords)->DisabledForChallengeOverlay.get()));
  // A child forbidden only through its parent stays forbidden when right-clicked.
  Click(UpgradeType::BowUnlock, Button::Right);
  EXPECT_TRUE(ConfigIcon(UpgradeType::BowUnlock)->GetIsDisabledForChallenge());
  Click(UpgradeType::KickUnlock, Button::Right);
  // An empty list also shows that the right click on BowUnlock stored no entry of its own;
  // otherwise the bow would still be forbidden here.
  EXPECT_TRUE(Challenge().DisabledUpgrades.empty());
  EXPECT_FALSE(ConfigIcon(UpgradeType::GoodForm)->GetIsDisabledForChallenge());
  // A left click allows what it adds.
  Click(UpgradeType::KickUnlock, Button::Right);
  // One left click does two things to a forbidden upgrade: it lifts the ban and adds the upgrade
  // as a start upgrade.
  Click(UpgradeType::KickUnlock, Button::Left);
  EXPECT_TRUE(Challenge().DisabledUpgrades.empty());
  EXPECT_TRUE(Has(Challenge().AdditionalStartUpgrades, UpgradeType::KickUnlock, 1));
}

TEST_F(UpgradeConfigUIIconTest, AMiddleClickChangesNothing) {
  Click(UpgradeType::KickUnlock, Button::Middle);
  EXPECT_TRUE(Challenge().AdditionalStartUpgrades.empty());
  EXPECT_TRUE(Challenge().DisabledUpgrades.empty());
  // Each effective click raises the version, so 0 shows that this one saved no change.
  EXPECT_EQ(Stored().SavedVersionNumber, 0);
  EXPECT_TRUE(Shown(menu->UpgradeTooltip->gameObject()));
}

}  // namespace
