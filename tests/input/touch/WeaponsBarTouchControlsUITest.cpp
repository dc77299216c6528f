// The weapons bar: a switch for each weapon carried but not held, the shown
// switches at the front in the reverse of the order they were shown, and
// the single next-weapon button in its alternative configuration.
#include "input/touch/WeaponsBarTouchControlsUI.h"

#include <gtest/gtest.h>

#include "../InputFixture.h"
#include "core/GlobalEvents.h"

namespace {

// Makes the inherited weapon list public, so a test can set the loadout directly without going
// through upgrades.
class ArmedRobot : public ProbeRobot {
 public:
  using FirstPersonMover::_equippedWeapons;
};

// The robot carries a sword and a bow and holds the sword, which leaves the bow as the one switch
// to show at the start.
class WeaponsBarTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    robot = engine::GameObject::Create("Player")->AddComponent<ArmedRobot>();
    step();  // the robot's own start-up sets its loadout first
    robot->_equippedWeapons = std::vector<WeaponType>{WeaponType::Sword, WeaponType::Bow};
    robot->_currentWeapon = WeaponType::Sword;
    CharacterTracker::Instance()->SetPlayer(robot);
  }
  // The parts are attached while the bar is inactive, and the configuration flag is set before it
  // is switched on. The children are created as sword, bow, hammer, spear, next, which gives the
  // sibling order the reordering test relies on.
  WeaponsBarTouchControlsUI* makeBar(bool nextWeaponOnly) {
    engine::GameObject* object = engine::GameObject::Create("WeaponsBar");
    object->SetActive(false);
    auto* b = object->AddComponent<WeaponsBarTouchControlsUI>();
    const auto child = [&](const char* name) {
      engine::GameObject* s = engine::GameObject::Create(name);
      s->transform()->SetParent(object->transform(), false);
      return s;
    };
    b->_swordWeaponSwitch = child("Sword");
    b->_bowWeaponSwitch = child("Bow");
    b->_hammerWeaponSwitch = child("Hammer");
    b->_spearWeaponSwitch = child("Spear");
    b->_nextWeaponSwitch = child("Next");
    b->_useNextWeaponConfiguration = nextWeaponOnly;
    object->SetActive(true);
    // The robot must already be the tracker's player by now, because the bar's first look at the
    // weapons happens without any event from the test.
    step();
    return b;
  }
  static bool shown(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }
  // Changing the field tells nobody, so the event has to follow it, and in this order: a listener
  // reads the weapon when the event arrives.
  void switchTo(WeaponType weapon) {
    robot->_currentWeapon = weapon;
    events->Dispatch(GlobalEvents::PlayerWeaponChanged);
  }

  ArmedRobot* robot = nullptr;
};

TEST_F(WeaponsBarTest, OnlyTheCarriedWeaponsNotHeldHaveASwitch) {
  WeaponsBarTouchControlsUI* bar = makeBar(false);
  EXPECT_FALSE(shown(bar->_swordWeaponSwitch));
  EXPECT_TRUE(shown(bar->_bowWeaponSwitch));
  // The hammer is hidden because it is not carried, the sword because it is in hand; the two
  // reasons are independent.
  EXPECT_FALSE(shown(bar->_hammerWeaponSwitch));
  EXPECT_FALSE(shown(bar->_nextWeaponSwitch));
  switchTo(WeaponType::Bow);
  EXPECT_TRUE(shown(bar->_swordWeaponSwitch));
  EXPECT_FALSE(shown(bar->_bowWeaponSwitch));
  EXPECT_EQ(bar->CurrentWeapon(), WeaponType::Bow);
}

TEST_F(WeaponsBarTest, AWeaponGainedByUpgradeShowsWithoutReorderingUntilTheNextChange) {
  WeaponsBarTouchControlsUI* bar = makeBar(false);
  robot->_equippedWeapons->push_back(WeaponType::Hammer);
  // The event carries the robot whose upgrades changed. The list was extended first, so the hammer
  // is already there when the bar looks.
  events->Dispatch<Character*>(GlobalEvents::UpgradesRefreshed, robot);
  EXPECT_TRUE(shown(bar->_hammerWeaponSwitch));
  // An upgrade only changes which switches are visible. The hammer was created third, so it keeps
  // index 2 until a weapon change sorts the bar.
  EXPECT_EQ(bar->_hammerWeaponSwitch->transform()->GetSiblingIndex(), 2) << "left where it stood";
  // The sword was in hand already, so it is the event and not a different weapon that brings on
  // the sorting.
  switchTo(WeaponType::Sword);
  // Shown in the order bow, hammer: each goes to the front in turn.
  EXPECT_EQ(bar->_hammerWeaponSwitch->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(bar->_bowWeaponSwitch->transform()->GetSiblingIndex(), 1);
}

TEST_F(WeaponsBarTest, TheNextWeaponConfigurationShowsExactlyOneSwitch) {
  // With the sword in hand, the bow and the spear would both have a switch in the usual
  // configuration, so a count of one shows that the setting replaces them.
  robot->_equippedWeapons = std::vector<WeaponType>{WeaponType::Sword, WeaponType::Bow, WeaponType::Spear};
  WeaponsBarTouchControlsUI* bar = makeBar(true);
  int visible = 0;
  // Counting all five catches a weapon switch left visible beside the next-weapon button, which
  // checking that button alone would miss.
  for (const auto* s : {&bar->_swordWeaponSwitch, &bar->_bowWeaponSwitch, &bar->_hammerWeaponSwitch,
                        &bar->_spearWeaponSwitch, &bar->_nextWeaponSwitch})
    visible += shown(*s) ? 1 : 0;
  EXPECT_EQ(visible, 1);
  EXPECT_TRUE(shown(bar->_nextWeaponSwitch));
}

}  // namespace
