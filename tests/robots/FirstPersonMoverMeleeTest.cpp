// Melee strikes of a humanoid robot: the lock time between strikes, the
// strike direction from the aim, arm damage refusing dual-weapon and claw
// strikes, charging and releasing (heavy strikes with their lunge), one
// rendered strike per server frame, the jetpack charge strike and the damage
// window the strike animation opens.
#include <gtest/gtest.h>

#include <vector>

#include "combat/abilities/EnergySource.h"
#include "combat/melee/MeleeImpactArea.h"
#include "combat/melee/WeaponModel.h"
#include "core/TimeManager.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "tests/robots/HumanoidFixture.h"

using engine::Vector3;

namespace {

// Opens protected strike state and helpers, so single rules such as lock time or direction can be
// checked without playing a whole strike, and states such as lying after a kick can be set
// directly.
class MeleeRobot : public FirstPersonMover {
 public:
  float LockTime() const { return getWeaponDisabledTimeAfterCut(); }
  AttackDirection DirectionFor(float aim) { return getPlayerStrikeDirection(aim); }
  // Writes the weapon fields directly, past upgrades and equipping, so a test can use weapons such
  // as the dual sword that the test model does not carry. The carried list is replaced, not
  // extended.
  void Hold(WeaponType current, std::vector<WeaponType> carried) {
    _equippedWeapons = std::move(carried);
    _currentWeapon = current;
  }
  void SetJumping(bool jumping) { _isJumping = jumping; }
  void SetJetpack(bool engaged) { _isJetpackEngaged = engaged; }
  // Lets a test choose the server frame, which decides whether the strike is rendered at all.
  void Render(int frame, AttackDirection direction) { tryRenderAttack(frame, direction, 0.0f); }
  void LieAfterKick() { _isOnFloorFromKick = true; }
  void StartAirCleave() { _isAirCleaving = true; }
  bool IsCharging() const { return _playerStartedAttack; }
};

class FirstPersonMoverMeleeTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    HumanoidFixture::SetUp();
    // Has to be set before a robot is spawned, because the model is built from it at that point.
    modelTemplate = &ArmedModel();
  }

  // The test model with a sword, a hammer and a spear.
  static const engine::Template& ArmedModel() {
    // Built once and kept for the whole run, so the pointer stored in modelTemplate stays valid
    // from test to test.
    static const engine::Template model =
        ArmedTestModel("TestMeleeHumanoidModel", {WeaponType::Sword, WeaponType::Hammer, WeaponType::Spear}, true);
    return model;
  }

  MeleeRobot* SpawnSwordsman(std::vector<UpgradeTypeAndLevel> extra = {}) {
    // The sword is added to whatever upgrades the caller passes, so every robot from here can
    // strike.
    extra.push_back({UpgradeType::SwordUnlock, 1});
    MeleeRobot* robot = Spawn<MeleeRobot>({0, 0, 0}, std::move(extra));
    step(10);  // settle on the floor, past the lock of a strike at frame 0
    return robot;
  }
};

TEST_F(FirstPersonMoverMeleeTest, LockTimeByWeaponAttackSpeedAndMode) {
  MeleeRobot* robot = SpawnSwordsman();
  robot->AttackSpeed = 2.0f;
  struct Case {
    WeaponType weapon;
    GameMode mode;
    // The sword is slower in the duel and battle royale modes, 0.7 s against 0.6 s in the two
    // endless ones. The division uses GetAttackSpeed() rather than the 2.0 set above, because the
    // effective speed is asked for in each mode. A bow has no lock, and 0 stays 0 at any speed.
    float lockAtSpeedOne;  // seconds; divided by the robot's attack speed in that mode
  };
  const Case cases[] = {
      {WeaponType::Sword, GameMode::Endless, 0.6f},      {WeaponType::Sword, GameMode::MultiplayerDuel, 0.7f},
      {WeaponType::Sword, GameMode::BattleRoyale, 0.7f}, {WeaponType::Sword, GameMode::EndlessCoop, 0.6f},
      {WeaponType::Hammer, GameMode::Endless, 1.2f},     {WeaponType::Spear, GameMode::Endless, 0.85f},
      {WeaponType::DualSword, GameMode::Endless, 3.0f},  {WeaponType::ClawRight, GameMode::Endless, 2.2f},
      {WeaponType::Bow, GameMode::Endless, 0.0f},
  };
  for (const Case& c : cases) {
    flow->SetCurrentGameMode(c.mode);
    robot->Hold(c.weapon, {c.weapon});
    EXPECT_NEAR(robot->LockTime(), c.lockAtSpeedOne / robot->GetAttackSpeed(), 1e-5f)
        << "weapon " << static_cast<int>(c.weapon) << " mode " << static_cast<int>(c.mode);
  }
  flow->SetCurrentGameMode(GameMode::Endless);
  // One absolute value beside the relative ones: 0.6 s / 2 = 0.3 s. It would catch an attack speed
  // that is wrong in both the lock time and the getter, which the table cannot see.
  robot->Hold(WeaponType::Sword, {WeaponType::Sword});
  EXPECT_NEAR(robot->LockTime(), 0.3f, 1e-5f) << "a sword at attack speed 2 outside duels";
}

TEST_F(FirstPersonMoverMeleeTest, StrikeDirectionFromTheAim) {
  MeleeRobot* robot = SpawnSwordsman();
  struct Case {
    const char* what;
    WeaponType current;
    std::vector<WeaponType> carried;
    bool jumping;
    bool jetpack;
    float aim;
    AttackDirection expected;
  };
  // The side limit includes 0.4 itself: 0.4 strikes to the side and 0.39 goes forward. Strike
  // names are opposite to the aim, so aiming right gives Left. The spear row also sets jumping and
  // a strong aim, to show that the spear overrides both. Jumping cleaves only while the jetpack is
  // off.
  const std::vector<Case> cases = {
      {"spear ignores the aim", WeaponType::Spear, {WeaponType::Spear}, true, false, 0.9f, AttackDirection::Forward},
      {"aim right strikes Left", WeaponType::Sword, {WeaponType::Sword}, false, false, 0.4f, AttackDirection::Left},
      {"aim left strikes Right", WeaponType::Sword, {WeaponType::Sword}, false, false, -0.4f, AttackDirection::Right},
      {"centred aim", WeaponType::Sword, {WeaponType::Sword}, false, false, 0.39f, AttackDirection::Forward},
      {"dual sword with the dual hammer smashes",
       WeaponType::DualSword,
       {WeaponType::DualSword, WeaponType::DualHammer},
       false,
       false,
       0.0f,
       AttackDirection::Back},
      {"dual sword alone",
       WeaponType::DualSword,
       {WeaponType::DualSword},
       false,
       false,
       0.0f,
       AttackDirection::Forward},
      {"jumping cleaves", WeaponType::Sword, {WeaponType::Sword}, true, false, 0.0f, AttackDirection::AirCleave},
      {"jumping with the jetpack", WeaponType::Sword, {WeaponType::Sword}, true, true, 0.0f, AttackDirection::Forward},
  };
  for (const Case& c : cases) {
    // Weapon, jumping and jetpack are all set on each pass, so nothing carries over from the case
    // before.
    robot->Hold(c.current, c.carried);
    robot->SetJumping(c.jumping);
    robot->SetJetpack(c.jetpack);
    EXPECT_EQ(robot->DirectionFor(c.aim), c.expected) << c.what;
  }
}

TEST_F(FirstPersonMoverMeleeTest, ArmDamageRefusesDualWeaponAndClawStrikesOnItsSide) {
  struct Case {
    WeaponType weapon;
    MechBodyPartType damaged;
    std::vector<AttackDirection> refused;
  };
  // Dual weapons lose the strike named after the damaged arm, while claws lose the opposite one: a
  // damaged left arm refuses Left for the dual sword but Right for the left claw. Back is refused
  // in all four of these cases. The plain sword row shows that single weapons are not restricted.
  const Case cases[] = {
      {WeaponType::DualSword, MechBodyPartType::LeftArm, {AttackDirection::Left, AttackDirection::Back}},
      {WeaponType::DualHammer, MechBodyPartType::RightArm, {AttackDirection::Right, AttackDirection::Back}},
      {WeaponType::ClawLeft, MechBodyPartType::LeftArm, {AttackDirection::Right, AttackDirection::Back}},
      {WeaponType::ClawRight, MechBodyPartType::RightArm, {AttackDirection::Left, AttackDirection::Back}},
      {WeaponType::Sword, MechBodyPartType::LeftArm, {}},
  };
  for (const Case& c : cases) {
    // A new robot for each case, because the damage stays on the body.
    MeleeRobot* robot = Spawn<MeleeRobot>({0, 0, 0});
    robot->SetBodyPartDamaged(c.damaged);  // before taking the weapon, which a lost arm would drop
    robot->Hold(c.weapon, {c.weapon});
    // Runs through allowed directions as well as refused ones, so a robot that refused everything
    // would fail too.
    for (AttackDirection direction : {AttackDirection::Forward, AttackDirection::Left, AttackDirection::Right,
                                      AttackDirection::AirCleave, AttackDirection::Back}) {
      const bool refused = std::find(c.refused.begin(), c.refused.end(), direction) != c.refused.end();
      EXPECT_EQ(robot->CantAttackInDirectionDueToLimbDamage(direction), refused)
          << "weapon " << static_cast<int>(c.weapon) << " direction " << static_cast<int>(direction);
    }
  }
}

TEST_F(FirstPersonMoverMeleeTest, AReleasedChargeStrikesOnceAndAHeldOneIsHeavyWithALunge) {
  MeleeRobot* robot = SpawnSwordsman();
  ASSERT_EQ(robot->GetEquippedWeaponType(), WeaponType::Sword);
  // Down marks the press and Held the hold. The press starts the charge, and the strike comes only
  // on the step that finds the key no longer held.
  robot->SetAttackKeyDown(true);
  robot->SetAttackKeyHeld(true);
  step(1);
  EXPECT_TRUE(robot->IsCharging());
  EXPECT_EQ(robot->GetAttackCount(), 0) << "charging does not strike";
  robot->SetAttackKeyHeld(false);
  step(1);
  EXPECT_EQ(robot->GetAttackCount(), 1) << "letting go strikes";
  EXPECT_FALSE(robot->IsCharging());
  EXPECT_FALSE(robot->WasLastMeleeWeaponAttackHeavy());
  EXPECT_EQ(robot->GetDistanceLeftToKnockBack(), 0.0f) << "a light strike does not lunge";
  // Kept to show later that the heavy strike is stamped with a newer server frame than this one.
  const int strikeFrame = robot->GetState()->LatestAttackServerFrame();

  // Pressing again inside the lock starts nothing.
  robot->SetAttackKeyDown(true);
  robot->SetAttackKeyHeld(true);
  // Only a frame or so after the strike, well inside the lock of 36 frames, so the press is
  // dropped rather than saved for later.
  step(1);
  EXPECT_FALSE(robot->IsCharging());
  robot->SetAttackKeyHeld(false);
  // Together with the step above this makes 41 frames since the strike, more than the 36 of the
  // lock.
  step(40);  // past the 0.6 s lock

  // Read from the game's own settings, so the test follows a change of the threshold.
  const float heavyHold = ExperimentalBranchManager::GameVarData().HoldDurationToTriggerHeavyAttack;
  robot->SetAttackKeyDown(true);
  robot->SetAttackKeyHeld(true);
  // Turns the hold time into steps at 60 Hz. The 6 extra steps cover the fraction lost in the cast
  // and the step that starts the charge; a threshold of 0.5 s, for example, would give 30 + 6 = 36
  // steps.
  step(static_cast<int>(heavyHold * 60.0f) + 6);
  robot->SetAttackKeyHeld(false);
  step(1);
  EXPECT_EQ(robot->GetAttackCount(), 2);
  EXPECT_TRUE(robot->WasLastMeleeWeaponAttackHeavy());
  EXPECT_GT(robot->GetState()->LatestAttackServerFrame(), strikeFrame);
  EXPECT_GT(robot->GetDistanceLeftToKnockBack(), 0.0f) << "a heavy strike lunges forward";
  // The velocity's component along the robot's forward, so a fast lunge in the wrong direction
  // fails as well as a slow one.
  EXPECT_GT(Vector3::Dot(robot->GetTemporaryKnockBackVelocity(), robot->transform()->forward()), 14.0f);
}

TEST_F(FirstPersonMoverMeleeTest, WithHeavyAttacksDisabledALongHoldStrikesNormally) {
  MeleeRobot* robot = SpawnSwordsman();
  robot->SetHeavyAttacksDisabled(true);
  robot->SetAttackKeyDown(true);
  robot->SetAttackKeyHeld(true);
  // Holds the key for a full second. The switch takes away the weight and the lunge, but the
  // charge must still end in one ordinary strike.
  step(60);
  robot->SetAttackKeyHeld(false);
  step(1);
  EXPECT_EQ(robot->GetAttackCount(), 1);
  EXPECT_FALSE(robot->WasLastMeleeWeaponAttackHeavy());
  EXPECT_EQ(robot->GetDistanceLeftToKnockBack(), 0.0f);
}

TEST_F(FirstPersonMoverMeleeTest, AStrikeRendersOncePerServerFrame) {
  MeleeRobot* robot = SpawnSwordsman();
  // The second call repeats the frame and the third is older. The older one has another direction,
  // so if it slipped through, both the count and the last direction would show it.
  robot->Render(500, AttackDirection::Left);
  robot->Render(500, AttackDirection::Left);
  robot->Render(499, AttackDirection::Right);
  EXPECT_EQ(robot->GetAttackCount(), 1) << "a frame not newer than the last rendered one is ignored";
  EXPECT_EQ(robot->GetLastRenderedAttackDirection(), AttackDirection::Left);
  // One frame newer is enough to render again, even right after the last strike: this guard
  // compares frames and knows nothing of the lock time.
  robot->Render(501, AttackDirection::Right);
  EXPECT_EQ(robot->GetAttackCount(), 2);
  EXPECT_EQ(robot->GetLastRenderedAttackDirection(), AttackDirection::Right);
}

TEST_F(FirstPersonMoverMeleeTest, JetpackWithASwordStrikesForwardOncePerLockTimeWithoutAKey) {
  MeleeRobot* robot = SpawnSwordsman({{UpgradeType::Jetpack, 1}});
  // The jet has to stay on for the whole count, so it must not run out of energy.
  robot->Character::GetEnergySource()->HasInfiniteEnergy = true;
  robot->SetJetPackKeyHeld(true);
  step(2);
  ASSERT_TRUE(robot->IsJetpackEngaged());
  // The first strike may already fall within the two steps above, so only the strikes after this
  // point are counted.
  const int before = robot->GetAttackCount();
  // The lock of 0.6 s is 36 frames, and the next strike comes on the one after, hence 37. With
  // that period any stretch of 111 frames holds exactly three strikes, wherever in the cycle it
  // begins.
  step(111);  // three lock times of 37 frames
  EXPECT_EQ(robot->GetAttackCount() - before, 3);
  EXPECT_EQ(robot->GetLastRenderedAttackDirection(), AttackDirection::Forward);
}

TEST_F(FirstPersonMoverMeleeTest, TheSwingAnimationOpensAndClosesTheDamageWindow) {
  MeleeRobot* robot = SpawnSwordsman();
  WeaponModel* sword = robot->GetCurrentWeaponModel();
  ASSERT_NE(sword, nullptr);
  // The animation's callbacks are called by hand, so the window is tested without playing a clip
  // or depending on its timing.
  robot->OnSwordSwingStarted();
  EXPECT_TRUE(sword->IsWeaponDamageActive());
  EXPECT_TRUE(robot->IsSwingingMeleeWeapon());
  robot->OnSwordCutFinished();
  EXPECT_FALSE(sword->IsWeaponDamageActive());

  // The end of the intro comes in the middle of the swing, so it must not close the window; only
  // the end of the cut does.
  robot->StartAirCleave();
  robot->OnSwordSwingStarted();
  robot->OnAirCleaveIntroFinished();
  EXPECT_TRUE(sword->IsWeaponDamageActive()) << "an air cleave keeps its damage past the intro";
  // Closes the window again, so the last check shows whether the new swing opened it and not what
  // the air cleave left behind.
  robot->OnSwordCutFinished();

  // With the robot on the floor the same callback that opened the window above must leave it shut.
  robot->LieAfterKick();
  robot->OnSwordSwingStarted();
  EXPECT_FALSE(sword->IsWeaponDamageActive()) << "a robot lying after a kick does not cut";
}

}  // namespace
