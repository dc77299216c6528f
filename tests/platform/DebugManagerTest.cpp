// The debug menu's upgrade cheat: one skill point given and spent at once on
// the upgrade of that type and level, even one the player's menu hides, which
// stays hidden; only the point when no upgrade matches.
#include "platform/DebugManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/combat/upgrades/UpgradeFixture.h"

namespace {

class DebugManagerTest : public upgradestest::UpgradeFixture {
 protected:
  void SetUp() override {
    UpgradeFixture::SetUp();
    debug = engine::GameObject::Create("Debug")->AddComponent<DebugManager>();
  }
  DebugManager* debug = nullptr;
};

TEST_F(DebugManagerTest, AHiddenUpgradeIsBoughtWithTheGivenPointAndStaysHidden) {
  UpgradeDescription* kick = Get(UpgradeType::KickUnlock);
  ASSERT_NE(kick, nullptr);
  kick->IsUpgradeVisible = false;
  SetPoints(1);
  ASSERT_FALSE(upgrades->TryUpgradeAbility(kick, false)) << "the player cannot buy a hidden upgrade";
  SetPoints(0);
  debug->debugAddUpgrade(UpgradeType::KickUnlock, 1);
  EXPECT_EQ(Level(UpgradeType::KickUnlock), 1);
  EXPECT_EQ(Points(), 0) << "the given point paid for it";
  EXPECT_FALSE(kick->IsUpgradeVisible) << "its visibility is given back";
}

TEST_F(DebugManagerTest, WithNoUpgradeOfThatLevelOnlyThePointIsGiven) {
  SetPoints(0);
  debug->debugAddUpgrade(UpgradeType::KickUnlock, 2);
  EXPECT_EQ(Level(UpgradeType::KickUnlock), 0);
  EXPECT_EQ(Points(), 1);
}

}  // namespace
