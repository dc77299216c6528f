// The abilities the shipped upgrade catalogue names exist as templates with
// our tuning, the energy laser's beam points where its chest faces, the
// shoot-down beam's clip switches it off, and the summon's robot lists read
// enemy type names.
#include "combat/abilities/AbilityTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/abilities/EnergyLaser.h"
#include "combat/abilities/EnergyLaserAbility.h"
#include "combat/abilities/FlameBreathAbility.h"
#include "combat/abilities/GiveArmorAbility.h"
#include "combat/abilities/JumpAtEnemyAbility.h"
#include "combat/abilities/ShootDownArrowsAbility.h"
#include "combat/abilities/SmashJumpAbility.h"
#include "combat/abilities/SummonAllyAbility.h"
#include "combat/melee/MovingLaserImpactArea.h"
#include "combat/upgrades/UpgradeCatalogue.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "engine/LogCapture.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Each test starts and ends with an empty animation library, so a clip registered by one test
// can't be found by the next.
class AbilityTemplatesTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override { engine::AnimationLibrary::Clear(); }
  void TearDown() override {
    // The base teardown runs before the library is emptied, so the clips stay registered until it
    // has finished.
    EngineFixture::TearDown();
    engine::AnimationLibrary::Clear();
  }
  // Compares by distance with a tolerance of 0.0001, because the positions and axes come out of
  // rotations and carry rounding errors.
  static bool Near(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-4f; }
};

// Looks the component up by the base class and lets the cast tell the concrete type. A null
// object, an object with no ability and an object with another kind of ability all give false.
template <class T>
bool Holds(GameObject* object) {
  return object != nullptr && dynamic_cast<T*>(object->GetComponent<Ability>()) != nullptr;
}

TEST_F(AbilityTemplatesTest, EveryAbilityUpgradeOfTheCatalogueMakesItsAbility) {
  auto* manager = GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
  std::vector<std::string> errors;
  ASSERT_TRUE(UpgradeCatalogue::Load(*manager, UpgradeCatalogue::DefaultPath, errors));
  // The streamed message is evaluated only when the check fails, and then the list has a first
  // entry to show.
  EXPECT_TRUE(errors.empty()) << errors.front();
  int abilities = 0;
  for (const engine::Ref<UpgradeDescription>& description : manager->UpgradeDescriptions) {
    // The manager's list mixes all kinds of upgrades; the cast yields null for those that grant no
    // ability, and they are passed over without being counted.
    const auto* upgrade = dynamic_cast<const AbilityUpgrade*>(description.get());
    if (upgrade == nullptr) continue;
    SCOPED_TRACE(upgrade->AbilityTemplate);
    ++abilities;
    const engine::Template* found = engine::Template::Find(upgrade->AbilityTemplate);
    // An assertion rather than an expectation, since the next line dereferences the result.
    ASSERT_NE(found, nullptr);
    GameObject* made = engine::Instantiate(*found);
    bool right = false;
    switch (upgrade->UpgradeType) {
      case UpgradeType::EnergyLaser: right = Holds<EnergyLaserAbility>(made); break;
      case UpgradeType::FlameBreath: right = Holds<FlameBreathAbility>(made); break;
      case UpgradeType::SummonAlly: right = Holds<SummonAllyAbility>(made); break;
      case UpgradeType::GiveArmor: right = Holds<GiveArmorAbility>(made); break;
      case UpgradeType::ShootDownArrows: right = Holds<ShootDownArrowsAbility>(made); break;
      case UpgradeType::JumpAtEnemy: right = Holds<JumpAtEnemyAbility>(made); break;
      case UpgradeType::SmashJump: right = Holds<SmashJumpAbility>(made); break;
      // The flag stays false here, so an ability upgrade of a type with no case above fails the
      // test until a case is added for it.
      default: break;
    }
    EXPECT_TRUE(right) << "the ability of its upgrade type";
  }
  // Keeps the loop from passing on a catalogue that holds no ability upgrades. Seven is the number
  // of cases in the switch, and as a lower bound it lets the catalogue grow.
  EXPECT_GE(abilities, 7);

  // The tuning comes from the files.
  auto* summon =
      engine::Instantiate(*engine::Template::Find("Abilities/SummonAllyAbility"))->GetComponent<SummonAllyAbility>();
  // Vector equality also compares order, so swapping the two names in the tuning fails here.
  EXPECT_EQ(summon->NormalEnemyTypes, (std::vector<EnemyType>{EnemyType::Swordsman1, EnemyType::Bowman1}));
  EXPECT_FALSE(summon->UraniumEnemyTypes.empty());
  auto* laser =
      engine::Instantiate(*engine::Template::Find("Abilities/EnergyLaserAbility"))->GetComponent<EnergyLaserAbility>();
  EXPECT_TRUE(laser->LaserTemplate.valid());
  // The flat part is taken off the end of the firing time, so the sweep has a length above zero
  // only while the total is the larger of the two.
  EXPECT_GT(laser->TotalLaserTime, laser->TimeToStayFlat);
  auto* shootDown = engine::Instantiate(*engine::Template::Find("Abilities/ShootDownArrowsAbility"))
                        ->GetComponent<ShootDownArrowsAbility>();
  EXPECT_TRUE(shootDown->ShootDownArrowsLaserBeamTemplate.valid());
}

TEST_F(AbilityTemplatesTest, TheLaserBeamRunsForwardFromItsHolderWithItsAreaAlongIt) {
  GameObject* chest = GameObject::Create("Chest");
  chest->transform()->SetPosition({1.0f, 2.0f, 3.0f});
  // The quarter turn and the position away from the origin make a beam that ignored its holder's
  // transform fail the checks below.
  chest->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  GameObject* beam = engine::Instantiate(AbilityTemplates::EnergyLaserBeam(), chest->transform());
  // With a zero offset and no rotation of its own, the beam's world pose comes from the chest
  // alone.
  beam->transform()->SetLocalPosition(Vector3::zero());
  beam->transform()->SetLocalRotation(engine::Quaternion::identity());
  auto* laser = beam->GetComponent<EnergyLaser>();
  ASSERT_NE(laser, nullptr);
  // The checks below dereference these four references, so the test ends here if one is unset.
  ASSERT_TRUE(laser->CylinderScaleBase && laser->CylinderTip && laser->MeleeImpactArea && laser->ShowOnWarmup);
  // The cylinder is long along its own up axis, so it is up, not forward, that has to match the
  // chest's forward.
  EXPECT_TRUE(Near(laser->CylinderScaleBase->up(), chest->transform()->forward())) << "the beam's axis";
  // A fresh beam is one unit long: the tip lies at the chest's position plus one unit of its
  // forward direction.
  EXPECT_TRUE(Near(laser->CylinderTip->position(), chest->transform()->position() + chest->transform()->forward()));
  const MovingLaserImpactArea* area = laser->MeleeImpactArea.get();
  // Identity is compared, not position: the damaging area must use the very transforms of the
  // visible beam, so that moving or stretching the beam carries the area along.
  EXPECT_EQ(area->OriginPoint.get(), laser->CylinderScaleBase.get());
  EXPECT_EQ(area->LaserTip.get(), laser->CylinderTip.get());
  EXPECT_EQ(area->DamageSourceType, DamageSourceType::Laser);
  EXPECT_GT(area->LaserRadius, 0.0f);
  ASSERT_EQ(laser->ShowOnActive.size(), 1u);
  // Warming up shows the glow, firing the beam.
  laser->SetWarmupBlinking();
  EXPECT_TRUE(laser->ShowOnWarmup->activeSelf());
  EXPECT_FALSE(laser->ShowOnActive[0]->gameObject()->activeSelf());
  laser->SetActive();
  EXPECT_FALSE(laser->ShowOnWarmup->activeSelf());
  EXPECT_TRUE(laser->ShowOnActive[0]->gameObject()->activeSelf());
}

TEST_F(AbilityTemplatesTest, TheShootDownBeamSwitchesItselfOffAtTheEndOfItsFlash) {
  GameObject* beam = engine::Instantiate(AbilityTemplates::ShootDownArrowsLaserBeam());
  ASSERT_NE(beam->GetComponent<ShootDownArrowsLaserBeam>(), nullptr);
  step(6);
  EXPECT_TRUE(beam->activeSelf()) << "flashing";
  // The two checks bracket the clip's end: still on after six steps, off half a second later. A
  // clip made longer than that fails here.
  stepSeconds(0.5);
  EXPECT_FALSE(beam->activeSelf()) << "its clip's last event";
}

TEST_F(AbilityTemplatesTest, EnemyTypeListsReadNamesAndLeaveOutTheUnknown) {
  struct Case {
    const char* text;
    std::vector<EnemyType> types;
    bool warns;
  };
  // Blanks around a name and empty entries between commas are dropped silently. The third row
  // keeps only Hammer1 and warns; it doesn't tell which of the other two names raised the warning.
  const Case cases[] = {
      {"Swordsman1, Bowman1", {EnemyType::Swordsman1, EnemyType::Bowman1}, false},
      {" Hammer1 ,,Spear2 ", {EnemyType::Hammer1, EnemyType::Spear2}, false},
      {"Hammer1, Nobody, None", {EnemyType::Hammer1}, true},
      {"", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture for each row keeps one row's warning from counting for the next.
    engine::LogCapture capture(true);
    EXPECT_EQ(AbilityTemplates::ParseEnemyTypes(c.text, "Summon"), c.types);
    // The warning has to contain the second argument of the parse call, so that the log tells
    // whose list holds the bad name.
    EXPECT_EQ(capture.Contains(engine::LogType::Warning, "Summon"), c.warns);
  }
}

}  // namespace
