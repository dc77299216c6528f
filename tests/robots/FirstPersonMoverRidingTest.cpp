// Riding and dangling: a rider's seat height follows its vertical scale, a
// dismounted rider keeps half the mount's velocity and only its yaw, the use
// key mounts only in last-bot-standing, a mount's death-free throw-off, the
// swing of a robot hanging from the garbage robot's claw, and the shipped fire
// raptor under its rider, and a rider's victory pose.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/controllers/AIController.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "ai/enemies/RidableCharacter.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkModule.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/StateSerializerTypeIds.h"
#include "tests/robots/HumanoidFixture.h"

using engine::Vector3;

namespace {

// Widens FirstPersonMover for these tests: it logs the name of each upper-body and legs animation,
// and opens the swing state for writing. Both overrides still call the base class, so a logged
// robot animates and behaves as an unlogged one does.
class Rider : public FirstPersonMover {
 public:
  std::vector<std::string> upperPlays, legsPlays;
  void OnPlayUpperAnimationCalled(const std::string& name) override {
    upperPlays.push_back(name);
    FirstPersonMover::OnPlayUpperAnimationCalled(name);
  }
  void OnPlayLegsAnimationCalled(const std::string& name) override {
    legsPlays.push_back(name);
    FirstPersonMover::OnPlayLegsAnimationCalled(name);
  }
  // Writes the angle and speed straight into the robot's own state, so a test can start from an
  // exact swing instead of simulating its way there.
  void SetSwing(float rotationX, float speedX) {
    _danglingRotationX = rotationX;
    _danglingSpeedX = speedX;
  }
};

// Adds a mount to the humanoid fixture. A robot needs two things here to be ridden: a model whose
// RiderContainer is set, and a RidableCharacter beside its FirstPersonMover.
class FirstPersonMoverRidingTest : public robotstest::HumanoidFixture {
 protected:
  // The test model with a rider's seat on its back.
  static const engine::Template& MountModel() {
    // A function-local static: built once and alive until the program ends, so the pointers to it
    // kept in modelTemplate and CharacterModelTemplate cannot dangle.
    static const engine::Template model("TestMountModel", [](engine::GameObject& root, const engine::TemplateValues&) {
      CharacterModel* characterModel = BuildTestModel(root);
      engine::GameObject* seat = engine::GameObject::Create("Seat", root.transform());
      seat->transform()->SetLocalPosition({0, 1.2f, -0.2f});
      characterModel->RiderContainer = seat->transform();
    });
    return model;
  }

  // Spawns through the fixture with the seat model swapped in, then makes the robot ridable. The
  // swap lasts for this one Spawn: modelTemplate goes back to null, so riders spawned later get no
  // seat of their own.
  FirstPersonMover* SpawnMount(const Vector3& at) {
    modelTemplate = &MountModel();
    FirstPersonMover* mount = Spawn(at);
    modelTemplate = nullptr;
    // Added after Spawn has returned, which is why the tracking is redone below with the component
    // already in place.
    mount->gameObject()->AddComponent<RidableCharacter>();
    // The registry learns of a mount as it tracks it.
    CharacterTracker::Instance()->StopTrackingCharacter(mount);
    CharacterTracker::Instance()->TrackLivingCharacter(mount);
    return mount;
  }
};

TEST_F(FirstPersonMoverRidingTest, TheDebugRaptorIsMountedWhereTheRiderStandsWithItsAIOffAndTheRiderSteering) {
  auto* factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
  FirstPersonMover* rider = Spawn({2, 0, 3});
  rider->StartDebugRidingNewRaptor();
  EXPECT_FALSE(rider->IsRidingOtherCharacter()) << "no raptor in the enemy table";

  // The raptor is assembled by hand: the seat model, the marker that makes it ridable, and an AI,
  // so that there is something to find switched off once the rider is up.
  const engine::Template raptor("Test/Mech_FlameRaptor", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<FirstPersonMover>()->CharacterModelTemplate = &MountModel();
    root.AddComponent<RidableCharacter>();
    root.AddComponent<AIController>();
  });
  factory->Enemies.push_back({EnemyType::FireRaptor, raptor});
  rider->StartDebugRidingNewRaptor();
  ASSERT_TRUE(rider->IsRidingOtherCharacter());
  FirstPersonMover* mount = rider->GetCharacterWeAreRiding();
  EXPECT_EQ(mount->GetCharacterRidingUs(), rider);
  // The mount appears at the rider's own spawn point, (2, 0, 3). The half metre of tolerance
  // leaves room for settling.
  EXPECT_NEAR(Vector3::Distance(mount->transform()->position(), Vector3{2, 0, 3}), 0.0f, 0.5f);
  EXPECT_FALSE(mount->GetComponent<AIController>()->enabled());
  // The key is set on the rider and read on the mount with no step between, so the input has to be
  // visible there at once and not a frame later.
  rider->SetVerticalMovement(1.0f);
  EXPECT_TRUE(mount->IsAnyMovementKeyDown()) << "the rider's keys reach the raptor";
}

TEST_F(FirstPersonMoverRidingTest, ARiderOnARaptorJustCreditedSitsInItsSaddleImmuneToItsClaws) {
  // The raptor's model: the seat and a claw that strikes.
  static const engine::Template clawedModel(
      "TestClawedRaptorModel", [](engine::GameObject& root, const engine::TemplateValues&) {
        CharacterModel* characterModel = BuildTestModel(root);
        engine::GameObject* seat = engine::GameObject::Create("Seat", root.transform());
        seat->transform()->SetLocalPosition({0, 1.2f, -0.2f});
        characterModel->RiderContainer = seat->transform();
        engine::GameObject* claw = engine::GameObject::Create("Claw", root.transform());
        auto* weaponModel = claw->AddComponent<WeaponModel>();
        // This type is the key by which GetWeaponModel finds the claw again further down.
        weaponModel->WeaponType = WeaponType::ClawLeft;
        weaponModel->MeleeImpactArea = claw->AddComponent<MeleeImpactArea>();
        characterModel->WeaponModels.emplace_back(weaponModel);
      });
  static const engine::Template raptor("Test/Mech_FlameRaptor",
                                       [](engine::GameObject& root, const engine::TemplateValues&) {
                                         // clawedModel is a static local, so this lambda can name
                                         // it without capturing anything.
                                         root.AddComponent<FirstPersonMover>()->CharacterModelTemplate = &clawedModel;
                                         root.AddComponent<RidableCharacter>();
                                         root.AddComponent<AIController>();
                                       });
  // Puts the hand-built raptor into the network session under the shipped raptor's id, with the
  // robot state's serializer. This must come before the upgrade is credited, since the mount is
  // created during that call.
  ASSERT_TRUE(engine::net::RegisterObjectTemplate(network.session(), NetTemplates::Mech_FlameRaptor,
                                                  *StateSerializerTypeIds::Find("IFirstPersonMoverState"), raptor));
  FirstPersonMover* rider = Spawn({2, 0, 3});
  // The upgrade is credited to a player id, not to a robot. The same string has to be on the
  // robot's state first, or the credit would have no rider to match.
  rider->GetState()->SetPlayFabID("Rider");
  auto* upgrade = engine::GameObject::Create("Raptor")->AddComponent<RaptorMountUpgrade>();
  upgrade->OnUpgradeCreditedToServerInMultiplayer("Rider");
  ASSERT_TRUE(rider->IsRidingOtherCharacter());
  FirstPersonMover* mount = rider->GetCharacterWeAreRiding();
  ASSERT_NE(mount->GetCharacterModel(), nullptr) << "the raptor is built with its model";
  EXPECT_EQ(rider->transform()->parent(), mount->GetCharacterModel()->RiderContainer.get());
  const MeleeImpactArea* claw = mount->GetCharacterModel()->GetWeaponModel(WeaponType::ClawLeft)->MeleeImpactArea.get();
  ASSERT_NE(claw, nullptr);
  // Checked once before any step and again after three: the immunity must hold from the moment of
  // mounting and must not be lost as the robots update.
  EXPECT_TRUE(claw->IsImmune(rider)) << "the rider is not struck by his mount's own weapon";
  step(3);
  EXPECT_TRUE(claw->IsImmune(rider));
  EXPECT_EQ(mount->GetCharacterRidingUs(), rider);
}

// Both riders use the same mount and RidingOffsetY. Scale 1.0 gives 0.6 - 0 = 0.6; scale 1.5 gives
// 0.6 - 0.5 * 0.35 = 0.425.
TEST_F(FirstPersonMoverRidingTest, ATallerRiderSitsLowerInTheSeat) {
  FirstPersonMover* mount = SpawnMount({0, 0, 0});
  for (const float scale : {1.0f, 1.5f}) {
    Rider* rider = Spawn<Rider>({3, 0, 0});
    rider->RidingOffsetY = 0.6f;
    rider->transform()->SetLocalScale({1.0f, scale, 1.0f});
    rider->StartRiding(mount);
    ASSERT_TRUE(rider->IsRidingOtherCharacter());
    EXPECT_EQ(mount->GetCharacterRidingUs(), rider);
    // The rider becomes a child of the seat, so the local height checked next is measured from the
    // seat and not from the ground.
    EXPECT_EQ(rider->transform()->parent(), mount->GetCharacterModel()->RiderContainer.get());
    EXPECT_NEAR(rider->transform()->localPosition().y, 0.6f - (scale - 1.0f) * 0.35f, 1e-4f) << "scale " << scale;
    // Frees the seat for the next pass, which puts a new rider on the same mount.
    rider->StopRiding();
  }
}

TEST_F(FirstPersonMoverRidingTest, ADismountedRiderKeepsHalfTheMountsVelocityAndOnlyItsYaw) {
  FirstPersonMover* mount = SpawnMount({0, 0, 0});
  Rider* rider = Spawn<Rider>({3, 0, 0});
  rider->StartRiding(mount);
  // Tilt comes from two sources, the rider's own pitch and the mount's roll. Neither may remain
  // after the dismount, so both x and z are checked.
  rider->transform()->SetLocalEulerAngles({15.0f, 0.0f, 0.0f});
  mount->transform()->SetEulerAngles({0.0f, 40.0f, 10.0f});
  // Set before StopRiding because the velocity is handed over in that call: (4, 0, -2) becomes (2,
  // 0, -1).
  mount->SetVelocity({4.0f, 0.0f, -2.0f});
  rider->StopRiding();
  EXPECT_FALSE(rider->IsRidingOtherCharacter());
  EXPECT_FALSE(mount->HasCharacterRiding());
  EXPECT_TRUE(rider->IsLastCharacterWeRodeStillAlive()) << "the last mount is remembered";
  const Vector3 velocity = rider->GetVelocity();
  EXPECT_NEAR(velocity.x, 2.0f, 1e-4f);
  EXPECT_NEAR(velocity.z, -1.0f, 1e-4f);
  const Vector3 euler = rider->transform()->localEulerAngles();
  EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
  EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
  EXPECT_NE(rider->transform()->parent(), mount->GetCharacterModel()->RiderContainer.get());
}

TEST_F(FirstPersonMoverRidingTest, TheUseKeyMountsOnlyInLastBotStandingAndDismountsAnywhere) {
  FirstPersonMover* mount = SpawnMount({0, 0, 0});
  Rider* rider = Spawn<Rider>({1.5f, 0, 0});
  ASSERT_TRUE(rider->CanRideOthers());
  EXPECT_FALSE(mount->CanRideOthers()) << "a mount rides nothing";
  // The press takes effect in the step that follows, so each press in this test is paired with one
  // step before the result is read.
  rider->SetUseKeyDown(true);
  step();
  EXPECT_FALSE(rider->IsRidingOtherCharacter()) << "no mounting by key in this mode";

  flow->SetCurrentGameMode(GameMode::BattleRoyale);
  rider->SetUseKeyDown(true);
  step();
  ASSERT_TRUE(rider->IsRidingOtherCharacter());
  EXPECT_EQ(rider->GetCharacterWeAreRiding(), mount);
  rider->SetUseKeyDown(true);
  step();
  EXPECT_FALSE(rider->IsRidingOtherCharacter()) << "the key dismounts";
}

TEST_F(FirstPersonMoverRidingTest, ThrowingPartnersOffSendsTheRiderFalling) {
  FirstPersonMover* mount = SpawnMount({0, 0, 0});
  Rider* rider = Spawn<Rider>({3, 0, 0});
  rider->KickedVelocityMagnitude = 10.0f;
  rider->StartRiding(mount);
  // Called on the mount, yet it is the rider that gets thrown. The direction is left open apart
  // from pointing upwards; the speed must equal the rider's KickedVelocityMagnitude.
  mount->DisengageFromRidingPartners();
  EXPECT_FALSE(rider->IsRidingOtherCharacter());
  EXPECT_GT(rider->GetVelocity().y, 0.0f) << "thrown up and away";
  EXPECT_NEAR(rider->GetVelocity().magnitude(), 10.0f, 1e-3f);
  step(3);
  // Either state passes, as three steps may find the robot still going down or already lying.
  EXPECT_TRUE(rider->IsFalling() || rider->HasFallenDown());
}

// Each case sets an angle and a speed, runs one step and compares the new speed. The state is
// overwritten every time, so no case depends on the one before it.
TEST_F(FirstPersonMoverRidingTest, ADanglingRobotSwingsBackTowardsRest) {
  Rider* robot = Spawn<Rider>({0, 0, 0});
  robot->DanglingAcceleration = 40.0f;
  robot->SetGrabbedByGarbageBot();
  ASSERT_TRUE(robot->IsGrabbedByGarbageBot());
  EXPECT_TRUE(robot->IsImmuneToDamage());
  const float dt = 1.0f / 60.0f;
  const float a = robot->DanglingAcceleration;
  struct Case {
    float rotation, speed, expectedSpeed;
  };
  // With a = 40 and dt = 1/60, a * dt is 0.667 and the pull at 90 degrees is 4.5 times that, 3.0.
  // The first case gives (10 - 3) * 0.98 = 6.86 and the second (10 + 3) * 0.98 = 12.74. 450
  // degrees is 90 after one full turn, so it gives 6.86 again.
  const Case cases[] = {
      {90.0f, 10.0f, (10.0f - 4.5f * a * dt) * 0.98f},  // pulled back, then the 2 % decay
      {-90.0f, 10.0f, (10.0f + 4.5f * a * dt) * 0.98f},
      {450.0f, 10.0f, (10.0f - 4.5f * a * dt) * 0.98f},  // the angle wraps
      {90.0f, 0.0f, 0.0f},                               // a swing at rest gets no pull
  };
  for (const Case& c : cases) {
    robot->SetSwing(c.rotation, c.speed);
    step();
    EXPECT_NEAR(robot->GetDanglingSpeedX(), c.expectedSpeed, 1e-3f) << c.rotation << " at " << c.speed;
  }
  // From rest there is no pull, which leaves the movement key as the one source of speed: -0.667 *
  // 0.98 = -0.653.
  robot->SetSwing(0.0f, 0.0f);
  robot->SetVerticalMovement(1.0f);
  step();
  EXPECT_NEAR(robot->GetDanglingSpeedX(), -a * dt * 0.98f, 1e-4f) << "forward swings the legs back";
  // The robot is still swinging from the step above, so the zeros below show that the release
  // clears the swing.
  robot->UnSetGrabbedByGarbageBot();
  EXPECT_FALSE(robot->IsGrabbedByGarbageBot());
  EXPECT_EQ(robot->GetDanglingRotationX(), 0.0f);
  EXPECT_EQ(robot->GetDanglingSpeedX(), 0.0f);
}

// The raptor the mount upgrade gives: the shipped fire raptor from the enemy
// table carries a robot on the saddle on its back, its own AI off, and walks
// where the rider steers.
TEST_F(FirstPersonMoverRidingTest, TheShippedFireRaptorCarriesItsRiderOnItsBackAndGoesWhereItSteers) {
  // The enemy templates are registered before the factory takes its values, so the raptor spawned
  // below is the shipped one and not a test double.
  EnemyTemplates::Register();
  auto* factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
  factory->ApplyValues(EnemyFactory::MakeTemplate().values());
  engine::Transform* spawned = factory->SpawnEnemy(EnemyType::FireRaptor, {0, 0, 0}, {0, 0, 10});
  ASSERT_NE(spawned, nullptr);
  auto* raptor = spawned->gameObject()->GetComponent<FirstPersonMover>();
  ASSERT_NE(raptor, nullptr);
  ASSERT_NE(raptor->GetComponent<RidableCharacter>(), nullptr);
  // Lets the spawned raptor update before its model and saddle are read.
  step(2);
  ASSERT_NE(raptor->GetCharacterModel(), nullptr);
  const engine::Transform* saddle = raptor->GetCharacterModel()->RiderContainer.get();
  ASSERT_NE(saddle, nullptr);

  FirstPersonMover* rider = Spawn({1.5f, 0, 0});
  rider->StartRiding(raptor);
  ASSERT_TRUE(rider->IsRidingOtherCharacter());
  EXPECT_EQ(rider->transform()->parent(), saddle);
  // The rider has the default scale of 1, so the height correction is zero and the offset applies
  // unchanged.
  EXPECT_NEAR(rider->transform()->localPosition().y, rider->RidingOffsetY, 1e-4f);
  EXPECT_GT(rider->transform()->position().y, 2.5f) << "on the raptor's back";
  // A raptor without an AI passes as well; one that has an AI must have it switched off while
  // ridden.
  if (const auto* ai = raptor->GetComponent<AIController>()) EXPECT_FALSE(ai->enabled());

  // One second at 60 steps, with the forward key given again before each step. The raptor was
  // spawned facing +z, so progress is measured along z.
  for (int i = 0; i < 60; ++i) {
    rider->SetVerticalMovement(1.0f);
    step();
  }
  EXPECT_GT(raptor->transform()->position().z, 1.0f) << "forward, where the rider steers";
  EXPECT_EQ(rider->transform()->parent(), saddle) << "the rider stays in the saddle";
}

// The same pose is played on foot and in the saddle. The torso must be levelled and the jetpack
// switched off both times; what differs is whether the legs play the animation.
TEST_F(FirstPersonMoverRidingTest, AVictoryPoseLeavesARidersLegsAloneAndLevelsItsTorso) {
  FirstPersonMover* mount = SpawnMount({0, 0, 0});
  for (const bool riding : {false, true}) {
    SCOPED_TRACE(riding ? "riding" : "on foot");
    Rider* robot = Spawn<Rider>({3, 0, 0});
    if (riding) robot->StartRiding(mount);
    robot->SetJetpackEngaged(true);
    // A visible lean to start from; without it the levelling check at the end would pass even if
    // the pose did nothing to the torso.
    robot->GetCharacterModel()->TorsoTransform->SetLocalEulerAngles({25.0f, 0.0f, 0.0f});
    // Drops whatever spawning, mounting or the jetpack may have played, so the logs hold the
    // victory call's animations alone.
    robot->upperPlays.clear();
    robot->legsPlays.clear();
    robot->PlayVictoryAnimation("Victory_Dance");
    EXPECT_TRUE(robot->IsPlayingVictoryAnimation());
    EXPECT_FALSE(robot->IsJetpackEngaged());
    EXPECT_EQ(robot->upperPlays, std::vector<std::string>{"Victory_Dance"});
    // On foot the legs must have played something; in the saddle their log must stay empty, so
    // that the pose does not disturb the riding stance.
    EXPECT_EQ(robot->legsPlays.empty(), riding);
    EXPECT_NEAR(robot->GetCharacterModel()->TorsoTransform->localEulerAngles().x, 0.0f, 1e-3f);
    if (riding) robot->StopRiding();
  }
}

}  // namespace
