// Attack behaviours of composable robots: when an attack activates (range
// bounds, the pitch above the aim, warm-up and weapons claimed by others),
// the direction table, a whole attack on a real robot (step, strike, end,
// cooldown) and an ability attack cycling to its ability.
#include "ai/behaviours/AttackAIBehaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "ai/behaviours/AIComposableBehaviourController.h"
#include "ai/behaviours/UseAbilityAIBehaviour.h"
#include "ai/controllers/AIManager.h"
#include "combat/melee/MeleeImpactArea.h"
#include "combat/melee/WeaponModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "robots/CharacterTracker.h"
#include "tests/robots/HumanoidFixture.h"

using engine::Vector3;

namespace {

// A robot whose one-shot keys the tests can read before the next command clears them.
class ProbeRobot : public FirstPersonMover {
 public:
  bool NextAbilityDown() const { return _isNextAbilityKeyDown; }
  bool UseAbilityDown() const { return _isUseAbilityKeyDown; }
  float Vertical() const { return _verticalMovement; }
};

class AttackAIBehaviourTest : public robotstest::HumanoidFixture {
 protected:
  // The order counts: the base set-up runs first, and the sword model is chosen before the first
  // robot is spawned. The player must exist before the tracker can be told of it.
  void SetUp() override {
    HumanoidFixture::SetUp();
    engine::GameObject::Create("AIManager")->AddComponent<AIManager>();
    modelTemplate = &SwordModel();
    player = Spawn({0, 0, 0}, {{UpgradeType::SwordUnlock, 1}});
    CharacterTracker::Instance()->SetPlayer(player);
  }
  static const engine::Template& SwordModel() {
    // A function-local static: built on first use and shared by the later tests. The builder
    // captures nothing, so it does not depend on any one fixture object.
    static const engine::Template model("TestAttackModel", [](engine::GameObject& root, const engine::TemplateValues&) {
      CharacterModel* characterModel = BuildTestModel(root);
      engine::GameObject* weapon = engine::GameObject::Create("Sword", root.transform());
      auto* weaponModel = weapon->AddComponent<WeaponModel>();
      weaponModel->WeaponType = WeaponType::Sword;
      weaponModel->MeleeImpactArea = weapon->AddComponent<MeleeImpactArea>();
      // The weapon is a child object carrying both its model and its impact area; listing it here
      // makes it known to the character model.
      characterModel->WeaponModels.emplace_back(weaponModel);
    });
    return model;
  }
  // An enemy robot with a composable AI running one behaviour of kind T, tuned by `tune`.
  template <class T>
  T* Attacker(const Vector3& at, std::function<void(T&)> tune) {
    robotstest::HumanoidTuning tuning;
    tuning.IsPlayerTeam = false;
    robot = Spawn<ProbeRobot>(at, {{UpgradeType::SwordUnlock, 1}}, tuning);
    robot->state()->SetIsAIControlled(true);
    // The template keeps its own copy of `tune`. A `tune` that captures by reference, as in the
    // activation test, must still run while its captures live; it does, since the behaviour is
    // made before this method returns.
    behaviourTemplate = engine::Template(
        "Test/Attack",
        [tune](engine::GameObject& root, const engine::TemplateValues&) { tune(*root.AddComponent<T>()); });
    // The behaviours are made when the controller is first enabled: it is set up first.
    robot->gameObject()->SetActive(false);
    ai = robot->gameObject()->AddComponent<AIComposableBehaviourController>();
    ai->NearTurnSpeed = 0.02f;
    ai->AIBehaviourTemplates = {behaviourTemplate};
    // Turn speed and templates must be set by now, as this call makes the behaviours. Only after
    // it can GetBehaviour find one.
    robot->gameObject()->SetActive(true);
    T* b = ai->GetBehaviour<T>();
    // Throws because GoogleTest's ASSERT macros work only in functions returning void, and a null
    // result would crash the caller.
    if (b == nullptr) throw std::logic_error("the behaviour was not made");
    return b;
  }

  FirstPersonMover* player = nullptr;
  ProbeRobot* robot = nullptr;
  AIComposableBehaviourController* ai = nullptr;
  engine::Template behaviourTemplate;
};

TEST_F(AttackAIBehaviourTest, ActivationNeedsTheRangeThePitchAndTheWarmUp) {
  // A range of -1 means no bound, and a negative pitch means that the target is above the aim.
  struct Case {
    const char* name;
    float minRange, maxRange;
    bool hasMinRotationX;
    float distance, pitch;
    float waitBeforeFirstUse;
    bool activates;
  };
  const Case cases[] = {
      {"no bounds, far away", -1, -1, false, 50.0f, 0.0f, 0.0f, true},
      {"exactly at the maximum", -1, 10, false, 10.0f, 0.0f, 0.0f, false},
      {"inside the maximum", -1, 10, false, 9.9f, 0.0f, 0.0f, true},
      {"exactly at the minimum", 2, -1, false, 2.0f, 0.0f, 0.0f, false},
      {"beyond the minimum", 2, -1, false, 2.1f, 0.0f, 0.0f, true},
      {"20 degrees above", -1, -1, true, 5.0f, -20.0f, 0.0f, true},
      {"10 degrees above", -1, -1, true, 5.0f, -10.0f, 0.0f, false},
      {"level with the aim", -1, -1, true, 5.0f, 0.0f, 0.0f, false},
      {"beyond straight up", -1, -1, true, 5.0f, -95.0f, 0.0f, false},
      {"before the warm-up", -1, -1, false, 5.0f, 0.0f, 100.0f, false},
  };
  // Both range bounds are exclusive: 10 against a maximum of 10 fails and 9.9 passes; 2 against a
  // minimum of 2 fails and 2.1 passes. With the pitch condition on, the target must be more than
  // 15 degrees above the aim but not past straight up: 20 passes, 10 and 95 fail.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new attacker, so no activation, warm-up or cooldown carries over from the
    // case before.
    AttackAIBehaviour* attack = Attacker<AttackAIBehaviour>({0, 0, 20}, [&](AttackAIBehaviour& b) {
      b.MinRange = c.minRange;
      b.MaxRange = c.maxRange;
      b.HasMinRotationX = c.hasMinRotationX;
      // Set in every case but in force only with HasMinRotationX: the rows without it activate at
      // pitch 0.
      b.MinRotationX = 15.0f;
      b.WaitBeforeFirstUse = c.waitBeforeFirstUse;
    });
    ai->SetEnabled(false);  // only the calls below run the behaviour
    step();
    // The geometry is passed by hand, so the distance of the case decides and not the 20 m at
    // which the robot was spawned.
    attack->UpdateBehaviour(player, {0, 0, c.distance}, c.pitch, 0.0f);
    EXPECT_EQ(attack->IsBehaviourActive(), c.activates);
    // Both claims follow the activation: an attack that did not start must leave movement and the
    // other weapons free.
    EXPECT_EQ(attack->DisableOtherMovementInputThisFrame(), c.activates);
    EXPECT_EQ(attack->DisableOtherWeaponsFireThisFrame(), c.activates);
  }
}

TEST_F(AttackAIBehaviourTest, StepDirectionsSwingAcrossTheBody) {
  // Left and right change sides, and a diagonal goes by its sideways part: ForwardRight and
  // BackRight swing Left just as Right does.
  const std::pair<FacingDirection, AttackDirection> table[] = {
      {FacingDirection::Forward, AttackDirection::Forward},   {FacingDirection::Back, AttackDirection::Back},
      {FacingDirection::Left, AttackDirection::Right},        {FacingDirection::Right, AttackDirection::Left},
      {FacingDirection::ForwardRight, AttackDirection::Left}, {FacingDirection::ForwardLeft, AttackDirection::Right},
      {FacingDirection::BackRight, AttackDirection::Left},    {FacingDirection::BackLeft, AttackDirection::Right},
  };
  for (const auto& [facing, attack] : table) EXPECT_EQ(AttackAIBehaviour::GetAttackDirection(facing), attack);
  try {
    // 9 lies outside the directions in the table; the cast gets it past the type check, and the
    // message must carry the number.
    AttackAIBehaviour::GetAttackDirection(static_cast<FacingDirection>(9));
    FAIL() << "an unknown direction is refused";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Can't get AttackDirection from: 9");
  }
}

TEST_F(AttackAIBehaviourTest, AnAttackStepsStrikesEndsAndWaitsForItsCooldown) {
  AttackAIBehaviour* attack = Attacker<AttackAIBehaviour>({0, 0, 2}, [](AttackAIBehaviour& b) {
    // The robot spawns 2 m away, inside this range, so once it has a target the distance does not
    // hold the attack back.
    b.MaxRange = 4.0f;
    b.Cooldown = 2.0f;
    b.InitialMoveDirection = FacingDirection::Back;
    b.InitialMoveDuration = 0.2f;
    b.DelayBeforeAttack = 0.1f;
  });
  // At most 180 steps, or 3 s, so an attack that never starts fails the assertion below instead of
  // hanging the test.
  for (int i = 0; i < 180 && !attack->IsBehaviourActive(); ++i) step();  // until a target is chosen
  ASSERT_TRUE(attack->IsBehaviourActive());
  EXPECT_EQ(robot->Vertical(), -1.0f) << "the first step backs off";
  // Read in the very step that activated the attack, while the delay of 0.1 s, about 6 steps, has
  // yet to pass.
  EXPECT_EQ(robot->GetAttackCount(), 0) << "not before the delay";

  float activeFor = 0.0f;
  // The 5 s cap ends the loop if the attack never does; the check that it is inactive then fails.
  while (attack->IsBehaviourActive() && activeFor < 5.0f) {
    step();
    activeFor += 1.0f / 60.0f;
  }
  EXPECT_EQ(robot->GetAttackCount(), 1);
  // The bound is the 0.1 s delay plus 0.3 s. The swing may last longer, so only a lower limit is
  // tested.
  EXPECT_GT(activeFor, 0.4f) << "active until the swing has ended and 0.3 s past the delay";
  EXPECT_FALSE(attack->IsBehaviourActive());

  stepSeconds(0.5);
  EXPECT_FALSE(attack->IsBehaviourActive()) << "the cooldown runs from the activation";
  stepSeconds(2.0);
  // More than 2.9 s have passed since the activation, well over the cooldown of 2 s. The second
  // attack may be under way or already struck, so either one counts.
  EXPECT_TRUE(attack->IsBehaviourActive() || robot->GetAttackCount() == 2);
}

TEST_F(AttackAIBehaviourTest, AnAbilityAttackCyclesAbilitiesUntilItsOwnIsCurrent) {
  UseAbilityAIBehaviour* ability = Attacker<UseAbilityAIBehaviour>({0, 0, 3}, [](UseAbilityAIBehaviour& b) {
    b.AbilityToUse = UpgradeType::FlameBreath;  // the robot has no such ability
  });
  ai->SetEnabled(false);  // only the calls below run the behaviour
  step();
  ability->UpdateBehaviour(player, {0, 0, 3}, 0.0f, 0.0f);  // activates; acts from the next step on
  step();
  for (int i = 0; i < 5; ++i) {
    ability->UpdateBehaviour(player, {0, 0, 3}, 0.0f, 0.0f);
    // Read before step(), whose command clears one-shot keys. Each pass therefore sees a fresh
    // press, not one left over from the pass before.
    EXPECT_TRUE(robot->NextAbilityDown()) << "step " << i;
    EXPECT_FALSE(robot->UseAbilityDown());
    step();
  }
  // The wanted ability never becomes current, so the use key is never pressed and the behaviour
  // goes on cycling instead of giving up.
  EXPECT_TRUE(ability->IsBehaviourActive()) << "never performed, so never ended";
}

}  // namespace
