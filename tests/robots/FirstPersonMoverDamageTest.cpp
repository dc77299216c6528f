// A humanoid robot's reactions to severed body parts: losing the sword arm
// kills a swordsman unless something else lets it fight on, losing the other
// arm keeps the sword and picks it up again only when empty-handed, legs make
// it limp or crawl, a severed spine kills unless the root is artificial, and
// a kicker without weapons dies once a leg goes; a jetpack kick into lava
// burns the kicking leg.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/hazards/LavaFloor.h"
#include "combat/melee/WeaponModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "robots/KickTriggerProbe.h"
#include "tests/arena/FireTables.h"
#include "tests/robots/HumanoidFixture.h"
#include "tests/voxels/bodyparts/SolidPart.h"
#include "voxels/bodyparts/BaseBodyPart.h"

using engine::Vector3;

namespace {

// A body part cut off its parent.
class SeveredPart : public BaseBodyPart {
 public:
  // Reporting every connection as lost makes the robot treat the part as severed, without voxels
  // having to be cut first.
  bool HasLostAllConnectionPointsToParent() const override { return true; }
};

// Opens protected state of the robot to the tests and records the names of upper body animations
// in the order they are played.
class DamageRobot : public FirstPersonMover {
 public:
  std::vector<std::string> upper;
  void OnPlayUpperAnimationCalled(const std::string& name) override { upper.push_back(name); }
  float MoveSpeedMultiplier() const { return _moveSpeedMultiplier; }
  // Changes only the list of carried weapons. The weapon in hand stays as it was, so a claw can be
  // added while the sword is still equipped.
  void Carry(std::vector<WeaponType> weapons) { _equippedWeapons = std::move(weapons); }
};

class FirstPersonMoverDamageTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    HumanoidFixture::SetUp();
    // Set before a test spawns a robot, so that the swordsmen get a model that has the sword, the
    // bow and the left claw.
    modelTemplate = &ArmedModel();
  }
  static const engine::Template& ArmedModel() {
    static const engine::Template model =
        ArmedTestModel("TestDamageHumanoidModel", {WeaponType::Sword, WeaponType::Bow, WeaponType::ClawLeft}, false);
    return model;
  }
  // Cuts a part of that kind off the robot.
  void Sever(DamageRobot* robot, MechBodyPartType type) {
    // Each call makes a new part under the robot, so a test can cut several parts in a row. The
    // kind is set before the damage is reported, because the robot's reaction depends on it.
    auto* part = engine::GameObject::Create("Part", robot->transform())->AddComponent<SeveredPart>();
    part->PartType = type;
    // The counter is raised before use, so each cut arrives as an attack of its own: 1, 2 and so
    // on. The null argument means that nobody is named as the attacker.
    robot->OnBodyPartsDamaged(part, {}, Vector3(0, 0, 1), ++_attackID, false, nullptr, DamageSourceType::Sword);
  }
  // Takes the list by value and adds the sword and the kick to whatever the test asked for. An
  // empty list thus gives a plain swordsman, and {BowUnlock} an archer who also has a sword.
  DamageRobot* Swordsman(std::vector<UpgradeTypeAndLevel> owned) {
    owned.push_back({UpgradeType::SwordUnlock, 1});
    owned.push_back({UpgradeType::KickUnlock, 1});
    return Spawn<DamageRobot>({0, 0, 0}, std::move(owned));
  }

 private:
  int _attackID = 0;
};

TEST_F(FirstPersonMoverDamageTest, LosingTheSwordArmKillsUnlessTheRobotCanFightOn) {
  struct Case {
    const char* what;
    GameMode mode;
    bool ownsLeftClaw;
    bool legDamaged;
    bool survives;
  };
  const Case cases[] = {
      {"a swordsman", GameMode::Endless, false, false, false},
      {"with a left claw", GameMode::Endless, true, false, true},
      {"in a duel, both legs whole", GameMode::MultiplayerDuel, false, false, true},
      {"in a duel with a damaged leg", GameMode::MultiplayerDuel, false, true, false},
      {"in last bot standing", GameMode::BattleRoyale, false, false, true},
  };
  for (const Case& c : cases) {
    DamageRobot* robot = Swordsman({});
    ASSERT_EQ(robot->GetEquippedWeaponType(), WeaponType::Sword);
    // The claw is only carried, not equipped; owning it is enough to let the robot fight on.
    if (c.ownsLeftClaw) robot->Carry({WeaponType::Sword, WeaponType::ClawLeft});
    // The leg is marked as damaged but not severed, which already makes the difference in a duel.
    if (c.legDamaged) robot->SetBodyPartDamaged(MechBodyPartType::LeftLeg);
    // The mode is switched only for the cut itself and put back right after, so that each robot is
    // spawned in Endless and the mode cannot leak into the next case.
    flow->SetCurrentGameMode(c.mode);
    Sever(robot, MechBodyPartType::RightArm);
    flow->SetCurrentGameMode(GameMode::Endless);
    EXPECT_EQ(robot->IsAlive(), c.survives) << c.what;
    EXPECT_FALSE(robot->HasWeapon(WeaponType::Sword)) << c.what << ": the sword falls with the arm";
    // Removed at once, since the next case spawns its robot at the same spot.
    engine::DestroyImmediate(robot->gameObject());
  }
}

TEST_F(FirstPersonMoverDamageTest, LosingTheOtherArmKeepsTheSwordAndTakesItUpOnlyWhenEmptyHanded) {
  DamageRobot* swordsman = Swordsman({});
  // Forgets the animations played while spawning; the comparison below expects exactly one entry,
  // the one caused by the cut.
  swordsman->upper.clear();
  Sever(swordsman, MechBodyPartType::LeftArm);
  EXPECT_TRUE(swordsman->IsAlive());
  EXPECT_EQ(swordsman->GetEquippedWeaponType(), WeaponType::Sword);
  EXPECT_EQ(swordsman->upper, std::vector<std::string>{"DroppedBow_SwitchToSword"})
      << "the switch replaces the usual flinch";

  DamageRobot* archer = Swordsman({{UpgradeType::BowUnlock, 1}});
  archer->SetEquippedWeaponType(WeaponType::Bow, false);
  ASSERT_EQ(archer->GetEquippedWeaponType(), WeaponType::Bow);
  Sever(archer, MechBodyPartType::LeftArm);
  EXPECT_FALSE(archer->HasWeapon(WeaponType::Bow));
  EXPECT_EQ(archer->GetEquippedWeaponType(), WeaponType::None);
  // The two waits bracket the delay: after 1.4 s the hand must still be empty, and after 1.6 s in
  // total the sword must be in it.
  stepSeconds(1.4);
  EXPECT_EQ(archer->GetEquippedWeaponType(), WeaponType::None);
  stepSeconds(0.2);
  EXPECT_EQ(archer->GetEquippedWeaponType(), WeaponType::Sword) << "1.5 s later the sword is in hand";
}

TEST_F(FirstPersonMoverDamageTest, LegsMakeTheRobotLimpOrCrawl) {
  DamageRobot* robot = Swordsman({});
  robot->KillIfNoLegs = false;
  // 0.3 differs from the 0.5 of a limping robot, so the second check can tell crawling from
  // limping.
  robot->CrawlingMoveSpeedMultiplier = 0.3f;
  Sever(robot, MechBodyPartType::LeftLeg);
  EXPECT_TRUE(robot->IsAlive());
  EXPECT_FLOAT_EQ(robot->MoveSpeedMultiplier(), 0.5f);
  Sever(robot, MechBodyPartType::RightLeg);
  EXPECT_TRUE(robot->IsAlive()) << "without KillIfNoLegs a robot crawls on";
  EXPECT_FLOAT_EQ(robot->MoveSpeedMultiplier(), 0.3f);

  DamageRobot* legless = Swordsman({});
  // The same two cuts as above with the flag turned round, so the flag alone decides between
  // crawling and dying.
  legless->KillIfNoLegs = true;
  Sever(legless, MechBodyPartType::LeftLeg);
  Sever(legless, MechBodyPartType::RightLeg);
  EXPECT_FALSE(legless->IsAlive());
}

TEST_F(FirstPersonMoverDamageTest, ASeveredSpineKillsUnlessTheRootIsArtificial) {
  DamageRobot* robot = Swordsman({});
  Sever(robot, MechBodyPartType::Spine);
  EXPECT_FALSE(robot->IsAlive());
  DamageRobot* built = Swordsman({});
  // Has to be set before the cut, as the robot decides on its death while the damage is reported.
  built->SetHasArtificialBodyPartRoot();
  Sever(built, MechBodyPartType::Spine);
  EXPECT_TRUE(built->IsAlive());
}

TEST_F(FirstPersonMoverDamageTest, AWeaponlessKickerSurvivesItsArmsButNotALeg) {
  // Spawned directly because Swordsman would add a sword. With the kick as its only means of
  // attack, both arms can go, but the first lost leg ends it, where a swordsman merely limps.
  DamageRobot* kicker = Spawn<DamageRobot>({0, 0, 0}, {{UpgradeType::KickUnlock, 1}});
  ASSERT_EQ(kicker->GetEquippedWeaponType(), WeaponType::None);
  Sever(kicker, MechBodyPartType::RightArm);
  EXPECT_TRUE(kicker->IsAlive());
  Sever(kicker, MechBodyPartType::LeftArm);
  EXPECT_TRUE(kicker->IsAlive());
  Sever(kicker, MechBodyPartType::RightLeg);
  EXPECT_FALSE(kicker->IsAlive());
}

// Lets a test set kicking and jetpack flight separately, without input, fuel or an animation.
class LavaKicker : public FirstPersonMover {
 public:
  bool jetpack = false;
  void SetKicking(bool kicking) { _isKicking = kicking; }
  bool IsJetpackEngaged() const override { return jetpack; }
};

// The using declaration makes the trigger handler public, so the test can call it directly instead
// of waiting for the physics to report a contact.
class OpenLavaFloor : public LavaFloor {
 public:
  using LavaFloor::OnTriggerEnter;
};

TEST_F(FirstPersonMoverDamageTest, AJetpackKickIntoLavaSetsTheFirstRightLegOnFire) {
  FireSpreadDefinition lava;
  // A probability of 1 takes chance out of the result, and the long waits keep time from changing
  // it during the test.
  lava.StartSpreadProbability = 1.0f;
  lava.WaitBetweenSpreads = 100.0f;
  lava.WaitBeforeDestroy = 100.0f;
  firetest::Use(FireType::Lava, lava);
  auto* floor = engine::GameObject::Create("Lava")->AddComponent<OpenLavaFloor>();

  struct Case {
    const char* what;
    bool kicking, jetpack, burns;
  };
  for (const Case& c : {Case{"jetpack kick", true, true, true}, Case{"plain kick", true, false, false},
                        Case{"flying, not kicking", false, true, false}}) {
    SCOPED_TRACE(c.what);
    LavaKicker* robot = Spawn<LavaKicker>({0, 0, 0}, {{UpgradeType::KickUnlock, 1}});
    engine::Transform* model = robot->GetCharacterModel()->transform();
    // Builds a solid leg of 3 x 3 x 8 voxels under the robot's model. The kind is set in the
    // callback given to AddSolidPart.
    const auto leg = [&](MechBodyPartType type) {
      engine::GameObject* object = engine::GameObject::Create("Leg", model);
      return bodypartstest::AddSolidPart(object, 3, 3, 8, 0.1f, [type](MechBodyPart& part) { part.PartType = type; });
    };
    MechBodyPart* left = leg(MechBodyPartType::LeftLeg);
    MechBodyPart* right = leg(MechBodyPartType::RightLeg);
    // A second right leg, made after the first one, shows that the fire takes one leg and not
    // every leg of that kind.
    MechBodyPart* spare = leg(MechBodyPartType::RightLeg);
    // Called once all three legs hang on the model, because they were added after the robot was
    // spawned.
    robot->OnNewBodyPartCreated();
    engine::GameObject* probeObject = engine::GameObject::Create("KickProbe", model);
    auto* sphere = probeObject->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    // Ties the probe to its robot; the floor is handed only the collider and has to find the
    // kicker through it.
    probeObject->AddComponent<KickTriggerProbe>()->Initialize(robot);
    robot->SetKicking(c.kicking);
    robot->jetpack = c.jetpack;

    floor->OnTriggerEnter(*sphere);
    EXPECT_EQ(right->HasVoxelsToSetOnFire(), c.burns);
    EXPECT_FALSE(left->HasVoxelsToSetOnFire());
    EXPECT_FALSE(spare->HasVoxelsToSetOnFire()) << "only the first right leg";
    EXPECT_EQ(floor->GetNumPartsInside(), 0u) << "a probe is no body part";
    // The step after Destroy lets the removal take effect before the next case spawns its robot in
    // the same place.
    engine::Destroy(robot->gameObject());
    step();
  }
}

}  // namespace
